#include "app/pages/size_editor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/components/hud.h"
#include "app/text.h"
#include "app/theme.h"
#include "drawings/kit.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// One line that cuts its text with an ellipsis, with the whole text as tooltip.
class ElidedLine : public QLabel {
public:
    ElidedLine(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(text);
        setAccessibleName(text);
        setMinimumWidth(40);
    }
    QString fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
    }

private:
    QString full_;
};

QPushButton* roundButton(const QString& sign, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(sign, parent);
    b->setProperty("round", true);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

SizeEditor::SizeEditor(PlanStore& store, const Dyn& plan, QWidget* parent)
    : SectionCard(T("Edit room sizes"), QString(), nullptr, parent), store_(store), groups_(zoneGroups(plan)) {
    reset_ = new QPushButton(plain(T("Reset")), this);
    reset_->setProperty("flat", true);
    reset_->setCursor(Qt::PointingHandCursor);
    reset_->setVisible(store.in().targets.is_object() && !store.in().targets.empty());
    if (auto* head = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) head->addWidget(reset_, 0, Qt::AlignTop);
    connect(reset_, &QPushButton::clicked, this, [this] { store_.setTargets(Dyn::object()); });

    auto* intro = new QLabel(T("Make a room bigger or smaller — the plan, cost, elevation and drawings all follow. "
                               "Rooms stay in their Vediza zone."),
                             this);
    intro->setWordWrap(true);
    intro->setProperty("muted", true);
    intro->setFont(uiFont(12.5));
    body()->addWidget(intro);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    const QString sqft = T("sq ft");
    const HudColors c = colorsOf(this);
    for (size_t i = 0; i < groups_.size(); ++i) {
        const ZoneGroup& g = groups_[i];
        Row row{};
        row.code = new QLabel(QString::fromStdString(g.code), this);
        row.code->setAlignment(Qt::AlignCenter);
        row.code->setMinimumWidth(40);
        row.code->setFont(uiFont(12, 700));
        row.code->setStyleSheet(QStringLiteral("background: %1; color: #1c1917; border-radius: 10px; padding: 3px 8px;")
                                    .arg(draw::zoneFill(g.code).name()));
        row.labels = new ElidedLine(g.labels.join(QStringLiteral(" + ")), this);
        row.labels->setFont(uiFont(13));
        const QString name = g.labels.join(QStringLiteral(" + "));
        row.minus = roundButton(QStringLiteral("−"), T("Smaller") + " · " + name, this);
        row.minus->setEnabled(canShrink(g));
        row.area = new QLabel(QString::number(g.area) + " " + sqft, this);
        row.area->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.area->setMinimumWidth(row.area->fontMetrics().horizontalAdvance("0000 " + sqft) + 4);
        row.area->setFont(uiFont(13, 600));
        row.plus = roundButton(QStringLiteral("+"), T("Bigger") + " · " + name, this);
        const int r = int(i);
        grid->addWidget(row.code, r, 0);
        grid->addWidget(row.labels, r, 1);
        grid->addWidget(row.minus, r, 2);
        grid->addWidget(row.area, r, 3);
        grid->addWidget(row.plus, r, 4);
        connect(row.minus, &QPushButton::clicked, this, [this, i] { resize(i, -0.1); });
        connect(row.plus, &QPushButton::clicked, this, [this, i] { resize(i, 0.1); });
        rows_.push_back(row);
    }
    body()->addLayout(grid);

    auto* line = new QFrame(this);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    body()->addWidget(line);
    total_ = new QLabel(T("Rooms total") + ": " + QString::number(roomsTotal(plan)) + " " + sqft, this);
    total_->setFont(uiFont(13.5, 700));
    total_->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
    body()->addWidget(total_);
}

void SizeEditor::resize(size_t group, double factor) {
    store_.setTargets(resizedTargets(store_.in().targets, groups_, group, factor));
}

}  // namespace nak::app
