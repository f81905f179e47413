// storeRun and the text operations through the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

using nak::Dyn;
using nak::testing_support::callOp;

namespace {

// Runs one session of the store. `args` is a list of three: the saved text or null, the link's
// parameters, and the steps to run in order, each a list that starts with the step's name. A
// failed call is reported and gives a null value, so its output is not parsed as JSON.
Dyn run(const std::string& args, const std::string& named = "") {
    const auto r = callOp("storeRun", args, named);
    EXPECT_EQ(r.status, 0) << args;
    return r.status == 0 ? Dyn::parse(r.out) : Dyn();
}

// The keys are compared as a list, so their order in the output counts as well as their names.
TEST(StoreRun, FirstRun) {
    const Dyn out = run(R"([null,{},[]])");
    std::vector<std::string> keys;
    for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"input", "loaded", "selectedPart", "siteError", "saved", "site", "current"}));
    EXPECT_EQ(out["input"]["length"], 40.0);
    // The comparison above would accept a whole-number 40 too, so the kind of the number is
    // checked on its own.
    EXPECT_TRUE(out["input"]["length"].is_number_float());
    EXPECT_EQ(out["input"]["facing"], "E");
    EXPECT_EQ(out["loaded"], true);
    // Starting up writes nothing: without a step that saves, `saved` stays null.
    EXPECT_TRUE(out["saved"].is_null());
    EXPECT_TRUE(out["site"].is_null());
    EXPECT_EQ(out["current"]["plan"]["area"], 2400);
    std::vector<std::string> parts;
    for (auto it = out["current"].begin(); it != out["current"].end(); ++it) parts.push_back(it.key());
    EXPECT_EQ(parts, (std::vector<std::string>{"plan", "compliance", "massing", "cost", "services", "balance"}));
}

TEST(StoreRun, DamagedSavedTextKeepsDefaults) {
    // a field of the wrong kind falls back alone
    const Dyn out = run(R"(["{\"length\":\"x\",\"facing\":\"N\"}",{},[]])");
    // The good field beside the bad one is still taken. Comparing the whole input with the
    // defaults plus this one change shows that nothing else moved.
    EXPECT_EQ(out["input"]["facing"], "N");
    Dyn want = run(R"([null,{},[]])")["input"];
    want["facing"] = "N";
    EXPECT_EQ(out["input"], want);
    // Text that is valid JSON but not a map, and text that is not JSON at all, both give the
    // defaults, and the command still exits with 0.
    EXPECT_EQ(run(R"(["[1,2]",{},[]])")["input"]["length"], 40.0);
    EXPECT_EQ(run(R"(["not json",{},[]])")["input"]["length"], 40.0);
}

// The default plot is 40 × 60 ft and its 40 ft side is short of the 50 needed. The refusal is a
// message in the result, not a failed command, and the choice is saved even though there is no
// plan to show.
TEST(StoreRun, ApartmentOnTheDefaultPlot) {
    const Dyn out = run(R"([null,{},[["update",{"biz":"apartment"}]]])");
    EXPECT_TRUE(out["site"].is_null());
    EXPECT_TRUE(out["current"].is_null());
    EXPECT_EQ(out["siteError"], "Plot too small for an apartment building — it needs about 50×50 ft or more.");
    EXPECT_EQ(out["saved"]["biz"], "apartment");
}

