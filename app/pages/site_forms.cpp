/*
 * Builds the Plot page's forms for a business sharing its plot with a home, for an apartment
 * building or gated society, and for a custom business, and keeps them in step with the plan
 * store. Data runs in a loop: a control's callback writes its field through set(), and
 * SiteForms::sync() later reads the store's inputs back and hands them to the forms on show. The
 * forms keep no copy of the inputs, so undo or a link reaches the controls by the same path. The
 * card constructors create all their widgets before calling sync(), which uses the member pointers
 * unchecked.
 */
#include "app/pages/site_forms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/components/accessible.h"
#include "app/components/inputs.h"
#include "app/components/layout.h"
#include "app/text.h"
#include "engine/compass.h"
#include "engine/padas.h"
#include "engine/programs.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// These letters are the values stored in comSides and also the keys into sideDirs(). An index into
// this list picks the name in kSideNames too, so reordering one without the other would mislabel
// the chips.
constexpr std::array<const char*, 4> kSides = {"F", "R", "B", "L"};
constexpr std::array<const char*, 4> kSideNames = {TN("Front"), TN("Right side"), TN("Back"), TN("Left side")};
// Percentages of the plot for the business, with 0 standing for automatic. The number itself is
// stored as the item data, so the order here affects the display alone.
constexpr std::array<int, 8> kShares = {0, 25, 30, 40, 50, 60, 70, 75};
// Must follow the order of the segments in addAccessRows(): a click turns the segment's index into
// one of these strings, and sync() turns the string back into an index.
constexpr std::array<const char*, 3> kAccess = {"auto", "passage", "shop"};

// Makes a group of rows that can be shown or hidden as one, with no margins of its own so its rows
// line up with those outside it.
QWidget* column(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    return w;
}

// The cast is unchecked, so pass just widgets made by column(), whose layout is a QVBoxLayout.
QVBoxLayout* colOf(QWidget* w) { return static_cast<QVBoxLayout*>(w->layout()); }

// The ground floor counts as a floor: 1 gives "G" and 4 gives "G+3".
QString gLabel(int floors) { return floors == 1 ? QStringLiteral("G") : "G+" + QString::number(floors - 1); }

// Every change a form makes clears the room-size targets.
void set(PlanStore& store, const PlanStore::Change& change) { store.update(change, false); }

}  // namespace

// ---- the custom business ----

CustomBusinessForm::CustomBusinessForm(PlanStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    name_ = new TextBox(T("Business name"), T("e.g. Vehicle showroom"), QString::fromStdString(store.in().customName), 1,
                        [this](const QString& s) {
                            // The text is captured by value, so the change owns its string and
                            // does not depend on the box's argument staying alive.
                            const std::string v = s.toStdString();
                            set(store_, [v](SavedInput& in) { in.customName = v; });
                        },
                        this);
    col->addWidget(name_);
    rooms_ = new TextBox(T("Your rooms (comma-separated)"),
                         T("e.g. Display hall, Service workshop, Spare parts store, Washing bay, Delivery bay, Cash "
                           "counter, Manager cabin, Customer lounge, Toilet"),
                         QString::fromStdString(store.in().customRooms), 3,
                         [this](const QString& s) {
                             const std::string v = s.toStdString();
                             set(store_, [v](SavedInput& in) { in.customRooms = v; });
                         },
                         this);
    col->addWidget(rooms_);
    col->addWidget(hintLabel(T("Each room goes to the zone Vediza gives its use — display / sales North-East, cash "
                               "North, owner and stores South-West, workshop South, fire South-East, washing and "
                               "toilets North-West / West. Up to 16 rooms."),
                             this));
}

// Runs whenever SiteForms::sync() finds this form in use, which is how two instances of the form,
// both writing the same two fields, come to show the same text.
void CustomBusinessForm::sync() {
    name_->setText(QString::fromStdString(store_.in().customName));
    rooms_->setText(QString::fromStdString(store_.in().customRooms));
}

// ---- the business and the home ----

