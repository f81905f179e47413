/*
 * Lets the user choose a format, size, paper and file, then writes the drawing either laid out on
 * a sheet at a scale or as the bare picture. The choices enable one another: the format decides
 * whether width or paper applies, and the paper decides whether orientation and scale do. save()
 * relies on that state to pick between saveSheet() and exportPlanDrawing(). Both return an empty
 * string on success, and on an error the dialog stays open with the reason shown.
 */
#include "app/pages/plan_export_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>

#include "app/text.h"
#include "sheets/sheet.h"
#include "drawings/canvas.h"

namespace nak::app {
namespace {

// One value for all the dialogs of a run, returned by reference so that save() can assign to it.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// In the order of the format box's items, whose index picks the extension: index 1 is SVG in both.
const char* const kExt[] = {"png", "svg", "pdf"};

}  // namespace

// Tries the last folder saved to, then Pictures, then Documents, and falls back to the home folder
// when those are unset or do not exist.
QString ExportDialog::folder() {
    if (!lastFolder().isEmpty()) return lastFolder();
    QString pics = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pics.isEmpty() || !QDir(pics).exists()) pics = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pics.isEmpty() || !QDir(pics).exists()) pics = QDir::homePath();
    return pics;
}

ExportDialog::ExportDialog(PlanDrawing drawing, QWidget* parent)
    : ExportDialogBase(T("Export drawing"), parent), drawing_(std::move(drawing)) {
    addNote(drawing_.title);
    QFormLayout* form = this->form();
    format_ = new QComboBox(this);
    format_->addItem(T("PNG image"), QStringLiteral("png"));
    format_->addItem(T("SVG vector drawing"), QStringLiteral("svg"));
    format_->addItem(T("PDF document"), QStringLiteral("pdf"));
    format_->setAccessibleName(T("Format"));
    form->addRow(plain(T("Format")), format_);

    auto* sizeRow = new QHBoxLayout;
    width_ = new QSpinBox(this);
    width_->setRange(400, draw::kMaxCanvasSide);
    width_->setSingleStep(400);
    width_->setValue(2400);
    width_->setSuffix(QStringLiteral(" px"));
    width_->setAccessibleName(T("Width"));
    height_ = new QLabel(this);
    height_->setProperty("muted", true);
    sizeRow->addWidget(width_);
    sizeRow->addWidget(height_, 1);
    form->addRow(plain(T("Width")), sizeRow);

    paper_ = new QComboBox(this);
    // The name is also the item's data, which saveSheet() turns into a paper size; empty data
    // means no sheet. Index 1, chosen below, is A3.
    for (const char* name : {"A4", "A3", "A2", "Letter"}) paper_->addItem(name, name);
    paper_->addItem(T("Drawing only (no sheet)"), QString());
    paper_->setCurrentIndex(1);
    paper_->setAccessibleName(T("Paper"));
    form->addRow(plain(T("Paper")), paper_);
    orientation_ = new QComboBox(this);
    orientation_->addItem(T("Automatic"), "auto");
    orientation_->addItem(T("Portrait"), "portrait");
    orientation_->addItem(T("Landscape"), "landscape");
    orientation_->setAccessibleName(T("Orientation"));
    form->addRow(plain(T("Orientation")), orientation_);
    scale_ = new QComboBox(this);
    // Item data: -1 leaves the scale to the layout, 0 fits the paper, and a positive number v
    // means 1:v.
    scale_->addItem(T("Largest that fits"), -1);
    for (int v : sheets::standardScales()) scale_->addItem("1:" + QString::number(v), v);
    scale_->addItem(T("Fit to paper"), 0);
    scale_->setAccessibleName(T("Scale"));
    form->addRow(plain(T("Scale")), scale_);

    addFileRow(QDir(folder()).filePath(drawing_.fileStem + ".png"));
    finish();

    // activated fires only when the user picks an item, so a format set by code does not rewrite
    // the file name through this connection.
    connect(format_, &QComboBox::activated, this, [this] { formatChosen(); });
    connect(paper_, &QComboBox::activated, this, [this] { sheetChoicesFollow(); });
    connect(width_, &QSpinBox::valueChanged, this, [this] { showHeight(); });
    extensionPicks(format_);
    showHeight();
    sheetChoicesFollow();
}

