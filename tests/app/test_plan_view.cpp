// What the Plan tab reads from a plan record: captions, chip labels, room
// card texts, zone groups and the targets a resize asks for.
#include <gtest/gtest.h>

#include "app/plan_view.h"
#include "drawing_support.h"
#include "store/plan_store.h"

namespace nak {
namespace {

using namespace app;

// Feeds small hand-made plan records to the functions that turn a plan into the Plan tab's texts,
// and compares the results as UTF-8 strings. The helpers rect and planWithGround build the rooms
// of one ground floor, with positions and sizes as fractions of the plot; other tests write their
// record inline. The functions take the record as an argument, so no window or store is needed.
// Expected sizes follow from fraction times plot side, and resize targets from area times one plus
// the step.
Dyn rect(const char* label, const char* code, long long area, bool court = false) {
    return Dyn{{"label", label}, {"code", code}, {"x", 0.1}, {"y", 0.2}, {"w", 0.25}, {"h", 0.5},
               {"area", area}, {"court", court}};
}

// A floor is a pair of name and record inside an array, which keeps the floors in order. The
// record has rooms_floors but no "floors" list.
Dyn planWithGround(Dyn rects) {
    Dyn plan = Dyn::object();
    plan["length"] = 40.0;
    plan["breadth"] = 60.0;
    plan["rooms_floors"] = Dyn::array({Dyn::array({"Ground Floor", Dyn{{"rects", std::move(rects)}}})});
    return plan;
}

TEST(PlanCaption, NorthTiltAndSetback) {
    struct Case {
        Dyn tilt;
        double setback;
        const char* want;
    };
    // The caption turns the sign of the tilt round: 12 reads as -12° and -7 as 7°. With a setback
    // the length and breadth are called the footprint, and the plot size is read from plot_len and
    // plot_bre.
    const Case cases[] = {
        {0, 0, "↑ North · 40×60 ft"},
        {12, 0, "🧭 True North -12° · 40×60 ft"},
        {-7, 0, "🧭 True North 7° · 40×60 ft"},
        {Dyn(), 0, "↑ North · 40×60 ft"},
        {0, 5, "↑ North · footprint 40×60 ft · plot 50×70"},
    };
    for (const Case& c : cases) {
        Dyn plan{{"length", 40.0}, {"breadth", 60.0}, {"setback", c.setback}, {"plot_len", 50.0}, {"plot_bre", 70.0}};
        // A null tilt stands for a record without the key, which must read the same as a tilt of
        // 0.
        if (!c.tilt.is_null()) plan["tilt"] = c.tilt;
        EXPECT_EQ(planCaption(plan).toStdString(), c.want);
    }
    // Whole feet lose their decimals, as 40.0 does above, but 40.5 and 33.25 keep theirs. The
    // setback key is missing here and counts as none.
    Dyn odd{{"length", 40.5}, {"breadth", 33.25}, {"tilt", 0}};
    EXPECT_EQ(planCaption(odd).toStdString(), "↑ North · 40.5×33.25 ft");
}

TEST(FloorChips, UseSignsOnlyWithAHomeAbove) {
    Dyn plan{{"floors", Dyn::array({Dyn::array({"Ground Floor", Dyn::object()}),
                                    Dyn::array({"Floor 1 (Upper)", Dyn::object()})})},
             {"floor_use", {{"Ground Floor", "commercial"}, {"Floor 1 (Upper)", "home"}}},
             {"home_above", 0}};
    // floor_use is already filled in, yet no sign shows while home_above is 0.
    EXPECT_EQ(floorChipLabel(plan, "Ground Floor").toStdString(), "Ground Floor");
    plan["home_above"] = 1;
    EXPECT_EQ(floorChipLabel(plan, "Ground Floor").toStdString(), "🏢 Ground Floor");
    EXPECT_EQ(floorChipLabel(plan, "Floor 1 (Upper)").toStdString(), "🏡 Floor 1 (Upper)");
    // The label replaces the shown name, while the sign is still looked up under the floor's own
    // name.
    plan["floor_label"] = {{"Ground Floor", "Flat"}};
    EXPECT_EQ(floorChipLabel(plan, "Ground Floor").toStdString(), "🏢 Flat");
    EXPECT_EQ(shownFloor(plan, "Floor 1 (Upper)"), "Floor 1 (Upper)");
    // A floor the plan does not have falls back to the ground floor, so a choice left from a
    // taller plan still shows something.
    EXPECT_EQ(shownFloor(plan, "Floor 3 (Upper)"), "Ground Floor");
}

TEST(NumberText, BigNumbersInIndianGrouping) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The last three digits form one group and the rest go in pairs: 5000000 becomes 50,00,000.
    // Digits after a decimal point stay together, and text that already has its commas is left as
    // it is.
    for (const Case& c : {Case{"5000000 sq ft", "50,00,000 sq ft"}, Case{"999", "999"}, Case{"1000", "1,000"},
                          Case{"12345.67 sq ft", "12,345.67 sq ft"}, Case{"0.12345", "0.12345"},
                          Case{"G+7 (stilt) · 1234567 acres", "G+7 (stilt) · 12,34,567 acres"},
                          Case{"already 1,00,000", "already 1,00,000"}})
        EXPECT_EQ(groupDigits(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
    EXPECT_EQ(numberText(Dyn(5000000)).toStdString(), "50,00,000");
}

TEST(NumberText, IntegersPlainRealsWithAPoint) {
    EXPECT_EQ(numberText(Dyn(2400)).toStdString(), "2,400");
    // The stored type decides, not the value: a real keeps its point even when it is whole.
    EXPECT_EQ(numberText(Dyn(2400.0)).toStdString(), "2,400.0");
    EXPECT_EQ(numberText(Dyn(1.25)).toStdString(), "1.25");
    EXPECT_EQ(numberText(Dyn("x")).toStdString(), "");
}

TEST(SizeEditorGroups, SameZoneRoomsShareARowAndCourtsAreNamed) {
    // The two W bedrooms stand apart in the list, so this shows that grouping goes by code and not
    // by neighbours.
    const Dyn plan = planWithGround(Dyn::array({rect("Bedroom 2", "W", 120), rect("Kitchen", "SE", 100),
                                                rect("Bedroom 3", "W", 110), rect("", "C", 45, true)}));
    const auto groups = zoneGroups(plan);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].code, "W");
    EXPECT_EQ(groups[0].labels.join(" + ").toStdString(), "Bedroom 2 + Bedroom 3");
    // 120 + 110. The groups keep the order in which their codes first appear: W, SE, C.
    EXPECT_EQ(groups[0].area, 230);
    // The court has an empty label, so its name comes from the court flag.
    EXPECT_EQ(groups[2].labels.join(" + ").toStdString(), "Courtyard");
    EXPECT_EQ(roomsTotal(plan), 330);  // the court is not a room
}

TEST(SizeEditorGroups, ResizeStepsRoundAndClamp) {
    // The areas sit near the limits on purpose: 4900 is one step from the upper clamp, and 26 and
    // 25 lie on either side of the point where shrinking stops.
    const std::vector<ZoneGroup> groups = {{"SE", {"Kitchen"}, 100}, {"W", {"Bedroom"}, 4900}, {"N", {"Pooja"}, 26},
                                           {"NE", {"Shoe"}, 25}};
    // The targets already set are passed, and the resized group's new one;
    // no other group is pinned to its shown area.
    Dyn t = resizedTargets(Dyn::object(), groups, 0, 0.1);
    EXPECT_EQ(writeJson(t), R"({"SE":110})");
    // 4900 × 0.9 = 4410, and the target already set for N passes through unchanged.
    EXPECT_EQ(writeJson(resizedTargets(Dyn{{"N", 30}}, groups, 1, -0.1)), R"({"N":30,"W":4410})");
    // Further steps start from the target already set, not from the shown area of 100: 110, then
    // 121, then 133.1 rounded to 133.
    t = resizedTargets(t, groups, 0, 0.1);
    EXPECT_EQ(t["SE"], 121);
    t = resizedTargets(t, groups, 0, 0.1);
    EXPECT_EQ(t["SE"], 133);  // 133.1
    EXPECT_EQ(resizedTargets(t, groups, 1, 0.1)["W"], 5000);  // not 5390
    EXPECT_EQ(resizedTargets(Dyn::object(), groups, 2, -0.1)["N"], 23);  // 23.4
    // 21 × 0.9 = 18.9, which the clamp lifts to 20.
    EXPECT_EQ(resizedTargets(Dyn{{"N", 21}}, groups, 2, -0.1)["N"], 20);  // floor of the clamp
    // The lower limit holds when growing too: 15 × 1.1 = 16.5 still becomes 20.
    EXPECT_EQ(resizedTargets(Dyn{{"SE", 15}}, groups, 0, 0.1)["SE"], 20);
    // A half goes away from zero: 25 × 0.9 = 22.5.
    EXPECT_EQ(resizedTargets(Dyn{{"SE", 25}}, groups, 0, -0.1)["SE"], 23);
    EXPECT_TRUE(canShrink(groups[2]));
    EXPECT_FALSE(canShrink(groups[3]));
}

TEST(RoomCardTexts, VerdictsNotesRemediesAndFixtures) {
    const Dyn plan{{"length", 40.0}, {"breadth", 60.0}};
    // The numbers are x, y, width and height as fractions: 0.3 × 40 and 0.2 × 60 give 12×12 ft.
    RoomCardText k = roomCardText(plan, {"Kitchen", "SE", 0.5, 0.5, 0.3, 0.2});
    EXPECT_EQ(k.icon.toStdString(), "🍳");
    EXPECT_EQ(k.size.toStdString(), "SE · 12×12 ft");
    EXPECT_EQ(k.verdict.toStdString(), "✅ Ideal zone  — best: SE");
    EXPECT_EQ(k.note.toStdString(),
              "Fire belongs in the south-east (Agneya); cook facing east. The stove and sink should not be adjacent.");
    EXPECT_TRUE(k.remedy.isEmpty());
    EXPECT_FALSE(k.fixtures.empty());

    RoomCardText bad = roomCardText(plan, {"Kitchen", "NE", 0, 0, 0.25, 0.2});
    EXPECT_EQ(bad.verdict.toStdString(), "⚠️ Avoid this zone  — best: SE");
    EXPECT_TRUE(bad.remedy.startsWith(QString::fromUtf8("🪔 A kitchen away from the south-east")));

    // N is not among the best zones listed, yet it gets the middle verdict. With the two rooms
    // above, this covers all three verdicts tested here.
    RoomCardText child = roomCardText(plan, {"Children's Bedroom", "N", 0, 0, 0.25, 0.2});
    EXPECT_EQ(child.verdict.toStdString(), "👍 Good zone  — best: W, NW, E");

    // A room without a verdict or note still gets a plain icon and its size, 0.5 × 40 by 0.25 ×
    // 60.
    RoomCardText garage = roomCardText(plan, {"Garage", "SE", 0, 0, 0.5, 0.25});
    EXPECT_EQ(garage.icon.toStdString(), "▫️");
    EXPECT_EQ(garage.size.toStdString(), "SE · 20×15 ft");
    EXPECT_TRUE(garage.verdict.isEmpty());
    EXPECT_TRUE(garage.note.isEmpty());
}

TEST(RoomCardTexts, RoomsComeFromTheDissectionOrTheBlueprintCells) {
    const Dyn plan = planWithGround(Dyn::array({rect("Kitchen", "SE", 100), rect("Courtyard", "C", 45, true)}));
    const auto rooms = roomsOf(plan, "Ground Floor");
    // The courtyard rectangle carries the court flag and is left out.
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].label, "Kitchen");
    EXPECT_EQ(rooms[0].w, 0.25);
    // An unknown floor gives no rooms here, unlike shownFloor, which falls back to the ground
    // floor.
    EXPECT_TRUE(roomsOf(plan, "Floor 1 (Upper)").empty());

    Dyn cells = Dyn::array({Dyn{{"code", "C"}, {"bx", 0.4}, {"by", 0.4}, {"bw", 0.2}, {"bh", 0.2}, {"label", "Open"}},
                            Dyn{{"code", "SW"}, {"bx", 0.0}, {"by", 0.6}, {"bw", 0.4}, {"bh", 0.4},
                                {"label", "Master Bedroom"}}});
    // Without rooms_floors the rooms are read from the blueprint cells, whose bx, by, bw and bh
    // become the room's x, y, w and h. The open centre cell is not a room.
    const Dyn bp{{"bp_floors", Dyn::array({Dyn::array({"Ground Floor", cells})})}};
    const auto fromCells = roomsOf(bp, "Ground Floor");
    ASSERT_EQ(fromCells.size(), 1u);
    EXPECT_EQ(fromCells[0].label, "Master Bedroom");
    EXPECT_EQ(fromCells[0].y, 0.6);
}

