/*
 * Turns JSON records into app entries and back, and keeps the list of apps that a link works with.
 * That list sits in the link's state: setTarviApps replaces it, while tarviApps and tarviAppById
 * read it. A separate built-in table is made on first use, stays constant, and supplies this
 * program's own entry.
 */
#include "link/tarvi_apps.h"

#include "link/tarvi_env.h"
#include "link/tarvi_state.h"
#include "outside/json_read.h"

namespace nak {

// A string comes back without quotes and null as empty text; other values become their JSON text,
// so the number 5 gives "5".
std::string tarviText(const Dyn& v) {
    if (v.is_null()) return "";
    if (v.is_string()) return v.get<std::string>();
    return writeJson(v);
}

std::optional<Dyn> tarviParseJson(const std::string& text, size_t maxBytes, int maxDepth) {
    // The family's documents are small records: keys per object are capped too.
    JsonRead r = readJson(text, JsonLimits{maxBytes, maxDepth, 10000});
    if (!r.ok()) return std::nullopt;
    return std::move(r.value);
}

// Never fails: a non-object gives a default entry and a missing key an empty text, so a caller
// that needs an id must check for it.
TarviApp TarviApp::fromJson(const Dyn& j) {
    TarviApp a;
    if (!j.is_object()) return a;
    auto text = [&](const char* k) { return j.contains(k) ? tarviText(j[k]) : std::string(); };
    a.id = text("id");
    a.name = text("name");
    a.emoji = text("emoji");
    a.scheme = text("scheme");
    a.package = text("package");
    // Needs a.id set first: without a "web" value, the id "milan" also names the web folder, and
    // webUrl then ends in "/static/milan/".
    a.web = j.contains("web") && !j["web"].is_null() ? tarviText(j["web"]) : a.id;
    a.about = text("about");
    if (j.contains("about_t") && j["about_t"].is_object())
        for (auto it = j["about_t"].begin(); it != j["about_t"].end(); ++it) a.aboutT[it.key()] = tarviText(it.value());
    if (j.contains("android") && j["android"].is_object()) a.android = j["android"];
    if (j.contains("windows") && j["windows"].is_object()) a.windows = j["windows"];
    return a;
}

std::string TarviApp::webUrl(const std::string& base) const { return base + "/static/" + web + "/"; }

Dyn TarviApp::toJson() const {
    Dyn j = Dyn::object();
    j["id"] = id;
    j["name"] = name;
    j["emoji"] = emoji;
    j["scheme"] = scheme;
    j["package"] = package;
    j["web"] = web;
    j["about"] = about;
    j["about_t"] = aboutT;
    // An absent platform block is written as null, which fromJson skips because it takes only
    // objects, so it stays absent after a round trip.
    j["android"] = android ? *android : Dyn();
    j["windows"] = windows ? *windows : Dyn();
    return j;
}

namespace {

// Scheme and package derive from the id: "milan" gives "tarvimilan" and "app.tarvi.milan".
TarviApp row(const char* id, const char* name, const char* emoji, const char* about) {
    TarviApp a;
    a.id = id;
    a.name = name;
    a.emoji = emoji;
    a.scheme = std::string("tarvi") + id;
    a.package = std::string("app.tarvi.") + id;
    a.web = id;
    a.about = about;
    return a;
}

std::vector<TarviApp>& current(TarviLink& link) { return link.state().apps; }

}  // namespace

const std::vector<TarviApp>& builtInTarviApps() {
    static const std::vector<TarviApp> list = {
        row("nakshara", "Vediza Nakshara", "🏡", "Vediza house plans for your plot, room by room."),
        row("dishava", "Dishava", "🧭", "Compass, entrance padas and plot checks."),
        row("panchang", "Panchang", "📅", "Daily tithi, nakshatra and good times."),
        row("muhurta", "Muhurta", "⏰", "Find an auspicious time for any event."),
        row("kundali", "Kundali", "🪐", "Birth chart and planetary positions."),
        row("milan", "Milan", "💞", "Horoscope matching for marriage."),
        row("ankjyoti", "Ankjyoti", "🔢", "Numerology from your name and birth date."),
        row("vahanank", "Vahanank", "🚗", "Lucky vehicle numbers."),
        row("naamkaran", "Naamkaran", "👶", "Baby names by nakshatra and letter."),
        row("ratna", "Ratna", "💎", "Gemstone guide for your chart."),
        row("mantra", "Mantra", "🕉️", "Mantras and chants with meanings."),
        row("vrat", "Vrat", "🪔", "Fasts and festivals through the year."),
        row("rashifal", "Rashifal", "♈", "Daily horoscope for your sign."),
        row("griha", "Griha Pravesh", "🔑", "Housewarming dates and rituals."),
        row("vyapar", "Vyapar Vediza", "🏪", "Vediza tips for shops and offices."),
        row("yantra", "Yantra", "🔯", "Yantras for home and work."),
    };
    return list;
}

// Relies on the nakshara row standing first in the table; reordering the rows would change which
// app this program takes itself for.
const TarviApp& selfTarviApp() { return builtInTarviApps().front(); }

const std::vector<TarviApp>& tarviApps(TarviLink& link) { return current(link); }

// An empty list is ignored and the previous one stays. A replacement invalidates references to
// entries obtained through tarviApps.
void setTarviApps(TarviLink& link, std::vector<TarviApp> list) {
    if (!list.empty()) current(link) = std::move(list);
}

// Returns a copy, which outlives a later setTarviApps; with duplicate ids the first entry wins.
std::optional<TarviApp> tarviAppById(TarviLink& link, const std::string& id) {
    for (const auto& a : current(link))
        if (a.id == id) return a;
    return std::nullopt;
}

TarviCounters& tarviCounters(TarviLink& link) { return link.counters(); }

}  // namespace nak
