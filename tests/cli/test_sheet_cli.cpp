// nakshara sheet: a drawing on paper at a true scale, read back with
// poppler's tools — the page size, the scale bar and the plan measured in
// points, the title block's texts — and the SVG sized in millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "pdf_reader.h"
#include "support.h"

using namespace nak::testing_support;

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 1 mm is about 2.835 points and 100 mm about
// 283.5.
constexpr double kPtPerMm = 72 / 25.4;

// The "sheet_" prefix keeps these files apart from the "report_" ones the report tests put in the
// same folder.
std::string tempPath(const std::string& name) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "sheet_" + name;
}

// A file that cannot be opened reads as empty text, so the searches in it fail as ordinary
// expectations.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Digits and points only: "7.5" passes, while "1:100", "40'-0\"" and an empty word do not. barOf
// relies on this before it calls std::stod.
bool isNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789.") == std::string::npos; }

// The bar whose unit word is `unit`: the numbers over it, first and last.
struct Bar {
    double firstX = 0, lastX = 0, lastValue = 0;
    bool found = false;
};
// The unit word also stands in the title block and the room sizes, so each occurrence is tried in
// turn. One counts as the bar's only if the numbers just above it, to its left and on the same
// page, include a "0" and another number further right.
Bar barOf(const std::vector<PdfWord>& words, const std::string& unit) {
    Bar b;
    for (const PdfWord& u : words) {
        if (u.text != unit) continue;
        double minX = 1e9, maxX = -1e9, maxV = 0;
        bool zero = false;
        for (const PdfWord& w : words)
            if (w.page == u.page && isNumber(w.text) && w.cx() < u.x0 && u.cy() - w.cy() > 0 && u.cy() - w.cy() < 14 &&
                u.x0 - w.cx() < 500) {
                // The bar starts at the centre of its "0" label, the first end of the measured
                // length.
                if (w.text == "0") zero = true, minX = std::min(minX, w.cx());
                // The rightmost number gives both the far end of the bar and the length it stands
                // for.
                if (w.cx() > maxX) maxX = w.cx(), maxV = std::stod(w.text);
            }
        // A "0" with nothing to its right leaves maxX equal to minX and is passed over, so the
        // measured length is above zero.
        if (zero && maxX > minX) return {minX, maxX, maxV, true};
    }
    // Here `found` is still false, and the caller must test it before using the positions.
    return b;
}

// The whole word must match, and the first match is taken. The pointer leads into `words`, so the
// vector has to outlive it.
const PdfWord* word(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

}  // namespace

// One request and the paper and scale it must give. `name` becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct SheetCase {
    const char* args;
    const char* pageSize;  // pdfinfo's "Page size" up to "pts"
    int scale;             // 0: fitted, read from the sheet
    const char* name;
};

class SheetAtScale : public testing::TestWithParam<SheetCase> {};

// Checks that the drawing is true to scale by measuring it: the distance between the bar's end
// labels on the page must equal the length they claim, divided by the scale.
TEST_P(SheetAtScale, PageScaleBarAndPlanMeasureTrue) {
    const SheetCase& c = GetParam();
    // Several cases share a scale (two use 100 and two use 200), so the hash of the arguments
    // keeps their files apart when cases run side by side.
    const std::string pdf = tempPath(std::to_string(c.scale) + "_" + std::to_string(std::hash<std::string>{}(c.args)) + ".pdf");
    std::string err;
    ASSERT_EQ(runNakshara(std::string("sheet blueprint ") + c.args + " --out " + pdf, 60, err).status, 0) << err;
    // Only the leading part is compared, since pdfinfo goes on after the two numbers with the unit
    // and the paper's name.
    EXPECT_EQ(pdfInfo(pdf, "Page size").substr(0, std::string(c.pageSize).size()), c.pageSize);
    const auto words = pdfWords(pdf);
    int scale = c.scale;
    // With "fit" the program picks the scale, so it is read from the sheet's own "1:N" word. This
    // checks that the bar agrees with the stated scale, not which scale was picked.
    if (scale == 0)  // fitted: the scale the sheet states
        for (const PdfWord& w : words)
            if (w.text.rfind("1:", 0) == 0) scale = std::stoi(w.text.substr(2));
    // Stops here if no scale was read, because the expected length below is divided by it.
    ASSERT_GT(scale, 0);
    EXPECT_TRUE(word(words, "1:" + std::to_string(scale)));
    // 10 m at 1:100 is 100 mm on paper.
    for (const auto& [unit, mmPerUnit] : {std::pair<std::string, double>{"m", 1000.0}, {"ft", 304.8}}) {
        // The sheet carries one bar in metres and one in feet, and both must be found.
        const Bar bar = barOf(words, unit);
        ASSERT_TRUE(bar.found) << unit;
        // A bar ending at 30 ft at 1:100 would be 30 × 304.8 / 100 = 91.44 mm, or 259.2 points.
        // The 0.6 point allowance is about 0.2 mm on paper.
        EXPECT_NEAR(bar.lastX - bar.firstX, bar.lastValue * mmPerUnit / scale * kPtPerMm, 0.6) << unit;
    }

}

