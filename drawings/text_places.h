#pragma once
// Where a drawing's texts already stand, so that a text that would land on
// another (or off the canvas) takes the nearest free spot inside its own
// room or cell instead, then a smaller size, and only then keeps its place.
// A painter makes one for the time it paints; every label drawn meanwhile
// on that painter is noted, in canvas pixels.
#include <QPainter>
#include <QRectF>
#include <optional>
#include <vector>

#include "drawings/kit.h"

namespace nak::draw {

class TextPlaces {
public:
    // `area` is the painted area in the painter's current coordinates.
    TextPlaces(QPainter& c, const QRectF& area);
    ~TextPlaces();
    TextPlaces(const TextPlaces&) = delete;
    TextPlaces& operator=(const TextPlaces&) = delete;

    // The places of the texts being drawn on this painter, if any are kept.
    static TextPlaces* of(const QPainter& c);

    // Notes a box given in the painter's current coordinates.
    void take(const QPainter& c, const QRectF& box);
    // Whether a box (painter coordinates) lies on the canvas and on no text.
    bool isFree(const QPainter& c, const QRectF& box) const;
    // The shift nearest to none that moves box onto a free spot wholly inside
    // room (both in painter coordinates), trying steps of `step`.
    std::optional<QPointF> freeShift(const QPainter& c, const QRectF& box, const QRectF& room, double step) const;

private:
    const QPainter* painter_;
    QRectF canvas_;
    std::vector<QRectF> boxes_;
    TextPlaces* outer_;
};

// A label that keeps its place when that is free; otherwise it moves to the
// nearest free spot inside room, then tries smaller sizes down to minSize,
// and last stands where it was (or, with orLeaveOut, is left out: a name a
// crowded sheet has no room for). Returns its layout.
TextLayout _placedText(QPainter& c, const QString& text, QPointF anchor, double size, const TextStyle& st,
                       const QRectF& room, double minSize, bool orLeaveOut = false);

}  // namespace nak::draw
