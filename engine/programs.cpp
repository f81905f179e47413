// Room programmes: which rooms go into which compass zone, per floor.
#include "engine/programs.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/compass.h"
#include "utf8/utf8.h"

namespace nak {

// The order matches the rows of kBiz below. Name, tip and programme lookups go through kBiz, so a
// new business needs an entry here and a row there. The key "custom" is in neither list;
// isPremise, bizName and bizTip test for it by name.
const std::array<std::string_view, 10> kBizKeys = {"retail", "mall",    "showroom", "restaurant", "grocery",
                                                   "office", "factory", "clinic",   "salon",      "jewellery"};

namespace {

using utf8::capitalised;
using utf8::collapseSpaces;
using utf8::firstChars;
using utf8::foldCase;
using utf8::trimSpaces;

// A value as text: a text as it is, numbers in their usual printed form,
// null as the empty text when asked for, anything else as its JSON.
std::string asText(const Dyn& v, bool nullEmpty) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return nullEmpty ? std::string() : std::string("null");
    // Numbers and booleans take this path, so a room entry given as 12 becomes a label made of its
    // printed form.
    return writeJson(v);
}

// ---------------------------------------------------------------------------
// Tables.

using ZoneSpec = std::pair<std::string_view, std::initializer_list<std::string_view>>;

// Builds a zone programme: an object from zone name to a list of labels, kept in the order
// written. The text is copied into the result, so the programme doesn't depend on the views passed
// in.
Dyn makeProgram(std::initializer_list<ZoneSpec> zones) {
    Dyn p = Dyn::object();
    for (const auto& [zone, labels] : zones) {
        Dyn list = Dyn::array();
        for (std::string_view l : labels) list.push_back(std::string(l));
        p[std::string(zone)] = std::move(list);
    }
    return p;
}

// One label per zone, zones in the order NE, N, E, NW, W, C, SW, S, SE.
using BizFloor = std::array<std::string_view, 9>;
// Position i here names the zone of position i in a BizFloor. The two are tied by order alone: in
// the retail ground floor the seventh label, "Owner cabin", lands in SW because SW is seventh
// here.
constexpr std::array<std::string_view, 9> kBizZones = {"NE", "N", "E", "NW", "W", "C", "SW", "S", "SE"};

// The views point at string literals, so a row owns no text and can be copied freely. The ground
// and upper lists must follow the order of kBizZones.
struct BizRow {
    std::string_view key, name, tip;
    BizFloor ground, upper;
};

// bizProgram builds its table in this row order and finds an entry by row position, so a reordered
// row carries its programme along with it.
const std::array<BizRow, 10> kBiz = {{
    {"retail", "Retail shop",
     "Keep the entrance & display in N/E, cash in the N; NE light draws customers.",
     {"Display / Reception", "Cash counter", "Display / Sales floor", "Toilet / Staff", "Stock / Godown", "Open",
      "Owner cabin", "Heavy stock", "Pantry / Electrical"},
     {"Pooja / Water", "Display gallery", "Sales floor", "Toilet / Staff", "Stock / Godown", "Open", "Owner cabin",
      "Heavy stock", "Pantry"}},
    {"mall", "Shopping mall",
     "Atrium/open space at the Brahmasthan (centre); anchor stores & escalators away from the NE; food court in "
     "the SE.",
     {"Atrium entry / Water feature", "Anchor shop", "Shops", "Shops / Toilets", "Shops", "Open", "Escalator core",
      "Anchor shop", "Food court"},
     {"Shops", "Shops", "Shops", "Shops / Toilets", "Shops", "Open", "Escalator core", "Anchor shop",
      "Food court"}},
    {"showroom", "Showroom", "Big glass/display to the N/E for light; heavy inventory and the office in the SW.",
     {"Glass frontage / Display", "Cash / Billing", "Display / Sales floor", "Delivery / Toilet",
      "Customer lounge", "Open", "Manager cabin", "Inventory stock", "Pantry / Electrical"},
     {"Display gallery", "Display gallery", "Display / Sales floor", "Toilet / Staff", "Inventory stock", "Open",
      "Manager cabin", "Inventory stock", "Server / Electrical"}},
    {"restaurant", "Restaurant / Café",
     "Kitchen fire in the SE, cash in the N, seating in the N/E/W; water (RO/sink) in the NE.",
     {"Wash basins", "Cash counter", "Dining / Seating", "Toilets", "Dining / Seating", "Open", "Owner cabin",
      "Dry store / Cold room", "Kitchen"},
     {"Wash basins", "Dining / Seating", "Dining / Seating", "Toilets", "Dining / Seating", "Open",
      "Owner cabin", "Dry store / Cold room", "Service kitchen"}},
    {"grocery", "Grocery / Supermarket",
     "Billing in the N, cold storage in the NW/W, staples in the SW; entrance N/E.",
     {"Fruits & vegetables", "Billing counters", "Shelves / Aisles", "Cold storage / Dairy",
      "Cold storage / Dairy", "Open", "Heavy stock", "Shelves / Staples", "Bakery / Electrical"},
     {"Pooja / Water", "Shelves / Aisles", "Shelves / Aisles", "Toilet / Staff", "Stock / Godown", "Open",
      "Heavy stock", "Stock / Godown", "Pantry / Electrical"}},
    {"office", "Office / IT",
     "Owner in the SW facing N/E, workstations facing N/E, servers in the SE, meeting room NW.",
     {"Reception / Waiting", "Accounts / Cash", "Workstations", "Boardroom", "Workstations", "Open", "MD cabin",
      "Records / Store", "Server / Electrical"},
     {"Breakout / Water", "Workstations", "Workstations", "Meeting room / Toilets", "Workstations", "Open",
      "Directors' cabin", "Records / Store", "Pantry"}},
    {"factory", "Factory / Manufacturing",
     "Production & machinery in the SE/SW, raw material SW, finished goods NW, admin in the N/E.",
     {"Admin / Reception", "Office / QC", "Admin office", "Finished goods / Dispatch", "Assembly / Production line",
      "Open", "Raw material store", "Assembly / Production line", "Boiler / Furnace / Genset"},
     {"Pooja / Water", "Planning office", "Admin office", "Toilet / Staff", "Records / Store", "Open",
      "Owner cabin", "Spare parts store", "Canteen kitchen"}},
    {"clinic", "Clinic / Hospital",
     "Reception & waiting NE/N, doctor's cabin SW facing N/E, pharmacy N, operation theatre in the W/NW.",
     {"Reception / Waiting", "Pharmacy", "Consultation", "Toilets", "Operation / Procedure", "Open",
      "Doctor's cabin", "Wards / Beds", "Lab / Electrical"},
     {"Reception / Waiting", "Consultation", "Consultation", "Toilets", "Operation theatre", "Open",
      "Doctor's cabin", "Wards / Beds", "Pantry / Electrical"}},
    {"salon", "Salon / Spa",
     "Reception NE/N, styling chairs facing N/E, water/wash in the NE, heat tools in the SE.",
     {"Reception / Wash basins", "Cash / Billing", "Styling chairs", "Toilet / Staff", "Styling chairs", "Open",
      "Owner cabin", "Spa / Treatment rooms", "Pantry / Electrical"},
     {"Wash basins", "Styling chairs", "Styling chairs", "Toilet / Staff", "Spa / Treatment rooms", "Open",
      "Owner cabin", "Spa / Treatment rooms", "Pantry / Electrical"}},
    {"jewellery", "Jewellery / Bank",
     "Vault/locker in the SW opening north, cash & display in the N, entrance NE/N.",
     {"Display gallery", "Cash / Display counter", "Display counters", "Toilet / Staff", "Display counters", "Open",
      "Vault / Locker", "Manager cabin", "CCTV / Electrical"},
     {"Pooja / Water", "Display gallery", "Valuation / Display", "Toilet / Staff", "Workshop", "Open",
      "Strong room", "Manager cabin", "CCTV / Electrical"}},
}};

constexpr std::string_view kCustomTip =
    "Your own rooms, each in its Vediza zone: display and sales in the North / East, cash in the North, the owner "
    "in the South-West, heavy work and stores in the South / West, fire in the South-East, water, washing and "
    "toilets in the North-West / West.";

// Matches the key exactly, including case, and gives nullptr for an unknown key. Since "custom"
// has no row, callers that accept it must test for it before coming here.
const BizRow* bizRow(std::string_view biz) {
    for (const BizRow& r : kBiz)
        if (r.key == biz) return &r;
    return nullptr;
}

// Wraps each label in a list of one, so business floors have the same shape as the home templates.
// A label such as "Toilet / Staff" stays one entry.
Dyn bizFloor(const BizFloor& f) {
    Dyn p = Dyn::object();
    for (size_t i = 0; i < kBizZones.size(); ++i) p[std::string(kBizZones[i])] = Dyn::array({std::string(f[i])});
    return p;
}

// This template has no N or NW entry, so code that adds a room there has to create the list first,
// as zoneList does. It is built once and shared; callers copy it before editing.
const Dyn& stiltTemplate() {
    static const Dyn t = makeProgram({{"SE", {"Stilt parking"}},
                                      {"S", {"Parking"}},
                                      {"E", {"Parking"}},
                                      {"W", {"Parking"}},
                                      {"SW", {"Stairs / Lift"}},
                                      {"NE", {"Open / Tulsi"}},
                                      {"C", {"Open"}}});
    return t;
}

// For a house with one floor: the master bedroom shares SW with the stairs, since there is no
// upper floor to take it.
const Dyn& singleGroundTemplate() {
    static const Dyn t = makeProgram({{"NE", {"Pooja"}},
                                      {"E", {"Living room"}},
                                      {"N", {"Drawing"}},
                                      {"SE", {"Kitchen"}},
                                      {"S", {"Study"}},
                                      {"SW", {"Master bedroom", "Stairs"}},
                                      {"W", {"Dining"}},
                                      {"NW", {"Utility"}},
                                      {"C", {"Open"}}});
    return t;
}

// Differs from the one-floor template in SW alone, where "Store" takes the master bedroom's place.
// _homeProgram puts that bedroom on the top floor instead.
const Dyn& multiGroundTemplate() {
    static const Dyn t = makeProgram({{"NE", {"Pooja"}},
                                      {"E", {"Living room"}},
                                      {"N", {"Drawing"}},
                                      {"SE", {"Kitchen"}},
                                      {"S", {"Study"}},
                                      {"SW", {"Stairs", "Store"}},
                                      {"W", {"Dining"}},
                                      {"NW", {"Utility"}},
                                      {"C", {"Open"}}});
    return t;
}

// The starting point of each upper floor. _homeProgram overwrites SW on the top one with the
// master bedroom and may replace other zones with bedrooms.
const Dyn& upperTemplate() {
    static const Dyn t = makeProgram({{"SW", {"Store", "Stairs"}},
                                      {"W", {"Study"}},
                                      {"NW", {"Utility"}},
                                      {"NE", {"Balcony"}},
                                      {"SE", {"Kitchenette"}},
                                      {"N", {"Family lounge"}},
                                      {"E", {"Study"}},
                                      {"S", {"Store"}},
                                      {"C", {"Open"}}});
    return t;
}

// The keywords must be lower case, because _customFloor compares them with a lower-cased label.
// The zones stand in order of preference.
struct CustomRule {
    std::vector<std::string_view> keys;
    std::vector<std::string_view> zones;
};

// Tried in order; the first rule with a keyword inside the label decides.
const std::vector<CustomRule>& customRules() {
    // Order settles labels that fit several rules: "Display counter" is taken by the display rule
    // and starts at NE, though "counter" also stands in the cash rule, and "Service kitchen" goes
    // by "kitchen" to SE before "service" is tried. Moving a rule can therefore move rooms.
    static const std::vector<CustomRule> rules = {
        {{"pooja", "temple", "mandir", "drinking water", "water / ro"}, {"NE"}},
        {{"display", "showroom", "show room", "sales", "gallery", "exhibit", "reception", "front desk",
          "shop floor"},
         {"NE", "E", "N"}},
        {{"cash", "billing", "counter", "accounts", "account", "finance"}, {"N", "E"}},
        {{"locker", "safe", "vault", "strong room"}, {"SW", "S"}},
        {{"owner", "manager", "director", "cabin", "proprietor", "boss"}, {"SW", "S", "W"}},
        {{"toilet", "washroom", "wc", "bath", "restroom", "lavatory", "urinal"}, {"NW", "W"}},
        {{"washing", "wash bay", "cleaning", "laundry"}, {"NW", "W"}},
        {{"kitchen", "pantry", "canteen", "cafeteria", "electrical", "generator", "boiler", "furnace", "server",
          "oven", "transformer"},
         {"SE", "NW"}},
        {{"waiting", "lounge", "customer", "visitor", "meeting", "conference", "board", "training", "class",
          "seating"},
         {"NW", "W", "N", "E"}},
        {{"workshop", "service", "repair", "machinery", "machine", "assembly", "production", "garage", "ramp", "pit",
          "factory", "plant"},
         {"S", "SW", "W", "SE"}},
        {{"store", "storage", "stock", "godown", "warehouse", "inventory", "parts", "spare"}, {"SW", "S", "W"}},
        {{"delivery", "dispatch", "loading", "parking", "vehicle", "bay", "exit", "test drive"}, {"NW", "N", "E"}},
        {{"staff", "guest", "rest room", "dormitory"}, {"NW", "W"}},
        {{"office", "admin", "records", "files", "library", "study"}, {"W", "SW", "S", "N"}},
    };
    return rules;
}

// Used for a label that no rule matches. NE and SW are left out, so such a room doesn't take up
// those two zones.
const std::vector<std::string_view>& fallbackZones() {
    static const std::vector<std::string_view> z = {"W", "S", "N", "E", "NW", "SE"};
    return z;
}

// A custom room with one of these stays on the ground floor.
const std::vector<std::string_view>& groundOnly() {
    // Matched as keywords inside the lower-cased label by customProgram, not as whole labels. A
    // new keyword here affects the upper floor alone; the zone still comes from customRules.
    static const std::vector<std::string_view> k = {"delivery", "dispatch", "loading", "parking", "vehicle", "bay",
                                                    "exit",     "test drive", "workshop", "service", "repair",
                                                    "garage",   "ramp",    "pit",     "washing", "wash bay"};
    return k;
}

// Stands in when the caller's rooms give no label. _customFloor sends these to NE, N, SW, SW, NW
// and SE in turn.
constexpr std::array<std::string_view, 6> kDefaultCustom = {"Display / Sales floor", "Cash counter", "Owner cabin",
                                                            "Store", "Toilet", "Pantry"};

// The list of a zone, created (empty) when absent or not a list.
Dyn& zoneList(Dyn& prog, const char* zone) {
    // Indexing adds a null entry for a missing zone, which the next line turns into an empty list.
    // Use the returned reference before adding another key to prog: the object keeps its pairs in
    // one growing container, and an insertion may move them.
    Dyn& z = prog[zone];
    if (!z.is_array()) z = Dyn::array();
    return z;
}

}  // namespace

