// A second start of the program with a plot link, against a real running
// window (offscreen): a long link arrives whole, and a start with another
// settings folder opens a window of its own instead of changing the first.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support.h"

namespace fs = std::filesystem;
using nak::testing_support::shellQuote;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `env … nakshara ARG` under a time-out: its exit status (124 when the
// time-out ended it) and what it said on stderr.
int start(const std::string& envText, const std::string& arg, int seconds, std::string& err) {
    const std::string errPath = "/tmp/nak_second_err_" + std::to_string(getpid());
    const std::string cmd = "timeout -k 5 " + std::to_string(seconds) + " " + envText + NAKSHARA_BIN + " " + arg +
                            " >/dev/null 2>" + errPath;
    const int st = std::system(cmd.c_str());
    err = slurp(errPath);
    fs::remove(errPath);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

template <class Pred>
bool waitFor(Pred pred, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
}

struct SecondStart : ::testing::Test {
    fs::path dir;
    pid_t first = -1;
    void SetUp() override {
        char tmpl[] = "/tmp/nak_second_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
    }
    void TearDown() override {
        if (first > 0) {
            kill(first, SIGTERM);
            int st = 0;
            if (!waitFor([&] { return waitpid(first, &st, WNOHANG) == first; }, 10)) {
                kill(first, SIGKILL);
                waitpid(first, &st, 0);
            }
        }
        fs::remove_all(dir);
    }
    std::string env(const std::string& config) const {
        return "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME=" + shellQuote(dir.string()) +
               " XDG_CONFIG_HOME=" + shellQuote((dir / config).string()) + " APPDATA=" + shellQuote((dir / "appdata").string()) +
               " XDG_DATA_HOME=" + shellQuote((dir / "data").string()) + " ";
    }
    fs::path settingsOf(const std::string& config) const { return dir / config / "Tarvi" / "Nakshara.conf"; }
};

}  // namespace

TEST_F(SecondStart, ALongLinkArrivesWholeOnlyInTheSameSession) {
    first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string cmd = "exec " + env("cfg") + NAKSHARA_BIN + " >/dev/null 2>&1";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The running window writes its settings once it is up (and listening).
    ASSERT_TRUE(waitFor([&] { return fs::exists(settingsOf("cfg")); }, 30));

    // 1. A link of about 100 KB (a long custom room list) is taken whole.
    std::string rooms;
    while (rooms.size() < 100 * 1024) rooms += "Zebra123 ";
    std::string err;
    EXPECT_EQ(start(env("cfg"), shellQuote("?l=33&b=47&custom_rooms=" + rooms + "end"), 30, err), 0) << err;
    EXPECT_TRUE(waitFor([&] { return slurp(settingsOf("cfg")).find("Zebra123 end") != std::string::npos; }, 15));
    EXPECT_NE(slurp(settingsOf("cfg")).find("33.0"), std::string::npos);

    // 2. A start with another settings folder opens its own window: it keeps
    //    running (until the time-out ends it), and the first is unchanged.
    EXPECT_EQ(start(env("other"), shellQuote("?l=21&b=31"), 4, err), 124) << err;  // still running when the time-out ended it
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(slurp(settingsOf("cfg")).find("21.0"), std::string::npos);
}
