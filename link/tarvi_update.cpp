/*
 * Turns a newer build named in the registry into an installed one. tarviSelfUpdate refreshes the
 * catalogue and asks tarviOffer for an update, tarviDownload fetches its archive into the per-user
 * folder, and verify checks the file before it is handed on. From there tarviCheckForUpdates
 * stores a record and sets up an install on exit, while runTarviUpdate installs at once. At the
 * next start pendingInstall looks at that record before the registry is asked. Callbacks hold the
 * link by reference, and running downloads live in the link's state, keyed by file path.
 */
#include "link/tarvi_update.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "link/tarvi_archive.h"
#include "link/tarvi_env.h"
#include "link/tarvi_installer.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_net.h"
#include "link/tarvi_registry.h"
#include "link/tarvi_state.h"

namespace nak {

namespace {

// 2 GiB, or 2,147,483,648 bytes. It applies even when the registry gives no size, first to the
// announced length and then to the bytes as they arrive.
constexpr long long kMaxArchiveBytes = 2LL << 30;

// Returned by reference, because tarviCheckForUpdates both reads the flag and sets it through this
// call.
bool& checkStarted(TarviLink& link) { return link.state().update.checkStarted; }

// Gives 0 for a non-object, a missing field or a value that is not an integer, such as the text
// "12". For a size, 0 then means "not given" and switches the size comparisons off.
long long intField(const Dyn& m, const char* key) {
    if (!m.is_object() || !m.contains(key) || !m[key].is_number_integer()) return 0;
    return m[key].get<long long>();
}

TarviDownload downloadError(const QString& why) {
    TarviDownload d;
    d.error = why;
    return d;
}

// A link whose surroundings carry no notify function drops the notice silently.
void notify(TarviLink& link, const TarviNotice& n) {
    if (const auto& f = tarviEnv(link).notify) f(n);
}

// Size and digest of a finished archive, then its entries; the size and
// digest found go to `got`.
QString verify(const QString& file, const TarviUpdate& u, TarviDownload& got) {
    // The cheap size test comes first, then the digest over the whole file, and the entries are
    // looked at last, once the bytes are known to match. An empty result means the archive passed;
    // on failure the callers discard `got`.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return "cannot read the archive";
    if (u.size > 0 && f.size() != u.size) return "incomplete download";
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return "cannot read the archive";
    const std::string sha = h.result().toHex().toStdString();
    // The registry may write the digest in either case, so the comparison ignores it. The digest
    // stored in `got` is lower case, which is the form pendingInstall insists on later.
    if (!u.sha256.empty() && QString::fromStdString(sha).compare(QString::fromStdString(u.sha256), Qt::CaseInsensitive) != 0)
        return "digest mismatch";
    got.size = f.size();
    got.sha256 = sha;
    f.close();
    // The limit on the unpacked size is worked out from the size found on disk, not from the one
    // the registry gave.
    const std::string err = tarviCheckArchive(QFile::encodeName(file).toStdString(), tarviUnpackCap(got.size));
    return err.empty() ? QString() : QString::fromStdString(err);
}

using Waiting = TarviDownloadWaiting;

auto& runningDownloads(TarviLink& link) { return link.state().update.running; }

// Delivers a result that is known at once through the event loop, so the caller of tarviDownload
// has returned before `done` runs. The counters object is the timer's context: if it goes first,
// the call is dropped.
void finishLater(TarviLink& link, std::function<void(const TarviDownload&)> done, TarviDownload r) {
    QTimer::singleShot(0, &tarviCounters(link), [done = std::move(done), r] {
        if (done) done(r);
    });
}

}  // namespace

// The offset of 330 minutes moves the day boundary: build 1109 gives minute 1439 and still
// 01-01-2026, build 1110 gives minute 1440 and 02-01-2026.
std::string tarviBuildDate(long long build) {
    // Days since 1970-01-01 of 2026-01-01 is 20454; minutes are floored to days.
    const long long minutes = build + 330;
    long long days = minutes / 1440;
    // Division rounds towards zero, so a negative remainder needs one day less: minute -1 belongs
    // to day -1, not to day 0.
    if (minutes % 1440 < 0) --days;
    // The count is moved to start at 1 March of year 0, so a leap day falls at the end of a
    // counted year. For day 0, z is 739922, which splits into era 5 and day 9437 of that era.
    long long z = 20454 + days + 719468;  // civil date from a day count
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Year of the era, with the leap days taken out first. For doe 9437 this is (9437 - 6) / 365 =
    // 25, so y is 2025 and doy is 306.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March, so mp 10 is January. With doy 306, mp is 1532 / 153 = 10 and
    // the day is 306 - 306 + 1 = 1.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the counted year, so they belong to the next calendar year: 2025
    // becomes 2026 in the example.
    if (m <= 2) ++y;
    auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(d) + "-" + two(m) + "-" + std::to_string(y);
}

std::optional<TarviUpdate> tarviOffer(TarviLink& link, const TarviApp& app, long long currentBuild, const std::vector<std::string>&,
                                      bool, bool install) {
    if (!app.windows || !app.windows->is_object()) return std::nullopt;
    const Dyn& w = *app.windows;
    const long long build = intField(w, "build");
    // An equal build is no offer either, so a program that is up to date is not told to update to
    // itself.
    if (build <= currentBuild) return std::nullopt;
    if (!w.contains("zip") || !w["zip"].is_string()) return std::nullopt;
    const std::string zip = w["zip"].get<std::string>();
    // Strict parsing makes a malformed address invalid instead of repairing it. tarviDownload
    // parses the address the same way and repeats the test before it connects.
    if (zip.empty() || !tarviAllowedUrl(link, QUrl(QString::fromStdString(zip), QUrl::StrictMode))) return std::nullopt;
    TarviUpdate u;
    u.app = app;
    u.build = build;
    u.zip = zip;
    // A negative size is treated as 0, "not given", so it cannot make every download look too long
    // or incomplete.
    u.size = std::max(0LL, intField(w, "size"));
    if (w.contains("sha256") && w["sha256"].is_string()) u.sha256 = w["sha256"].get<std::string>();
    u.install = install;
    // An address that yields no usable file name is turned down here, so the user is not shown an
    // offer that tarviDownload would refuse.
    if (tarviArchiveName(u).isEmpty()) return std::nullopt;
    return u;
}

// The cached catalogue is loaded first and then refreshed. The refresh result is ignored on
// purpose of the flow: after a failed refresh the offer comes from the catalogue already held.
// `done` gets an empty optional when this app is not listed or has nothing newer.
void tarviSelfUpdate(TarviLink& link, bool force, std::function<void(std::optional<TarviUpdate>)> done) {
    ensureTarviRegistry(link, [&link, force, done = std::move(done)]() mutable {
        refreshTarviRegistry(link, force, [&link, done = std::move(done)](bool) {
            std::optional<TarviUpdate> u;
            // Looked up after the refresh, since that may have replaced the catalogue.
            if (auto app = tarviAppById(link, kTarviSelfId)) u = tarviOffer(link, *app, kTarviBuild, tarviDeviceAbis(), false);
            if (done) done(u);
        });
    });
}

std::vector<TarviUpdate> tarviOtherUpdates() { return {}; }

QString tarviDownloadDir(TarviLink& link) { return tarviSupportDir(link) + "/tarvi_updates"; }

// Creates the folder if needed and then judges what is really there, whether it was just made or
// found. Callers must test for the empty text before building a path from the result.
QString tarviUpdateDir(TarviLink& link, QString* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return QString();
    };
    const QString dir = tarviDownloadDir(link);
    // Creates the parents only. The last folder is left to mkdir below, which gives it its
    // owner-only mode in the same step.
    if (!QDir().mkpath(QFileInfo(dir).absolutePath())) return refuse("cannot create the update folder");
    const QByteArray p = QFile::encodeName(dir);
    // EEXIST is accepted because the checks below decide whether the existing entry will do.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return refuse("cannot create the update folder");
    struct stat st {};
    // lstat describes a link itself, where stat would describe its target and hide that the name
    // is a link.
    if (::lstat(p.constData(), &st) != 0) return refuse("cannot create the update folder");
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return refuse("the update folder is not a folder");
    if (st.st_uid != ::geteuid()) return refuse("the update folder belongs to another user");
    // Only the write bits for group and others count: mode 0755 passes, 0775 is refused.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return refuse("others may write in the update folder");
    return dir;
}