// ---------------------------------------------------------------------------

bool isPremise(std::string_view biz) { return biz == "custom" || bizRow(biz) != nullptr; }

// For "custom" the name comes from the caller's map, and a missing, null or blank name falls back
// to "Custom business". An unknown key gives the empty text.
std::string bizName(std::string_view biz, const Dyn& custom) {
    if (biz == "custom") {
        std::string name;
        if (custom.is_object()) {
            auto it = custom.find("name");
            if (it != custom.end()) name = asText(*it, true);
        }
        // Trimming comes before the cut, so leading spaces don't use up the 40 characters.
        name = firstChars(trimSpaces(name), 40);
        return name.empty() ? std::string("Custom business") : name;
    }
    const BizRow* r = bizRow(biz);
    return r ? std::string(r->name) : std::string();
}

// An unknown key gives the empty text, as in bizName.
std::string bizTip(std::string_view biz) {
    if (biz == "custom") return std::string(kCustomTip);
    const BizRow* r = bizRow(biz);
    return r ? std::string(r->tip) : std::string();
}

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid. It is shared: a caller that wants to change a programme must copy it first.
const Dyn* bizProgram(std::string_view biz) {
    static const std::vector<Dyn> table = [] {
        std::vector<Dyn> t;
        t.reserve(kBiz.size());
        for (const BizRow& r : kBiz) t.push_back(Dyn::array({bizFloor(r.ground), bizFloor(r.upper)}));
        return t;
    }();
    // Entry i of the table was built from row i of kBiz, so one index serves both.
    for (size_t i = 0; i < kBiz.size(); ++i)
        if (kBiz[i].key == biz) return &table[i];
    return nullptr;
}

