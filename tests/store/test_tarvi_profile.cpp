// The family's shared profile: where it lives, reading it, applying a
// sibling's profile once.
#include <gtest/gtest.h>
#include <unistd.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <fstream>
#include <string>

#include "store/plan_store.h"
#include "store/profile_path.h"
#include "settings/settings.h"
#include "store/tarvi_profile.h"

namespace fs = std::filesystem;
using nak::MemorySettings;
using nak::PlanStore;
using nak::TextMap;

namespace {

// A temporary folder standing in for APPDATA, with the environment put back afterwards.
struct ProfileEnv : ::testing::Test {
    // Named after the process id, so test programs running side by side do not share a folder.
    fs::path dir;
    std::string oldAppdata, oldXdg, oldHome;
    // Kept apart from the values because a variable set to an empty text and one not set at all
    // must be put back differently.
    bool hadAppdata = false, hadXdg = false, hadHome = false;

    // The old values are saved before APPDATA is changed, or TearDown would put the temporary path
    // back. Leftovers of an earlier run are removed first, and the TARVI folder is not made here,
    // so a test starts with no profile.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("nak_profile_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        save("APPDATA", hadAppdata, oldAppdata);
        save("XDG_CONFIG_HOME", hadXdg, oldXdg);
        save("HOME", hadHome, oldHome);
        setenv("APPDATA", dir.c_str(), 1);
    }
    void TearDown() override {
        restore("APPDATA", hadAppdata, oldAppdata);
        restore("XDG_CONFIG_HOME", hadXdg, oldXdg);
        restore("HOME", hadHome, oldHome);
        fs::remove_all(dir);
    }
    // Copies the text, since the pointer from getenv may no longer hold after a later setenv. A
    // variable that is not set leaves value empty and had false.
    static void save(const char* name, bool& had, std::string& value) {
        const char* v = getenv(name);
        had = v != nullptr;
        if (v) value = v;
    }
    static void restore(const char* name, bool had, const std::string& value) {
        if (had) setenv(name, value.c_str(), 1);
        else unsetenv(name);
    }
    // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so
    // the text is on disk before the caller reads it back.
    void writeProfile(const std::string& text) {
        fs::create_directories(dir / "TARVI");
        std::ofstream(dir / "TARVI" / "profile.json", std::ios::binary) << text;
    }
};

// Each step takes away the place that won before, which shows the order: APPDATA, then
// XDG_CONFIG_HOME, then .config under HOME.
TEST_F(ProfileEnv, PathUnderAppdataOrTheConfigFolder) {
    EXPECT_EQ(nak::tarviProfilePath(), (dir / "TARVI" / "profile.json").string());
    unsetenv("APPDATA");
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(nak::tarviProfilePath(), std::string("/tmp/xdg/TARVI/profile.json"));
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(nak::tarviProfilePath(), std::string("/home/someone/.config/TARVI/profile.json"));
    setenv("APPDATA", "", 1);  // empty counts as not set
    EXPECT_EQ(nak::tarviProfilePath(), std::string("/home/someone/.config/TARVI/profile.json"));
}

TEST_F(ProfileEnv, MissingEmptyForeignOrDamagedFileIsNoProfile) {
    EXPECT_TRUE(nak::loadTarviProfile().empty());
    // Three kinds of bad text: blank, valid JSON that is not an object, and objects cut short. In
    // the last one the pair "a":1 is complete, yet nothing of it may be kept.
    for (const std::string text : {"", "   ", "{", "[1,2]", "\"profile\"", "null", "{\"a\":1"}) {
        writeProfile(text);
        EXPECT_TRUE(nak::loadTarviProfile().empty()) << text;
    }
}

