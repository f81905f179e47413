#pragma once
// The 3D & services page: the 3D model to turn and cut by floor, then the
// isometric massing, the front elevation, the
// structural column grid and the ground floor's electrical and plumbing
// layout, each on a plan sheet with its caption and legend, and the warning
// that these are not engineered drawings. Rebuilt from the store whenever it
// changes while on screen, else when next shown; keeps no state of its own.
#include <QLayout>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/components/store_page.h"
#include "app/pages/plan_drawing.h"

class QPushButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

class EmptyState;
class ModelCard;
class PlanSheet;
class SectionCard;

// The integer text of a whole number, else the number with one decimal
// (40 → "40", 40.26 → "40.3").
QString gFmtNum(double x);

// Cards two to a row, each (width − 14) / 2 wide with 14 between, when the
// width is at least 760; otherwise one to a row, 14 apart.
class PairLayout : public QLayout {
public:
    static constexpr int kPairWidth = 760;
    static constexpr int kGap = 14;
    explicit PairLayout(QWidget* parent = nullptr);
    ~PairLayout() override;
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    void setGeometry(const QRect& r) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int doLayout(const QRect& r, bool apply) const;
    std::vector<QLayoutItem*> items_;
};

class BuildScreen : public QWidget {
public:
    explicit BuildScreen(PlanStore& store, QWidget* parent = nullptr);
    ~BuildScreen() override;
    // Only as tall as the cards at the page's width: the minimum height of
    // word-wrapped texts (taken at their narrowest) would make the scroll
    // area far taller than the cards.
    QSize minimumSizeHint() const override;
    void sync();

    // Asking for a part brings the page up to date with the store first.
    EmptyState* emptyState() const { return follow_->upToDate(empty_); }
    // The drawing cards in order: massing, elevation, and with a services
    // record the structural grid and the electrical and plumbing layout.
    const std::vector<SectionCard*>& cards() const { return follow_->upToDate(cards_); }
    // The caption line under each card's sheet, in the same order.
    const std::vector<QString>& captions() const { return follow_->upToDate(captions_); }
    const std::vector<PlanSheet*>& sheets() const { return follow_->upToDate(sheets_); }
    // Each card's Export… button and the drawing it exports and zooms.
    const std::vector<QPushButton*>& exportButtons() const { return follow_->upToDate(exports_); }
    const std::vector<PlanDrawing>& drawings() const { return follow_->upToDate(drawings_); }
    QWidget* cardArea() const { return follow_->upToDate(area_); }
    // The 3D model card above the drawings; kept across re-plans (its camera
    // stays), hidden without a plan.
    ModelCard* modelCard() const { return follow_->upToDate(model_); }

private:
    PlanStore& store_;
    std::unique_ptr<StorePage> follow_;
    QWidget* page_ = nullptr;
    ModelCard* model_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* area_ = nullptr;
    EmptyState* empty_ = nullptr;
    std::vector<SectionCard*> cards_;
    std::vector<PlanSheet*> sheets_;
    std::vector<QString> captions_;
    std::vector<QPushButton*> exports_;
    std::vector<PlanDrawing> drawings_;
};

}  // namespace nak::app
