/*
 * Writes this app's details as a small JSON file for the sibling apps and holds the callback that
 * supplies such details. Sharing goes from the shared path through the text built by
 * tarviProfileText to a file replaced in one step. The callback lives in the link's state and is
 * not called by the sharing functions, which take the details as an argument.
 */
#include "link/tarvi_link.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

#include "engine/dyn.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_env.h"
#include "link/tarvi_state.h"
#include "store/profile_path.h"

namespace nak {

namespace {

std::function<TarviDetails()>& profileOf(TarviLink& link) { return link.state().profileOf; }

// Inner blanks stay: " a b " gives "a b". A string of blanks alone gives "".
std::string trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

}  // namespace

const std::vector<std::string>& tarviProfileKeys() {
    static const std::vector<std::string> keys = {"name",   "dob",    "mobile",  "business", "vehicle",
                                                  "plot_l", "plot_b", "bearing", "facing"};
    return keys;
}

// Walks the fixed key list, not the map, so other keys in details are dropped.
std::string tarviProfileText(const TarviDetails& details, long long atMs) {
    Dyn p = Dyn::object();
    for (const auto& k : tarviProfileKeys()) {
        auto it = details.find(k);
        if (it == details.end()) continue;
        const std::string v = trim(it->second);
        if (!v.empty()) p[k] = v;
    }
    p["_at"] = std::to_string(atMs);
    p["_by"] = kTarviSelfId;
    return writeJson(p);
}

// Any return before commit leaves an existing file untouched, as QSaveFile then discards what was
// written.
int shareTarviProfileTo(TarviLink& link, const std::string& file, const TarviDetails& details) {
    if (file.empty()) return 0;
    const QString path = QString::fromStdString(file);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return 0;
    // Written beside and renamed over, so a sibling never reads half a file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 0;
    const std::string text = tarviProfileText(details, QDateTime::currentMSecsSinceEpoch());
    if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) return 0;
    if (!f.commit()) return 0;
    // One is taken off for this app itself, so a successful write with no siblings in the list
    // also gives 0.
    return static_cast<int>(tarviApps(link).size()) - 1;
}

int shareTarviProfile(TarviLink& link, const TarviDetails& details) {
    const auto path = tarviProfilePath();
    return path ? shareTarviProfileTo(link, *path, details) : 0;
}

TarviDetails tarviProfileOf(TarviLink& link) {
    auto& fn = profileOf(link);
    return fn ? fn() : TarviDetails{};
}

void setTarviProfileOf(TarviLink& link, std::function<TarviDetails()> fn) { profileOf(link) = std::move(fn); }

}  // namespace nak
