// The family link's pure pieces: build dates, update offers, content to
// fetch, the installer script, registry entries and the link's own texts.
#include <memory>

#include "cli/ops.h"
#include "i18n/i18n.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_content.h"
#include "link/tarvi_env.h"
#include "link/tarvi_installer.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_service.h"
#include "link/tarvi_update.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// A link for one call, its service base named "base", else the built-in
// address. Settings are never opened.
std::unique_ptr<nak::TarviLink> linkFor(const Call& c) {
    const auto base = c.namedText("base");
    std::string b = base ? *base : nak::kTarviDefaultBase;
    if (b.empty()) c.fail("base must not be empty");
    nak::TarviEnv env;
    env.serviceBase = QString::fromStdString(b);
    return std::make_unique<nak::TarviLink>(env);
}

}  // namespace

NAK_OP("tarviBuildDate") {
    c.arity(1, 1);
    c.allowNamed({});
    const long long b = c.integer(0);
    if (b < -1000000000000LL || b > 1000000000000LL) c.fail("build out of range");
    return nak::tarviBuildDate(b);
});

NAK_OP("tarviOffer") {
    c.arity(1, 2);
    c.allowNamed({"base", "install"});
    const auto link = linkFor(c);
    const long long current = c.has(1) ? c.integer(1) : nak::kTarviBuild;
    const auto u = nak::tarviOffer(*link, nak::TarviApp::fromJson(c.record(0)), current, {}, false,
                                   c.namedFlag("install").value_or(false));
    if (!u) return Dyn();
    Dyn out = Dyn::object();
    out["app"] = u->app.id;
    out["build"] = u->build;
    out["size"] = u->size;
    out["zip"] = u->zip;
    if (!u->sha256.empty()) out["sha256"] = u->sha256;
    out["install"] = u->install;
    out["isSelf"] = u->isSelf();
    out["date"] = nak::tarviBuildDate(u->build);
    return out;
});

NAK_OP("tarviContentToFetch") {
    c.arity(1, 2);
    c.allowNamed({});
    const Dyn versions = c.has(1) ? c.record(1) : Dyn::object();
    Dyn out = Dyn::array();
    for (const auto& f : nak::tarviContentToFetch(c.any(0), versions)) {
        Dyn e = Dyn::object();
        e["name"] = f.name;
        e["path"] = f.path;
        e["bytes"] = f.bytes >= 0 ? Dyn(f.bytes) : Dyn();
        e["v"] = f.v;
        out.push_back(std::move(e));
    }
    return out;
});

NAK_OP("tarviApplyScript") {
    c.arity(6, 6);
    c.allowNamed({});
    const long long pid = c.integer(2);
    if (pid < 0) c.fail("pid must not be negative");
    return nak::tarviApplyScript(c.text(0), c.text(1), pid, c.flag(3), c.text(4), c.text(5));
});

NAK_OP("tarviApplyShellScript") {
    c.arity(7, 7);
    c.allowNamed({});
    const long long pid = c.integer(2);
    if (pid < 0) c.fail("pid must not be negative");
    return nak::tarviApplyShellScript(c.text(0), c.text(1), pid, c.flag(3), c.text(4), c.text(5), c.text(6));
});

NAK_OP("tarviAppFromJson") {
    c.arity(1, 1);
    c.allowNamed({"base"});
    const std::string base = nak::tarviServiceBase(*linkFor(c)).toStdString();
    const nak::TarviApp a = nak::TarviApp::fromJson(c.record(0));
    Dyn out = Dyn::object();
    out["id"] = a.id;
    out["name"] = a.name;
    out["emoji"] = a.emoji;
    out["scheme"] = a.scheme;
    out["package"] = a.package;
    out["web"] = a.web;
    out["about"] = a.about;
    out["aboutT"] = a.aboutT;
    out["android"] = a.android ? *a.android : Dyn();
    out["windows"] = a.windows ? *a.windows : Dyn();
    out["webUrl"] = a.webUrl(base);
    return out;
});

NAK_OP("rt") {
    c.arity(1, 1);
    c.allowNamed({"lang"});
    const std::string lang = c.namedText("lang").value_or("en");
    nak::loadCatalog(nak::defaultCatalogPath());
    nak::setLang(lang);
    return nak::rtIn(c.text(0), lang);
});