Dyn stiltGround() { return stiltTemplate(); }

// Lower bounds are inclusive: 799 is still a compact home and 800 a duplex. The last return covers
// 2500 to 4999, since 5000 and above have already left through the test before it.
std::string _houseType(long long area) {
    if (area < 800) return "Compact home (Ground / G+1)";
    if (area < 1500) return "Duplex / G+1 house";
    if (area < 2500) return "Villa (G+1 with garden)";
    if (area > 4999) return "Farmhouse / Mansion or multi-unit block";
    return "Large villa / Bungalow (G+2)";
}

// Copies the templates, then replaces zone lists with bedrooms in a fixed order of slots, then
// appends toilets. floors counts the ground, so 3 means two uppers. bedroomsFit and toiletsFit
// report what was placed, which can be less than was asked for.
HomeProgram _homeProgram(int floors, int bedrooms, std::optional<int> toilets, bool stilt) {
    // Keeps floors - 1 from going negative, which would become a huge count in the conversion to
    // size_t below.
    if (floors < 1) floors = 1;
    HomeProgram hp;
    // Stilt parking takes the ground whatever the number of floors.
    hp.ground = stilt ? stiltTemplate() : (floors == 1 ? singleGroundTemplate() : multiGroundTemplate());
    std::vector<Dyn> uppers(static_cast<size_t>(floors - 1), upperTemplate());
    const int nu = floors - 1;
    // The list is replaced, not extended: the template's "Store" goes, and "Stairs" has to be
    // written again so the flight still reaches the top floor.
    if (nu > 0) uppers.back()["SW"] = Dyn::array({"Master bedroom", "Stairs"});

    // A floor is -1 for the ground, k for upper floor k (0 = lowest).
    auto floorAt = [&](int f) -> Dyn& { return f < 0 ? hp.ground : uppers[static_cast<size_t>(f)]; };

    // A place that the next bedroom may take over. Being taken replaces the zone's whole list with
    // the label.
    struct Slot {
        int floor;
        const char* zone;
        const char* label;
    };
    // Slots are filled from the front, so this order decides where bedrooms go first. With three
    // floors and no stilt there are nine: ground S, top W and S, then SW, W and S of the lower
    // upper floor, and last the three NW guest rooms.
    std::vector<Slot> slots;
    if (nu > 0) {
        const int top = nu - 1;
        // With a stilt the ground is parking, so with upper floors present no bedroom slot is
        // offered there.
        if (!stilt) slots.push_back({-1, "S", "Bedroom"});
        slots.push_back({top, "W", "Children's bedroom"});
        slots.push_back({top, "S", "Bedroom"});
        // SW is offered on the floors below the top one; the top floor's SW already holds the
        // master bedroom.
        for (int f = top - 1; f >= 0; --f) {
            slots.push_back({f, "SW", "Bedroom"});
            slots.push_back({f, "W", "Children's bedroom"});
            slots.push_back({f, "S", "Bedroom"});
        }
        for (int f = top; f >= 0; --f) slots.push_back({f, "NW", "Guest room"});
        if (!stilt) slots.push_back({-1, "NW", "Guest room"});
    } else {
        // One floor has four slots, so at most five bedrooms fit. W and N push out "Dining" and
        // "Drawing", which the code further down puts back into E.
        slots.push_back({-1, "S", "Bedroom"});
        slots.push_back({-1, "W", "Children's bedroom"});
        slots.push_back({-1, "NW", "Guest room"});
        slots.push_back({-1, "N", "Bedroom"});
    }

    // The master bedroom is bedroom 1; slot i holds bedroom i + 1.
    const long long want = bedrooms < 1 ? 1 : bedrooms;
    // i counts the bedrooms placed so far, the master included, so its value after the loop is the
    // number that fit. One floor with seven asked for uses its four slots and ends with i at 5.
    long long i = 1;
    for (; i < want && i <= static_cast<long long>(slots.size()); ++i) {
        const Slot& s = slots[static_cast<size_t>(i - 1)];
        Dyn list = Dyn::array({s.label});
        // The upper floors' stairs stand in SW, and replacing that list would lose them.
        if (std::string_view(s.zone) == "SW") list.push_back("Stairs");
        floorAt(s.floor)[s.zone] = std::move(list);
    }
    hp.bedroomsFit = static_cast<int>(i);

    if (nu == 0) {
        // The third bedroom took W, where "Dining" stood, so it joins the living room in E. The
        // stilt ground had no dining room to rescue.
        if (!stilt && hp.bedroomsFit >= 3) zoneList(hp.ground, "E").push_back("Dining");
        if (hp.bedroomsFit >= 5) {
            Dyn& e = zoneList(hp.ground, "E");
            // The fifth bedroom took N, the drawing room's zone. Inserting after the first label
            // gives "Living room", "Drawing", "Dining" in E; an empty list takes it at the front.
            e.insert(e.begin() + (e.empty() ? 0 : 1), "Drawing");
        }
    }

    // Ground first, then the uppers from the bottom. Within one zone the toilets are handed out in
    // this order.
    std::vector<int> toiletFloors;
    if (!stilt) toiletFloors.push_back(-1);
    for (int f = 0; f < nu; ++f) toiletFloors.push_back(f);
    // A stilt house without upper floors still needs one floor to put toilets on.
    if (toiletFloors.empty()) toiletFloors.push_back(-1);
    const long long nf = static_cast<long long>(toiletFloors.size());
    // Without a request there is at least one toilet per listed floor, or one for each bedroom
    // wanted beyond the first if that is more: two floors and four bedrooms give max(2, 3) = 3. A
    // request of zero or less counts as none.
    long long count = std::max(nf, want - 1);
    if (toilets && *toilets > 0) count = *toilets;

    long long used = 0;
    // One zone is served on each floor before the next zone begins. Three toilets on two floors go
    // to ground NW, upper NW and ground W. The break leaves the inner loop alone, but the later
    // zones then stop at the same test.
    for (const char* zone : {"NW", "W", "S"}) {
        for (int f : toiletFloors) {
            if (used >= count) break;
            zoneList(floorAt(f), zone).push_back("Toilet");
            ++used;
        }
    }
    // Three zones per floor set the ceiling: five requested on a single floor give 3.
    hp.toiletsFit = static_cast<int>(used);

    hp.uppers = Dyn::array();
    for (Dyn& u : uppers) hp.uppers.push_back(std::move(u));
    return hp;
}

