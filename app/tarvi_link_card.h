#pragma once
// The sibling-app card of the details page: opens the compass app on this
// plot. Not shown when the catalogue has no such app.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/components/hud.h"

namespace nak::app {

class TarviLinkCard : public HudPanel {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    // appId "dishava", kind "plot"; `params` gives what is sent.
    TarviLinkCard(std::string appId, std::string kind, std::function<Params()> params, QWidget* parent = nullptr);
    // True when the catalogue has the app (the card shows only then).
    bool available() const { return available_; }

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    std::string appId_, kind_;
    std::function<Params()> params_;
    bool available_ = false;
};

}  // namespace nak::app