BusinessHomeForm::BusinessHomeForm(PlanStore& store, QWidget* parent)
    : SectionCard(T("Business + home on one plot"), "🏪", nullptr, parent), store_(store) {
    QVBoxLayout* b = body();
    // The card's rows stand in the order they are added here: the combo rows first, then the home
    // floors, the split switch and the split section.
    addComboRows(b);

    b->addWidget(fieldLabel(T("Home on the top floors"), this));
    // The segment index is the number of floors itself, from 0 for none to 3, so no offset is
    // needed here, unlike homeFloors_ below.
    homeAbove_ = new Segmented({T("None"), "1", "2", "3"},
                               [this](int i) { set(store_, [i](SavedInput& s) { s.homeAbove = i; }); }, this);
    homeAbove_->setGroupName(T("Home on the top floors"));
    b->addWidget(homeAbove_);

    split_ = new SwitchRow(T("Split the plot: the business on the road, the home behind it — or on another road"),
                           QString(), this);
    connect(split_, &SwitchRow::clicked, this,
            [this](bool on) { set(store_, [on](SavedInput& s) { s.split = on; }); });
    b->addWidget(split_);

    // Created before the add...Row calls below, because they parent their widgets to splitPart_.
    // Hiding this one widget in sync() hides all the split settings together.
    splitPart_ = column(this);
    QVBoxLayout* sp = colOf(splitPart_);
    addSideRow(sp);
    addShareRows(sp);
    addBetweenRows(sp);
    addAccessRows(sp);
    sp->addWidget(fieldLabel(T("Home floors"), splitPart_));
    // Segment 0 means one floor, so the stored value is the index plus one: picking "G+2", index
    // 2, stores 3. sync() subtracts the one again.
    homeFloors_ = new Segmented({gLabel(1), gLabel(2), gLabel(3), gLabel(4)},
                                [this](int i) { set(store_, [i](SavedInput& s) { s.homeFloors = i + 1; }); },
                                splitPart_);
    homeFloors_->setGroupName(T("Home floors"));
    sp->addWidget(homeFloors_);
    b->addWidget(splitPart_);

    b->addWidget(hintLabel(T("One road: the business takes the road frontage and the home sits behind it, reached by its "
                             "own passage — the app picks the passage side for the best door pada. Two or more roads: "
                             "the home gets the other road. Floors = business floors."),
                           this));
    // Has to come last: it reads every widget pointer set above, and none but chips_ has a default
    // value.
    sync();
}

// Commercial + Home only: the business type, the custom business and where the home goes.
void BusinessHomeForm::addComboRows(QVBoxLayout* b) {
    comboPart_ = column(this);
    colOf(comboPart_)->addWidget(fieldLabel(T("Business type"), comboPart_));
    biz_ = new QComboBox(comboPart_);
    // The visible text is translated while the key travels as item data, so the stored business
    // type does not depend on the language.
    for (std::string_view k : kBizKeys) biz_->addItem(T(bizName(k, Dyn())), qs(k));
    biz_->addItem("✏️ " + T("Custom business"), "custom");
    biz_->setAccessibleName(T("Business type"));
    colOf(comboPart_)->addWidget(biz_);
    // QComboBox::activated fires for a user's choice and not for setCurrentIndex(), so sync() can
    // set the box without writing back to the store.
    connect(biz_, &QComboBox::activated, this, [this](int i) {
        std::string v = biz_->itemData(i).toString().toStdString();
        if (v.empty()) v = "retail";
        set(store_, [v](SavedInput& s) { s.biz = v; });
    });
    // A second copy of the custom form, beside the one SiteForms places under the premise type.
    // This one serves Commercial + Home, and the other is hidden in that case.
    custom_ = new CustomBusinessForm(store_, comboPart_);
    colOf(comboPart_)->addWidget(custom_);
    colOf(comboPart_)->addWidget(fieldLabel(T("Where the home goes"), comboPart_));
    // The flag is true for index 1 alone, "On the top floors"; index 0, behind the business,
    // stores false.
    homeOnTop_ = new Segmented({T("Behind the business (same plot)"), T("On the top floors")},
                               [this](int i) { set(store_, [i](SavedInput& s) { s.homeOnTop = i == 1; }); },
                               comboPart_);
    homeOnTop_->setGroupName(T("Where the home goes"));
    colOf(comboPart_)->addWidget(homeOnTop_);
    b->addWidget(comboPart_);
}

