#pragma once
// The sibling-app card of the details page: opens the compass app on this
// plot. Not shown while the catalogue has no such app.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/components/hud.h"

class QLabel;

namespace nak {
class TarviLink;
}

namespace nak::app {

class TarviLinkCard : public HudPanel {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    // appId "dishava", kind "plot"; `params` gives what is sent.
    TarviLinkCard(TarviLink& link, std::string appId, std::string kind, std::function<Params()> params,
                  QWidget* parent = nullptr);
    // True when the catalogue has the app (the card shows only then).
    bool available() const { return available_; }
    // Reads the catalogue again (done on every registry change).
    void refresh();

protected:
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void openApp();
    TarviLink& link_;
    std::string appId_, kind_;
    std::function<Params()> params_;
    QLabel* emoji_ = nullptr;
    bool available_ = false;
};

}  // namespace nak::app
