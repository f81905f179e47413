#pragma once
// Drop-downs, sliders and spin boxes take the mouse wheel only while they
// have the keyboard focus (clicked or tabbed into); otherwise the wheel
// scrolls the page they sit on, so scrolling a form never changes a value.
#include <QObject>

namespace nak::app {

class WheelGuard : public QObject {
public:
    using QObject::QObject;
    // Installs one guard on the application (again is harmless).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nak::app
