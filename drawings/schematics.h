#pragma once
// The schematic drawings of the 3D and services screen: the isometric
// massing, the front elevation, and the ground floor's structural column
// grid or electrical and plumbing points over the room outlines.
#include <QPainter>
#include <QRectF>

#include "engine/dyn.h"

namespace nak::draw {

class MassingPainter {
public:
    const Dyn* massing = nullptr;  // the massing record: "faces", "minx", "miny", "w", "h"

    MassingPainter() = default;
    explicit MassingPainter(const Dyn& m) : massing(&m) {}
    void paint(QPainter& c, const QRectF& area) const;
};

class ElevationPainter {
public:
    const Dyn* elevation = nullptr;  // the plan record's "elevation" map

    ElevationPainter() = default;
    explicit ElevationPainter(const Dyn& e) : elevation(&e) {}
    void paint(QPainter& c, const QRectF& area) const;
};

class ServicesPainter {
public:
    const Dyn* services = nullptr;  // the services record
    double length = 0, breadth = 0;  // the building's, in feet
    bool servicesMode = false;        // false: the column grid; true: electrical and plumbing points

    ServicesPainter() = default;
    ServicesPainter(const Dyn& s, double l, double b, bool mode)
        : services(&s), length(l), breadth(b), servicesMode(mode) {}
    void paint(QPainter& c, const QRectF& area) const;
};

inline void paintMassing(QPainter& c, const QRectF& area, const Dyn& massing) { MassingPainter(massing).paint(c, area); }
inline void paintElevation(QPainter& c, const QRectF& area, const Dyn& elevation) {
    ElevationPainter(elevation).paint(c, area);
}
inline void paintServices(QPainter& c, const QRectF& area, const Dyn& services, double length, double breadth,
                          bool servicesMode) {
    ServicesPainter(services, length, breadth, servicesMode).paint(c, area);
}

}  // namespace nak::draw
