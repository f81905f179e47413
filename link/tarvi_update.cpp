/*
 * Finds, downloads and hands over newer builds of this app. tarviCheckForUpdates runs once per
 * process: it first tries an archive left by an earlier run, otherwise asks tarviSelfUpdate for an
 * offer and passes it to tarviDownload. A finished archive is recorded in "tarvi.update.ready",
 * set to install on exit and offered for an immediate restart. runTarviUpdate is the direct way,
 * downloading and installing in one go. The setting "tarvi.update.tried", written by the
 * installer, keeps a failing build from being installed again at each start.
 */
#include "link/tarvi_update.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <map>
#include <memory>

#include "link/tarvi_archive.h"
#include "link/tarvi_env.h"
#include "link/tarvi_installer.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_net.h"
#include "link/tarvi_registry.h"

namespace nak {

namespace {

constexpr long long kMaxArchiveBytes = 2LL << 30;

bool& checkStarted() {
    static bool b = false;
    return b;
}

// Gives 0 for a missing or non-integer field, which callers read as no build or an unknown size.
// Negative numbers pass through.
long long intField(const Dyn& m, const char* key) {
    if (!m.is_object() || !m.contains(key) || !m[key].is_number_integer()) return 0;
    return m[key].get<long long>();
}

void notify(const TarviNotice& n) {
    if (const auto& f = tarviEnv().notify) f(n);
}

// Size and digest of a finished archive, then its entries.
QString verify(const QString& file, const TarviUpdate& u) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return "cannot read the archive";
    if (u.size > 0 && f.size() != u.size) return "incomplete download";
    if (!u.sha256.empty()) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        if (!h.addData(&f)) return "cannot read the archive";
        if (QString::fromLatin1(h.result().toHex()).compare(QString::fromStdString(u.sha256), Qt::CaseInsensitive) != 0)
            return "digest mismatch";
    }
    f.close();
    const std::string err = tarviCheckArchive(file.toStdString());
    return err.empty() ? QString() : QString::fromStdString(err);
}

// The callbacks of everyone who asked for the same archive; tarviDownload adds later callers to
// the running entry.
struct Waiting {
    std::vector<std::function<void(double)>> progress;
    std::vector<std::function<void(const TarviDownload&)>> done;
};

// Keyed by the full path of the finished file, not by the address.
std::map<QString, std::shared_ptr<Waiting>>& runningDownloads() {
    static std::map<QString, std::shared_ptr<Waiting>> m;
    return m;
}

// Defers an outcome known at once to the event loop, so that done does not run before
// tarviDownload has returned.
void finishLater(std::function<void(const TarviDownload&)> done, TarviDownload r) {
    QTimer::singleShot(0, &tarviCounters(), [done = std::move(done), r] {
        if (done) done(r);
    });
}

}  // namespace

// Build numbers are minutes from the start of 2026, and the added 330 shifts where a day begins.
// The result is day-month-year: build 0 gives "01-01-2026", and build 1110 reaches 1440 minutes
// and gives "02-01-2026".
std::string tarviBuildDate(long long build) {
    // Days since 1970-01-01 of 2026-01-01 is 20454; minutes are floored to days.
    const long long minutes = build + 330;
    long long days = minutes / 1440;
    // Division truncates toward zero, so a negative remainder needs one day less: build -331 gives
    // minute -1, which belongs to 31-12-2025.
    if (minutes % 1440 < 0) --days;
    long long z = 20454 + days + 719468;  // civil date from a day count
    // An era is 400 years or 146097 days. The years here begin in March, which puts the leap day
    // last. For build 0, z is 739922, so era is 5, doe 9437, yoe 25 and doy 306.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counts months from March as 0; any five in a row from there have 153 days. A doy of 306
    // gives mp 10 and d 1.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    // Maps March-based months back to the calendar. January and February belong to the next
    // calendar year, hence the step below: mp 10 becomes month 1, and 2025 becomes 2026.
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(d) + "-" + two(m) + "-" + std::to_string(y);
}

// Builds an offer only from a "windows" entry with a strictly newer build and an allowed address,
// so an equal build is no update. The list and the first flag are ignored; install is just passed
// on.
std::optional<TarviUpdate> tarviOffer(const TarviApp& app, long long currentBuild, const std::vector<std::string>&,
                                      bool, bool install) {
    if (!app.windows || !app.windows->is_object()) return std::nullopt;
    const Dyn& w = *app.windows;
    const long long build = intField(w, "build");
    if (build <= currentBuild) return std::nullopt;
    if (!w.contains("zip") || !w["zip"].is_string()) return std::nullopt;
    const std::string zip = w["zip"].get<std::string>();
    if (zip.empty() || !tarviAllowedUrl(QUrl(QString::fromStdString(zip), QUrl::StrictMode))) return std::nullopt;
    TarviUpdate u;
    u.app = app;
    u.build = build;
    u.zip = zip;
    // A negative size is treated as unknown, like a missing one.
    u.size = std::max(0LL, intField(w, "size"));
    if (w.contains("sha256") && w["sha256"].is_string()) u.sha256 = w["sha256"].get<std::string>();
    u.install = install;
    // An address that yields no usable file name is refused here, before anyone is offered the
    // update.
    if (tarviArchiveName(u).isEmpty()) return std::nullopt;
    return u;
}