void ExportDialog::sheetChoicesFollow() {
    // A sheet for SVG and PDF of a drawing that has a scale.
    const bool vector = format_->currentIndex() > 0 && drawing_.sheet;
    paper_->setEnabled(vector);
    // With PDF and "Drawing only" the paper box stays enabled, so a sheet can be chosen again,
    // while orientation and scale are disabled.
    const bool sheet = vector && !paper_->currentData().toString().isEmpty();
    orientation_->setEnabled(sheet);
    scale_->setEnabled(sheet);
}

// Needs a drawing with a sheet function; save() ensures it by calling here only while the paper
// box is enabled.
QString ExportDialog::saveSheet(const QString& path) {
    const sheets::SheetDrawing d = drawing_.sheet();
    sheets::SheetOptions o;
    o.paper = sheets::paperFromName(paper_->currentData().toString().toStdString()).value_or(sheets::Paper::A3);
    o.orientation = sheets::orientationFromName(orientation_->currentData().toString().toStdString())
                        .value_or(sheets::Orientation::Automatic);
    const int v = scale_->currentData().toInt();
    // For -1 the option keeps its default; 0 and real scales such as 100 are passed on.
    if (v >= 0) o.scale = v;
    const sheets::SheetLayout l = sheets::layoutSheet(d, o);
    if (!l.fits) {
        // Asked for the orientation the layout settled on, so the suggested scale matches the
        // paper as it was tried.
        const auto best = sheets::largestFittingScale(d, o.paper, l.landscape);
        return T("At this scale the drawing does not fit on the paper.") +
               (best ? " " + T("Largest that fits") + ": 1:" + QString::number(*best) : QString());
    }
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return T("Could not export the drawing:") + " " + "cannot write " + path + ": " + T("the folder does not exist");
    const QString err = sheets::writeSheet(path, l, d, drawing_.titleBlock, uiTranslate(), drawing_.title);
    return err.isEmpty() ? QString() : T("Could not export the drawing:") + " " + err;
}

void ExportDialog::formatChosen() {
    pathEdit()->setText(
        withExtension(pathEdit()->text(), folder(), drawing_.fileStem, kExt[std::max(0, format_->currentIndex())]));
    formatPicked();
}

void ExportDialog::formatPicked() {
    width_->setEnabled(format_->currentIndex() == 0);
    sheetChoicesFollow();
}

void ExportDialog::showHeight() {
    // A width of 2400 at aspect 1.5 shows 1600 px.
    height_->setText(QStringLiteral("× %1 px").arg(drawing_.canvas(width_->value()).height()));
}

void ExportDialog::browse() {
    const QString filter = T("PNG image") + " (*.png);;" + T("SVG vector drawing") + " (*.svg);;" + T("PDF document") +
                           " (*.pdf)";
    const QString p = QFileDialog::getSaveFileName(this, T("Export drawing"), pathEdit()->text(), filter);
    if (p.isEmpty()) return;
    pathEdit()->setText(p);
    // setText() does not emit textEdited, so it is sent by hand to make a browsed path count as a
    // typed one.
    emit pathEdit()->textEdited(p);
}

void ExportDialog::save() {
    QString p = pathEdit()->text().trimmed();
    if (p.isEmpty()) return;
    // Only a name without an extension takes the chosen format's; a typed one stands and decides
    // what is written.
    if (QFileInfo(p).suffix().isEmpty()) p += "." + QString(kExt[std::max(0, format_->currentIndex())]);
    // The extension is tested as well as the boxes: with PDF chosen but a name ending in .png, the
    // drawing goes out as a plain picture.
    const bool sheet = paper_->isEnabled() && !paper_->currentData().toString().isEmpty() &&
                       (QFileInfo(p).suffix().toLower() == "svg" || QFileInfo(p).suffix().toLower() == "pdf");
    const QString err = sheet ? saveSheet(p) : exportPlanDrawing(drawing_, p, width_->value());
    if (!err.isEmpty()) {
        showError(err);
        return;
    }
    // Reached only after a successful write, so a folder that failed is not offered next time.
    lastFolder() = QFileInfo(p).absolutePath();
    accept();
}

}  // namespace nak::app
