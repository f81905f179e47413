// The plan report: the pages in order, each painted on one PDF writer —
// the cover, the floors' sheets at one common scale, a site's sheets, the
// tables laid out as rich text over as many pages as they need, and the
// schematics — with the title block and "Page n / N" on every page.
#include "sheets/report.h"

#include <algorithm>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTextDocument>

#include "drawings/schematics.h"
#include "drawings/zonemap.h"
#include "i18n/i18n.h"
#include "sheets/pdf_info.h"
#include "sheets/plan_sheets.h"
#include "sheets/report_pages.h"

namespace nak::sheets {

namespace {


// Also the unit of the text layout: 1200 / 25.4 is about 47.24 device pixels to the millimetre.
constexpr int kDpi = 1200;

// Layouts and titles are settled for all sheets before painting starts, since the page labels need
// the total.
struct SheetPage {
    SheetDrawing drawing;
    SheetLayout layout;
    TitleBlock title;
};

// The scale every floor's sheets share: the smallest drawing's largest
// fitting scale; fitted when some drawing fits no offered scale.
int commonScale(const std::vector<SheetDrawing>& ds, Paper paper) {
    // Scales are denominators, so the maximum is the smallest drawing: floors that fit 1:50 and
    // 1:100 share 1:100.
    int common = 0;
    for (const SheetDrawing& d : ds) {
        auto p = largestFittingScale(d, paper, false), q = largestFittingScale(d, paper, true);
        int s = 0;
        // The better orientation counts: portrait 100 and landscape 75 give 75.
        if (p && q) s = std::min(*p, *q);
        else if (p || q) s = p ? *p : *q;
        else s = layoutSheet(d, {paper, Orientation::Automatic, 0}).scale;
        common = std::max(common, s);
    }
    // A plan without floors has nothing to compare and gets 100.
    return common > 0 ? common : 100;
}

}  // namespace

QByteArray planReportPdf(const Dyn& bundle, const Dyn& site, const ReportOptions& o, const draw::Translate& tr) {
    auto data = std::make_shared<const Dyn>(bundle);
    // The floors' drawings capture this pointer, so they share one copy of the plan.
    auto plan = std::make_shared<const Dyn>(field(bundle, "plan"));
    const QDate date = o.date.isValid() ? o.date : QDate::currentDate();
    const TitleBlock base = planTitle(*plan, o.name, {}, tr, date, o.program);

    // The floors' blueprints and zone maps at one scale.
    std::vector<SheetPage> sheets;
    std::vector<SheetDrawing> floorDrawings;
    std::vector<QString> floorTitles;
    for (const Dyn& f : field(*plan, "floors").is_array() ? field(*plan, "floors") : Dyn::array()) {
        // A floor is an array that begins with its name; other entries are passed over.
        if (!f.is_array() || f.empty() || !f[0].is_string()) continue;
        const std::string floor = f[0].get<std::string>();
        // Drawings and titles are pushed in pairs, since the loop below matches them by index.
        floorDrawings.push_back(blueprintSheet(plan, floor, tr, o.unit));
        floorTitles.push_back(tr.text(floor) + " · " + tr.text("Architectural blueprint (dimensioned + furnished)"));
        floorDrawings.push_back(zoneMapSheet(plan, floor, tr));
        floorTitles.push_back(tr.text(floor) + " · " + tr.text("Vediza zone map"));
    }
    const int scale = commonScale(floorDrawings, o.paper);
    for (size_t i = 0; i < floorDrawings.size(); ++i) {
        SheetPage s{floorDrawings[i], layoutSheet(floorDrawings[i], {o.paper, Orientation::Automatic, scale}), base};
        s.title.drawing = floorTitles[i];
        sheets.push_back(std::move(s));
    }
    if (site.is_object() && field(site, "sheets").is_array()) {
        auto siteData = std::make_shared<const Dyn>(site);
        const TitleBlock siteBase = planTitle(siteTitleRecord(site, *plan), o.name, {}, tr, date, o.program);
        for (size_t i = 0; i < site["sheets"].size(); ++i) {
            SheetPage s{siteSheet(siteData, i, tr), {}, siteBase};
            // No scale is asked for here, so site sheets do not follow the floors' common scale.
            s.layout = layoutSheet(s.drawing, {o.paper, Orientation::Automatic, std::nullopt});
            const std::string title = textOf(site["sheets"][i], "title");
            s.title.drawing = tr.text(title.empty() ? "Site plan" : title);
            sheets.push_back(std::move(s));
        }
    }

    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buf);
    pdf.setResolution(kDpi);
    pdf.setCreator("Vediza Nakshara");
    pdf.setTitle(base.name + " — " + tr.text("Plan report"));
    // The first page exists as soon as the painter begins, so its layout must be set before that;
    // next() therefore opens no page on its first call.
    pdf.setPageLayout(pageLayoutFor(o.paper, false));