void tarviSelfUpdate(bool force, std::function<void(std::optional<TarviUpdate>)> done) {
    ensureTarviRegistry([force, done = std::move(done)]() mutable {
        // The refresh result is ignored on purpose of the flow: after a failed fetch the offer is
        // still made from the catalogue in force, which may come from the cache.
        refreshTarviRegistry(force, [done = std::move(done)](bool) {
            std::optional<TarviUpdate> u;
            if (auto app = tarviAppById(kTarviSelfId)) u = tarviOffer(*app, kTarviBuild, tarviDeviceAbis(), false);
            if (done) done(u);
        });
    });
}

std::vector<TarviUpdate> tarviOtherUpdates() { return {}; }

QString tarviDownloadDir() { return tarviTempDir() + "/tarvi_updates"; }

// The name becomes a file in the download folder, so after full decoding it must hold no
// separator, colon or control character: an address ending in "a%2Fb.zip" gives an empty result.
// The ending ".part" is kept for unfinished downloads.
QString tarviArchiveName(const TarviUpdate& u) {
    const QUrl url(QString::fromStdString(u.zip), QUrl::StrictMode);
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\') ||
        name.contains(':') || name.endsWith(".part"))
        return {};
    for (QChar c : name)
        if (c.unicode() < 0x20) return {};
    return name;
}

void tarviDownload(const TarviUpdate& u, std::function<void(double)> progress,
                   std::function<void(const TarviDownload&)> done) {
    const QString name = tarviArchiveName(u);
    const QUrl url(QString::fromStdString(u.zip), QUrl::StrictMode);
    if (name.isEmpty() || !tarviAllowedUrl(url)) return finishLater(std::move(done), {{}, "refused address"});
    const QString dir = tarviDownloadDir();
    if (!QDir().mkpath(dir)) return finishLater(std::move(done), {{}, "cannot create the download folder"});
    // 1. Older archives of this app go; scripts stay.
    const QString prefix = QString::fromStdString(u.app.id) + "-";
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString n = fi.fileName();
        if (n.startsWith(prefix) && n != name && !n.endsWith(".ps1") && !n.endsWith(".sh")) QFile::remove(fi.filePath());
    }
    const QString file = dir + "/" + name;
    // A download of the same archive already running is joined, not started
    // again: two streams into one ".part" file would spoil both.
    auto& running = runningDownloads();
    if (auto it = running.find(file); it != running.end()) {
        if (progress) it->second->progress.push_back(std::move(progress));
        if (done) it->second->done.push_back(std::move(done));
        return;
    }
    // 2. A complete archive is reused.
    if (QFileInfo fi(file); fi.isFile() && (u.size == 0 || fi.size() == u.size)) {
        if (verify(file, u).isEmpty()) return finishLater(std::move(done), {file, {}});
        QFile::remove(file);
    }
    // 3.–5. Streamed into the ".part" file.
    struct State {
        QFile part;
        qint64 count = 0, total = 0;
    };
    auto st = std::make_shared<State>();
    st->part.setFileName(file + ".part");
    auto waiting = std::make_shared<Waiting>();
    if (progress) waiting->progress.push_back(std::move(progress));
    if (done) waiting->done.push_back(std::move(done));
    running[file] = waiting;
    // Both lambdas share the Waiting entry, so callers that join later are served too.
    auto report = [waiting](double p) {
        for (auto& f : waiting->progress) f(p);
    };
    auto finish = [waiting, file](const TarviDownload& r) {
        // Removed before the callbacks run, so one that asks for the same archive again does not
        // join a download that has ended.
        runningDownloads().erase(file);
        for (auto& f : waiting->done) f(r);
    };
    const long long size = u.size;
    TarviStreamHandlers h;
    h.onResponse = [st, size](int status, qint64 len) -> QString {
        if (status != 200) return "HTTP " + QString::number(status);
        // Refuses an oversized body before anything is written. An unknown length of -1 passes,
        // and the count in onChunk takes over.
        if (len > kMaxArchiveBytes || (size > 0 && len > size)) return "too large";
        // The announced length is preferred for the percentage. If neither it nor the size is
        // known, total is not positive and no progress is reported.
        st->total = len > 0 ? len : size;
        if (!st->part.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write the archive";
        return {};
    };
    h.onChunk = [st, size, report](const QByteArray& c) -> QString {
        if (st->part.write(c) != c.size()) return "cannot write the archive";
        st->count += c.size();
        if ((size > 0 && st->count > size) || st->count > kMaxArchiveBytes) return "too large";
        if (st->total > 0) report(std::min(1.0, static_cast<double>(st->count) / static_cast<double>(st->total)));
        return {};
    };
    h.onDone = [st, file, u, done = finish](const QString& err) {
        // Closed before the rename, since the data must be flushed and Windows does not normally
        // rename an open file.
        st->part.close();
        if (!err.isEmpty()) return done(TarviDownload{{}, err});
        if (u.size > 0 && st->count != u.size) return done(TarviDownload{{}, "incomplete download"});
        // QFile::rename does not overwrite, so an existing file has to go first.
        if (QFileInfo::exists(file)) QFile::remove(file);
        if (!QFile::rename(file + ".part", file)) return done(TarviDownload{{}, "cannot write the archive"});
        // Checked under its final name; a bad archive is deleted so that it is not found there as
        // a complete one.
        if (QString bad = verify(file, u); !bad.isEmpty()) {
            QFile::remove(file);
            return done(TarviDownload{{}, bad});
        }
        done(TarviDownload{file, {}});
    };
    // No total limit: a large archive may take as long as it needs while chunks keep coming.
    tarviStream(url, tarviTimeouts().responseMs, tarviTimeouts().streamIdleMs, 0, std::move(h));
}

