/*
 * Turns plan, cost and compliance records into the strings, lists and ratios the Plan tab
 * displays. Values are looked up by key and their types tested on the way, so a missing list gives
 * an empty result. The functions share no changing state; what one returns is handed on by the
 * caller: roomsOf's items go to roomCardText, and zoneGroups' list goes to resizedTargets, which
 * takes a position in that same list. Notes, rules and labels are matched and compared in their
 * English form and translated when the text is built, so that order must stay.
 */
#include "app/plan_view.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/text.h"
#include "engine/guide.h"
#include "engine/numerics.h"
#include "i18n/i18n.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

QString tq(const Dyn& v) { return T(toText(v)); }
QString tlq(const std::string& s) { return QString::fromStdString(nak::tl(s)); }

// The second element of the first [name, value] entry of a list with that name.
const Dyn* entryOf(const Dyn& list, const std::string& name) {
    // The result points into the list, so it holds only while the list lives unchanged. Null
    // stands both for a value that is not an array, such as a null "rooms_floors", and for a name
    // that is not found, and callers must test for it.
    if (!list.is_array()) return nullptr;
    for (const Dyn& e : list)
        if (e.is_array() && e.size() >= 2 && e[0].is_string() && e[0].get<std::string>() == name) return &e[1];
    return nullptr;
}

QString gq(double x) { return QString::fromStdString(gFmt(x)); }

long long intOf(double x) {
    // NaN and infinity have no integer value; counted as 0 they add nothing to an area or a total.
    if (!std::isfinite(x)) return 0;
    return pyInt(x);
}

}  // namespace

QString numberText(const Dyn& v) {
    if (!v.is_number()) return QString();
    // Big areas and counts read with the Indian grouping (50,00,000).
    return groupDigits(QString::fromStdString(writeJson(v)));
}

QString groupDigits(const QString& text) {
    // The lookbehind skips digits after a point or comma, and the lookahead skips a run followed
    // by a comma. So "1234.5678" becomes "1,234.5678", and text already grouped, such as
    // "50,00,000", passes through unchanged, which lets a string be grouped twice without harm.
    static const QRegularExpression run(QStringLiteral("(?<![\\d.,])\\d{4,}(?![\\d,])"));
    QString out;
    qsizetype from = 0;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        out += QString::fromStdString(nak::_inr(m.captured().toLongLong()));
        from = m.capturedEnd();
    }
    // Adds what follows the last match; with no match, from is still 0 and the whole text comes
    // back.
    return out + text.mid(from);
}

std::vector<std::string> floorNames(const Dyn& plan) {
    std::vector<std::string> out;
    const Dyn& floors = field(plan, "floors");
    if (!floors.is_array()) return out;
    for (const Dyn& f : floors)
        if (f.is_array() && !f.empty() && f[0].is_string()) out.push_back(f[0].get<std::string>());
    return out;
}

std::string shownFloor(const Dyn& plan, const std::string& wanted) {
    const auto names = floorNames(plan);
    // The fallback name is returned even when the plan does not list it, so a later lookup by this
    // name can still find nothing.
    return std::find(names.begin(), names.end(), wanted) != names.end() ? wanted : std::string("Ground Floor");
}

QString floorChipLabel(const Dyn& plan, const std::string& floor) {
    QString sign;
    const Dyn& above = field(plan, "home_above");
    if (above.is_number() && above.get<double>() >= 1) {
        // A use other than these two leaves the sign empty, and the label then starts with the
        // floor's name.
        const std::string use = toText(field(field(plan, "floor_use"), floor.c_str()));
        if (use == "home") sign = QStringLiteral("🏡 ");
        else if (use == "commercial") sign = QStringLiteral("🏢 ");
    }
    const Dyn& label = field(field(plan, "floor_label"), floor.c_str());
    // The plan's own label wins over the floor's name; either one is translated here, so the floor
    // argument must be the untranslated name.
    return sign + T(label.is_string() ? label.get<std::string>() : floor);
}