    // The tables as rich text, paginated over the report's text pages.
    const QSizeF paper = paperSizeMm(o.paper);
    const QRectF body = textBody(paper);
    QTextDocument doc;
    // Set before the text is laid out: point sizes are then measured at the writer's resolution.
    // At screen resolution the text would come out tiny on a page this many pixels wide.
    doc.documentLayout()->setPaintDevice(&pdf);
    QFont font;
    font.setFamilies(draw::fontFamilies());
    font.setPointSizeF(9);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    const double dpmm = kDpi / 25.4;
    doc.setPageSize(QSizeF(body.width() * dpmm, body.height() * dpmm));
    doc.setHtml(reportSectionsHtml(bundle, tr));
    const int textPages = doc.pageCount();
    // Cover, sheets, text pages, schematics: 4 sheets and 6 text pages make 12.
    const int total = 1 + int(sheets.size()) + textPages + 1;

    QPainter p(&pdf);
    int page = 0;
    auto label = [&] { return tr.text("Page") + " " + QString::number(page) + " / " + QString::number(total); };
    auto next = [&](bool landscape) {
        if (page > 0) {
            // The writer takes up a changed layout with the page that follows, so it goes before
            // newPage().
            pdf.setPageLayout(pageLayoutFor(o.paper, landscape));
            pdf.newPage();
        }
        ++page;
        p.resetTransform();
        toMillimetres(p, pdf);
    };

    next(false);
    TitleBlock cover = base;
    cover.drawing = tr.text("Plan report");
    paintCover(p, paper, *data, cover, tr);
    paintFooter(p, paper, cover, tr, label());

    for (const SheetPage& s : sheets) {
        next(s.layout.landscape);
        paintSheet(p, s.layout, s.drawing, s.title, tr, label());
    }

    for (int i = 0; i < textPages; ++i) {
        next(false);
        TitleBlock t = base;
        t.drawing = tr.text("Plan report");
        p.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
        paintFooter(p, paper, t, tr, label());
        p.save();
        p.resetTransform();
        // The document is laid out in device pixels, so the millimetre transform is dropped for
        // it. Page i starts i * h down the document and is pulled up by that much; i = 2 shifts it
        // by two page heights.
        const double h = body.height() * dpmm;
        p.translate(body.left() * dpmm, body.top() * dpmm - i * h);
        doc.drawContents(&p, QRectF(0, i * h, body.width() * dpmm, h));
        p.restore();
    }

    next(false);
    TitleBlock t = base;
    t.drawing = tr.text("3D massing") + " · " + tr.text("Front elevation") + " · " + tr.text("Structural grid") + " · " +
                tr.text("Electrical & plumbing");
    paintSchematics(p, paper, *data, tr);
    paintFooter(p, paper, t, tr, label());
    // The cross-reference table is written when the painter ends, so the subject can be added only
    // afterwards. If addPdfSubject refuses, the report goes out without one.
    p.end();
    buf.close();
    addPdfSubject(bytes, tr.text("Vediza plan report") + " · " + base.plot);
    return bytes;
}

QString writePlanReport(const QString& path, const Dyn& bundle, const Dyn& site, const ReportOptions& o,
                        const draw::Translate& tr) {
    // Built in full before the file is opened, as opening empties an existing file.
    const QByteArray bytes = planReportPdf(bundle, site, o, tr);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write " + path + ": " + f.errorString();
    if (f.write(bytes) != bytes.size()) return "cannot write " + path + ": " + f.errorString();
    return {};
}

}  // namespace nak::sheets
