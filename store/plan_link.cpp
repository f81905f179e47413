// Plot links from the family's sibling apps: query parameters applied to
// the store key by key, each malformed value ignored on its own.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/compass.h"
#include "engine/padas.h"
#include "engine/programs.h"
#include "store/plan_store.h"

namespace nak {

namespace {

using LinkMap = PlanStore::LinkMap;

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

const std::string* find(const LinkMap& link, const char* key) {
    auto it = link.find(key);
    return it == link.end() ? nullptr : &it->second;
}

// A decimal number ("40", "-2.5", "+1e3", ".5"); none for anything else,
// and none for a value that is not finite: no plot size, setback or
// bearing can be made of one.
std::optional<double> parseReal(const std::string* s) {
    if (!s) return std::nullopt;
    std::string_view v = trim(*s);
    // from_chars takes no leading plus, so one is dropped: "+1e3" becomes "1e3" and gives 1000. A
    // plus before another sign stays and is refused by the digit test.
    if (v.size() > 1 && v[0] == '+' && v[1] != '-' && v[1] != '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    const char c = v[0] == '-' && v.size() > 1 ? v[1] : v[0];
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;  // no "inf", "nan"
    double d = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // The number must fill the whole text: "40ft" stops at the f, so p falls short of the end and
    // there is no value.
    if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Only whole numbers pass: "2.5" stops at the point and gives none. A number too big for long long
// also gives none, so clampedInt then keeps the current value instead of going to a limit.
std::optional<long long> parseInt(const std::string* s) {
    if (!s) return std::nullopt;
    std::string_view v = trim(*s);
    if (v.size() > 1 && v[0] == '+' && v[1] != '-' && v[1] != '+') v.remove_prefix(1);
    if (v.empty()) return std::nullopt;
    long long n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    return n;
}

// The link's integer, else the current value; either clamped to lo … hi.
int clampedInt(const LinkMap& link, const char* key, int current, int lo, int hi) {
    const auto n = parseInt(find(link, key));
    const long long v = n ? *n : current;
    // Clamping in long long before the cast keeps huge values from wrapping: floors=5000000000
    // gives 4. With the key absent, the current value is still pulled into the range.
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// An exact match: "TRUE" or an empty value is off, as is null. The callers test for the key first,
// so an absent one leaves their field alone.
bool isOn(const std::string* s) { return s && (*s == "1" || *s == "true"); }

// Upper-cased pieces between commas, semicolons and white space that are
// among allowed, in their order.
std::vector<std::string> letters(const std::string& s, std::initializer_list<std::string_view> allowed) {
    // For "f, x;B" with F, R, B and L allowed this gives F, B. Letters with no separator, as in
    // "FR", form one piece, which is dropped; repeats are kept.
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&]() {
        if (!cur.empty() && std::find(allowed.begin(), allowed.end(), cur) != allowed.end()) out.push_back(cur);
        cur.clear();
    };
    for (char ch : s) {
        if (ch == ',' || ch == ';' || std::isspace(static_cast<unsigned char>(ch))) flush();
        else cur += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    // The last piece has no separator after it and would be lost without this.
    flush();
    return out;
}

}  // namespace

std::vector<std::string> PlanStore::_sidesOf(const std::vector<std::string>& compassSides) const {
    return sidesOf(in_, compassSides);
}

std::vector<std::string> PlanStore::sidesOf(const SavedInput& in, const std::vector<std::string>& compassSides) {
    const int front = indexOfSide(frontRoad(in.facing, in.tilt));
    std::vector<std::string> out;
    const std::pair<const char*, int> rel[3] = {{"R", 1}, {"B", 2}, {"L", 3}};
    for (const auto& [letter, n] : rel) {
        // Counts on from the front road around sides4, wrapping at 4: with front at 3, R tests
        // index 0, B index 1 and L index 2. A front that is not found counts as index 0. The front
        // side itself is never listed.
        const std::string_view side = sides4[static_cast<size_t>(((front < 0 ? 0 : front) + n) % 4)];
        if (std::find(compassSides.begin(), compassSides.end(), side) != compassSides.end()) out.emplace_back(letter);
    }
    return out;
}

void PlanStore::applyLink(const LinkMap& link, bool save) {
    std::optional<StepScope> step;
    // Opened before the first write so that its snapshot holds the old inputs. The update at the
    // end nests inside it, so the whole link makes one step.
    if (save) step.emplace(*this, "applyLink");
    SavedInput& in = in_;

    // 1. Size.
    auto a = parseReal(find(link, "l"));
    if (!a) a = parseReal(find(link, "length"));
    auto b = parseReal(find(link, "b"));
    if (!b) b = parseReal(find(link, "breadth"));
    if (a && *a > 0) in.length = *a;
    if (b && *b > 0) in.breadth = *b;

    // 2. Premise.
    const std::string* type = find(link, "biz");
    if (!type) type = find(link, "type");
    if (type) {
        const std::string v = lower(*type);
        if (v == "home") {
            in.biz = "";
            in.combo = false;
        } else if (v == "combo") {
            in.combo = true;
            const std::string* ct = find(link, "com_type");
            std::string c = ct ? lower(*ct) : std::string();
            // in.biz still holds the earlier premise here, so a missing or unknown com_type keeps
            // it; retail is the last resort.
            if (!isPremise(c)) c = isPremise(in.biz) ? in.biz : std::string("retail");
            in.biz = c;
            const std::string* arrange = find(link, "arrange");
            in.homeOnTop = arrange && *arrange == "above";
        } else if (isPremise(v) || v == "bungalow" || v == "villa" || v == "apartment" || v == "society") {
            in.biz = v;
            in.combo = false;
        }
    }

    // 3. The business, the building and the plot's lie.
    if (const std::string* s = find(link, "com_sides")) in.comSides = letters(*s, {"F", "R", "B", "L"});
    if (const std::string* s = find(link, "access"); s && (*s == "auto" || *s == "shop" || *s == "passage"))
        in.access = *s;
    in.comShare = clampedInt(link, "com_share", in.comShare, 0, 90);
    if (const std::string* s = find(link, "brahma")) in.brahma = *s != "0";
    if (const std::string* s = find(link, "custom_name")) in.customName = *s;
    if (const std::string* s = find(link, "custom_rooms")) in.customRooms = *s;
    if (const std::string* s = find(link, "facing")) {
        const std::string f = upper(*s);
        if (indexOf16(f) >= 0) in.facing = f;
    }
    in.floors = clampedInt(link, "floors", in.floors, 1, 4);
    in.bedrooms = clampedInt(link, "bedrooms", in.bedrooms, 1, 12);
    if (const auto n = parseInt(find(link, "toilets"))) in.toilets = static_cast<int>(std::clamp<long long>(*n, 1, 12));
    if (const std::string* s = find(link, "basement")) in.basement = isOn(s);
    if (const std::string* s = find(link, "stilt")) in.stilt = isOn(s);
    in.tilt = clampedInt(link, "tilt", in.tilt, -44, 44);
    if (const auto v = parseReal(find(link, "setback"))) in.setback = *v;
    // A usable bearing overrides the link's facing and tilt read above. Saving is off so that
    // setBearing changes in_ alone, without a re-plan halfway through the link.
    if (const auto v = parseReal(find(link, "bearing"))) setBearing(*v, false);

    // 4. Sides, after the bearing: the link's facing and tilt decide them.
    if (const std::string* s = find(link, "sides")) {
        in.sides = letters(*s, {"R", "B", "L"});
    } else if (const std::string* r = find(link, "roads")) {
        // roads names compass sides, which are turned into letters relative to the front; it is
        // read only when sides is absent.
        in.sides = _sidesOf(letters(*r, {"N", "E", "S", "W"}));
    }

    // 5. The other buildings.
    in.homeAbove = clampedInt(link, "home_above", in.homeAbove, 0, 3);
    if (const std::string* s = find(link, "split")) in.split = isOn(s);
    in.aptFloors = clampedInt(link, "apt_floors", in.aptFloors, 2, 40);
    in.flats = clampedInt(link, "flats", in.flats, 1, 8);
    in.bhk = clampedInt(link, "bhk", in.bhk, 1, 5);
    in.towers = clampedInt(link, "towers", in.towers, 0, 24);
    in.villas = clampedInt(link, "villas", in.villas, 0, 200);

    // 6. Corners.
    for (const char* key : {"ne", "se", "sw", "nw"}) {
        const std::string* s = find(link, key);
        if (!s) continue;
        // A stored value that is not an object is replaced by an empty map. Below, any word but
        // cut or extended removes the corner's entry.
        Dyn corners = in.corners.is_object() ? in.corners : Dyn::object();
        const std::string code = upper(key);
        if (*s == "cut" || *s == "extended") corners[code] = *s;
        else corners.erase(code);
        in.corners = std::move(corners);
    }

    // 7. A plot-size link always means a plain rectangle.
    if (a || b) {
        in.points = Dyn::array();
        // With save off no update follows to clear the targets, so it is done here.
        in.targets = Dyn::object();
    }

    // 8.
    if (save) update(nullptr);
}

}  // namespace nak
