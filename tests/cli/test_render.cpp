// nakshara render: the drawings written without a display, in a language,
// from saved inputs; bad arguments exit 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support.h"

using nak::Dyn;
using nak::testing_support::runNakshara;
using nak::testing_support::shellQuote;

namespace {

// The names are fixed, so a later run overwrites the files of an earlier one.
std::string tempPath(const std::string& name) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "render_" + name;
}

// A missing file reads as empty text, so a check for some content fails when nothing was written.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The arguments go on as they stand: a value with spaces or brackets must be quoted by the caller,
// as the floor names below are.
int render(const std::string& args) { return runNakshara("render " + args).status; }

}  // namespace

// The three calls differ only in the ending of the --out path, which is what picks the format.
TEST(Render, BlueprintAsPngSvgPdf) {
    const std::string png = tempPath("b.png"), svg = tempPath("b.svg"), pdf = tempPath("b.pdf");
    ASSERT_EQ(render("blueprint --out " + png), 0);
    // A PNG file starts with a byte that is not a letter, so its name is looked for from the
    // second byte on.
    EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    ASSERT_EQ(render("blueprint --out " + svg), 0);
    // Finding the word shows that the SVG keeps its labels as text and not as drawn outlines.
    EXPECT_NE(slurp(svg).find("Kitchen"), std::string::npos);
    ASSERT_EQ(render("blueprint --out " + pdf), 0);
    EXPECT_EQ(slurp(pdf).substr(0, 5), "%PDF-");
}

TEST(Render, HindiLabels) {
    const std::string svg = tempPath("bh.svg");
    ASSERT_EQ(render("blueprint --lang hi --out " + svg), 0);
    const std::string text = slurp(svg);
    EXPECT_NE(text.find("रसोई"), std::string::npos);
    // The angle brackets limit the search to an element whose whole text is the English word.
    EXPECT_EQ(text.find(">Kitchen<"), std::string::npos);
    const std::string zm = tempPath("zh.json");
    ASSERT_EQ(render("zonemap --lang hi --out " + zm), 0);
    // With a .json path the drawing is written as a record of its items. The search text has no
    // space after the colon, so it depends on the record being written compactly.
    EXPECT_NE(slurp(zm).find("\"text\":\"रसोई\""), std::string::npos);
}

TEST(Render, ZoneMapAndWheelRecordedAtTheGivenSize) {
    const std::string zm = tempPath("zm.json"), zw = tempPath("zw.json");
    ASSERT_EQ(render("zonemap --size 600x900 --out " + zm), 0);
    const Dyn rec = Dyn::parse(slurp(zm));
    EXPECT_EQ(rec["width"], 600);
    EXPECT_EQ(rec["height"], 900);
    ASSERT_EQ(render("zonewheel --out " + zw), 0);
    const Dyn wheel = Dyn::parse(slurp(zw));
    int sectors = 0;
    // Each comparison adds 0 or 1, so sectors ends as the number of path items; the wheel must
    // have 16, with nothing else drawn as a path.
    for (const Dyn& i : wheel["items"]) sectors += i["kind"] == "path";
    EXPECT_EQ(sectors, 16);
}

TEST(Render, SavedInputsAndFloors) {
    const std::string in = tempPath("in.json"), out = tempPath("f.json");
    {
        // The inner block closes the stream, so the inputs are on disk before the command reads
        // them.
        std::ofstream f(in);
        f << R"({"length": 30.0, "breadth": 50.0, "facing": "N", "floors": 3, "basement": true})";
    }
    ASSERT_EQ(render("blueprint --input " + in + " --floor Basement --out " + out), 0);
    const Dyn rec = Dyn::parse(slurp(out));
    bool in_label = false;
    for (const Dyn& i : rec["items"]) in_label |= i["kind"] == "text" && i["text"] == "IN";
    EXPECT_FALSE(in_label);  // only the ground floor shows the entrance
    EXPECT_EQ(render("blueprint --input " + in + " --floor " + shellQuote("Floor 2 (Upper)") + " --out " + out), 0);
    // The saved house has three floors, so Floor 7 does not exist; an unknown floor is refused and
    // not replaced by another one.
    EXPECT_EQ(render("blueprint --input " + in + " --floor " + shellQuote("Floor 7 (Upper)") + " --out " + out), 2);
}

TEST(Render, SchematicDrawings) {
    for (const char* d : {"massing", "elevation", "grid", "services"}) {
        const std::string out = tempPath(std::string(d) + ".json");
        ASSERT_EQ(render(std::string(d) + " --out " + out), 0) << d;
        const Dyn rec = Dyn::parse(slurp(out));
        EXPECT_GT(rec["items"].size(), 3u) << d;
        // The first item must have this fill in all four drawings, so a drawing that puts
        // something else beneath it fails here.
        EXPECT_EQ(rec["items"][0]["fill"], "#fffdf8") << d;
    }
}

