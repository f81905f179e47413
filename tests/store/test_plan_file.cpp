// Plan files: every input field through writing and reading back, a saved
// inputs text as a plan, newer versions, kept keys, and hostile texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <string>

#include "store/plan_file.h"

namespace nak {
namespace {

// Writes plans as text, reads them back and compares, then feeds in texts and files that must be
// refused. docWith builds a document with one input set, planFileText writes it, and readPlanText
// returns either a document or a fault with a detail and the field at fault. The same path is
// checked for older saved inputs, for newer minor versions whose unknown parts must survive, and
// for room edits; readPlanFile adds the checks on the file itself.
PlanDocument docWith(std::string_view key, const Dyn& value) {
    PlanDocument d;
    if (key == "combo") d.state.in.biz = "retail";  // combo holds only for a business
    // Setting the value by its key lets the table below name each input as the file does, without
    // a setter per member.
    PlanStore::readField(d.state.in, key, value);
    return d;
}

TEST(PlanFile, EveryFieldAtItsEdgesComesBackExactly) {
    struct Case {
        const char* key;
        Dyn value;
    };
    const std::vector<Case> cases = {
        {"length", 0.1},          {"length", 123456.75},    {"breadth", 1e-3},        {"breadth", 9999.5},
        {"setback", 0.5},         {"setback", 12.5},        {"maxFsi", 0.25},         {"maxFsi", 4.0},
        {"maxCov", 100.0},        {"minSetback", 0.0},      {"rate", 99999.0},        {"facing", "NNW"},
        {"facing", "SSE"},        {"biz", "society"},       {"biz", "retail"},        {"floors", 0},
        {"floors", 40},           {"bedrooms", 0},          {"bedrooms", 12},         {"toilets", 0},
        {"toilets", 9},           {"bearing", 0.0},         {"bearing", 359.9999},    {"tilt", -44},
        {"tilt", 44},             {"basement", true},       {"stilt", true},
        {"corners", Dyn{{"NE", "cut"}, {"SW", "extended"}, {"NW", "normal"}}},
        {"points", Dyn::array({Dyn::array({0.0, 0.0}), Dyn::array({40.5, 0.0}), Dyn::array({20.0, 60.25})})},
        {"targets", Dyn{{"Kitchen", 120.5}, {"Master Bedroom", 200}}},
        {"sides", Dyn::array({"R", "B", "L"})},
        {"homeAbove", 3},         {"homeFloors", 1},        {"split", true},          {"combo", true},
        {"homeOnTop", true},      {"comSides", Dyn::array({"F", "L"})},               {"access", "side"},
        {"passage", 3.5},         {"comShare", 90},         {"brahma", false},
        {"customName", "मेरी दुकान \"Ā\" ☕"},             {"customRooms", "Shop, Store,\nOffice"},
        {"link", "gap"},          {"comDepth", 22.25},      {"gap", 0.0},             {"pool", true},
        {"pool", false},          {"aptFloors", 40},        {"flats", 8},             {"bhk", 4},
        {"lifts", 6},             {"towers", 24},           {"towerFloors", 40},      {"villas", 200},
        {"villaW", 12.5},         {"villaH", 100.0},
    };
    // A set, because several keys have more than one case and must count once.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        const PlanDocument d = docWith(c.key, c.value);
        // A value equal to the default would come back even if the field were never written, so
        // such a case would prove nothing.
        ASSERT_NE(inputJson(d.state.in), inputJson(SavedInput{})) << "the case changes nothing";
        // The app number and the time are passed in, so the text does not depend on the build or
        // the clock.
        const std::string text = planFileText(d, 425140, "2027-01-02T15:00:00Z");
        const PlanRead r = readPlanText(text);
        ASSERT_TRUE(r.ok()) << r.detail << " " << r.field;
        // The whole inputs are compared, so a change that spills into another field is caught too.
        EXPECT_EQ(r.doc.state.in, d.state.in);
        // the inputs stand in the file exactly as the saved inputs write them
        EXPECT_NE(text.find("\"input\":" + writeJson(inputJson(d.state.in))), std::string::npos);
        covered.insert(c.key);
    }
    // An input key added without a case here makes the counts differ and fails the test.
    EXPECT_EQ(covered.size(), kInputKeys.size());
}

TEST(PlanFile, TheHeaderComesFirstInItsOrder) {
    PlanDocument d;
    d.name = "East plot";
    const Dyn o = Dyn::parse(planFileText(d, 425140, "2027-01-02T15:00:00Z"));
    // Keys are gathered by walking the object, since looking them up by name would not show their
    // order.
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "app", "saved", "name", "input"}));
    EXPECT_EQ(o["format"], "nakshara-plan");
    EXPECT_EQ(o["version"], 1);
    EXPECT_EQ(o["app"], 425140);
    EXPECT_EQ(o["saved"], "2027-01-02T15:00:00Z");
    EXPECT_EQ(o["name"], "East plot");
    // Even an untouched document writes 45 inputs, so adding or removing a written input changes
    // this number.
    EXPECT_EQ(o["input"].size(), 45u);
    EXPECT_EQ(readPlanText(writeJson(o)).doc.name, "East plot");
}