// The name is tested after percent-decoding, so "a%5Cb.zip" is seen as "a\b.zip" and refused. An
// address ending in a slash has no last segment and gives the empty text. Names ending in ".part"
// are kept for downloads in progress.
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

// Tries the cheapest way first: join a running download of the same file, then reuse an archive on
// disk that passes verify, and only then open a stream. Refusals and reuse reach `done` through
// finishLater.
void tarviDownload(TarviLink& link, const TarviUpdate& u, std::function<void(double)> progress,
                   std::function<void(const TarviDownload&)> done) {
    const QString name = tarviArchiveName(u);
    const QUrl url(QString::fromStdString(u.zip), QUrl::StrictMode);
    if (name.isEmpty() || !tarviAllowedUrl(link, url)) return finishLater(link, std::move(done), downloadError("refused address"));
    QString why;
    const QString dir = tarviUpdateDir(link, &why);
    if (dir.isEmpty()) return finishLater(link, std::move(done), downloadError(why));
    // 1. Older archives of this app go; scripts stay.
    const QString prefix = QString::fromStdString(u.app.id) + "-";
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString n = fi.fileName();
        if (n.startsWith(prefix) && n != name && !n.endsWith(".ps1") && !n.endsWith(".sh")) QFile::remove(fi.filePath());
    }
    const QString file = dir + "/" + name;
    // A download of the same archive already running is joined, not started
    // again: two streams into one ".part" file would spoil both.
    auto& running = runningDownloads(link);
    if (auto it = running.find(file); it != running.end()) {
        // A caller that joins hears only the progress reported from now on, but gets the same
        // final result as the first one.
        if (progress) it->second->progress.push_back(std::move(progress));
        if (done) it->second->done.push_back(std::move(done));
        return;
    }
    // 2. A complete archive is reused.
    if (QFileInfo fi(file); fi.isFile() && !fi.isSymLink() && (u.size == 0 || fi.size() == u.size)) {
        TarviDownload got;
        got.file = file;
        if (verify(file, u, got).isEmpty()) return finishLater(link, std::move(done), got);
    }
    QFile::remove(file);
    // 3.–5. Streamed into the ".part" file.
    struct State {
        QFile part;
        qint64 count = 0, total = 0;
    };
    // Shared by the three handlers, so the open file and its byte count last as long as any of
    // them does.
    auto st = std::make_shared<State>();
    st->part.setFileName(file + ".part");
    auto waiting = std::make_shared<Waiting>();
    if (progress) waiting->progress.push_back(std::move(progress));
    if (done) waiting->done.push_back(std::move(done));
    running[file] = waiting;
    auto report = [waiting](double p) {
        for (auto& f : waiting->progress) f(p);
    };
    // The entry leaves the map before the callbacks run. A callback can then start the same
    // download afresh, and nobody can add to the list while it is being walked.
    auto finish = [&link, waiting, file](const TarviDownload& r) {
        runningDownloads(link).erase(file);
        for (auto& f : waiting->done) f(r);
    };
    const long long size = u.size;
    TarviStreamHandlers h;
    // Checks the answer before a file is created. Only status 200 is taken, and an announced
    // length above the registry's size is refused without reading the body.
    h.onResponse = [st, size](int status, qint64 len) -> QString {
        if (status != 200) return "HTTP " + QString::number(status);
        if (len > kMaxArchiveBytes || (size > 0 && len > size)) return "too large";
        // The announced length is the base for progress, with the registry's size in its place
        // when none is given. If both are missing the total stays 0 and no progress is reported.
        st->total = len > 0 ? len : size;
        // A new file, never one found at the name.
        QFile::remove(st->part.fileName());
        if (!st->part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return "cannot write the archive";
        return {};
    };
    h.onChunk = [st, size, report](const QByteArray& c) -> QString {
        if (st->part.write(c) != c.size()) return "cannot write the archive";
        st->count += c.size();
        // Counted as the bytes come in, because the announced length may be missing or wrong.
        if ((size > 0 && st->count > size) || st->count > kMaxArchiveBytes) return "too large";
        if (st->total > 0) report(std::min(1.0, static_cast<double>(st->count) / static_cast<double>(st->total)));
        return {};
    };
    // Keeps its own copy of `u`, since the caller's object may be gone when the stream ends. The
    // archive gets its final name only after the stream ended without error with the right count,
    // and is removed again if verify rejects it.
    h.onDone = [st, file, u, done = finish](const QString& err) {
        st->part.close();
        if (!err.isEmpty()) return done(downloadError(err));
        if (u.size > 0 && st->count != u.size) return done(downloadError("incomplete download"));
        // QFile::rename does not replace an existing file, so the name must be free. exists()
        // follows links and is false for a dangling one, hence the second test.
        if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) QFile::remove(file);
        if (!QFile::rename(file + ".part", file)) return done(downloadError("cannot write the archive"));
        TarviDownload got;
        got.file = file;
        if (QString bad = verify(file, u, got); !bad.isEmpty()) {
            QFile::remove(file);
            return done(downloadError(bad));
        }
        done(got);
    };
    tarviStream(link, url, tarviTimeouts(link).responseMs, tarviTimeouts(link).streamIdleMs, 0, std::move(h));
}