// Edits both programmes in place for the kind of unit; a unit other than the three named here
// leaves them as they are. The pointers in floors reach into ground and uppers, so uppers must not
// grow or shrink while they are in use.
void _unitProgram(std::string_view unit, Dyn& ground, Dyn& uppers) {
    if (!ground.is_object()) return;
    std::vector<Dyn*> floors{&ground};
    if (uppers.is_array())
        for (Dyn& u : uppers)
            if (u.is_object()) floors.push_back(&u);
    const bool hasUppers = floors.size() > 1;

    if (unit == "flat") {
        for (Dyn* f : floors) {
            // Keys to remove are gathered first and erased after the loop, because erasing inside
            // it would upset the iterator.
            std::vector<std::string> drop;
            for (auto it = f->begin(); it != f->end(); ++it) {
                Dyn& list = it.value();
                if (list.is_array()) {
                    Dyn kept = Dyn::array();
                    // The text must match exactly, so "Stairs / Lift" stays.
                    for (Dyn& l : list)
                        if (!(l.is_string() && l.get_ref<const std::string&>() == "Stairs")) kept.push_back(std::move(l));
                    list = std::move(kept);
                }
                // A zone left without labels is dropped, except SW, which becomes a store.
                if (list.is_array() && list.empty()) {
                    if (it.key() == "SW") list = Dyn::array({"Store"});
                    else drop.push_back(it.key());
                }
            }
            for (const std::string& k : drop) f->erase(k);
        }
    } else if (unit == "bungalow") {
        zoneList(ground, "N").push_back("Home office");
        // If _homeProgram already gave NW to a guest room, there is no "Utility" left and this
        // changes nothing.
        for (Dyn& l : zoneList(ground, "NW"))
            if (l.is_string() && l.get_ref<const std::string&>() == "Utility") l = "Guest room";
    } else if (unit == "villa") {
        for (Dyn* f : floors) {
            auto it = f->find("SW");
            if (it == f->end() || !it->is_array()) continue;
            for (Dyn& l : *it)
                if (l.is_string() && l.get_ref<const std::string&>() == "Stairs") l = "Stairs / Lift";
        }
        auto swapOrAppend = [](Dyn& list, const char* first, const char* label) {
            if (list.size() == 2 && list[0].is_string() && list[0].get_ref<const std::string&>() == first)
                list = Dyn::array({label});
            else
                list.push_back(label);
        };
        // floors[0] is the ground, so floors[1] is the lowest upper floor and the last entry the
        // top one. With a single upper floor, the home theatre and the gym share it.
        if (hasUppers) {
            swapOrAppend(zoneList(*floors[1], "S"), "Store", "Home theatre");
            swapOrAppend(zoneList(*floors.back(), "SE"), "Kitchenette", "Gym");
        } else {
            zoneList(ground, "S").push_back("Home theatre");
        }
        zoneList(ground, "N").push_back("Home office");
    }
}

