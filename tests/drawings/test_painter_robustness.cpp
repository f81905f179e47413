// Painters read records they did not make: a key of the wrong kind, missing
// or empty must never throw or crash, whatever it does to the drawing.
#include <gtest/gtest.h>

#include "drawing_support.h"
#include "drawings/blueprint.h"
#include "drawings/schematics.h"
#include "drawings/zonemap.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

namespace {

// The order matters: EveryPlanKeyReplacedByJunk takes only indexes 0 to 5, null through the empty
// object, while the other tests walk all ten values.
const Dyn kJunk = Dyn::parse(R"([null, 7, -1.5, "x", [], {}, [1, "a"], [[null]], {"x": "y"}, true])");

// The ground floor's blueprint and zone map: what every key of a plan feeds.
void paintGround(const Dyn& plan) {
    recordItems([&](QPainter& p, const QRectF& a) { paintBlueprint(p, a, plan, "Ground Floor"); }, 300, 400);
    recordItems([&](QPainter& p, const QRectF& a) { paintZoneMap(p, a, plan, "Ground Floor"); }, 300, 400);
}

// Takes a whole house or a bare plan: an object with a "plan" key is unwrapped, and any other
// value goes to the painters as it is, so null and [] reach them directly. Each call makes ten
// recordings, three for each of the three floor names and one more without the chakra.
void paintAll(const Dyn& house) {
    const Dyn& plan = house.is_object() && house.contains("plan") ? house["plan"] : house;
    for (const char* floor : {"Ground Floor", "Floor 1 (Upper)", "Nowhere"}) {
        recordItems([&](QPainter& p, const QRectF& a) { paintBlueprint(p, a, plan, floor); }, 300, 400);
        recordItems(
            [&](QPainter& p, const QRectF& a) {
                paintBlueprint(p, a, plan, floor, {}, BlueprintPainter::focusRect(0.2, 0.2, 0.6, 0.5));
            },
            300, 400);
        recordItems([&](QPainter& p, const QRectF& a) { paintZoneMap(p, a, plan, floor); }, 300, 400);
    }
    // The erase needs a copy because plan still refers to the caller's record. The is_object test
    // skips it for null or an array, which are then painted unchanged.
    Dyn noChakra = plan;
    if (noChakra.is_object()) noChakra.erase("chakra");
    recordItems([&](QPainter& p, const QRectF& a) { paintZoneMap(p, a, noChakra, "Ground Floor"); }, 300, 400);
}

}  // namespace

TEST(Robustness, EveryPlanKeyReplacedByJunk) {
    const Dyn& plan = defaultHouse()["plan"];
    for (auto it = plan.begin(); it != plan.end(); ++it)
        for (size_t j = 0; j < 6; ++j) {
            // A fresh copy for each round keeps the damage to one key at a time, so the message
            // names the exact pair that failed. A plan of 20 keys would give 120 rounds of two
            // recordings.
            Dyn bad = plan;
            bad[it.key()] = kJunk[j];
            EXPECT_NO_THROW(paintGround(bad)) << it.key() << " = " << kJunk[j].dump();
        }
}

TEST(Robustness, JunkInsideRoomsChakraAndFurniture) {
    const Dyn& plan = defaultHouse()["plan"];
    for (const Dyn& junk : kJunk) {
        Dyn bad = plan;
        // Rect 3 is replaced whole, while rect 4 stays an object so that its first "furn" entry
        // can be replaced. With the same index on both lines, the second would index into the junk
        // itself.
        bad["rooms_floors"][0][1]["rects"][3] = junk;
        bad["rooms_floors"][0][1]["rects"][4]["furn"][0] = junk;
        bad["rooms_floors"][0][1]["corridor"] = junk;
        bad["chakra"]["padas"][0] = junk;
        bad["chakra"]["zones"][1] = junk;
        bad["chakra"]["lines"][2] = junk;
        bad["win_floors"]["Ground Floor"][0] = junk;
        bad["site_utils"][0] = junk;
        bad["gates"][0] = junk;
        EXPECT_NO_THROW(paintAll(bad)) << junk.dump();
    }
    // Here the record itself is empty or of the wrong kind, not just something inside it.
    EXPECT_NO_THROW(paintAll(Dyn()));
    EXPECT_NO_THROW(paintAll(Dyn::object()));
    EXPECT_NO_THROW(paintAll(Dyn::array()));
}

TEST(Robustness, IrregularPlanWithJunkCells) {
    const Dyn house = houseFor({{"corners", {{"SW", "cut"}}}});
    for (const Dyn& junk : kJunk) {
        Dyn bad = house["plan"];
        // Both cell lists are spoilt in the same round, so a failure names the junk value but not
        // the list that caused it.
        bad["bp_cells"][0] = junk;
        bad["bp_floors"][0][1][0] = junk;
        EXPECT_NO_THROW(paintAll(bad)) << junk.dump();
    }
}

TEST(Robustness, SchematicsAndWheelOnJunk) {
    for (const Dyn& junk : kJunk) {
        EXPECT_NO_THROW(recordItems([&](QPainter& p, const QRectF& a) { MassingPainter(junk).paint(p, a); }, 200, 200));
        EXPECT_NO_THROW(recordItems([&](QPainter& p, const QRectF& a) { ElevationPainter(junk).paint(p, a); }, 200, 200));
        EXPECT_NO_THROW(recordItems([&](QPainter& p, const QRectF& a) { ServicesPainter(junk, 40, 60, true).paint(p, a); }, 200, 200));
        EXPECT_NO_THROW(recordItems([&](QPainter& p, const QRectF& a) { paintZoneWheel(p, a, junk, "C"); }, 200, 200));
        // The records are copied anew for each junk value, so nothing carries over from the round
        // before. Only single entries are spoilt, which takes the painters past the point where a
        // wholly wrong record may stop them.
        Dyn m = defaultHouse()["massing"];
        m["faces"][0] = junk;
        Dyn s = defaultHouse()["services"];
        s["elec"][0] = junk;
        s["pipes"][0] = junk;
        s["columns"][0] = junk;
        Dyn e = defaultHouse()["plan"]["elevation"];
        e["cols"][0] = junk;
        e["door"] = junk;
        EXPECT_NO_THROW(recordItems([&](QPainter& p, const QRectF& a) { MassingPainter(m).paint(p, a); }, 200, 200));
        EXPECT_NO_THROW(recordItems([&](QPainter& p, const QRectF& a) { ElevationPainter(e).paint(p, a); }, 200, 200));
        // Both modes are needed to reach all the spoilt lists: the tests of the services drawing
        // find columns with false, and pipes and electrical points with true.
        for (bool mode : {false, true})
            EXPECT_NO_THROW(
                recordItems([&](QPainter& p, const QRectF& a) { ServicesPainter(s, 40, 60, mode).paint(p, a); }, 200, 200));
    }
}
