/*
 * Frames the 3D view in a card and keeps the slider, the floor label and the view's cut in step.
 * The slider counts positions in the view's level list, while the view stores a level number, or
 * INT_MAX for the uncut model. A slider move goes to the view through setCut(); new levels and
 * cuts made from the keyboard come back through two callbacks. showCut() then sets slider and
 * label from the view, with the slider's signals blocked.
 */
#include "app/pages/model_card.h"

#include <QHBoxLayout>

#include "app/components/flow_label.h"
#include "app/components/layout.h"
#include "app/text.h"

namespace nak::app {

ModelCard::ModelCard(QWidget* parent) : SectionCard(T("3D model"), QString(), nullptr, parent) {
    view_ = new ModelView(this);
    view_->setAccessibleName(T("3D model"));
    const QString howTo = T("Drag to turn, scroll to zoom, right-drag or Shift-drag to pan. Keys: arrows turn, + and − "
                            "zoom, Shift+arrows pan, Page Up and Page Down cut by floor, Home resets the view.");
    view_->setAccessibleDescription(howTo);
    body()->addWidget(view_);

    // The floor cut on two lines (what is shown, then the slider), the
    // switches and buttons on a third: they fit a narrow window too.
    auto* cutRow = new QHBoxLayout;
    auto* show = new QLabel(T("Show up to"), this);
    floorLabel_ = new QLabel(this);
    floorLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cutRow->addWidget(show);
    cutRow->addStretch(1);
    cutRow->addWidget(floorLabel_);
    body()->addLayout(cutRow);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, 0);
    slider_->setPageStep(1);
    slider_->setAccessibleName(T("Show up to"));
    show->setBuddy(slider_);
    body()->addWidget(slider_);
    zones_ = new QCheckBox(T("Zone colours"), this);
    zones_->setChecked(true);
    reset_ = new QPushButton(plain(T("Reset view")), this);
    export_ = new QPushButton(plain(T("Export…")), this);
    export_->setAccessibleName(T("Export 3D model…"));
    // Three to a row where they fit, else fewer: never wider than the card.
    auto* controls = new ResponsiveGrid({zones_, reset_, export_}, 150, this);
    controls->grid()->setFitContents(true);
    body()->addWidget(controls);
    hint_ = new FlowLabel(howTo, this, false);
    hint_->setProperty("muted", true);
    body()->addWidget(hint_);

    view_->onLevelsChanged = [this] { syncLevels(); };
    view_->onCutChanged = [this] { showCut(); };
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        const auto& ls = view_->levels();
        if (ls.empty()) return;
        // With three levels, position 0 passes the first level's number and position 2, the last,
        // passes INT_MAX.
        view_->setCut(v >= int(ls.size()) - 1 ? INT_MAX : ls[size_t(v)].level);
        showCut();
    });
    connect(zones_, &QCheckBox::toggled, this, [this](bool on) { view_->setZoneTint(on); });
    connect(reset_, &QPushButton::clicked, this, [this] { view_->resetView(); });
    connect(export_, &QPushButton::clicked, this, [this] {
        if (onExport) onExport();
    });
    showCut();
}

ModelCard::~ModelCard() {
    // The view is a child widget and is deleted after this body has run, so its callbacks must no
    // longer reach the card.
    view_->onLevelsChanged = nullptr;
    view_->onCutChanged = nullptr;
}

void ModelCard::syncLevels() {
    const auto& ls = view_->levels();
    // A shorter range can move the slider's value, and the signal would then set a cut the user
    // did not choose.
    const QSignalBlocker block(slider_);
    slider_->setRange(0, std::max(0, int(ls.size()) - 1));
    slider_->setEnabled(ls.size() > 1);
    showCut();
}

void ModelCard::showCut() {
    // Asked before levels(), which would build the model just to fill a label.
    if (!view_->built()) {
        floorLabel_->clear();
        return;
    }
    const auto& ls = view_->levels();
    if (ls.empty()) {
        floorLabel_->clear();
        return;
    }
    // Takes the first level at or above the cut: among levels 0, 1 and 2, cut 1 gives position 1,
    // and INT_MAX matches none and stays on the last.
    int i = int(ls.size()) - 1;
    for (size_t k = 0; k < ls.size(); ++k)
        if (ls[k].level >= view_->cut()) {
            i = int(k);
            break;
        }
    {
        const QSignalBlocker block(slider_);
        slider_->setValue(i);
    }
    floorLabel_->setText(T(ls[size_t(i)].name));
}

}  // namespace nak::app
