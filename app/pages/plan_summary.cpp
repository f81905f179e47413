/*
 * Lays out the summary figures, the coverage note and the entrance box once, then refills them on
 * each show(). The card titles are fixed at construction from summaryStats() on empty data, and
 * show() replaces only values and sub-lines by position, so summaryStats() must keep its order
 * whatever the plan.
 */
#include "app/pages/plan_summary.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/components/flow_label.h"
#include "app/components/cards.h"
#include "app/components/hud.h"
#include "app/components/layout.h"
#include "app/pages/plan_icons.h"
#include "app/plan_view.h"
#include "app/theme.h"

namespace nak::app {
PlanSummary::PlanSummary(QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    const std::vector<StatValue> empty = summaryStats(Dyn(), Dyn());
    std::vector<QWidget*> cells;
    for (size_t i = 0; i < empty.size(); ++i) {
        auto* card = new StatCard(empty[i].title, QString(), QString(), QString(), QColor(), this);
        cards_.push_back(card);
        cells.push_back(card);
    }
    col->addWidget(new ResponsiveGrid(cells, 170, this));

    note_ = new FlowLabel(QString(), this, false);
    note_->setProperty("muted", true);
    note_->setFont(uiFont(12));
    note_->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
    col->addWidget(note_);

    entrance_ = new QLabel(this);  // a styled box: the style sheet paints its frame
    entrance_->setWordWrap(true);
    entrance_->setObjectName("entrancePada");
    entrance_->setTextFormat(Qt::PlainText);
    // The wrapper keeps the halo margin outside the label's painted border. show() hides the
    // wrapper and not just the label, so no empty row stays behind.
    auto* box = new QWidget(this);
    auto* boxRow = new QVBoxLayout(box);
    boxRow->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
    boxRow->addWidget(entrance_);
    col->addWidget(box);
}

void PlanSummary::show(const Dyn& plan, const Dyn& cost) {
    const std::vector<StatValue> stats = summaryStats(plan, cost);
    // Both lengths are tested, so a differing number of figures leaves cards unchanged and never
    // runs past them.
    for (size_t i = 0; i < stats.size() && i < cards_.size(); ++i) cards_[i]->setValue(stats[i].value, stats[i].sub);
    note_->setText(coverageNote(plan));
    const QString pada = entranceText(plan);
    entrance_->setText(pada);
    entrance_->parentWidget()->setVisible(!pada.isEmpty());
    // The highlighted box: accent-tinted fill and border.
    const HudColors c = colorsOf(this);
    // Set on every show() with the colours read anew. HexArgb carries the alpha, which a plain
    // name() would drop, making the tint opaque.
    entrance_->setStyleSheet(QStringLiteral("QLabel#entrancePada { background: %1; border: 1px solid %2; "
                                            "border-radius: 12px; padding: 10px 14px; color: %3; font-weight: 600; }")
                                 .arg(withAlpha(c.accent, c.dark ? 0.12 : 0.10).name(QColor::HexArgb),
                                      withAlpha(c.accent, 0.55).name(QColor::HexArgb), c.text.name()));
}

}  // namespace nak::app
