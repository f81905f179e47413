#include "app/tarvi_update_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_link_text.h"

namespace nak::app {

TarviUpdateDialog::TarviUpdateDialog(const TarviApp& app, QWidget* parent) : QDialog(parent) {
    setObjectName("tarviUpdateDialog");
    setModal(true);
    setWindowTitle(qs(app.emoji) + " " + qs(app.name));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* col = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    title->setFont(uiFont(16, 700));
    col->addWidget(title);
    label_ = new QLabel(qs(tarviDownloadingText(-1)), this);
    label_->setFont(uiFont(14));
    col->addWidget(label_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 0);  // indeterminate until the first report
    bar_->setTextVisible(false);
    col->addWidget(bar_);
    setMinimumWidth(320);
}

void TarviUpdateDialog::setProgress(double p) {
    // The first report ends the busy animation. p is a fraction, scaled to thousandths: 0.42
    // becomes 420 of 1000.
    bar_->setRange(0, 1000);
    bar_->setValue(static_cast<int>(p * 1000));
    label_->setText(qs(tarviDownloadingText(p)));
}

QString TarviUpdateDialog::text() const { return label_->text(); }

void TarviUpdateDialog::closeEvent(QCloseEvent* e) {
    if (done_) e->accept();
    else e->ignore();
}

void runTarviUpdateWithDialog(TarviLink& link, QWidget* parent, const TarviUpdate& update) {
    if (!update.isSelf()) return;
    auto* dialog = new TarviUpdateDialog(update.app, parent);
    QPointer<TarviUpdateDialog> d(dialog);
    dialog->show();
    runTarviUpdate(link, 
        update,
        [d](double p) {
            if (d) d->setProgress(p);
        },
        [d](bool) {
            if (!d) return;
            d->done_ = true;
            d->close();
            d->deleteLater();
        });
}

}  // namespace nak::app
