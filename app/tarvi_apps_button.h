#pragma once
// The family apps button of the title bar: a badge with the number of
// updates, and the apps page opened over the window when pressed. After its
// first frame it starts the start-up update check.
#include <QToolButton>

namespace nak {
class TarviLink;
}

namespace nak::app {

class TarviAppsButton : public QToolButton {
    Q_OBJECT
public:
    explicit TarviAppsButton(TarviLink& link, QWidget* parent = nullptr);
    // The tooltip for an update count.
    static QString tipFor(int count);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void refresh();
    TarviLink& link_;
    bool checked_ = false;
};

// Opens the apps page over `window`, filling it; it closes with its back button.
// Escape, the back button or a chosen tab (Ctrl+1 … 4) close it.
void openTarviAppsPage(TarviLink& link, QWidget* window);
void closeTarviAppsPage(QWidget* window);

}  // namespace nak::app
