/*
 * Rates how well a plan's rooms suit the sixteen compass sectors and the centre. zoneBalance reads
 * a whole plan, balanceOf and _balanceScore take ready items, and each turns its input into Item
 * values for balance(). There the items are placed in zones, every zone gets one status, and the
 * statuses give the records, the element scores and the total. Labels are judged by the words they
 * contain. Missing numbers count as 0 and an unreadable outline as none.
 */
#include "engine/balance.h"

#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chakra.h"
#include "engine/geometry.h"
#include "engine/compass.h"
#include "engine/guide.h"
#include "engine/numerics.h"

namespace nak {

namespace {

// ---- word lists (lower-case; a label matches when it contains a word) ----

constexpr std::array<std::string_view, 40> kCentreBurden = {
    "stair", "toilet", "wash", "bath", "wc", "store", "storage", "godown", "stock", "kitchen",
    "pantry", "boiler", "furnace", "genset", "dg ", "transformer", "electrical", "septic", "sump", "tank",
    "lift", "core", "machinery", "heavy", "vault", "locker", "strong room", "server", "pillar", "pool",
    "fountain", "water", "assembly", "production", "raw material", "workshop", "garage", "warehouse", "spare",
    "generator"};

// These words override the burden list: "Open kitchen" in the centre is no issue. The array size
// has to equal the number of words, since a short list would leave empty entries, and an empty
// word is contained in every label.
constexpr std::array<std::string_view, 7> kOpenSpace = {"open", "court", "atrium", "garden", "lawn", "central park",
                                                        "tulsi"};

// Uses that leave the centre "open" rather than "weak". The burden words are tested first, so
// "Lift lobby" counts as a burden.
constexpr std::array<std::string_view, 19> kLightUse = {
    "living", "drawing", "lounge", "hall", "display", "sales", "reception", "waiting", "dining", "corridor",
    "passage", "lobby", "pooja", "temple", "entrance", "play", "gallery", "shops", "seating"};

constexpr std::array<std::string_view, 19> kHeavyWeight = {
    "master", "bedroom", "store", "storage", "stair", "godown", "stock", "vault", "strong room", "locker",
    "overhead tank", "boiler", "genset", "furnace", "machinery", "assembly", "production", "raw material", "tower"};

// Overrides the heavy list: "Pooja store" contains "store" but adds no weight.
constexpr std::array<std::string_view, 20> kWeightExempt = {
    "open", "courtyard", "garden", "balcony", "pooja", "living", "drawing", "entrance", "reception", "display",
    "lounge", "sump", "water", "tulsi", "waiting", "pool", "lawn", "park", "play", "temple"};

// ---- zone and element texts ----

constexpr std::array<std::string_view, 16> kZoneTips = {
    "Activate with a moving-water feature/aquarium and blue-green tones; keep it open and metallic (Kubera).",
    "Keep spotless; a copper vessel of water, medicinal plants and white/light-blue strengthen health.",
    "Keep empty, light and clean; a small water body, a diya and meditation — never red or heavy here.",
    "Green plants, entertainment and an active, clutter-free corner lift fun and recreation.",
    "Let in morning sunlight, keep it open, add green plants and a family photo for social ties.",
    "Keep it minimal and cool-toned to calm over-thinking; remove clutter and clashing colours.",
    "Keep well-lit with red/orange; the kitchen fire and electricals belong here — never water.",
    "Energise with red tones and a strong, confident image (sport/achievement); keep it active.",
    "Keep it heavy and red; display awards and trophies here to boost fame and recognition.",
    "Place the dustbin/waste here to control expenditure; keep nothing valuable in this zone.",
    "Put the heaviest almirah and a couple's photo here in earthy tones; keep it closed and stable.",
    "Books, a study desk and a savings safe in yellow/earthy tones deepen education and savings.",
    "Keep it functional with metallic tones (dining/storage); balance its weight against the east.",
    "The toilet/bathroom here aids release; keep it clean in grey tones to detox stuck energy.",
    "Keep air moving with white/silver; cash-out, finished goods and a metal object aid support and banking.",
    "Keep it clean and fresh with soft/romantic tones and flowers to strengthen attraction and bonds.",
};

constexpr std::string_view kCentreName = "Brahmasthan (Centre)";
constexpr std::string_view kCentreElement = "Space";
constexpr std::string_view kCentreGoverns =
    "The nucleus of energy — overall health, harmony and prosperity of the whole home";
constexpr std::string_view kCentreTip = "Keep open, clean, well-lit and empty — a courtyard or open space is ideal";

struct ElementRow {
    std::string_view element, name, color, tip;
};

// The first column must match the element names of kZones and kCentreElement exactly; an element
// that matches no zone would score 0.
constexpr std::array<ElementRow, 5> kElements = {{
    {"Water", "Water (Jal)", "Blue",
     "Keep the north-east clean and light; a water feature, aquarium or blue tones activate it."},
    {"Fire", "Fire (Agni)", "Red / Orange",
     "Place the kitchen, stove and electricals in the south-east; use warm reds and good lighting."},
    {"Earth", "Earth (Prithvi)", "Brown / Yellow",
     "Keep the south-west heavy, closed and higher; earthen tones and the master bedroom here."},
    {"Air", "Air (Vayu)", "White / Grey",
     "Ventilate the north-west; keep it active — guest room, movement, fresh air."},
    {"Space", "Space (Akash)", "White",
     "Keep the Brahmasthan (centre) open, uncluttered and airy so energy can spread."},
}};

// The values index the two tables below, so all three must keep the same order.
enum Status { kBalanced, kOpen, kExcess, kWeak, kDisturbed };
constexpr std::array<std::string_view, 5> kStatusText = {"balanced", "open", "excess", "weak", "disturbed"};
// What a zone adds to the scores: a balanced one counts in full, a disturbed one nothing.
constexpr std::array<double, 5> kStatusWeight = {1.0, 0.75, 0.4, 0.35, 0.0};

constexpr int kCentre = 16;  // index of "C" after the sixteen compass zones

// pyInt that saturates instead of raising (an overflowed product must not
// throw out of an analysis).
long long safeInt(double v) {
    if (std::isnan(v)) return 0;
    if (std::isinf(v)) return v > 0 ? LLONG_MAX : LLONG_MIN;
    return pyInt(v);
}

// The "Ground Floor" entry's payload of a floor list ([name, payload] pairs), or null.
const Dyn* groundEntry(const Dyn* floors) {
    // The first entry with that name wins. The pointer leads into the caller's list and holds only
    // while that list is unchanged.
    if (!floors || !floors->is_array()) return nullptr;
    for (const auto& f : *floors)
        if (f.is_array() && f.size() >= 2 && f[0].is_string() && f[0].get_ref<const std::string&>() == "Ground Floor")
            return &f[1];
    return nullptr;
}

// Empty records with room for n entries, so that building them does not regrow.
Dyn objectOf(size_t n) {
    Dyn d = Dyn::object();
    d.get_ref<Dyn::object_t&>().reserve(n);
    return d;
}
Dyn arrayOf(size_t n) {
    Dyn d = Dyn::array();
    d.get_ref<Dyn::array_t&>().reserve(n);
    return d;
}

// A tilt in whole degrees, kept in a sane range.
int wholeTilt(double tilt) {
    // The limits come before the cast because converting a double beyond int's range is undefined;
    // NaN and infinity count as no tilt.
    if (!std::isfinite(tilt)) return 0;
    if (tilt > 1e6) tilt = 1e6;
    if (tilt < -1e6) tilt = -1e6;
    return static_cast<int>(pyRound(tilt));
}

// Positions are fractions of the plot, from 0 at the north-west corner to 1, and x, y is the
// item's middle.
struct Item {
    std::string label;
    double x = 0, y = 0, area = 0;
    std::optional<double> zx, zy;  // the point that stands for the item when its zone is taken
};

// Nothing is returned for a missing or non-numeric value, so the caller can tell it from a real 0
// and fall back on the item's middle.
std::optional<double> optNum(const Dyn& m, const char* key) {
    const Dyn& v = field(m, key);
    if (v.is_number()) return v.get<double>();
    return std::nullopt;
}

// Step 1. The share of each of the sixteen sectors.
std::array<ZoneShare, 16> sectorShares(double length, double breadth, double tilt, const Poly* poly) {
    try {
        return chakraZones(length, breadth, wholeTilt(tilt), poly);
    } catch (const std::exception&) {
        return {};  // an outline the sectors cannot be cut from: every zone even
    }
}

// What the items put in each zone (the sixteen sectors, then the centre).
struct Placement {
    // Index 16 is the centre. zoneRecord moves these lists out, so a zone's status has to be
    // worked out before its record.
    std::array<Dyn, 17> rooms, issues;
    bool centreLight = false, centreOther = false;
    double sw = 0, ne = 0;  // heavy area on either side of the NW–SE diagonal
};

// Step 2. Each item's zone: the centre ninth, else the sector its point's
// bearing falls in; the items a zone should avoid, and the heavy weight.
Placement placeItems(const std::vector<Item>& items, double length, double breadth, double tilt,
                     PlotBalanceMemo* memo) {
    // The verdict depends only on the label and the zone's parent direction, so a memo can keep it
    // across calls: one row per label, one cell per direction.
    auto avoids = [memo](const std::string& label, int zone) {
        const std::string_view parent = kZones[zone].parent;
        if (!memo) return roomVerdict(label, parent) == "avoid";
        const int k = indexOf8(parent);
        auto [it, fresh] = memo->avoid.try_emplace(label);
        // In a cell, -1 means not asked yet, 0 no and 1 yes. A new row must be filled with -1,
        // because zeros would read as "not avoided".
        if (fresh) it->second.fill(-1);
        signed char& v = it->second[static_cast<size_t>(k)];
        if (v < 0) v = roomVerdict(label, parent) == "avoid" ? 1 : 0;
        return v == 1;
    };
    Placement pl;
    // Starting from arrays makes an empty zone come out as an empty list instead of null.
    for (int i = 0; i < 17; ++i) {
        pl.rooms[i] = Dyn::array();
        pl.issues[i] = Dyn::array();
    }
    const double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    for (const Item& it : items) {
        const std::string low = lower(it.label);
        const double x = it.x, y = it.y;
        int zone;
        // The centre test uses the item's middle even when zx and zy are given. The range is
        // half-open: exactly one third is inside, exactly two thirds outside.
        if (x >= third && x < twoThirds && y >= third && y < twoThirds) {
            zone = kCentre;
        } else {
            // Each coordinate falls back on its own, so an item may bring only one of the two.
            const double px = it.zx.value_or(x), py = it.zy.value_or(y);
            // Fractions are scaled to real lengths before the bearing is taken, otherwise a plot
            // that is not square would skew it. On 40 by 60, the point (0.75, 0.25) gives (10,
            // -15), about 34° off the north-south line instead of 45°.
            const double dx = (px - 0.5) * length, dy = (py - 0.5) * breadth;
            zone = sixteenthOf(bearingOf(dx, dy, tilt));
        }
        pl.rooms[zone].push_back(it.label);
        if (zone == kCentre) {
            // A burden is an issue, an open space leaves no mark, and the rest sets a flag:
            // "Store" is an issue, "Living" sets centreLight, and "Office", found in none of the
            // lists, sets centreOther.
            const bool open = containsAny(low, kOpenSpace);
            if (containsAny(low, kCentreBurden) && !open) {
                pl.issues[zone].push_back(it.label);
            } else if (!open) {
                if (containsAny(low, kLightUse)) pl.centreLight = true;
                else pl.centreOther = true;
            }
        } else if (avoids(it.label, zone)) {
            pl.issues[zone].push_back(it.label);
        }
        // y grows southward, so y > x is the south-west side: a bedroom centred on (0.2, 0.8) adds
        // its area to sw. An item exactly on the diagonal counts for neither side.
        if (containsAny(low, kHeavyWeight) && !containsAny(low, kWeightExempt)) {
            if (y > x) pl.sw += it.area;
            else if (y < x) pl.ne += it.area;
        }
    }
    return pl;
}

// A corner's shape ("extended", "cut", …) by its parent zone; "cut" for a
// zone in the list of cut zones; empty when neither says.
std::string_view cornerOf(const Dyn& corners, const Dyn& cutZones, std::string_view parent) {
    if (corners.is_object()) {
        for (auto c = corners.begin(); c != corners.end(); ++c)
            if (c.key() == parent) {
                // The returned view points into corners, which must outlive it. A shape that is
                // not a string ends the search, and the list of cut zones then decides.
                if (c->is_string()) return c->get_ref<const std::string&>();
                break;
            }
    }
    if (cutZones.is_array())
        for (const auto& z : cutZones)
            if (z.is_string() && z.get_ref<const std::string&>() == parent) return "cut";
    return {};
}

// Step 3. The centre's status: disturbed by a burden, weak when used for
// anything but light use, open when only lightly used.
Status centreStatus(const Placement& pl) {
    // The worst finding is tested first, so one burden outweighs any light use; a centre with
    // nothing in it is balanced.
    if (!pl.issues[kCentre].empty()) return kDisturbed;
    if (pl.centreOther) return kWeak;
    if (pl.centreLight) return kOpen;
    return kBalanced;
}

// Step 3. A sector's status from its issues, its corner and its share; the
// south-west half is weak when the weight leans north-east.
Status sectorStatus(int i, const Placement& pl, std::string_view corner, const ZoneShare& share, bool weightOk) {
    const std::string_view parent = kZones[i].parent;
    const bool isNE = parent == "NE";
    const std::string_view size = share.size;
    Status st;
    // The first match decides, so the order ranks the causes: an avoided room beats a cut corner,
    // which beats the sector's size. The north-east is never in excess: when extended or large it
    // goes on to the later tests, and with no rooms and a share that is not small it ends as open.
    if (!pl.issues[i].empty()) st = kDisturbed;
    else if (corner == "cut") st = kWeak;
    else if (corner == "extended" && !isNE) st = kExcess;
    else if (size == "small") st = kWeak;
    else if (size == "large" && !isNE) st = kExcess;
    else if (!pl.rooms[i].empty()) st = kBalanced;
    else st = kOpen;
    // Only the two good statuses are lowered here; weak, excess and disturbed keep their own
    // cause.
    if ((parent == "SW" || parent == "S" || parent == "W") && !weightOk && (st == kBalanced || st == kOpen))
        st = kWeak;
    return st;
}

// Step 4. One zone's record.
Dyn zoneRecord(int i, Placement& pl, Status st, std::string_view corner, const ZoneShare& share) {
    const bool centre = i == kCentre;
    // Room for nine common fields and the four share fields, which the centre goes without.
    Dyn z = objectOf(13);
    z["code"] = centre ? std::string_view("C") : zones16[i];
    // Moved rather than copied, so a zone's record can be built only once from a Placement.
    z["rooms"] = std::move(pl.rooms[i]);
    z["status"] = kStatusText[st];
    z["issues"] = std::move(pl.issues[i]);
    z["name"] = centre ? kCentreName : kZones[i].name;
    z["element"] = centre ? kCentreElement : kZones[i].element;
    z["governs"] = centre ? kCentreGoverns : kZones[i].governs;
    z["tip"] = centre ? kCentreTip : kZoneTips[i];
    z["corner"] = corner;
    if (!centre) {
        z["area"] = share.area;
        z["pct"] = share.pct;
        z["ref"] = share.ref;
        z["size"] = share.size;
    }
    return z;
}

// Step 5. Each element's score: the mean weight of its zones' statuses.
Dyn elementsOf(const std::array<Status, 17>& status) {
    Dyn elements = arrayOf(kElements.size());
    for (const auto& e : kElements) {
        double sum = 0;
        int count = 0;
        Dyn codes = arrayOf(5);
        for (int i = 0; i < 17; ++i) {
            const std::string_view el = i == kCentre ? kCentreElement : kZones[i].element;
            if (el != e.element) continue;
            sum += kStatusWeight[status[i]];
            ++count;
            codes.push_back(i == kCentre ? std::string_view("C") : zones16[i]);
        }
        // With three zones that are balanced, open and disturbed, (1 + 0.75 + 0) × 100 / 3 gives
        // 58, which reads as "weak" below. The count is tested first to avoid dividing by zero.
        const long long score = count == 0 ? 0 : pyInt(sum * 100 / count);
        Dyn m = objectOf(7);
        m["element"] = e.element;
        m["name"] = e.name;
        m["score"] = score;
        m["status"] = score >= 80 ? "balanced" : (score >= 50 ? "weak" : "disturbed");
        m["zones"] = std::move(codes);
        m["color"] = e.color;
        m["tip"] = e.tip;
        elements.push_back(std::move(m));
    }
    return elements;
}

// lean: only the centre's zone record, the score and the courtyard flag.
Dyn balance(const std::vector<Item>& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, double length,
            double breadth, double tilt, const Poly* poly, bool lean = false, PlotBalanceMemo* memo = nullptr,
            const Dyn& dims = Dyn()) {
    std::array<ZoneShare, 16> ch;
    // The stored shares are reused only while dims equals the value they were computed for. With
    // an outline they are computed afresh on each call and the memo's copy is left alone.
    if (memo && !poly) {
        if (!memo->shares || memo->sharesDims != dims) {
            memo->shares = sectorShares(length, breadth, tilt, poly);
            memo->sharesDims = dims;
        }
        ch = *memo->shares;
    } else {
        ch = sectorShares(length, breadth, tilt, poly);
    }
    Placement pl = placeItems(items, length, breadth, tilt, memo);
    // Equal weights pass, and so does a plan with no heavy rooms at all.
    const bool weightOk = pl.sw >= pl.ne;

    std::array<Status, 17> status{};
    Dyn zones = arrayOf(17);
    // The centre has no sector share; this blank one only fills the argument, and zoneRecord
    // writes none of it for the centre.
    static const ZoneShare kNoShare{};
    for (int i = 0; i < 17; ++i) {
        const bool centre = i == kCentre;
        const ZoneShare& share = centre ? kNoShare : ch[i];
        const std::string_view corner = cornerOf(corners, cutZones, centre ? std::string_view("C") : kZones[i].parent);
        // Must come before zoneRecord, which empties the room and issue lists that the status is
        // read from.
        status[i] = centre ? centreStatus(pl) : sectorStatus(i, pl, corner, share, weightOk);
        // In lean mode the sector records are skipped but their statuses are still worked out,
        // because the score needs all seventeen.
        if (!lean || centre) zones.push_back(zoneRecord(i, pl, status[i], corner, share));
    }

    // Step 6. The whole plan's score and band.
    double total = 0;
    for (Status s : status) total += kStatusWeight[s];
    // Nine balanced, six open and two disturbed zones add up to 13.5, and 13.5 × 100 / 17 gives
    // 79, in the "Good" band. Each zone counts alike, whatever its share of the plot.
    const long long score = pyInt(total * 100 / 17);
    if (lean) {
        Dyn out = objectOf(3);
        out["zones"] = std::move(zones);
        out["score"] = score;
        out["courtyard"] = courtyard;
        return out;
    }
    Dyn elements = elementsOf(status);
    const char* band = score >= 85 ? "Excellent" : score >= 70 ? "Good" : score >= 50 ? "Fair" : "Needs care";

    Dyn weight = Dyn::object();
    // Area fractions are reported as whole hundredths of the plot; the comparison in weightOk used
    // the unrounded sums.
    weight["sw"] = safeInt(pl.sw * 100);
    weight["ne"] = safeInt(pl.ne * 100);
    weight["ok"] = weightOk;

    Dyn out = objectOf(7);
    out["zones"] = std::move(zones);
    out["elements"] = std::move(elements);
    out["score"] = score;
    out["band"] = band;
    out["weight"] = std::move(weight);
    out["courtyard"] = courtyard;
    out["chakra"] = true;
    return out;
}

}  // namespace

namespace {

// The balance never fails: an outline that is not a list of [x, y] pairs
// counts as no outline (the plot's rectangle).
bool readOutline(const Dyn& pts, Poly& out) {
    // On failure out is left as it was, because the assignment happens only after the conversion
    // has succeeded.
    try {
        out = polyFromDyn(pts);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

// Returns pointers into plan, valid only while the plan lives unchanged. Once "rooms_floors" has a
// ground entry the function stops there, even with no rectangles in it; "bp_floors" is the
// fallback. The blueprint flag tells the caller which field names the rectangles use.
std::vector<const Dyn*> _groundRefs(const Dyn& plan, bool& blueprint) {
    std::vector<const Dyn*> out;
    blueprint = false;
    if (const Dyn* g = groundEntry(&field(plan, "rooms_floors"))) {
        if (const Dyn& rects = field(*g, "rects"); rects.is_array()) {
            out.reserve(rects.size());
            for (const auto& r : rects) out.push_back(&r);
        }
        return out;
    }
    if (const Dyn* g = groundEntry(&field(plan, "bp_floors")); g && g->is_array()) {
        blueprint = true;
        out.reserve(g->size());
        for (const auto& r : *g) out.push_back(&r);
    }
    return out;
}

// Room rectangles carry a "court" flag, while blueprint ones mark a court by the code "C".
bool _isCourt(const Dyn& rect, bool blueprint) {
    if (!blueprint) return flagOf(rect, "court");
    const Dyn& code = field(rect, "code");
    return code.is_string() && code.get_ref<const std::string&>() == "C";
}

// Gives both rectangle forms the same field names, so that a reader need not know the source. The
// fields pz, zx and zy are added only for the "rooms_floors" form.
Dyn groundRects(const Dyn& plan) {
    bool bp = false;
    const std::vector<const Dyn*> refs = _groundRefs(plan, bp);
    Dyn out = Dyn::array();
    for (const Dyn* rp : refs) {
        const Dyn& r = *rp;
        Dyn m = objectOf(11);
        m["x"] = field(r, bp ? "bx" : "x");
        m["y"] = field(r, bp ? "by" : "y");
        m["w"] = field(r, bp ? "bw" : "w");
        m["h"] = field(r, bp ? "bh" : "h");
        m["label"] = field(r, "label");
        m["code"] = field(r, "code");
        m["door"] = field(r, "door");
        m["court"] = _isCourt(r, bp);
        if (!bp) {
            const Dyn& pz = field(r, "pz");
            // Without a "pz" of its own, a rectangle takes its "code" in that place.
            m["pz"] = !pz.is_null() ? pz : field(r, "code");
            m["zx"] = field(r, "zx");
            m["zy"] = field(r, "zy");
        }
        out.push_back(std::move(m));
    }
    return out;
}

Dyn zoneBalance(const Dyn& plan) {
    bool bp = false;
    const std::vector<const Dyn*> refs = _groundRefs(plan, bp);
    std::vector<Item> items;
    items.reserve(refs.size() + 2);
    bool courtyard = false;
    for (const Dyn* rp : refs) {
        const Dyn& r = *rp;
        // A court is not placed as an item: it only sets the flag, so it is never an issue and
        // adds no weight.
        if (_isCourt(r, bp)) {
            courtyard = true;
            continue;
        }
        const double x = numberOf(r, bp ? "bx" : "x", 0), y = numberOf(r, bp ? "by" : "y", 0);
        const double w = numberOf(r, bp ? "bw" : "w", 0), h = numberOf(r, bp ? "bh" : "h", 0);
        Item it;
        it.label = textOf(r, "label");
        // The stored x and y are the rectangle's north-west corner; half the size leads to its
        // middle: x = 0.6 and w = 0.3 give 0.75.
        it.x = x + w / 2;
        it.y = y + h / 2;
        it.area = w * h;
        if (!bp) {
            it.zx = optNum(r, "zx");
            it.zy = optNum(r, "zy");
        }
        items.push_back(std::move(it));
    }
    // Site utilities are placed and checked like rooms, but with area 0 they cannot tip the weight
    // comparison.
    if (const Dyn& utils = field(plan, "site_utils"); utils.is_array()) {
        for (const auto& u : utils) {
            const double x = numberOf(u, "x", 0), y = numberOf(u, "y", 0), w = numberOf(u, "w", 0), h = numberOf(u, "h", 0);
            Item it;
            it.label = textOf(u, "name");
            it.x = x + w / 2;
            it.y = y + h / 2;
            it.area = 0.0;
            items.push_back(std::move(it));
        }
    }
    Poly poly;
    bool hasPoly = false;
    // A stored outline counts only when the plan is flagged irregular; otherwise the plain
    // rectangle is used.
    if (flagOf(plan, "irregular")) {
        if (const Dyn& p = field(plan, "poly"); p.is_array()) hasPoly = readOutline(p, poly);
    }
    return balance(items, mapOf(plan, "corners"), listOf(plan, "cut_zones"), courtyard, numberOf(plan, "length", 0),
                   numberOf(plan, "breadth", 0), numberOf(plan, "tilt", 0), hasPoly ? &poly : nullptr);
}

// The same test that placeItems applies to items in the centre. The label must already be
// lower-case, as the word lists are.
bool centreHeavy(std::string_view lowerLabel) {
    return containsAny(lowerLabel, kCentreBurden) && !containsAny(lowerLabel, kOpenSpace);
}

namespace {

// Here x and y already are the item's middle, unlike in zoneBalance, where they are a rectangle's
// corner.
Dyn balanceOfItems(const Dyn& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, const Dyn& dims,
                   bool lean, PlotBalanceMemo* memo = nullptr) {
    std::vector<Item> list;
    if (items.is_array()) {
        list.reserve(items.size());
        for (const auto& d : items) {
            Item it;
            it.label = textOf(d, "label");
            it.x = numberOf(d, "x", 0);
            it.y = numberOf(d, "y", 0);
            it.area = numberOf(d, "area", 0);
            it.zx = optNum(d, "zx");
            it.zy = optNum(d, "zy");
            list.push_back(std::move(it));
        }
    }
    Poly poly;
    // dims holds length, breadth, tilt and, optionally, the outline as its fourth entry. An
    // outline that cannot be read leaves the plain rectangle in use.
    const bool hasPoly = dims.is_array() && dims.size() >= 4 && dims[3].is_array() && readOutline(dims[3], poly);
    return balance(list, corners, cutZones, courtyard, numberAt(dims, 0, 0), numberAt(dims, 1, 0), numberAt(dims, 2, 0),
                   hasPoly ? &poly : nullptr, lean, memo, dims);
}

}  // namespace

Dyn balanceOf(const Dyn& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, const Dyn& dims) {
    return balanceOfItems(items, corners, cutZones, courtyard, dims, false);
}

// The lean form: its "zones" list holds just the centre, at index 0 instead of 16. A memo may be
// passed to speed up repeated calls; with null everything is computed anew.
Dyn _balanceScore(const Dyn& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, const Dyn& dims,
                  PlotBalanceMemo* memo) {
    return balanceOfItems(items, corners, cutZones, courtyard, dims, true, memo);
}

}  // namespace nak
