/*
 * Offers a 3D format and a file path, then writes the model the dialog was given. Box and path
 * follow each other: a choice in the box rewrites the extension, and a typed or browsed extension
 * moves the box. save() goes by the path, and the box counts there just for a name without an
 * extension.
 */
#include "app/pages/model_export_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QStandardPaths>

#include "app/text.h"
#include "model3d/export.h"

namespace nak::app {
namespace {

// The order must match the items added to format_, since the box's index picks from here.
const char* const kExt[] = {"glb", "gltf", "obj"};

QString& lastFolder() {
    static QString folder;
    return folder;
}

// Prefers the folder of the last successful export in this run, then Documents if it exists, then
// the home folder.
QString folder() {
    if (!lastFolder().isEmpty()) return lastFolder();
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty() || !QDir(d).exists()) d = QDir::homePath();
    return d;
}

}  // namespace

ModelExportDialog::ModelExportDialog(model3d::Model model, const QString& fileStem, QWidget* parent)
    : ExportDialogBase(T("Export 3D model"), parent), model_(std::move(model)), stem_(fileStem) {
    format_ = new QComboBox(this);
    format_->addItem(T("glTF binary") + QStringLiteral(" (.glb)"), QStringLiteral("glb"));
    format_->addItem(T("glTF text") + QStringLiteral(" (.gltf)"), QStringLiteral("gltf"));
    format_->addItem(T("Wavefront OBJ") + QStringLiteral(" (.obj + .mtl)"), QStringLiteral("obj"));
    format_->setAccessibleName(T("Format"));
    form()->addRow(plain(T("Format")), format_);
    addFileRow(QDir(folder()).filePath(stem_ + ".glb"));
    finish();
    // activated comes from the user's choice alone, so an index set by extensionPicks() does not
    // rewrite the path during typing.
    connect(format_, &QComboBox::activated, this, [this] { formatChosen(); });
    extensionPicks(format_);
}

void ModelExportDialog::formatChosen() {
    pathEdit()->setText(withExtension(pathEdit()->text(), folder(), stem_, kExt[std::max(0, format_->currentIndex())]));
}

void ModelExportDialog::browse() {
    const QString filter = T("glTF binary") + " (*.glb);;" + T("glTF text") + " (*.gltf);;" + T("Wavefront OBJ") + " (*.obj)";
    const QString p = QFileDialog::getSaveFileName(this, T("Export 3D model"), pathEdit()->text(), filter);
    if (p.isEmpty()) return;
    pathEdit()->setText(p);
    // setText() does not send textEdited, so it is sent by hand to let the format box follow the
    // browsed file.
    emit pathEdit()->textEdited(p);
}

void ModelExportDialog::save() {
    QString p = pathEdit()->text().trimmed();
    if (p.isEmpty()) return;
    if (QFileInfo(p).suffix().isEmpty()) p += "." + QString(kExt[std::max(0, format_->currentIndex())]);
    if (model3d::modelFormatOf(p.toStdString()) == model3d::ModelFormat::Unknown) {
        showError(T("The file name must end in .glb, .gltf or .obj."));
        return;
    }
    const std::string problem = model3d::writeModel(model_, QFile::encodeName(p).toStdString());
    if (!problem.empty()) {
        showError(T("Could not export the 3D model:") + QStringLiteral(" ") + QDir::toNativeSeparators(p));
        return;
    }
    lastFolder() = QFileInfo(p).absolutePath();
    accept();
}

}  // namespace nak::app
