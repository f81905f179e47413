// Hostile input for every operation and for `nakshara render`: each run must
// end with status 0 and one line of valid JSON (no NaN or infinity), or with
// status 2 and a one-line message on stderr — never a signal, an abort, a
// hang or another status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Feeds damaged, huge and deeply nested input to the program in separate processes, so that a
// crash or a hang in one run cannot take the tests down. Inputs are built as JSON text and passed
// on the command line, through standard input or as a file. Each run is limited to this many
// seconds, and verdict() turns its status and output into an empty text or a description of what
// went wrong. The operation names and their argument counts are asked from the program itself, so
// a newly listed operation is covered without a change here.
constexpr int kSeconds = 20;

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Depth counts the brackets, so a depth of 3 gives [[[]]]. The text is balanced and valid, which
// means that only its nesting can cause trouble.
std::string deepList(size_t depth) { return repeat("[", depth) + repeat("]", depth); }
std::string deepMap(size_t depth) { return repeat("{\"a\":", depth) + "1" + repeat("}", depth); }
// Joins n copies with commas: 3 and "7" give [7,7,7], and a count of 0 gives an empty list.
std::string longList(size_t n, const std::string& item) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + item;
    return s + "]";
}

// What a run is allowed to end with; the empty text when it ended well.
// `json`: a good run prints one line of JSON (operations); otherwise it
// prints nothing (render writes its file).
std::string verdict(const CliResult& r, const std::string& err, bool json) {
    if (r.status == 2) {
        if (!r.out.empty()) return "status 2 with output: " + r.out.substr(0, 200);
        // The test for empty text has to come first. With no text, find() gives npos and size() -
        // 1 wraps round to the same value, so the comparison alone would accept it.
        if (err.empty() || err.find('\n') != err.size() - 1) return "status 2 without a one-line message: " + err.substr(0, 300);
        return {};
    }
    if (r.status != 0) return "status " + std::to_string(r.status) + " (124: hang), stderr: " + err.substr(0, 300);
    if (!json) return r.out.empty() ? std::string() : "unexpected output: " + r.out.substr(0, 200);
    if (r.out.empty() || r.out.find('\n') != r.out.size() - 1) return "not one line: " + r.out.substr(0, 200);
    Dyn v;
    try {
        v = Dyn::parse(r.out);  // NaN and Infinity are not JSON and fail here
    } catch (const std::exception& e) {
        return std::string("not valid JSON (") + e.what() + "): " + r.out.substr(0, 200);
    }
    // The parsed tree is searched as well, and the path of the first number that is not finite
    // goes into the message.
    if (std::string p = firstNonFinite(v); !p.empty()) return "non-finite number at " + p;
    return {};
}

std::string runWithin(const std::string& args, std::string& err, bool json = true) {
    // verdict() takes err by reference, so it reads what the run has put there whichever argument
    // is evaluated first. The caller gets the same text for its own messages.
    return verdict(runNakshara(args, kSeconds, err), err, json);
}

