#pragma once
// The room cards of the chosen floor: per room a close-up of the blueprint,
// its zone and size, the verdict of its zone, the guide's note, the remedy
// when the zone is to be avoided and the fixtures that belong inside; on the
// ground floor the underground sump and septic tank follow.
#include <QWidget>
#include <string>
#include <vector>

#include "app/components/cards.h"
#include "app/pages/plan_drawing.h"

class QLabel;
class QToolButton;

namespace nak::app {

class ResponsiveGrid;
struct RoomItem;

// A blueprint close-up 150 pixels high; a click opens it on the zoom page.
class CloseUp : public QWidget {
public:
    CloseUp(PlanDrawing drawing, QWidget* parent = nullptr);
    const PlanDrawing& drawing() const { return drawing_; }
    void setDrawing(PlanDrawing drawing);
    QSize sizeHint() const override { return {260, 150}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    PlanDrawing drawing_;
    SheetPainter onScreen_;
};

class RoomCard : public HudPanel {
public:
    explicit RoomCard(QWidget* parent = nullptr);
    // Shows one room; the widgets are kept, so a re-plan costs no new ones.
    void setRoom(const PlanRef& data, const SavedInput& in, const std::string& floor, const RoomItem& room);
    CloseUp* closeUp() const { return closeUp_; }
    QLabel* heading() const { return heading_; }
    QLabel* size() const { return size_; }
    // Hidden when the room has no guide (verdict, note), when its zone is
    // not to be avoided (remedy) or when it has no fixtures.
    QLabel* verdict() const { return verdict_; }
    QLabel* note() const { return note_; }
    QLabel* remedy() const { return remedy_; }
    QToolButton* fixturesButton() const { return fixturesButton_; }
    QLabel* fixtures() const { return fixtures_; }

private:
    CloseUp* closeUp_;
    QLabel* heading_;
    QLabel* size_;
    QLabel* verdict_;
    QLabel* note_;
    QLabel* remedy_;
    QToolButton* fixturesButton_;
    QLabel* fixtures_;
    std::string label_;
};

class RoomCards : public SectionCard {
public:
    explicit RoomCards(QWidget* parent = nullptr);
    // Shows the rooms of a floor, reusing the cards already made.
    void show(const PlanRef& data, const SavedInput& in, const std::string& floor);
    const std::vector<RoomCard*>& cards() const { return cards_; }
    // The sump and septic tank lines shown (ground floor only).
    std::vector<QLabel*> utilities() const;

private:
    ResponsiveGrid* grid_;
    std::vector<RoomCard*> cards_;
    std::vector<QLabel*> utilities_;
    size_t shownUtilities_ = 0;
};

}  // namespace nak::app
