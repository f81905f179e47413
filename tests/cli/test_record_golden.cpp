// Whole records as the command prints them, compared byte for byte with
// kept files: key order, number kinds ("40" against "40.0") and every value
// are part of what callers rely on. On a difference the actual text is
// written beside the kept one (NAME.actual.json) and the first differing
// place is named. A deliberate change regenerates them:
//   NAKSHARA_UPDATE_GOLDEN=1 build/test_record_golden
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support.h"

using namespace nak::testing_support;

namespace {

// file is the record's name without its ending; the test adds .json for the kept text and
// .actual.json for a differing one.
struct Case {
    const char* file;
    const char* op;
    const char* args;
};

// A new row needs its kept file too, which a run in update mode writes.
const Case kCases[] = {
    {"house-default", "buildHouse", R"([{}])"},
    {"house-30x45-g2-basement-tilt23", "buildHouse",
     R"([{"length":30,"breadth":45,"floors":3,"basement":true,"tilt":23}])"},
    {"house-retail-home-above", "buildHouse", R"([{"biz":"retail","floors":3,"homeAbove":1}])"},
    {"house-cut-ne-extended-sw", "buildHouse", R"([{"corners":{"NE":"cut","SW":"extended"}}])"},
    {"house-freeform-pentagon", "buildHouse",
     R"([{"points":[[0,0],[40,0],[48,30],[20,52],[-6,30]]}])"},
    {"apartment-60x60", "apartmentPlan", R"([2,"E",4,8,0,["E"],60,60,0,false,0])"},
    {"society-300x300", "societyPlan", R"([2,"E",4,["E"],false,0,300,300,40,30,10,4,20])"},
    {"estate-bungalow-100x100", "estatePlan", R"([false,3,true,"N",2,null,100,100,["N"],0,null,"bungalow"])"},
    {"estate-villa-pool-120x150", "estatePlan", R"([true,4,false,"E",2,true,120,150,["E","S"],8,3,"villa"])"},
    {"business-home-retail-60x90", "businessHome",
     R"([["N","E","S"],[],"retail","auto",false,3,60,90,0,0,0,false,0,null,2,0,2,"connected",0,null])"},
};

// The directory comes from the build and not from where the test is started, so update mode writes
// straight into the source tree.
std::string path(const std::string& name) { return std::string(NAKSHARA_SOURCE_DIR) + "/tests/cli/golden/" + name; }

// A file that cannot be opened reads as empty text, which the test relies on to report a missing
// record.
std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(RecordGolden, CommandPrintsTheKeptRecords) {
    // Only the variable's presence counts: set to 0 or to nothing, it still turns updating on.
    const bool update = std::getenv("NAKSHARA_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const CliResult r = callOp(c.op, c.args);
        // This comes before the write, so a command that fails never replaces a kept record, even
        // in update mode.
        ASSERT_EQ(r.status, 0);
        const std::string kept = path(std::string(c.file) + ".json");
        if (update) {
            writeAll(kept, r.out);
            continue;
        }
        const std::string want = readAll(kept);
        ASSERT_FALSE(want.empty()) << "missing " << kept << " (NAKSHARA_UPDATE_GOLDEN=1 makes it)";
        if (r.out == want) continue;
        const std::string actual = path(std::string(c.file) + ".actual.json");
        writeAll(actual, r.out);
        // If one text is the start of the other, the loop ends at the shorter one's length, and
        // that is the place reported.
        size_t at = 0;
        while (at < r.out.size() && at < want.size() && r.out[at] == want[at]) ++at;
        // The excerpt starts up to 60 bytes before the difference: at 500 it shows bytes 440 to
        // 559, at 30 it starts from 0. As from is never past at, it lies within both texts and
        // substr cannot throw.
        const size_t from = at > 60 ? at - 60 : 0;
        // The failure does not end the test, so one run reports every record that differs.
        ADD_FAILURE() << "differs at byte " << at << "; the actual text is in " << actual << "\n  kept:   …"
                      << want.substr(from, 120) << "\n  actual: …" << r.out.substr(from, 120);
    }
    // A run that regenerates has compared nothing, so it is shown as skipped and not as passed.
    if (update) GTEST_SKIP() << "regenerated the kept records";
}

}  // namespace
