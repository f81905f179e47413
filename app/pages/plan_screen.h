#pragma once
// The Plan tab: the six summary figures, the best entrance pada, the zone
// map or blueprint of the chosen floor, the room cards, the room size
// editor and the disclaimer; only an empty state while there is no plan.
// Where the store holds a site, the site card's place comes first.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/components/store_page.h"

class QLabel;

namespace nak {
class PlanStore;
}

namespace nak::app {

struct PlanData;
class EmptyState;
class PlanSummary;
class DrawingCard;
class RoomCards;
class SizeEditor;

class PlanScreen : public QWidget {
public:
    // floor and zoneMode: the page's own state to start from (kept by the
    // shell across a rebuild for a theme or language change).
    explicit PlanScreen(PlanStore& store, QWidget* parent = nullptr, const std::string& floor = "Ground Floor",
                        bool zoneMode = false);
    ~PlanScreen() override;

    // Shows the store's current result now.
    void sync();

    const std::string& selectedFloor() const { return floor_; }
    bool zoneMode() const { return zoneMode_; }
    void selectFloor(const std::string& floor);
    void setZoneMode(bool on);

    EmptyState* emptyState() const { return empty_; }
    // The warning strip at the top: one line per request not met and per
    // failed bylaw check; hidden when there is none. A line opens Details at
    // its card through onOpenDetails (0: the notes, 1: the bylaw check).
    QWidget* warningStrip() const { return warnings_; }
    const std::vector<QLabel*>& warningLines() const { return warningLines_; }
    std::function<void(int card)> onOpenDetails;
    // The place of the site card, shown first when the store holds a site.
    QWidget* siteSlot() const { return siteSlot_; }
    // Asking for a part brings the page up to date with the store first.
    PlanSummary* summary() const { return follow_->upToDate(summary_); }
    DrawingCard* drawingCard() const { return follow_->upToDate(drawing_); }
    RoomCards* roomCards() const { roomsNow(); return rooms_; }
    // Made with the first plan that has room rects; hidden where it does not apply.
    SizeEditor* sizeEditor() const { roomsNow(); return sizes_; }
    QLabel* disclaimer() const { return disclaimer_; }

    QSize minimumSizeHint() const override;

private:
    // The room cards and the size editor of the floor shown: at once while
    // any of them is on screen, else on the next turn of the event loop, so
    // that the first frame lays out only what it shows.
    void rebuildRooms();
    void fillRooms();
    // Brings the page and its room cards up to date now.
    void roomsNow() const;
    bool roomsBelowFold() const;
    void showWarnings();
    void orderTabs();
    // Scrolls the room card of the floor's index-th rect into view.
    void showRoomCard(int index);

    PlanStore& store_;
    int droppedEdits_ = 0;  // hand edits dropped since the page last said so
    StoreListener drops_;   // counts them on every change, shown or not
    std::unique_ptr<StorePage> follow_;  // made last, after the parts that follow the store themselves
    std::string floor_ = "Ground Floor";
    bool zoneMode_ = false;
    std::shared_ptr<const PlanData> data_;

    EmptyState* empty_;
    QWidget* column_;
    QWidget* warnings_;
    std::vector<QLabel*> warningLines_;
    QWidget* siteSlot_;
    PlanSummary* summary_;
    DrawingCard* drawing_;
    QWidget* roomsSlot_;
    RoomCards* rooms_ = nullptr;
    QTimer roomsLater_;  // runs fillRooms once the first frame is out
    SizeEditor* sizes_ = nullptr;
    QLabel* disclaimer_;
};

}  // namespace nak::app
