#include "app/pages/model_export_dialog.h"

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
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/text.h"
#include "model3d/export.h"

namespace nak::app {
namespace {

const char* const kExt[] = {"glb", "gltf", "obj"};

QString& lastFolder() {
    static QString folder;
    return folder;
}

QString folder() {
    if (!lastFolder().isEmpty()) return lastFolder();
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty() || !QDir(d).exists()) d = QDir::homePath();
    return d;
}

}  // namespace

ModelExportDialog::ModelExportDialog(model3d::Model model, const QString& fileStem, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), stem_(fileStem) {
    setWindowTitle(T("Export 3D model"));
    setModal(true);
    auto* col = new QVBoxLayout(this);
    col->setSpacing(10);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    format_ = new QComboBox(this);
    format_->addItem(T("glTF binary") + QStringLiteral(" (.glb)"), QStringLiteral("glb"));
    format_->addItem(T("glTF text") + QStringLiteral(" (.gltf)"), QStringLiteral("gltf"));
    format_->addItem(T("Wavefront OBJ") + QStringLiteral(" (.obj + .mtl)"), QStringLiteral("obj"));
    format_->setAccessibleName(T("Format"));
    form->addRow(plain(T("Format")), format_);
    auto* fileRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setMinimumWidth(340);
    path_->setAccessibleName(T("File"));
    path_->setText(QDir(folder()).filePath(stem_ + ".glb"));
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

    connect(format_, &QComboBox::activated, this, [this] { formatChosen(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(path_, &QLineEdit::textEdited, this, [this](const QString& p) {
        // Typing an extension picks its format.
        const int i = format_->findData(QFileInfo(p).suffix().toLower());
        if (i >= 0) format_->setCurrentIndex(i);
    });
}

void ModelExportDialog::formatChosen() {
    const QFileInfo fi(path_->text());
    const QString dir = fi.path().isEmpty() ? folder() : fi.path();
    const QString base = fi.completeBaseName().isEmpty() ? stem_ : fi.completeBaseName();
    path_->setText(QDir(dir).filePath(base + "." + kExt[std::max(0, format_->currentIndex())]));
}

void ModelExportDialog::browse() {
    const QString filter = T("glTF binary") + " (*.glb);;" + T("glTF text") + " (*.gltf);;" + T("Wavefront OBJ") + " (*.obj)";
    const QString p = QFileDialog::getSaveFileName(this, T("Export 3D model"), path_->text(), filter);
    if (p.isEmpty()) return;
    path_->setText(p);
    emit path_->textEdited(p);
}

void ModelExportDialog::save() {
    QString p = path_->text().trimmed();
    if (p.isEmpty()) return;
    if (QFileInfo(p).suffix().isEmpty()) p += "." + QString(kExt[std::max(0, format_->currentIndex())]);
    if (model3d::modelFormatOf(p.toStdString()) == model3d::ModelFormat::Unknown) {
        error_->setText(QStringLiteral("⚠️ ") + T("The file name must end in .glb, .gltf or .obj."));
        error_->show();
        return;
    }
    const std::string problem = model3d::writeModel(model_, QFile::encodeName(p).toStdString());
    if (!problem.empty()) {
        error_->setText(QStringLiteral("⚠️ ") + T("Could not export the 3D model:") + QStringLiteral(" ") +
                        QDir::toNativeSeparators(p));
        error_->show();
        return;
    }
    lastFolder() = QFileInfo(p).absolutePath();
    accept();
}

}  // namespace nak::app