// The sides the business faces the road on: one chip per side.
void BusinessHomeForm::addSideRow(QVBoxLayout* sp) {
    sidesLabel_ = fieldLabel(T("Business faces the road on") + " — " + T("tick one or more; none = auto"), splitPart_);
    sidesLabel_->setWordWrap(true);
    sp->addWidget(sidesLabel_);
    std::vector<QWidget*> cells;
    // The chips get no text here, since the compass direction in it depends on the facing and
    // tilt. sync() writes the text and the ticks.
    for (int i = 0; i < 4; ++i) {
        auto* chip = new QPushButton(splitPart_);
        chip->setCheckable(true);
        chip->setProperty("chip", true);
        chips_[i] = chip;
        cells.push_back(chip);
        // Copied per chip and captured by value, so each click handler keeps its own side after
        // the loop has moved on.
        const std::string letter = kSides[i];
        connect(chip, &QPushButton::clicked, this, [this, letter](bool on) {
            set(store_, [letter, on](SavedInput& s) {
                // Edits a copy of the list and stores it whole. Sides stand in the order they were
                // ticked: Right then Front gives R, F. Unticking removes every copy of the letter,
                // and unticking the last one leaves an empty list, which the label above calls
                // auto.
                std::vector<std::string> sides = s.comSides;
                if (on) sides.push_back(letter);
                else sides.erase(std::remove(sides.begin(), sides.end(), letter), sides.end());
                s.comSides = sides;
            });
        });
    }
    auto* sideGrid = new ResponsiveGrid(cells, 170, splitPart_);
    setChoiceGroup(sideGrid, T("Business faces the road on"),
                   {chips_[0], chips_[1], chips_[2], chips_[3]}, false);
    sideGrid->grid()->setFitContents(true);
    sp->addWidget(sideGrid);
}

// The business's share of the plot, or its block's depth.
void BusinessHomeForm::addShareRows(QVBoxLayout* sp) {
    sp->addWidget(fieldLabel(T("Business share of the plot"), splitPart_));
    share_ = new QComboBox(splitPart_);
    // Each entry shows the business's part and the rest: 60 reads "60% : 40%". Zero would read "0%
    // : 100%", so it gets its own text.
    for (int v : kShares)
        share_->addItem(v == 0 ? T("auto") + " (40%)"
                               : QString::number(v) + "% : " + QString::number(100 - v) + "%",
                        v);
    share_->setAccessibleName(T("Business share of the plot"));
    connect(share_, &QComboBox::activated, this, [this](int i) {
        // An entry without data counts as 0, the automatic share.
        const int v = share_->itemData(i).isValid() ? share_->itemData(i).toInt() : 0;
        set(store_, [v](SavedInput& s) { s.comShare = v; });
    });
    sp->addWidget(share_);

    // The range starts at 0 because 0 is a meaningful value here, the automatic depth, whereas the
    // gap and passage boxes below start at 3.
    depth_ = new NumBox(T(unitLabel(TN("Business block depth (ft)"))) + " · 0 = " + T("auto") + " — " + T("overrides the share"),
                        store_.in().comDepth, 0, 500,
                        [this](double v) { set(store_, [v](SavedInput& s) { s.comDepth = v; }); }, splitPart_);
    depth_->setRangeUnit(T("ft"));
    depth_->setMeasure(NumMeasure::Length);
    sp->addWidget(depth_);
}

