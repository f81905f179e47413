#pragma once
// The blueprint: one floor of a plan record as a dimensioned, furnished
// architectural plan — zone-coloured rooms with walls, doors and their
// swing, furniture, names with sizes in feet, windows, the underground
// utilities, the chakra lines and pada ring, the north arrow, family doors
// and the entrance. With a focus it zooms onto one room and dims the rest.
#include <optional>
#include <string>

#include <QPainter>
#include <QRectF>

#include "drawings/kit.h"
#include "drawings/translate.h"
#include "engine/dyn.h"

namespace nak::draw {

class BlueprintPainter {
public:
    const Dyn* plan = nullptr;  // the plan record (read only, owned by the caller)
    std::string floor = "Ground Floor";
    Translate tr;
    std::optional<QRectF> focus;  // plan fractions: left, top, width, height

    BlueprintPainter() = default;
    BlueprintPainter(const Dyn& p, std::string f, Translate t = {}, std::optional<QRectF> fc = std::nullopt)
        : plan(&p), floor(std::move(f)), tr(std::move(t)), focus(fc) {}

    // Draws into `area` of the canvas.
    void paint(QPainter& c, const QRectF& area) const;
    // False only for the same plan object, an equal floor and an equal focus.
    bool shouldRepaint(const BlueprintPainter& old) const;
    // A focus given as left, top, right, bottom plan fractions.
    static QRectF focusRect(double left, double top, double right, double bottom) {
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // The fit this painter uses on a canvas of this size.
    Fit fitFor(QSizeF size) const;
    // Width to height of the sheet a plan's blueprint is shown on: the
    // footprint with room for twice the setback on each side.
    static double aspect(const Dyn& plan);

private:
    void draw(QPainter& c, QSizeF size) const;
};

// The same drawing as a plain function.
inline void paintBlueprint(QPainter& c, const QRectF& area, const Dyn& plan, const std::string& floor,
                           const Translate& tr = {}, std::optional<QRectF> focus = std::nullopt) {
    BlueprintPainter(plan, floor, tr, focus).paint(c, area);
}

// A door on one side of a room; at: its centre along that side (0 … 1 from
// the top or left end), the middle when not given.
void _door(QPainter& c, const QRectF& rect, const std::string& side, double u, double frac = 0.32, double at = 0.5);
void _furniture(QPainter& c, const Dyn& piece, const Fit& fit);
void _roomLabel(QPainter& c, const QRectF& rect, const QString& name, const QString& dims, double u);

// The warm white behind the plan drawings.
inline QColor warmWhite() { return QColor(0xFF, 0xFD, 0xF8); }

}  // namespace nak::draw
