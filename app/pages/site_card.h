#pragma once
// The site card on the Plan page: the figures of the current site, each of
// its sheets drawn to scale, the gates, the notes for the whole plot and,
// when the site has several buildings, the choice of the one the rest of the
// app shows.
#include <memory>
#include <vector>

#include "app/components/cards.h"
#include "app/components/store_page.h"
#include "engine/dyn.h"

class QPushButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

class PlanSheet;

class SiteCard : public SectionCard {
public:
    SiteCard(PlanStore& store, QWidget* parent = nullptr);
    ~SiteCard() override;
    // Follows the store's site: rebuilt now while its place on the page is
    // on screen, else when that place is next shown; hidden while there is none.
    void sync();
    void rebuild();

    // An entry of the site's "plans" as its chip reads: icon, title, tag and,
    // for a flat type, its flat numbers.
    static QString _planLabel(const Dyn& entry);
    // A stat value with its units translated.
    static QString statValue(const std::string& value);

    const std::vector<QPushButton*>& partChips() const { return chips_; }
    const std::vector<PlanSheet*>& sheets() const { return sheets_; }

protected:
    // Keeps each sheet at least as tall as its width asks, so that a page
    // laid out from size hints never squeezes a drawing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlanStore& store_;
    std::unique_ptr<StorePage> follow_;  // watches the card's place, which the page hides without a site
    std::vector<QWidget*> parts_;  // what the card shows below its title
    std::shared_ptr<const Dyn> drawn_;  // the sheets and gates being drawn
    std::vector<QPushButton*> chips_;
    std::vector<PlanSheet*> sheets_;
};

}  // namespace nak::app
