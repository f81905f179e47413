/*
 * Holds the compass tables and turns codes and bearings into rows of them. The index functions
 * find a code's position in the shared code lists, and that position selects the row, so tables
 * and lists must stay in the same order. The Dyn forms of the tables are built on first use and
 * then shared by reference. The bearing functions reduce an angle to a sixteenth, and the parent
 * column of kZones reduces that to one of eight directions.
 */
#include "engine/compass.h"

#include <cmath>
#include <stdexcept>

#include "engine/numerics.h"

namespace nak {

// The parent column drives to8 and zone8Of. Each of the eight directions is the parent of exactly
// two zones: itself and the neighbour before it going clockwise, so NNW belongs to N and NNE to
// NE.
const std::array<ZoneRow, 16> kZones = {{
    {"N", "North", "N", "Water", "Career, opportunities & cash-flow", "Main entrance, cash, water source — keep open and light", "Toilet, clutter, heavy weight"},
    {"NNE", "North-of-North-East", "NE", "Water", "Health & immunity", "Water source, medicines, healing — keep spotless", "Toilet, kitchen, storeroom"},
    {"NE", "North-East (Ishanya)", "NE", "Water", "Clarity, mind & spirituality", "Pooja, meditation, study — keep open and light", "Toilet, kitchen, staircase, weight"},
    {"ENE", "East-of-North-East", "E", "Air", "Fun, recreation & entertainment", "Play area, entertainment, children's activity", "Heavy storage, toilet"},
    {"E", "East", "E", "Air", "Social connections & networking", "Living room, windows, morning light, entrance", "Toilet, blockage"},
    {"ESE", "East-of-South-East", "SE", "Fire", "Analysis, churning & anxiety", "Analytical work, computers", "Bedroom (over-thinking) — keep calm"},
    {"SE", "South-East (Agneya)", "SE", "Fire", "Cash, fire & finances", "Kitchen, stove, electricals, inverter", "Bedroom, water, pooja"},
    {"SSE", "South-of-South-East", "S", "Fire", "Confidence, power & strength", "Gym, courage-building, activity", "Weakness — keep this zone active"},
    {"S", "South", "S", "Earth", "Fame, name & relaxation", "Bedroom, heavy storage — keep heavy", "Wrong-pada entrance, keeping it open/low"},
    {"SSW", "South-of-South-West", "SW", "Earth", "Disposal, waste & expenditure", "Toilet, waste, drainage, dustbin", "Valuables, cash, bedroom"},
    {"SW", "South-West (Nairutya)", "SW", "Earth", "Relationships, skills & stability", "Master bedroom, safe (opens N) — heavy & closed", "Toilet, water, entrance, cuts"},
    {"WSW", "West-of-South-West", "W", "Water", "Education, savings & deep learning", "Study, library, savings / investments", "Toilet, waste"},
    {"W", "West", "W", "Water", "Gains, profits & results", "Dining, children's room, storage", "Excess openings"},
    {"WNW", "West-of-North-West", "NW", "Air", "Detox, isolation & release", "Toilet, bathroom, letting-go", "Bedroom, valuables"},
    {"NW", "North-West (Vayavya)", "NW", "Air", "Support, banking & help", "Guest room, garage, finished goods, cash-out", "Master bedroom, kitchen fire"},
    {"NNW", "North-of-North-West", "N", "Air", "Attraction & relationships", "Couple's bedroom, attraction — keep clean", "Clutter, waste"},
}};

// The angle is the row's position times 45 degrees, so a moved row would break both the lookup by
// index and this pattern.
const std::array<DirectionRow, 8> kDirections = {{
    {"N", "North", "Uttar", "Kubera", "Mercury", "Water", "Green, Blue", "Wealth, career, opportunities and cash-flow", "Main entrance, cash locker (opening north), living room, water source", "Toilet, heavy storage, staircase, clutter — keep light and open", 0},
    {"NE", "North-East", "Ishanya", "Ishwara (Shiva)", "Jupiter / Ketu", "Water", "Light blue, White, Yellow", "Spirituality, wisdom, health and clarity of mind", "Pooja / prayer room, underground water, borewell, meditation — keep clean, light and uncluttered", "Toilet, kitchen, staircase, heavy furniture, bedroom — never load or cut this corner", 45},
    {"E", "East", "Purva", "Indra", "Sun", "Air", "White, Light shades", "Health, social connections, new beginnings", "Main entrance, windows, living room, study, morning light", "Toilet, heavy blockage — keep more open than the west", 90},
    {"SE", "South-East", "Agneya", "Agni", "Venus", "Fire", "Red, Orange, Silver", "Energy, digestion, finances and vitality", "Kitchen, gas / stove, electrical panel, inverter, geyser", "Master bedroom, water tank, pooja — fire and water must not mix here", 135},
    {"S", "South", "Dakshin", "Yama", "Mars", "Earth", "Red, Coral", "Fame, name, recognition and rest", "Bedroom, heavy storage, cupboards — keep this side heavy and higher", "Main entrance in the wrong pada, water bodies, keeping it low or open", 180},
    {"SW", "South-West", "Nairutya", "Nirriti", "Rahu", "Earth", "Brown, Muddy tones", "Stability, relationships, strength and savings", "Master bedroom, heavy almirah, safe (room in SW, locker opens north)", "Toilet, water source, underground tank, entrance, cuts — keep closed, heavy and highest", 225},
    {"W", "West", "Paschim", "Varuna", "Saturn", "Water", "Blue, Grey", "Gains, profits and stability of results", "Dining, children's bedroom, study, overhead water tank, storage", "Excess openings — keep balanced against the east", 270},
    {"NW", "North-West", "Vayavya", "Vayu", "Moon", "Air", "White, Cream, Grey", "Support, movement, relationships and networking", "Guest room, toilet, garage, finished-goods store, girls' bedroom", "Master bedroom, kitchen fire — motion here should not be your resting place", 315},
}};

// Columns go clockwise in steps of 11.25 degrees, the North row starting at 315. Column 4
// therefore begins exactly on the side's axis: Kubera at 0 degrees, Surya at 90. chakra selects
// entries by position, so reordering a row changes the quality it reports.
const std::array<std::array<PadaRow, 8>, 4> kPadas = {{
    {{{"Roga", "Avoid", "disease, ill-health"},
      {"Naga", "Avoid", "quarrels, hidden enemies"},
      {"Mukhya", "Excellent", "wealth and all-round success"},
      {"Bhallata", "Good", "abundance and gains"},
      {"Kubera (Soma)", "Excellent", "prosperity and wealth"},
      {"Bhujaga", "Avoid", "secrecy, fear, poison"},
      {"Aditi", "Good", "nourishment and support"},
      {"Diti", "Avoid", "loss and instability"}}},
    {{{"Shikhi", "Avoid", "fire risk, mishaps"},
      {"Parjanya", "Good", "progeny and growth"},
      {"Jayanta", "Excellent", "victory and success"},
      {"Indra", "Excellent", "power, fame and authority"},
      {"Surya", "Neutral", "fame and vigour, but harshness / anger"},
      {"Satya", "Neutral", "truth but severity"},
      {"Bhrisha", "Avoid", "anxiety and disputes"},
      {"Akasha", "Avoid", "instability and loss"}}},
    {{{"Anila", "Avoid", "restlessness"},
      {"Pusha", "Avoid", "obstacles, servitude"},
      {"Vitatha", "Avoid", "falsehood, deceit"},
      {"Grihakshata", "Good", "stability and protection"},
      {"Yama", "Avoid", "fear, harsh discipline"},
      {"Gandharva", "Good", "fame and charm"},
      {"Bhringaraja", "Avoid", "loss and theft"},
      {"Mriga", "Avoid", "fickleness, wandering"}}},
    {{{"Pitra", "Avoid", "drains, ancestral issues"},
      {"Dauvarika", "Good", "protection, gatekeeping"},
      {"Sugriva", "Good", "wealth and comforts"},
      {"Pushpadanta", "Good", "prosperity and joy"},
      {"Varuna", "Excellent", "gains and good fortune"},
      {"Asura", "Avoid", "deceit and enemies"},
      {"Shosha", "Avoid", "drying up, losses"},
      {"Papyakshma", "Avoid", "disease and guilt"}}},
}};

// The comparison is exact, so "ne" is not found; upper-case the code first, as to8 does. A result
// of -1 must be tested before it is used as an index.
int indexOf16(std::string_view code) {
    for (int i = 0; i < 16; ++i) if (zones16[i] == code) return i;
    return -1;
}
int indexOf8(std::string_view code) {
    for (int i = 0; i < 8; ++i) if (zones8[i] == code) return i;
    return -1;
}
int indexOfSide(std::string_view code) {
    for (int i = 0; i < 4; ++i) if (sides4[i] == code) return i;
    return -1;
}
// The pointer refers to the constant table, so it stays valid for the whole run and must not be
// freed. An unknown code gives null.
const ZoneRow* zoneRow(std::string_view code) {
    int i = indexOf16(code);
    return i < 0 ? nullptr : &kZones[i];
}
const DirectionRow* directionRow(std::string_view code) {
    int i = indexOf8(code);
    return i < 0 ? nullptr : &kDirections[i];
}

// The static is filled on the first call, and C++ makes that initialisation safe across threads.
// Later calls return the same object. The code is the key of its row and is not repeated inside
// it.
const Dyn& zoneInfo() {
    static const Dyn table = [] {
        Dyn t = Dyn::object();
        for (const auto& z : kZones) {
            Dyn row = Dyn::object();
            row["name"] = z.name;
            row["parent"] = z.parent;
            row["element"] = z.element;
            row["governs"] = z.governs;
            row["ideal"] = z.ideal;
            row["avoid"] = z.avoid;
            t[std::string(z.code)] = std::move(row);
        }
        return t;
    }();
    return table;
}

// Unlike the other columns, which are text, the angle is stored as a number.
const Dyn& directionInfo() {
    static const Dyn table = [] {
        Dyn t = Dyn::object();
        for (const auto& d : kDirections) {
            Dyn row = Dyn::object();
            row["name"] = d.name;
            row["sanskrit"] = d.sanskrit;
            row["deity"] = d.deity;
            row["planet"] = d.planet;
            row["element"] = d.element;
            row["color"] = d.color;
            row["governs"] = d.governs;
            row["ideal"] = d.ideal;
            row["avoid"] = d.avoid;
            row["angle"] = d.angle;
            t[std::string(d.code)] = std::move(row);
        }
        return t;
    }();
    return table;
}

const Dyn& padaTable() {
    static const Dyn table = [] {
        Dyn t = Dyn::object();
        for (int s = 0; s < 4; ++s) {
            Dyn rows = Dyn::array();
            // Rows carry no pada number, so list position is what identifies them: entry 0 under
            // "N" is the one chakra calls N1. The explicit array call keeps each row a list.
            for (const auto& p : kPadas[s]) rows.push_back(Dyn::array({p.name, p.quality, p.effect}));
            t[std::string(sides4[s])] = std::move(rows);
        }
        return t;
    }();
    return table;
}

// A higher rank is better, and an unknown word ranks below "Avoid". Case must match the spelling
// used in kPadas.
int qualityRank(std::string_view q) {
    if (q == "Excellent") return 3;
    if (q == "Good") return 2;
    if (q == "Neutral") return 1;
    if (q == "Avoid") return 0;
    return -1;
}

// The names follow sides4 order, since indexOfSide supplies the index; the letters in edgeLetter
// depend on the same order.
std::string_view sideName(std::string_view side) {
    static constexpr std::array<std::string_view, 4> names = {"North", "East", "South", "West"};
    int i = indexOfSide(side);
    return i < 0 ? std::string_view{} : names[i];
}
std::string_view edgeLetter(std::string_view side) {
    static constexpr std::array<std::string_view, 4> letters = {"T", "R", "B", "L"};
    int i = indexOfSide(side);
    return i < 0 ? std::string_view{} : letters[i];
}
const Dyn& sideNames() {
    // Brace pairs that start with a string build a map from code to name, so every entry has to
    // keep that two-item shape.
    static const Dyn t = {{"N", "North"}, {"E", "East"}, {"S", "South"}, {"W", "West"}};
    return t;
}
const Dyn& edgeLetters() {
    static const Dyn t = {{"N", "T"}, {"E", "R"}, {"S", "B"}, {"W", "L"}};
    return t;
}

// Changes the letters a to z only and ignores the locale, so bytes of accented or other non-ASCII
// text pass through untouched. lower works the same way in reverse.
std::string upper(std::string_view s) {
    std::string r(s);
    for (auto& c : r) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}
std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// "nne" gives "NE", and an eight-point code such as "sw" gives itself, being its own parent. Text
// that is no zone code comes back upper-cased, so the result is not proof of a valid zone.
std::string to8(std::string_view code) {
    std::string u = upper(code);
    if (const ZoneRow* z = zoneRow(u)) return std::string(z->parent);
    return u;
}

Dyn facingFromBearing(double bearing) {
    // Rejected first, because the floor and integer conversions below have no meaning for NaN or
    // infinity.
    if (!std::isfinite(bearing)) throw std::domain_error("bearing is not finite");
    double b = pyMod(bearing, 360.0);
    b += 0.0;  // a remainder of zero is +0
    // Adding 0.5 before the floor picks the nearest axis: 100 / 22.5 + 0.5 is 4.94, so index 4, E.
    // From 348.75 upward the result is 16, which the modulo brings back to 0, N.
    long long k = static_cast<long long>(std::floor(b / 22.5 + 0.5));
    std::string facing(zones16[pyModI(k, 16)]);
    // The tilt is the signed distance to the nearest quarter turn: 100 gives (145 mod 90) - 45 =
    // 10, and 350 gives 35 - 45 = -10. A bearing of 45 gives -45, which the limits below hold at
    // -44.
    long long t = pyInt(pyMod(b + 45.0, 90.0) - 45.0);
    if (t > 44) t = 44;
    if (t < -44) t = -44;
    Dyn r = Dyn::object();
    r["bearing"] = pyRound(b, 1);
    r["facing"] = facing;
    r["tilt"] = t;
    return r;
}

double bearingOf(double dx, double dy, double tilt) {
    // dy grows to the South, hence the minus sign, and taking dx first measures the angle
    // clockwise from North. A point due East on the page gives 90, or 100 at tilt 10. chakra
    // subtracts the tilt for the opposite conversion.
    return pyMod(std::atan2(dx, -dy) * 180.0 / kPi + tilt, 360.0);
}

// A lower boundary belongs to the zone it opens: 11.25 gives 22.5 / 22.5 = 1, NNE. Bearings
// outside 0 to 360 work too: -20 gives floor(-0.39) = -1, which wraps to 15, NNW.
int sixteenthOf(double bearing) {
    const double k = std::floor((bearing + 11.25) / 22.5);
    if (!std::isfinite(k)) return 0;
    // fmod comes before the cast, so a huge but finite bearing cannot overflow the long long. It
    // keeps the sign, so pyModI still has to lift negative values into 0 to 15.
    return static_cast<int>(pyModI(static_cast<long long>(std::fmod(k, 16.0)), 16));
}

// Because of the parent pairs, these spans are not centred on their axes: N covers 326.25 to
// 11.25, so 330 gives N while 20 already gives NE.
std::string_view zone8Of(double bearing) { return kZones[static_cast<size_t>(sixteenthOf(bearing))].parent; }

}  // namespace nak
