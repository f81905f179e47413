#pragma once
// The dialog of the "Update" button: it cannot be dismissed, shows the
// download's progress, and closes when the download has finished.
#include <QDialog>

#include "link/tarvi_update.h"

class QLabel;
class QProgressBar;

namespace nak::app {

class TarviUpdateDialog : public QDialog {
    Q_OBJECT
public:
    TarviUpdateDialog(const TarviApp& app, QWidget* parent);
    // progress from 0 to 1.
    void setProgress(double progress);
    QString text() const;

protected:
    void reject() override {}  // Escape does not close it
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* label_;
    QProgressBar* bar_;
    bool done_ = false;
    friend void runTarviUpdateWithDialog(TarviLink&, QWidget*, const TarviUpdate&);
};

// Runs this app's update with the dialog over `parent`.
void runTarviUpdateWithDialog(TarviLink& link, QWidget* parent, const TarviUpdate& update);

}  // namespace nak::app
