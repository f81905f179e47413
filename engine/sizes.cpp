// Usual room areas and the grouping of a zone's labels into room parts.
#include "engine/sizes.h"

#include <array>
#include <string>
#include <vector>

#include "engine/compass.h"

namespace nak {

namespace {

// Keys are written in lower case because targetFor lowers the label before it searches; a key may
// match anywhere inside the label, even in the middle of a word.
struct Usual {
    std::string_view key;
    double area;
};

// Searched in order: the first keyword contained in a label wins, so
// "bedroom" (145) shadows "children" and "kitchen" shadows "kitchenette".
constexpr std::array<Usual, 91> kUsual = {{
    {"cash", 60},         {"billing", 70},      {"counter", 80},        {"display", 220},
    {"sales", 220},       {"gallery", 180},     {"glass", 200},         {"shops", 240},
    {"anchor", 420},      {"atrium", 260},      {"escalator", 120},     {"food court", 280},
    {"reception", 100},   {"waiting", 100},     {"workstation", 260},   {"boardroom", 170},
    {"meeting", 130},     {"accounts", 120},    {"records", 90},        {"server", 50},
    {"md cabin", 160},    {"directors", 170},   {"cabin", 140},         {"breakout", 80},
    {"raw material", 260}, {"assembly", 420},   {"finished goods", 220}, {"boiler", 110},
    {"admin", 150},       {"qc", 100},          {"spare", 120},         {"canteen", 150},
    {"planning", 120},    {"pharmacy", 100},    {"consult", 120},       {"operation", 170},
    {"ward", 240},        {"lab", 90},          {"styling", 170},       {"spa", 150},
    {"treatment", 150},   {"wash basin", 40},   {"fruits", 140},        {"shelves", 240},
    {"cold", 110},        {"bakery", 100},      {"vault", 80},          {"strong room", 100},
    {"valuation", 120},   {"workshop", 140},    {"manager", 130},       {"cctv", 40},
    {"pantry", 60},       {"heavy stock", 220}, {"inventory", 160},     {"stock", 160},
    {"seating", 260},     {"customer", 150},    {"delivery", 90},       {"dry store", 90},
    {"master", 190},      {"bedroom", 145},     {"children", 130},      {"kids", 130},
    {"guest", 120},       {"kitchen", 110},     {"kitchenette", 70},    {"living", 200},
    {"drawing", 150},     {"lounge", 130},      {"family", 140},        {"dining", 130},
    {"pooja", 35},        {"mandir", 35},       {"tulsi", 20},          {"toilet", 45},
    {"bath", 50},         {"washroom", 45},     {"store", 70},          {"storage", 70},
    {"stair", 55},        {"lift", 35},         {"study", 95},          {"office", 110},
    {"parking", 190},     {"balcony", 55},      {"garden", 80},         {"utility", 45},
    {"entrance", 45},     {"passage", 40},      {"solar", 60},
}};

// Labels that make a room private: an entrance never shares such a room.
constexpr std::array<std::string_view, 19> kPrivate = {
    "bed",  "master",  "children", "guest room", "toilet", "bath",  "wash",        "kitchen", "pooja", "mandir",
    "store", "stair",  "utility",  "study",      "vault",  "locker", "strong room", "server", "operation"};

// The view points into the string held by v, so it is valid only while v lives unchanged. A value
// that is not a string reads as an empty label, which matches no keyword and gets the fallback
// area.
std::string_view textOf(const Dyn& v) {
    if (v.is_string()) return v.get_ref<const std::string&>();
    return {};
}

// Matches fragments, not whole words: "bed" covers "Bedroom", and "store" covers "Dry Store" too.
// An empty label counts as public.
bool isPrivate(std::string_view label) {
    std::string low = lower(label);
    for (std::string_view k : kPrivate)
        if (low.find(k) != std::string::npos) return true;
    return false;
}

// A part is always a run of consecutive labels: [first, first + count).
struct Span {
    // count is 2 for an entrance joined to the next label, otherwise 1.
    size_t first, count;
};

// Walk the labels once; an "Entrance" waits for the next label and joins it
// when that one is a public room.
std::vector<Span> partSpans(const Dyn& labels) {
    std::vector<Span> parts;
    if (!labels.is_array()) return parts;
    // While pending is true, the entrance at pendingAt has no span yet. For Entrance, Living,
    // Entrance, Toilet the result is {0,2}, {2,1}, {3,1}: the first entrance joins the living
    // room, the second stays alone because a toilet is private.
    bool pending = false;
    size_t pendingAt = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        std::string_view label = textOf(labels[i]);
        // A second "Entrance" in a row does not start a new wait; it falls through as an ordinary
        // public label and joins the first one in one span of two.
        if (label == "Entrance" && !pending) {
            pending = true;
            pendingAt = i;
            continue;
        }
        // The waiting entrance is pushed before the private room, which keeps the spans in label
        // order; clearing pending then sends the private label to the single-label push below.
        if (pending && isPrivate(label)) {
            parts.push_back({pendingAt, 1});
            pending = false;
        }
        if (pending) parts.push_back({pendingAt, 2});
        else parts.push_back({i, 1});
        pending = false;
    }
    // An entrance at the very end has nothing to join and becomes a part of its own.
    if (pending) parts.push_back({pendingAt, 1});
    return parts;
}

double spanTarget(const Dyn& labels, size_t first, size_t count) {
    // Must come before the first label is read, since an empty part has no labels[first].
    if (count == 0) return 40.0;
    // Labels sharing a part share one room, so the largest area counts and not the sum: Entrance
    // (45) with Living (200) gives 200.
    double best = targetFor(textOf(labels[first]));
    for (size_t i = first + 1; i < first + count; ++i) {
        double t = targetFor(textOf(labels[i]));
        if (t > best) best = t;
    }
    return best;
}

}  // namespace

double targetFor(std::string_view label) {
    std::string low = lower(label);
    // Table order decides between several matches: "Master Bedroom" gets 190 from "master", which
    // stands before "bedroom" (145).
    for (const Usual& u : kUsual)
        if (low.find(u.key) != std::string::npos) return u.area;
    return 100.0;
}

Dyn roomParts(const Dyn& labels) {
    Dyn out = Dyn::array();
    // The spans cover each label exactly once and in order, so joining the parts again gives the
    // input list. Anything but an array yields an empty list.
    for (const Span& s : partSpans(labels)) {
        Dyn part = Dyn::array();
        for (size_t i = s.first; i < s.first + s.count; ++i) part.push_back(labels[i]);
        out.push_back(std::move(part));
    }
    return out;
}

double _zoneTarget(const Dyn& part) {
    if (!part.is_array()) return 40.0;
    return spanTarget(part, 0, part.size());
}

double _zonesTarget(const Dyn& labels) {
    std::vector<Span> parts = partSpans(labels);
    // With no part or a single one there is nothing to add up; this path also gives 40 for an
    // empty list or a value that is not an array.
    if (parts.size() < 2) return _zoneTarget(labels);
    double sum = 0.0;
    // Separate parts need separate space, so their areas add up: Living (200) and Kitchen (110)
    // give 310.
    for (const Span& s : parts) sum += spanTarget(labels, s.first, s.count);
    return sum;
}

}  // namespace nak