namespace {

// The pending install of a download from an earlier run; true when it was started.
bool pendingInstall() {
    try {
        auto ready = tarviParseJson(tarviReadSetting("tarvi.update.ready").value_or(""), 1 << 16);
        const Dyn r = ready && ready->is_object() ? *ready : Dyn::object();
        const long long build = intField(r, "build");
        const QString path = r.contains("path") && r["path"].is_string() ? QString::fromStdString(r["path"].get<std::string>()) : QString();
        if (build > kTarviBuild && !path.isEmpty() && QFileInfo(path).isFile()) {
            // This build has been tried and the program is still older. Without this stop, a
            // failing installer that restarts the program would loop at each launch.
            if (readInteger(tarviSettings(), "tarvi.update.tried") == build) return false;
            if (!tarviCheckArchive(path.toStdString()).empty()) {
                QFile::remove(path);
                tarviWriteSetting("tarvi.update.ready", "");
                return false;
            }
            notify({rt("Updating to the new version…"), "", nullptr, 4000, false});
            QTimer::singleShot(tarviTimeouts().pendingDelayMs, &tarviCounters(),
                               [path, build] { tarviApplyUpdate(path, build, true); });
            return true;
        }
        // Reached when the record is unreadable, its build is no longer newer or its file is gone,
        // for example after a successful install.
        tarviWriteSetting("tarvi.update.ready", "");
    } catch (...) {
    }
    return false;
}

}  // namespace

void tarviCheckForUpdates(std::function<void()> done) {
    if (checkStarted()) {
        if (done) done();
        return;
    }
    checkStarted() = true;
    // When an install is pending, the network is not asked and the delayed tarviApplyUpdate takes
    // over.
    if (pendingInstall()) return;
    tarviSelfUpdate(false, [done = std::move(done)](std::optional<TarviUpdate> self) {
        int count = self ? 1 : 0;
        for (const auto& o : tarviOtherUpdates())
            if (!o.install) ++count;
        tarviCounters().setUpdateCount(count);
        if (!self) {
            if (done) done();
            return;
        }
        const long long build = self->build;
        tarviDownload(*self, nullptr, [build, done](const TarviDownload& d) {
            if (d.error.isEmpty()) {
                Dyn ready = Dyn::object();
                ready["build"] = build;
                ready["path"] = d.file.toStdString();
                // Stored besides the exit hook, so the archive is still found at the next start if
                // the program ends without running the hook.
                tarviWriteSetting("tarvi.update.ready", writeJson(ready));
                tarviInstallOnExit(d.file, build);
                const QString file = d.file;
                notify({rt("Update downloaded — it installs when you close the app."), rt("Restart now"),
                        [file, build] { tarviApplyUpdate(file, build, true); }, 12000, true});
            }
            if (done) done();
        });
    });
}

void runTarviUpdate(const TarviUpdate& u, std::function<void(double)> progress, std::function<void(bool)> done) {
    if (!u.isSelf()) {
        if (done) done(false);
        return;
    }
    const long long build = u.build;
    tarviDownload(u, std::move(progress), [build, done = std::move(done)](const TarviDownload& d) {
        // A failed download short-circuits, so the installer sees only a verified file.
        const bool ok = d.error.isEmpty() && tarviApplyUpdate(d.file, build, true);
        if (!ok) notify({rt("Could not download — check your internet connection."), "", nullptr, 4000, false});
        if (done) done(ok);
    });
}

void tarviResetUpdateState() {
    checkStarted() = false;
    runningDownloads().clear();
    tarviClearExitHook();
}

}  // namespace nak