TEST(StoreRun, BearingAndSteps) {
    // The bearing goes to the nearest of sixteen directions, 22.5° apart, and `tilt` holds the
    // rest: 100 is 10 from E (90) and 12.5 from ESE (112.5), so it gives E with a tilt of 10.
    Dyn out = run(R"([null,{},[["setBearing",100.0]]])");
    EXPECT_EQ(out["input"]["facing"], "E");
    EXPECT_EQ(out["input"]["tilt"], 10);
    EXPECT_EQ(out["input"]["bearing"], 100.0);

    // targets kept through keepTargets, cleared by a plain update
    out = run(R"([null,{},[["setTargets",{"Kitchen":120}],["update",{"rate":2000},true]]])");
    // The third item of this update is true, which keeps the targets. The update below leaves it
    // out and ends with an empty map.
    EXPECT_EQ(out["input"]["targets"]["Kitchen"], 120);
    EXPECT_EQ(out["saved"]["rate"], 2000.0);
    out = run(R"([null,{},[["setTargets",{"Kitchen":120}],["update",{"floors":3}]]])");
    EXPECT_EQ(out["input"]["targets"], Dyn::object());

    // values converted as the saved text is read
    out = run(R"([null,{},[["update",{"length":50,"floors":2.9}]]])");
    EXPECT_TRUE(out["input"]["length"].is_number_float());
    // The fraction is cut off, not rounded: 2.9 floors become 2, not 3.
    EXPECT_EQ(out["input"]["floors"], 2);

    // without save nothing is written
    out = run(R"([null,{},[["setBearing",200.0,false]]])");
    // 200 lies 2.5 from SSW (202.5). The input changes although the false in the step keeps it
    // from being saved.
    EXPECT_EQ(out["input"]["facing"], "SSW");
    EXPECT_TRUE(out["saved"].is_null());

    // The reset also overwrites the saved 70 with the default 40, so the old length does not come
    // back at the next start.
    out = run(R"(["{\"length\":70}",{},[["reset"]]])");
    EXPECT_EQ(out["input"]["length"], 40.0);
    EXPECT_EQ(out["saved"]["length"], 40.0);
}

TEST(StoreRun, LinksAndProfiles) {
    Dyn out = run(R"([null,{"l":"30","b":"45","from":"compass"},[]])");
    // Link values arrive as text, and "30" must become the number 30. The `from` entry is accepted
    // along with the plot's fields.
    EXPECT_EQ(out["input"]["length"], 30.0);
    EXPECT_TRUE(out["saved"].is_null());  // init does not save

    // One link sets three fields: `com_type` gives the business, `type` turns on the combination
    // and `arrange` puts the home on top. Unlike the link given at the start, this step saves.
    out = run(R"([null,{},[["applyLink",{"type":"combo","com_type":"clinic","arrange":"above"}]]])");
    EXPECT_EQ(out["input"]["biz"], "clinic");
    EXPECT_EQ(out["input"]["combo"], true);
    EXPECT_EQ(out["input"]["homeOnTop"], true);
    EXPECT_EQ(out["saved"]["biz"], "clinic");

    out = run(R"([null,{},[["profile",{"plot_l":"30","plot_b":45,"facing":"NE","_at":"5","_by":"compass"}],
                          ["update",{"length":50}],
                          ["profile",{"plot_l":"30","plot_b":"45","_at":"5"}]]])");
    // The second profile carries the same `_at` as the first, so it is skipped. Applied again, it
    // would put the length back from 50 to 30.
    EXPECT_EQ(out["input"]["length"], 50.0);  // the same profile is applied once
    EXPECT_EQ(out["input"]["facing"], "NE");
    // A profile marked `_by` "nakshara" is not applied, so the length stays at the default 40 and
    // not the 30 it carries.
    out = run(R"([null,{},[["profile",{"plot_l":"30","plot_b":"45","_at":"5","_by":"nakshara"}]]])");
    EXPECT_EQ(out["input"]["length"], 40.0);
}

TEST(StoreRun, SelectPartOnASociety) {
    const Dyn out =
        run(R"([null,{},[["update",{"biz":"society","length":400.0,"breadth":400.0,"villas":6}],["selectPart",7]]])");
    ASSERT_FALSE(out["site"].is_null());
    EXPECT_EQ(out["site"]["plans"].size(), 3u);
    // Part 7 is past the end of the three plans, so the choice is held to the last index, 2, and
    // `current` shows that same plan.
    EXPECT_EQ(out["selectedPart"], 2);
    EXPECT_EQ(out["current"]["plan"], out["site"]["plans"][2]["plan"]);
}

// Steps and links are checked strictly, unlike saved text: a length of "x" is an error here, where
// a saved one falls back to the default. The list also covers an unknown step and field, saved
// text that is not text, a link value that is not text, an empty step, a missing step list and a
// step that is not a list.
TEST(StoreRun, BadInputExitsTwo) {
    for (const char* args : {R"([null,{},[["explode"]]])", R"([null,{},[["update",{"size":3}]]])",
                             R"([null,{},[["update",{"length":"x"}]]])", R"([1,{},[]])", R"([null,{"l":40},[]])",
                             R"([null,{},[["setBearing","east"]]])", R"([null,{},[["update",{},"yes"]]])",
                             R"([null,{},[[]]])", R"([null,{}])", R"([null,{},["reset"]])"}) {
        EXPECT_EQ(callOp("storeRun", args).status, 2) << args;
    }
}

