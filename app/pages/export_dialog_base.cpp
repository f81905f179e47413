/*
 * Builds the common frame of the export dialogs step by step and routes the button clicks to the
 * subclass. A subclass constructor calls addNote() if it wants one, adds rows to form(), then
 * calls addFileRow() and finish(). The form enters the column in finish(), which is why the note
 * stands above it. The path edit and the error label are null until addFileRow() and finish() have
 * made them, so extensionPicks() and showError() must come later.
 */
#include "app/pages/export_dialog_base.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/text.h"

namespace nak::app {

ExportDialogBase::ExportDialogBase(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    col_ = new QVBoxLayout(this);
    col_->setSpacing(10);
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ExportDialogBase::addNote(const QString& text) {
    auto* what = new QLabel(text, this);
    what->setWordWrap(true);
    what->setProperty("muted", true);
    col_->addWidget(what);
}

void ExportDialogBase::addFileRow(const QString& path) {
    auto* fileRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setMinimumWidth(340);
    path_->setAccessibleName(T("File"));
    path_->setText(path);
    browse_ = new QPushButton(plain(T("Browse…")), this);
    fileRow->addWidget(path_, 1);
    fileRow->addWidget(browse_);
    form_->addRow(plain(T("File")), fileRow);
    connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
}

void ExportDialogBase::finish() {
    col_->addLayout(form_);
    error_ = new QLabel(this);
    error_->setWordWrap(true);
    error_->setProperty("danger", true);
    error_->hide();
    col_->addWidget(error_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(plain(T("Save")), QDialogButtonBox::AcceptRole);
    save_->setDefault(true);
    buttons->addButton(plain(T("Cancel")), QDialogButtonBox::RejectRole);
    col_->addWidget(buttons);
    // Save does not accept the dialog by itself: the subclass's save() must call accept() once the
    // file is written.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ExportDialogBase::showError(const QString& text) {
    error_->setText(QStringLiteral("⚠️ ") + text);
    error_->show();
}

void ExportDialogBase::extensionPicks(QComboBox* box) {
    // textEdited is not sent by setText(), so formatPicked() may rewrite the path without landing
    // here again.
    connect(path_, &QLineEdit::textEdited, this, [this, box](const QString& p) {
        const int i = box->findData(QFileInfo(p).suffix().toLower());
        if (i >= 0 && i != box->currentIndex()) {
            box->setCurrentIndex(i);
            formatPicked();
        }
    });
}

QString ExportDialogBase::withExtension(const QString& path, const QString& fallbackDir, const QString& stem,
                                        const QString& ext) {
    // Just the last suffix is replaced: "a/plan.v2.glb" with "obj" gives "a/plan.v2.obj". A path
    // without a name, such as "a/", takes the stem.
    const QFileInfo fi(path);
    const QString dir = fi.path().isEmpty() ? fallbackDir : fi.path();
    const QString base = fi.completeBaseName().isEmpty() ? stem : fi.completeBaseName();
    return QDir(dir).filePath(base + "." + ext);
}

}  // namespace nak::app
