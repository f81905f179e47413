/*
 * Holds the paper sizes and print scales, and turns typed names into those choices; a name that
 * matches nothing yields nullopt, leaving the caller to decide.
 */
#include "sheets/paper.h"

#include <algorithm>
#include <cctype>

#include "engine/compass.h"

namespace nak::sheets {

const std::vector<int>& standardScales() {
    static const std::vector<int> scales = {50, 75, 100, 200};
    return scales;
}

QString paperName(Paper p) {
    switch (p) {
        case Paper::A4: return "A4";
        case Paper::A3: return "A3";
        case Paper::A2: return "A2";
        case Paper::Letter: return "Letter";
    }
    return "A4";
}

QSizeF paperSizeMm(Paper p) {
    switch (p) {
        case Paper::A4: return {210, 297};
        case Paper::A3: return {297, 420};
        case Paper::A2: return {420, 594};
        case Paper::Letter: return {215.9, 279.4};
    }
    return {210, 297};
}

QSizeF paperSizeMm(Paper p, bool landscape) {
    const QSizeF s = paperSizeMm(p);
    // The table holds upright sheets, so landscape swaps the sides: A4 becomes 297 by 210.
    return landscape ? QSizeF(s.height(), s.width()) : s;
}

std::optional<Paper> paperFromName(const std::string& name) {
    const std::string n = lower(name);
    if (n == "a4") return Paper::A4;
    if (n == "a3") return Paper::A3;
    if (n == "a2") return Paper::A2;
    if (n == "letter") return Paper::Letter;
    return std::nullopt;
}

std::optional<Orientation> orientationFromName(const std::string& name) {
    const std::string n = lower(name);
    if (n == "auto" || n == "automatic") return Orientation::Automatic;
    if (n == "portrait") return Orientation::Portrait;
    if (n == "landscape") return Orientation::Landscape;
    return std::nullopt;
}

// Returns 0 for "fit", which is no real scale and so cannot clash with one. "1:100" and "100" both
// give 100, while "1:60" gives nullopt because only standardScales() entries match.
std::optional<int> scaleFromText(const std::string& text) {
    std::string s = lower(text);
    if (s == "fit") return 0;
    if (s.rfind("1:", 0) == 0) s = s.substr(2);
    // Comparing whole texts refuses "100x" or "0100", which a number parser might accept.
    for (int v : standardScales())
        if (s == std::to_string(v)) return v;
    return std::nullopt;
}

}  // namespace nak::sheets
