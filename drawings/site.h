#pragma once
// The site drawing: one sheet of a site record to scale — the whole plot with
// its roads, the coloured areas, the building outlines with name badges, the
// plot's Brahmasthan, each building's central ninth, the gates and the family
// door, the Shakti Chakra lines and pada ring and the north arrow. Floor
// sheets (a typical floor) have no roads and no markers.
#include <QPainter>
#include <QRectF>

#include "drawings/kit.h"
#include "drawings/translate.h"
#include "engine/dyn.h"

namespace nak::draw {

class SitePainter {
public:
    const Dyn* sheet = nullptr;  // one entry of the site record's "sheets"
    const Dyn* gates = nullptr;  // the site record's "gates"
    Translate tr;

    SitePainter() = default;
    SitePainter(const Dyn& s, const Dyn& g, Translate t = {}) : sheet(&s), gates(&g), tr(std::move(t)) {}

    void paint(QPainter& c, const QRectF& area) const;
    // The fit this painter uses on a canvas of this size.
    Fit fitFor(QSizeF size) const;
    // Width to height of the sheet: "wft" / "hft" (1 when unknown).
    static double aspect(const Dyn& sheet);
};

// The fill of a sheet rect by its kind (and zone code for rooms).
QColor siteRectColour(const std::string& kind, const std::string& code);
// The outline and badge colour of a role.
QColor siteRoleColour(const std::string& role);

}  // namespace nak::draw
