/*
 * Lists the plan's room groups with buttons that make each one smaller or bigger, and turns a
 * click into new size targets in the store. show() takes a plan, regroups it and fits the rows to
 * the groups, so row i always stands for groups_[i]. A click runs resize(), which tries targets on
 * trial plans and saves the first set that moves the area the right way. Nothing here redraws
 * after saving: the rows change when show() is next called with a plan.
 */
#include "app/pages/size_editor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/components/flow_label.h"
#include "app/components/hud.h"
#include "app/text.h"
#include "app/theme.h"
#include "app/plan_view.h"
#include "drawings/kit.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// One line that cuts its text with an ellipsis, with the whole text as tooltip.
class ElidedLine : public QLabel {
public:
    // The Ignored policy stops a long list of rooms from widening the card through its size hint;
    // the column takes the space left over, and the text is cut to fit.
    explicit ElidedLine(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(40);
    }
    // The full text is kept apart from the label's own, because the label holds the cut version
    // and could not be widened again from it.
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        setAccessibleName(text);
        elide();
    }

protected:
    // The cut depends on the width, so it is made again at each resize.
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(40, width()))); }

    QString full_;
};

QPushButton* roundButton(const QString& sign, QWidget* parent) {
    auto* b = new QPushButton(sign, parent);
    b->setProperty("round", true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

SizeEditor::SizeEditor(PlanStore& store, QWidget* parent)
    : SectionCard(T("Edit room sizes"), QString(), nullptr, parent), store_(store) {
    reset_ = new QPushButton(plain(T("Reset")), this);
    reset_->setProperty("flat", true);
    reset_->setCursor(Qt::PointingHandCursor);
    // The button joins the title row, taken as the first item of the card's layout. If that item
    // is not a box layout, the button is left out of any layout.
    if (auto* head = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) head->addWidget(reset_, 0, Qt::AlignTop);
    // An empty object means no targets at all, which is also the state in which show() hides this
    // button.
    connect(reset_, &QPushButton::clicked, this, [this] { store_.setTargets(Dyn::object()); });

    auto* intro = new FlowLabel(T("Make a room bigger or smaller — the plan, cost, elevation and drawings all follow. "
                                  "Rooms stay in their Vediza zone."),
                                this, false);
    intro->setProperty("muted", true);
    intro->setFont(uiFont(12.5));
    body()->addWidget(intro);

    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(6);
    grid_->setColumnStretch(1, 1);
    body()->addLayout(grid_);

    auto* line = new QFrame(this);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    body()->addWidget(line);
    total_ = new QLabel(this);
    total_->setFont(uiFont(13.5, 700));
    total_->setStyleSheet(QStringLiteral("color: %1;").arg(colorsOf(this).text.name()));
    body()->addWidget(total_);
}

// Appends one empty row; show() fills it in.
void SizeEditor::addRow() {
    Row row{};
    row.code = new QLabel(this);
    row.code->setAlignment(Qt::AlignCenter);
    row.code->setMinimumWidth(40);
    row.code->setFont(uiFont(12, 700));
    row.labels = new ElidedLine(this);
    row.labels->setFont(uiFont(13));
    row.minus = roundButton(QStringLiteral("−"), this);
    row.area = new QLabel(this);
    row.area->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.area->setFont(uiFont(13, 600));
    // Reserves room for a wide figure with its unit, so the buttons keep their place when an area
    // goes from, say, 95 to 105.
    row.area->setMinimumWidth(row.area->fontMetrics().horizontalAdvance("0000.0 " + qs(areaUnit())) + 4);
    row.plus = roundButton(QStringLiteral("+"), this);
    const size_t i = rows_.size();
    const int r = int(i);
    grid_->addWidget(row.code, r, 0);
    grid_->addWidget(row.labels, r, 1);
    grid_->addWidget(row.minus, r, 2);
    grid_->addWidget(row.area, r, 3);
    grid_->addWidget(row.plus, r, 4);
    // The handlers hold the row's index, not its group, and resize() looks the group up at the
    // click. This stays right because rows are added and removed at the end alone.
    connect(row.minus, &QPushButton::clicked, this, [this, i] { resize(i, -0.1); });
    connect(row.plus, &QPushButton::clicked, this, [this, i] { resize(i, 0.1); });
    rows_.push_back(row);
}

void SizeEditor::show(const Dyn& plan) {
    groups_ = zoneGroups(plan);
    reset_->setVisible(store_.in().targets.is_object() && !store_.in().targets.empty());
    while (rows_.size() < groups_.size()) addRow();
    // Surplus rows go (their clicks name groups that no longer exist).
    while (rows_.size() > groups_.size()) {
        const Row row = rows_.back();
        // The row leaves the list before its widgets go, so rows_ never holds pointers to widgets
        // on their way out.
        rows_.pop_back();
        for (QWidget* w : {static_cast<QWidget*>(row.code), static_cast<QWidget*>(row.labels),
                           static_cast<QWidget*>(row.minus), static_cast<QWidget*>(row.area),
                           static_cast<QWidget*>(row.plus)}) {
            grid_->removeWidget(w);
            w->hide();
            // Deletion waits for the event loop, so a button whose click led here is not destroyed
            // inside its own handler. Until then hide() keeps it off the screen.
            w->deleteLater();
        }
    }
    const QString sqft = qs(areaUnit());
    auto area = [](long long a) { return groupDigits(qs(areaNumber(double(a), std::to_string(a)))); };
    for (size_t i = 0; i < groups_.size(); ++i) {
        const ZoneGroup& g = groups_[i];
        const Row& row = rows_[i];
        const QString code = QString::fromStdString(g.code);
        // The colour depends on the code alone, so an unchanged code skips setting the style sheet
        // again.
        if (row.code->text() != code) {
            row.code->setText(code);
            row.code->setStyleSheet(
                QStringLiteral("background: %1; color: #1c1917; border-radius: 10px; padding: 3px 8px;")
                    .arg(draw::zoneFill(g.code).name()));
        }
        const QString name = g.labels.join(QStringLiteral(" + "));
        static_cast<ElidedLine*>(row.labels)->setFullText(name);
        row.minus->setEnabled(canShrink(g));
        row.minus->setToolTip(T("Smaller") + " · " + name);
        row.minus->setAccessibleName(row.minus->toolTip());
        row.plus->setToolTip(T("Bigger") + " · " + name);
        row.plus->setAccessibleName(row.plus->toolTip());
        row.area->setText(area(g.area) + " " + sqft);
    }
    total_->setText(T("Rooms total") + ": " + area(roomsTotal(plan)) + " " + sqft);
}

// A factor of 0.1 asks for a bigger room and -0.1 for a smaller one. The store is written at most
// once, after a trial plan has shown the wanted change; if no try succeeds, its targets stay
// untouched.
void SizeEditor::resize(size_t group, double factor) {
    if (group >= groups_.size()) return;
    // Copied, along with the area, so that the comparison below does not rely on groups_, which
    // show() replaces.
    const std::string code = groups_[group].code;
    const long long before = groups_[group].area;
    // The plan's rooms snap to whole bays, so one step of the target may
    // leave the room as it was or even take from it: the step grows until
    // the room follows the button, and a button that cannot is left alone.
    Dyn targets = store_.in().targets;
    for (int tries = 0; tries < kResizeTries; ++tries) {
        // Builds on the targets of the previous try, not on the store's, which is how the step
        // grows.
        targets = resizedTargets(targets, groups_, group, factor);
        const Dyn plan = store_.planWithTargets(targets);
        // Groups are matched by code, since the trial plan may order them differently. If the code
        // is gone, -1 remains and the try is rejected.
        long long after = -1;
        for (const ZoneGroup& g : zoneGroups(plan))
            if (g.code == code) after = g.area;
        // The change must be strict: growing from 120, a trial plan with 120 or 118 leads to
        // another try, while 132 is saved.
        if (after >= 0 && (factor > 0 ? after > before : after < before)) {
            store_.setTargets(targets);
            return;
        }
        const double t = targets.contains(code) && targets[code].is_number() ? targets[code].get<double>() : 0;
        // Gives up once the target reaches 20 or 5000. A missing or non-numeric target reads as 0
        // and ends the search too.
        if (t <= 20 || t >= 5000) break;
    }
}

}  // namespace nak::app
