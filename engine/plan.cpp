// The plan record of one building: zone programmes of every floor, the
// entrance and its pada, footprint, areas and FSI, corners, roads, the
// Shakti Chakra and the notes.
#include "engine/plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/chakra.h"
#include "engine/compass.h"
#include "engine/irregular.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/programs.h"

namespace nak {

namespace {

// Wraps the label of a row in a list of one, the shape that zoneList and hasStair work on. A zone
// given twice would keep its last label.
Dyn programme(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Dyn p = Dyn::object();
    for (const auto& [zone, label] : rows) p[zone] = Dyn::array({label});
    return p;
}

// Built on the first call and shared from then on. planRecord copies it into the floor list, so
// changes to a plan do not reach the shared table.
const Dyn& basementProgramme() {
    static const Dyn p = programme({{"NE", "Water sump / borewell"},
                                    {"N", "Ramp / stairs"},
                                    {"E", "Store"},
                                    {"SE", "Electrical / DG"},
                                    {"S", "Storage"},
                                    {"SW", "Heavy storage"},
                                    {"W", "Parking"},
                                    {"NW", "Parking / STP"},
                                    {"C", "Open"}});
    return p;
}

// Shared like the basement's table. A flat does not get this floor, and since it joins the list
// after floor_use is filled, it has no entry there.
const Dyn& terraceProgramme() {
    static const Dyn p = programme({{"W", "Overhead tank"},
                                    {"SW", "Tank / Stair-room"},
                                    {"S", "Solar panels"},
                                    {"NE", "Open / Garden"},
                                    {"N", "Open"},
                                    {"E", "Open"},
                                    {"NW", "AC / plant"},
                                    {"C", "Open"}});
    return p;
}

// The code must be one that zoneRow finds, because zoneGuide uses the row it gets back without a
// null test.
struct GuideRow {
    const char* room;
    const char* code;
};
constexpr GuideRow kHomeGuide[] = {
    {"Pooja room", "NNE"},   {"Water / borewell", "NNE"}, {"Kitchen", "SE"},      {"Master bedroom", "SW"},
    {"Toilet", "WNW"},       {"Study", "NE"},             {"Cash / locker", "SW"}, {"Children's room", "WSW"},
    {"Dining", "W"},         {"Living room", "E"},        {"Guest room", "NW"},   {"Play / entertainment", "ENE"},
};
constexpr GuideRow kPremiseGuide[] = {
    {"Cash / billing", "N"},        {"Owner / MD seat", "SW"},      {"Reception / waiting", "NE"},
    {"Display / sales", "E"},       {"Heavy stock", "SW"},          {"Toilets", "WNW"},
    {"Pantry / fire", "SE"},        {"Meeting room", "NW"},         {"Accounts / savings", "WSW"},
    {"Water / RO", "NNE"},          {"Dustbin / waste", "SSW"},     {"Awards / brand wall", "S"},
};

// Takes the room and code from the table and looks up the zone's name and what it governs, so
// those two texts are not repeated in the tables. Rows keep the order of the table.
Dyn zoneGuide(bool premise) {
    Dyn rows = Dyn::array();
    const GuideRow* b = premise ? std::begin(kPremiseGuide) : std::begin(kHomeGuide);
    const GuideRow* e = premise ? std::end(kPremiseGuide) : std::end(kHomeGuide);
    for (const GuideRow* g = b; g != e; ++g) {
        const ZoneRow* z = zoneRow(g->code);
        Dyn r = Dyn::object();
        r["room"] = g->room;
        r["code"] = g->code;
        r["zone"] = std::string(z->name);
        r["governs"] = std::string(z->governs);
        rows.push_back(std::move(r));
    }
    return rows;
}

// A zone's label list in a programme, created (at the end) when absent.
Dyn& zoneList(Dyn& prog, const char* zone) {
    // Indexing creates a missing zone as null, which the next line turns into a list; a value of
    // another kind is replaced too. The reference points into prog, so use it before another zone
    // is added.
    Dyn& l = prog[zone];
    if (!l.is_array()) l = Dyn::array();
    return l;
}

// Looks for "stair" anywhere in a label, whatever its case, so "Ramp / stairs" and "Tank /
// Stair-room" both count. Entries that are not texts are skipped, and a value that is not a list
// has no stair.
bool hasStair(const Dyn& labels) {
    if (!labels.is_array()) return false;
    for (const auto& l : labels)
        if (l.is_string() && lower(l.get<std::string>()).find("stair") != std::string::npos) return true;
    return false;
}

// A code without a row comes back unchanged, so a note still has something to print.
std::string dirName(std::string_view code8) {
    const DirectionRow* d = directionRow(code8);
    return d ? std::string(d->name) : std::string(code8);
}

}  // namespace

// dx and dy are feet from the centre of the plot, as planRecord passes them, not fractions of its
// sides.
double _bearingFt(int tilt, double dx, double dy) { return bearingOf(dx, dy, tilt); }

std::string _z8At(double bearing) { return std::string(zone8Of(bearing)); }

// Wraps the sides as numbers of floating kind. A caller who wants whole sides recorded as whole
// numbers goes through housePlanN.
Dyn housePlan(double length, double breadth, int bedrooms, std::string_view facing, int floors,
              const HousePlanArgs& args) {
    return housePlanN(Dyn(length), Dyn(breadth), bedrooms, facing, floors, args);
}

namespace {

// Works out the whole record in locals and writes it in one go at the end. The steps build on one
// another: setback fixes the footprint, the footprint places the gate, the gate gives the entrance
// zone, and that zone is labelled on the ground floor. With args.lean the chakra, notes, road
// report, zone guide, layout and site utilities are left out. Exceptions go up to housePlanN.
Dyn planRecord(const Dyn& lengthIn, const Dyn& breadthIn, int bedrooms, std::string_view facing, int floors,
               const HousePlanArgs& args) {
    // A side that is not a number counts as 0 here and in the record.
    const double length = lengthIn.is_number() ? lengthIn.get<double>() : 0.0;
    const double breadth = breadthIn.is_number() ? breadthIn.get<double>() : 0.0;
    // Kept beside the doubles so that the record shows the number in the kind it was given, 40
    // rather than 40.0.
    const Dyn lengthAsPassed = lengthIn.is_number() ? lengthIn : Dyn(0.0);
    const Dyn breadthAsPassed = breadthIn.is_number() ? breadthIn : Dyn(0.0);

    // 1. Facing.
    std::string f = upper(facing);
    // An empty or unknown facing falls back to N. The next line relies on this, as it uses the row
    // found for f without a test.
    if (f.empty() || indexOf16(f) < 0) f = "N";
    const std::string facingName(zoneRow(f)->name);

    // 2. Tilt.
    const int t = std::clamp(args.tilt, -44, 44);

    // 3. Corners: only cut and extended entries, in the given order.
    Dyn cornerMap = Dyn::object();
    if (args.corners.is_object()) {
        for (auto it = args.corners.begin(); it != args.corners.end(); ++it) {
            // "normal" and unknown states are left out, so an empty map means a plain rectangle;
            // irregular below rests on that.
            if (it->is_string() && (*it == "cut" || *it == "extended")) cornerMap[it.key()] = *it;
        }
    }
    const bool irregular = !cornerMap.empty();

    // 4. Plot area.
    const double s = 0.18 * std::min(length, breadth);
    // A changed corner is a right triangle with both legs s. On a 40 by 60 plot s is 7.2, so a cut
    // takes off 0.5 × 7.2 × 7.2 = 25.92 and leaves 2374.08 sq ft, while an extension adds as much.
    double areaReal = length * breadth;
    for (auto it = cornerMap.begin(); it != cornerMap.end(); ++it)
        areaReal += (*it == "extended" ? 0.5 : -0.5) * s * s;
    const long long area = pyInt(areaReal);

    // 5. Setback and footprint.
    const double sb = std::max(0.0, std::min(args.setback, std::min(length, breadth) / 2 - 2));
    // Without a setback the footprint is the plot, and the sides go into the record just as they
    // were passed.
    Dyn lenD = lengthAsPassed, breD = breadthAsPassed;
    double L = length, B = breadth;
    if (sb > 0) {
        // The cap above keeps the setback 2 ft short of half the shorter side, and 5 ft is the
        // least a side can become. On a 40 by 60 plot a setback of 25 is cut to 18; that would
        // leave 4 by 24, and the 4 is raised to 5.
        L = _r1(std::max(length - 2 * sb, 5.0));
        B = _r1(std::max(breadth - 2 * sb, 5.0));
        lenD = L;
        breD = B;
    }
    const long long footprint = pyInt(L * B);
    // Built area is 60 percent of the footprint, so it shrinks with the setback. It is the same
    // share as the fixed coverage of 60 in the record, and the two must change together.
    const long long groundBuilt = pyInt(static_cast<double>(footprint) * 0.6);

    // 6. Floors and FSI.
    const int n = std::clamp(floors, 1, 4);
    // An area of 0 gives 0 instead of a division by zero. The divisor is the full plot with its
    // corner changes, not the footprint: 40 by 60 without setback and with 2 floors gives 2 × 1440
    // / 2400 = 1.2.
    Dyn fsi = area == 0 ? Dyn(0)
                        : Dyn(pyRound(static_cast<double>(n) * static_cast<double>(groundBuilt) /
                                          static_cast<double>(area),
                                      2));

    // 7. Entrance wall and 8. its pada.
    const std::string front =
        indexOfSide(args.door) >= 0 && args.door.size() == 1 ? args.door : frontRoad(f, t);
    // A caller's gateOf takes the place of the usual search along the front wall. Both get the
    // footprint's sides, so the gate lies on the building line and not on the plot's edge.
    const Dyn gate = args.gateOf ? args.gateOf(L, B, t, front) : bestOnWall(L, B, t, front);
    std::string ent = front;
    // The gate's x and y are fractions of the footprint. Taking off 0.5 and multiplying by the
    // side gives feet from the centre: x = 0.75 on a 40 ft side is 10 ft. The bearing of that
    // point names the zone, so ent can differ from front when the gate is off the middle or the
    // plot is turned. Without a gate the two are equal.
    if (!gate.is_null())
        ent = _z8At(_bearingFt(t, (gate["x"].get<double>() - 0.5) * L, (gate["y"].get<double>() - 0.5) * B));

    // 9. Basement.
    Dyn floorList = Dyn::array();
    // Goes in first, which shifts the later floors by one; commercialBelow allows for that.
    if (args.basement) floorList.push_back(Dyn::array({"Basement", basementProgramme()}));

    // 10. Programme source.
    // [ground, upper] or null; a business type's own programme is read in place.
    Dyn customProg;
    // Points at the programme to avoid a copy. customProg is declared outside the branch because
    // the pointer must stay valid until the floors are built.
    const Dyn* progOf = nullptr;
    if (args.biz == "custom") {
        customProg = customProgram(args.custom.is_object() && args.custom.contains("rooms") ? args.custom["rooms"]
                                                                                            : Dyn());
        progOf = &customProg;
    } else {
        progOf = bizProgram(args.biz);
    }
    // Static, so that bizProg can refer to it for as long as needed. A missing programme and a
    // null one then look alike, and both mean a home.
    static const Dyn kNoProgram;
    const Dyn& bizProg = progOf ? *progOf : kNoProgram;
    const bool premise = !bizProg.is_null();

    // 11. Home above a business.
    int u = std::min(args.homeAbove, n - 1);
    // The business keeps at least the ground floor. With 3 floors and homeAbove 5, u is 2 and nb
    // is 1. A home, or a count below 1, gives u = 0.
    if (!premise || u < 1) u = 0;
    const int nb = n - u;

    Dyn ground;
    Dyn uppers = Dyn::array();
    // Both stay 0 for a business with no home above it.
    int bedroomsFit = 0, toiletsFit = 0;
    if (!premise) {
        // 12. Home floors.
        HomeProgram hp = _homeProgram(n, bedrooms, args.toilets, args.stilt);
        ground = std::move(hp.ground);
        uppers = hp.uppers.is_array() ? std::move(hp.uppers) : Dyn::array();
        bedroomsFit = hp.bedroomsFit;
        toiletsFit = hp.toiletsFit;
        _unitProgram(args.unit, ground, uppers);
    } else {
        // 13. Business floors (deep copies), and the home above.
        const Dyn& first = bizProg.at(0);
        // A programme with a single floor serves for the upper floors as well.
        const Dyn& second = bizProg.size() > 1 ? bizProg.at(1) : bizProg.at(0);
        ground = args.stilt ? stiltGround() : first;
        // On stilts the business's ground programme moves up one floor. With nb = 3 the floors are
        // stilt, first, second; without stilts they are first, second, second.
        for (int i = 1; i <= nb - 1; ++i) uppers.push_back(args.stilt && i == 1 ? first : second);
        if (u >= 1) {
            // Adds the stairs in the South-West unless a label there already names one, so no
            // floor gets two. It is run before the home's floors are appended, so those keep the
            // stairs _homeProgram gives them.
            auto addStairs = [](Dyn& fl) {
                if (!fl.is_object()) fl = Dyn::object();
                auto sw = fl.find("SW");
                if (sw == fl.end() || !hasStair(*sw)) zoneList(fl, "SW").push_back("Stairs");
            };
            addStairs(ground);
            for (auto& up : uppers) addStairs(up);
            // The home is planned as a house of u floors without stilts. Its ground floor becomes
            // the first floor above the business, and its own uppers follow.
            HomeProgram hp = _homeProgram(u, bedrooms, args.toilets, false);
            bedroomsFit = hp.bedroomsFit;
            toiletsFit = hp.toiletsFit;
            uppers.push_back(std::move(hp.ground));
            if (hp.uppers.is_array())
                for (auto& m : hp.uppers) uppers.push_back(std::move(m));
        }
    }
    if (!ground.is_object()) ground = Dyn::object();

    // 14. Entrance label.
    {
        // Placed at the head of the list, ahead of labels the zone already has. A zone without a
        // list gets one first.
        Dyn& l = zoneList(ground, ent.c_str());
        l.insert(l.begin(), "Entrance");
    }

    // 15. Clear zones of the site's Brahmasthan.
    Dyn moved = Dyn::array();
    // _clearZones works on one list of floors, so ground and uppers are moved into it and back
    // again by position: progs[0] is the ground and progs[k + 1] is upper k. It has to keep their
    // number and order.
    if (args.lightZones.is_array() && !args.lightZones.empty()) {
        Dyn progs = Dyn::array();
        progs.push_back(std::move(ground));
        for (auto& up : uppers) progs.push_back(std::move(up));
        moved = _clearZones(progs, args.lightZones, args.zoneMap, args.rooms);
        ground = std::move(progs[0]);
        for (size_t k = 0; k < uppers.size(); ++k) uppers[k] = std::move(progs[k + 1]);
    }

    // 16. Floor list and floor use.
    floorList.push_back(Dyn::array({"Ground Floor", std::move(ground)}));
    for (size_t k = 0; k < uppers.size(); ++k)
        floorList.push_back(
            Dyn::array({"Floor " + std::to_string(k + 1) + " (Upper)", std::move(uppers[k])}));
    Dyn floorUse = Dyn::object();
    // Counts list entries, not storeys. With a basement, 3 floors and one home floor, nb is 2 and
    // the limit is 3: Basement, Ground Floor and Floor 1 are commercial, Floor 2 is home.
    const size_t commercialBelow = static_cast<size_t>(nb) + (args.basement ? 1 : 0);
    for (size_t k = 0; k < floorList.size(); ++k)
        floorUse[floorList[k][0].get<std::string>()] = premise && k < commercialBelow ? "commercial" : "home";
    const bool flat = args.unit == "flat";
    if (!flat) floorList.push_back(Dyn::array({"Terrace / Roof", terraceProgramme()}));

    // 17. Entrance pada record.
    Dyn entrancePada;
    Dyn entPos;
    // Without a gate both the pada record and the position stay null, and the first note leaves
    // out the pada's name.
    if (!gate.is_null()) {
        entrancePada = Dyn::object();
        for (const char* k : {"side", "name", "quality", "effect", "code"}) entrancePada[k] = gate[k];
        entPos = Dyn::array({gate["x"], gate["y"], gate["edge"]});
    }

    // 19. Corner findings.
    Dyn findings = Dyn::array();
    // Findings come in this fixed order, whatever order the corners were given in; the corner
    // notes follow it too.
    for (const char* corner : {"NE", "SE", "SW", "NW"}) {
        auto it = cornerMap.find(corner);
        if (it == cornerMap.end()) continue;
        const std::string state = it->get<std::string>();
        auto [verdict, remedy] = cornerText(corner, state);
        Dyn fnd = Dyn::object();
        fnd["corner"] = corner;
        fnd["corner_name"] = dirName(corner);
        fnd["state"] = state;
        fnd["verdict"] = verdict;
        fnd["remedy"] = remedy;
        // An extended North-East is the one corner change counted as good.
        fnd["good"] = std::string_view(corner) == "NE" && state == "extended";
        findings.push_back(std::move(fnd));
    }

    // 21. Chakra.
    Dyn poly = plotPoly(cornerMap);
    // The polygon is handed over just for a plot with changed corners; null stands for the plain
    // rectangle. The sides are those of the footprint, not of the plot.
    Dyn chak = args.lean ? Dyn() : chakra(L, B, t, irregular ? poly : Dyn());
    Dyn small = chakraSmall(chak);

    // 20. Notes.
    const std::string entName = dirName(ent);
    Dyn notes = Dyn::array();
    Dyn report = Dyn::object();
    // Asking for no bedrooms counts as asking for one, both in the shortage note and in a flat's
    // BHK number.
    const int want = std::max(bedrooms, 1);
    // In lean mode notes and report stay empty, and the record's road fields take the defaults
    // given to report.value.
    if (!args.lean) {
        notes.push_back("Plot faces " + facingName + "; the main entrance is placed in the " + entName +
                        (gate.is_null() ? std::string(".")
                                        : " — best on the " + gate["name"].get<std::string>() + " pada."));
        if (!premise) {
            notes.push_back("North-East kept light & open; South-West kept heavy — the master bedroom anchors it.");
            notes.push_back("Kitchen fire in the South-East; water, pooja and the entrance-light in the North-East.");
            notes.push_back("Toilets in the NW/W; the Brahmasthan (centre) left open.");
            if (flat) {
                notes.push_back(
                    "The flat's door opens off the corridor; inside, the same zones hold — master bedroom in its "
                    "South-West, kitchen in its South-East, pooja in its North-East.");
            } else {
                notes.push_back("Stairs in the South-West on every floor, rising clockwise, up to the terrace stair-room.");
                if (bedroomsFit < want)
                    notes.push_back("Only " + std::to_string(bedroomsFit) + " of " + std::to_string(want) +
                                    " bedrooms fit on " + std::to_string(n) + " floor(s) — add a floor for more.");
                // No toilet note unless a number was asked for; an unset count has nothing to fall
                // short of.
                if (args.toilets && *args.toilets > 0 && toiletsFit < *args.toilets)
                    notes.push_back("Only " + std::to_string(toiletsFit) + " of " + std::to_string(*args.toilets) +
                                    " toilets fit on " + std::to_string(n) + " floor(s) — add a floor for more.");
            }
        } else {
            notes.push_back(bizTip(args.biz));
            notes.push_back(
                "Cash and billing in the North (Kubera); the owner / manager sits in the South-West facing North or "
                "East.");
            notes.push_back("Heavy stock, machinery and storage in the South-West / South; the North-East kept light and open.");
            notes.push_back(
                "Fire (pantry, kitchen, boiler, electricals) in the South-East; toilets in the NW/W; the centre left "
                "open.");
            if (u > 0)
                notes.push_back("Business on the lower " + std::to_string(nb) + " floor(s) and the home on the top " +
                                std::to_string(u) +
                                " — the home gets its own staircase from the street, in the South-West.");
        }
        if (!flat)
            notes.push_back(
                "Underground water tank (sump) in the North-East and septic tank in the North-West — both below ground "
                "(dashed on the plan).");
        report = roadReport(args.roads, f, t, L, B);
        {
            auto it = report.find("note");
            // The road note goes second, right after the entrance note. That position exists
            // because the entrance note has been added by now in every case.
            if (it != report.end() && it->is_string() && !it->get<std::string>().empty())
                notes.insert(notes.begin() + 1, *it);
        }
        if (to8(f) != f)
            notes.push_back("An off-axis (" + facingName +
                            ") frontage — the door is set toward the auspicious pada of the " + entName +
                            " rather than the exact corner.");
        if (t != 0)
            notes.push_back("Plot turned ~" + std::to_string(std::abs(t)) +
                            "° off true North — the 16 zones and 32 padas are marked from the plot's centre at the true "
                            "compass angles (Shakti Chakra): the rooms follow the walls and each is placed in the zone it "
                            "really falls in. Mark the centre and the lines with a magnetic compass.");
        if (small.is_array() && !small.empty()) {
            std::string list;
            for (size_t k = 0; k < small.size(); ++k) list += (k ? ", " : "") + small[k].get<std::string>();
            notes.push_back("Small zones on this plot (Shakti Chakra): " + list +
                            " — less than half their even share; strengthen them with their element's colours and "
                            "remedies (see the zone balance).");
        }
        for (const auto& fnd : findings)
            notes.push_back(fnd["corner_name"].get<std::string>() + " " + fnd["state"].get<std::string>() + ": " +
                            fnd["remedy"].get<std::string>());
        if (sb > 0)
            notes.push_back(gFmt(sb) + " ft setback on all sides → buildable footprint " + gFmt(L) + "×" + gFmt(B) +
                            " ft (" + std::to_string(footprint) + " sq ft); FSI is computed on the full plot.");
    }

    // 22. Type text.
    const std::string storeys = n == 1 ? std::string("G") : "G+" + std::to_string(n - 1);
    // Later lines override earlier ones: the general type from the footprint gives way to the
    // unit, and a premise's name wins over both. Storeys read "G" for one floor and "G+2" for
    // three.
    std::string type = _houseType(footprint);
    if (flat) type = "Flat (" + std::to_string(want) + " BHK)";
    if (args.unit == "bungalow") type = "Bungalow (" + storeys + ")";
    if (args.unit == "villa") type = "Villa (" + storeys + ")";
    const std::string premiseName = premise ? bizName(args.biz, args.custom) : std::string("Home");
    if (premise) type = premiseName + " (" + storeys + ")";

    // 23. The record.
    // Each key is new to the record: appended without a search.
    Dyn plan = Dyn::object();
    // Reaches the list of pairs beneath the object. put does not look for an existing key, so a
    // name put twice would stand in the record twice; check the list below before adding one.
    auto& keys = static_cast<Dyn::object_t::Container&>(plan.get_ref<Dyn::object_t&>());
    keys.reserve(56);  // room for the later stages' keys too
    auto put = [&keys](const char* key, Dyn value) { keys.emplace_back(key, std::move(value)); };
    put("area", area);
    put("type", type);
    put("coverage", 60);
    put("ground_built", groundBuilt);
    // n counts the ground and upper floors; the basement and the terrace do not add to it.
    put("total_built", static_cast<long long>(n) * groundBuilt);
    put("fsi", std::move(fsi));
    put("floors", std::move(floorList));
    put("facing", f);
    put("facing_name", facingName);
    put("ent", ent);
    put("layout", args.lean ? Dyn()
                            : Dyn::array({Dyn::array({"NW", "N", "NE"}), Dyn::array({"W", "C", "E"}),
                                          Dyn::array({"SW", "S", "SE"})}));
    // length and breadth are the footprint after the setback, while plot_len and plot_bre are the
    // plot as passed. They differ once a setback applies.
    put("length", std::move(lenD));
    put("breadth", std::move(breD));
    put("plot_len", lengthAsPassed);
    put("plot_bre", breadthAsPassed);
    put("setback", sb);
    put("footprint", footprint);
    put("entrance_pada", std::move(entrancePada));
    put("zone16", args.lean ? Dyn() : zoneGuide(premise));
    put("corners", std::move(cornerMap));
    put("tilt", t);
    // Even a lean record keeps the polygon when corners are changed, since the sides alone no
    // longer give the plot's shape. It is moved here because the chakra above was its last reader.
    put("poly", args.lean && !irregular ? Dyn() : std::move(poly));
    put("corner_findings", std::move(findings));
    put("irregular", irregular);
    put("n_floors", n);
    put("basement", args.basement);
    put("stilt", args.stilt);
    put("bedrooms", bedrooms);
    put("notes", std::move(notes));
    put("bedrooms_fit", bedroomsFit);
    // The number that fit, not the number asked for. For bedrooms the record holds both, the
    // request under "bedrooms" and the result under "bedrooms_fit".
    put("toilets", toiletsFit);
    put("site_utils", flat || args.lean ? Dyn::array() : siteUtilities(L, B));
    // A lean plan has no report, so these fields become empty lists and an empty text and the keys
    // are present either way.
    put("roads", report.value("roads", Dyn::array()));
    put("road_kind", report.value("kind", Dyn("")));
    put("gates", report.value("gates", Dyn::array()));
    put("unit", args.unit);
    Dyn floorLabel = Dyn::object();
    if (flat) floorLabel["Ground Floor"] = "Flat";
    put("floor_label", std::move(floorLabel));
    put("premise", premise ? args.biz : std::string());
    put("premise_name", premiseName);
    put("home_above", u);
    put("floor_use", std::move(floorUse));
    put("brahma_moved", std::move(moved));
    put("front", front);
    put("ent_pos", std::move(entPos));
    put("chakra", std::move(chak));
    return plan;
}

}  // namespace

// The one way into planRecord, and housePlan goes through it too, so both turn an exception into a
// null record.
Dyn housePlanN(const Dyn& length, const Dyn& breadth, int bedrooms, std::string_view facing, int floors,
               const HousePlanArgs& args) {
    // Sides so large that their product overflows, or not finite at all, make no plan.
    try {
        return planRecord(length, breadth, bedrooms, facing, floors, args);
    } catch (const std::exception&) {
        // dissectHouse sees that this is not an object and returns no plan.
        return Dyn();
    }
}

}  // namespace nak
