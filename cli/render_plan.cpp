/*
 * Plans a house from saved inputs or a plan file and prepares one drawing of it as a size, a title
 * and a paint closure. prepareRender gets the translator first, then the plan record through
 * planFromSavedInputs, which fills and plans a short-lived PlanStore, and last picks a branch by
 * the drawing's name. The closures share ownership of the record, so a job can be painted after
 * prepareRender has returned. Failures come back as false or nullopt with the reason in err, which
 * is not touched on success.
 */
#include "cli/render_plan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "drawings/blueprint.h"
#include "drawings/canvas.h"
#include "drawings/schematics.h"
#include "drawings/zonemap.h"
#include "engine/pipeline.h"
#include "i18n/i18n.h"
#include "outside/file_read.h"
#include "outside/json_read.h"
#include "store/plan_file.h"
#include "store/plan_store.h"

namespace nak::cli {

namespace {

const char* const kDrawings[] = {"blueprint", "zonemap", "zonewheel", "massing", "elevation", "grid", "services", "site"};

QSize sizeFor(double aspect, int width) { return draw::canvasFor(width, aspect, 16); }

// Entries that are not a list starting with a text are skipped, so an oddly shaped floor cannot
// break the error message this feeds.
QString floorNames(const Dyn& plan) {
    QStringList names;
    if (plan.contains("floors") && plan["floors"].is_array())
        for (const Dyn& f : plan["floors"])
            if (f.is_array() && !f.empty() && f[0].is_string()) names << QString::fromStdString(f[0].get<std::string>());
    return names.join(", ");
}

}  // namespace

bool isDrawing(const std::string& name) { return std::find(std::begin(kDrawings), std::end(kDrawings), name) != std::end(kDrawings); }

std::string drawingNames() {
    std::string out;
    for (const char* d : kDrawings) out += (out.empty() ? "" : ", ") + std::string(d);
    return out;
}

// A plan file's inputs (and further parts), planned as the window plans them.
bool replanPlanFile(const std::string& path, const nak::PlanRead& r, PlanStore& store, std::string& err) {
    if (!r.ok()) {
        std::string why = nak::planFaultText(r.fault);
        // A damaged file alone gets its detail added, followed by the field in brackets when one
        // is known.
        if (r.fault == nak::PlanFault::damaged) why += " " + r.detail + (r.field.empty() ? "" : " (" + r.field + ")");
        err = path + ": " + why;
        return false;
    }
    store.restore(r.doc.state);
    return true;
}

bool endsWith(const std::string& s, std::string_view end) {
    // The size test has to come first: for a string shorter than the ending the subtraction would
    // wrap round and compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// An empty path is not an error: saved stays an empty object and goes through the same reading and
// planning as a file's inputs.
bool replanSavedInputs(const std::string& path, PlanStore& store, std::string& err) {
    Dyn saved = Dyn::object();
    if (endsWith(path, nak::kPlanExtension)) return replanPlanFile(path, nak::readPlanFile(path), store, err);
    if (!path.empty()) {
        const nak::FileRead f = nak::readRegularFile(path, nak::kSmallRecordLimits.maxBytes);
        if (!f.ok()) {
            err = path + " " + nak::fileFaultText(f.fault);
            return false;
        }
        nak::JsonRead r = nak::readJson(f.bytes, nak::kSmallRecordLimits);
        if (!r.ok()) {
            err = path + " " + nak::jsonFaultText(r.fault);
            return false;
        }
        saved = std::move(r.value);
        // A plan file under another name is recognised by its "format" key. The bytes in hand are
        // parsed again as a plan, so the file is not opened twice, but it has already had to pass
        // the small-record limits above.
        if (saved.is_object() && saved.contains("format")) return replanPlanFile(path, nak::readPlanText(f.bytes), store, err);
        if (!saved.is_object()) {
            err = path + " must hold a JSON object of saved inputs";
            return false;
        }
    }
    // The inputs are read exactly as the planner reads its saved text and
    // planned as it plans them; a field of the wrong kind is named, not planned around.
    const std::vector<std::string> refused = store._fromJson(saved);
    // Only the first refused field is named, and the return comes before _replan, so the caller
    // must not use the store after a false.
    if (!refused.empty()) {
        err = "the saved inputs could not be read: \"" + refused.front() + "\" is of the wrong kind";
        return false;
    }
    store._replan();
    return true;
}

std::optional<Dyn> planFromSavedInputs(const std::string& path, std::string& err) {
    // A site's first building for the premise types that hold several.
    PlanStore store(nullptr);
    if (!replanSavedInputs(path, store, err)) return std::nullopt;
    // Inputs can be read without fault and still give no plan; the store's own siteError is
    // preferred to the general message when it has one.
    if (!store.current()) {
        err = store.siteError().empty() ? "no plan can be made for these inputs" : store.siteError();
        return std::nullopt;
    }
    return housePlanToDyn(*store.current());
}

std::optional<draw::Translate> translatorFor(const std::string& lang, std::string& err) {
    if (!isLangCode(lang)) {
        std::string codes;
        for (const LangRow& row : kLangs) codes += (codes.empty() ? "" : ", ") + std::string(row.code);
        err = "unknown language \"" + lang + "\" (one of " + codes + ")";
        return std::nullopt;
    }
    // English returns here with a default Translate and leaves the language setting alone. For the
    // others, setLang must run before current() is taken.
    if (lang == "en") return draw::Translate{};
    initI18n(nullptr);
    setLang(lang);
    return draw::Translate::current();
}

std::optional<RenderJob> prepareRender(const std::string& drawing, const std::string& inputPath,
                                       const std::string& floor, const std::string& lang,
                                       std::optional<QSize> size, std::string& err) {
    // The language is checked before the plan is made, so an unknown code is refused without
    // reading the input file.
    auto tr = translatorFor(lang, err);
    if (!tr) return std::nullopt;
    auto bundle = planFromSavedInputs(inputPath, err);
    if (!bundle) return std::nullopt;
    auto data = std::make_shared<Dyn>(std::move(*bundle));
    const Dyn& plan = (*data)["plan"];
    const double length = plan.value("length", 0.0), breadth = plan.value("breadth", 0.0);
    const double setback = plan.value("setback", 0.0);
    // Only these two drawings use the floor. It is checked here because a paint closure has no err
    // to report a missing floor through.
    if ((drawing == "blueprint" || drawing == "zonemap") && !draw::_floorOf(plan.value("floors", Dyn()), floor)) {
        err = "the plan has no floor \"" + floor + "\" (floors: " + floorNames(plan).toStdString() + ")";
        return std::nullopt;
    }
    RenderJob job;
    const QString floorTitle = tr->text(floor);
    if (drawing == "blueprint") {
        // Two setbacks are added at each end of both sides: a 40 by 30 plot with a setback of 5
        // gives 60 / 50, an aspect of 1.2. A size from the caller wins over this.
        job.size = size.value_or(sizeFor((length + 4 * setback) / (breadth + 4 * setback), 560));
        job.title = floorTitle + " · " + tr->text("Architectural blueprint (dimensioned + furnished)");
        // The closure keeps its own copy, since tr ends with this function.
        const draw::Translate t = *tr;
        job.paint = [data, floor, t](QPainter& c, const QRectF& area) {
            draw::paintBlueprint(c, area, (*data)["plan"], floor, t);
        };
    } else if (drawing == "zonemap") {
        job.size = size.value_or(sizeFor(length / breadth, 560));
        job.title = floorTitle + " · " + tr->text("Vediza zone map");
        const draw::Translate t = *tr;
        job.paint = [data, floor, t](QPainter& c, const QRectF& area) {
            draw::paintZoneMap(c, area, (*data)["plan"], floor, t);
        };
    } else if (drawing == "zonewheel") {
        job.size = size.value_or(QSize(440, 440));
        job.title = tr->text("Zone balance");
        const QString centre = tr->text("Centre");
        job.paint = [data, centre](QPainter& c, const QRectF& area) {
            // A missing "balance" reads as null here, and the wheel is then painted from the empty
            // list. That list is static so that the reference passed on stays valid.
            const Dyn& balance = (*data)["balance"];
            static const Dyn none = Dyn::array();
            draw::paintZoneWheel(c, area, balance.is_object() && balance.contains("zones") ? balance["zones"] : none,
                                 centre);
        };
    } else if (drawing == "massing") {
        const Dyn& m = (*data)["massing"];
        const double w = m.is_object() ? m.value("w", 0.0) : 0, h = m.is_object() ? m.value("h", 0.0) : 0;
        // Without a positive height the aspect falls back to 1, a square, which avoids dividing by
        // zero.
        job.size = size.value_or(sizeFor(h > 0 ? w / h : 1, 560));
        job.title = tr->text("3D massing");
        job.paint = [data](QPainter& c, const QRectF& area) { draw::MassingPainter((*data)["massing"]).paint(c, area); };
    } else if (drawing == "elevation") {
        const Dyn& e = plan.contains("elevation") ? plan["elevation"] : Dyn();
        const double w = e.is_object() ? e.value("w", 0.0) : 0;
        // The parapet counts towards the height: w 46, h 20 and parapet 3 give 46 / 23, an aspect
        // of 2, the same as the fallback for a missing elevation.
        const double h = e.is_object() ? e.value("h", 0.0) + e.value("parapet", 0.0) : 0;
        job.size = size.value_or(sizeFor(h > 0 ? w / h : 2, 560));
        job.title = tr->text("Front elevation");
        job.paint = [data](QPainter& c, const QRectF& area) {
            static const Dyn none;
            const Dyn& p = (*data)["plan"];
            draw::ElevationPainter(p.contains("elevation") ? p["elevation"] : none).paint(c, area);
        };
    } else if (drawing == "grid" || drawing == "services") {
        // Both names share one painter and one size; points alone tells them apart, in the title
        // and in the painting.
        const bool points = drawing == "services";
        job.size = size.value_or(sizeFor(length / breadth, 560));
        job.title = tr->text(points ? "Electrical & plumbing" : "Structural grid");
        job.paint = [data, points, length, breadth](QPainter& c, const QRectF& area) {
            draw::ServicesPainter((*data)["services"], length, breadth, points).paint(c, area);
        };
    } else {
        err = "unknown drawing \"" + drawing + "\"";
        return std::nullopt;
    }
    return job;
}

}  // namespace nak::cli
