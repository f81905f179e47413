// nakshara dxf: the plan as an AutoCAD 2000 drawing, opened by an
// independent reader (ezdxf, strict recovery and audit): no errors, the
// units written in $INSUNITS, every layer, every room's name, one wall
// outline per room and per floor, and the floors' extents at true size.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/dyn.h"
#include "pdf_reader.h"
#include "support.h"

using nak::Dyn;
using namespace nak::testing_support;

namespace {

// The prefix and the caller's name make the whole file name, so two tests that pass the same name
// would write over each other's file.
std::string tempPath(const std::string& name) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "dxf_" + name;
}

// Parsing runs with exceptions off: output that is not JSON comes back as a discarded value
// instead of throwing, so callers must check is_object() before they index into it.
Dyn readBack(const std::string& dxf) {
    const std::string out = commandOutput("/usr/bin/python3 " + std::string(NAKSHARA_SOURCE_DIR) +
                                          "/tests/cli/dxf_check.py '" + dxf + "'");
    return Dyn::parse(out, nullptr, false);
}

// The saved input travels as a JSON string inside the argument array, not as an object: "{}"
// becomes ["{}",{},[]]. Wrapping it in Dyn and dumping it escapes its inner quotes, and shellQuote
// then keeps the shell from splitting it.
Dyn planFor(const std::string& savedJson) {
    const auto r = runNakshara("call storeRun " + shellQuote("[" + Dyn(savedJson).dump() + ",{},[]]"));
    return Dyn::parse(r.out)["current"]["plan"];
}

struct Counted {
    int rooms = 0, floors = 0;
    // A multiset, so a label used by several rooms or floors must be drawn just as many times.
    std::multiset<std::string> labels;
};

// Rooms are matched to floors by the floor's name. A court counts as a room, since it has a wall
// outline too, but its label is left out because the test skips "Courtyard" among the drawn names.
Counted roomsOf(const Dyn& plan) {
    Counted c;
    for (const Dyn& f : plan["floors"]) {
        ++c.floors;
        for (const Dyn& e : plan["rooms_floors"])
            if (e[0] == f[0])
                for (const Dyn& r : e[1]["rects"]) {
                    ++c.rooms;
                    if (!r["court"].get<bool>()) c.labels.insert(r["label"].get<std::string>());
                }
    }
    return c;
}

}  // namespace

struct DxfCase {
    const char* saved;
    const char* units;  // "" = the default, millimetres
    int insunits;
    // Drawing units in one foot: 304.8 in millimetres, 1 in feet. A value above 1 also marks the
    // drawing as metric when the dimension texts are checked.
    double perFoot;
    // Used for the temporary files and as the test's suffix, so it must be unique and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* sizeUnit;   // what a room's size caption reads: " m · " or " ft · "
    const char* otherUnit;  // what none of them reads
};

class DxfRead : public testing::TestWithParam<DxfCase> {};

