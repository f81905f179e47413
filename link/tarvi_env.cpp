/*
 * Answers where the family link keeps its data and which service it may reach. Values set in the
 * link's state come first, and the platform's or built-in ones fill the gaps. The configured flag
 * decides both the kind of settings store and whether there is a service base at all.
 */
#include "link/tarvi_env.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include "link/qsettings_store.h"
#include "link/tarvi_state.h"

namespace nak {

namespace {

TarviEnv& env(TarviLink& link) { return link.state().env; }
bool configured(TarviLink& link) { return link.state().configured; }

}  // namespace

const TarviEnv& tarviEnv(TarviLink& link) { return env(link); }
TarviTimeouts& tarviTimeouts(TarviLink& link) { return env(link).timeouts; }

// The store is picked on first use and then kept, so configuring the link afterwards does not make
// this function swap it.
Settings& tarviSettings(TarviLink& link) {
    auto& s = link.state().settings;
    if (!s) {
        if (configured(link)) s = std::make_shared<QSettingsStore>();
        else s = std::make_shared<MemorySettings>();
    }
    return *s;
}

std::optional<std::string> tarviReadSetting(TarviLink& link, const std::string& key) {
    // The try also covers creating the store on first use.
    try {
        return tarviSettings(link).readText(key);
    } catch (...) {
        return std::nullopt;
    }
}

bool tarviWriteSetting(TarviLink& link, const std::string& key, const std::string& text) {
    try {
        return tarviSettings(link).writeText(key, text);
    } catch (...) {
        return false;
    }
}

QString tarviServiceBase(TarviLink& link) {
    if (!configured(link)) return {};
    QString b = env(link).serviceBase;
    // The setting is consulted only when the surroundings name no base, and the built-in address
    // comes last.
    if (b.isEmpty()) b = QString::fromStdString(tarviReadSetting(link, "tarvi.service_base").value_or(""));
    if (b.isEmpty()) b = QString::fromLatin1(kTarviDefaultBase);
    while (b.endsWith('/')) b.chop(1);
    return b;
}

bool tarviAllowedUrl(TarviLink& link, const QUrl& url) {
    if (!url.isValid() || url.scheme() != "https" || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QUrl base(tarviServiceBase(link));
    // An unconfigured link has an empty base, so every address is refused here.
    if (base.scheme() != "https" || base.host().isEmpty()) return false;
    // A missing port counts as 443, so a base without a port matches an address with ":443" but
    // not one with ":8443".
    return url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && url.port(443) == base.port(443);
}

QString tarviSupportDir(TarviLink& link) {
    if (!env(link).supportDir.isEmpty()) return env(link).supportDir;
    // Qt only names this folder and does not create it, so writers must make it first.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString tarviTempDir(TarviLink& link) {
    if (!env(link).tempDir.isEmpty()) return env(link).tempDir;
    return QDir::tempPath();
}

QString tarviExePath(TarviLink& link) {
    if (!env(link).exePath.isEmpty()) return env(link).exePath;
    return QCoreApplication::applicationFilePath();
}

qint64 tarviPid(TarviLink& link) { return env(link).pid ? env(link).pid : QCoreApplication::applicationPid(); }

long long tarviEpochMinutes() {
    const long long ms = QDateTime::currentMSecsSinceEpoch();
    // Plain division would round -1 ms up to minute 0; this gives -1, and -60001 ms gives -2.
    return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
}

}  // namespace nak
