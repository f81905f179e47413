#pragma once
// A family link of its own for each test: settings in an INI file in a
// temporary folder, a local HTTPS service as the service base, short
// time-outs, and the platform actions recorded instead of performed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "https_server.h"
#include "link/qsettings_store.h"
#include "link/tarvi_env.h"
#include "link/tarvi_registry.h"
#include "link/tarvi_service.h"

namespace nak::testing_support {

class TarviTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    HttpsServer server;
    std::shared_ptr<QSettingsStore> settings;
    std::vector<QUrl> opened;
    std::vector<std::pair<QString, QStringList>> started;
    int quits = 0;
    std::vector<TarviNotice> notices;
    bool openResult = true;
    std::optional<TarviLink> link;

    QString path(const QString& rel) const { return tmp.path() + "/" + rel; }
    QString installDir() const { return path("install"); }
    QString downloadDir() const { return path("support/tarvi_updates"); }

    // The callbacks capture this, so they must not run after the fixture is destroyed. settings
    // has to be assigned first, or the environment carries a null store.
    TarviEnv env() {
        TarviEnv e;
        e.settings = settings;
        e.serviceBase = server.base();
        e.supportDir = path("support");
        e.tempDir = path("temp");
        e.exePath = installDir() + "/nakshara";
        e.pid = 999999;
        e.extraCaCertificates = testServerCertificates();
        e.timeouts.registryMs = 3000;
        e.timeouts.manifestMs = 3000;
        e.timeouts.contentMs = 3000;
        e.timeouts.responseMs = 3000;
        e.timeouts.streamIdleMs = 3000;
        e.timeouts.pendingDelayMs = 10;
        e.openUrl = [this](const QUrl& u) {
            opened.push_back(u);
            return openResult;
        };
        e.startDetached = [this](const QString& p, const QStringList& a) {
            started.push_back({p, a});
            return true;
        };
        e.quit = [this] { ++quits; };
        e.notify = [this](const TarviNotice& n) { notices.push_back(n); };
        return e;
    }

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(server.listening());
        QDir().mkpath(installDir());
        settings = std::make_shared<QSettingsStore>(path("settings.ini"));
        link.emplace(env());
    }
    void TearDown() override { link.reset(); }

    // A fresh link in the same surroundings: nothing loaded or fetched, counters at 0.
    void freshLink() { link.emplace(env()); }

    // A missing key and a stored empty text both give "".
    std::string setting(const std::string& key) { return settings->readText(key).value_or(""); }

    // Runs an asynchronous call and waits (at most `ms`) for its result.
    template <class T, class Start>
    std::optional<T> await(Start start, int ms = 8000) {
        // The result slot is shared with the callback, so an answer that arrives after the
        // time-out still writes to live memory.
        auto got = std::make_shared<std::optional<T>>();
        start([got](T v) { *got = std::move(v); });
        (void)QTest::qWaitFor([&] { return got->has_value(); }, ms);
        // Empty when no result came within ms.
        return *got;
    }
};

inline bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// A file that can't be opened reads as empty.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace nak::testing_support
