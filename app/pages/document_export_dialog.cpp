/*
 * Asks for one option and a file path, then writes the plan as a PDF report or a DXF drawing. The
 * kind given at construction settles the note, the choices in the option box, the file filter, the
 * extension and the writer. The constructor fills the base class's column in a fixed order, ending
 * with finish(), whose Save button leads to save(). There the path is checked before a writer
 * runs, and the dialog is accepted once no error text is left.
 */
#include "app/pages/document_export_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>

#include "app/pages/plan_drawing.h"
#include "app/pages/plan_export_dialog.h"
#include "app/text.h"
#include "i18n/units.h"
#include "link/tarvi_env.h"
#include "sheets/dxf.h"
#include "sheets/report.h"

namespace nak::app {

DocumentExportDialog::DocumentExportDialog(Kind kind, Dyn bundle, Dyn site, const QString& fileStem, QWidget* parent)
    : ExportDialogBase(kind == Kind::Report ? T("Export report…").remove(QChar(0x2026)) : T("DXF…").remove(QChar(0x2026)),
                       parent),
      kind_(kind),
      bundle_(std::move(bundle)),
      site_(std::move(site)) {
    const bool report = kind == Kind::Report;
    addNote(report ? T("The whole plan as one PDF: figures, every floor's sheets, tables and notes.")
                   : T("Every floor side by side for a CAD program, on the usual layers."));
    option_ = new QComboBox(this);
    if (report) {
        // save() compares the item data, so the visible labels can be translated freely.
        option_->addItem("A4", "A4");
        option_->addItem("A3", "A3");
        option_->setAccessibleName(T("Paper"));
        form()->addRow(plain(T("Paper")), option_);
    } else {
        option_->addItem(T("Millimetres"), "mm");
        option_->addItem(T("Feet"), "ft");
        option_->setAccessibleName(T("Units"));
        form()->addRow(plain(T("Units")), option_);
    }
    // This creates the line edit that browse() and save() read, and finish() creates the error
    // line that showError() needs.
    addFileRow(QDir(ExportDialog::folder()).filePath(fileStem + (report ? "-report.pdf" : ".dxf")));
    finish();
}

void DocumentExportDialog::browse() {
    const bool report = kind_ == Kind::Report;
    const QString filter = report ? T("PDF document") + " (*.pdf)" : QStringLiteral("DXF (*.dxf)");
    const QString p = QFileDialog::getSaveFileName(this, windowTitle(), pathEdit()->text(), filter);
    if (!p.isEmpty()) pathEdit()->setText(p);
}

void DocumentExportDialog::save() {
    QString p = pathEdit()->text().trimmed();
    if (p.isEmpty()) return;
    const bool report = kind_ == Kind::Report;
    const QString ext = report ? "pdf" : "dxf";
    // "plan" becomes "plan.pdf" for a report, while "plan.v2" already has the suffix "v2" and is
    // turned down below.
    if (QFileInfo(p).suffix().isEmpty()) p += "." + ext;
    QString err;
    // The suffix is lowered first, so "PLAN.PDF" passes.
    if (QFileInfo(p).suffix().toLower() != ext) {
        err = report ? T("The file name must end in .pdf.") : T("The file name must end in .dxf.");
    } else if (!QFileInfo(p).absoluteDir().exists()) {
        err = T("the folder does not exist");
    } else if (report) {
        sheets::ReportOptions o;
        o.paper = option_->currentData().toString() == "A3" ? sheets::Paper::A3 : sheets::Paper::A4;
        o.program = "Vediza Nakshara " + QString::number(kTarviBuild);
        o.unit = appUnits().metres() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet;
        err = sheets::writePlanReport(p, bundle_, site_, o, uiTranslate());
    } else {
        sheets::DxfOptions o;
        o.unit = option_->currentData().toString() == "ft" ? sheets::DxfUnit::Feet : sheets::DxfUnit::Millimetres;
        // The drawing needs just the bundle's "plan" entry, with an empty object as the fallback;
        // the report takes the whole bundle and the site.
        err = sheets::writePlanDxf(p, bundle_.value("plan", Dyn::object()), o, uiTranslate());
    }
    if (!err.isEmpty()) {
        showError(err);
        return;
    }
    accept();
}

}  // namespace nak::app