// Between the two: a door or an open gap, and the gap's width.
void BusinessHomeForm::addBetweenRows(QVBoxLayout* sp) {
    sp->addWidget(fieldLabel(T("Between the two"), splitPart_));
    link_ = new Segmented({T("Connected (door)"), T("Gap (open court)")},
                          [this](int i) {
                              // The link is stored as a word, and any index other than 1 falls
                              // back to "connected". sync() reads it the same way round: whatever
                              // is not "gap" shows as connected.
                              const std::string v = i == 1 ? "gap" : "connected";
                              set(store_, [v](SavedInput& s) { s.link = v; });
                          },
                          splitPart_);
    link_->setGroupName(T("Between the two"));
    sp->addWidget(link_);
    gap_ = new NumBox(T(unitLabel(TN("Gap (ft)"))), store_.in().gap, 3, 40,
                      [this](double v) { set(store_, [v](SavedInput& s) { s.gap = v; }); }, splitPart_);
    gap_->setRangeUnit(T("ft"));
    gap_->setMeasure(NumMeasure::Length);
    sp->addWidget(gap_);
}

// The home's entrance on one road: its own passage or through the business.
void BusinessHomeForm::addAccessRows(QVBoxLayout* sp) {
    sp->addWidget(fieldLabel(T("Home entrance (one road)"), splitPart_));
    access_ = new Segmented({T("auto"), T("Own passage from the road"), T("Through the business")},
                            [this](int i) {
                                // The clamp keeps the lookup inside the three entries of kAccess
                                // even if the index is out of range, such as -1 for no selection.
                                const std::string v = kAccess[std::clamp(i, 0, 2)];
                                set(store_, [v](SavedInput& s) { s.access = v; });
                            },
                            splitPart_);
    access_->setGroupName(T("Home entrance (one road)"));
    sp->addWidget(access_);
    // Explains what "auto" does, so sync() shows it for that choice alone.
    accessHint_ = hintLabel(T(unitLabel(TN("through the business when the plot is under 18 ft wide"))), splitPart_);
    sp->addWidget(accessHint_);
    passage_ = new NumBox(T(unitLabel(TN("Passage width (ft)"))), store_.in().passage, 3, 12,
                          [this](double v) { set(store_, [v](SavedInput& s) { s.passage = v; }); }, splitPart_);
    passage_->setRangeUnit(T("ft"));
    passage_->setMeasure(NumMeasure::Length);
    sp->addWidget(passage_);
}

// Brings the whole card in line with the store, hidden rows included, so a row that reappears
// already holds the right value. What is visible depends on three things: the combo flag, whether
// the store says the plot is split, and the link and access choices inside the split section.
void BusinessHomeForm::sync() {
    const SavedInput& s = store_.in();
    setTitle(s.combo ? T("Commercial + Home") : T("Business + home on one plot"));
    comboPart_->setVisible(s.combo);
    // findData() gives -1 for a type that is not in the list, and setting that index leaves the
    // box with nothing selected instead of showing a wrong type.
    const int bizIndex = biz_->findData(qs(s.biz));
    biz_->setCurrentIndex(bizIndex);
    custom_->setVisible(s.biz == "custom");
    if (s.biz == "custom") custom_->sync();
    homeOnTop_->setCurrent(s.homeOnTop ? 1 : 0);
    // Clamped because the control has just four segments: a stored 5 shows as 3, while the store
    // keeps its 5.
    homeAbove_->setCurrent(std::clamp(s.homeAbove, 0, 3));
    split_->setVisible(!s.combo);
    split_->setChecked(s.split);

    // Asks the store instead of reading s.split, because the switch is hidden in combo mode and
    // its flag alone does not decide whether the split settings apply.
    const bool splitting = store_.splitPlot();
    splitPart_->setVisible(splitting);
    // Recomputed on each sync, since turning the plot changes which direction every side faces
    // while the stored side letters stay as they are.
    const Dyn dirs = sideDirs(s.facing, s.tilt);
    for (int i = 0; i < 4; ++i) {
        const std::string wall = dirs[kSides[i]][1].get<std::string>();
        const Dyn& names = sideNames();
        // A direction without an entry in sideNames() is shown by its raw key, which also avoids
        // looking up a name that is not there.
        const std::string name = names.contains(wall) ? names[wall].get<std::string>() : wall;
        chips_[i]->setText(T(kSideNames[i]) + " · " + T(name));
        // setChecked() does not emit clicked, so ticking a chip here does not run its handler and
        // add the side again.
        chips_[i]->setChecked(std::find(s.comSides.begin(), s.comSides.end(), kSides[i]) != s.comSides.end());
    }
    share_->setCurrentIndex(share_->findData(s.comShare));
    depth_->setValue(s.comDepth);
    link_->setCurrent(s.link == "gap" ? 1 : 0);
    gap_->setVisible(s.link == "gap");
    gap_->setValue(s.gap);
    // Gives the position in kAccess, which is also the segment: "auto" is 0, "passage" 1 and
    // "shop" 2.
    const int a = int(std::find(kAccess.begin(), kAccess.end(), s.access) - kAccess.begin());
    access_->setCurrent(a);
    accessHint_->setVisible(s.access == "auto");
    // The passage width matters for "auto" as well, since that choice may end in a passage, so
    // just "shop" hides it.
    passage_->setVisible(s.access != "shop");
    passage_->setValue(s.passage);
    homeFloors_->setCurrent(s.homeFloors - 1);
}

