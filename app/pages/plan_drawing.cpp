/*
 * Binds a shared plan record to painters and carries the result to the screen, a file or the
 * printer. The two drawing functions capture the PlanRef in their painters, so a drawing keeps its
 * plan alive on its own. For a null plan they return a drawing with no painter, which is what
 * exporting and printing check before they do any work. Exporting takes its size from the
 * drawing's proportions and its format from the path.
 */
#include "app/pages/plan_drawing.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "app/drawing_text.h"
#include "app/pages/plan_export_dialog.h"
#include "app/pages/sheet_print.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "drawings/blueprint.h"
#include "drawings/canvas.h"
#include "drawings/export.h"
#include "drawings/zonemap.h"
#include "i18n/i18n.h"
#include "i18n/units.h"
#include "link/tarvi_env.h"
#include "sheets/plan_sheets.h"

namespace nak::app {

// An aspect that is zero, negative, infinite or not a number counts as square. A width of 1200 at
// aspect 1.5 gives 800 pixels of height, and a very wide drawing still gets at least 1.
QSize PlanDrawing::canvas(int width) const {
    const double a = aspect > 0 && std::isfinite(aspect) ? aspect : 1.0;
    return QSize(width, std::max(1, int(std::lround(width / a))));
}

SheetPainter cachedOnScreen(SheetPainter paint) {
    if (!paint) return paint;
    struct Cache {
        QPixmap image;
        QSizeF size;
        qreal ratio = 0;
    };
    // Held by shared pointer because copying a std::function copies the lambda: all copies then
    // use one image, and the lambda can change it without being mutable.
    auto cache = std::make_shared<Cache>();
    return [paint, cache](QPainter& c, const QRectF& area) {
        const QTransform& m = c.worldTransform();
        // Under a zoom or rotation the kept pixels would be resampled and blur. Without a device
        // there is no pixel ratio to read, and an empty area would give a null image.
        if (m.type() > QTransform::TxTranslate || !c.device() || area.isEmpty()) {
            paint(c, area);
            return;
        }
        const qreal ratio = c.device()->devicePixelRatioF();
        // The position is not part of the key, since the image is drawn from its own origin and
        // then placed. An area of 300 by 200 at ratio 2 makes 600 by 400 pixels. What the painter
        // draws is not compared either, so a changed drawing needs a new wrapper.
        if (cache->image.isNull() || cache->size != area.size() || cache->ratio != ratio) {
            QPixmap image((area.size() * ratio).toSize());
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHints(c.renderHints());
            paint(p, QRectF(QPointF(0, 0), area.size()));
            // The painter must let go of the image before it is moved into the cache.
            p.end();
            cache->image = std::move(image);
            cache->size = area.size();
            cache->ratio = ratio;
        }
        c.drawPixmap(area.topLeft(), cache->image);
    };
}

draw::Translate uiTranslate() {
    draw::Translate tr;
    tr.t = [](const std::string& s) { return nak::t(s); };
    tr.tl = [](const std::string& s) { return nak::tl(s); };
    tr.tNote = [](const std::string& s) { return nak::tNote(s); };
    return tr;
}

PlanDrawing floorDrawing(const PlanRef& data, const SavedInput& in, const std::string& floor, bool zoneMode) {
    PlanDrawing d;
    if (!data) return d;
    const draw::Translate tr = uiTranslate();
    if (zoneMode) {
        d.paint = [data, floor, tr](QPainter& c, const QRectF& r) { draw::paintZoneMap(c, r, data->plan, floor, tr); };
        d.aspect = zoneAspect(data->plan);
    } else {
        d.paint = [data, floor, tr](QPainter& c, const QRectF& r) { draw::paintBlueprint(c, r, data->plan, floor, tr); };
        d.aspect = blueprintAspect(data->plan);
    }
    d.title = T(floor) + " · " + drawingTitle(zoneMode);
    d.lines = floorDrawingLines(data->plan, floor);
    d.fileStem = exportStem(in, floor, zoneMode ? QStringLiteral("zones") : QStringLiteral("blueprint"));
    // Points at the plan but shares ownership of the whole PlanData, so the sheet function keeps
    // the record alive without copying it.
    auto plan = std::shared_ptr<const Dyn>(data, &data->plan);
    // Read now and captured: a later change of units shows only in a drawing made after it.
    const draw::LengthUnit unit = appUnits().metres() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet;
    d.sheet = [plan, floor, tr, zoneMode, unit] {
        return zoneMode ? sheets::zoneMapSheet(plan, floor, tr) : sheets::blueprintSheet(plan, floor, tr, unit);
    };
    d.titleBlock = sheets::planTitle(data->plan, {}, d.title, tr, QDate::currentDate(),
                                     "Vediza Nakshara " + QString::number(kTarviBuild));
    return d;
}

PlanDrawing closeUpDrawing(const PlanRef& data, const SavedInput& in, const std::string& floor, const RoomItem& room) {
    PlanDrawing d;
    if (!data) return d;
    const draw::Translate tr = uiTranslate();
    // Copied out of the room, so the painter does not depend on the RoomItem living on.
    const QRectF focus(room.x, room.y, room.w, room.h);
    d.paint = [data, floor, tr, focus](QPainter& c, const QRectF& r) {
        draw::paintBlueprint(c, r, data->plan, floor, tr, focus);
    };
    d.aspect = closeUpAspect(data->plan);
    d.title = T(floor) + " · " + QString::fromStdString(nak::tl(room.label));
    d.lines = closeUpLines(data->plan, room);
    d.fileStem = exportStem(in, floor, QString::fromStdString(room.label));
    return d;
}

QString exportPlanDrawing(const PlanDrawing& d, const QString& path, int pngWidth) {
    if (!d.paint) return T("Nothing to export.");
    const draw::ExportFormat fmt = draw::formatOf(path);
    if (fmt != draw::ExportFormat::Png && fmt != draw::ExportFormat::Svg && fmt != draw::ExportFormat::Pdf)
        return T("The file name must end in .png, .svg or .pdf.");
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return T("Could not export the drawing:") + " " + "cannot write " + path + ": " + T("the folder does not exist");
    const draw::PaintFn paint = d.paint;
    // Neither side beyond 12000 pixels, however tall the drawing.
    const QSize size = draw::cappedCanvas(
        fmt == draw::ExportFormat::Png ? d.canvas(std::clamp(pngWidth, 200, draw::kMaxCanvasSide)) : d.canvas());
    const QString err = draw::exportDrawing(paint, size, path, d.title);
    return err.isEmpty() ? QString() : T("Could not export the drawing:") + " " + err;
}

void printPlanDrawing(const PlanDrawing& d, QPrinter& printer) {
    if (!d.paint) return;
    printSheet(d, printer, std::nullopt, true);
}

void showExportDialog(QWidget* parent, const PlanDrawing& d) {
    // open() returns at once. The dialog holds its own copy of the drawing, so the caller's may
    // change or go while it is up.
    auto* dlg = new ExportDialog(d, parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->open();
}

void showPrintDialog(QWidget* parent, const PlanDrawing& d) { showPrintPreview(parent, d); }

}  // namespace nak::app