TEST(PlanFile, ASavedInputsTextOpensAsAPlan) {
    // There is no format key here, so the text is taken as bare inputs. An object with no known
    // input, such as the hello one further down, is not a plan.
    const PlanRead r = readPlanText(R"({"length": 35.0, "breadth": 50, "facing": "N", "roads": ["N", "W"]})");
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(r.doc.state.in.length, 35.0);
    EXPECT_EQ(r.doc.state.in.breadth, 50.0);
    // The plot faces N, so the N road is its front and adds no side; the W road lies to the left
    // and becomes L.
    EXPECT_EQ(r.doc.state.in.sides, std::vector<std::string>{"L"});  // the older "roads" key, as the saved text reads it
}

TEST(PlanFile, ANewerMinorVersionOpensAndItsPartsAreKept) {
    // Only the whole part of the version decides: 1.2 opens, while 2 and 10.5 are refused as newer
    // below.
    const std::string text =
        R"({"format":"nakshara-plan","version":1.2,"app":500000,"saved":"2028-01-01T00:00:00Z","name":"x",)"
        R"("input":{"length":30.0},"sketches":[{"a":1}],"notes":"keep me"})";
    const PlanRead r = readPlanText(text);
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(r.doc.state.in.length, 30.0);
    // Writing the document again shows that the parts unknown to the reader were carried along,
    // not just tolerated.
    const Dyn again = Dyn::parse(planFileText(r.doc, 425140, "2027-01-02T15:00:00Z"));
    EXPECT_EQ(again["sketches"], Dyn::parse(R"([{"a":1}])"));
    EXPECT_EQ(again["notes"], "keep me");
    // The version written is the writer's own 1, not the 1.2 that was read, even though the newer
    // parts go back out.
    EXPECT_EQ(again["version"], 1);
}

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    // Room for the full length is taken once, so long repeats do not grow the text step by step.
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(PlanFile, HostileTextsOpenNothingAndSayWhy) {
    // The outer object is left open after the input key, so each text built on this must add a
    // value and the last closing brace.
    const std::string head = R"({"format":"nakshara-plan","version":1,"input":)";
    const std::string good = head + R"({"length":30.0}})";
    struct Case {
        const char* what;
        std::string text;
        PlanFault fault;
        const char* detail;
        const char* field;
    };
    // Some texts break more than one rule, and the expected detail fixes which is named. The 50 MB
    // text also holds an overlong name but is refused for its size; the million characters stay
    // under 10 MB, so there the length of the text is named. 1e999 is too large for a double, so
    // it counts as invalid JSON.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), PlanFault::damaged, "the text is not valid JSON", ""},
        {"empty", "", PlanFault::damaged, "the text is not valid JSON", ""},
        {"50 MB", head + "{\"customName\":\"" + std::string(50u << 20, 'a') + "\"}}", PlanFault::damaged,
         "the file is larger than 10 MB", ""},
        {"10,000 levels", head + repeat("[", 10000) + repeat("]", 10000) + "}", PlanFault::damaged,
         "it is nested too deeply", ""},
        {"NaN", head + R"({"length":NaN}})", PlanFault::damaged, "the text is not valid JSON", ""},
        {"1e999", head + R"({"length":1e999}})", PlanFault::damaged, "the text is not valid JSON", ""},
        {"a text for a number", head + R"({"length":"forty"}})", PlanFault::damaged, "a value has the wrong kind",
         "length"},
        {"a point not a pair", head + R"({"points":[[1,2,3]]}})", PlanFault::damaged, "a value has the wrong kind",
         "points"},
        {"a million characters", head + "{\"customRooms\":\"" + std::string(1000000, 'x') + "\"}}",
         PlanFault::damaged, "a text is too long", ""},
        {"a long name", R"({"format":"nakshara-plan","version":1,"name":")" + std::string(20000, 'n') +
                            R"(","input":{}})",
         PlanFault::damaged, "a text is too long", ""},
        {"invalid UTF-8", head + "{\"facing\":\"\xff\xfe\"}}", PlanFault::damaged, "the text is not valid JSON", ""},
        {"no inputs", R"({"format":"nakshara-plan","version":1})", PlanFault::damaged, "the inputs are missing",
         "input"},
        {"inputs not an object", head + "[1]}", PlanFault::damaged, "the inputs are missing", "input"},
        {"no version", R"({"format":"nakshara-plan","input":{}})", PlanFault::damaged, "the version is missing",
         "version"},
        {"version 2", R"({"format":"nakshara-plan","version":2,"input":{}})", PlanFault::newer, "", ""},
        {"version 10.5", R"({"format":"nakshara-plan","version":10.5,"input":{}})", PlanFault::newer, "", ""},
        {"another format", R"({"format":"dxf","version":1,"input":{}})", PlanFault::notPlan, "", ""},
        {"a list", "[1,2,3]", PlanFault::notPlan, "", ""},
        {"a number", "42", PlanFault::notPlan, "", ""},
        {"an object of nothing ours", R"({"hello":"world"})", PlanFault::notPlan, "", ""},
        {"too many keys", head + "{" + [] {
             std::string s;
             // The names k0 to k1999 all differ, because a repeated key does not count as a new
             // one towards the limit.
             for (int i = 0; i < 2000; ++i) s += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":1";
             return s;
         }() + "}}",
         PlanFault::damaged, "it has too many keys", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanRead r = readPlanText(c.text);
        EXPECT_EQ(r.fault, c.fault);
        // Detail and field are compared when empty too: a newer plan or a text that is no plan
        // must name neither.
        EXPECT_EQ(r.detail, c.detail);
        EXPECT_EQ(r.field, c.field);
    }
    EXPECT_STREQ(planFaultText(PlanFault::notPlan), "Not a Nakshara plan file");
    EXPECT_STREQ(planFaultText(PlanFault::newer), "This plan was saved by a newer version");
    // Only this text ends in a colon, as damage is the fault that comes with a detail in the cases
    // above.
    EXPECT_STREQ(planFaultText(PlanFault::damaged), "The plan file is damaged:");
}

