// Symbolic furniture laid out as fixed fractions of a room's rectangle:
// business pieces first, then the home rules (bed head to the south or west,
// stove in the south-east facing east, WC seated north–south).
#include "engine/furniture.h"

#include <initializer_list>
#include <string>

#include "engine/compass.h"
#include "engine/numerics.h"

namespace nak {

namespace {

// The piece-adding operation: one piece from fractions of the room rect,
// extra keys copied in after "h".
class PieceAdder {
public:
    // Both arguments are kept as references, so the rect and the output list must outlive the
    // adder.
    PieceAdder(const std::array<double, 4>& rect, Dyn& out) : r_(rect), out_(out) {}

    // Positions are offset by the room's corner, sizes only scaled: in a room with x = 10 and w =
    // 20, fx = 0.1 and fw = 0.5 give x = 12 and w = 10. The result is in the rect's own units.
    void operator()(const char* kind, double fx, double fy, double fw, double fh,
                    std::initializer_list<std::pair<const char*, const char*>> extra = {}) const {
        // The five keys are new to the piece: appended without a search.
        Dyn p = Dyn::object();
        auto& keys = static_cast<Dyn::object_t::Container&>(p.get_ref<Dyn::object_t&>());
        keys.reserve(5 + extra.size());
        keys.emplace_back("g", kind);
        keys.emplace_back("x", _r4(r_[0] + fx * r_[2]));
        keys.emplace_back("y", _r4(r_[1] + fy * r_[3]));
        keys.emplace_back("w", _r4(fw * r_[2]));
        keys.emplace_back("h", _r4(fh * r_[3]));
        // Extras go through a key lookup, so one named like a key already set would replace its
        // value instead of adding a second entry.
        for (const auto& [k, v] : extra) p[k] = v;
        out_.push_back(std::move(p));
    }

private:
    const std::array<double, 4>& r_;
    Dyn& out_;
};

// A keyword matches anywhere in the text, even inside a longer word, and case counts, so callers
// pass lower-case text. "bed" thus also finds "bedroom".
bool has(const std::string& text, std::initializer_list<std::string_view> keywords) {
    for (std::string_view kw : keywords)
        if (text.find(kw) != std::string::npos) return true;
    return false;
}

// Business rooms; true when a row furnished the room.
bool _premiseFurniture(const std::string& s, const PieceAdder& add) {
    // The first matching row wins, so the order of rows is part of the rules. "spare parts"
    // contains "spa" but gets boxes, because the row with "spare" is tested before the one with
    // "spa"; moving rows or adding short keywords can change other rooms.
    if (has(s, {"cash", "billing", "counter", "pharmacy", "valuation"})) {
        add("counter", 0.12, 0.62, 0.76, 0.14);
        add("chair", 0.42, 0.36, 0.16, 0.16);
    } else if (has(s, {"cold"})) {
        for (double fx : {0.1, 0.4, 0.7}) add("fridge", fx, 0.15, 0.22, 0.3);
    } else if (has(s, {"display", "sales", "gallery", "glass", "shops", "shelves", "fruits", "anchor"})) {
        // Three parallel counters, each 0.8 of the width, leave a tenth of the room free at either
        // side.
        for (double fy : {0.15, 0.45, 0.75}) add("counter", 0.1, fy, 0.8, 0.1);
    } else if (has(s, {"stock", "inventory", "raw material", "finished goods", "spare", "vault", "strong room",
                       "records", "dry store"})) {
        add("boxes", 0.15, 0.2, 0.3, 0.3);
        add("boxes", 0.55, 0.2, 0.3, 0.3);
        add("boxes", 0.15, 0.58, 0.3, 0.3);
    } else if (has(s, {"reception", "waiting", "breakout", "customer"})) {
        add("desk", 0.15, 0.15, 0.5, 0.16);
        add("sofa", 0.12, 0.66, 0.6, 0.2);
    } else if (has(s, {"workstation"})) {
        // Four desks in a two by two grid: the left pair ends at 0.08 + 0.38 = 0.46 and the right
        // pair starts at 0.54, leaving an aisle of 0.08 between them.
        add("desk", 0.08, 0.12, 0.38, 0.14);
        add("desk", 0.54, 0.12, 0.38, 0.14);
        add("desk", 0.08, 0.55, 0.38, 0.14);
        add("desk", 0.54, 0.55, 0.38, 0.14);
    } else if (has(s, {"boardroom", "meeting"})) {
        add("dtable", 0.18, 0.28, 0.64, 0.44);
    } else if (has(s, {"cabin", "directors", "manager", "admin", "planning", "consult", "qc", "accounts"})) {
        add("desk", 0.2, 0.18, 0.56, 0.18);
        add("chair", 0.4, 0.42, 0.16, 0.16);
    } else if (has(s, {"assembly", "workshop", "lab"})) {
        add("boxes", 0.1, 0.2, 0.35, 0.3);
        add("boxes", 0.55, 0.2, 0.35, 0.3);
        add("counter", 0.1, 0.7, 0.8, 0.12);
    } else if (has(s, {"boiler", "bakery"})) {
        add("stove", 0.3, 0.3, 0.4, 0.36);
    } else if (has(s, {"canteen", "seating", "food court"})) {
        add("dtable", 0.12, 0.18, 0.32, 0.26);
        add("dtable", 0.56, 0.18, 0.32, 0.26);
        add("dtable", 0.12, 0.6, 0.32, 0.26);
        add("dtable", 0.56, 0.6, 0.32, 0.26);
    } else if (has(s, {"escalator"})) {
        add("stairs", 0.25, 0.12, 0.5, 0.76);
    } else if (has(s, {"atrium"})) {
        add("water", 0.3, 0.3, 0.4, 0.4);
    } else if (has(s, {"styling"})) {
        add("counter", 0.1, 0.06, 0.8, 0.08);
        for (double fx : {0.12, 0.42, 0.72}) add("chair", fx, 0.24, 0.16, 0.16);
    } else if (has(s, {"ward", "treatment", "spa", "operation"})) {
        // Both beds have their head to the west whatever the zone, since this function is not
        // given the zone.
        add("bed", 0.08, 0.2, 0.36, 0.6, {{"head", "W"}});
        add("bed", 0.56, 0.2, 0.36, 0.6, {{"head", "W"}});
    } else if (has(s, {"cctv", "server"})) {
        add("boxes", 0.3, 0.3, 0.4, 0.4);
    } else if (has(s, {"pantry"})) {
        add("counter", 0.62, 0.1, 0.1, 0.8);
        add("stove", 0.6, 0.66, 0.3, 0.24);
        add("sink", 0.1, 0.08, 0.26, 0.14);
    } else if (has(s, {"wash basin"})) {
        add("basin", 0.12, 0.2, 0.3, 0.2);
        add("basin", 0.56, 0.2, 0.3, 0.2);
    } else if (has(s, {"delivery"})) {
        add("car", 0.14, 0.3, 0.7, 0.42);
    } else {
        // Reached only when no keyword matched; false sends the label on to the home rules.
        return false;
    }
    return true;
}

// Here too the first match wins: "kitchen / dining" is furnished as a kitchen and gets no dining
// table. A label that matches nothing adds no pieces, which leaves the room's list empty.
void homeFurniture(const std::string& s, std::string_view zone, const PieceAdder& add) {
    if (has(s, {"master", "bedroom", "bed", "children", "guest room"})) {
        // The three southern zones put the bed head to the south; any other zone, an empty one
        // included, puts it to the west. The bed's fractions swap with the direction, from 0.52 by
        // 0.58 to 0.58 by 0.52.
        if (zone == "SW" || zone == "S" || zone == "SE") {
            add("bed", 0.1, 0.34, 0.52, 0.58, {{"head", "S"}});
            add("wardrobe", 0.06, 0.06, 0.16, 0.5);
        } else {
            add("bed", 0.34, 0.1, 0.58, 0.52, {{"head", "W"}});
            add("wardrobe", 0.06, 0.62, 0.5, 0.16);
        }
    } else if (has(s, {"kitchen"})) {
        add("counter", 0.62, 0.1, 0.1, 0.82);
        // The stove spans 0.6 to 0.9 of the width and 0.66 to 0.9 of the height, crossing the
        // counter strip that runs from 0.62 to 0.72.
        add("stove", 0.6, 0.66, 0.3, 0.24, {{"note", "SE · face E"}});
        add("sink", 0.1, 0.08, 0.26, 0.14);
        add("fridge", 0.08, 0.66, 0.22, 0.26);
    } else if (has(s, {"living", "drawing", "lounge", "family"})) {
        add("sofa", 0.1, 0.66, 0.62, 0.22);
        add("sofaL", 0.78, 0.24, 0.14, 0.5);
        add("tv", 0.14, 0.08, 0.5, 0.07);
    } else if (has(s, {"dining"})) {
        add("dtable", 0.26, 0.28, 0.48, 0.44);
    } else if (has(s, {"pooja", "mandir", "temple", "tulsi"})) {
        add("temple", 0.3, 0.16, 0.4, 0.6);
    } else if (has(s, {"toilet", "bath", "washroom", "wc"})) {
        add("wc", 0.58, 0.6, 0.28, 0.32, {{"note", "sit N–S"}});
        add("basin", 0.1, 0.08, 0.26, 0.16);
        add("shower", 0.1, 0.58, 0.26, 0.34);
    } else if (has(s, {"study", "office", "desk"})) {
        add("desk", 0.16, 0.14, 0.54, 0.18);
        add("chair", 0.36, 0.4, 0.16, 0.16);
    } else if (has(s, {"stair", "lift"})) {
        add("stairs", 0.22, 0.14, 0.5, 0.72);
    } else if (has(s, {"store", "storage", "boxes"})) {
        add("boxes", 0.2, 0.24, 0.56, 0.56);
    } else if (has(s, {"parking", "car", "stilt"})) {
        add("car", 0.14, 0.3, 0.7, 0.42);
    } else if (has(s, {"tank", "sump", "borewell", "water", "well"})) {
        // The short keyword "well" also matches inside longer words, so this row stays near the
        // end, after the more specific rooms.
        add("water", 0.3, 0.3, 0.4, 0.4);
    } else if (has(s, {"solar"})) {
        add("solar", 0.2, 0.24, 0.6, 0.5);
    }
}

}  // namespace

Dyn furnitureFor(std::string_view label, std::string_view zone, const std::array<double, 4>& rect) {
    Dyn out = Dyn::array();
    const std::string s = lower(label);
    PieceAdder add(rect, out);
    // Business rules get the first say: "cold storage" receives fridges and never reaches the home
    // row for "storage". The pieces land in out through the reference held by add.
    if (!_premiseFurniture(s, add)) homeFurniture(s, zone, add);
    return out;
}

}  // namespace nak