// ---- the apartment building or gated society ----

BuildingForm::BuildingForm(PlanStore& store, QWidget* parent)
    : SectionCard(T("Apartment building"), "🏢", nullptr, parent), store_(store) {
    QVBoxLayout* b = body();
    const SavedInput& s = store.in();
    // All controls for both kinds of project are created once, and sync() picks which to show.
    // Towers and villas can each go down to 0, so a society may have one without the other.
    towers_ = new Stepper("🏢 " + T("Towers"), s.towers, 0, 24,
                          [this](int v) { set(store_, [v](SavedInput& in) { in.towers = v; }); }, this);
    towerFloors_ = new Stepper(T("Tower floors (incl. ground)"), s.towerFloors, 2, 40,
                               [this](int v) { set(store_, [v](SavedInput& in) { in.towerFloors = v; }); }, this);
    // Kept in a different field from the tower floors, so switching between an apartment building
    // and a society does not carry one's height over to the other.
    aptFloors_ = new Stepper(T("Floors (incl. ground)"), s.aptFloors, 2, 40,
                             [this](int v) { set(store_, [v](SavedInput& in) { in.aptFloors = v; }); }, this);
    lifts_ = new Stepper(T("Lifts"), s.lifts, 0, 8,
                         [this](int v) { set(store_, [v](SavedInput& in) { in.lifts = v; }); }, this);
    flats_ = new Stepper(T("Flats per floor"), s.flats, 1, 8,
                         [this](int v) { set(store_, [v](SavedInput& in) { in.flats = v; }); }, this);
    for (QWidget* w : {(QWidget*)towers_, (QWidget*)towerFloors_, (QWidget*)aptFloors_, (QWidget*)lifts_,
                       (QWidget*)flats_})
        b->addWidget(w);
    b->addWidget(fieldLabel(T("Flat size (BHK)"), this));
    bhk_ = new Segmented({"1", "2", "3", "4", "5"},
                         [this](int i) { set(store_, [i](SavedInput& in) { in.bhk = i + 1; }); }, this);
    bhk_->setGroupName(T("Flat size (BHK)"));
    b->addWidget(bhk_);

    villaPart_ = column(this);
    QVBoxLayout* vp = colOf(villaPart_);
    villas_ = new Stepper("🏡 " + T("Villas"), s.villas, 0, 200,
                          [this](int v) { set(store_, [v](SavedInput& in) { in.villas = v; }); }, villaPart_);
    vp->addWidget(villas_);
    vp->addWidget(fieldLabel(T(unitLabel(TN("Villa plot (ft)"))), villaPart_));
    // Made without a parent; vp->addLayout() below takes ownership of it.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    villaW_ = new NumBox(T(unitLabel(TN("Length (ft)"))), s.villaW, 20, 120,
                         [this](double v) { set(store_, [v](SavedInput& in) { in.villaW = v; }); }, villaPart_);
    villaH_ = new NumBox(T(unitLabel(TN("Breadth (ft)"))), s.villaH, 20, 150,
                         [this](double v) { set(store_, [v](SavedInput& in) { in.villaH = v; }); }, villaPart_);
    villaW_->setRangeUnit(T("ft"));
    villaH_->setRangeUnit(T("ft"));
    villaW_->setMeasure(NumMeasure::Length);
    villaH_->setMeasure(NumMeasure::Length);
    row->addWidget(villaW_);
    row->addWidget(villaH_);
    vp->addLayout(row);
    b->addWidget(villaPart_);
    sync();
}