TEST(RoomCardTexts, JunkInTheRecordGivesEmptyTexts) {
    // Each key holds a value of the wrong type. The functions must give empty results and not
    // throw.
    const Dyn junk{{"floors", 3}, {"rooms_floors", "x"}, {"site_utils", Dyn::array({1, "a"})}, {"tilt", "n"}};
    EXPECT_TRUE(floorNames(junk).empty());
    EXPECT_TRUE(roomsOf(junk, "Ground Floor").empty());
    EXPECT_TRUE(zoneGroups(junk).empty());
    // One entry comes back for each array item, even when the item is not an object.
    EXPECT_EQ(utilityTexts(junk).size(), 2u);
    EXPECT_EQ(entranceText(junk).toStdString(), "");
    // The number of stats is fixed, so StatS without data keep their place.
    EXPECT_EQ(summaryStats(junk, Dyn()).size(), 6u);
}

TEST(Utilities, SumpAndSepticLines) {
    const Dyn plan{{"site_utils", Dyn::array({Dyn{{"name", "Sump"}, {"code", "NE"}, {"wft", 6}, {"hft", 4}},
                                              Dyn{{"name", "Septic Tank"}, {"code", "NW"}, {"wft", 8}, {"hft", 5}}})}};
    const auto u = utilityTexts(plan);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].head.toStdString(), "💧 Sump");
    EXPECT_EQ(u[0].line.toStdString(), "  NE · 6×4 ft · below ground");
    EXPECT_EQ(u[1].head.toStdString(), "🕳️ Septic Tank");
    EXPECT_EQ(u[1].note.toStdString(), "Place the septic tank in the north-west or the north portion of the west, kept low.");
}