QString planCaption(const Dyn& plan) {
    const Dyn& tiltV = field(plan, "tilt");
    const double tilt = toNumber(tiltV);
    QString s;
    if (tilt == 0) {
        s = QStringLiteral("↑ ") + T("North");
    } else {
        // The caption shows the tilt with its sign turned: 12 reads "-12°" and -12 reads "12°". An
        // integer is negated as an integer, because going through a double would print it with a
        // point, as "-12.0°".
        const QString negated =
            tiltV.is_number_integer() ? QString::number(-tiltV.get<long long>()) : numberText(Dyn(-tilt));
        s = QStringLiteral("🧭 ") + T("True North") + " " + negated + "°";
    }
    s += QStringLiteral(" · ");
    // With a setback, length and breadth are the footprint, so the size is marked as such and the
    // plot's own size is added at the end. Without one the two are not told apart.
    const bool setback = numberOf(plan, "setback") != 0;
    if (setback) s += T("footprint") + " ";
    const double L = numberOf(plan, "length"), B = numberOf(plan, "breadth");
    s += qs(showSize(L, B, gFmt(L), gFmt(B)));
    if (setback) {
        const double pl = numberOf(plan, "plot_len"), pb = numberOf(plan, "plot_bre");
        s += QStringLiteral(" · ") + T("plot") + " " + qs(sizeNumbers(pl, pb, gFmt(pl), gFmt(pb)));
    }
    return s;
}

std::vector<StatValue> summaryStats(const Dyn& plan, const Dyn& cost) {
    const QString sqft = qs(areaUnit());
    const Dyn& total = field(cost, "total");
    // Passes the figure both as a number, which can be converted to the chosen unit, and as the
    // record's own printed text.
    auto area = [&](const char* key) {
        return qs(areaNumber(toNumber(field(plan, key)), numberText(field(plan, key)).toStdString())) + " " + sqft;
    };
    // In square feet the stored rate is printed as it is, so 1800 reads "₹1,800" before the unit;
    // for other area units showRate writes the whole text.
    const QString rate = appUnits().area == AreaUnit::SqFt ? QStringLiteral("₹") + numberText(field(cost, "rate")) + "/" + sqft
                                                           : qs(showRate(numberOf(cost, "rate")));
    const Dyn& plot = field(plan, "area");
    return {
        {T("Plot area"), area("area"), plot.is_number() ? qs(landAreas(plot.get<double>())) : QString()},
        {T("Recommended type"), tlq(textOf(plan, "type")), {}},
        {T("Total built-up"), area("total_built"), {}},
        {T("Carpet area (≈85%)"), area("carpet"), {}},
        {T("FSI (approx.)"), numberText(field(plan, "fsi")), {}},
        {T("Estimated cost"), QString::fromStdString(moneyShort(total.is_number() ? intOf(total.get<double>()) : 0)), rate},
    };
}

QString coverageNote(const Dyn& plan) {
    return T("Built-up assumes ~60% ground coverage over") + " " + numberText(field(plan, "n_floors")) + " " +
           T("floor(s); confirm the exact FSI/coverage with your local municipal bylaw.");
}

QString entranceText(const Dyn& plan) {
    const Dyn& p = field(plan, "entrance_pada");
    if (!p.is_object()) return {};
    return QStringLiteral("🚪 ") + T("Best entrance pada") + ": " + tq(field(p, "name")) + " (" +
           QString::fromStdString(textOf(p, "code")) + ", " + tq(field(p, "side")) + " " + T("side") + ") — " +
           tq(field(p, "effect")) + ".";
}

QString drawingTitle(bool zoneMode) {
    return zoneMode ? T("Vediza zone map") : T("Architectural blueprint (dimensioned + furnished)");
}