// Accepts a list or one text split at commas, semicolons and line breaks. Labels come out with
// spaces collapsed, cut to 40 characters, without repeats, and at most 16 of them, in the order
// given.
Dyn customRooms(const Dyn& rooms) {
    std::vector<std::string> pieces;
    if (rooms.is_array()) {
        for (const Dyn& r : rooms) pieces.push_back(asText(r, false));
    } else {
        std::string text = asText(rooms, true);
        std::string cur;
        // Going byte by byte is fine for UTF-8: the four separators are ASCII, and ASCII bytes
        // don't occur inside a longer character.
        for (char ch : text) {
            if (ch == ',' || ch == ';' || ch == '\n' || ch == '\r') {
                pieces.push_back(std::move(cur));
                // A moved-from string has no promised content, so it is cleared before the next
                // piece is gathered.
                cur.clear();
            } else {
                cur += ch;
            }
        }
        // The last piece has no separator after it. If it is empty, the loop below drops it.
        pieces.push_back(std::move(cur));
    }

    Dyn out = Dyn::array();
    std::vector<std::string> seen;  // case-folded kept labels
    for (const std::string& p : pieces) {
        std::string label = firstChars(collapseSpaces(p), 40);
        if (label.empty()) continue;
        // Repeats are found without regard to case and after the cut, and the first spelling wins:
        // "Store; STORE" yields one "Store".
        std::string folded = foldCase(label);
        bool dup = false;
        for (const std::string& s : seen)
            if (s == folded) dup = true;
        if (dup) continue;
        seen.push_back(std::move(folded));
        out.push_back(capitalised(label));
        // The limit counts kept labels, so blanks and repeats don't use it up.
        if (out.size() == 16) break;
    }
    return out;
}