std::vector<std::string> opNames() {
    std::vector<std::string> names;
    std::istringstream in(runNakshara("ops").out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// The positional counts an operation accepts, read from its refusal of an
// empty list ("expects 2 to 4 positional argument(s)"); a guess when it says
// nothing about them.
std::set<size_t> aritiesOf(const std::string& op) {
    std::string err;
    runNakshara("call " + shellQuote(op) + " '[]'", kSeconds, err);
    std::smatch m;
    // The set holds just the two ends of the range: "2 to 4" gives 2 and 4, and 3 is not tried. A
    // single count gives one element, which the caller sees as least equal to most.
    if (std::regex_search(err, m, std::regex(R"(expects (\d+)(?: to (\d+))? positional)"))) {
        const size_t lo = std::stoul(m[1]), hi = m[2].matched ? std::stoul(m[2]) : lo;
        return {lo, hi};
    }
    return {1, 3};
}

// One value in every slot, for each hostile kind.
const std::vector<std::string>& slotValues() {
    // Built once and shared, since the list is read again for every operation.
    static const std::vector<std::string> v = {
        "null", "\"x\"", "\"\"", "\"NaN\"", "\"-Infinity\"", "\"வாஸ்து 😀\"", "1e308", "-1e308", "-1", "0", "1e9", "0.5",
        "true", "{}", "[]", "[[null]]", "{\"a\":null,\"length\":-5,\"l\":1e308}", "[1e308,-1e308,0]",
        longList(2000, "7"), deepList(300),
    };
    return v;
}

// Values that also make sense one short of the full count.
const std::vector<std::string>& fewerValues() {
    static const std::vector<std::string> v = {"null", "\"x\"", "1e308", "-1", "[]", "{}"};
    return v;
}

// Puts the same value in all the slots: 3 and null give [null,null,null].
std::string fill(size_t n, const std::string& v) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + v;
    return s + "]";
}

TEST(OpsFuzz, EveryOperationSurvivesHostileArguments) {
    const std::vector<std::string> ops = opNames();
    // Without this check an empty list of operations would let the loops below pass without having
    // run anything.
    ASSERT_GT(ops.size(), 20u);
    // These argument texts do not depend on how many arguments an operation takes, so all
    // operations get them. The longest, 20000 copies of 1e308, comes to 120,001 characters.
    const std::vector<std::pair<std::string, std::string>> whole = {
        {"[]", ""},
        {"null", ""},
        {"\"x\"", ""},
        {deepList(20000), ""},
        {"[" + deepMap(2000) + "]", ""},
        {longList(20000, "1e308"), ""},
        {"[null,null,null]", "{\"lang\":\"zz\",\"tilt\":1e308,\"x\":null,\"floors\":-1}"},
        {"[1,2,3]", "[1]"},
    };
    for (const std::string& op : ops) {
        SCOPED_TRACE(op);
        std::vector<std::pair<std::string, std::string>> cases = whole;
        const std::set<size_t> arities = aritiesOf(op);
        // A set is sorted, so its first element is the smallest count and its last the largest.
        const size_t most = *arities.rbegin(), least = *arities.begin();
        for (const std::string& v : slotValues()) cases.push_back({fill(most, v), ""});
        // When both counts are the same, the shorter lists would only repeat the full ones.
        if (least != most)
            for (const std::string& v : fewerValues()) cases.push_back({fill(least, v), ""});
        // Numbers where numbers go, each pushed to an extreme.
        for (const char* n : {"1e308", "-1e308", "0", "1e6"}) {
            std::string s = "[";
            // Even slots get a plausible 40 and odd slots the extreme: four slots with 0 give
            // [40,0,40,0]. That lets more operations get past their type checks and into the
            // arithmetic.
            for (size_t i = 0; i < most; ++i) s += std::string(i ? "," : "") + (i % 2 ? n : "40");
            cases.push_back({s + "]", ""});
        }
        for (const auto& [args, named] : cases) {
            std::string cmd = "call " + shellQuote(op) + " " + shellQuote(args);
            // The named part is left out when it is empty, because an empty quoted word would
            // still count as an argument.
            if (!named.empty()) cmd += " " + shellQuote(named);
            std::string err;
            const std::string bad = runWithin(cmd, err);
            // The check does not stop the loop, so one run reports all the failing cases. Long
            // arguments are cut to 200 characters in the message.
            EXPECT_EQ(bad, "") << op << " " << args.substr(0, 200) << " " << named;
        }
    }
}

// A temporary file holding `text`, removed when the holder goes.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& text, const char* suffix = "") {
        // mkstemp writes the chosen name back into this array, and its template must end in the
        // six X characters. A suffix such as .png is therefore added to the name afterwards.
        char p[] = "/tmp/nakshara_fuzzXXXXXX";
        const int fd = mkstemp(p);
        close(fd);
        std::remove(p);
        path = std::string(p) + suffix;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a program is started to read it.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Also clears away what a render wrote to the same path. If nothing is there, the call does no
    // harm.
    ~TempFile() { std::remove(path.c_str()); }
};

TEST(OpsFuzz, BadStandardInputIsRefused) {
    // A dash means that the argument is read from standard input, and it can stand for the
    // positional or the named part. Both endings that verdict() allows are accepted, which is why
    // well-formed input can stand among the broken ones.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"chakra -", ""},
        {"chakra -", "[40,40"},
        {"chakra -", "\xff\xfe\x00\x01"},
        {"chakra -", deepList(100000)},
        {"chakra -", longList(50000, "1e308")},
        {"chakra -", "null"},
        {"chakra -", "[40,40,0]"},
        {"chakra - -", "[40,40,0]"},
        {"chakra '[40,40,0]' -", "[1]"},
        {"chakra '[40,40,0]' -", deepMap(50000)},
        {"storeRun -", "[null,{\"l\":\"1e999\",\"b\":\"-0\"},[[\"setBearing\",\"NaN\"],[\"update\",null]]]"},
        {"storeRun -", "[{\"a\":[" + deepList(5000) + "]},{},[]]"},
        {"buildHouse -", "[{\"length\":1e308,\"breadth\":1e308,\"floors\":1e9,\"bedrooms\":1e9}]"},
        {"housePlan -", "[40,60,3,\"n\",2" + repeat(",null", 100) + "]"},
    };
    for (const auto& [cmd, input] : cases) {
        // The text goes through a file because some inputs are too long for a command line: 50000
        // copies of 1e308 make 300,001 characters, while Linux limits a single argument to 128
        // KiB. The file lasts until the end of this pass, after the run has finished.
        TempFile in(input);
        std::string err;
        EXPECT_EQ(runWithin("call " + cmd + " < " + shellQuote(in.path), err), "") << cmd << " < " << input.substr(0, 120);
    }
}

