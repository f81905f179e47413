// Generated notes and room labels: a note whose English carries numbers and
// names is matched against the note templates and translated piece by piece.
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "i18n/i18n.h"
#include "i18n/catalog.h"
#include "i18n/units.h"

namespace nak {

namespace {

// Marks an English text for the inventory of texts; translated where shown.
constexpr const char* TN(const char* s) { return s; }

// What a placeholder captures: any text, greedy (.+) or shortest (.+?); a
// run without white space (\S+); digits (\d+).
enum class Kind { Any, Lazy, NoSpace, Digits };

// name is the word between the braces in the template, without the braces.
struct Placeholder {
    const char* name;
    Kind kind;
};

// The braces in english and the names in placeholders must agree, since compiled() joins them by
// name. The position in the list becomes the slot under which the captured text is kept.
struct TemplateRow {
    const char* english;
    std::vector<Placeholder> placeholders;
};

const std::vector<TemplateRow>& rows() {
    // Order matters, as tNote takes the first template that matches. The first entry must stay
    // before the second: the second also fits a note ending in "best on the N4 pada.", and would
    // capture "North — best on the N4 pada" as the entrance. The short corner templates at the end
    // begin with a placeholder, so no literal start rules them out early.
    static const std::vector<TemplateRow> r = {
        {"Plot faces {facing}; the main entrance is placed in the {entrance} — best on the {pada} pada.",
         {{"facing", Kind::Any}, {"entrance", Kind::Any}, {"pada", Kind::Any}}},
        {"Plot faces {facing}; the main entrance is placed in the {entrance}.",
         {{"facing", Kind::Any}, {"entrance", Kind::Any}}},
        {"An off-axis ({facing}) frontage — the door is set toward the auspicious pada of the {entrance} rather than the exact corner.",
         {{"facing", Kind::Any}, {"entrance", Kind::Any}}},
        {"Free-form plot, {area} sq ft (bounding box {box} ft); rooms placed only in the directions your boundary actually covers.",
         {{"area", Kind::Any}, {"box", Kind::Any}}},
        {"Missing zones (open/short in your shape): {zones}.",
         {{"zones", Kind::Any}}},
        {"Plot skewed ~{deg}° off true North — rooms are still aligned to TRUE North (dashed outline = your tilted boundary). Set the grid with a magnetic compass, not the walls.",
         {{"deg", Kind::Digits}}},
        {"Plot turned ~{deg}° off true North — the 16 zones and 32 padas are marked from the plot's centre at the true compass angles (Shakti Chakra): the rooms follow the walls and each is placed in the zone it really falls in. Mark the centre and the lines with a magnetic compass.",
         {{"deg", Kind::Digits}}},
        {"Small zones on this plot (Shakti Chakra): {zones} — less than half their even share; strengthen them with their element's colours and remedies (see the zone balance).",
         {{"zones", Kind::Any}}},
        {"{setback} ft setback on all sides → buildable footprint {size} ft ({area} sq ft); FSI is computed on the full plot.",
         {{"setback", Kind::NoSpace}, {"size", Kind::NoSpace}, {"area", Kind::NoSpace}}},
        {"Only {fit} of {want} bedrooms fit on {floors} floor(s) — add a floor for more.",
         {{"fit", Kind::Digits}, {"want", Kind::Digits}, {"floors", Kind::Digits}}},
        {"Only {fit} of {want} toilets fit on {floors} floor(s) — add a floor for more.",
         {{"fit", Kind::Digits}, {"want", Kind::Digits}, {"floors", Kind::Digits}}},
        {"Rooms are about {pct}% below their usual sizes on this plot — add a floor or plan fewer rooms for comfortable sizes.",
         {{"pct", Kind::Digits}}},
        {"Business on the lower {com} floor(s) and the home on the top {home} — the home gets its own staircase from the street, in the South-West.",
         {{"com", Kind::Digits}, {"home", Kind::Digits}}},
        {"A {gap} ft open court between the two buildings — keep it light (plants, a water feature), with the through-path at its North / East end; never build heavy in it.",
         {{"gap", Kind::NoSpace}}},
        {"Only {fit} of {want} towers fit on the heavy side — a bigger plot or fewer, taller towers.",
         {{"fit", Kind::Digits}, {"want", Kind::Digits}}},
        {"Only {fit} of {want} villas fit — a bigger plot or smaller villa plots.",
         {{"fit", Kind::Digits}, {"want", Kind::Digits}}},
        {"FSI about {fsi} — above most local bylaws (often 1.5–3.5); fewer floors or a smaller block bring it down.",
         {{"fsi", Kind::NoSpace}}},
        {"One road, on the {road}: the business takes the road frontage; the home sits behind it on the same plot.",
         {{"road", Kind::Lazy}}},
        {"One road, on the {road}: the business takes the road frontage; the home sits beside it on the same plot.",
         {{"road", Kind::Lazy}}},
        {"A {width} ft passage along the {side} side leads from the road to the home — keep it open to the sky, light and clean; the home's door opens at its end on the {pada} ({code}) pada.",
         {{"width", Kind::NoSpace}, {"side", Kind::Lazy}, {"pada", Kind::Any}, {"code", Kind::NoSpace}}},
        {"The road runs along the long side: the business takes the {side} end of the frontage ({width} ft) and the home the rest, each with its own door on the road.",
         {{"side", Kind::Lazy}, {"width", Kind::NoSpace}}},
        {"The business fronts the {roads} roads — its main door on the {road} road, a second shop front on each other road at its best pada.",
         {{"roads", Kind::Lazy}, {"road", Kind::Lazy}}},
        {"Auto: the business is placed on the {road} road — of the layouts tried, the best zonal balance ({score}/100).",
         {{"road", Kind::Lazy}, {"score", Kind::Digits}}},
        {"{a} + {b} roads — the business on the {com_road} road, the home on the {home_road} road.",
         {{"a", Kind::NoSpace}, {"b", Kind::NoSpace}, {"com_road", Kind::NoSpace}, {"home_road", Kind::NoSpace}}},
        {"The plot is too narrow for one business block to reach the {roads} roads — it faces the {road} road; tick only your main road to choose it.",
         {{"roads", Kind::Lazy}, {"road", Kind::Lazy}}},
        {"At {width} ft wide, a separate passage would leave the business too narrow — it is merged into the business; choose 'Own passage from the road' to keep one.",
         {{"width", Kind::NoSpace}}},
        {"Moved out of the plot's Brahmasthan: {rooms}.",
         {{"rooms", Kind::Any}}},
        {"Auto split: Business : Home {com}% : {home}% — the split that keeps the plot's Brahmasthan clearest with the best balance.",
         {{"com", Kind::Digits}, {"home", Kind::Digits}}},
        {"Still in the plot's Brahmasthan: {rooms} — a {pct}% business share would keep it clear.",
         {{"rooms", Kind::Lazy}, {"pct", Kind::Digits}}},
        {"Still in the plot's Brahmasthan: {rooms} — keep them light (no water, pits or pillars) and place a Brahma yantra or copper pyramid at the plot's centre.",
         {{"rooms", Kind::Lazy}}},
        {"{corner} cut: {remedy}",
         {{"corner", Kind::Lazy}, {"remedy", Kind::Any}}},
        {"{corner} extended: {remedy}",
         {{"corner", Kind::Lazy}, {"remedy", Kind::Any}}},
        {"{corner} missing: {remedy}",
         {{"corner", Kind::Lazy}, {"remedy", Kind::Any}}},
    };
    return r;
}

// A template compiled once: literal pieces and placeholders in turn.
struct Segment {
    // Compared byte for byte with the note.
    std::string literal;  // empty for a placeholder
    // -1 marks a literal; matchFrom tests this sign to tell the two sorts of segment apart.
    int slot = -1;        // index of the placeholder
    Kind kind = Kind::Any;
};

// The views lead into the string literals of rows(), which live as long as the program, so nothing
// needs to be copied. names is in slot order.
struct Compiled {
    std::string_view english;
    std::vector<std::string_view> names;
    std::vector<Segment> segments;
};

const std::vector<Compiled>& compiled() {
    // Done once, on first use. "{corner} cut: {remedy}" becomes three segments: slot 0, the
    // literal " cut: " and slot 1.
    static const std::vector<Compiled> all = [] {
        std::vector<Compiled> out;
        for (const TemplateRow& row : rows()) {
            Compiled c;
            c.english = row.english;
            for (const Placeholder& p : row.placeholders) c.names.push_back(p.name);
            std::string_view s = row.english;
            std::string lit;
            size_t i = 0;
            while (i < s.size()) {
                if (s[i] == '{') {
                    // Each opening brace needs a closing one, as the result is used unchecked.
                    const size_t close = s.find('}', i);
                    const std::string_view name = s.substr(i + 1, close - i - 1);
                    for (size_t k = 0; k < row.placeholders.size(); ++k) {
                        // A name in braces with no entry in the row's list adds no segment, so
                        // each name has to be listed.
                        if (name != row.placeholders[k].name) continue;
                        // The text gathered so far goes in before the placeholder, to keep the
                        // segments in reading order. It is empty when a template starts with a
                        // placeholder, and an empty literal is not stored.
                        if (!lit.empty()) c.segments.push_back({std::move(lit), -1, Kind::Any});
                        // A string that has been moved from has an unspecified value, so it is
                        // emptied before the next piece is gathered.
                        lit.clear();
                        c.segments.push_back({"", static_cast<int>(k), row.placeholders[k].kind});
                        break;
                    }
                    i = close + 1;
                } else {
                    lit += s[i++];
                }
            }
            // The text after the last placeholder, often only the closing words or a full stop.
            if (!lit.empty()) c.segments.push_back({std::move(lit), -1, Kind::Any});
            out.push_back(std::move(c));
        }
        return out;
    }();
    return all;
}

// ---- notes in other units ----
// The templates whose placeholders carry lengths, sizes ("40×60") or areas,
// and the English shown when lengths are in metres or areas not in square
// feet: the values are converted and the unit words are placeholders.
enum class Measure { None, Length, Size, Area };

// measures lists only the values to convert; other placeholders of the note are translated as
// usual. {length_unit} and {area_unit} appear in variant alone and are filled in by tNote.
struct UnitVariant {
    std::string_view english;  // the feet template
    const char* variant;
    std::vector<std::pair<std::string_view, Measure>> measures;
};

const std::vector<UnitVariant>& unitVariants() {
    // The feet text must equal the one in rows() byte for byte, because unitVariantOf compares the
    // two. After a change in one place alone, the note would quietly keep its feet.
    static const std::vector<UnitVariant> v = {
        {"Free-form plot, {area} sq ft (bounding box {box} ft); rooms placed only in the directions your boundary actually covers.",
         TN("Free-form plot, {area} {area_unit} (bounding box {box} {length_unit}); rooms placed only in the directions your boundary actually covers."),
         {{"area", Measure::Area}, {"box", Measure::Size}}},
        {"{setback} ft setback on all sides → buildable footprint {size} ft ({area} sq ft); FSI is computed on the full plot.",
         TN("{setback} {length_unit} setback on all sides → buildable footprint {size} {length_unit} ({area} {area_unit}); FSI is computed on the full plot."),
         {{"setback", Measure::Length}, {"size", Measure::Size}, {"area", Measure::Area}}},
        {"A {gap} ft open court between the two buildings — keep it light (plants, a water feature), with the through-path at its North / East end; never build heavy in it.",
         TN("A {gap} {length_unit} open court between the two buildings — keep it light (plants, a water feature), with the through-path at its North / East end; never build heavy in it."),
         {{"gap", Measure::Length}}},
        {"A {width} ft passage along the {side} side leads from the road to the home — keep it open to the sky, light and clean; the home's door opens at its end on the {pada} ({code}) pada.",
         TN("A {width} {length_unit} passage along the {side} side leads from the road to the home — keep it open to the sky, light and clean; the home's door opens at its end on the {pada} ({code}) pada."),
         {{"width", Measure::Length}}},
        {"The road runs along the long side: the business takes the {side} end of the frontage ({width} ft) and the home the rest, each with its own door on the road.",
         TN("The road runs along the long side: the business takes the {side} end of the frontage ({width} {length_unit}) and the home the rest, each with its own door on the road."),
         {{"width", Measure::Length}}},
        {"At {width} ft wide, a separate passage would leave the business too narrow — it is merged into the business; choose 'Own passage from the road' to keep one.",
         TN("At {width} {length_unit} wide, a separate passage would leave the business too narrow — it is merged into the business; choose 'Own passage from the road' to keep one."),
         {{"width", Measure::Length}}},
    };
    return v;
}

// Null means that the template has no unit variant, and tNote then uses the feet text. The pointer
// leads into a static list and stays valid.
const UnitVariant* unitVariantOf(std::string_view english) {
    for (const UnitVariant& v : unitVariants())
        if (v.english == english) return &v;
    return nullptr;
}

// Lengths in metres or areas in square metres or yards: the notes then
// carry converted values (feet and inches stay feet in a note).
bool notesInOtherUnits() { return appUnits().metres() || appUnits().area != AreaUnit::SqFt; }

std::optional<double> numberIn(std::string_view s) {
    double v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be one finite number: "10.5" is accepted, while "10 ft", an empty text
    // and "inf" are not. from_chars ignores the locale, so the decimal point is always a dot.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A value of the note in the current units; as it stands when it is not a number.
std::string inUnits(Measure m, std::string_view v) {
    if (m == Measure::Length)
        if (const auto x = numberIn(v)) return lengthNumber(*x, v);
    if (m == Measure::Area)
        if (const auto x = numberIn(v)) return areaNumber(*x, v);
    if (m == Measure::Size) {
        constexpr std::string_view times = "×";
        // "40×60" is cut into "40" and "60", each converted and joined again by the same sign. The
        // sign takes two bytes in UTF-8, hence the step by its size.
        if (const size_t k = v.find(times); k != std::string_view::npos) {
            const std::string_view a = v.substr(0, k), b = v.substr(k + times.size());
            const auto x = numberIn(a), y = numberIn(b);
            // Both sides must be numbers; otherwise the size is left whole, so that one side is
            // not converted without the other.
            if (x && y) return lengthNumber(*x, a) + std::string(times) + lengthNumber(*y, b);
        }
    }
    return std::string(v);
}

// None tells tNote to translate the value as text instead of converting it.
Measure measureOf(const UnitVariant& v, std::string_view name) {
    for (const auto& [n, m] : v.measures)
        if (n == name) return m;
    return Measure::None;
}

// Plain comparisons accept only the ASCII characters, do not depend on the locale and take any
// byte value of a char.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Anchored match of segments[k…] against s[pos…], trying candidates in the
// order a backtracking regular expression would (greedy longest first,
// shortest first for the lazy kind).
bool matchFrom(const std::vector<Segment>& segs, size_t k, std::string_view s, size_t pos,
               std::vector<std::string_view>& caps) {
    // The note must be used up exactly when the segments are; text left over means that another
    // way of splitting has to be tried.
    if (k == segs.size()) return pos == s.size();
    const Segment& g = segs[k];
    if (g.slot < 0) {
        // substr may return fewer bytes near the end, which then compare unequal. pos does not
        // pass the end of the note, where substr would throw.
        if (s.substr(pos, g.literal.size()) != g.literal) return false;
        return matchFrom(segs, k + 1, s, pos + g.literal.size(), caps);
    }
    // The longest run this placeholder can take.
    size_t end = pos;
    while (end < s.size()) {
        const char c = s[end];
        // Any and Lazy stop at a line break, as a dot does in a regular expression, so their
        // captures stay within one line.
        const bool ok = g.kind == Kind::Digits ? isDigit(c) : g.kind == Kind::NoSpace ? !isSpace(c) : c != '\n' && c != '\r';
        if (!ok) break;
        ++end;
    }
    // A placeholder takes at least one character, so "Plot faces ; the main entrance…" does not
    // match.
    if (end == pos) return false;
    const Segment* next = k + 1 < segs.size() ? &segs[k + 1] : nullptr;
    auto tryAt = [&](size_t e) {
        // Looks ahead at the next literal before recursing, which turns most lengths down with one
        // comparison. The literal also keeps the cut between whole characters in UTF-8 text,
        // although the length is counted in bytes.
        if (next && next->slot < 0 && s.substr(e, next->literal.size()) != next->literal) return false;
        // With no segment left, only a capture that reaches the end of the note can succeed.
        if (!next && e != s.size()) return false;
        // Written before the rest is tried, so a failed attempt leaves its value behind until a
        // later one overwrites it. caps has a meaning only when the whole match returns true.
        caps[static_cast<size_t>(g.slot)] = s.substr(pos, e - pos);
        return matchFrom(segs, k + 1, s, e, caps);
    };
    if (g.kind == Kind::Lazy) {
        // Stops at the first place where the rest fits. For "North-East cut: …" the capture grows
        // until " cut: " follows and gives "North-East", even if the remedy contains " cut: "
        // again.
        for (size_t e = pos + 1; e <= end; ++e)
            if (tryAt(e)) return true;
    } else {
        // Starts with the longest run and gives back one byte at a time. For "…is placed in the
        // East." it gives back only the full stop, which the last literal needs, and captures
        // "East".
        for (size_t e = end; e > pos; --e)
            if (tryAt(e)) return true;
    }
    return false;
}

// These placeholders carry numbers, sizes and codes. Passing them to t would record some of them
// as missing translations when they are not words to translate. A new placeholder of this sort has
// to be added here.
bool copiedAsIs(std::string_view name) {
    static constexpr std::string_view kCopied[] = {"area", "box",  "deg", "setback", "size",
                                                   "fit",  "want", "floors", "pct", "com",   "home",
                                                   "gap",  "fsi",  "width", "code", "score"};
    for (auto c : kCopied)
        if (c == name) return true;
    return false;
}

template <class F>
std::string eachPart(std::string_view s, std::string_view sep, F translate) {
    // Keeps the separators as they are and translates between them, so "NE, SW" gives t("NE"), ",
    // " and t("SW"). An empty text is translated once, as one part. sep must not be empty, or the
    // loop would not advance.
    std::string out;
    size_t i = 0;
    while (true) {
        const size_t j = s.find(sep, i);
        out += translate(s.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
        if (j == std::string_view::npos) break;
        out += sep;
        i = j + sep.size();
    }
    return out;
}

std::string translatePiece(std::string_view name, std::string_view v) {
    if (copiedAsIs(name)) return std::string(v);
    // Lists are split because the catalogue holds single names, not their combinations. Rooms go
    // through tl, as a room name can carry a tag such as "(G+1)"; zones and roads are plain texts.
    if (name == "zones") return eachPart(v, ", ", [](std::string_view p) { return t(p); });
    if (name == "roads") return eachPart(v, " + ", [](std::string_view p) { return t(p); });
    if (name == "rooms") return eachPart(v, ", ", [](std::string_view p) { return tl(p); });
    return t(v);
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    size_t i = 0;
    while ((i = s.find(from, i)) != std::string::npos) {
        s.replace(i, from.size(), to);
        // Continues after the inserted text, so a value that contains the searched text is not
        // replaced again and the loop ends. All occurrences are replaced, since a translation may
        // use a placeholder more than once. from must not be empty.
        i += to.size();
    }
}

// A floor or flat tag: "G", "G+2", "3 BHK".
bool isTag(std::string_view tag) {
    if (tag == "G") return true;
    // At least one digit is needed after the plus sign: "G+12" is a tag, "G+" and "G+a" are not.
    if (tag.size() > 2 && tag.substr(0, 2) == "G+") {
        for (char c : tag.substr(2))
            if (!isDigit(c)) return false;
        return true;
    }
    const std::string_view bhk = " BHK";
    // The size test makes sure that something stands before " BHK", and the loop that it is all
    // digits: "3 BHK" passes, "2.5 BHK" does not.
    if (tag.size() > bhk.size() && tag.substr(tag.size() - bhk.size()) == bhk) {
        for (char c : tag.substr(0, tag.size() - bhk.size()))
            if (!isDigit(c)) return false;
        return true;
    }
    return false;
}

}  // namespace

const std::vector<NoteTemplateInfo>& noteTemplates() {
    // Gives out the same names and order that the matcher uses, so what callers see cannot drift
    // from what tNote recognises.
    static const std::vector<NoteTemplateInfo> info = [] {
        std::vector<NoteTemplateInfo> out;
        for (const Compiled& c : compiled()) out.push_back({c.english, c.names});
        return out;
    }();
    return info;
}

std::string tNote(std::string_view note) {
    std::string whole;
    {
        // The scope ends right after this lookup, so misses of the template and of its pieces are
        // still recorded below.
        i18n_detail::Quiet quiet;
        whole = t(note);
    }
    // A translation of the complete note wins over the templates. In English t returns the note
    // itself, so English notes go on as well, which is how they get their converted units.
    if (whole != note) return whole;
    std::vector<std::string_view> caps;
    for (const Compiled& c : compiled()) {
        // Every template starts with a literal or a placeholder; a literal
        // start rules most of them out at once.
        if (!c.segments.empty() && c.segments[0].slot < 0 &&
            note.substr(0, c.segments[0].literal.size()) != c.segments[0].literal)
            continue;
        // One slot for each name, emptied again for each template, because a failed match can
        // leave captures behind.
        caps.assign(c.names.size(), {});
        if (!matchFrom(c.segments, 0, note, 0, caps)) continue;
        const UnitVariant* units = notesInOtherUnits() ? unitVariantOf(c.english) : nullptr;
        // The template is translated with its braces still in it. If it has no translation, the
        // English template comes back and is filled in the same way, so the note stays readable. A
        // template missing from the catalogue is recorded here once, not for each set of numbers.
        std::string out = t(units ? std::string_view(units->variant) : c.english);
        // Values are put in by name, not by position, so a translation is free to reorder them.
        // For "Plot faces North; the main entrance is placed in the East." {facing} becomes
        // t("North") and {entrance} becomes t("East").
        for (size_t k = 0; k < c.names.size(); ++k) {
            const Measure m = units ? measureOf(*units, c.names[k]) : Measure::None;
            replaceAll(out, "{" + std::string(c.names[k]) + "}",
                       m == Measure::None ? translatePiece(c.names[k], caps[k]) : inUnits(m, caps[k]));
        }
        // Only a unit variant holds these two names. With lengths in metres, "A {gap}
        // {length_unit} open court…" gets the converted gap above and its unit word here.
        if (units) {
            replaceAll(out, "{length_unit}", lengthUnit());
            replaceAll(out, "{area_unit}", areaUnit());
        }
        return out;
    }
    // No template fits, so the note itself is what lacks a translation. The lookup at the top was
    // quiet, hence the record here.
    i18n_detail::noteMiss(note);
    return whole;
}

std::string tl(std::string_view label) {
    std::string whole;
    {
        i18n_detail::Quiet quiet;
        whole = t(label);
    }
    // A translation of the full label comes before any splitting, so a combined name can have
    // wording of its own. In English the label comes back unchanged and goes on, because a storey
    // height may still need converting.
    if (whole != label || label.empty()) return whole;
    if (const size_t dot = label.find(" · "); dot != std::string_view::npos)
        return tl(label.substr(0, dot)) + " · " + tl(label.substr(dot + std::strlen(" · ")));
    // "name (tag)": the name is the longest prefix, so the tag the last " (".
    if (label.size() > 3 && label.back() == ')') {
        // For "Bedroom (G+1)" of 13 bytes, open is 7 and the tag is the 3 bytes from position 9,
        // "G+1". The name goes through tl again and the tag is kept as it stands.
        size_t open = label.rfind(" (");
        while (open != std::string_view::npos) {
            const std::string_view tag = label.substr(open + 2, label.size() - open - 3);
            if (isTag(tag)) return tl(label.substr(0, open)) + " (" + std::string(tag) + ")";
            // open - 1 would wrap round to the largest value at 0, and the search would start
            // again from the end for ever.
            if (open == 0) break;
            open = label.rfind(" (", open - 1);
        }
    }
    // A storey height: "@10.5 ft/floor".
    const std::string_view unit = " ft/floor";
    // The first test leaves room for at least one character between "@" and the unit, and keeps
    // the lengths below from wrapping. "@10.5 ft/floor" gives "10.5".
    if (label.size() > unit.size() + 1 && label[0] == '@' && label.substr(label.size() - unit.size()) == unit) {
        const std::string_view num = label.substr(1, label.size() - unit.size() - 1);
        bool ok = !num.empty();
        for (char c : num) ok = ok && (isDigit(c) || c == '.');
        // Digits and dots alone do not make a number: "1.2.3" passes the loop above but not
        // numberIn, and is then shown in feet as written.
        if (ok && appUnits().metres())
            if (const auto ft = numberIn(num)) return "@" + lengthNumber(*ft) + " " + t("m/floor");
        if (ok) return "@" + std::string(num) + " " + t("ft/floor");
    }
    // The parts go straight to t, not tl, so they are not split further and each part without a
    // translation is recorded by itself.
    if (label.find(" / ") != std::string_view::npos)
        return eachPart(label, " / ", [](std::string_view p) { return t(p); });
    // Reached only by a label that cannot be split. The other paths leave the recording to the
    // lookups of their pieces.
    i18n_detail::noteMiss(label);
    return whole;
}

}  // namespace nak