QStringList legendLines(const Dyn& plan, bool zoneMode, bool editable) {
    QStringList out;
    // The zone map has its own legend and returns early, so editable matters for the blueprint
    // alone.
    if (zoneMode) {
        out << "🟩 " + T("Good pada") << "🟥 " + T("Avoid pada") << T("border = 32 padas");
        if (plan.is_object() && plan.contains("chakra"))
            out << "— " + T("16 zone lines from the centre") << "— " + T("32 pada lines")
                << "% " + T("= the zone's share of the plot");
        return out;
    }
    // Where a click chooses a room, a double click zooms.
    out << "🔍 " + (editable ? T("Double-click the plan to zoom") : T("Tap a plan to zoom")) << "🛏 " + T("furniture placed per Vediza") << "◜ " + T("door + swing")
        << "🟡 " + T("courtyard / Brahmasthan") << "● " + T("main entrance");
    if (plan.is_object() && plan.contains("side_doors")) out << "🟢 " + T("family door");
    out << "┅ " + T("dashed = below ground (sump / septic)");
    return out;
}

double zoneAspect(const Dyn& plan) {
    // Length runs across the sheet and breadth down it: 40 by 60 gives about 0.67. A breadth of
    // zero or less would make the division meaningless, so the sheet counts as square.
    const double b = numberOf(plan, "breadth");
    return b > 0 ? numberOf(plan, "length") / b : 1.0;
}

double blueprintAspect(const Dyn& plan) {
    const double s = numberOf(plan, "setback");
    // Four setbacks are added to both dimensions, two at each side of the footprint. A 34 by 54
    // footprint with a setback of 3 gives 46 / 66, about 0.70.
    const double b = numberOf(plan, "breadth") + 4 * s;
    return b > 0 ? (numberOf(plan, "length") + 4 * s) / b : 1.0;
}

double closeUpAspect(const Dyn& plan) {
    const double s = numberOf(plan, "setback");
    // One setback at each side here: the same 34 by 54 footprint with a setback of 3 gives 40 /
    // 60. This must stay apart from blueprintAspect, whose margin is twice as wide.
    const double b = numberOf(plan, "breadth") + 2 * s;
    return b > 0 ? (numberOf(plan, "length") + 2 * s) / b : 1.0;
}

bool hasRoomsFloors(const Dyn& plan) { return field(plan, "rooms_floors").is_array(); }

std::vector<RoomItem> roomsOf(const Dyn& plan, const std::string& floor) {
    std::vector<RoomItem> out;
    // Once "rooms_floors" is a list it decides alone: a floor missing from it gives no rooms, and
    // the blueprint cells are not tried. The direct indexing below relies on this check having
    // found the key.
    if (hasRoomsFloors(plan)) {
        const Dyn* f = entryOf(plan["rooms_floors"], floor);
        if (!f) return out;
        const Dyn& rects = field(*f, "rects");
        if (!rects.is_array()) return out;
        for (const Dyn& r : rects) {
            // Only a boolean true marks a court; a rect whose flag is missing, null or a number is
            // kept as a room.
            if (field(r, "court").is_boolean() && field(r, "court").get<bool>()) continue;
            out.push_back({textOf(r, "label"), textOf(r, "code"), numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"),
                           numberOf(r, "h")});
        }
        return out;
    }
    const Dyn* cells = entryOf(field(plan, "bp_floors"), floor);
    if (!cells || !cells->is_array()) return out;
    for (const Dyn& c : *cells) {
        // Cells are told apart by code, not by a court flag, and carry their place under bx, by,
        // bw and bh. Both sources fill the same RoomItem, so callers need not know which one was
        // used.
        if (textOf(c, "code") == "C") continue;
        out.push_back({textOf(c, "label"), textOf(c, "code"), numberOf(c, "bx"), numberOf(c, "by"), numberOf(c, "bw"),
                       numberOf(c, "bh")});
    }
    return out;
}