TEST(ExportNames, FromThePlotTheFloorAndTheDrawing) {
    SavedInput in;
    // The default input supplies 40, 60 and E. The floor is cut to a short form, so "Ground Floor"
    // gives "ground" and "Floor 1 (Upper)" gives "floor-1".
    EXPECT_EQ(exportStem(in, "Ground Floor", "blueprint").toStdString(), "nakshara-40x60-E-ground-blueprint");
    EXPECT_EQ(exportStem(in, "Floor 1 (Upper)", "zones").toStdString(), "nakshara-40x60-E-floor-1-zones");
    EXPECT_EQ(exportStem(in, "Terrace / Roof", "blueprint").toStdString(), "nakshara-40x60-E-terrace-blueprint");
    in.length = 40.5;
    in.facing = "NNE";
    // Spaces in the drawing's name become dashes and capitals become small letters, while the
    // facing keeps its capitals.
    EXPECT_EQ(exportStem(in, "Basement", "Master Bedroom").toStdString(), "nakshara-40.5x60-NNE-basement-master-bedroom");
}

TEST(DefaultHome, SummaryReadsTheRecord) {
    const Dyn& house = testing_support::defaultHouse();
    const Dyn& plan = house["plan"];
    const auto stats = summaryStats(plan, house["cost"]);
    EXPECT_EQ(stats[0].value.toStdString(), "2,400 sq ft");
    // Compared with the record's own number, so the test does not fix what the FSI must be.
    EXPECT_EQ(stats[4].value.toStdString(), writeJson(plan["fsi"]));
    EXPECT_EQ(stats[5].sub.toStdString(), "₹1,800/sq ft");
    EXPECT_EQ(floorNames(plan).front(), "Ground Floor");
}

}  // namespace
}  // namespace nak