// Page sizes are in whole points: A3 is 297 × 420 mm, which gives 842 x 1191, and landscape swaps
// the two. The fifth and sixth cases give no scale and pin the one chosen for them, 1:100 on A4
// and 1:75 on A3, the paper used when none is named. The fifth also shows that the paper name may
// be in lower case.
INSTANTIATE_TEST_SUITE_P(Papers, SheetAtScale,
                         testing::Values(SheetCase{"--paper A3 --scale 100", "842 x 1191", 100, "A3_100"},
                                         SheetCase{"--paper A4 --scale 1:200 --orientation landscape", "842 x 595", 200,
                                                   "A4_200_landscape"},
                                         SheetCase{"--paper A2 --scale 50", "1191 x 1684", 50, "A2_50"},
                                         SheetCase{"--paper Letter --scale 200 --orientation portrait", "612 x 792", 200,
                                                   "Letter_200"},
                                         SheetCase{"--paper a4", "595 x 842", 100, "A4_largest_that_fits"},
                                         SheetCase{"", "842 x 1191", 75, "A3_by_default"},
                                         SheetCase{"--paper A4 --scale fit --orientation landscape", "842 x 595", 0,
                                                   "A4_fit"}),
                         [](const testing::TestParamInfo<SheetCase>& i) { return std::string(i.param.name); });

TEST(Sheet, TitleBlockCarriesThePlanAndTheDisclaimer) {
    const std::string pdf = tempPath("title.pdf");
    std::string err;
    ASSERT_EQ(runNakshara("sheet blueprint --paper A3 --scale 100 --name 'Sharma house' --out " + pdf, 60, err).status, 0)
        << err;
    const std::string text = pdfText(pdf);
    // The metre figures follow from the default plot: 40 × 0.3048 = 12.19, 60 × 0.3048 = 18.29,
    // and 40 × 60 = 2400 sq ft.
    for (const char* s : {"Sharma house", "Plot: 40 × 60 ft (12.19 × 18.29 m) · 2400 sq ft", "Facing: East", "Premise type: Home",
                          "Ground Floor · Architectural blueprint", "Scale: 1:100 · A3", "Vediza Nakshara",
                          "Preliminary layout — consult a licensed architect and structural engineer", "40'-0\"",
                          "60'-0\""})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    EXPECT_NE(pdfInfo(pdf, "Title").find("Ground Floor"), std::string::npos);
    EXPECT_EQ(pdfInfo(pdf, "Creator"), "Vediza Nakshara");
}

TEST(Sheet, MetreDimensionsWhenAsked) {
    const std::string pdf = tempPath("metres.pdf");
    std::string err;
    ASSERT_EQ(runNakshara("sheet blueprint --units m --paper A3 --scale 100 --out " + pdf, 60, err).status, 0) << err;
    const std::string text = pdfText(pdf);
    // The same plot as in the feet drawing, with 2400 sq ft now reading 223 sq m and a 12×22 ft
    // room reading 3.66×6.71 m.
    EXPECT_NE(text.find("12.19"), std::string::npos);
    EXPECT_NE(text.find("18.29"), std::string::npos);
    EXPECT_EQ(text.find("40'-0\""), std::string::npos);
    // The room sizes, the title block and the scale bar read metres, and nothing feet.
    for (const char* s : {"3.66×6.71 m", "Plot: 12.19 × 18.29 m · 223 sq m", "Plan 12.19×18.29 m, East"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    // The leading space finds the unit after a figure without matching the letters inside a word
    // such as "left".
    EXPECT_EQ(text.find(" ft"), std::string::npos);
    EXPECT_EQ(text.find("sq ft"), std::string::npos);
}

TEST(Sheet, SvgIsSizedInMillimetres) {
    const std::string portrait = tempPath("p.svg"), landscape = tempPath("l.svg");
    std::string err;
    ASSERT_EQ(runNakshara("sheet zonemap --paper A3 --orientation portrait --out " + portrait, 60, err).status, 0) << err;
    ASSERT_EQ(runNakshara("sheet zonemap --paper A3 --orientation landscape --out " + landscape, 60, err).status, 0) << err;
    // The width and height must carry the mm unit themselves, as that is what gives an SVG a size
    // on paper. Turning the sheet swaps A3's 297 and 420.
    EXPECT_NE(slurp(portrait).find("width=\"297mm\" height=\"420mm\""), std::string::npos);
    EXPECT_NE(slurp(landscape).find("width=\"420mm\" height=\"297mm\""), std::string::npos);
}

TEST(Sheet, BadRequestsExitTwoWithAReason) {
    struct Bad {
        const char* args;
        const char* says;
    };
    // Each request has one thing wrong, and the message must name it. For the A4 sheet at 1:50,
    // the 60 ft (18.29 m) side alone would take 366 mm of a 297 mm page, while at 1:100 it takes
    // 183 mm, so the message can offer that scale.
    const Bad cases[] = {
        {"blueprint --paper A5 --out /tmp/x.pdf", "--paper must be A4, A3, A2 or Letter"},
        {"blueprint --scale 60 --out /tmp/x.pdf", "--scale must be 50, 75, 100, 200 or fit"},
        {"blueprint --orientation sideways --out /tmp/x.pdf", "--orientation must be"},
        {"blueprint --out /tmp/x.png", "--out must end in .pdf or .svg"},
        {"elevation --out /tmp/x.pdf", "unknown drawing"},
        {"blueprint --floor Attic --out /tmp/x.pdf", "no floor \"Attic\""},
        {"blueprint --paper A4 --scale 50 --out /tmp/x.pdf", "does not fit on A4 (1:100 fits)"},
        {"site --out /tmp/x.pdf", "make no site"},
        {"blueprint --units yd --out /tmp/x.pdf", "--units must be ft or m"},
    };
    for (const Bad& b : cases) {
        std::string err;
        // The call fills `err`, so the status is checked first and the text after it.
        EXPECT_EQ(runNakshara(std::string("sheet ") + b.args, 60, err).status, 2) << b.args;
        EXPECT_NE(err.find(b.says), std::string::npos) << b.args << " said: " << err;
    }
}
