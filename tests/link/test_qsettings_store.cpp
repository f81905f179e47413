// The settings on an INI file: values kept between runs, writes that do not
// hold up the caller, and a write that the file does not take leaves the
// previous file.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>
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

std::optional<std::string> readFresh(const QString& ini, const char* key) { return nak::QSettingsStore(ini).readText(key); }

TEST(QSettingsStore, KeepsTextsBetweenRuns) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    const std::string input = R"({"length":40.0,"facing":"E","customName":"Ünï ✓, \"x\"; [a]=b"})";
    {
        nak::QSettingsStore s(ini);
        EXPECT_FALSE(s.readText("nakshara_input_v1"));
        EXPECT_TRUE(s.writeText("nakshara_input_v1", input));
        EXPECT_EQ(s.readText("nakshara_input_v1"), input);  // at once, before the file has it
        EXPECT_TRUE(s.writeText("app_lang", "ta"));
        EXPECT_TRUE(nak::writeInteger(s, "tarvi.profile_seen.nakshara", 1700000000000LL));
    }  // the last write is waited for here
    nak::QSettingsStore again(ini);
    EXPECT_EQ(again.readText("nakshara_input_v1"), input);
    EXPECT_EQ(again.readText("app_lang"), std::string("ta"));
    EXPECT_EQ(nak::readInteger(again, "tarvi.profile_seen.nakshara"), 1700000000000LL);
}

TEST(QSettingsStore, ABurstEndsWithTheLastValue) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    nak::QSettingsStore s(ini);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 50; ++i) s.writeText("nakshara_input_v1", "value " + std::to_string(i));
    // starting fifty writes takes far less than writing one file
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(readFresh(ini, "nakshara_input_v1"), std::string("value 49"));
}

TEST(QSettingsStore, FailedWriteKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    nak::QSettingsStore s(ini);
    ASSERT_TRUE(s.writeText("nakshara_input_v1", "small"));
    ASSERT_TRUE(s.writeText("app_lang", "hi"));
    ASSERT_TRUE(s.flush());
    const std::string big(200000, 'x');
    {
        FileSizeLimit limit(4096);
        s.writeText("nakshara_input_v1", big);
        EXPECT_FALSE(s.flush());
    }
    // (compared as booleans: a failure would print 200000 letters)
    EXPECT_TRUE(readFresh(ini, "nakshara_input_v1") == std::string("small"));
    EXPECT_TRUE(readFresh(ini, "app_lang") == std::string("hi"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nakshara.ini"});
    // the next write goes through again
    s.writeText("nakshara_input_v1", "next");
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(readFresh(ini, "nakshara_input_v1"), std::string("next"));
}

// Other code of the program may keep its own keys in the same file.
TEST(QSettingsStore, KeysWrittenByOthersStay) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    nak::QSettingsStore s(ini);
    s.writeText("app_lang", "hi");
    ASSERT_TRUE(s.flush());
    {
        QSettings other(ini, QSettings::IniFormat);
        other.setValue("tarvi.registry", "{\"apps\":[]}");
        other.sync();
    }
    s.writeText("nakshara_input_v1", "{}");
    EXPECT_TRUE(s.flush());
    QSettings fresh(ini, QSettings::IniFormat);
    EXPECT_EQ(fresh.value("tarvi.registry").toString(), QString("{\"apps\":[]}"));
    EXPECT_EQ(fresh.value("app_lang").toString(), QString("hi"));
    EXPECT_EQ(fresh.value("nakshara_input_v1").toString(), QString("{}"));
}

// Two stores on one file (the window's and the family link's) lose nothing
// of each other's.
TEST(QSettingsStore, TwoStoresOnOneFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    {
        nak::QSettingsStore a(ini);
        nak::QSettingsStore b(ini);
        for (int i = 0; i < 20; ++i) {
            a.writeText("a" + std::to_string(i), "x");
            b.writeText("b" + std::to_string(i), "y");
        }
    }
    nak::QSettingsStore fresh(ini);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(fresh.readText("a" + std::to_string(i)), std::string("x")) << i;
        EXPECT_EQ(fresh.readText("b" + std::to_string(i)), std::string("y")) << i;
    }
}

