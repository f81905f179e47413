#pragma once
// The zone map: one floor of a plan against the Vediza zones. With a Shakti
// Chakra it shows the sixteen tinted sectors, the rooms, the zone and pada
// lines, each zone's code and share, the roads, the pada ring and the north
// arrow; without one a 3 × 3 grid of the eight zones and the centre with the
// rooms listed in each cell.
//
// The zone wheel: the zone balance as a ring of sixteen sectors coloured by
// status around a centre disc.
#include <string>

#include <QPainter>
#include <QRectF>

#include "drawings/kit.h"
#include "drawings/translate.h"
#include "engine/dyn.h"

namespace nak::draw {

class ZoneMapPainter {
public:
    const Dyn* plan = nullptr;
    std::string floor = "Ground Floor";
    Translate tr;

    ZoneMapPainter() = default;
    ZoneMapPainter(const Dyn& p, std::string f, Translate t = {}) : plan(&p), floor(std::move(f)), tr(std::move(t)) {}

    void paint(QPainter& c, const QRectF& area) const;
    // The fit this painter uses on a canvas of this size (padding 6, margins 0.22).
    Fit fitFor(QSizeF size) const;
    // Width to height of the sheet the zone map is shown on: the plan's length to breadth.
    static double aspect(const Dyn& plan);

private:
    void gridMap(QPainter& c, const Fit& fit, double k, const Dyn& programme) const;
    void _drawChakra(QPainter& c, const Fit& fit, const Dyn& chakra, double k) const;
    void _chakraSectors(QPainter& c, const Fit& fit, const Dyn& chakra) const;
    void _chakraNames(QPainter& c, const Fit& fit, const Dyn& chakra, double k) const;
};

inline void paintZoneMap(QPainter& c, const QRectF& area, const Dyn& plan, const std::string& floor,
                         const Translate& tr = {}) {
    ZoneMapPainter(plan, floor, tr).paint(c, area);
}

// The tint of a zone sector by its element, before its alpha.
QColor sectorTint(const std::string& element);

class ZoneWheelPainter {
public:
    const Dyn* zones = nullptr;  // the balance record's "zones": N … NNW, then C
    QString centreLabel;

    ZoneWheelPainter() = default;
    ZoneWheelPainter(const Dyn& z, QString label) : zones(&z), centreLabel(std::move(label)) {}

    void paint(QPainter& c, const QRectF& area) const;
};

inline void paintZoneWheel(QPainter& c, const QRectF& area, const Dyn& zones, const QString& centreLabel) {
    ZoneWheelPainter(zones, centreLabel).paint(c, area);
}

// The colour of a balance status ("balanced", "open", …), before its alpha.
QColor statusColour(const std::string& status);

}  // namespace nak::draw