// Sets every value, even on hidden controls, so switching between the two kinds needs no extra
// step. Flats per floor and flat size stay visible for both.
void BuildingForm::sync() {
    const SavedInput& s = store_.in();
    const bool society = s.biz == "society";
    setTitle(society ? T("Gated society") : T("Apartment building"));
    setIcon(society ? QStringLiteral("🏘️") : QStringLiteral("🏢"));
    towers_->setVisible(society);
    towerFloors_->setVisible(society);
    aptFloors_->setVisible(!society);
    lifts_->setVisible(!society);
    villaPart_->setVisible(society);
    towers_->setValue(s.towers);
    // The second argument replaces the plain number on display: 14 floors read "G+13".
    towerFloors_->setValue(s.towerFloors, gLabel(s.towerFloors));
    aptFloors_->setValue(s.aptFloors, gLabel(s.aptFloors));
    // No lifts means automatic here, so 0 is shown as a word; other counts pass an empty text.
    lifts_->setValue(s.lifts, s.lifts == 0 ? T("auto") : QString());
    flats_->setValue(s.flats);
    bhk_->setCurrent(s.bhk - 1);
    villas_->setValue(s.villas);
    villaW_->setValue(s.villaW);
    villaH_->setValue(s.villaH);
}

// ---- their places on the page ----

SiteForms::SiteForms(PlanStore& store, QWidget* customSlot, QWidget* formSlot)
    : QObject(formSlot), store_(store), customSlot_(customSlot), formSlot_(formSlot) {
    // Installs the layouts on both slots, so the caller must hand over widgets that have none yet:
    // Qt refuses a second layout on a widget.
    auto* cl = new QVBoxLayout(customSlot);
    cl->setContentsMargins(0, 0, 0, 0);
    custom_ = new CustomBusinessForm(store, customSlot);
    cl->addWidget(custom_);
    auto* fl = new QVBoxLayout(formSlot);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(10);
    business_ = new BusinessHomeForm(store, formSlot);
    building_ = new BuildingForm(store, formSlot);
    fl->addWidget(business_);
    fl->addWidget(building_);
    // sync() itself hides formSlot, so updates must keep arriving while it is hidden; otherwise
    // nothing would show it again when the premise type changes.
    follow_ = std::make_unique<StorePage>(formSlot, store_, [this] { sync(); }, StorePage::Hidden::Follow);
    sync();
}

SiteForms::~SiteForms() = default;

// Decides which form is on show and syncs just that one. A tower type wins over the business form:
// with "society" and combo both set, the building card shows and the business card stays hidden.
void SiteForms::sync() {
    const SavedInput& s = store_.in();
    const bool tower = s.biz == "apartment" || s.biz == "society";
    const bool business = isPremise(s.biz) || s.combo;
    // In combo mode the business card shows its own custom form, so this one gives way to avoid
    // the same two boxes appearing twice.
    customSlot_->setVisible(s.biz == "custom" && !s.combo);
    if (s.biz == "custom" && !s.combo) custom_->sync();
    building_->setVisible(tower);
    business_->setVisible(business && !tower);
    // The slot goes too when neither card applies, so its layout leaves no empty space on the
    // page.
    formSlot_->setVisible(tower || business);
    if (tower) building_->sync();
    if (business && !tower) business_->sync();
}

}  // namespace nak::app