// A settings file another program (or a crash, or a person) has damaged:
// the saved inputs are read whenever their own key is whole, and every later
// save goes through; what cannot be read at all is kept aside once as
// "….damaged" and nothing of it blocks the next start.
TEST(QSettingsStore, DamagedFilesNeverStopASave) {
    alarm(60);  // a read that blocks ends the program rather than stalling the suite
    const std::string good = "[General]\nnakshara_input_v1=\"{\\\"length\\\":50.0,\\\"facing\\\":\\\"N\\\"}\"\napp_lang=hi\n";
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        bool inputsRead;  // the saved inputs come back at start
        bool keptAside;   // the old file is kept as "….damaged"
    };
    auto text = [](const std::string& t) {
        return [t](const QString& p) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t.data(), qint64(t.size()));
        };
    };
    const std::vector<Case> cases = {
        {"stray line", text(good + "k=\\0,\n"), true, false},
        {"junk line", text(good + "\x01\x02junk==\xff\xfe\n"), true, false},
        {"broken section after", text(good + "[broken\n"), true, true},
        {"broken section before", text("[broken\n" + good), true, true},
        {"nul bytes", text(good + std::string("\0\0\0=\0\n", 7)), true, true},
        {"fifo", [](const QString& p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, false, true},
        {"device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }, false, true},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, false, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Nakshara.conf");
        c.make(ini);
        {
            nak::QSettingsStore s(ini);
            int told = 0;
            s.onWriteFailure([&told] { ++told; });
            nak::PlanStore store(&s);
            store.init();
            EXPECT_EQ(store.in().length, c.inputsRead ? 50.0 : 40.0) << c.name;
            EXPECT_EQ(store.in().facing, c.inputsRead ? "N" : "E") << c.name;
            store.update([](nak::SavedInput& in) { in.bedrooms = 4; });
            EXPECT_TRUE(s.flush()) << c.name;
            store.update([](nak::SavedInput& in) { in.bedrooms = 5; });
            EXPECT_TRUE(s.flush()) << c.name;
            EXPECT_EQ(told, 0) << c.name;
        }
        nak::QSettingsStore again(ini);
        nak::PlanStore store(&again);
        store.init();
        EXPECT_EQ(store.in().bedrooms, 5) << c.name;
        EXPECT_EQ(store.in().length, c.inputsRead ? 50.0 : 40.0) << c.name;
        if (c.inputsRead) {
            EXPECT_EQ(again.readText("app_lang"), std::string("hi")) << c.name;
        }
        EXPECT_EQ(QFileInfo::exists(ini + ".damaged") || QFileInfo(ini + ".damaged").isSymLink(), c.keptAside) << c.name;
        EXPECT_TRUE(QFileInfo(ini).isFile() && !QFileInfo(ini).isSymLink()) << c.name;
        // nothing else is left beside it
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll("Nakshara.conf");
        left.removeAll("Nakshara.conf.damaged");
        EXPECT_TRUE(left.isEmpty()) << c.name << " " << left.join(",").toStdString();
    }
    alarm(0);
}

TEST(QSettingsStore, AFileThatCannotBeWrittenIsToldOnce) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("sub/Nakshara.conf");
    {
        QFile blocker(dir.filePath("sub"));  // a file where the settings folder should be
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    nak::QSettingsStore s(ini);
    int told = 0;
    s.onWriteFailure([&told] { ++told; });
    s.writeText("nakshara_input_v1", "{}");
    EXPECT_FALSE(s.flush());
    s.writeText("nakshara_input_v1", "{\"length\":41.0}");
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(QFile::remove(dir.filePath("sub")));
    s.writeText("nakshara_input_v1", "{}");
    EXPECT_TRUE(s.flush());
}

TEST(QSettingsStore, StoreSavesThroughIt) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("nakshara.ini");
    {
        nak::QSettingsStore s(ini);
        nak::PlanStore store(&s);
        store.init();
        store.update([](nak::SavedInput& in) {
            in.facing = "N";
            in.length = 50;
        });
    }
    nak::QSettingsStore s(ini);
    nak::PlanStore store(&s);
    store.init();
    EXPECT_EQ(store.in().facing, "N");
    EXPECT_EQ(store.in().length, 50.0);
}

}  // namespace
