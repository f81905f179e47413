/*
 * Draws each icon as stroked lines, chosen by kind. planIcon() hands vectorIcon() a callback that
 * keeps only the kind and takes the colour as an argument, so the shapes never fix a colour
 * themselves.
 */
#include "app/pages/plan_icons.h"

#include "app/components/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace nak::app {
namespace {

// Shared by both zoom icons, which add their signs around the lens centre at (10.5, 10.5). The
// handle starts about 6.8 from that centre, just outside the radius of 6.5.
void magnifier(QPainter& p) {
    p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
    p.drawLine(QPointF(15.3, 15.3), QPointF(20.5, 20.5));
}

// Draws one icon in a 24 × 24 design square.
void drawIcon(QPainter& p, PlanIcon kind, const QColor& c) {
    // The stroke reaches one unit past its path. The outermost points lie at 3 and 21.5, so
    // nothing is cut off at the square's edge.
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
        case PlanIcon::Home:
            p.drawPolyline(QPolygonF({QPointF(3, 11.5), QPointF(12, 4), QPointF(21, 11.5)}));
            p.drawPolyline(QPolygonF({QPointF(5.5, 10), QPointF(5.5, 20), QPointF(18.5, 20), QPointF(18.5, 10)}));
            p.drawRect(QRectF(10, 14, 4, 6));
            break;
        case PlanIcon::Back:
            p.drawLine(QPointF(20, 12), QPointF(4.5, 12));
            p.drawPolyline(QPolygonF({QPointF(11, 5.5), QPointF(4.5, 12), QPointF(11, 18.5)}));
            break;
        case PlanIcon::ZoomIn:
            magnifier(p);
            p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
            p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
            break;
        case PlanIcon::ZoomOut:
            magnifier(p);
            p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
            break;
        case PlanIcon::Fit:
            // One corner mark is drawn four times, turned by 0, 90, 180 and 270 degrees about the
            // centre. Saving and restoring keeps the turns from adding up.
            for (int i = 0; i < 4; ++i) {
                p.save();
                p.translate(12, 12);
                p.rotate(90 * i);
                p.drawPolyline(QPolygonF({QPointF(-8.5, -4), QPointF(-8.5, -8.5), QPointF(-4, -8.5)}));
                p.restore();
            }
            p.drawRect(QRectF(8.5, 8.5, 7, 7));
            break;
        case PlanIcon::Turn: {
            QPainterPath arc;
            // Angles run counter-clockwise from three o'clock, so a sweep of -250 goes clockwise
            // from 150 to -100 degrees, just left of the bottom. Without the move, arcTo() would
            // first draw a line from the origin.
            arc.arcMoveTo(QRectF(4, 4, 16, 16), 150);
            arc.arcTo(QRectF(4, 4, 16, 16), 150, -250);
            p.drawPath(arc);
            // The arrow head hangs on the arc's computed end, about (10.6, 19.9), and follows it
            // if the angles change.
            const QPointF end = arc.currentPosition();
            p.drawPolyline(QPolygonF({end + QPointF(-4.5, -1.5), end, end + QPointF(0.5, -4.5)}));
            break;
        }
        case PlanIcon::Export:
            p.drawPolyline(QPolygonF({QPointF(4, 14), QPointF(4, 20), QPointF(20, 20), QPointF(20, 14)}));
            p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
            p.drawPolyline(QPolygonF({QPointF(7.5, 10.5), QPointF(12, 15), QPointF(16.5, 10.5)}));
            break;
        case PlanIcon::Print:
            p.drawRect(QRectF(7, 3.5, 10, 5));
            p.drawRoundedRect(QRectF(3.5, 8.5, 17, 8), 2, 2);
            p.drawRect(QRectF(7, 13.5, 10, 7));
            break;
        case PlanIcon::Layers:
            p.drawPolygon(QPolygonF({QPointF(12, 3.5), QPointF(21, 8.5), QPointF(12, 13.5), QPointF(3, 8.5)}));
            p.drawPolyline(QPolygonF({QPointF(3, 12.5), QPointF(12, 17.5), QPointF(21, 12.5)}));
            p.drawPolyline(QPolygonF({QPointF(3, 16.5), QPointF(12, 21.5), QPointF(21, 16.5)}));
            break;
    }
}

}  // namespace

QIcon planIcon(PlanIcon kind, const QColor& color) {
    return vectorIcon([kind](QPainter& p, const QColor& c) { drawIcon(p, kind, c); }, color);
}


}  // namespace nak::app
