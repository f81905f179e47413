// The settings on an INI file: values kept between runs, and a write that
// the file does not take leaves the previous value.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "link/qsettings_store.h"
#include "store/plan_store.h"

namespace {

// Limits the size of files this process may write, and lifts it again.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_IGN);
        rlimit r = old;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST(QSettingsStore, KeepsTextsBetweenRuns) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    {
        nak::QSettingsStore s(ini);
        EXPECT_FALSE(s.readText("nakshara_input_v1"));
        EXPECT_TRUE(s.writeText("nakshara_input_v1", R"({"length":40.0,"facing":"E","customName":"Ünï ✓, \"x\""})"));
        EXPECT_TRUE(s.writeText("app_lang", "ta"));
        EXPECT_TRUE(nak::writeInteger(s, "tarvi.profile_seen.nakshara", 1700000000000LL));
    }
    nak::QSettingsStore again(ini);
    EXPECT_EQ(again.readText("nakshara_input_v1"), std::string(R"({"length":40.0,"facing":"E","customName":"Ünï ✓, \"x\""})"));
    EXPECT_EQ(again.readText("app_lang"), std::string("ta"));
    EXPECT_EQ(nak::readInteger(again, "tarvi.profile_seen.nakshara"), 1700000000000LL);
}

TEST(QSettingsStore, FailedWriteKeepsThePreviousValue) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    nak::QSettingsStore s(ini);
    ASSERT_TRUE(s.writeText("nakshara_input_v1", "small"));
    ASSERT_TRUE(s.writeText("app_lang", "hi"));
    const std::string big(200000, 'x');
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(s.writeText("nakshara_input_v1", big));
    }
    // (compared as booleans: a failure would print 200000 letters)
    EXPECT_TRUE(s.readText("nakshara_input_v1") == std::string("small"));
    EXPECT_TRUE(nak::QSettingsStore(ini).readText("nakshara_input_v1") == std::string("small"));
    EXPECT_TRUE(nak::QSettingsStore(ini).readText("app_lang") == std::string("hi"));
    // the next write goes through again
    EXPECT_TRUE(s.writeText("nakshara_input_v1", "next"));
    EXPECT_EQ(nak::QSettingsStore(ini).readText("nakshara_input_v1"), std::string("next"));
}

// Other code of the program may keep its own keys in the same file.
TEST(QSettingsStore, KeysWrittenByOthersStay) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    nak::QSettingsStore s(ini);
    ASSERT_TRUE(s.writeText("app_lang", "hi"));
    {
        QSettings other(ini, QSettings::IniFormat);
        other.setValue("tarvi.registry", "{\"apps\":[]}");
        other.sync();
    }
    EXPECT_TRUE(s.writeText("nakshara_input_v1", "{}"));
    QSettings fresh(ini, QSettings::IniFormat);
    EXPECT_EQ(fresh.value("tarvi.registry").toString(), QString("{\"apps\":[]}"));
    EXPECT_EQ(fresh.value("app_lang").toString(), QString("hi"));
    EXPECT_EQ(fresh.value("nakshara_input_v1").toString(), QString("{}"));
    // nothing is left beside the file, after a write or a failed one
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(s.writeText("nakshara_input_v1", std::string(5000, 'y')));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nakshara.ini"});
}

TEST(QSettingsStore, StoreSavesThroughIt) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    {
        nak::QSettingsStore s(ini);
        nak::PlanStore store(&s);
        store.init();
        store.update([](nak::SavedInput& in) { in.facing = "N"; in.length = 50; });
    }
    nak::QSettingsStore s(ini);
    nak::PlanStore store(&s);
    store.init();
    EXPECT_EQ(store.in().facing, "N");
    EXPECT_EQ(store.in().length, 50.0);
}

}  // namespace
