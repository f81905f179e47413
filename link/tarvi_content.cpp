/*
 * Brings the local content folder up to date from the service's manifest. refreshTarviContent
 * fetches the manifest, tarviContentToFetch compares it with the versions kept in settings, and a
 * Runner downloads the chosen files one by one and stores them. A run ends in finish(), which
 * keeps the count of stored files in the link's state and hands it to the waiting callers. A file
 * that fails is passed over and keeps its old recorded version, so a later run can pick it again.
 */
#include "link/tarvi_content.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <memory>

#include "link/tarvi_apps.h"
#include "link/tarvi_env.h"
#include "link/tarvi_net.h"
#include "link/tarvi_state.h"

namespace nak {

namespace {

constexpr qint64 kMaxManifestBytes = 1 << 20;
constexpr long long kMaxContentBytes = 16LL << 20;

// A missing key, a text or a fraction reads as 0: 3.0 gives 3, but 3.5 gives 0.
long long intOf(const Dyn& obj, const char* key) {
    if (!obj.is_object() || !obj.contains(key)) return 0;
    const Dyn& v = obj[key];
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && d > -9e15 && d < 9e15) return static_cast<long long>(d);
    }
    return 0;
}

auto& state(TarviLink& link) { return link.state().content; }

// The result is recorded and the waiters are moved out before any callback runs, so a callback
// that calls refreshTarviContent again is answered at once and does not touch the list being
// walked.
void finish(TarviLink& link, int n) {
    auto& s = state(link);
    s.finished = true;
    s.result = n;
    // This counter changes without a signal, so its readers have to compare contentVersion()
    // themselves.
    if (n > 0) tarviCounters(link).bumpContent();
    auto w = std::move(s.waiters);
    for (auto& f : w) f(n);
}

// An absent or unreadable setting gives an empty map, which makes each listed file count as stored
// version 0.
Dyn storedVersions(TarviLink& link) {
    auto v = tarviParseJson(tarviReadSetting(link, "tarvi.content.versions").value_or(""), kMaxManifestBytes);
    return v && v->is_object() ? *v : Dyn::object();
}

// Fetches the listed files one after another; the count of stored files goes to finish().
struct Runner : std::enable_shared_from_this<Runner> {
    explicit Runner(TarviLink& l) : link(l) {}
    TarviLink& link;
    std::vector<TarviContentFile> files;
    Dyn versions;
    size_t next = 0;
    int stored = 0;

    void step() {
        // Files that cannot be stored are passed over without a request.
        while (next < files.size() && !fetchable(files[next])) ++next;
        if (next >= files.size()) {
            finish(link, stored);
            return;
        }
        // The index moves on before the request, so a file that fails is not tried again in this
        // run.
        const TarviContentFile f = files[next++];
        const QUrl url(QString::fromStdString(tarviServiceBase(link).toStdString() + "/static/app-content/" +
                                              kTarviSelfId + "/" + f.path));
        // The callback's copy of this pointer keeps the runner alive while a request is pending;
        // no other owner remains once refreshTarviContent's callback returns.
        auto self = shared_from_this();
        tarviGet(link, url, tarviTimeouts(link).contentMs, f.bytes, [self, f](const TarviFetched& r) {
            // The body must have exactly the manifest's length: with 1200 listed, 1199 bytes are
            // dropped and the run goes on.
            if (r.error.isEmpty() && r.body.size() == f.bytes) self->store(f, r.body);
            self->step();
        });
    }

    static bool fetchable(const TarviContentFile& f) {
        // A length of -1, meaning the manifest gave none that is usable, is refused here.
        return tarviSafeContentName(f.name) && f.bytes >= 0 && f.bytes <= kMaxContentBytes;
    }

    void store(const TarviContentFile& f, const QByteArray& body) {
        // Only a body that parses as JSON reaches the disk.
        if (!tarviParseJson(body.toStdString(), kMaxContentBytes)) return;
        const QString path = QString::fromStdString(tarviContentDir(link)) + "/" + QString::fromStdString(f.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
        // The body is written beside the target first, so a short write never leaves a partial
        // file under the real name.
        QFile part(path + ".part");
        if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        const bool written = part.write(body) == body.size();
        part.close();
        if (!written) {
            part.remove();
            return;
        }
        // QFile::rename does not overwrite, so the old file has to go first.
        if (QFileInfo::exists(path) && !QFile::remove(path)) return;
        if (!QFile::rename(path + ".part", path)) return;
        // The version is recorded only once the file is in place, and saved after each file, so a
        // run cut short keeps the record of what it stored.
        versions[f.name] = f.v;
        tarviWriteSetting(link, "tarvi.content.versions", writeJson(versions));
        ++stored;
    }
};

}  // namespace

bool tarviSafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty parts cover doubled and trailing slashes: "a/" splits into "a" and "", and is
        // refused, while "a/b.json" passes.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as signed values they
    // would fall below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == '\\' || c == ':' || c == 0x7f) return false;
    return true;
}

std::vector<TarviContentFile> tarviContentToFetch(const Dyn& manifest, const Dyn& versions) {
    std::vector<TarviContentFile> out;
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_object()) return out;
    for (auto it = manifest["files"].begin(); it != manifest["files"].end(); ++it) {
        const Dyn& e = it.value();
        if (!e.is_object()) continue;
        const long long v = intOf(e, "v");
        const long long have = intOf(versions, it.key().c_str());
        // With build 425140, v 425150 over a stored 425145 is picked, unless min_build is, say,
        // 425200.
        if (v > kTarviBuild && v > have && intOf(e, "min_build") <= kTarviBuild) {
            TarviContentFile f;
            f.name = it.key();
            f.path = e.contains("path") ? tarviText(e["path"]) : "";
            f.bytes = e.contains("bytes") && e["bytes"].is_number_integer() ? e["bytes"].get<long long>() : -1;
            f.v = v;
            out.push_back(std::move(f));
        }
    }
    return out;
}

std::string tarviContentManifestUrl(TarviLink& link) {
    // The query changes once a minute, so a cache keyed by the whole address sees a new document
    // each minute.
    return tarviServiceBase(link).toStdString() + "/static/app-content/" + kTarviSelfId +
           "/manifest.json?t=" + std::to_string(tarviEpochMinutes());
}

std::string tarviContentDir(TarviLink& link) { return (tarviSupportDir(link) + "/tarvi_content").toStdString(); }

void refreshTarviContent(TarviLink& link, std::function<void(int)> done) {
    auto& s = state(link);
    if (s.finished) {
        if (done) done(s.result);
        return;
    }
    // The caller is queued before the started check, so calls made during a run wait for that same
    // run.
    if (done) s.waiters.push_back(std::move(done));
    if (s.started) return;
    s.started = true;
    tarviGet(link, QUrl(QString::fromStdString(tarviContentManifestUrl(link))), tarviTimeouts(link).manifestMs, kMaxManifestBytes,
             [&link](const TarviFetched& r) {
                 // A failed manifest also finishes the run, so later calls get 0 without another
                 // request.
                 if (!r.error.isEmpty()) return finish(link, 0);
                 auto manifest = tarviParseJson(r.body.toStdString(), kMaxManifestBytes);
                 if (!manifest) return finish(link, 0);
                 auto run = std::make_shared<Runner>(link);
                 run->versions = storedVersions(link);
                 run->files = tarviContentToFetch(*manifest, run->versions);
                 run->step();
             });
}

}  // namespace nak
