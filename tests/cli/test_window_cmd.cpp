// The window command without a display: one line and status 2, never an
// abort; a plot link as the first argument goes to the window.
#include <gtest/gtest.h>

#include "support.h"

namespace nak {
namespace {

std::string headless(const std::string& args) {
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(NAKSHARA_BIN) + " " + args;
}

int status(const std::string& cmd, std::string* out = nullptr) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    std::string text;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    const int st = pclose(p);
    if (out) *out = text;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(WindowCommand, WithoutADisplayExitsWithOneLineAndStatusTwo) {
    for (const char* args : {"", "window", "'l=40&b=60'", "'nakshara://plot?l=40&b=60'"}) {
        std::string out;
        EXPECT_EQ(status(headless(args), &out), 2) << args;
        EXPECT_EQ(out, "nakshara: no display to open the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n")
            << args;
    }
}

TEST(WindowCommand, AnUnknownWordIsStillAnUnknownCommand) {
    std::string out;
    EXPECT_EQ(status(headless("bogus"), &out), 2);
    EXPECT_NE(out.find("unknown command \"bogus\""), std::string::npos);
}

}  // namespace
}  // namespace nak
