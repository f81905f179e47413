// Site planners: the apartment building, the gated society and the estate
// grounds, with the tower builders they share.
#include <optional>
#include <string>
#include <string_view>

#include "cli/ops.h"
#include "engine/sites/apartment.h"
#include "engine/sites/estate.h"
#include "engine/sites/society.h"
#include "engine/sites/tower.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// A count, bedroom number, floor number or tilt: any integer a form could send.
int count(const Call& c, size_t i) {
    const long long n = c.integer(i);
    if (n < -1000000 || n > 1000000) c.fail("argument " + std::to_string(i + 1) + " is out of range");
    return static_cast<int>(n);
}

// A length in feet; beyond a million feet is a typing slip, not a plot.
double feet(const Call& c, size_t i) {
    const double v = c.num(i);
    if (v < -1e6 || v > 1e6) c.fail("argument " + std::to_string(i + 1) + " is out of range");
    return v;
}

// The planners' positional forms, in the order of the command's arguments.
Dyn apartmentPlan(int bhk, std::string_view facing, int flats, int aptFloors, int lifts, const Dyn& roads,
                  double length, double breadth, double setback, bool stilt, int tilt) {
    return nak::apartmentPlan({.bhk = bhk,
                               .facing = std::string(facing),
                               .flats = flats,
                               .floors = aptFloors,
                               .lifts = lifts,
                               .roads = roads,
                               .length = length,
                               .breadth = breadth,
                               .setback = setback,
                               .stilt = stilt,
                               .tilt = tilt});
}

Dyn societyPlan(int bhk, std::string_view facing, int flats, const Dyn& roads, bool stilt, int tilt, double length,
                double breadth, double villaH, double villaW, int towerFloors, int towers, int villas) {
    return nak::societyPlan({.bhk = bhk,
                             .facing = std::string(facing),
                             .flats = flats,
                             .roads = roads,
                             .stilt = stilt,
                             .tilt = tilt,
                             .length = length,
                             .breadth = breadth,
                             .villaW = villaW,
                             .villaH = villaH,
                             .towerFloors = towerFloors,
                             .towers = towers,
                             .villas = villas});
}

Dyn estatePlan(bool basement, int bedrooms, bool brahma, std::string_view facing, int floors,
               std::optional<bool> pool, double length, double breadth, const Dyn& roads, int tilt,
               std::optional<int> toilets, std::string_view biz) {
    return nak::estatePlan({.basement = basement,
                            .bedrooms = bedrooms,
                            .brahma = brahma,
                            .facing = std::string(facing),
                            .floors = floors,
                            .pool = pool,
                            .length = length,
                            .breadth = breadth,
                            .roads = roads,
                            .tilt = tilt,
                            .toilets = toilets,
                            .biz = std::string(biz)});
}

}  // namespace

NAK_OP("apartmentPlan") {
    c.arity(11, 11);
    c.allowNamed({});
    return apartmentPlan(count(c, 0), c.text(1), count(c, 2), count(c, 3), count(c, 4), c.listOrNull(5),
                              feet(c, 6), feet(c, 7), feet(c, 8), c.flag(9), count(c, 10));
});

NAK_OP("societyPlan") {
    c.arity(13, 13);
    c.allowNamed({});
    return societyPlan(count(c, 0), c.text(1), count(c, 2), c.listOrNull(3), c.flag(4), count(c, 5), feet(c, 6),
                            feet(c, 7), feet(c, 8), feet(c, 9), count(c, 10), count(c, 11), count(c, 12));
});

NAK_OP("estatePlan") {
    c.arity(12, 12);
    c.allowNamed({});
    std::optional<bool> pool;
    if (!c.any(5).is_null()) pool = c.flag(5);
    std::optional<int> toilets;
    if (!c.any(10).is_null()) toilets = count(c, 10);
    // Any kind but "bungalow" or "villa" is planned as a villa.
    const std::string biz = c.any(11).is_string() ? c.text(11) : std::string();
    return estatePlan(c.flag(0), count(c, 1), c.flag(2), c.text(3), count(c, 4), pool, feet(c, 6), feet(c, 7),
                           c.listOrNull(8), count(c, 9), toilets, biz);
});

NAK_OP("_tower") {
    c.arity(6, 6);
    c.allowNamed({});
    const double fw = feet(c, 4), fh = feet(c, 5);
    if (!(fw > 0) || !(fh > 0)) c.fail("the footprint must have a positive width and depth");
    return nak::_tower(count(c, 0), count(c, 1), count(c, 2), count(c, 3), fw, fh);
});

NAK_OP("_coreRects") {
    c.arity(5, 5);
    c.allowNamed({});
    return nak::_coreRects(c.flag(0), count(c, 1), c.num(2), c.num(3), c.num(4));
});