// Takes the labels in order, finds each one's zones by rule, and puts it into the first of them
// that holds fewer than two. The result has an entry for each of the eight directions and C.
Dyn _customFloor(const Dyn& labels) {
    Dyn prog = Dyn::object();
    if (labels.is_array()) {
        for (const Dyn& l : labels) {
            std::string text = asText(l, true);
            std::string low = lower(text);
            const std::vector<std::string_view>* zones = &fallbackZones();
            for (const CustomRule& r : customRules())
                if (containsAny(low, r.keys)) {
                    zones = &r.zones;
                    break;
                }
            // Looks without indexing, since indexing would create the zone and the filling step at
            // the end relies on absent keys.
            auto held = [&](std::string_view z) -> size_t {
                auto it = prog.find(std::string(z));
                return it == prog.end() ? 0 : it->size();
            };
            std::string_view chosen;
            for (std::string_view z : *zones)
                if (held(z) < 2) {
                    chosen = z;
                    break;
                }
            // Reached when each allowed zone already holds two. The strict comparison favours the
            // earlier zone on a tie: six separate toilet labels go to NW, NW, W, W, NW, W.
            if (chosen.empty()) {
                size_t least = 0;
                for (std::string_view z : *zones)
                    if (chosen.empty() || held(z) < least) {
                        chosen = z;
                        least = held(z);
                    }
            }
            // For a zone not yet present, indexing gives null and push_back turns that into a
            // list.
            prog[std::string(chosen)].push_back(std::move(text));
        }
    }
    // Unfilled zones follow, North-East first.
    for (std::string_view z : {"NE", "N", "E", "SE", "S", "SW", "W", "NW"}) {
        std::string key(z);
        if (!prog.contains(key)) prog[key] = Dyn::array({z == "SW" ? "Store" : "Open"});
    }
    // No rule and no fallback names C, so nothing placed above is overwritten.
    prog["C"] = Dyn::array({"Open"});
    return prog;
}

// Gives [ground, upper], the same shape as a bizProgram entry, so both can be used alike.
Dyn customProgram(const Dyn& rooms) {
    Dyn labels = customRooms(rooms);
    if (labels.empty())
        for (std::string_view l : kDefaultCustom) labels.push_back(std::string(l));
    Dyn upper = Dyn::array();
    for (const Dyn& l : labels)
        if (!containsAny(lower(l.get_ref<const std::string&>()), groundOnly())) upper.push_back(l);
    Dyn out = Dyn::array();
    out.push_back(_customFloor(labels));
    // If each label belongs to the ground floor, as with "Parking, Ramp", the upper floor repeats
    // the full set and isn't left empty.
    out.push_back(_customFloor(upper.empty() ? labels : upper));
    return out;
}

}  // namespace nak
