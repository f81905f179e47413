// nakshara report: the whole plan as one PDF, read back with poppler's
// pdfinfo and pdftotext — its pages numbered, its paper, its document
// information, every section and floor present, table rows kept whole, and
// the texts in the language asked for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <map>
#include <vector>
#include <string>

#include "pdf_reader.h"
#include "support.h"

using namespace nak::testing_support;

namespace {

std::string tempPath(const std::string& name) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "report_" + name;
}

// The default report, made once for the tests that only read it.
const std::string& defaultReport() {
    static const std::string path = [] {
        // One file per test process: ctest runs the cases side by side.
        const std::string p = tempPath("default_" + std::to_string(getpid()) + ".pdf");
        std::string err;
        EXPECT_EQ(runNakshara("report --out " + p, 120, err).status, 0) << err;
        return p;
    }();
    return path;
}

}  // namespace

TEST(Report, EveryPageIsNumberedOnA4) {
    const std::string& pdf = defaultReport();
    const int pages = std::stoi(pdfInfo(pdf, "Pages"));
    // Cover, three floors × (blueprint, zone map), the tables, the schematics.
    EXPECT_GE(pages, 10);
    for (int i = 1; i <= pages; ++i) {
        const std::string text = pdfText(pdf, i);
        EXPECT_NE(text.find("Page " + std::to_string(i) + " / " + std::to_string(pages)), std::string::npos) << i;
        EXPECT_NE(text.find("Preliminary layout"), std::string::npos) << i;
    }
    // Every page is A4, upright or turned.
    const std::string sizes = commandOutput("pdfinfo -f 1 -l " + std::to_string(pages) + " '" + pdf + "'");
    int a4 = 0;
    for (size_t at = sizes.find("(A4)"); at != std::string::npos; at = sizes.find("(A4)", at + 1)) ++a4;
    EXPECT_EQ(a4, pages);
}

TEST(Report, DocumentInformationIsSet) {
    const std::string& pdf = defaultReport();
    EXPECT_EQ(pdfInfo(pdf, "Title"), "Plan 40×60 ft, East — Plan report");
    EXPECT_EQ(pdfInfo(pdf, "Subject"), "Vediza plan report · Plot: 40 × 60 ft (12.19 × 18.29 m) · 2400 sq ft");
    EXPECT_EQ(pdfInfo(pdf, "Creator"), "Vediza Nakshara");
    // A reader that checks the cross-reference table finds nothing to mend.
    EXPECT_EQ(commandOutput("pdfinfo '" + pdf + "' 2>&1 >/dev/null"), "");
}

