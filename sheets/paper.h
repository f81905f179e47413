#pragma once
// Paper for sheets at scale: the sizes, the orientation and the scales a
// drawing is offered at, and the choice of the largest scale that fits.
#include <optional>
#include <string>
#include <vector>

#include <QSizeF>
#include <QString>

namespace nak::sheets {

enum class Paper { A4, A3, A2, Letter };
enum class Orientation { Automatic, Portrait, Landscape };

// The scales offered, largest drawing first: 1:50, 1:75, 1:100, 1:200.
const std::vector<int>& standardScales();

// "A4", "A3", "A2", "Letter".
QString paperName(Paper p);
// Portrait size in millimetres (width < height).
QSizeF paperSizeMm(Paper p);
QSizeF paperSizeMm(Paper p, bool landscape);
// The paper named (case-insensitive), or none.
std::optional<Paper> paperFromName(const std::string& name);
std::optional<Orientation> orientationFromName(const std::string& name);
// "100", "1:100" → 100; "fit" → 0; anything else (or another scale) → none.
std::optional<int> scaleFromText(const std::string& text);

// Lengths on paper: feet to millimetres at 1:scale.
inline double feetToPaperMm(double feet, double scale) { return feet * 304.8 / scale; }

}  // namespace nak::sheets
