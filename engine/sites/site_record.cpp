// The site record and its builders.
#include "engine/sites/site_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/balance.h"
#include "engine/chakra.h"
#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/irregular.h"
#include "engine/openings.h"

namespace nak {

namespace {

// The top is 0.999 and not 1, so a point on the far edge (fraction 1.0) still counts inside the
// last row or column when zoneOf reads it.
double clamp999(double v) { return std::clamp(v, 0.0, 0.999); }

Dyn listCopy(const Dyn& v) { return v.is_array() ? v : Dyn::array(); }

}  // namespace

// The lists passed by value are moved into the record, so a planner that is done with them should
// hand them over with std::move. Keys are written in a fixed order, with the extras last.
Dyn _site(std::string_view kind, std::string_view title, const Dyn& roadReport, Dyn sheets, Dyn plans, Dyn stats,
          double length, double breadth, const Dyn& notes, Dyn balance, const Dyn& extras) {
    // The area comes from the unrounded sides, and the acres from that whole number: 300 × 200 ft
    // gives 60000 sq ft, and 60000 / 43560 = 1.38 acres.
    const long long area = pyInt(length * breadth);
    // Only the tilt is taken from the extras' wheel; the sides come from the sheet's own "wft" and
    // "hft". This has to run before the sheets are moved into the record.
    const Dyn& ch = field(extras, "chakra");
    if (ch.is_object() && sheets.is_array()) {
        const int tilt = static_cast<int>(numberOf(ch, "tilt"));
        for (Dyn& s : sheets)
            if (s.is_object()) s["chakra"] = chakra(numberOf(s, "wft"), numberOf(s, "hft"), tilt);
    }
    Dyn rec = Dyn::object();
    reserveKeys(rec, 15 + (extras.is_object() ? extras.size() : 0));
    rec["kind"] = std::string(kind);
    rec["title"] = std::string(title);
    rec["length"] = _r1(length);
    rec["breadth"] = _r1(breadth);
    rec["area"] = area;
    rec["acres"] = pyRound(static_cast<double>(area) / 43560.0, 2);
    rec["roads"] = field(roadReport, "roads");
    rec["main_road"] = field(roadReport, "main");
    rec["road_kind"] = field(roadReport, "kind");
    rec["gates"] = field(roadReport, "gates");
    rec["sheets"] = std::move(sheets);
    rec["plans"] = std::move(plans);
    rec["stats"] = std::move(stats);
    Dyn ns = Dyn::array();
    // The road report's own note, if it has one, goes ahead of the planner's notes.
    if (std::string note = textOf(roadReport, "note"); !note.empty()) ns.push_back(std::move(note));
    if (notes.is_array())
        for (const Dyn& n : notes) ns.push_back(n);
    rec["notes"] = std::move(ns);
    rec["balance"] = std::move(balance);
    // Because the extras are written last, an extra with the same key as a standard entry replaces
    // it.
    if (extras.is_object())
        for (auto it = extras.begin(); it != extras.end(); ++it) rec[it.key()] = it.value();
    return rec;
}

// A list argument that is not an array becomes an empty list, so readers of a sheet find four
// arrays under these keys whatever was passed.
Dyn _sheet(std::string_view title, const Dyn& rects, const Dyn& outlines, double w, double h, const Dyn& markers,
           const Dyn& roads) {
    Dyn s = Dyn::object();
    s["title"] = std::string(title);
    s["wft"] = _r1(w);
    s["hft"] = _r1(h);
    s["rects"] = listCopy(rects);
    s["outlines"] = listCopy(outlines);
    s["markers"] = listCopy(markers);
    s["roads"] = listCopy(roads);
    return s;
}

Dyn _stat(std::string_view label, std::string_view value) {
    Dyn s = Dyn::object();
    s["label"] = std::string(label);
    s["value"] = std::string(value);
    return s;
}

std::string _code(double fx, double fy) { return zoneOf(clamp999(fx), clamp999(fy)); }

// W and H must not be zero. The zone code is taken from the centre before rounding: a 10 ft rect
// at x = 100 on a 200 ft sheet has its centre at 0.525, and is stored with x 0.5 and w 0.05.
Dyn _r(std::string_view label, std::string_view kind, double x, double y, double w, double h, double W, double H,
       std::string_view tag) {
    Dyn r = Dyn::object();
    r["label"] = std::string(label);
    r["tag"] = std::string(tag);
    r["kind"] = std::string(kind);
    r["code"] = _code((x + w / 2) / W, (y + h / 2) / H);
    r["x"] = _r4(x / W);
    r["y"] = _r4(y / H);
    r["w"] = _r4(w / W);
    r["h"] = _r4(h / H);
    return r;
}

Dyn _ol(std::string_view label, std::string_view role, double x, double y, double w, double h, double W, double H,
        std::string_view tag) {
    Dyn o = Dyn::object();
    o["label"] = std::string(label);
    o["tag"] = std::string(tag);
    o["role"] = std::string(role);
    o["x"] = _r4(x / W);
    o["y"] = _r4(y / H);
    o["w"] = _r4(w / W);
    o["h"] = _r4(h / H);
    return o;
}

// Room positions are fractions of the building, so they are scaled to feet and shifted here, then
// _r turns them into fractions of the sheet. With sx = 40 and ox = 100, a room at x 0.5 lands at
// 120 ft, which is 0.6 of a 200 ft sheet.
Dyn _roomsOn(const Dyn& plan, std::string_view role, double ox, double oy, double sx, double sy, double W, double H) {
    bool bp = false;
    // The call also sets bp, which decides below whether the "bx" or the "x" family of keys is
    // read, so it must come first.
    const std::vector<const Dyn*> refs = _groundRefs(plan, bp);
    Dyn out = Dyn::array();
    for (const Dyn* rp : refs) {
        const Dyn& g = *rp;
        const double x = numberOf(g, bp ? "bx" : "x"), y = numberOf(g, bp ? "by" : "y");
        const double w = numberOf(g, bp ? "bw" : "w"), h = numberOf(g, bp ? "bh" : "h");
        Dyn r = _r(textOf(g, "label"), _isCourt(g, bp) ? "court" : "room", x * sx + ox, y * sy + oy, w * sx, h * sy, W,
                   H);
        r["role"] = std::string(role);
        out.push_back(std::move(r));
    }
    return out;
}

Dyn _utils(double length, double breadth) {
    Dyn out = siteUtilities(length, breadth);
    for (Dyn& u : out) {
        u["label"] = field(u, "short");
        u["kind"] = "util";
        u["code"] = field(u, "code");
    }
    return out;
}

// A gate that has an "x" is placed by its own point and the pada code is not parsed, so a
// malformed code raises only when there is no point.
Dyn _gateMarker(std::string_view road, std::string_view padaCode, std::string_view label, const Dyn& gate) {
    Dyn m = Dyn::object();
    m["label"] = std::string(label);
    if (gate.is_object() && gate.contains("x")) {
        m["x"] = gate["x"];
        m["y"] = field(gate, "y");
    } else {
        int n = 0;
        // The min keeps the pointer inside an empty code, which then reaches the throw below.
        const char* first = padaCode.data() + std::min<size_t>(1, padaCode.size());
        const char* last = padaCode.data() + padaCode.size();
        auto [ptr, ec] = std::from_chars(first, last, n);
        if (padaCode.size() < 2 || ec != std::errc() || ptr == first)
            throw std::invalid_argument("a pada code is a side letter and a number");
        // Eight padas share a wall and the marker stands mid-pada: number 3 gives 2.5 / 8 =
        // 0.3125. Counting runs clockwise from the North-West corner, so South and West use 1 - t.
        // A road other than N, E or S is put on the West wall.
        const double t = (n - 0.5) / 8.0;
        double x = 0, y = 0;
        if (road == "N") x = t, y = 0;
        else if (road == "E") x = 1, y = t;
        else if (road == "S") x = 1 - t, y = 1;
        else x = 0, y = 1 - t;
        m["x"] = _r4(x);
        m["y"] = _r4(y);
    }
    m["kind"] = "gate";
    return m;
}

Dyn _gates(const Dyn& roadReport) {
    Dyn out = Dyn::array();
    const Dyn& gates = field(roadReport, "gates");
    if (!gates.is_array()) return out;
    for (const Dyn& g : gates) {
        const Dyn& pada = field(g, "pada");
        if (pada.is_null()) continue;
        const bool main = flagOf(g, "main");
        // The pada itself is passed as the gate record, so a point stored in it wins over its
        // code.
        out.push_back(_gateMarker(textOf(g, "road"), textOf(pada, "code"), main ? "Main gate" : "Side gate", pada));
    }
    return out;
}

Dyn _balance(const Dyn& rects, const Dyn& dims) {
    Dyn items = Dyn::array();
    bool openCentre = false;
    if (rects.is_array()) {
        for (const Dyn& r : rects) {
            const std::string kind = textOf(r, "kind");
            // This test precedes the skip below, since a court can open the centre although it is
            // not listed as an item.
            if ((kind == "open" || kind == "court") && textOf(r, "code") == "C") openCentre = true;
            if (kind == "court" || kind == "road") continue;
            const double cx = numberOf(r, "x") + numberOf(r, "w") / 2, cy = numberOf(r, "y") + numberOf(r, "h") / 2;
            const bool weighs = kind == "room" || kind == "tower" || kind == "block" || kind == "amenity" ||
                                kind == "service";
            Dyn it = Dyn::object();
            it["label"] = field(r, "label");
            it["code"] = zoneOf(clamp999(cx), clamp999(cy));
            it["x"] = cx;
            it["y"] = cy;
            // Weight is the footprint as a share of the plot, whatever the number of floors. Kinds
            // such as "open", "water" or "util" stay in the list with weight 0.
            it["area"] = weighs ? numberOf(r, "w") * numberOf(r, "h") : 0.0;
            items.push_back(std::move(it));
        }
    }
    return balanceOf(items, Dyn::object(), Dyn::array(), openCentre, dims);
}

// A gap is needed only between cells, hence the gap added to both sides of the division: 100 ft
// with 30 ft cells and 5 ft gaps gives 105 / 35 = 3 cells.
std::vector<std::pair<double, double>> _grid(double x0, double y0, double W, double H, double w, double h,
                                             double gap) {
    std::vector<std::pair<double, double>> out;
    const double sw = w + gap, sh = h + gap;
    // A cell step that is not a positive length places nothing.
    if (!(sw > 0) || !(sh > 0)) return out;
    const double fc = _floorDiv(W + gap, sw), fr = _floorDiv(H + gap, sh);
    if (!std::isfinite(fc) || !std::isfinite(fr)) return out;
    const long long cols = fc > 0 ? static_cast<long long>(fc) : 0;
    const long long rows = fr > 0 ? static_cast<long long>(fr) : 0;
    out.reserve(static_cast<size_t>(cols * rows));
    for (long long i = 0; i < rows; ++i)
        for (long long j = 0; j < cols; ++j) out.emplace_back(x0 + j * sw, y0 + i * sh);
    return out;
}

// For a positive b the remainder is brought into 0 … b first, so -7 over 3 has remainder 2 and
// gives -3. The quotient is then nearly whole, and the last line lifts one that rounding left just
// under its whole number.
double _floorDiv(double a, double b) {
    double r = std::fmod(a, b);
    if (r < 0) r += b;
    const double q = (a - r) / b;
    const double f = std::floor(q);
    return q - f > 0.5 ? f + 1 : f;
}

std::string _fixed(int digits, double x) {
    const int d = std::max(0, digits);
    const double v = pyRound(x, d);
    char buf[400];
    // At most 80 decimals are printed: with a sign, 309 whole digits and the point, the longest
    // text still fits the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", std::min(d, 80), v);
    return buf;
}

// The closing note stays last: x and y put into a, b, z give a, b, x, y, z. Notes that are not a
// list are replaced by an empty one, even when there is nothing to insert.
void _beforeLast(Dyn& notes, const Dyn& items) {
    if (!notes.is_array()) notes = Dyn::array();
    if (!items.is_array() || items.empty()) return;
    const size_t at = notes.empty() ? 0 : notes.size() - 1;
    notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
}

// The plan is changed in place and the result refers to the caller's own object. The three steps
// run in this order on the same record, so each sees what the earlier ones left there.
Dyn& _full(Dyn& plan, RoomCache* rooms) {
    attachBlueprint(plan);
    if (rooms) solveDissection(plan, Dyn(), *rooms);
    else solveDissection(plan);
    buildingOpenings(plan);
    return plan;
}

}  // namespace nak
