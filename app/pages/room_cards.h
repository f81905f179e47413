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

// A blueprint close-up 150 pixels high; a click opens it on the zoom page.
class CloseUp : public QWidget {
public:
    CloseUp(PlanDrawing drawing, QWidget* parent = nullptr);
    const PlanDrawing& drawing() const { return drawing_; }
    QSize sizeHint() const override { return {260, 150}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    PlanDrawing drawing_;
};

class RoomCard : public HudPanel {
public:
    RoomCard(const PlanRef& data, const SavedInput& in, const std::string& floor, const struct RoomItem& room,
             QWidget* parent = nullptr);
    CloseUp* closeUp() const { return closeUp_; }
    QLabel* heading() const { return heading_; }
    QLabel* size() const { return size_; }
    QLabel* verdict() const { return verdict_; }  // null without a guide
    QLabel* note() const { return note_; }
    QLabel* remedy() const { return remedy_; }    // null unless the zone is to be avoided
    QToolButton* fixturesButton() const { return fixturesButton_; }  // null without fixtures
    QLabel* fixtures() const { return fixtures_; }

private:
    CloseUp* closeUp_;
    QLabel* heading_;
    QLabel* size_;
    QLabel* verdict_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* remedy_ = nullptr;
    QToolButton* fixturesButton_ = nullptr;
    QLabel* fixtures_ = nullptr;
};

class RoomCards : public SectionCard {
public:
    RoomCards(const PlanRef& data, const SavedInput& in, const std::string& floor, QWidget* parent = nullptr);
    const std::vector<RoomCard*>& cards() const { return cards_; }
    const std::vector<QLabel*>& utilities() const { return utilities_; }

private:
    std::vector<RoomCard*> cards_;
    std::vector<QLabel*> utilities_;
};

}  // namespace nak::app
