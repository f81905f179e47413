/*
 * Keeps the list of sibling apps up to date and builds the addresses that open them.
 * ensureTarviRegistry applies the stored text first and then starts a download; both texts pass
 * through tarviApplyRegistry, which replaces the list whole or not at all. Callers that do not
 * force a refresh share the latest fetch and its result. The rest turns an app, an action and
 * parameters into an encoded address and picks the app's description.
 */
#include "link/tarvi_registry.h"

#include <QUrl>
#include <memory>

#include "link/tarvi_content.h"
#include "link/tarvi_env.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_net.h"
#include "link/tarvi_state.h"
#include "link/tarvi_update.h"

namespace nak {

namespace {

// 4 MiB (4194304 bytes), used both for the download and for parsing.
constexpr qint64 kMaxRegistryBytes = 4 << 20;

using Fetch = TarviRegistryFetch;

auto& state(TarviLink& link) { return link.state().registry; }

}  // namespace

// The new list is built aside, so one entry that is not an object leaves the current list as it
// was.
bool tarviApplyRegistry(TarviLink& link, const std::string& text) {
    auto doc = tarviParseJson(text, kMaxRegistryBytes);
    if (!doc || !doc->is_object() || !doc->contains("apps") || !(*doc)["apps"].is_array()) return false;
    std::vector<TarviApp> list;
    for (const Dyn& e : (*doc)["apps"]) {
        if (!e.is_object()) return false;
        list.push_back(TarviApp::fromJson(e));
    }
    // Counted before this app is added below: a document with a single entry is refused.
    if (list.size() <= 1) return false;
    bool hasSelf = false;
    for (const auto& a : list) hasSelf = hasSelf || a.id == kTarviSelfId;
    if (!hasSelf) list.push_back(selfTarviApp());
    setTarviApps(link, std::move(list));
    tarviCounters(link).bumpRegistry();
    return true;
}

std::string tarviRegistryUrl(TarviLink& link) {
    // The minute in the query changes the address, so a copy cached under an earlier minute is not
    // reused.
    return tarviServiceBase(link).toStdString() + "/static/tarvi-apps.json?t=" + std::to_string(tarviEpochMinutes());
}

// done runs at once, on the list as it is then; it does not wait for the downloads.
void ensureTarviRegistry(TarviLink& link, std::function<void()> done) {
    auto& s = state(link);
    if (!s.loaded) {
        if (auto cached = tarviReadSetting(link, "tarvi.registry"); cached && !cached->empty()) tarviApplyRegistry(link, *cached);
        // Set before the refreshes, so a call made from within them does not load again.
        s.loaded = true;
        refreshTarviRegistry(link, false, nullptr);
        refreshTarviContent(link, nullptr);
    }
    if (done) done();
}

void refreshTarviRegistry(TarviLink& link, bool force, std::function<void(bool)> done) {
    auto& s = state(link);
    // Without force a finished fetch answers with its stored result, even a failed one, and a
    // running one takes the caller as a further waiter. Only force starts another fetch after the
    // first.
    if (!force && s.latest) {
        if (s.latest->finished) {
            if (done) done(s.latest->result);
        } else if (done) {
            s.latest->waiters.push_back(std::move(done));
        }
        return;
    }
    auto f = std::make_shared<Fetch>();
    if (done) f->waiters.push_back(std::move(done));
    s.latest = f;
    tarviGet(link, QUrl(QString::fromStdString(tarviRegistryUrl(link))), tarviTimeouts(link).registryMs, kMaxRegistryBytes,
             [f, &link](const TarviFetched& r) {
                 // The lambda holds its own fetch, so one overtaken by a forced refresh still
                 // answers its own waiters.
                 bool ok = false;
                 if (r.error.isEmpty()) {
                     const std::string text = r.body.toStdString();
                     ok = tarviApplyRegistry(link, text);
                     // Only text that could be applied is stored for the next start.
                     if (ok) tarviWriteSetting(link, "tarvi.registry", text);
                 }
                 // The result is set and the waiters are moved out before any of them runs, so a
                 // waiter that asks again is answered at once and does not change the list being
                 // walked.
                 f->finished = true;
                 f->result = ok;
                 auto waiters = std::move(f->waiters);
                 for (auto& w : waiters) w(ok);
             });
}

// Takes the ids of the whole app list; the set folds duplicates.
std::set<std::string> installedTarviApps(TarviLink& link) {
    std::set<std::string> ids;
    for (const auto& a : tarviApps(link)) ids.insert(a.id);
    return ids;
}

std::vector<std::string> tarviDeviceAbis() { return {}; }

// With action "show" and the parameter q = "a&b" the query is do=show&q=a%26b, followed by &from=
// and this app's id.
std::string tarviOpenUrl(TarviLink& link, const TarviApp& app, const std::string& action,
                         const std::vector<std::pair<std::string, std::string>>& params) {
    // Every key and value is percent-encoded whole, so "&", "=", "+" and "#"
    // in a value stay inside it.
    auto enc = [](const std::string& s) { return QUrl::toPercentEncoding(QString::fromStdString(s)).toStdString(); };
    std::string q = "do=" + enc(action);
    for (const auto& [k, v] : params) q += "&" + enc(k) + "=" + enc(v);
    q += std::string("&from=") + kTarviSelfId;
    return app.webUrl(tarviServiceBase(link).toStdString()) + "?" + q;
}

bool openTarviApp(TarviLink& link, const TarviApp& app, const std::string& action,
                  const std::vector<std::pair<std::string, std::string>>& params) {
    const auto& open = tarviEnv(link).openUrl;
    if (!open) return false;
    try {
        // fromEncoded takes the escapes as already encoded, so a %26 is not encoded a second time.
        return open(QUrl::fromEncoded(QByteArray::fromStdString(tarviOpenUrl(link, app, action, params))));
    } catch (...) {
        return false;
    }
}

// A non-empty text in the current language from the app's own table wins; otherwise the plain
// description is translated by rt.
std::string tarviAbout(const TarviApp& app) {
    const std::string lang = tarviLang();
    if (app.aboutT.is_object() && app.aboutT.contains(lang)) {
        const std::string s = tarviText(app.aboutT[lang]);
        if (!s.empty()) return s;
    }
    return rt(app.about);
}

}  // namespace nak

#include "engine/numerics.h"
#include "store/plan_store.h"

namespace nak {

std::vector<std::pair<std::string, std::string>> tarviPlotParams(const SavedInput& in) {
    std::vector<std::pair<std::string, std::string>> p = {
        {"l", gFmt(in.length)}, {"b", gFmt(in.breadth)}, {"facing", in.facing}};
    // Corners are optional: anything but an object leaves just the three pairs above.
    if (in.corners.is_object())
        for (auto it = in.corners.begin(); it != in.corners.end(); ++it) {
            std::string k = it.key();
            // Keys are lower-cased, "NE" to "ne". The cast matters because tolower is undefined
            // for negative values other than EOF.
            for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            p.emplace_back(k, tarviText(it.value()));
        }
    return p;
}

}  // namespace nak
