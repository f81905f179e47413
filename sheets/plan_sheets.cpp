#include "sheets/plan_sheets.h"

#include <cmath>

#include "drawings/blueprint.h"
#include "drawings/site.h"
#include "drawings/zonemap.h"
#include "sheets/shown_units.h"

namespace nak::sheets {

namespace {

double num(const Dyn& m, const char* k) { return draw::_d(draw::_at(m, k)); }
std::string str(const Dyn& m, const char* k) { return draw::_s(draw::_at(m, k)); }

QString plainNumber(double v) {
    return std::abs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::llround(v))) : QString::number(v, 'f', 1);
}

double planTilt(const Dyn& plan) {
    const Dyn& chakra = draw::_at(plan, "chakra");
    return chakra.is_object() ? num(chakra, "tilt") : num(plan, "tilt");
}

}  // namespace

SheetDrawing blueprintSheet(const PlanPtr& plan, const std::string& floor, const draw::Translate& tr,
                            draw::LengthUnit unit) {
    SheetDrawing d;
    d.paint = [plan, floor, tr](QPainter& c, const QRectF& area) { draw::paintBlueprint(c, area, *plan, floor, tr); };
    d.aspect = draw::BlueprintPainter::aspect(*plan);
    d.fitFor = [plan](QSizeF size) { return draw::BlueprintPainter(*plan, "").fitFor(size); };
    d.feetWide = num(*plan, "length");
    d.tilt = planTilt(*plan);
    d.dimBandMm = 16;
    d.overlay = [plan, floor, unit](QPainter& c, const draw::Fit& fit, double px) {
        draw::DimensionStyle st;
        st.px = px;
        st.unit = unit;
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
    d.feetWide = num(*plan, "length");
    d.tilt = planTilt(*plan);
    return d;
}

SheetDrawing siteSheet(const PlanPtr& site, size_t index, const draw::Translate& tr) {
    SheetDrawing d;
    static const Dyn none = Dyn::array();
    const Dyn& sheets = draw::_at(*site, "sheets");
    if (!sheets.is_array() || index >= sheets.size()) return d;
    d.paint = [site, index, tr](QPainter& c, const QRectF& area) {
        const Dyn& s = (*site)["sheets"][index];
        const Dyn& g = draw::_at(*site, "gates").is_array() ? draw::_at(*site, "gates") : none;
        draw::SitePainter(s, g, tr).paint(c, area);
    };
    const Dyn& sheet = sheets[index];
    d.aspect = draw::SitePainter::aspect(sheet);
    d.fitFor = [site, index](QSizeF size) { return draw::SitePainter((*site)["sheets"][index], none).fitFor(size); };
    d.feetWide = num(sheet, "wft");
    const Dyn& chakra = draw::_at(sheet, "chakra");
    d.tilt = chakra.is_object() ? num(chakra, "tilt") : 0;
    return d;
}

Dyn siteTitleRecord(const Dyn& site, const Dyn& plan) {
    Dyn r = plan.is_object() ? plan : Dyn::object();
    r["plot_len"] = num(site, "length");
    r["plot_bre"] = num(site, "breadth");
    r["area"] = draw::_at(site, "area");
    const std::string title = str(site, "title");
    if (!title.empty()) r["premise_name"] = title;
    return r;
}

QString sheetDate(const QDate& d) { return d.toString("yyyy-MM-dd"); }

QString defaultPlanName(const Dyn& plan, const draw::Translate& tr) {
    const double pl = num(plan, "plot_len"), pb = num(plan, "plot_bre");
    const QString size = metricLengths()
                             ? sizeShown(pl, pb, {}, {}) + " " + lengthWordIn(tr)
                             : plainNumber(pl) + "×" + plainNumber(pb) + " ft";
    QString name = tr.text("Plan") + " " + size;
    const std::string facing = str(plan, "facing_name");
    if (!facing.empty()) name += ", " + tr.text(facing);
    return name;
}

TitleBlock planTitle(const Dyn& plan, const QString& name, const QString& drawing, const draw::Translate& tr,
                     const QDate& date, const QString& program) {
    TitleBlock t;
    t.name = name.isEmpty() ? defaultPlanName(plan, tr) : name;
    const double pl = num(plan, "plot_len") > 0 ? num(plan, "plot_len") : num(plan, "length");
    const double pb = num(plan, "plot_bre") > 0 ? num(plan, "plot_bre") : num(plan, "breadth");
    const QString metres = QString::number(pl * 0.3048, 'f', 2) + " × " + QString::number(pb * 0.3048, 'f', 2) + " m";
    // In metres the plot reads in metres alone; in feet with its metres beside.
    const QString sides = metricLengths() ? lengthShown(pl, {}) + " × " + lengthShown(pb, {}) + " " + lengthWordIn(tr)
                                          : plainNumber(pl) + " × " + plainNumber(pb) + " ft (" + metres + ")";
    t.plot = tr.text("Plot") + ": " + sides + " · " + areaShown(num(plan, "area"), plainNumber(num(plan, "area"))) +
             " " + areaWordIn(tr);
    const double tilt = num(plan, "tilt");
    QString north = tilt == 0 ? "↑ " + tr.text("North")
                              : tr.text("True North") + " " + plainNumber(-tilt) + "°";
    t.facing = tr.text("Facing") + ": " + tr.text(str(plan, "facing_name")) + " · " + north;
    const std::string premise = str(plan, "premise_name");
    t.premise = tr.text("Premise type") + ": " + tr.label(premise.empty() ? "Home" : premise);
    t.drawing = drawing;
    t.date = sheetDate(date);
    t.program = program;
    return t;
}

}  // namespace nak::sheets