RoomCardText roomCardText(const Dyn& plan, const RoomItem& room) {
    RoomCardText out;
    // The guide is looked up by the untranslated label and the code, so the RoomItem must keep its
    // English label.
    const Dyn guide = roomGuide(room.label, room.code);
    out.icon = guide.is_object() ? QString::fromStdString(textOf(guide, "icon")) : QStringLiteral("▫️");
    out.name = tlq(room.label);
    // the whole feet the drawings write, in the chosen units
    const double w = room.w * numberOf(plan, "length"), h = room.h * numberOf(plan, "breadth");
    out.size = QString::fromStdString(room.code) + " · " +
               qs(showSize(double(intOf(w)), double(intOf(h)), std::to_string(intOf(w)), std::to_string(intOf(h))));
    // Without a guide the card keeps its icon, name and size, and the verdict, note, remedy and
    // fixtures stay empty.
    if (!guide.is_object()) return out;
    const std::string verdict = textOf(guide, "verdict");
    if (verdict == "ideal") out.verdict = "✅ " + T("Ideal zone");
    else if (verdict == "good") out.verdict = "👍 " + T("Good zone");
    else if (verdict == "avoid") out.verdict = "⚠️ " + T("Avoid this zone");
    else out.verdict = "· " + T("Acceptable zone");
    QStringList ideal;
    for (const Dyn& z : field(guide, "ideal")) ideal << QString::fromStdString(toText(z));
    // The best zones are appended to whichever verdict was chosen, the "Acceptable zone" fallback
    // for unlisted verdicts included.
    out.verdict += "  — " + T("best") + ": " + ideal.join(", ");
    out.note = tq(field(guide, "note"));
    if (verdict == "avoid") out.remedy = "🪔 " + tq(field(guide, "remedy"));
    const Dyn& fixtures = field(guide, "fixtures");
    if (fixtures.is_array())
        for (const Dyn& f : fixtures) out.fixtures.push_back({tq(field(f, "item")), tq(field(f, "where")), tq(field(f, "tip"))});
    return out;
}

