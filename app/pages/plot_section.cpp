/*
 * Builds the card of plot inputs and ties each control to a field of the stored input. What the
 * user does goes to the store through update, or setBearing for the compass bearing. The way back
 * is sync, which sets the controls from the store and hides the rows that do not suit the premise.
 * The constructor adds the rows in the order they appear and calls sync last, since it touches
 * every control.
 */
#include "app/pages/plot_section.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/components/inputs.h"
#include "app/pages/plot_roads.h"
#include "app/text.h"
#include "engine/compass.h"
#include "engine/programs.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// The value is kept as the combo box's item data and ends up in the stored biz, except for
// "combo", which is stored as a flag. The label is only shown.
struct Premise {
    std::string value;
    QString label;
};

// An empty value stands for a plain home. The values must match what isGrounds, isTower and the
// premise handler compare against, while the labels are free to change with the language.
std::vector<Premise> premiseList() {
    std::vector<Premise> out = {{"", "🏡 " + T("Home")},
                                {"bungalow", "🏠 " + T("Bungalow")},
                                {"villa", "🏰 " + T("Villa")},
                                {"apartment", "🏢 " + T("Apartment building")},
                                {"society", "🏘️ " + T("Gated society")},
                                {"combo", "🏢🏡 " + T("Commercial + Home")}};
    for (std::string_view k : kBizKeys) out.push_back({std::string(k), "🏪 " + T(bizName(k, Dyn()))});
    out.push_back({"custom", "✏️ " + T("Custom business")});
    return out;
}

// These premises get the swimming pool row, and the Brahmasthan switch even when the plot is not
// split.
bool isGrounds(const std::string& biz) { return biz == "bungalow" || biz == "villa"; }
// These premises lose the floors, bedrooms, toilets and basement controls in sync.
bool isTower(const std::string& biz) { return biz == "apartment" || biz == "society"; }

// Puts a label above a field and returns the widget that holds both, so hiding the result hides
// the pair. The field is moved under that widget, which is why the combo boxes can be created
// without a parent.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* l = fieldLabel(label, w);
    l->setBuddy(field);
    col->addWidget(l);
    field->setParent(w);
    col->addWidget(field);
    field->setAccessibleName(label);
    return w;
}

// The facing's name for the bearing box's help line.
QString facingName(const std::string& facing) {
    // Looks among the zones first, then the main directions, and falls back to the bare code when
    // neither has it.
    if (const ZoneRow* z = zoneRow(facing)) return T(z->name);
    if (const DirectionRow* d = directionRow(facing)) return T(d->name);
    return QString::fromStdString(facing);
}

}  // namespace

PlotSection::PlotSection(PlanStore& store, QWidget* parent) : SectionCard(T("Plot"), QString(), nullptr, parent), store_(store) {
    QVBoxLayout* b = body();
    addPremiseRow(b);
    addSizeRow(b);
    addFacingRow(b);
    // The bearing goes through setBearing rather than a plain field update, because it also
    // decides the facing and the tilt, as the help line in sync tells the user.
    bearing_ = new BearingBox(store.in().bearing, [this](std::optional<double> v) { store_.setBearing(v); }, this);
    bearing_->setLabels("🧭 " + T("Front faces (compass °)"), T("e.g. 67.5"));
    b->addWidget(bearing_);
    roads_ = new RoadsBox(store, this);
    b->addWidget(roads_);
    addBuildingRows(b);
    addOptionRows(b);
    sync();
}

// The premise type, its tip and the place of the custom-business form.
void PlotSection::addPremiseRow(QVBoxLayout* b) {
    premise_ = new QComboBox;
    for (const Premise& p : premiseList()) premise_->addItem(p.label, QString::fromStdString(p.value));
    b->addWidget(labelled(T("Premise type"), premise_, this));
    connect(premise_, &QComboBox::activated, this, [this](int i) {
        const std::string v = premise_->itemData(i).toString().toStdString();
        // The first part is selected before the update, so the premise change is made with part 0
        // selected and not whichever part was open.
        if (store_.selectedPart() != 0) store_.selectPart(0);
        store_.update([v](SavedInput& s) {
            // "combo" never lands in biz: it sets the flag and keeps the present business, or
            // takes "retail" if isPremise rejects what is there. Any other choice clears the flag,
            // so "villa" gives combo false and biz "villa".
            if (v == "combo") {
                s.combo = true;
                if (!isPremise(s.biz)) s.biz = "retail";
            } else {
                s.combo = false;
                s.biz = v;
            }
        });
    });

    tip_ = new QLabel(this);
    tip_->setWordWrap(true);
    tip_->setProperty("accent", true);
    b->addWidget(tip_);
    // Left empty and hidden here; PlotScreen hands it to SiteForms as the place of a form.
    customSlot_ = new QWidget(this);
    customSlot_->hide();
    b->addWidget(customSlot_);
}

