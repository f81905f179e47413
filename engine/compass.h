#pragma once
// The compass vocabulary: side and zone codes, the sixteen-zone table, the
// eight-direction table, the pada table and the facing of a typed bearing.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

inline constexpr std::array<std::string_view, 4> sides4 = {"N", "E", "S", "W"};
inline constexpr std::array<std::string_view, 8> zones8 = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
inline constexpr std::array<std::string_view, 16> zones16 = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                             "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

struct ZoneRow {
    std::string_view code, name, parent, element, governs, ideal, avoid;
};
struct DirectionRow {
    std::string_view code, name, sanskrit, deity, planet, element, color, governs, ideal, avoid;
    int angle;
};
struct PadaRow {
    std::string_view name, quality, effect;
};

extern const std::array<ZoneRow, 16> kZones;            // zones16 order
extern const std::array<DirectionRow, 8> kDirections;   // zones8 order
extern const std::array<std::array<PadaRow, 8>, 4> kPadas;  // sides4 order, clockwise

// Index of a code in a list, or -1.
int indexOf16(std::string_view code);
int indexOf8(std::string_view code);
int indexOfSide(std::string_view code);
const ZoneRow* zoneRow(std::string_view code);
const DirectionRow* directionRow(std::string_view code);

// The tables as records (maps keyed by code, rows as maps in the table's key order).
const Dyn& zoneInfo();
const Dyn& directionInfo();
const Dyn& padaTable();  // side -> list of [name, quality, effect]
int qualityRank(std::string_view quality);  // Excellent 3, Good 2, Neutral 1, Avoid 0; -1 unknown
std::string_view sideName(std::string_view side);    // "North" ...; empty when unknown
std::string_view edgeLetter(std::string_view side);  // "T", "R", "B", "L"; empty when unknown
const Dyn& sideNames();
const Dyn& edgeLetters();

std::string upper(std::string_view s);
std::string lower(std::string_view s);
// True when text holds any of the words, byte for byte (a label is lowered first).
template <class Words>
bool containsAny(std::string_view text, const Words& words) {
    for (std::string_view w : words)
        if (text.find(w) != std::string_view::npos) return true;
    return false;
}
inline bool containsAny(std::string_view text, std::initializer_list<std::string_view> words) {
    return containsAny<std::initializer_list<std::string_view>>(text, words);
}

// Eight-point parent of a sixteen-point code, or the upper-cased code.
std::string to8(std::string_view code);
// Facing and tilt of a compass bearing; raises std::domain_error when not finite.
Dyn facingFromBearing(double bearing);

// The compass bearing, in degrees clockwise from North within [0, 360), of a
// point dx feet East and dy feet South of the plot's centre, on a plot whose
// North is turned by tilt degrees.
double bearingOf(double dx, double dy, double tilt);
// The sixteen-zone index (zones16 order) a bearing falls in: each zone spans
// 22.5° about its axis, North from 348.75° to 11.25°; 0 when not finite.
int sixteenthOf(double bearing);
// The eight-point zone of a bearing: the parent of its sixteenth.
std::string_view zone8Of(double bearing);

}  // namespace nak
