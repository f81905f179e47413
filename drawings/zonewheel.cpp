/*
 * Draws zone statuses as a ring of sixteen coloured sectors around a disc. The list is read by
 * position: entries 0 to 15 run clockwise from the top and entry 16 colours the disc. Missing
 * entries are drawn in the fallback grey, so the wheel is whole even with no data.
 */
#include <cmath>
#include <numbers>

#include <QPainterPath>

#include "drawings/zonemap.h"

namespace nak::draw {

QColor statusColour(const std::string& status) {
    if (status == "balanced") return hexC("#10B981");
    if (status == "open") return hexC("#93C5FD");
    if (status == "weak") return hexC("#F59E0B");
    if (status == "excess") return hexC("#F97316");
    if (status == "disturbed") return hexC("#EF4444");
    return hexC("#9E9E9E");
}

void ZoneWheelPainter::paint(QPainter& c, const QRectF& area) const {
    c.save();
    c.translate(area.topLeft());
    c.setRenderHint(QPainter::Antialiasing);
    // The wheel is laid out on a 220-unit square: the ring ends at 92 and the codes are centred at
    // 102, inside the edge at 110.
    const double u = std::min(area.width(), area.height()) / 220;
    const QPointF mid(area.width() / 2, area.height() / 2);
    const double outer = 92 * u, inner = 34 * u;
    const Dyn empty = Dyn::array();
    const Dyn& list = zones && zones->is_array() ? *zones : empty;
    auto status = [&](size_t i) {
        return i < list.size() && list[i].is_object() ? textOf(list[i], "status") : std::string();
    };
    const double toRad = std::numbers::pi / 180;
    for (size_t i = 0; i < 16; ++i) {
        // Sector i is centred on i × 22.5° clockwise from the top; the -90 is needed because angle
        // 0 points right. Sector 0 starts at -101.25° and sector 4 at -11.25°, centred due right.
        const double a0 = i * 22.5 - 11.25 - 90;
        QPainterPath sector;
        const QRectF ob(mid.x() - outer, mid.y() - outer, 2 * outer, 2 * outer);
        const QRectF ib(mid.x() - inner, mid.y() - inner, 2 * inner, 2 * inner);
        // Qt's arc angles turn counter-clockwise; the wheel's turn clockwise.
        sector.arcMoveTo(ob, -a0);
        sector.arcTo(ob, -a0, -22.5);
        // Runs back along the inner circle from where the outer arc ended; arcTo joins the two
        // with a straight edge.
        sector.arcTo(ib, -(a0 + 22.5), 22.5);
        sector.closeSubpath();
        c.setPen(_stroke(Qt::white, 1.5 * u));
        c.setBrush(withAlpha(statusColour(status(i)), 0.85));
        c.drawPath(sector);
        if (i < list.size() && list[i].is_object()) {
            const double mid8 = (i * 22.5 - 90) * toRad;
            const QPointF at = mid + QPointF(std::cos(mid8), std::sin(mid8)) * 102 * u;
            _text(c, QString::fromStdString(textOf(list[i], "code")), at, 7 * u,
                  {.color = hexC("#57534e"), .weight = 700});
        }
    }
    c.setPen(Qt::NoPen);
    c.setBrush(withAlpha(statusColour(status(16)), 0.85));
    c.drawEllipse(mid, inner - 2 * u, inner - 2 * u);
    _text(c, centreLabel, mid, 8 * u, {.color = Qt::white, .maxWidth = 68 * u, .weight = 700});
    c.restore();
}

}  // namespace nak::draw
