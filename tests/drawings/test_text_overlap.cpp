// Drawings a person can read: over the blueprint and zone map of every floor
// and every site sheet of a table of plans, in English, Hindi and Tamil, no
// two texts overlap and no text leaves its canvas (the recorded boxes).
#include <gtest/gtest.h>

#include <QRectF>

#include <string>
#include <vector>

#include "drawing_support.h"
#include "drawings/blueprint.h"
#include "drawings/export.h"
#include "drawings/site.h"
#include "drawings/translate.h"
#include "drawings/zonemap.h"
#include "engine/sites/apartment.h"
#include "engine/sites/estate.h"
#include "engine/sites/society.h"
#include "i18n/i18n.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

namespace {

// Draws a table of homes and sites in each language and looks for texts that collide or stick out.
// homes gives the inputs, drawingsOf turns them into plans and records every sheet as a Drawn, and
// the parameterised test compares the text boxes within each record. The language is shared state,
// so the test loads the catalogue and sets the language before it draws, and puts English back at
// the end.
struct Drawn {
    std::string what;
    Dyn record;  // {"width", "height", "items"}
};

QRectF boxOf(const Dyn& t) {
    // The box is x, y, width and height in the canvas pixels of its record, so it compares
    // directly with the canvas rectangle.
    const Dyn& b = t["box"];
    return QRectF(b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>());
}

// The plans of the table: homes of every shape, a business with a home above.
std::vector<std::pair<std::string, Dyn>> homes() {
    // Each input names only what differs from the default home, for which an empty object is
    // enough. The names go into the failure messages.
    return {
        {"default home", Dyn::object()},
        {"four floors, basement, tilt 23", Dyn::parse(R"({"length":45,"breadth":70,"facing":"NE","floors":4,"bedrooms":5,"basement":true,"tilt":23})")},
        {"retail with a home above", Dyn::parse(R"({"length":30,"breadth":60,"facing":"N","biz":"retail","floors":3,"homeAbove":1})")},
        {"eight corners", Dyn::parse(R"({"points":[[10,0],[40,0],[50,12],[50,45],[40,60],[8,60],[0,48],[0,10]]})")},
        {"free-form triangle", Dyn::parse(R"({"points":[[0,0],[60,0],[30,50]]})")},
        {"extended NE, cut SW", Dyn::parse(R"({"corners":{"NE":"extended","SW":"cut"}})")},
        {"small 20 × 30", Dyn::parse(R"({"length":20,"breadth":30,"floors":1,"bedrooms":2})")},
        {"wide 80 × 40 facing N", Dyn::parse(R"({"length":80,"breadth":40,"facing":"N","bedrooms":4})")},
        {"30 × 60 facing W, tilt -15", Dyn::parse(R"({"length":30,"breadth":60,"facing":"W","tilt":-15})")},
        {"office 60 × 90", Dyn::parse(R"({"length":60,"breadth":90,"facing":"S","biz":"office","floors":2})")},
    };
}

std::vector<Drawn> drawingsOf(const Translate& tr) {
    std::vector<Drawn> out;
    auto record = [](const PaintFn& paint, QSize size) { return recordDrawing(paint, size); };
    for (const auto& [name, input] : homes()) {
        const Dyn house = houseFor(input);
        // An input that gives no plan is passed over here; the minimum number of drawings in the
        // test keeps this from emptying the table unnoticed.
        if (!house.is_object()) continue;
        const Dyn& plan = house["plan"];
        for (const Dyn& f : plan["floors"]) {
            const std::string floor = f[0].get<std::string>();
            // The aspect is width over height, so a canvas 560 px wide gets the height 560 / a,
            // cut to whole pixels. At an aspect of 0.8 that is 700.
            const double a = BlueprintPainter::aspect(plan);
            out.push_back({name + " · " + floor + " · blueprint",
                           record([&](QPainter& p, const QRectF& r) { paintBlueprint(p, r, plan, floor, tr); },
                                  QSize(560, int(560 / a)))});
            const double z = ZoneMapPainter::aspect(plan);
            out.push_back({name + " · " + floor + " · zone map",
                           record([&](QPainter& p, const QRectF& r) { ZoneMapPainter(plan, floor, tr).paint(p, r); },
                                  QSize(560, int(560 / z)))});
        }
    }
    // Sites come from their own planners and bring their own sheets, so they are recorded sheet by
    // sheet rather than floor by floor.
    const std::vector<std::pair<std::string, Dyn>> sites = {
        {"apartment", nak::apartmentPlan({.bhk = 2, .facing = "E", .flats = 4, .floors = 8, .roads = Dyn::array({"E"}),
                                          .length = 60, .breadth = 90})},
        {"society", nak::societyPlan({.bhk = 2, .facing = "E", .flats = 4, .roads = Dyn::array({"E"}), .length = 600,
                                      .breadth = 600, .villaW = 40, .villaH = 30, .towerFloors = 10, .towers = 4,
                                      .villas = 20})},
        {"bungalow", nak::estatePlan({.bedrooms = 3, .brahma = true, .facing = "N", .length = 100, .breadth = 100,
                                      .roads = Dyn::array({"N"}), .biz = "bungalow"})},
    };
    for (const auto& [name, site] : sites) {
        if (!site.is_object()) continue;
        for (const Dyn& sheet : site["sheets"]) {
            const double a = SitePainter::aspect(sheet);
            out.push_back({name + " · " + sheet["title"].get<std::string>(),
                           record([&](QPainter& p, const QRectF& r) { SitePainter(sheet, site["gates"], tr).paint(p, r); },
                                  QSize(560, int(560 / a)))});
        }
    }
    return out;
}

class TextOverlap : public ::testing::TestWithParam<const char*> {};

TEST_P(TextOverlap, NoTwoTextsOverlapAndNoneLeavesItsCanvas) {
    // The path starts at the source directory, so the test doesn't depend on where it is run from.
    // An ASSERT ends the test here, since without the catalogue the translated runs would mean
    // nothing.
    ASSERT_TRUE(nak::loadCatalog(std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json"));
    nak::setLang(GetParam());
    // Translate::current() has to come after setLang, as it is to carry the language just set.
    // English uses a default Translate instead.
    const Translate tr = std::string(GetParam()) == "en" ? Translate{} : Translate::current();
    int pairs = 0, outside = 0, shown = 0;
    const std::vector<Drawn> drawn = drawingsOf(tr);
    // Without a minimum, an empty table would pass with no overlaps found.
    ASSERT_GT(drawn.size(), 30u);
    for (const Drawn& d : drawn) {
        const QRectF canvas(0, 0, d.record["width"].get<double>(), d.record["height"].get<double>());
        // Pointers into d.record, which drawn keeps alive and unchanged for the whole loop. Empty
        // texts are left out because they show nothing.
        std::vector<const Dyn*> texts;
        for (const Dyn& i : d.record["items"])
            if (i["kind"] == "text" && !i["text"].get<std::string>().empty()) texts.push_back(&i);
        for (size_t a = 0; a < texts.size(); ++a) {
            const QRectF A = boxOf(*texts[a]);
            // The canvas is widened by half a pixel on each side, so a box ending at 560.3 on a
            // 560 px sheet still counts as inside.
            if (!canvas.adjusted(-0.5, -0.5, 0.5, 0.5).contains(A)) {
                ++outside;
                // Both kinds of failure share this limit of 400 messages; the totals go on
                // counting past it.
                if (shown++ < 400)
                    ADD_FAILURE() << GetParam() << " · " << d.what << ": \"" << (*texts[a])["text"].get<std::string>()
                                  << "\" leaves the canvas";
            }
            // Starting at a + 1 visits each pair once and never compares a text with itself.
            for (size_t b = a + 1; b < texts.size(); ++b) {
                const QRectF B = boxOf(*texts[b]);
                const QRectF both = A.intersected(B);
                // The overlap must exceed half a pixel both ways. Boxes covering 0 to 10 and 9.7
                // to 20 share only 0.3 px and pass, however tall the shared strip is.
                if (both.width() > 0.5 && both.height() > 0.5) {
                    ++pairs;
                    if (shown++ < 400)
                        ADD_FAILURE() << GetParam() << " · " << d.what << ": \""
                                      << (*texts[a])["text"].get<std::string>() << "\" overlaps \""
                                      << (*texts[b])["text"].get<std::string>() << "\"";
                }
            }
        }
    }
    EXPECT_EQ(pairs, 0) << "overlapping pairs in " << drawn.size() << " drawings";
    EXPECT_EQ(outside, 0) << "texts leaving their canvas";
    nak::setLang("en");
}

// Each language becomes a test of its own, so a failure in one doesn't hide the results of the
// others.
INSTANTIATE_TEST_SUITE_P(Languages, TextOverlap, ::testing::Values("en", "hi", "ta"));

}  // namespace
