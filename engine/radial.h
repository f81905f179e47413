#pragma once
// Radial room placement: bands, corridor and room rects of one floor.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/dyn.h"

namespace nak {

struct RadialResult {
    Dyn rects;     // list of room rects
    Dyn corridor;  // corridor rect
};

// Room knowledge looked up once per label and kept for the floors of one
// plan: the room guide's verdicts (its record lists the label's ideal, good
// and bad zones), usual areas and the grouping of label lists into parts.
class RoomCache {
public:
    using Labels = std::vector<std::string>;
    static constexpr int kVerdictNone = -1;  // no guide for the label
    static constexpr int kVerdictIdeal = 0;
    static constexpr int kVerdictGood = 1;
    static constexpr int kVerdictNeutral = 2;
    static constexpr int kVerdictAvoid = 4;

    // The verdicts of a label in the zones N, NE, E, SE, S, SW, W, NW, C.
    using Verdicts = std::array<int, 9>;
    const Verdicts& verdicts(const std::string& label);
    static int zoneIndex(std::string_view zone);  // 0 ... 8, or -1
    int verdict(const std::string& label, std::string_view zone);
    // ideal 0, good 1, neutral 2, avoid 4; 2 when there is no guide.
    static int scoreOf(int verdict) { return verdict == kVerdictIdeal ? 0 : verdict == kVerdictGood ? 1 : verdict == kVerdictAvoid ? 4 : 2; }
    int score(const std::string& label, std::string_view zone) { return scoreOf(verdict(label, zone)); }
    double usual(const std::string& label);              // targetFor
    const std::vector<Labels>& parts(const Labels& ls);  // roomParts
    double weight(const Labels& part);                   // largest usual area, 40 when empty
    double zonesTarget(const Labels& ls);                // _zonesTarget

private:
    std::unordered_map<std::string, Verdicts> guides_;
    std::unordered_map<std::string, double> usual_;
    std::unordered_map<std::string, std::vector<Labels>> parts_;
};


RadialResult _radialRects(int tilt, const Dyn& targets, const Dyn& rooms, const std::function<double(double)>& snap,
                          std::string_view entEdge, const Dyn& entPt, double L, double B);
// The same, sharing the verdict lookups with other floors; lean gives each
// room only what a layout search reads of it (_zoneRectsOf).
RadialResult _radialRects(int tilt, const Dyn& targets, const Dyn& rooms, const std::function<double(double)>& snap,
                          std::string_view entEdge, const Dyn& entPt, double L, double B, RoomCache& cache,
                          bool lean = false);

}  // namespace nak
