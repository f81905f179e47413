// The site record of a business with the owner's home as a second block.
#include <string>

#include "engine/chakra.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/sites/business_home.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// A number as the record prints it (an integer without a point, a real in
// its shortest form with ".0" when whole); anything else as 0.
std::string numText(const Dyn& v) { return v.is_number() ? writeJson(v) : std::string("0"); }

// Reads the block's own sizes in feet (wft, hft); x, y, w and h of the same record are fractions
// of the plot.
std::string size(const Dyn& part) { return gFmt(numberOf(part, "wft")) + "×" + gFmt(numberOf(part, "hft")) + " ft"; }

}  // namespace

// Turns a finished mixed plan record into a site record without planning anything again. The order
// of the parts carries through: outlines, plans and the share statistic all follow it.
Dyn mixedSite(const Dyn& plan, const Dyn& roads, std::string_view facing, int tilt) {
    // 1–2. Plot and road report.
    const double L = numberOf(plan, "length"), B = numberOf(plan, "breadth");
    // Roads given by the caller win; a null, non-array or empty value falls back to the roads
    // stored in the plan.
    const Dyn& roadList = roads.is_array() && !roads.empty() ? roads : field(plan, "roads");
    const Dyn rr = roadReport(roadList, facing, tilt, L, B);
    const std::string premise = textOf(plan, "premise_name");
    const Dyn& parts = field(plan, "parts");
    const Dyn& conn = field(plan, "connector");
    auto nameOf = [&](const Dyn& part) { return textOf(part, "role") == "commercial" ? premise : std::string("Home"); };

    // 3–4. Rooms, outlines, open court, passage and utilities.
    Dyn rects = Dyn::array(), outlines = Dyn::array();
    if (parts.is_array()) {
        for (const Dyn& p : parts) {
            // Fractions become feet here, x and w by the length, y and h by the breadth: x = 0.5
            // on a 60 ft length starts 30 ft in.
            const double x0 = numberOf(p, "x") * L, y0 = numberOf(p, "y") * B, w0 = numberOf(p, "w") * L, h0 = numberOf(p, "h") * B;
            // A block's rooms stay in one unbroken run, because siteAfterEdits finds a drawn
            // building as consecutive rects of one role.
            for (Dyn& r : _roomsOn(field(p, "plan"), textOf(p, "role"), x0, y0, w0, h0, L, B))
                rects.push_back(std::move(r));
            // One outline per part, in the order of the plans pushed below: mixedBalance pairs
            // outlines[i] with plans[i].
            outlines.push_back(_ol(nameOf(p), textOf(p, "role"), x0, y0, w0, h0, L, B));
        }
    }
    // mixedBalance looks this rect up by its label and kind, so a change to either must be made
    // there too. The same holds for the passage below.
    if (const Dyn& c = field(conn, "court"); c.is_object())
        rects.push_back(_r("Open court", "open", numberOf(c, "x") * L, numberOf(c, "y") * B, numberOf(c, "w") * L, numberOf(c, "h") * B, L, B));
    if (const Dyn& l = field(conn, "lane"); l.is_object())
        rects.push_back(_r("Passage", "pave", numberOf(l, "x") * L, numberOf(l, "y") * B, numberOf(l, "w") * L, numberOf(l, "h") * B, L, B));
    for (Dyn& u : _utils(L, B)) rects.push_back(std::move(u));

    // 5. Gates and the door between the blocks.
    Dyn markers = Dyn::array();
    const Dyn& padas = field(plan, "padas");
    if (padas.is_array()) {
        for (const Dyn& e : padas) {
            const Dyn& pada = field(e, "pada");
            // A road without a pada gets no marker on the sheet, but it is still listed among the
            // gates in step 9.
            if (pada.is_null()) continue;
            markers.push_back(_gateMarker(textOf(e, "road"), textOf(pada, "code"),
                                          textOf(e, "role") == "commercial" ? premise : std::string("Home"), pada));
        }
    }
    const std::string type = textOf(conn, "type");
    Dyn door = Dyn::object();
    door["label"] = type == "connected" ? "Family door" : type == "passage" ? "Home door" : "Through-path";
    door["x"] = field(field(conn, "door"), "x");
    door["y"] = field(field(conn, "door"), "y");
    door["kind"] = "door";
    markers.push_back(std::move(door));

    // 6–7. The sheet and the openable plans.
    Dyn sheet = _sheet("Site plan — whole plot", rects, outlines, L, B, markers, field(rr, "roads"));
    Dyn plans = Dyn::array();
    if (parts.is_array()) {
        for (const Dyn& p : parts) {
            Dyn e = Dyn::object();
            e["title"] = nameOf(p);
            e["role"] = field(p, "role");
            e["road"] = field(p, "road");
            e["sub"] = size(p);
            e["plan"] = field(p, "plan");
            plans.push_back(std::move(e));
        }
    }

    // 8. Statistics.
    Dyn stats = Dyn::array();
    stats.push_back(_stat("Plot area", numText(field(plan, "area")) + " sq ft"));
    stats.push_back(_stat("Total built-up", numText(field(plan, "total_built")) + " sq ft"));
    stats.push_back(_stat("FSI (approx.)", numText(field(plan, "fsi"))));
    // Sums the blocks' ground rectangles, so upper floors, court and passage stay out of the
    // share.
    double sum = 0;
    if (parts.is_array()) {
        for (const Dyn& p : parts) {
            stats.push_back(_stat(textOf(p, "role") == "commercial" ? "Business block" : "Home block", size(p)));
            sum += numberOf(p, "wft") * numberOf(p, "hft");
        }
    }
    if (const Dyn& pv = field(conn, "passage"); pv.is_number() && pv.get<double>() != 0)
        stats.push_back(_stat("Passage", gFmt(pv.get<double>()) + " ft"));
    // A zero sum also covers missing or empty parts, so this test guards both the division and
    // parts[0].
    if (sum != 0) {
        // The first part counts as the business. Blocks of 30×40 and 20×40 ft give 1200 × 100 /
        // 2000 = 60, shown as "60% : 40%"; the home takes the remainder so that the two add up to
        // 100.
        const long long p = pyInt(numberOf(parts[0], "wft") * numberOf(parts[0], "hft") * 100 / sum);
        stats.push_back(_stat("Business : Home", std::to_string(p) + "% : " + std::to_string(100 - p) + "%"));
    }

    // 9. The gates of the layout, and the road note only for three or four roads.
    Dyn gates = Dyn::array();
    if (padas.is_array()) {
        for (size_t i = 0; i < padas.size(); ++i) {
            const Dyn& e = padas[i];
            Dyn g = Dyn::object();
            g["road"] = field(e, "road");
            // At most one gate is main: the first, and only when it belongs to the business.
            g["main"] = i == 0 && textOf(e, "role") == "commercial";
            g["pada"] = field(e, "pada");
            gates.push_back(std::move(g));
        }
    }
    // A copy, since rr is const and the gates and note are replaced.
    Dyn report = rr;
    report["gates"] = std::move(gates);
    if (field(rr, "roads").size() < 3) report["note"] = "";

    // 10. The site.
    Dyn extras = Dyn::object();
    extras["total_built"] = field(plan, "total_built");
    extras["fsi"] = field(plan, "fsi");
    extras["premise_name"] = premise;
    extras["chakra"] = chakra(L, B, tilt);
    // The kind "mixed" makes siteBalanceOf choose mixedBalance after an edit; until then the site
    // carries the plan's own balance.
    return _site("mixed", premise + " + Home", report, Dyn::array({std::move(sheet)}), std::move(plans),
                 std::move(stats), L, B, field(plan, "notes"), field(plan, "balance"), extras);
}

}  // namespace nak