// Each call is wrong in one way only, so an exit of 2 points to that one argument: no drawing
// named, an unknown one, no --out, an unsupported ending and so on.
TEST(Render, BadArgumentsExitTwo) {
    const std::string out = tempPath("x.png");
    EXPECT_EQ(render("--out " + out), 2);
    EXPECT_EQ(render("elevations --out " + out), 2);
    EXPECT_EQ(render("blueprint"), 2);
    EXPECT_EQ(render("blueprint --out " + tempPath("x.gif")), 2);
    // 10x10 has the right form and is refused for its values, while "wide" on the next line is not
    // a size at all.
    EXPECT_EQ(render("blueprint --size 10x10 --out " + out), 2);
    EXPECT_EQ(render("blueprint --size wide --out " + out), 2);
    EXPECT_EQ(render("blueprint --lang xx --out " + out), 2);
    EXPECT_EQ(render("blueprint --input /nonexistent/in.json --out " + out), 2);
    EXPECT_EQ(render("blueprint --bogus --out " + out), 2);
    EXPECT_EQ(render("blueprint zonemap --out " + out), 2);
    EXPECT_EQ(render("blueprint --out"), 2);
    const std::string bad = tempPath("bad.json");
    {
        // The list is never closed, so this input fails as JSON. The second text, written over the
        // same file, is well-formed but has a text where length needs a number.
        std::ofstream f(bad);
        f << "[1, 2";
    }
    EXPECT_EQ(render("blueprint --input " + bad + " --out " + out), 2);
    {
        std::ofstream f(bad);
        f << R"({"length": "forty"})";
    }
    EXPECT_EQ(render("blueprint --input " + bad + " --out " + out), 2);
}

// --units m writes the blueprint's room sizes in metres; --units ft is the
// drawing as it always was, item for item.
TEST(Render, UnitsOfTheSizes) {
    const std::string plain = tempPath("u.json"), feet = tempPath("uft.json"), metres = tempPath("um.json");
    ASSERT_EQ(render("blueprint --out " + plain), 0);
    ASSERT_EQ(render("blueprint --units ft --out " + feet), 0);
    ASSERT_EQ(render("blueprint --units m --out " + metres), 0);
    // The files are compared whole, so naming the default unit may not change a single byte.
    EXPECT_EQ(slurp(feet), slurp(plain));
    const Dyn f = Dyn::parse(slurp(feet)), m = Dyn::parse(slurp(metres));
    std::vector<std::string> feetSizes, metreSizes;
    for (const Dyn& i : f["items"])
        if (i.value("kind", "") == "text" && i.value("text", "").ends_with(" ft")) feetSizes.push_back(i["text"]);
    for (const Dyn& i : m["items"]) {
        if (i.value("kind", "") != "text") continue;
        const std::string t = i["text"];
        EXPECT_FALSE(t.ends_with(" ft")) << t;
        // The × marks a size of two sides, which keeps other texts that happen to end in " m" out
        // of the count.
        if (t.ends_with(" m") && t.find("×") != std::string::npos) metreSizes.push_back(t);
    }
    // Without this, two empty lists would have equal lengths and the next check would prove
    // nothing.
    ASSERT_FALSE(feetSizes.empty());
    EXPECT_EQ(metreSizes.size(), feetSizes.size());
    // the default home's plan is the same: only the texts differ
    EXPECT_EQ(f["items"].size(), m["items"].size());
    // The bare --units is followed directly by --out and so has no unit of its own; M shows that
    // the unit's case matters.
    for (const char* bad : {"--units", "--units yd", "--units M"})
        EXPECT_EQ(render(std::string("blueprint ") + bad + " --out " + metres), 2) << bad;
}

// A plan file draws the plan its inputs make, whether it is named .nakshara
// or not; one that is not a plan, or is damaged, exits 2 saying why.
TEST(Render, PlanFilesAsInput) {
    // The same text is written alone and placed inside the plan, so any difference between the
    // drawings comes from how the file is read and not from the inputs.
    const std::string inputs = R"({"length":30.0,"breadth":45.0,"facing":"N","floors":1})";
    const std::string plan = R"({"format":"nakshara-plan","version":1,"app":425140,"saved":"2027-01-02T15:00:00Z",)"
                             R"("name":"north","input":)" + inputs + "}";
    // north-plan.json holds the same plan under an ordinary ending, so the command has to know a
    // plan by its content.
    const std::string savedPath = tempPath("in.json"), planPath = tempPath("north.nakshara"),
                      planJson = tempPath("north-plan.json");
    std::ofstream(savedPath) << inputs;
    std::ofstream(planPath) << plan;
    std::ofstream(planJson) << plan;
    const std::string a = tempPath("from_saved.json"), b = tempPath("from_plan.json"), c = tempPath("from_plan2.json");
    ASSERT_EQ(render("blueprint --input " + savedPath + " --out " + a), 0);
    ASSERT_EQ(render("blueprint --input " + planPath + " --out " + b), 0);
    ASSERT_EQ(render("blueprint --input " + planJson + " --out " + c), 0);
    EXPECT_EQ(slurp(a), slurp(b));
    EXPECT_EQ(slurp(a), slurp(c));
    // the default home differs: the plan's inputs were used
    const std::string d = tempPath("default.json");
    ASSERT_EQ(render("blueprint --out " + d), 0);
    EXPECT_NE(slurp(a), slurp(d));

    struct Case {
        const char* text;
        const char* message;
    };
    // The three texts are all valid JSON and fail at different points: a version above 1, a value
    // of the wrong kind, whose key the message names, and a format that is not the plan's.
    for (const Case& k : {Case{R"({"format":"nakshara-plan","version":2,"input":{}})", "This plan was saved by a newer version"},
                          Case{R"({"format":"nakshara-plan","version":1,"input":{"length":"x"}})",
                               "The plan file is damaged: a value has the wrong kind (length)"},
                          Case{R"({"format":"other"})", "Not a Nakshara plan file"}}) {
        SCOPED_TRACE(k.text);
        const std::string bad = tempPath("bad.nakshara");
        std::ofstream(bad) << k.text;
        std::string err;
        const auto r = runNakshara("render blueprint --input " + bad + " --out " + tempPath("bad.png"), 60, err);
        // The status is the same for all three, so the message on the next line is what tells the
        // reasons apart.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(err.find(k.message), std::string::npos) << err;
    }
}
