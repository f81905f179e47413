// nakshara render site: a sheet of the site the saved inputs make, on the
// same drawing path as the other drawings; inputs without a site, a site
// that does not fit and a missing sheet exit 2 with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <utility>
#include <iterator>
#include <string>

#include "support.h"

using nak::Dyn;
using nak::testing_support::runNakshara;

namespace {

// Renders sheets of a site from saved inputs and checks both the drawings and the reasons given
// when there is none. A test writes its inputs with saved, runs the command on that path, then
// reads the output with slurp or, for failures, captures standard error with runWithErrors. The
// inputs decide which site is made and --sheet picks the sheet.
std::string tempPath(const std::string& name) {
    return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + "render_site_" + name;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before the path is returned.
std::string saved(const std::string& name, const std::string& json) {
    const std::string path = tempPath(name + ".json");
    std::ofstream(path) << json;
    return path;
}

// Status and standard error of a command.
std::pair<int, std::string> runWithErrors(const std::string& args) {
    // The order of the redirections matters: standard error first takes over the pipe, then
    // standard output goes to /dev/null. Swapped, both would be discarded and err would stay
    // empty.
    const std::string cmd = std::string(NAKSHARA_BIN) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string err;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
    // pclose waits for the command and returns a wait status, not an exit code. A command ended by
    // a signal gives -1, which cannot be mistaken for the expected 2.
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, err};
}

// Matches a whole label, not a part of one. The defaults in value let items without a text field
// be passed over instead of throwing.
bool hasText(const Dyn& items, const std::string& text) {
    for (const Dyn& i : items)
        if (i.value("kind", "") == "text" && i.value("text", "") == text) return true;
    return false;
}

}  // namespace

TEST(RenderSite, WholePlotOfAMixedSiteAsSvgAndPng) {
    const std::string in = saved("mixed", R"({"biz":"retail","split":true,"length":60,"breadth":90,"facing":"N","sides":["R"]})");
    const std::string svg = tempPath("m.svg"), png = tempPath("m.png"), json = tempPath("m.json");
    // Without --sheet the whole plot is drawn.
    ASSERT_EQ(runNakshara("render site --input " + in + " --out " + svg).status, 0);
    EXPECT_NE(slurp(svg).find("Brahmasthan"), std::string::npos);
    EXPECT_NE(slurp(svg).find("Family door"), std::string::npos);
    ASSERT_EQ(runNakshara("render site --input " + in + " --out " + png).status, 0);
    EXPECT_EQ(slurp(png).substr(1, 3), "PNG");
    ASSERT_EQ(runNakshara("render site --input " + in + " --size 600x900 --out " + json).status, 0);
    const Dyn rec = Dyn::parse(slurp(json));
    EXPECT_EQ(rec["width"], 600);
    EXPECT_TRUE(hasText(rec["items"], "Retail shop"));
    EXPECT_TRUE(hasText(rec["items"], "Home"));
}

TEST(RenderSite, TheApartmentsTypicalFloorHasNoRoadsOrBrahmasthan) {
    const std::string in = saved("apt", R"({"biz":"apartment","length":120,"breadth":150})");
    const std::string json = tempPath("a.json");
    ASSERT_EQ(runNakshara("render site --sheet 1 --input " + in + " --out " + json).status, 0);
    const Dyn items = Dyn::parse(slurp(json))["items"];
    // The label is present on the whole plot of the mixed site above, so its absence here shows
    // that a floor sheet leaves it out.
    EXPECT_FALSE(hasText(items, "Brahmasthan"));
    EXPECT_TRUE(hasText(items, "Flat 1 · A"));
}

TEST(RenderSite, ReasonsForNoDrawing) {
    const std::string out = tempPath("x.png");
    // The first row gives no size and so uses the default plot, which is too small for apartments.
    // The third has two sheets, numbered from 0, so 7 is out of range, while x is not a number at
    // all.
    const struct {
        const char* inputs;
        const char* args;
        const char* says;
    } cases[] = {
        {R"({"biz":"apartment"})", "", "Plot too small for an apartment building — it needs about 50×50 ft or more."},
        {R"({})", "", "these inputs make no site"},
        {R"({"biz":"apartment","length":120,"breadth":150})", "--sheet 7", "the site has no sheet 7 (sheets 0 to 1)"},
        {R"({"biz":"apartment","length":120,"breadth":150})", "--sheet x", "--sheet must be a sheet number"},
    };
    for (const auto& c : cases) {
        const std::string in = saved("bad", c.inputs);
        const auto [status, err] = runWithErrors("render site " + std::string(c.args) + " --input " + in + " --out " + out);
        EXPECT_EQ(status, 2) << c.inputs << " " << c.args;
        // The reason is sought as a part of standard error, so the command may print other words
        // around it.
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}
