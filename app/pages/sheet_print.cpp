/*
 * Puts a drawing on paper, with a preview first. The preview dialog asks for a paint each time its
 * pages need drawing; the request reads the chosen scale and calls printSheet, which lays the
 * sheet out for the printer's current paper and paints it. The first paint lets the layout choose
 * the orientation, and later ones follow the printer's own setting.
 */
#include "app/pages/sheet_print.h"

#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "app/pages/plan_drawing.h"
#include "app/text.h"
#include "drawings/export.h"
#include "sheets/sheet.h"

namespace nak::app {

namespace {

// A paper outside these four is laid out as A4; the printer's own page size is not changed.
sheets::Paper paperOf(const QPrinter& printer) {
    switch (printer.pageLayout().pageSize().id()) {
        case QPageSize::A3: return sheets::Paper::A3;
        case QPageSize::A2: return sheets::Paper::A2;
        case QPageSize::Letter: return sheets::Paper::Letter;
        default: return sheets::Paper::A4;
    }
}

}  // namespace

void printSheet(const PlanDrawing& d, QPrinter& printer, std::optional<int> scale, bool automatic) {
    printer.setDocName(d.title.isEmpty() ? d.fileStem : d.title);
    // Without a sheet, scale and automatic play no part: the aspect alone turns the page, so 1.4
    // gives landscape and 1 or less portrait.
    if (!d.sheet) {
        printer.setPageOrientation(d.aspect > 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        draw::paintOnPage(d.paint, d.canvas(), printer);
        return;
    }
    const sheets::SheetDrawing sheet = d.sheet();
    sheets::SheetOptions o;
    o.paper = paperOf(printer);
    o.scale = scale;
    o.orientation = automatic ? sheets::Orientation::Automatic
                    : printer.pageLayout().orientation() == QPageLayout::Landscape ? sheets::Orientation::Landscape
                                                                                     : sheets::Orientation::Portrait;
    sheets::SheetLayout l = sheets::layoutSheet(sheet, o);
    if (!l.fits) {  // the scale asked for is too large for this paper: the largest that fits
        o.scale.reset();
        l = sheets::layoutSheet(sheet, o);
    }
    printer.setFullPage(true);
    sheets::paintSheetOn(printer, l, sheet, d.titleBlock, uiTranslate());
}

void showPrintPreview(QWidget* parent, const PlanDrawing& d) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A3));
    auto* dlg = new QPrintPreviewDialog(printer, parent);
    dlg->setWindowTitle(T("Print…").remove(QChar(0x2026)));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The scale, beside the preview's own paper and orientation buttons.
    auto* scale = new QComboBox(dlg);
    scale->setObjectName("sheetScale");
    scale->setAccessibleName(T("Scale"));
    // The item data is the scale: -1 turns into no scale, 100 means 1:100, and 0 is passed on as a
    // scale of 0.
    scale->addItem(T("Largest that fits"), -1);
    for (int s : sheets::standardScales()) scale->addItem("1:" + QString::number(s), s);
    scale->addItem(T("Fit to paper"), 0);
    if (auto* bar = dlg->findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addWidget(scale);
    }
    // Held through a pointer because the lambda's own captures are const. Once cleared, the
    // preview's orientation buttons decide.
    auto first = std::make_shared<bool>(true);
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [d, scale, first](QPrinter* p) {
        const int v = scale->currentData().toInt();
        printSheet(d, *p, v < 0 ? std::nullopt : std::optional<int>(v), *first);
        *first = false;
    });
    // updatePreview makes the dialog request a new paint, which reads the new scale.
    QObject::connect(scale, &QComboBox::activated, dlg, [dlg] {
        for (auto* w : dlg->findChildren<QWidget*>())
            if (auto* pw = qobject_cast<QPrintPreviewWidget*>(w)) pw->updatePreview();
    });
    // The dialog does not own a printer handed to it.
    QObject::connect(dlg, &QObject::destroyed, [printer] { delete printer; });
    dlg->open();
}

}  // namespace nak::app