// Length and breadth side by side.
void PlotSection::addSizeRow(QVBoxLayout* b) {
    auto* size = new QHBoxLayout;
    size->setSpacing(12);
    // The callbacks of both boxes store the number as they receive it, with no conversion here.
    length_ = new NumBox(T(unitLabel(TN("Length (ft)"))), store_.in().length, 5, 100000,
                         [this](double v) { store_.update([v](SavedInput& s) { s.length = v; }); }, this);
    breadth_ = new NumBox(T(unitLabel(TN("Breadth (ft)"))), store_.in().breadth, 5, 100000,
                          [this](double v) { store_.update([v](SavedInput& s) { s.breadth = v; }); }, this);
    length_->setRangeUnit(T("ft"));
    breadth_->setRangeUnit(T("ft"));
    length_->setMeasure(NumMeasure::Length);
    breadth_->setMeasure(NumMeasure::Length);
    size->addWidget(length_);
    size->addWidget(breadth_);
    b->addLayout(size);
}

// The eight main directions, then the eight in between in italics.
void PlotSection::addFacingRow(QVBoxLayout* b) {
    facing_ = new QComboBox;
    for (std::string_view code : zones8) {
        const DirectionRow* d = directionRow(code);
        // The text is built from pointer and length because a string_view need not end in a null
        // character. The item data keeps the bare code, which sync searches for.
        facing_->addItem(QString::fromUtf8(code.data(), int(code.size())) + " · " + T(d ? d->name : code),
                         QString::fromUtf8(code.data(), int(code.size())));
    }
    QFont italic = facing_->font();
    italic.setItalic(true);
    for (std::string_view code : zones16) {
        // Codes of one or two letters are the main directions already listed above, so NE is
        // skipped and ENE is added.
        if (code.size() < 3) continue;
        const ZoneRow* z = zoneRow(code);
        facing_->addItem(QString::fromUtf8(code.data(), int(code.size())) + " · " + T(z ? z->name : code),
                         QString::fromUtf8(code.data(), int(code.size())));
        // The item just added is the last one, hence count() - 1; only its own font changes, not
        // the box's.
        facing_->setItemData(facing_->count() - 1, italic, Qt::FontRole);
    }
    b->addWidget(labelled(T("Plot faces"), facing_, this));
    connect(facing_, &QComboBox::activated, this, [this](int i) {
        std::string code = facing_->itemData(i).toString().toStdString();
        if (code.empty()) code = "E";
        store_.update([code](SavedInput& s) {
            s.facing = code;
            // A facing picked by hand replaces one worked out from a bearing, so the bearing is
            // cleared. This handler leaves the tilt as it is.
            s.bearing.reset();
        });
    });
}

// Floors, bedrooms and toilets (hidden for the tower premises).
void PlotSection::addBuildingRows(QVBoxLayout* b) {
    // One parent for the floors, bedrooms and toilets lets sync hide them together.
    building_ = new QWidget(this);
    auto* bcol = new QVBoxLayout(building_);
    bcol->setContentsMargins(0, 0, 0, 0);
    bcol->setSpacing(10);
    floorsLabel_ = fieldLabel(T("Floors"), building_);
    bcol->addWidget(floorsLabel_);
    // The segment index is one less than the stored floor count: G is index 0 and stores 1, G+2 is
    // index 2 and stores 3. In sync the 1 is taken off again.
    floors_ = new Segmented({"G", "G+1", "G+2", "G+3"},
                            [this](int i) { store_.update([i](SavedInput& s) { s.floors = i + 1; }); }, building_);
    floors_->setGroupName(T("Floors"));
    bcol->addWidget(floors_);
    bedrooms_ = new Stepper(T("Bedrooms"), store_.in().bedrooms, 1, 12,
                            [this](int v) { store_.update([v](SavedInput& s) { s.bedrooms = v; }); }, building_);
    bcol->addWidget(bedrooms_);
    // The starting 1 is replaced by sync. Any step the user makes stores a number and so ends the
    // automatic count.
    toilets_ = new Stepper("🚻 " + T("Toilets / washrooms"), 1, 1, 12,
                           [this](int v) { store_.update([v](SavedInput& s) { s.toilets = v; }); }, building_);
    // This word shows while the count is automatic. The button of the same text shows once a
    // number is stored and clears it again; sync makes sure only one of the two is visible.
    toiletsAuto_ = new QLabel(T("auto"), toilets_);
    toiletsAuto_->setProperty("muted", true);
    toiletsAutoButton_ = new QPushButton(T("auto"), toilets_);
    toiletsAutoButton_->setProperty("flat", true);
    toiletsAutoButton_->setToolTip(T("auto"));
    connect(toiletsAutoButton_, &QPushButton::clicked, this,
            [this] { store_.update([](SavedInput& s) { s.toilets.reset(); }); });
    toilets_->labelRow()->insertWidget(1, toiletsAuto_);
    toilets_->labelRow()->insertWidget(2, toiletsAutoButton_);
    bcol->addWidget(toilets_);
    b->addWidget(building_);
}

