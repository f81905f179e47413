#pragma once
// The surroundings of the family link: where settings, content and downloads
// live, the service base, the time-outs, and the few platform actions (open a
// web address, start a detached process, end this process, show a message).
// The window fills these in at start; tests point them at temporary folders
// and a local server.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace nak {

class TarviLink;

// Every network wait, in milliseconds.
struct TarviTimeouts {
    int registryMs = 20000;     // the registry document, whole request
    int manifestMs = 20000;     // the content manifest, whole request
    int contentMs = 90000;      // one content file, whole request
    int responseMs = 30000;     // an update archive: until the response starts
    int streamIdleMs = 60000;   // an update archive: longest pause between chunks
    int pendingDelayMs = 1500;  // the pause before installing a waiting download
};

// A short message at the bottom of the window, optionally with one action.
struct TarviNotice {
    std::string text;
    std::string actionText;          // empty: no action
    std::function<void()> action;
    int durationMs = 4000;
    bool keepUntilDismissed = false;
};

struct TarviEnv {
    std::shared_ptr<Settings> settings;  // the family keys; unset = the program's settings
    QString serviceBase;       // empty = setting "tarvi.service_base", else the built-in address
    QString supportDir;        // per-user application-support folder; empty = the platform's
    QString tempDir;           // per-user temporary folder; empty = the platform's
    QString exePath;           // empty = the running executable
    qint64 pid = 0;            // 0 = this process
    QList<QSslCertificate> extraCaCertificates;  // trusted in addition to the system's
    TarviTimeouts timeouts;
    std::function<bool(const QUrl&)> openUrl;    // the default browser; unset = cannot open
    std::function<bool(const QString& program, const QStringList& args)> startDetached;  // unset = QProcess
    std::function<void()> quit;                  // end the process at once; unset = exit(0)
    std::function<void(const TarviNotice&)> notify;  // unset = messages are dropped
};

// The built-in service base.
inline constexpr const char* kTarviDefaultBase = "https://tarvi.app";
// This application's id in the family and its build number.
inline constexpr const char* kTarviSelfId = "nakshara";
inline constexpr long long kTarviBuild = 425140;

// The link's surroundings.
const TarviEnv& tarviEnv(TarviLink& link);
TarviTimeouts& tarviTimeouts(TarviLink& link);

// The settings store of the family keys (the program's own when none is configured).
Settings& tarviSettings(TarviLink& link);
// Reading and writing through it; failures read as absent and write nothing.
std::optional<std::string> tarviReadSetting(TarviLink& link, const std::string& key);
bool tarviWriteSetting(TarviLink& link, const std::string& key, const std::string& text);
// The service base without a trailing slash (empty until configured: nothing is fetched).
QString tarviServiceBase(TarviLink& link);
// True when `url` may be fetched: https, on the service base's host and port.
bool tarviAllowedUrl(TarviLink& link, const QUrl& url);

QString tarviSupportDir(TarviLink& link);
QString tarviTempDir(TarviLink& link);
QString tarviExePath(TarviLink& link);
qint64 tarviPid(TarviLink& link);

// Whole minutes since the epoch, rounded toward negative infinity.
long long tarviEpochMinutes();

}  // namespace nak