namespace {

// The pending install of a download from an earlier run; true when it was
// started. The waiting record must name a file in the program's own update
// folder and give its size and sha256; both are checked again before it is
// installed. Anything else is discarded.
bool pendingInstall(TarviLink& link) {
    try {
        // An empty or unreadable setting becomes an empty object. Its build and size are then 0
        // and its texts empty, so it fails the tests below.
        auto ready = tarviParseJson(tarviReadSetting(link, "tarvi.update.ready").value_or(""), 1 << 16);
        const Dyn r = ready && ready->is_object() ? *ready : Dyn::object();
        const long long build = intField(r, "build");
        auto text = [&r](const char* k) { return r.contains(k) && r[k].is_string() ? r[k].get<std::string>() : std::string(); };
        const QString path = QString::fromStdString(text("path"));
        TarviArchiveExpect expect{intField(r, "size"), text("sha256")};
        const QString dir = tarviUpdateDir(link);
        const QFileInfo fi(path);
        // The file must be a regular file directly inside the update folder. Comparing canonical
        // folders lets different spellings of one path match. When tarviUpdateDir refuses the
        // folder, `dir` is empty and no path counts as ours.
        const bool ours = !dir.isEmpty() && !path.isEmpty() && fi.isAbsolute() && !fi.isSymLink() && fi.isFile() &&
                          QFileInfo(fi.absolutePath()).canonicalFilePath() == QFileInfo(dir).canonicalFilePath();
        const bool hexSha = expect.sha256.size() == 64 &&
                            expect.sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (build > kTarviBuild && ours && expect.size > 0 && hexSha) {
            // A build already marked as tried is not started a second time, which would otherwise
            // repeat at every start. The record stays and the normal check goes on.
            if (readInteger(tarviSettings(link), "tarvi.update.tried") == build) return false;
            notify(link, {rt("Updating to the new version…"), "", nullptr, 4000, false});
            // The install runs from the event loop after the delay, so path, build and expected
            // values are copied into the callback.
            QTimer::singleShot(tarviTimeouts(link).pendingDelayMs, &tarviCounters(link), [&link, path, build, expect] {
                if (!tarviApplyUpdate(link, path, build, true, expect)) {
                    QFile::remove(path);  // it did not pass: not offered again
                    tarviWriteSetting(link, "tarvi.update.ready", "");
                }
            });
            return true;
        }
        // Also reached once the recorded build is running, since it is then no longer greater than
        // kTarviBuild.
        tarviWriteSetting(link, "tarvi.update.ready", "");
    } catch (...) {
    }
    return false;
}

}  // namespace