std::vector<UtilityText> utilityTexts(const Dyn& plan) {
    std::vector<UtilityText> out;
    const Dyn& utils = field(plan, "site_utils");
    if (!utils.is_array()) return out;
    for (const Dyn& u : utils) {
        const std::string code = textOf(u, "code");
        const std::string name = textOf(u, "name");
        UtilityText t;
        // The code alone picks the sign: NE gets the drop, and any other zone gets the hole.
        t.head = (code == "NE" ? QStringLiteral("💧") : QStringLiteral("🕳️")) + " " + T(name);
        t.line = "  " + QString::fromStdString(code) + " · " +
                 qs(showSize(numberOf(u, "wft"), numberOf(u, "hft"), numberText(field(u, "wft")).toStdString(),
                             numberText(field(u, "hft")).toStdString())) +
                 " · " + T("below ground");
        // Uses the same guide as the rooms, again by untranslated name; an item without a guide
        // keeps its head and line and has an empty note.
        const Dyn guide = roomGuide(name, code);
        t.note = guide.is_object() ? tq(field(guide, "note")) : QString();
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<ZoneGroup> zoneGroups(const Dyn& plan) {
    std::vector<ZoneGroup> out;
    const Dyn* ground = entryOf(field(plan, "rooms_floors"), "Ground Floor");
    if (!ground) return out;
    const Dyn& rects = field(*ground, "rects");
    if (!rects.is_array()) return out;
    for (const Dyn& r : rects) {
        const std::string code = textOf(r, "code");
        // A court is relabelled but not left out, so its area counts towards its zone's group.
        // roomsTotal does leave courts out, so the groups' areas can add up to more than that
        // total.
        const bool court = field(r, "court").is_boolean() && field(r, "court").get<bool>();
        const QString label = court ? T("Courtyard") : tlq(textOf(r, "label"));
        const long long area = intOf(numberOf(r, "area"));
        // The zone's target as the plan was solved with it (its rooms' usual sizes).
        const Dyn& zt = field(field(plan, "zone_target"), code.c_str());
        // Read per code, so later rects of the same zone would find the same target; it is stored
        // once, when the group is made. 0 tells resizedTargets to fall back to the area.
        const double aim = zt.is_number() && std::isfinite(toNumber(zt)) ? toNumber(zt) : 0;
        // Groups stand in the order their codes first appear. Two SE rects of 100 and 50 become
        // one group with two labels and an area of 150.
        auto it = std::find_if(out.begin(), out.end(), [&](const ZoneGroup& g) { return g.code == code; });
        if (it == out.end()) {
            out.push_back({code, {label}, area, aim});
        } else {
            it->labels << label;
            it->area += area;
        }
    }
    return out;
}

long long roomsTotal(const Dyn& plan) {
    long long total = 0;
    const Dyn* ground = entryOf(field(plan, "rooms_floors"), "Ground Floor");
    if (!ground) return 0;
    const Dyn& rects = field(*ground, "rects");
    if (!rects.is_array()) return 0;
    // Each area is made whole before it is added, as in zoneGroups, so the two sums round alike.
    for (const Dyn& r : rects)
        if (!(field(r, "court").is_boolean() && field(r, "court").get<bool>())) total += intOf(numberOf(r, "area"));
    return total;
}

namespace {

// A note that says the plan could not give what was asked for.
bool unmet(const std::string& note) {
    // rfind with position 0 tests the start of the note and nothing further in. The heads are
    // English, so the test must come before translation, and a note worded differently at its
    // start raises no warning.
    for (const char* head : {"Only ", "Rooms are about ", "FSI about ", "Some flats are under "})
        if (note.rfind(head, 0) == 0) return true;
    return false;
}

}  // namespace

std::vector<PlanWarning> planWarnings(const Dyn& plan, const Dyn& compliance, const Dyn& site) {
    std::vector<PlanWarning> out;
    std::vector<std::string> seen;
    for (const Dyn* notes : {&field(plan, "notes"), &field(site, "notes")}) {
        if (!notes->is_array()) continue;
        for (const Dyn& n : *notes) {
            if (!n.is_string() || !unmet(n.get<std::string>())) continue;
            const std::string s = n.get<std::string>();
            // The plan and the site can carry the same note; comparing the English text shows it
            // once, at its first place.
            if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
            seen.push_back(s);
            out.push_back({"⚠️ " + QString::fromStdString(nak::tNote(s)), PlanWarning::Notes});
        }
    }
    const Dyn& checks = field(compliance, "checks");
    if (checks.is_array())
        for (const Dyn& c : checks) {
            // A check counts as failed only when "ok" is a boolean false; a missing or null result
            // gives no warning.
            if (!(field(c, "ok").is_boolean() && !field(c, "ok").get<bool>())) continue;
            const std::string rule = textOf(c, "rule");
            const std::string u = textOf(c, "unit");
            // The unit brings its own leading space, except for the percent sign, which stands
            // right after the number: "65%" but "10 ft".
            const QString unit = u.empty()         ? QString()
                                 : u == "%"        ? QStringLiteral("%")
                                 : u == "ft"       ? " " + qs(lengthUnit())
                                 : u == "sq ft"    ? " " + qs(areaUnit())
                                                   : " " + T(u);
            // lengths and areas in the chosen units (the record's own text in feet)
            auto measured = [&](const Dyn& v) {
                if (!v.is_number()) return numberText(v);
                const std::string text = numberText(v).toStdString();
                if (u == "ft") return qs(lengthNumber(v.get<double>(), text));
                if (u == "sq ft") return qs(areaNumber(v.get<double>(), text));
                return numberText(v);
            };
            // The rule's first three letters choose the direction of the limit: FSI, Gro and Bui
            // are upper limits, and other rules read as a minimum. A new rule with an upper limit
            // must be added here, or it would be shown with "≥".
            const std::string head = rule.size() > 5 ? rule.substr(0, 3) : std::string();
            const bool most = head == "FSI" || head == "Gro" || head == "Bui";
            out.push_back({"⚠️ " + tlq(rule) + ": " + measured(field(c, "value")) + unit + " · " + T("Limit") + " " +
                               (most ? QStringLiteral("≤ ") : QStringLiteral("≥ ")) + measured(field(c, "limit")) + unit,
                           PlanWarning::Bylaw});
        }
    return out;
}

QString emptyPlanText(const std::string& siteError) {
    if (!siteError.empty()) return "⚠️ " + T(unitLabel(siteError));
    return T("Enter plot dimensions or draw a boundary first.");
}

Dyn resizedTargets(const Dyn& targets, const std::vector<ZoneGroup>& groups, size_t group, double factor) {
    // Only the targets already set and the resized group's: pinning every
    // other group to its shown area would re-solve the whole floor.
    Dyn out = targets.is_object() ? targets : Dyn::object();
    // An index past the end changes nothing: the targets already set come back, or an empty object
    // when there were none.
    if (group >= groups.size()) return out;
    const std::string& code = groups[group].code;
    const Dyn& now = field(targets, code.c_str());
    // The zone's share of the floor follows its target among the others'
    // targets: the step starts from the target the plan aimed at.
    const ZoneGroup& g = groups[group];
    // A target already set comes first, then the one the plan aimed at, then the shown area. With
    // a set target of 200 and a factor of 0.1 the new target is 220, whatever area the zone has
    // now.
    const double base = now.is_number() ? toNumber(now) : g.target > 0 ? g.target : double(g.area);
    const double v = base * (1 + factor);
    // Halves away from zero: the value is positive.
    long long grown = std::isfinite(v) ? (long long)std::floor(std::abs(v) + 0.5) * (v < 0 ? -1 : 1) : 20;
    // The clamp also catches small results: 21 shrunk by a tenth is 18.9, rounds to 19 and is
    // stored as 20.
    out[code] = std::clamp<long long>(grown, 20, 5000);
    return out;
}

std::vector<std::string> useLabels(const Dyn& plan) {
    std::vector<std::string> out;
    const Dyn& floors = field(plan, "floors");
    if (!floors.is_array()) return out;
    for (const Dyn& f : floors) {
        // An entry must be a name followed by an object of zone to label list; other shapes are
        // skipped, not treated as errors.
        if (!f.is_array() || f.size() < 2 || !f[1].is_object()) continue;
        for (const auto& [zone, labels] : f[1].items()) {
            if (!labels.is_array()) continue;
            for (const Dyn& l : labels) {
                const std::string s = toText(l);
                if (s.empty() || s == "Entrance" || s == "Open") continue;
                // The linear search keeps the order of first appearance, which a sorted set would
                // lose.
                if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
            }
        }
    }
    return out;
}

QString droppedEditsText(int n) {
    if (n == 1) return T("1 hand edit no longer fits the new plan — Undo brings it back");
    // The number goes in after translation, so each language can place {n} where its grammar needs
    // it.
    return T("{n} hand edits no longer fit the new plan — Undo brings them back").replace(QStringLiteral("{n}"),
                                                                                         QString::number(n));
}

QString exportStem(const SavedInput& in, const std::string& floor, const QString& what) {
    // Runs of characters outside a-z, 0-9 and the point become one dash, and dashes at the ends
    // are cut: "Zone map (dark)" gives "zone-map-dark".
    auto slug = [](QString s) {
        s = s.toLower();
        s.replace(QRegularExpression(QStringLiteral("[^a-z0-9.]+")), QStringLiteral("-"));
        s.replace(QRegularExpression(QStringLiteral("^-+|-+$")), QString());
        return s;
    };
    QString f = QString::fromStdString(floor);
    // Keeps what stands before the first " (" and then before the first " / ", so a note or second
    // name in the floor's name stays out of the file name.
    f = f.section(QStringLiteral(" ("), 0, 0).section(QStringLiteral(" / "), 0, 0);
    // Six characters are " Floor" with its space, so "Ground Floor" leaves "Ground".
    if (f.endsWith(QStringLiteral(" Floor"))) f.chop(6);
    QStringList parts{QStringLiteral("nakshara"), gq(in.length) + "x" + gq(in.breadth),
                      QString::fromStdString(in.facing)};
    if (!f.isEmpty()) parts << slug(f);
    const QString w = slug(what);
    // Text with no Latin letters, digits or points slugs to nothing; leaving it out avoids a
    // trailing dash.
    if (!w.isEmpty()) parts << w;
    return parts.join('-');
}

}  // namespace nak::app
