#include "app/pages/document_export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/pages/plan_drawing.h"
#include "app/pages/plan_export_dialog.h"
#include "app/text.h"
#include "i18n/units.h"
#include "link/tarvi_env.h"
#include "sheets/dxf.h"
#include "sheets/report.h"

namespace nak::app {

DocumentExportDialog::DocumentExportDialog(Kind kind, Dyn bundle, Dyn site, const QString& fileStem, QWidget* parent)
    : QDialog(parent), kind_(kind), bundle_(std::move(bundle)), site_(std::move(site)) {
    const bool report = kind == Kind::Report;
    setWindowTitle(report ? T("Export report…").remove(QChar(0x2026)) : T("DXF…").remove(QChar(0x2026)));
    setModal(true);
    auto* col = new QVBoxLayout(this);
    col->setSpacing(10);
    auto* what = new QLabel(report ? T("The whole plan as one PDF: figures, every floor's sheets, tables and notes.")
                                   : T("Every floor side by side for a CAD program, on the usual layers."),
                            this);
    what->setWordWrap(true);
    what->setProperty("muted", true);
    col->addWidget(what);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    option_ = new QComboBox(this);
    if (report) {
        option_->addItem("A4", "A4");
        option_->addItem("A3", "A3");
        option_->setAccessibleName(T("Paper"));
        form->addRow(plain(T("Paper")), option_);
    } else {
        option_->addItem(T("Millimetres"), "mm");
        option_->addItem(T("Feet"), "ft");
        option_->setAccessibleName(T("Units"));
        form->addRow(plain(T("Units")), option_);
    }
    auto* fileRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setMinimumWidth(340);
    path_->setAccessibleName(T("File"));
    path_->setText(QDir(ExportDialog::folder()).filePath(fileStem + (report ? "-report.pdf" : ".dxf")));
    auto* browseButton = new QPushButton(plain(T("Browse…")), this);
    fileRow->addWidget(path_, 1);
    fileRow->addWidget(browseButton);
    form->addRow(plain(T("File")), fileRow);
    col->addLayout(form);
    error_ = new QLabel(this);
    error_->setWordWrap(true);
    error_->setProperty("danger", true);
    error_->hide();
    col->addWidget(error_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(plain(T("Save")), QDialogButtonBox::AcceptRole);
    save_->setDefault(true);
    buttons->addButton(plain(T("Cancel")), QDialogButtonBox::RejectRole);
    col->addWidget(buttons);
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DocumentExportDialog::browse() {
    const bool report = kind_ == Kind::Report;
    const QString filter = report ? T("PDF document") + " (*.pdf)" : QStringLiteral("DXF (*.dxf)");
    const QString p = QFileDialog::getSaveFileName(this, windowTitle(), path_->text(), filter);
    if (!p.isEmpty()) path_->setText(p);
}

void DocumentExportDialog::save() {
    QString p = path_->text().trimmed();
    if (p.isEmpty()) return;
    const bool report = kind_ == Kind::Report;
    const QString ext = report ? "pdf" : "dxf";
    if (QFileInfo(p).suffix().isEmpty()) p += "." + ext;
    QString err;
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
        err = sheets::writePlanDxf(p, bundle_.value("plan", Dyn::object()), o, uiTranslate());
    }
    if (!err.isEmpty()) {
        error_->setText("⚠️ " + err);
        error_->show();
        return;
    }
    accept();
}

}  // namespace nak::app
