// The room guide tables: one entry of Vediza advice per kind of room, the
// keyword rows that map a free-text label to an entry, and the fixture lists
// of kitchens and toilets.
#include "engine/guide.h"

#include <array>
#include <string>
#include <vector>

#include "engine/compass.h"

namespace nak {

namespace {

using Zones = std::vector<std::string_view>;

// The texts are views of the string literals in guideTable, so an entry owns none of them. A
// string built at run time must not be put here, because the view would outlive it.
struct GuideEntry {
    // room doubles as the lookup key: a KeywordRow points to its entry by spelling this name
    // exactly, so renaming a room here means changing the keyword row as well.
    std::string_view room, icon;
    // Zone codes are compared as whole, case-sensitive texts. A zone that stands in none of the
    // three lists is judged neutral, so leaving one out is a decision too.
    Zones ideal, good, bad;
    std::string_view note, remedy;
};

// One line of advice inside a room: what the fixture is, which side or corner it belongs on, and
// how to place it. The where text is for display only and is not parsed here.
struct Fixture {
    std::string_view item, where, tip;
};

// The room name here is matched against KeywordRow::fixtures, not against GuideEntry::room. The
// toilet list, for example, is called "Toilet / Washroom" while its guide entry is "Bathroom /
// Toilet".
struct FixtureList {
    std::string_view room;
    std::vector<Fixture> items;
};

// Links a label to the tables by name. guide must equal the room of a GuideEntry, and fixtures the
// room of a FixtureList; a guide name that matches no entry makes the label count as having no
// guide.
struct KeywordRow {
    // Keywords must be lower-case, since they are searched for in lower-cased text, and they match
    // anywhere in it: "stair" finds both "Stairs" and "Staircase".
    std::vector<std::string_view> keywords;
    std::string_view guide;
    std::string_view fixtures;  // empty: no fixture list
};

// The order of the guide table is the order of lookup by name.
const std::array<GuideEntry, 15>& guideTable() {
    // Built once, on the first call, and kept until the program ends, so the pointers that guideOf
    // hands out stay valid. The array size must follow the number of rows: a size that is too
    // large would add blank entries at the end without a compile error.
    static const std::array<GuideEntry, 15> table = {{
        {"Main Entrance / Door", "🚪", {"N", "E", "NE", "NW"}, {"W"}, {"SW", "S", "SE"},
         "The main door draws energy in. North, East and North-East entrances are the most auspicious.",
         "For an entrance outside the auspicious north–east arc (as in the south-west, south or south-east), add a "
         "brass Vastu strip / threshold, keep the door well-lit, hang a Panchamukhi Hanuman or a convex mirror "
         "above, and keep the entrance spotless."},
        {"Pooja / Prayer Room", "🪔", {"NE"}, {"N", "E"}, {"S", "SW", "SE"},
         "The north-east (Ishanya) is the sacred corner — idols face west so you pray facing east.",
         "Avoid a temple in the bedroom, under a staircase or sharing a toilet wall; if unavoidable, keep a "
         "curtain/door and a copper pyramid."},
        {"Kitchen", "🍳", {"SE"}, {"NW"}, {"NE", "N", "SW"},
         "Fire belongs in the south-east (Agneya); cook facing east. The stove and sink should not be adjacent.",
         "A kitchen away from the south-east is best relocated there; if it is fixed, keep it very clean, use "
         "earthy/green tones, place a Vastu pyramid, and move the gas stove to the south-east corner of the room."},
        {"Master Bedroom", "🛏️", {"SW"}, {"S", "W"}, {"NE", "SE"},
         "The south-west gives the head of the family stability and control. Sleep with your head to the south.",
         "A master bedroom away from the south-west (as in the north-east or south-east) weakens the head of the "
         "family's authority and rest — use that corner as a pooja or study, keep it light, and shift the couple's "
         "room to the south-west."},
        {"Children's Bedroom", "🧸", {"W", "NW", "E"}, {"N"}, {"SW"},
         "West and north-west suit children; east aids study and growth. Head to east or south while sleeping.",
         "Keep the study table facing east or north; avoid the south-west for children as it burdens them."},
        {"Living / Drawing Room", "🛋️", {"N", "E", "NE"}, {"NW"}, {"SW"},
         "Guests and daily life gather here — the lighter north and east directions keep it welcoming.",
         "Place heavy furniture in the south/west of the room and keep the north-east corner of the room open and "
         "light."},
        {"Dining Room", "🍽️", {"W", "E"}, {"N", "S"}, {"SW", "NE"},
         "Best near the kitchen; eat facing east or north for good digestion.",
         "Avoid dining directly under a beam or toilet; keep a mirror reflecting the dining table to symbolise "
         "abundance."},
        {"Bathroom / Toilet", "🚻", {"NW", "W"}, {"S", "SE"}, {"NE", "SW", "N", "E"},
         "Toilets carry waste energy — keep them out of the sacred and stability corners.",
         "A toilet outside the north-west/west (as in the north-east, south-west, north or east) is a serious "
         "dosha: keep the lid down and door shut, place a bowl of sea salt (replace weekly), use light colours, and "
         "hang a Vastu pyramid or copper strip."},
        {"Study Room", "📚", {"NE", "E", "N"}, {"W"}, {"S", "SW"},
         "Study facing east or north improves focus and memory; keep the desk clutter-free.",
         "Don't sit with your back to the door or a window; place a small pyramid or a green plant on the desk's "
         "south-east."},
        {"Staircase", "🪜", {"S", "SW", "W"}, {"SE"}, {"NE", "N", "E"},
         "Stairs are heavy — keep them in the south/west and rising clockwise.",
         "A staircase away from the south / west is best relocated there; if it is fixed, paint it in light tones, "
         "keep the area below clean (never a toilet or kitchen there), and add a Vastu correction pyramid."},
        {"Store / Heavy Storage", "📦", {"SW", "S", "W"}, {"NW"}, {"NE", "N", "E"},
         "Weight belongs in the south-west to anchor the home.",
         "Keep the north and east light and open; shift heavy almirahs and lofts to the south-west."},
        {"Overhead Water Tank", "💧", {"W", "SW"}, {"S"}, {"NE", "N", "E", "SE"},
         "An overhead tank adds weight — keep it in the west/south-west, never north-east.",
         "Shift the overhead tank to the west or south-west and keep it off the north-east; an underground source "
         "(borewell/sump), by contrast, suits the north-east or north."},
        {"Underground water / Borewell", "🌊", {"NE", "N", "E"}, {"NW"}, {"SW", "S", "SE"},
         "Underground water (borewell, well, sump, tank) in the NE/N/E draws wealth, health and clarity.",
         "Move the borewell/sump to the NE/N/E; never sink underground water in the SW/S/SE — it drains stability. "
         "If fixed, seal it and add a copper correction plate."},
        {"Septic Tank", "🕳️", {"NW", "W"}, {"N"}, {"NE", "SW", "SE", "S"},
         "Place the septic tank in the north-west or the north portion of the west, kept low.",
         "Keep it out of the north-east, south-west, south-east and south; if misplaced, a Vastu consultant's "
         "copper/lead correction plate helps."},
        {"Cash Locker / Safe", "🔐", {"SW"}, {"S", "W"}, {"NE", "SE", "NW"},
         "Keep the safe in the south-west of the room, resting against the south/west wall, opening towards the "
         "north (Kubera).",
         "Keep the locker out of the north-east, south-east and north-west; place it firmly in the south-west, "
         "resting against the south/west wall and opening towards the north."},
    }};
    return table;
}

// Rows are tried in order; the first row with a matching keyword wins.
const std::array<KeywordRow, 16>& keywordTable() {
    // Specific words stand above general ones. "Master Toilet" must reach the toilet row before
    // "master", and "Kids Bedroom" the children's row before plain "bedroom"; moving a row down
    // can change the entry such labels get. A bedroom with no other hint is treated as the master
    // bedroom.
    static const std::array<KeywordRow, 16> table = {{
        {{"septic"}, "Septic Tank", ""},
        {{"sump", "borewell", "underground"}, "Underground water / Borewell", ""},
        {{"overhead tank"}, "Overhead Water Tank", ""},
        {{"stair"}, "Staircase", ""},
        {{"toilet", "bath", "washroom", "wc"}, "Bathroom / Toilet", "Toilet / Washroom"},
        {{"kitchen", "pantry"}, "Kitchen", "Kitchen"},
        {{"pooja", "mandir", "temple"}, "Pooja / Prayer Room", ""},
        {{"master"}, "Master Bedroom", ""},
        {{"children", "kids", "guest room"}, "Children's Bedroom", ""},
        {{"bedroom"}, "Master Bedroom", ""},
        {{"living", "drawing", "lounge", "family"}, "Living / Drawing Room", ""},
        {{"dining"}, "Dining Room", ""},
        {{"study", "library", "office"}, "Study Room", ""},
        {{"store", "storage", "godown", "stock"}, "Store / Heavy Storage", ""},
        {{"locker", "vault", "strong room"}, "Cash Locker / Safe", ""},
        {{"entrance"}, "Main Entrance / Door", ""},
    }};
    return table;
}

const std::array<FixtureList, 2>& fixtureLists() {
    // Only the names given in the fixtures column of keywordTable are looked up here, so a new
    // list has no effect until a keyword row names it.
    static const std::array<FixtureList, 2> lists = {{
        {"Toilet / Washroom",
         {
             {"WC / Toilet seat", "W, S or NW wall",
              "Sit facing NORTH or SOUTH — never facing east or west; seat against the W or S wall."},
             {"Wash basin / Sink", "NE, N, E", "Water fixtures toward the NE/N/E of the room."},
             {"Shower / Bathing area", "E, NE, N", "Bathe on the E/NE/N side."},
             {"Geyser / Water heater", "SE", "The electrical/heat unit in the SE corner."},
             {"Drain / Water outlet", "NE, N, E", "Slope the floor so water drains out toward the NE/N/E."},
             {"Mirror", "N or E wall", "On the N/E wall; not facing the WC or the door."},
             {"Exhaust / Window", "E, N", "Ventilate from the E/N."},
         }},
        {"Kitchen",
         {
             {"Gas stove / Cooktop", "SE corner", "Cook facing EAST; the cooking platform in the SE."},
             {"Sink / Wash basin / Tap", "NE, N",
              "Water in the NE/N — keep it apart from the fire (never beside or facing the stove)."},
             {"Drain / Water outlet", "NE, N, E", "Drain toward the NE/N/E."},
             {"Refrigerator", "SW, S, W", "Fridge in the SW/S/W (or SE); away from the stove."},
             {"Grains / Heavy storage", "SW, S, W", "Store staples and heavy items in the SW/S/W."},
             {"Microwave / Oven / Electricals", "SE, S", "Heat appliances with the fire in the SE/S."},
             {"Drinking water / RO / Filter", "NE, N, E", "Drinking water in the NE/N/E."},
             {"Dining spot (if in kitchen)", "NW, W", "Sit in the NW/W facing east or north."},
         }},
    }};
    return lists;
}

// A linear search is enough, as a list holds a handful of codes at most.
bool inList(const Zones& zones, std::string_view zone) {
    for (std::string_view z : zones)
        if (z == zone) return true;
    return false;
}

// The keyword row of a label: matched on its last " / " piece, lower-cased.
const KeywordRow* keywordRow(std::string_view label) {
    // The last separator counts, spaces included: "Dining / Kitchen" is judged as "Kitchen", while
    // "Dining/Kitchen" is kept whole and still hits the kitchen row, which comes before dining.
    size_t cut = label.rfind(" / ");
    // The 3 is the length of " / ". Only the local view is shortened, so the caller's label is
    // untouched. A label that ends in the separator leaves an empty text, which matches no
    // keyword.
    if (cut != std::string_view::npos) label.remove_prefix(cut + 3);
    const std::string text = lower(label);
    // The row order decides, not the position of the word in the label. The pointer returned leads
    // into the static table, so it outlives the call and needs no freeing.
    for (const KeywordRow& row : keywordTable())
        for (std::string_view kw : row.keywords)
            if (text.find(kw) != std::string::npos) return &row;
    return nullptr;
}

// Goes from label to keyword row to guide entry. Null means that no keyword matched or that the
// row names no existing entry; callers treat both as a label without a guide.
const GuideEntry* guideOf(std::string_view label) {
    const KeywordRow* row = keywordRow(label);
    if (!row) return nullptr;
    for (const GuideEntry& e : guideTable())
        if (e.room == row->guide) return &e;
    return nullptr;
}

// Tests ideal, then good, then bad, so a zone entered in two lists by mistake would get the better
// verdict. For the kitchen, SE gives "ideal", NW "good", NE "avoid" and W "neutral". The views
// returned point to literals and stay valid.
std::string_view verdictOf(const GuideEntry& e, std::string_view zone) {
    if (inList(e.ideal, zone)) return "ideal";
    if (inList(e.good, zone)) return "good";
    if (inList(e.bad, zone)) return "avoid";
    // The centre "C" is in no list of the table, so it ends here for each room, as does an unknown
    // or empty zone code.
    return "neutral";
}

// Copies the codes into strings held by the record and keeps their order. An empty list gives an
// empty array, not null.
Dyn zoneList(const Zones& zones) {
    Dyn out = Dyn::array();
    for (std::string_view z : zones) out.push_back(std::string(z));
    return out;
}

}  // namespace

// Uses the same keyword match and the same verdictOf as roomGuide, which is what keeps the two
// answers equal. Change the matching in one and the other must follow.
std::string_view roomVerdict(std::string_view label, std::string_view zone) {
    const GuideEntry* e = guideOf(label);
    // The empty view is distinct from "neutral": it tells the caller that no guide exists, not
    // that the zone is indifferent.
    return e ? verdictOf(*e, zone) : std::string_view();
}

// Finds the keyword row first, then the guide entry and the optional fixture list that the row
// names, and copies their texts into a new record. The record shares nothing with the tables, so a
// caller may edit it.
Dyn roomGuide(std::string_view label, std::string_view zone) {
    // The row itself is needed here, not just the entry from guideOf, because it also carries the
    // name of the fixture list.
    const KeywordRow* row = keywordRow(label);
    if (!row) return nullptr;
    const GuideEntry* e = nullptr;
    for (const GuideEntry& g : guideTable())
        if (g.room == row->guide) { e = &g; break; }
    if (!e) return nullptr;
    const FixtureList* fl = nullptr;
    // Without a fixture name the search is skipped and fl stays null; the record is still built,
    // since fixtures are optional while the guide entry is not.
    if (!row->fixtures.empty())
        for (const FixtureList& f : fixtureLists())
            if (f.room == row->fixtures) { fl = &f; break; }

    Dyn rec = Dyn::object();
    rec["room"] = std::string(e->room);
    rec["icon"] = std::string(e->icon);
    rec["ideal"] = zoneList(e->ideal);
    rec["good"] = zoneList(e->good);
    rec["bad"] = zoneList(e->bad);
    rec["note"] = std::string(e->note);
    rec["remedy"] = std::string(e->remedy);
    // The one field that depends on the zone; the others are the same for each label that leads to
    // this entry.
    rec["verdict"] = std::string(verdictOf(*e, zone));
    // Created even when there is no list, so the record has a "fixtures" array in either case and
    // readers can loop over it without testing for the key.
    Dyn fixtures = Dyn::array();
    if (fl)
        for (const Fixture& f : fl->items) {
            Dyn item = Dyn::object();
            item["item"] = std::string(f.item);
            item["where"] = std::string(f.where);
            item["tip"] = std::string(f.tip);
            // The item is moved, not copied; it is rebuilt at the top of each pass, so nothing
            // reads it afterwards.
            fixtures.push_back(std::move(item));
        }
    rec["fixtures"] = std::move(fixtures);
    return rec;
}

}  // namespace nak