TEST(Report, HoldsEverySectionAndEveryFloor) {
    const std::string text = pdfText(defaultReport());
    for (const char* s :
         {"Plot area", "Recommended type", "Best entrance pada: Jayanta (E3, East side) — victory and success.",
          "Ground Floor · Architectural blueprint", "Ground Floor · Vediza zone map", "Floor 1 (Upper) · Vediza zone map",
          "Terrace / Roof · Architectural blueprint", "Room schedule (ground floor)", "Bylaw compliance check",
          "Cost estimate & BOQ (preliminary)", "Approx. materials", "32 padas (entrance zones)", "Five elements",
          "Zone by zone", "Vediza logic applied", "Room-by-room guidance", "3D massing", "Front elevation",
          "Structural grid", "Electrical & plumbing", "Scale: 1:"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
}

TEST(Report, TheFloorsShareOneScale) {
    const auto words = pdfWords(defaultReport());
    std::map<std::string, int> scales;
    for (const PdfWord& w : words)
        if (w.text.rfind("1:", 0) == 0) scales[w.text]++;
    EXPECT_EQ(scales.size(), 1u);
}

TEST(Report, APadaRowIsNeverCutInTwo) {
    // Every pada's code, deity and effect stand on one page and one line.
    const auto words = pdfWords(defaultReport());
    const std::pair<const char*, const char*> rows[] = {{"N1", "Roga"}, {"E3", "Jayanta"}, {"S8", "Mriga"}, {"W8", "Papyakshma"}};
    for (auto [code, deity] : rows) {
        int deities = 0, whole = 0;
        for (const PdfWord& d : words) {
            if (d.text != deity) continue;
            ++deities;
            for (const PdfWord& c : words)
                if (c.text == code && c.page == d.page && std::abs(c.cy() - d.cy()) < 2 && c.x1 < d.x0) ++whole;
        }
        EXPECT_GE(deities, 1) << deity;
        EXPECT_GE(whole, 1) << code;
    }
}

TEST(Report, AFourFloorHomeOnA3InHindi) {
    const std::string pdf = tempPath("hi.pdf");
    std::string err;
    ASSERT_EQ(runNakshara("report --lang hi --paper A3 --input " + std::string(NAKSHARA_SOURCE_DIR) +
                              "/scripts/samples/four-floors-basement-tilt23.json --out " + pdf,
                          120, err)
                  .status,
              0)
        << err;
    EXPECT_EQ(pdfInfo(pdf, "Page size").substr(0, 10), "842 x 1191");
    const std::string text = pdfText(pdf);
    // (poppler reads conjuncts back only in part: these words come back whole.)
    for (const char* s : {"रसोई", "भवन", "जाँच", "खाका", "पैमाना", "भूखंड"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    EXPECT_EQ(text.find("Kitchen"), std::string::npos);
}

// A whole word of `text`: not inside a longer run of letters.
bool hasWord(const std::string& text, const std::string& word) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && letter(text[at - 1]);
        const bool after = at + word.size() < text.size() && letter(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

// The report in the units asked for: its cover figures, cost rate, title
// block, schedule, bylaw rows and limits, the storey height and the room
// sizes of the drawings — and no feet unit anywhere in metres.
TEST(Report, EveryFigureInTheUnitsAskedFor) {
    struct Case {
        const char* args;
        std::vector<std::string> shows;
        std::vector<std::string> never;  // whole words
    };
    const Case cases[] = {
        {"--units m",
         {"Plan 12.19×18.29 m, East", "Plot area", "223 sq m", "267.6 sq m", "(₹19,375/sq m)",
          "Plot: 12.19 × 18.29 m · 223 sq m", "Size (m)", "Target (sq m)", "3.66×6.71", "≥ 9.3 sq m", "≤ 13.72 m",
          "Building height (@3.2 m/floor)", "267.6 sq m built-up × ₹19,375/sq m", "cu m", "3.66×6.71 m"},
         {"ft", "sq ft", "cft", "feet"}},
        // Hindi: the unit words in the language (poppler reads "वर्ग" back as "वग").
        {"--units m --lang hi",
         {"12.19×18.29 मी", "(₹19,375/", "3.66×6.71 मी", "13.72 मी"},
         {"फुट", "ft"}},
        // Feet: the report as it always read.
        {"--units ft",
         {"Plan 40×60 ft, East", "2400 sq ft", "(₹1800/sq ft)", "Plot: 40 × 60 ft (12.19 × 18.29 m) · 2400 sq ft",
          "Size (ft)", "Building height (@10.5 ft/floor)", "2880 sq ft built-up × ₹1800/sq ft", "12×22 ft"},
         {"sq m", "cu m"}},
    };
    for (const Case& c : cases) {
        const std::string pdf = tempPath("units_" + std::to_string(&c - cases) + ".pdf");
        std::string err;
        ASSERT_EQ(runNakshara(std::string("report ") + c.args + " --out " + pdf, 120, err).status, 0) << err;
        const std::string text = pdfText(pdf);
        for (const std::string& s : c.shows) EXPECT_NE(text.find(s), std::string::npos) << c.args << ": " << s;
        for (const std::string& s : c.never) EXPECT_FALSE(hasWord(text, s)) << c.args << ": shows " << s;
    }
}

TEST(Report, BadRequestsExitTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"report", "--out FILE.pdf is required"},
        {"report --out /tmp/x.svg", "--out must end in .pdf"},
        {"report --paper A2 --out /tmp/x.pdf", "--paper must be A4 or A3"},
        {"report --lang xx --out /tmp/x.pdf", "unknown language"},
        {"report --input /nonexistent.json --out /tmp/x.pdf", "/nonexistent.json"},
        {"report --units furlong --out /tmp/x.pdf", "--units must be ft or m"},
    };
    for (auto [args, says] : cases) {
        std::string err;
        EXPECT_EQ(runNakshara(args, 60, err).status, 2) << args;
        EXPECT_NE(err.find(says), std::string::npos) << args << ": " << err;
    }
}