// A real plan record with one field at a time made hostile, given to the
// operations that read plan records.
TEST(OpsFuzz, PlanOperationsSurviveDamagedRecords) {
    std::string err;
    // An empty record is enough to build a complete plan, which then serves as the sound starting
    // point for the damage.
    const CliResult built = runNakshara("call buildHouse '[{}]'", kSeconds, err);
    ASSERT_EQ(built.status, 0);
    const Dyn plan = Dyn::parse(built.out)["plan"];
    ASSERT_TRUE(plan.is_object());
    const Dyn hostile[] = {Dyn(), Dyn(-1), Dyn(1e308), Dyn("x"), Dyn::array(), Dyn::object()};
    const char* ops[] = {"attachBlueprint", "servicesLayout", "massing", "buildingOpenings", "boqEstimate", "roomParts"};
    // The counter goes round the six hostile values, one for each field: the first field becomes
    // null, the second -1, and the seventh null again.
    size_t k = 0;
    for (auto it = plan.begin(); it != plan.end(); ++it, ++k) {
        // Each pass starts from a fresh copy, so exactly one field is damaged at a time and the
        // plan being walked through stays unchanged.
        Dyn damaged = plan;
        damaged[it.key()] = hostile[k % std::size(hostile)];
        // The record is wrapped in a list because positional arguments are given as one. The same
        // file serves all the operations in the inner loop.
        const TempFile in(writeJson(Dyn::array({damaged})));
        for (const char* op : ops)
            EXPECT_EQ(runWithin(std::string("call ") + op + " - < " + shellQuote(in.path), err), "")
                << op << " with " << it.key() << " = " << writeJson(hostile[k % std::size(hostile)]);
    }
}

TEST(OpsFuzz, RenderWithBadOptions) {
    // These holders are declared ahead of the cases, which contain their paths, and they keep the
    // files in place until the test ends.
    const TempFile broken("[1,2"), empty(""), nullRec("null"), huge("{\"l\":1e308,\"b\":1e308,\"floors\":1e9}"),
        odd("{\"floors\":\"x\",\"biz\":5,\"facing\":[],\"corners\":{\"NE\":\"x\"}}"), deep(deepList(100000));
    // Supplies an output path that ends in .png. The file starts out empty and is shared by the
    // cases that name it.
    const TempFile out("", ".png");
    const std::string o = " --out " + shellQuote(out.path);
    // The cases mix missing words, unusable sizes, unknown names and unreadable or damaged input
    // files. A case may end in a picture or in a refusal, as long as it ends in one of the two
    // permitted ways.
    const std::vector<std::string> cases = {
        "",
        "blueprint",
        "nosuch" + o,
        "blueprint --out x.gif",
        "blueprint --out",
        "blueprint" + o + " --size",
        "blueprint" + o + " --size 0x0",
        "blueprint" + o + " --size -5x-5",
        "blueprint" + o + " --size 99999999999999999999x20",
        "blueprint" + o + " --size 16x",
        "blueprint" + o + " --floor 'Floor 99'",
        "blueprint" + o + " --floor ''",
        "zonemap" + o + " --lang zz",
        "zonemap" + o + " --lang ''",
        "blueprint" + o + " --input /nonexistent.json",
        "blueprint" + o + " --input /tmp",
        "blueprint" + o + " --input " + broken.path,
        "blueprint" + o + " --input " + empty.path,
        "blueprint" + o + " --input " + nullRec.path,
        "massing" + o + " --input " + huge.path,
        "services" + o + " --input " + odd.path,
        "grid" + o + " --input " + deep.path,
        "blueprint" + o + " --bogus 1",
        "blueprint zonemap" + o,
    };
    for (const std::string& c : cases) {
        std::string err;
        // The last argument says that a good run prints nothing, so any text on standard output
        // counts as a failure here.
        EXPECT_EQ(runWithin("render " + c, err, false), "") << "render " << c;
    }
}

}  // namespace