TEST(PlanFile, OnlyARegularFileIsRead) {
    const auto dir = std::filesystem::temp_directory_path() / "nakshara_plan_file_test";
    // A folder with a plan's extension shows that the kind of file decides, not its name. This
    // call also makes the parent directory and accepts one that already exists.
    std::filesystem::create_directories(dir / "folder.nakshara");
    EXPECT_EQ(readPlanFile((dir / "folder.nakshara").string()).fault, PlanFault::unreadable);
    EXPECT_EQ(readPlanFile((dir / "missing.nakshara").string()).fault, PlanFault::unreadable);
    // This device never ends, so a reader that waited for the end of the file would not return.
    EXPECT_EQ(readPlanFile("/dev/zero").fault, PlanFault::unreadable);
    {
        // The inner block closes the stream before the file is read; otherwise its last bytes
        // might still be in the buffer.
        std::ofstream big(dir / "big.nakshara", std::ios::binary);
        // 10 × 1,048,576 + 1 = 10,485,761 bytes, one past the limit.
        big << std::string((10u << 20) + 1, ' ');
    }
    EXPECT_EQ(readPlanFile((dir / "big.nakshara").string()).detail, "the file is larger than 10 MB");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nak

namespace nak {
namespace {

// The hand edits of rooms travel in the plan under their own key and come
// back into the plan's further parts; a list that is not of edits is damage.
TEST(PlanFile, RoomEditsComeBackWithThePlan) {
    PlanDocument d;
    d.state.in.length = 45;
    // The edits go in among the extras under their own key, apart from the input fields.
    d.state.extras[kEditsPart] = Dyn::parse(R"([{"op":"move","room":"Kitchen","dx":1.5}])");
    const std::string text = planFileText(d, 425140, "2027-01-02T15:00:00Z");
    const PlanRead r = readPlanText(text);
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(r.doc.state.extras, d.state.extras);
    // The edits are a known part, so they must not also be held among the unknown ones kept for
    // writing back.
    EXPECT_TRUE(r.doc.kept.empty());
    const std::string head = R"({"format":"nakshara-plan","version":1,"input":{},"room_edits":)";
    // Three ways to be wrong: a number, a list whose item is not an object, and an object where a
    // list belongs.
    for (const char* bad : {"3", "[1]", "{\"a\":1}"}) {
        SCOPED_TRACE(bad);
        const PlanRead b = readPlanText(head + bad + "}");
        // Bad edits refuse the whole plan, although its inputs are valid; they are not dropped
        // quietly.
        EXPECT_EQ(b.fault, PlanFault::damaged);
        EXPECT_EQ(b.field, "room_edits");
    }
}

}  // namespace
}  // namespace nak
