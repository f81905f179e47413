/*
 * Lays out the Plot page as one column of sections over a shared store, ending in the design
 * button and the error line. The sections write the user's edits to the store themselves. The page
 * follows the store through a StorePage whose callback is sync, and sync passes the new state on
 * to the four sections, the button and the error line.
 */
#include "app/pages/plot_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/components/hud.h"
#include "app/components/icons.h"
#include "app/pages/plot_section.h"
#include "app/pages/plot_shape.h"
#include "app/pages/site_forms.h"
#include "app/text.h"
#include "app/theme.h"
#include "store/plan_store.h"

namespace nak::app {

PlotScreen::PlotScreen(PlanStore& store, std::function<void()> onDesign, QWidget* parent)
    : QWidget(parent), store_(store) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 24);
    auto* columnHost = new QWidget(this);
    columnHost->setMaximumWidth(880);
    outer->addWidget(columnHost, 1);
    auto* col = new QVBoxLayout(columnHost);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    auto* intro = new QLabel(T("Enter your plot and the premise type — the app draws a Vediza-designed, furnished "
                               "layout for every floor and estimates the buildable area (FSI), cost and services."),
                             columnHost);
    intro->setWordWrap(true);
    intro->setProperty("muted", true);
    // The intro, the button row and the error line take the same side margins, so their edges line
    // up.
    intro->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
    col->addWidget(intro);

    plot_ = new PlotSection(store, columnHost);
    col->addWidget(plot_);
    formSlot_ = new QWidget(columnHost);
    formSlot_->hide();
    col->addWidget(formSlot_);
    shape_ = new ShapeSection(store, columnHost);
    col->addWidget(shape_);
    freeform_ = new FreeformSection(store, columnHost);
    col->addWidget(freeform_);
    bylaw_ = new BylawSection(store, columnHost);
    // Needs plot_ and formSlot_ to exist already, as it is handed the custom slot inside the plot
    // section and the slot below it.
    new SiteForms(store, plot_->customSlot(), formSlot_);
    col->addWidget(bylaw_);

    design_ = new QPushButton(T("Design the Nakshara"), columnHost);
    design_->setProperty("filled", true);
    const HudColors c = colorsOf(this);
    design_->setIcon(hudIcon(Icon::Sparkle, c.dark ? c.window : QColor(Qt::white)));
    design_->setIconSize(QSize(20, 20));
    design_->setMinimumHeight(46);
    design_->setFont(uiFont(15, 800));
    connect(design_, &QPushButton::clicked, this, [onDesign] {
        // Calling an empty std::function throws, so a page made without a callback ignores the
        // click.
        if (onDesign) onDesign();
    });
    col->addSpacing(6);
    auto* designRow = new QHBoxLayout;
    designRow->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
    designRow->addWidget(design_);
    col->addLayout(designRow);

    siteError_ = new QLabel(columnHost);
    siteError_->setWordWrap(true);
    siteError_->setProperty("danger", true);
    siteError_->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
    col->addWidget(siteError_);
    col->addStretch(1);

    // Comes after all the widgets because the callback leads to sync, which uses every section,
    // the button and the error line. The direct call below gives the page its first contents.
    follow_ = std::make_unique<StorePage>(this, store_, [this] { sync(); }, StorePage::Hidden::Follow);
    sync();
}

PlotScreen::~PlotScreen() = default;

void PlotScreen::sync() {
    plot_->sync();
    shape_->sync();
    freeform_->sync();
    bylaw_->sync();
    // The button can be pressed only while the store holds a current result.
    design_->setEnabled(bool(store_.current()));
    siteError_->setVisible(!store_.siteError().empty());
    if (!store_.siteError().empty()) siteError_->setText("⚠️ " + T(unitLabel(store_.siteError())));
}

}  // namespace nak::app