void tarviCheckForUpdates(TarviLink& link, std::function<void()> done) {
    if (checkStarted(link)) {
        if (done) done();
        return;
    }
    // Set before any work begins, so a second call made while the check is still waiting for the
    // network does not start another one.
    checkStarted(link) = true;
    // A waiting install takes precedence, and the registry is then not asked for a newer build.
    if (pendingInstall(link)) return;
    tarviSelfUpdate(link, false, [&link, done = std::move(done)](std::optional<TarviUpdate> self) {
        int count = self ? 1 : 0;
        for (const auto& o : tarviOtherUpdates())
            if (!o.install) ++count;
        tarviCounters(link).setUpdateCount(count);
        if (!self) {
            if (done) done();
            return;
        }
        // Copied out, because `self` ends with this callback while the download may go on.
        const long long build = self->build;
        tarviDownload(link, *self, nullptr, [&link, build, done](const TarviDownload& d) {
            if (d.error.isEmpty()) {
                Dyn ready = Dyn::object();
                ready["build"] = build;
                ready["path"] = d.file.toStdString();
                ready["size"] = d.size;
                ready["sha256"] = d.sha256;
                // Written before the install on exit is arranged. If the process ends without
                // reaching that install, pendingInstall still finds the archive at the next start.
                tarviWriteSetting(link, "tarvi.update.ready", writeJson(ready));
                // The install on exit and the restart button get the size and digest measured on
                // the finished file, even when the registry gave neither.
                const TarviArchiveExpect expect{d.size, d.sha256};
                tarviInstallOnExit(link, d.file, build, expect);
                const QString file = d.file;
                notify(link, {rt("Update downloaded — it installs when you close the app."), rt("Restart now"),
                        [&link, file, build, expect] { tarviApplyUpdate(link, file, build, true, expect); }, 12000, true});
            }
            if (done) done();
        });
    });
}

// An update of another app is turned down with done(false) and no notice. Otherwise success takes
// both a finished download and a started install; if either fails, the notice is shown before
// `done` is told.
void runTarviUpdate(TarviLink& link, const TarviUpdate& u, std::function<void(double)> progress, std::function<void(bool)> done) {
    if (!u.isSelf()) {
        if (done) done(false);
        return;
    }
    const long long build = u.build;
    tarviDownload(link, u, std::move(progress), [&link, build, done = std::move(done)](const TarviDownload& d) {
        const bool ok = d.error.isEmpty() && tarviApplyUpdate(link, d.file, build, true, TarviArchiveExpect{d.size, d.sha256});
        if (!ok) notify(link, {rt("Could not download — check your internet connection."), "", nullptr, 4000, false});
        if (done) done(ok);
    });
}

}  // namespace nak
