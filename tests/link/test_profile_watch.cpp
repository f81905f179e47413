// The shared profile watched at start and on every return to the foreground.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "link/profile_watch.h"
#include "settings/settings.h"

namespace {

// Points APPDATA at a temporary directory, so the watcher reads the profile written by the test
// and not the one of the user running it. This has to happen before a watcher is made.
struct WatchTest : ::testing::Test {
    QTemporaryDir dir;
    std::string oldAppdata;
    // Tells an unset variable from an empty one, so that TearDown removes it or restores it
    // accordingly.
    bool had = false;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (const char* v = getenv("APPDATA")) {
            had = true;
            oldAppdata = v;
        }
        setenv("APPDATA", dir.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        if (had) setenv("APPDATA", oldAppdata.c_str(), 1);
        else unsetenv("APPDATA");
    }
    void writeProfile(const std::string& text) {
        QDir(dir.path()).mkpath("TARVI");
        // The unnamed stream closes at the end of the statement, so the profile is complete on
        // disk before the next call reads it.
        std::ofstream(dir.filePath("TARVI/profile.json").toStdString(), std::ios::binary) << text;
    }
};

TEST_F(WatchTest, HookUpAppliesNowAndOnReturnToTheForeground) {
    nak::MemorySettings settings;
    nak::PlanStore store(&settings);
    store.init();
    writeProfile(R"({"plot_l":"30","plot_b":"45","facing":"NE","_at":"100","_by":"compass"})");
    QObject owner;
    // The profile on disk is applied within this call, before any change of state.
    nak::ProfileWatch* watch = nak::hookUpTarvi(store, &settings, &owner);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(store.in().length, 30.0);
    EXPECT_EQ(store.in().facing, "NE");

    // in the background a sibling writes a newer profile
    watch->stateChanged(Qt::ApplicationInactive);
    writeProfile(R"({"plot_l":"50","plot_b":"70","bearing":"100","_at":"200","_by":"compass"})");
    // Writing the file alone changes nothing; it is read on the return to the foreground.
    EXPECT_EQ(store.in().length, 30.0);
    watch->stateChanged(Qt::ApplicationActive);
    EXPECT_EQ(store.in().length, 50.0);
    EXPECT_EQ(store.in().facing, "E");
    // Bearing 100 is split into the nearest facing and the rest: East is 90, which leaves a tilt
    // of 10.
    EXPECT_EQ(store.in().tilt, 10);

    // the same profile again: ignored
    store.update([](nak::SavedInput& in) { in.length = 60; });
    // The file still carries "_at" 200, which was already applied, so the user's own 60 is not
    // overwritten by 50.
    watch->stateChanged(Qt::ApplicationHidden);
    watch->stateChanged(Qt::ApplicationActive);
    EXPECT_EQ(store.in().length, 60.0);
    // staying in the foreground does not read again
    writeProfile(R"({"plot_l":"20","plot_b":"20","_at":"300"})");
    // The state was already active, so even a newer profile, with "_at" 300, waits for the next
    // real return.
    watch->stateChanged(Qt::ApplicationActive);
    EXPECT_EQ(store.in().length, 60.0);
}

TEST_F(WatchTest, OwnOrDamagedProfileChangesNothing) {
    nak::MemorySettings settings;
    nak::PlanStore store(&settings);
    store.init();
    const auto before = store._toJson();
    int calls = 0;
    writeProfile(R"({"plot_l":"30","plot_b":"45","_at":"100","_by":"nakshara"})");
    QObject owner;
    auto* watch = nak::watchTarviProfile(&settings, [&calls](const nak::TextMap&) { ++calls; }, &owner);
    // JSON cut off in the middle: sync reports false and the callback is not called.
    writeProfile("{\"plot_l\":");
    EXPECT_FALSE(watch->sync());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store._toJson(), before);
}

}  // namespace
