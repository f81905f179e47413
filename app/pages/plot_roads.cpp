/*
 * Shows the four sides of the plot as checkable chips and keeps them in step with the store's list
 * of sides that have a road. A click on any chip but the front one edits that list through the
 * store. The way back is sync, which rewrites each chip's text from the stored facing and tilt and
 * ticks the sides in the list. One index, 0 to 3, stands for the same side in the letters, the
 * names and the chips.
 */
#include "app/pages/plot_roads.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/components/accessible.h"
#include "app/components/inputs.h"
#include "app/components/layout.h"
#include "app/text.h"
#include "engine/compass.h"
#include "engine/padas.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {
constexpr std::array<const char*, 4> kLetters = {"F", "R", "B", "L"};
constexpr std::array<const char*, 4> kNames = {TN("Front"), TN("Right side"), TN("Back"), TN("Left side")};
}  // namespace

RoadsBox::RoadsBox(PlanStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(fieldLabel("🛣️ " + T("Roads / streets on"), this));
    std::vector<QWidget*> cells;
    for (int i = 0; i < 4; ++i) {
        auto* c = new QPushButton(this);
        c->setCheckable(true);
        c->setProperty("chip", true);
        chips_[i] = c;
        cells.push_back(c);
        // The front chip stays ticked and disabled and gets no click handler, so this box never
        // writes its letter to the sides.
        if (i == 0) {
            c->setChecked(true);
            c->setEnabled(false);
            continue;
        }
        const std::string letter = kLetters[i];
        // Qt emits clicked for the user's clicks but not for setChecked, so sync can tick chips
        // without writing back to the store.
        connect(c, &QPushButton::clicked, this, [this, letter](bool on) {
            store_.update([letter, on](SavedInput& s) {
                auto& sides = s.sides;
                if (on) {
                    sides.push_back(letter);
                } else {
                    // Removes each copy of the letter: R, B, R with R unticked leaves just B.
                    sides.erase(std::remove(sides.begin(), sides.end(), letter), sides.end());
                }
            });
        });
    }
    auto* grid = new ResponsiveGrid(cells, 170, this);
    grid->grid()->setFitContents(true);
    setChoiceGroup(grid, T("Roads / streets on"), {chips_[0], chips_[1], chips_[2], chips_[3]}, false);
    col->addWidget(grid);
    col->addWidget(hintLabel(T("Tick each side of the plot that has a road (standing inside, facing the front road). "
                               "Each counts as the main direction it is nearest — set the facing or compass bearing "
                               "first."),
                             this));
    sync();
}

void RoadsBox::sync() {
    const SavedInput& s = store_.in();
    const Dyn dirs = sideDirs(s.facing, s.tilt);
    for (int i = 0; i < 4; ++i) {
        const Dyn& d = dirs[kLetters[i]];
        const std::string wall = d[1].get<std::string>();
        const DirectionRow* row = directionRow(wall);
        // When no direction row is found for the wall's code, the code itself is shown.
        chips_[i]->setText(T(kNames[i]) + " · " + QString::fromStdString(d[0].get<std::string>()) + " → " +
                           T(row ? row->name : std::string_view(wall)));
        if (i > 0)
            chips_[i]->setChecked(std::find(s.sides.begin(), s.sides.end(), kLetters[i]) != s.sides.end());
    }
}

}  // namespace nak::app
