/*
 * Turns plan and site records into drawings that a sheet can lay out and paint later: callbacks
 * together with the measures the layout asks for, such as aspect, width in feet, tilt and fit. The
 * callbacks hold the shared record, and planReportPdf passes the results to layoutSheet and then
 * paintSheet. Title blocks are made from the same records, with sizes worded in the units chosen
 * for display.
 */
#include "sheets/plan_sheets.h"

#include <cmath>

#include "drawings/blueprint.h"
#include "drawings/site.h"
#include "drawings/zonemap.h"
#include "sheets/shown_units.h"

namespace nak::sheets {

namespace {

QString plainNumber(double v) {
    // A value within 1e-9 of a whole number loses its decimals: 40.0 reads "40", 40.26 reads
    // "40.3".
    return std::abs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::llround(v))) : QString::number(v, 'f', 1);
}

// The tilt in a "chakra" object wins; the record's own is read when there is no such object.
double planTilt(const Dyn& plan) {
    const Dyn& chakra = field(plan, "chakra");
    return chakra.is_object() ? numberOf(chakra, "tilt") : numberOf(plan, "tilt");
}

}  // namespace

SheetDrawing blueprintSheet(const PlanPtr& plan, const std::string& floor, const draw::Translate& tr,
                            draw::LengthUnit unit) {
    SheetDrawing d;
    // The callback runs after this function has returned, so the floor and the translation
    // functions are captured as copies, not references.
    d.paint = [plan, floor, tr](QPainter& c, const QRectF& area) { draw::paintBlueprint(c, area, *plan, floor, tr); };
    d.aspect = draw::BlueprintPainter::aspect(*plan);
    d.fitFor = [plan](QSizeF size) { return draw::BlueprintPainter(*plan, "").fitFor(size); };
    d.feetWide = numberOf(*plan, "length");
    d.tilt = planTilt(*plan);
    d.dimBandMm = 16;
    d.overlay = [plan, floor, unit](QPainter& c, const draw::Fit& fit, double px) {
        draw::DimensionStyle st;
        st.px = px;
        st.unit = unit;
        // Negative steps run outward from the top and left walls: at px = 2 the edge, chain and
        // overall rows lie at -2, -12 and -24.
        st.edgeY = -1 * px;
        st.chainY = -6 * px;
        st.overallY = -12 * px;
        st.edgeX = -1 * px;
        st.chainX = -6 * px;
        st.overallX = -12 * px;
        draw::paintDimensions(c, fit, *plan, floor, st);
    };
    return d;
}

SheetDrawing zoneMapSheet(const PlanPtr& plan, const std::string& floor, const draw::Translate& tr) {
    SheetDrawing d;
    d.paint = [plan, floor, tr](QPainter& c, const QRectF& area) { draw::paintZoneMap(c, area, *plan, floor, tr); };
    d.aspect = draw::ZoneMapPainter::aspect(*plan);
    d.fitFor = [plan](QSizeF size) { return draw::ZoneMapPainter(*plan, "").fitFor(size); };
    d.feetWide = numberOf(*plan, "length");
    d.tilt = planTilt(*plan);
    return d;
}

SheetDrawing siteSheet(const PlanPtr& site, size_t index, const draw::Translate& tr) {
    SheetDrawing d;
    static const Dyn none = Dyn::array();
    const Dyn& sheets = field(*site, "sheets");
    // An index past the end gives a drawing without callbacks. Those below index the record
    // without checking, and can because the record is const and was checked here.
    if (!sheets.is_array() || index >= sheets.size()) return d;
    d.paint = [site, index, tr](QPainter& c, const QRectF& area) {
        const Dyn& s = (*site)["sheets"][index];
        const Dyn& g = field(*site, "gates").is_array() ? field(*site, "gates") : none;
        draw::SitePainter(s, g, tr).paint(c, area);
    };
    const Dyn& sheet = sheets[index];
    d.aspect = draw::SitePainter::aspect(sheet);
    d.fitFor = [site, index](QSizeF size) { return draw::SitePainter((*site)["sheets"][index], none).fitFor(size); };
    d.feetWide = numberOf(sheet, "wft");
    const Dyn& chakra = field(sheet, "chakra");
    // A sheet without a "chakra" object counts as untilted.
    d.tilt = chakra.is_object() ? numberOf(chakra, "tilt") : 0;
    return d;
}

Dyn siteTitleRecord(const Dyn& site, const Dyn& plan) {
    // The plan is copied and then overwritten key by key; its premise survives when the site has
    // no title.
    Dyn r = plan.is_object() ? plan : Dyn::object();
    r["plot_len"] = numberOf(site, "length");
    r["plot_bre"] = numberOf(site, "breadth");
    r["area"] = field(site, "area");
    const std::string title = textOf(site, "title");
    if (!title.empty()) r["premise_name"] = title;
    return r;
}

QString sheetDate(const QDate& d) { return d.toString("yyyy-MM-dd"); }

QString defaultPlanName(const Dyn& plan, const draw::Translate& tr) {
    const double pl = numberOf(plan, "plot_len"), pb = numberOf(plan, "plot_bre");
    const QString size = metricLengths() ? sizeShown(pl, pb, {}, {}) + " " + lengthWordIn(tr)
                                         : plainNumber(pl) + "×" + plainNumber(pb) + " ft";
    QString name = tr.text("Plan") + " " + size;
    const std::string facing = textOf(plan, "facing_name");
    if (!facing.empty()) name += ", " + tr.text(facing);
    return name;
}

TitleBlock planTitle(const Dyn& plan, const QString& name, const QString& drawing, const draw::Translate& tr,
                     const QDate& date, const QString& program) {
    TitleBlock t;
    t.name = name.isEmpty() ? defaultPlanName(plan, tr) : name;
    // Each side falls back by itself: with "plot_len" 0 and "length" 40 the plot reads 40.
    const double pl = numberOf(plan, "plot_len") > 0 ? numberOf(plan, "plot_len") : numberOf(plan, "length");
    const double pb = numberOf(plan, "plot_bre") > 0 ? numberOf(plan, "plot_bre") : numberOf(plan, "breadth");
    // 40 by 60 ft gives "12.19 × 18.29 m".
    const QString metres = QString::number(pl * 0.3048, 'f', 2) + " × " + QString::number(pb * 0.3048, 'f', 2) + " m";
    // In metres the plot reads in metres alone; in feet with its metres beside.
    const QString sides = metricLengths() ? lengthShown(pl, {}) + " × " + lengthShown(pb, {}) + " " + lengthWordIn(tr)
                                          : plainNumber(pl) + " × " + plainNumber(pb) + " ft (" + metres + ")";
    t.plot = tr.text("Plot") + ": " + sides + " · " +
             areaShown(numberOf(plan, "area"), plainNumber(numberOf(plan, "area"))) + " " + areaWordIn(tr);
    // The sign turns over: a tilt of -5 reads "True North 5°", while 0 gives the upward arrow.
    const double tilt = numberOf(plan, "tilt");
    QString north = tilt == 0 ? "↑ " + tr.text("North")
                              : tr.text("True North") + " " + plainNumber(-tilt) + "°";
    t.facing = tr.text("Facing") + ": " + tr.text(textOf(plan, "facing_name")) + " · " + north;
    const std::string premise = textOf(plan, "premise_name");
    t.premise = tr.text("Premise type") + ": " + tr.label(premise.empty() ? "Home" : premise);
    t.drawing = drawing;
    t.date = sheetDate(date);
    t.program = program;
    return t;
}

}  // namespace nak::sheets
