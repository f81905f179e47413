#include "link/tarvi_env.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include "link/qsettings_store.h"
#include "link/tarvi_state.h"

namespace nak {

void configureTarvi(const TarviEnv& e) { TarviLink::current().configure(e); }

namespace {

TarviEnv& env() { return tarviState().env; }
bool configured() { return tarviState().configured; }

}  // namespace

const TarviEnv& tarviEnv() { return env(); }
TarviTimeouts& tarviTimeouts() { return env().timeouts; }

Settings& tarviSettings() {
    auto& s = tarviState().settings;
    if (!s) {
        if (configured()) s = std::make_shared<QSettingsStore>();
        else s = std::make_shared<MemorySettings>();
    }
    return *s;
}

std::optional<std::string> tarviReadSetting(const std::string& key) {
    try {
        return tarviSettings().readText(key);
    } catch (...) {
        return std::nullopt;
    }
}

bool tarviWriteSetting(const std::string& key, const std::string& text) {
    try {
        return tarviSettings().writeText(key, text);
    } catch (...) {
        return false;
    }
}

QString tarviServiceBase() {
    if (!configured()) return {};
    QString b = env().serviceBase;
    if (b.isEmpty()) b = QString::fromStdString(tarviReadSetting("tarvi.service_base").value_or(""));
    if (b.isEmpty()) b = QString::fromLatin1(kTarviDefaultBase);
    while (b.endsWith('/')) b.chop(1);
    return b;
}

bool tarviAllowedUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme() != "https" || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QUrl base(tarviServiceBase());
    if (base.scheme() != "https" || base.host().isEmpty()) return false;
    return url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && url.port(443) == base.port(443);
}

QString tarviSupportDir() {
    if (!env().supportDir.isEmpty()) return env().supportDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString tarviTempDir() {
    if (!env().tempDir.isEmpty()) return env().tempDir;
    return QDir::tempPath();
}

QString tarviExePath() {
    if (!env().exePath.isEmpty()) return env().exePath;
    return QCoreApplication::applicationFilePath();
}

qint64 tarviPid() { return env().pid ? env().pid : QCoreApplication::applicationPid(); }

long long tarviEpochMinutes() {
    const long long ms = QDateTime::currentMSecsSinceEpoch();
    return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
}

}  // namespace nak