// The exact texts come from the tests' own small catalogue.
std::string sampleNamed(const char* lang) {
    // Builds the named arguments as JSON text, pointing the command at the sample catalogue so
    // that rewording the program's own does not break the exact comparisons.
    return std::string(R"x({"lang":")x") + lang + R"x(","catalog":")x" + NAKSHARA_SOURCE_DIR +
           R"x(/tests/i18n/sample_catalog.json"})x";
}

TEST(TextOps, HindiNoteWithTheProgramsCatalogue) {
    const auto r = callOp("tNote", R"x(["Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more."])x",
                          R"x({"lang":"hi"})x");
    ASSERT_EQ(r.status, 0);
    // The wording of the program's catalogue is left open. Checked are only that the note was
    // changed, that no placeholder brace is left in it, and that all three numbers were carried
    // over.
    const std::string out = Dyn::parse(r.out).get<std::string>();
    EXPECT_NE(out, "Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.");
    EXPECT_EQ(out.find("{"), std::string::npos);
    for (const char* n : {"3", "4", "2"}) EXPECT_NE(out.find(n), std::string::npos) << n;
}

TEST(TextOps, Translations) {
    struct Case {
        const char* op;
        const char* args;
        std::string named;
        const char* want;
    };
    // An unknown language or a catalogue that cannot be opened gives the English text back with
    // status 0. Amounts are grouped the Indian way, the last three digits and then pairs: 1234567
    // is 12,34,567. The short form rounds within its unit, so 99999 is 100.0 K, and a minus goes
    // before the ₹. The `x` in the raw strings is needed because `(G+1)"` would end a plain one.
    const std::vector<Case> cases = {
        {"tNote", R"x(["Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more."])x", sampleNamed("hi"),
         R"x("2 मंज़िल(ों) पर 4 में से केवल 3 शयनकक्ष समाते हैं — अधिक के लिए एक मंज़िल जोड़ें।")x"},
        {"tNote", R"x(["Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more."])x", "",
         R"x("Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.")x"},
        {"t", R"x(["Plot"])x", sampleNamed("ta"), R"x("மனை")x"},
        {"t", R"x(["Plot"])x", R"x({"lang":"zz"})x", R"x("Plot")x"},
        {"t", R"x(["Plot"])x", R"x({"lang":"hi","catalog":"/nonexistent/i18n.json"})x", R"x("Plot")x"},
        {"tl", R"x(["Master bedroom (G+1)"])x", sampleNamed("hi"), R"x("मास्टर शयनकक्ष (G+1)")x"},
        {"money", "[1234567]", "", R"x("₹12,34,567")x"},
        {"moneyShort", "[1000]", "", R"x("₹1.0 K")x"},
        {"moneyShort", "[99999]", "", R"x("₹100.0 K")x"},
        {"moneyShort", "[-2500]", "", R"x("-₹2.5 K")x"},
        {"_inr", "[-100000]", "", R"x("-1,00,000")x"},
        {"_num", "[2400.5]", "", R"x("2,400.5")x"},
    };
    for (const auto& c : cases) {
        const auto r = callOp(c.op, c.args, c.named);
        EXPECT_EQ(r.status, 0) << c.op << c.args;
        // The raw output is compared, so the result must be one JSON value followed by a single
        // line break.
        EXPECT_EQ(r.out, std::string(c.want) + "\n") << c.op << c.args;
    }
    const auto table = callOp("langTable", "[]");
    ASSERT_EQ(table.status, 0);
    const Dyn rows = Dyn::parse(table.out);
    ASSERT_EQ(rows.size(), 17u);
    // Written out as text, the row also fixes the order of its keys and that Hindi letters stay as
    // they are, without escapes.
    EXPECT_EQ(nak::writeJson(rows[1]), R"x({"code":"hi","name":"हिंदी","short":"हिं"})x");
    // A wrong kind of argument is refused, not converted: text where a number belongs, a number
    // where text belongs, and then a named argument that is not known.
    EXPECT_EQ(callOp("money", R"x(["1"])x").status, 2);
    EXPECT_EQ(callOp("t", R"x([1])x").status, 2);
    EXPECT_EQ(callOp("t", R"x(["x"])x", R"x({"language":"hi"})x").status, 2);
}

}  // namespace
