#pragma once
// The site record and the small builders every site planner assembles it
// from: sheets of coloured rects, outlines and markers in fractions of their
// sheet, the openable building plans, the statistics, the notes and one zone
// balance for the whole plot.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dyn.h"
#include "engine/numerics.h"
#include "engine/radial.h"

namespace nak {

// The whole site: "kind", "title", "length", "breadth", "area", "acres",
// "roads", "main_road", "road_kind", "gates", "sheets", "plans", "stats",
// "notes", "balance", then the extras in their order. When extras hold a
// "chakra" map every sheet gets the wheel of its own rectangle.
Dyn _site(std::string_view kind, std::string_view title, const Dyn& roadReport, Dyn sheets, Dyn plans, Dyn stats,
          double length, double breadth, const Dyn& notes, Dyn balance, const Dyn& extras);

// One drawable picture (without "chakra"); w and h in feet.
Dyn _sheet(std::string_view title, const Dyn& rects, const Dyn& outlines, double w, double h,
           const Dyn& markers = Dyn::array(), const Dyn& roads = Dyn::array());

Dyn _stat(std::string_view label, std::string_view value);

// A coloured rect; x, y, w, h in feet of a W × H sheet.
Dyn _r(std::string_view label, std::string_view kind, double x, double y, double w, double h, double W, double H,
       std::string_view tag = "");

// A building outline; x, y, w, h in feet of a W × H sheet.
Dyn _ol(std::string_view label, std::string_view role, double x, double y, double w, double h, double W, double H,
        std::string_view tag = "");

// Eight-point zone code, or "C", of a point given as sheet fractions.
std::string _code(double fx, double fy);

// A building's ground floor drawn onto a sheet: (ox, oy) its top-left corner
// and (sx, sy) its width and depth, all in feet of the W × H sheet.
Dyn _roomsOn(const Dyn& plan, std::string_view role, double ox, double oy, double sx, double sy, double W, double H);

// The sump and the septic tank of the whole plot as "util" rects.
Dyn _utils(double length, double breadth);

// A gate marker at the gate record's point, or at the middle of the pada on
// the road's wall. Raises std::invalid_argument on a pada code without a
// number after its letter.
Dyn _gateMarker(std::string_view road, std::string_view padaCode, std::string_view label, const Dyn& gate);

// Markers for every gate of a road report that has a pada.
Dyn _gates(const Dyn& roadReport);

// Zone balance of a whole site from its rects; dims is [length, breadth, tilt].
Dyn _balance(const Dyn& rects, const Dyn& dims);

// Top-left corners of the w × h cells, gap apart, that fit into the W × H
// area at (x0, y0): row by row from the North, West to East within a row.
std::vector<std::pair<double, double>> _grid(double x0, double y0, double W, double H, double w, double h,
                                             double gap);

// Floor division of reals through the remainder (an exact multiple is never
// lost to rounding); a whole number.
double _floorDiv(double a, double b);

// pyRound(x, digits) in fixed-point notation with exactly that many decimals.
std::string _fixed(int digits, double x);

// Blueprint, dissection and openings run on the plan record; returns it. The
// dissection shares the room knowledge in rooms when it is given.
Dyn& _full(Dyn& plan, RoomCache* rooms = nullptr);

// Inserts the texts of `items` (a list), in order, before the last entry of
// the note list `notes` (at its start when it is empty).
void _beforeLast(Dyn& notes, const Dyn& items);

// A number's value as a real; raises on anything else.
inline double _d(const Dyn& v) { return _d0(v); }

}  // namespace nak
