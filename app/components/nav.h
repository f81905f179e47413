#pragma once
// The four destinations of the window, shown either as a navigation rail on
// the left (wide windows) or as a bottom bar (narrow ones).
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QToolButton;
class QButtonGroup;

namespace nak::app {

struct NavItem {
    QString label;
    QIcon icon;
};

class NavBar : public QWidget {
public:
    NavBar(bool vertical, const std::vector<NavItem>& items, std::function<void(int)> onChosen,
           QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const;
    QToolButton* button(int i) const { return buttons_[i]; }
    int count() const { return int(buttons_.size()); }

private:
    std::vector<QToolButton*> buttons_;
    QButtonGroup* group_;
};

}  // namespace nak::app