// The plot's Brahmasthan, the pool, the basement and the stilt.
void PlotSection::addOptionRows(QVBoxLayout* b) {
    brahma_ = new SwitchRow("🔆 " + T("The plot's Brahmasthan"), QString(), this);
    connect(brahma_, &SwitchRow::clicked, this,
            [this](bool on) { store_.update([on](SavedInput& s) { s.brahma = on; }); });
    b->addWidget(brahma_);

    pool_ = new QComboBox;
    pool_->addItem(T("auto"));
    pool_->addItem(T("Yes"));
    pool_->addItem(T("No"));
    poolRow_ = labelled("🏊 " + T("Swimming pool"), pool_, this);
    b->addWidget(poolRow_);
    connect(pool_, &QComboBox::activated, this, [this](int i) {
        store_.update([i](SavedInput& s) {
            // The choice has three states: index 0 clears the optional for automatic, 1 stores
            // true and 2 stores false. The order of the items above and the mapping in sync must
            // agree with this.
            if (i == 0) s.pool.reset();
            else s.pool = (i == 1);
        });
    });

    basement_ = new SwitchRow(T("Basement"), QString(), this);
    connect(basement_, &SwitchRow::clicked, this,
            [this](bool on) { store_.update([on](SavedInput& s) { s.basement = on; }); });
    b->addWidget(basement_);
    stilt_ = new SwitchRow(T("Stilt parking"), QString(), this);
    connect(stilt_, &SwitchRow::clicked, this,
            [this](bool on) { store_.update([on](SavedInput& s) { s.stilt = on; }); });
    b->addWidget(stilt_);
}

void PlotSection::sync() {
    const SavedInput& s = store_.in();
    const QString shown = QString::fromStdString(s.combo ? std::string("combo") : s.biz);
    // The combo boxes write to the store on activated, which Qt emits only for the user's choice,
    // so setting the index here does not cause another update. A value not in the list gives -1
    // and leaves the selection alone.
    if (int i = premise_->findData(shown); i >= 0 && i != premise_->currentIndex()) premise_->setCurrentIndex(i);
    // Looks at biz and not at the combo flag, so a business combined with a home shows its tip
    // too.
    const bool business = isPremise(s.biz);
    tip_->setVisible(business);
    if (business) tip_->setText("🪔 " + T(bizTip(s.biz)));

    length_->setValue(s.length);
    breadth_->setValue(s.breadth);

    // A facing outside the sixteen is shown as E; the stored value is not changed.
    const std::string face = indexOf16(s.facing) >= 0 ? s.facing : std::string("E");
    if (int i = facing_->findData(QString::fromStdString(face)); i >= 0 && i != facing_->currentIndex())
        facing_->setCurrentIndex(i);

    QString help;
    if (!s.bearing) {
        help = T("Sets the facing (16 points) and tilt for you");
    } else {
        help = "→ " + QString::fromStdString(s.facing) + " · " + facingName(s.facing);
        // The tilt is added only when it is not zero: facing ENE with tilt 5 ends in the tilt word
        // and 5°, while tilt 0 ends with the facing's name.
        if (s.tilt != 0) help += " · " + T("tilt") + " " + QString::number(s.tilt) + "°";
    }
    bearing_->sync(s.bearing, help);
    roads_->sync();

    const bool tower = isTower(s.biz);
    building_->setVisible(!tower);
    floors_->setCurrent(s.floors - 1);
    bedrooms_->setValue(s.bedrooms);
    // The count shown is the stored one if there is one, else the number in the current plan, else
    // 1. A plan that says 0 is raised to 1, the stepper's minimum.
    int n = 1;
    if (s.toilets) {
        n = *s.toilets;
    } else if (store_.current()) {
        const Dyn& plan = store_.current()->plan;
        if (auto it = plan.find("toilets"); it != plan.end() && it->is_number()) n = std::max(1, it->get<int>());
    }
    toilets_->setValue(n);
    toiletsAuto_->setVisible(!s.toilets);
    toiletsAutoButton_->setVisible(bool(s.toilets));

    // Hiding a row here does not clear its field, so a switch comes back with its old setting when
    // the premise allows it again.
    brahma_->setVisible(isGrounds(s.biz) || store_.splitPlot());
    brahma_->setChecked(s.brahma);
    brahma_->setSubtitle(s.brahma ? T("Keep it clear (recommended)") : T("Not enforced"));
    poolRow_->setVisible(isGrounds(s.biz));
    pool_->setCurrentIndex(!s.pool ? 0 : (*s.pool ? 1 : 2));
    // The basement is hidden for the tower premises, but the stilt switch below stays for all of
    // them.
    basement_->setVisible(!tower);
    basement_->setChecked(s.basement);
    stilt_->setChecked(s.stilt);
}

}  // namespace nak::app