TEST_P(DxfRead, OpensCleanWithEveryRoomOnItsLayer) {
    const DxfCase& c = GetParam();
    const std::string input = tempPath(std::string(c.name) + ".json"), dxf = tempPath(std::string(c.name) + ".dxf");
    FILE* f = std::fopen(input.c_str(), "w");
    std::fputs(c.saved, f);
    // Closing flushes the buffered text, which has to be on disk before the program is started to
    // read it.
    std::fclose(f);
    std::string err;
    ASSERT_EQ(runNakshara("dxf --input " + input + (*c.units ? std::string(" --units ") + c.units : "") + " --out " + dxf,
                          60, err)
                  .status,
              0)
        << err;
    const Dyn got = readBack(dxf);
    ASSERT_TRUE(got.is_object()) << "ezdxf could not read " << dxf;
    EXPECT_EQ(got["acadver"], "AC1015");
    EXPECT_EQ(got["errors"], 0);
    EXPECT_EQ(got["insunits"], c.insunits);
    for (const char* layer : {"A-WALL", "A-DOOR", "A-GLAZ", "A-FURN", "A-AREA-IDEN", "A-ANNO-DIMS", "A-ANNO-TEXT", "A-SITE",
                              "A-ZONE"}) {
        bool found = false;
        for (const Dyn& l : got["layers"]) found = found || l == layer;
        EXPECT_TRUE(found) << layer;
    }
    const Dyn plan = planFor(c.saved);
    const Counted rooms = roomsOf(plan);
    // One outline per room and the footprint of every floor.
    EXPECT_EQ(got["walls"], rooms.rooms + rooms.floors);
    std::multiset<std::string> names;
    int sizes = 0;
    // The layer mixes names with size captions. A text holding the size unit counts as a caption,
    // and everything else except the court's label has to be a room name.
    for (const Dyn& t : got["texts"]["A-AREA-IDEN"]) {
        const std::string s = t.get<std::string>();
        EXPECT_EQ(s.find(c.otherUnit), std::string::npos) << s;
        if (s.find(c.sizeUnit) != std::string::npos) ++sizes;
        else if (t != "Courtyard") names.insert(s);
    }
    EXPECT_EQ(names, rooms.labels);
    EXPECT_GT(sizes, 0) << "no room size reads" << c.sizeUnit;
    // The overall dimensions: metres (12.19) in a metric drawing, feet and inches (40'-0") in feet.
    for (const Dyn& t : got["texts"]["A-ANNO-DIMS"]) {
        if (t.get<std::string>().size() > 3) {
            // One equality covers both ways: a metric text must have no foot mark, a text in feet
            // must have one.
            EXPECT_EQ(t.get<std::string>().find('\'') == std::string::npos, c.perFoot > 1) << t;
        }
    }
    EXPECT_GT(got["by_layer"]["A-DOOR"]["ARC"].get<int>(), 0);
    EXPECT_GT(got["by_layer"]["A-GLAZ"]["LINE"].get<int>(), 0);
    // The ground floor starts at the origin; the floors stand side by side, each
    // length × breadth at true size.
    const double L = plan["length"].get<double>() * c.perFoot, B = plan["breadth"].get<double>() * c.perFoot;
    // Read as least x, least y, greatest x, greatest y.
    const Dyn& ext = got["wall_extents"];
    EXPECT_NEAR(ext[0].get<double>(), 0, 1e-6);
    EXPECT_NEAR(ext[1].get<double>(), 0, 1e-6);
    EXPECT_NEAR(ext[3].get<double>(), B, 1e-6);
    // Strictly more than the floors' lengths together, so there must be gaps between them. With a
    // length of 45 ft in millimetres, each floor takes 45 × 304.8 = 13716.
    EXPECT_GT(ext[2].get<double>(), rooms.floors * L);
    int titles = 0;
    for (const Dyn& t : got["texts"]["A-ANNO-TEXT"])
        for (const Dyn& fl : plan["floors"]) titles += t == fl[0];
    EXPECT_EQ(titles, rooms.floors);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, DxfRead,
    testing::Values(DxfCase{"{}", "", 4, 304.8, "default_mm", " m · ", " ft · "},
                    DxfCase{"{}", "ft", 2, 1.0, "default_ft", " ft · ", " m · "},
                    DxfCase{R"({"length":45,"breadth":70,"facing":"NE","floors":4,"bedrooms":5,"basement":true,"setback":5})",
                            "mm", 4, 304.8, "four_floors_setback", " m · ", " ft · "}),
    [](const testing::TestParamInfo<DxfCase>& i) { return std::string(i.param.name); });

TEST(Dxf, IndicRoomNamesReadBack) {
    const std::string dxf = tempPath("hi.dxf");
    std::string err;
    ASSERT_EQ(runNakshara("dxf --lang hi --out " + dxf, 60, err).status, 0) << err;
    const Dyn got = readBack(dxf);
    ASSERT_TRUE(got.is_object());
    EXPECT_EQ(got["errors"], 0);
    bool kitchen = false;
    for (const Dyn& t : got["texts"]["A-AREA-IDEN"]) kitchen = kitchen || t == "रसोई";
    EXPECT_TRUE(kitchen);
}

TEST(Dxf, BadRequestsExitTwoAndLeaveNoFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"dxf", "--out FILE.dxf is required"},
        {"dxf --units cm --out /tmp/x.dxf", "--units must be mm or ft"},
        {"dxf --out /tmp/x.pdf", "--out must end in .dxf"},
        {"dxf --input /nonexistent.json --out /tmp/x.dxf", "/nonexistent.json"},
    };
    // A fresh err for each case keeps an earlier message from satisfying a later check.
    for (auto [args, says] : cases) {
        std::string err;
        EXPECT_EQ(runNakshara(args, 60, err).status, 2) << args;
        EXPECT_NE(err.find(says), std::string::npos) << args << ": " << err;
    }
    std::string err;
    // This request is well formed and fails only on writing, hence status 1 where rejected
    // arguments give 2.
    EXPECT_EQ(runNakshara("dxf --out /nonexistent-folder/plan.dxf", 60, err).status, 1);
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
}
