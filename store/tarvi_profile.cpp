// The family's shared profile: read it, apply a sibling's once, and say
// what this program shares of its plot.
#include "store/tarvi_profile.h"

#include <charconv>

#include "engine/numerics.h"
#include "outside/file_read.h"
#include "outside/json_read.h"
#include "store/profile_path.h"
#include "settings/settings.h"

namespace nak {

namespace {

// A text value is taken as it stands, because writing it as JSON would wrap it in quotes; other
// values, such as the number 40, go through writeJson.
std::string asText(const Dyn& v) { return v.is_string() ? v.get<std::string>() : writeJson(v); }

// A missing key and an empty value look alike to callers. The result is a reference, so the empty
// text is static, and a found value lasts only as long as the map.
const std::string& valueOf(const TextMap& m, const char* key) {
    static const std::string kEmpty;
    auto it = m.find(key);
    return it == m.end() ? kEmpty : it->second;
}

}  // namespace

TextMap parseTarviProfile(std::string_view text) {
    TextMap out;
    if (text.empty()) return out;
    const JsonRead r = readJson(text, kSmallRecordLimits);
    if (!r.ok() || !r.value.is_object()) return out;
    const Dyn& doc = r.value;
    for (auto it = doc.begin(); it != doc.end(); ++it) out[it.key()] = asText(it.value());
    return out;
}

TextMap loadTarviProfile() {
    const auto path = tarviProfilePath();
    if (!path) return {};
    // Only a regular file, never more than the cap: a FIFO or a device at
    // the profile's path counts as no profile.
    const FileRead f = readRegularFile(*path, kSmallRecordLimits.maxBytes);
    if (!f.ok()) return {};
    return parseTarviProfile(f.bytes);
}

bool syncTarviProfile(const TextMap& p, Settings* settings, const std::function<void(const TextMap&)>& callback) {
    if (p.empty() || valueOf(p, "_by") == "nakshara") return false;
    long long at = 0;
    const std::string& s = valueOf(p, "_at");
    // The whole text must be a number: "12x" stops at the x and falls back to 0, as do an empty
    // text and one too large for long long.
    if (auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), at); ec != std::errc() || ptr != s.data() + s.size())
        at = 0;
    const long long seen = settings ? readInteger(*settings, kProfileSeenKey).value_or(0) : 0;
    // The test is strict, so an equal stamp is not applied twice. With nothing stored yet, a stamp
    // of 0, which is also what an unreadable one becomes, is refused.
    if (!(seen < at)) return false;
    if (callback) callback(p);
    // Stored only after the callback returns, so one that throws leaves the profile to be offered
    // again. Without settings nothing is remembered, and the same profile passes on the next call.
    if (settings) writeInteger(*settings, kProfileSeenKey, at);
    return true;
}

bool syncTarviProfile(Settings* settings, const std::function<void(const TextMap&)>& callback) {
    return syncTarviProfile(loadTarviProfile(), settings, callback);
}

PlanStore::LinkMap profileLink(const TextMap& p) {
    PlanStore::LinkMap link;
    const std::string& l = valueOf(p, "plot_l");
    const std::string& b = valueOf(p, "plot_b");
    // A size that comes alone is dropped, so the link never carries half a plot.
    if (!l.empty() && !b.empty()) {
        link["l"] = l;
        link["b"] = b;
    }
    if (const std::string& bearing = valueOf(p, "bearing"); !bearing.empty()) link["bearing"] = bearing;
    else if (const std::string& facing = valueOf(p, "facing"); !facing.empty()) link["facing"] = facing;
    return link;
}

void applyTarviProfile(PlanStore& store, const TextMap& profile) {
    const auto link = profileLink(profile);
    if (!link.empty()) store.applyLink(link);
}

TextMap profileValues(const PlanStore& store) {
    const SavedInput& in = store.in();
    // These are the keys profileLink reads, so a renamed key must change in both. An unset bearing
    // is left out, which lets a reader fall back to the facing.
    TextMap v;
    v["plot_l"] = gFmt(in.length);
    v["plot_b"] = gFmt(in.breadth);
    v["facing"] = in.facing;
    if (in.bearing) v["bearing"] = gFmt(*in.bearing);
    return v;
}

}  // namespace nak