// Hostile files at the profile's path count as no profile, at once: nested
// eighty thousand deep, a FIFO with no writer, a device, a folder, 100,000
// keys, more than a megabyte. A good profile beside them still reads.
TEST_F(ProfileEnv, HostileProfileFilesAreNoProfile) {
    alarm(30);  // a read that blocks ends the program rather than stalling the suite
    const fs::path p = dir / "TARVI" / "profile.json";
    std::string keys = "{";
    for (int i = 0; i < 100000; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
    keys += "}";
    // The lambdas only describe the cases; the loop below runs each just before its read, because
    // they all use the same path.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"deep list", [&] { writeProfile(std::string(80000, '[') + std::string(80000, ']')); }},
        {"deep object", [&] {
             // Well-formed JSON, closed as often as it is opened, so depth alone must be the
             // reason it is refused.
             std::string t;
             for (int i = 0; i < 80000; ++i) t += "{\"plot_l\":";
             writeProfile(t + "1" + std::string(80000, '}'));
         }},
        {"many keys", [&] { writeProfile(keys); }},
        {"too large", [&] { writeProfile("{\"name\":\"" + std::string(2 << 20, 'a') + "\",\"plot_l\":\"30\"}"); }},
        {"fifo", [&] { fs::create_directories(p.parent_path()); fs::remove(p); ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [&] { fs::remove(p); fs::create_directories(p); }},
        {"device", [&] { fs::remove_all(p); fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& [name, make] : cases) {
        // Each case puts another kind of thing at the path, so the last one has to go first.
        // Opening a leftover FIFO for writing would block. For a symlink this removes the link,
        // not its target.
        fs::remove_all(p);
        make();
        EXPECT_TRUE(nak::loadTarviProfile().empty()) << name;
    }
    // The device case came last, and writing now would go through its link into /dev/zero instead
    // of making a file.
    fs::remove_all(p);
    writeProfile(R"({"plot_l":"30","_by":"dishava"})");
    EXPECT_EQ(nak::loadTarviProfile().at("plot_l"), "30");
    // Cancels the timer, which would otherwise end the program in the middle of a later test.
    alarm(0);
}

TEST_F(ProfileEnv, ValuesBecomeTexts) {
    writeProfile(R"({"plot_l":"30","plot_b":45,"bearing":12.5,"name":"Asha","ok":true,"_at":"17"})");
    // Numbers and flags turn into the text JSON has for them, so 45 stays "45" without a decimal
    // part and true becomes "true".
    const TextMap p = nak::loadTarviProfile();
    EXPECT_EQ(p.at("plot_l"), "30");
    EXPECT_EQ(p.at("plot_b"), "45");
    EXPECT_EQ(p.at("bearing"), "12.5");
    EXPECT_EQ(p.at("ok"), "true");
    EXPECT_EQ(p.at("_at"), "17");
}

TEST_F(ProfileEnv, SiblingProfileAppliedOnce) {
    MemorySettings settings;
    PlanStore store(&settings);
    store.init();
    // syncTarviProfile decides whether a profile is due and calls this only then; its result tells
    // whether it did.
    auto apply = [&store](const TextMap& p) { nak::applyTarviProfile(store, p); };

    writeProfile(R"({"plot_l":"30","plot_b":"45","facing":"NE","_at":"1700000000000","_by":"compass"})");
    EXPECT_TRUE(nak::syncTarviProfile(&settings, apply));
    EXPECT_EQ(store.in().length, 30.0);
    EXPECT_EQ(store.in().breadth, 45.0);
    EXPECT_EQ(store.in().facing, "NE");
    EXPECT_EQ(settings.values.at(nak::kProfileSeenKey), "1700000000000");
    // saved with the change
    EXPECT_NE(settings.values.at(nak::kInputKey).find("\"length\":30.0"), std::string::npos);

    // A change made by hand after the profile came in. Syncing the same file again must not set
    // the length back to 30.
    store.update([](nak::SavedInput& in) { in.length = 50; });
    EXPECT_FALSE(nak::syncTarviProfile(&settings, apply));  // same stamp: ignored
    EXPECT_EQ(store.in().length, 50.0);

    writeProfile(R"({"plot_l":"35","plot_b":"40","_at":"1600000000000","_by":"compass"})");
    EXPECT_FALSE(nak::syncTarviProfile(&settings, apply));  // older: ignored
    EXPECT_EQ(store.in().length, 50.0);

    // A newer stamp is taken even without "_by". The bearing of 100 splits into the nearest main
    // direction, E at 90, and a tilt of 10.
    writeProfile(R"({"plot_l":"35","plot_b":"40","bearing":"100","facing":"N","_at":"1800000000000"})");
    EXPECT_TRUE(nak::syncTarviProfile(&settings, apply));
    EXPECT_EQ(store.in().length, 35.0);
    EXPECT_EQ(store.in().facing, "E");  // the bearing wins over the facing
    EXPECT_EQ(store.in().tilt, 10);
}

// The settings start with no stamp seen, so any stamp above 0 would count as new. The first
// profile is therefore refused for its "_by" alone, and the last because "12x" is not wholly a
// number.
TEST_F(ProfileEnv, OwnProfileAndStamplessProfileIgnored) {
    MemorySettings settings;
    int calls = 0;
    auto count = [&calls](const TextMap&) { ++calls; };
    writeProfile(R"({"plot_l":"30","plot_b":"45","_at":"99","_by":"nakshara"})");
    EXPECT_FALSE(nak::syncTarviProfile(&settings, count));
    writeProfile(R"({"plot_l":"30","plot_b":"45","_by":"compass"})");
    EXPECT_FALSE(nak::syncTarviProfile(&settings, count));  // "_at" 0 is not newer than nothing
    writeProfile(R"({"plot_l":"30","plot_b":"45","_at":"12x"})");
    EXPECT_FALSE(nak::syncTarviProfile(&settings, count));
    EXPECT_EQ(calls, 0);
}

// The profile written here is a good one, but with APPDATA unset the path leads to a config folder
// that does not exist, so it must not be found.
TEST_F(ProfileEnv, NoAppdataNoConfigFolderNoProfile) {
    writeProfile(R"({"plot_l":"30","plot_b":"45","_at":"5"})");
    unsetenv("APPDATA");
    setenv("XDG_CONFIG_HOME", (dir / "elsewhere").c_str(), 1);
    MemorySettings settings;
    int calls = 0;
    EXPECT_FALSE(nak::syncTarviProfile(&settings, [&calls](const TextMap&) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

TEST(TarviProfile, LinkFromProfile) {
    struct Case {
        TextMap profile;
        PlanStore::LinkMap link;
    };
    // The plot's sides go together: with plot_b missing or empty, plot_l is dropped too. A bearing
    // displaces the facing, and keys that say nothing of the plot give an empty link.
    for (const Case& c : std::vector<Case>{
             {{{"plot_l", "30"}, {"plot_b", "45"}, {"facing", "NE"}}, {{"l", "30"}, {"b", "45"}, {"facing", "NE"}}},
             {{{"plot_l", "30"}, {"facing", "NE"}}, {{"facing", "NE"}}},
             {{{"plot_l", "30"}, {"plot_b", ""}, {"bearing", "12"}, {"facing", "N"}}, {{"bearing", "12"}}},
             {{{"name", "Asha"}, {"_at", "5"}}, {}},
         })
        EXPECT_EQ(nak::profileLink(c.profile), c.link);
}

TEST(TarviProfile, NonFiniteBearingLeavesTheStore) {
    MemorySettings settings;
    PlanStore store(&settings);
    store.init();
    // A snapshot of the whole saved state, so a change to any input would show, not just one to
    // the facing or tilt.
    const auto before = store._toJson();
    nak::applyTarviProfile(store, {{"bearing", "Infinity"}});
    nak::applyTarviProfile(store, {{"bearing", "nan"}});
    EXPECT_EQ(store._toJson(), before);
}

TEST(TarviProfile, WhatThisProgramShares) {
    PlanStore store;
    store.init();
    // The whole map is compared, so this also checks that no bearing is shared before one has been
    // set.
    EXPECT_EQ(nak::profileValues(store), (TextMap{{"plot_l", "40"}, {"plot_b", "60"}, {"facing", "E"}}));
    store.setBearing(100.5);
    EXPECT_EQ(nak::profileValues(store).at("bearing"), "100.5");
}

}  // namespace
