/*
 * Builds three cards of the Plot page: corner cuts with tilt and setback, a boundary drawn or
 * typed corner by corner, and the bylaw limits. Each writes edits to the store and is refreshed
 * from it by its own sync. The boundary is kept in feet, so typed corners are converted on the way
 * in and again on the way out when metres are chosen. The canvas span is not stored; it lives in
 * the boundary card alone.
 */
#include "app/pages/plot_shape.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "app/components/inputs.h"
#include "app/components/layout.h"
#include "app/pages/freeform_canvas.h"
#include "app/text.h"
#include "engine/freeform.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// Typed corners are in the chosen length unit; the store keeps feet.
Dyn typedFeet(const Dyn& pts) {
    // Anything that is not an array passes through unchanged, so a null from the parser is still
    // null for the caller to test. In metres, a corner typed as 12, 9 becomes about 39.37, 29.53
    // feet.
    if (!appUnits().metres() || !pts.is_array()) return pts;
    Dyn out = Dyn::array();
    for (const Dyn& p : pts)
        out.push_back(Dyn::array({metresToFeet(p[0].get<double>()), metresToFeet(p[1].get<double>())}));
    return out;
}

// The stored corners in the chosen length unit, rounded for display.
Dyn shownCorners(const Dyn& pts) {
    if (!appUnits().metres() || !pts.is_array()) return pts;
    Dyn out = Dyn::array();
    // Entries that are not a pair of numbers are left out, so the list shown can be shorter than
    // the one stored.
    for (const Dyn& p : pts)
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
            out.push_back(Dyn::array({roundLength(feetToMetres(p[0].get<double>()), LengthUnit::Metres),
                                      roundLength(feetToMetres(p[1].get<double>()), LengthUnit::Metres)}));
    return out;
}

}  // namespace

namespace {

constexpr std::array<const char*, 4> kCorners = {"NE", "NW", "SE", "SW"};
constexpr std::array<const char*, 4> kCornerNames = {"North-East", "North-West", "South-East", "South-West"};
// The position here is the index in each corner's combo box, so it must match the order in which
// Regular, Cut and Extended are added. The empty value means that no entry is stored for the
// corner.
constexpr std::array<const char*, 3> kCornerValues = {"", "cut", "extended"};

// Rounds halves away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Adding 0.5 and
// flooring alone would turn -2.5 into -2.
long long roundHalfAway(double v) { return (long long)(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

}  // namespace

ShapeSection::ShapeSection(PlanStore& store, QWidget* parent)
    : SectionCard(T("Irregular plot (corner cut / extension) & tilt"), QString(), nullptr, parent), store_(store) {
    QVBoxLayout* b = body();
    b->addWidget(hintLabel(T("leave as “Regular” for a perfect rectangle"), this));
    std::vector<QWidget*> cells;
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QWidget(this);
        auto* col = new QVBoxLayout(cell);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(4);
        auto* label = fieldLabel(T(kCornerNames[i]), cell);
        auto* box = new QComboBox(cell);
        box->addItem(T("Regular"), QString());
        box->addItem(T("Cut"), QStringLiteral("cut"));
        box->addItem(T("Extended"), QStringLiteral("extended"));
        box->setAccessibleName(T("Corner") + QStringLiteral(" · ") + T(kCornerNames[i]));
        label->setBuddy(box);
        col->addWidget(label);
        col->addWidget(box);
        corners_[i] = box;
        cells.push_back(cell);
        // Copied into the handler, which runs long after the loop has ended.
        const std::string code = kCorners[i];
        connect(box, &QComboBox::activated, this, [this, code](int k) {
            const std::string value = kCornerValues[k];
            store_.update([code, value](SavedInput& s) {
                Dyn copy = s.corners;
                // Regular removes the corner's key instead of storing an empty text; sync reads a
                // missing key as index 0, which is Regular again.
                if (value.empty()) copy.erase(code);
                else copy[code] = value;
                s.corners = std::move(copy);
            });
        });
    }
    b->addWidget(new ResponsiveGrid(cells, 150, this));

    tiltLabel_ = fieldLabel(QString(), this);
    b->addWidget(tiltLabel_);
    auto* row = new QHBoxLayout;
    tilt_ = new QSlider(Qt::Horizontal, this);
    tilt_->setRange(-44, 44);
    tilt_->setSingleStep(1);
    tilt_->setPageStep(5);
    tilt_->setAccessibleName(T("Tilt off N (°)"));
    tiltValue_ = new QLabel(this);
    tiltValue_->setMinimumWidth(44);
    tiltValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(tilt_, 1);
    row->addWidget(tiltValue_);
    b->addLayout(row);
    // Unlike a combo box's activated, valueChanged also fires when code moves the slider, so sync
    // has to block signals while it sets the value.
    connect(tilt_, &QSlider::valueChanged, this, [this](int v) {
        store_.update([v](SavedInput& s) {
            s.tilt = int(roundHalfAway(v));
            // A tilt set by hand no longer follows from the bearing, so the bearing is cleared.
            s.bearing.reset();
        });
    });

    setback_ = new NumBox(T(unitLabel(TN("Setback (ft)"))), store.in().setback, 0, 30,
                          [this](double v) { store_.update([v](SavedInput& s) { s.setback = v; }); }, this);
    setback_->setRangeUnit(T("ft"));
    setback_->setMeasure(NumMeasure::Length);
    b->addWidget(setback_);
    sync();
}

void ShapeSection::sync() {
    const SavedInput& s = store_.in();
    for (int i = 0; i < 4; ++i) {
        // Regular is the answer for a missing corner, a value that is not text and a word other
        // than cut or extended.
        int k = 0;
        if (auto it = s.corners.find(kCorners[i]); it != s.corners.end() && it->is_string()) {
            const std::string v = it->get<std::string>();
            k = v == "cut" ? 1 : v == "extended" ? 2 : 0;
        }
        corners_[i]->setCurrentIndex(k);
    }
    tiltLabel_->setText(T("Tilt off N (°)") + ": " + QString::number(s.tilt) + "°");
    tiltValue_->setText(QString::number(s.tilt) + "°");
    if (tilt_->value() != s.tilt) {
        // Without the blocker, a tilt that came from a bearing would run the slider's handler,
        // which would clear that same bearing.
        QSignalBlocker quiet(tilt_);
        tilt_->setValue(s.tilt);
    }
    setback_->setValue(s.setback);
}

FreeformSection::FreeformSection(PlanStore& store, QWidget* parent)
    : SectionCard(T("Free-form plot — draw each boundary corner (North is up)"), QString(), nullptr, parent),
      store_(store) {
    QVBoxLayout* b = body();
    b->addWidget(hintLabel(T("Optional: draw an odd-shaped boundary here and it overrides the rectangle above."), this));
    // The callback only adds the corner to the end of the stored list. The canvas gets the new
    // boundary when sync hands it the stored corners.
    canvas_ = new FreeformCanvas(
        [this](QPointF c) {
            store_.update([c](SavedInput& s) {
                Dyn copy = s.points;
                copy.push_back(Dyn::array({c.x(), c.y()}));
                s.points = std::move(copy);
            });
        },
        this);
    canvas_->setToolTip(T("Optional: draw an odd-shaped boundary here and it overrides the rectangle above."));
    canvas_->setAccessibleName(title());
    canvas_->onRemoveLast = [this] {
        // With no corners there is nothing to remove, so the store is not updated at all.
        if (store_.in().points.empty()) return;
        store_.update([](SavedInput& s) {
            Dyn copy = s.points;
            // On an empty list size() - 1 would wrap round to a huge index, so the size is tested
            // first.
            if (!copy.empty()) copy.erase(copy.size() - 1);
            s.points = std::move(copy);
        });
    };
    b->addWidget(canvas_);
    // The same corners typed as a list, for those who would rather type them.
    auto* typedLabel = fieldLabel(T(unitLabel(TN("Corners typed (ft) — x, y; x, y …"))), this);
    b->addWidget(typedLabel);
    typed_ = new QLineEdit(this);
    // The sample follows the chosen unit, because the typed numbers are read in that unit.
    typed_->setPlaceholderText(appUnits().metres() ? QStringLiteral("0, 0; 12, 0; 12, 9; 0, 9")
                                                   : QStringLiteral("0, 0; 40, 0; 40, 30; 0, 30"));
    typed_->setAccessibleName(T(unitLabel(TN("Corners typed (ft) — x, y; x, y …"))));
    typedLabel->setBuddy(typed_);
    b->addWidget(typed_);
    auto applyTyped = [this] {
        const Dyn pts = typedFeet(parseCorners(typed_->text()));
        // A null result leaves the stored boundary as it was. The comparison matters because
        // Return makes the line edit emit both returnPressed and editingFinished: the second call
        // finds the same corners and does nothing.
        if (pts.is_null() || pts == store_.in().points) return;
        store_.update([pts](SavedInput& s) { s.points = pts; });
    };
    connect(typed_, &QLineEdit::returnPressed, this, applyTyped);
    connect(typed_, &QLineEdit::editingFinished, this, applyTyped);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    span_ = new NumBox(T(unitLabel(TN("Canvas span (ft across)"))), spanFeet_, 10, 500, [this](double v) {
        spanFeet_ = v;
        // The span is not part of the stored input, so no store change follows and the canvas has
        // to be redrawn from here.
        canvas_->setCorners(store_.in().points, spanFeet_);
    }, this);
    span_->setRangeUnit(T("ft"));
    span_->setMeasure(NumMeasure::Length);
    span_->setMaximumWidth(220);
    row->addWidget(span_);
    undo_ = new QPushButton(T("Undo"), this);
    clear_ = new QPushButton(T("Clear"), this);
    row->addWidget(undo_, 0, Qt::AlignBottom);
    row->addWidget(clear_, 0, Qt::AlignBottom);
    row->addStretch(1);
    b->addLayout(row);
    connect(undo_, &QPushButton::clicked, this, [this] {
        store_.update([](SavedInput& s) {
            Dyn copy = s.points;
            if (!copy.empty()) copy.erase(copy.size() - 1);
            s.points = std::move(copy);
        });
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        // Stores an empty array, which sync counts as zero corners, turning off Undo and Clear.
        store_.update([](SavedInput& s) { s.points = Dyn::array(); });
    });
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    b->addWidget(status_);
    sync();
}

void FreeformSection::setSpanFeet(double feet) {
    // Takes 10 to 500, the same limits as the span box. Written as a negated range, the test also
    // turns away NaN, for which both comparisons are false.
    if (!(feet >= 10 && feet <= 500) || feet == spanFeet_) return;
    spanFeet_ = feet;
    span_->setValue(feet);
    canvas_->setCorners(store_.in().points, spanFeet_);
}

void FreeformSection::sync() {
    const SavedInput& s = store_.in();
    const size_t n = s.points.size();
    canvas_->setCorners(s.points, spanFeet_);
    // The typed list follows the corners, except while the user is typing in it.
    if (!typed_->hasFocus() && typedFeet(parseCorners(typed_->text())) != s.points)
        typed_->setText(cornersText(shownCorners(s.points)));
    undo_->setEnabled(n >= 1);
    clear_->setEnabled(n >= 1);
    // Fewer than three corners enclose no area, so the hint is shown instead of a size.
    if (n < 3) {
        status_->setText(T("Tap 3+ points, then Design the Nakshara."));
        status_->setProperty("accent", false);
        status_->setProperty("muted", true);
    } else {
        // The corners 0, 0; 40, 0; 40, 30; 0, 30 enclose 1200 square feet and count as 4 points.
        const double area = polyArea(s.points);
        status_->setText(T("Area") + " ≈ " + qs(areaNumber(area, QString::number(roundHalfAway(area)).toStdString())) +
                         " " + qs(areaUnit()) +
                         " · " + QString::number(n) + " " + T("points"));
        status_->setProperty("muted", false);
        status_->setProperty("accent", true);
    }
    // Qt does not apply style sheet rules again when a dynamic property changes. Taking the style
    // off and putting it back makes the new muted or accent setting show.
    status_->style()->unpolish(status_);
    status_->style()->polish(status_);
}

BylawSection::BylawSection(PlanStore& store, QWidget* parent)
    : SectionCard(T("Local bylaw limits & build rate"), QString(), nullptr, parent), store_(store) {
    // Describes one limit: its label, range and unit, and which field of the stored input it
    // edits. The pointer to member lets one loop and one handler serve all four boxes.
    struct Box {
        const char* label;
        double min, max;
        double SavedInput::*field;
        const char* unit;
    };
    // The order is relied on below, where index 2 is measured as a length and index 3 as a rate,
    // and in sync, which fills the boxes by number.
    const std::array<Box, 4> spec = {{{TN("Max FSI"), 0.5, 5, &SavedInput::maxFsi, ""},
                                      {TN("Max coverage %"), 20, 90, &SavedInput::maxCov, "%"},
                                      {TN("Min setback (ft)"), 0, 30, &SavedInput::minSetback, TN("ft")},
                                      {TN("Build rate ₹/sq ft"), 0, 20000, &SavedInput::rate, ""}}};
    std::vector<QWidget*> cells;
    for (int i = 0; i < 4; ++i) {
        auto field = spec[i].field;
        // Each box starts with its stored value, so this constructor needs no sync at the end.
        boxes_[i] = new NumBox(T(unitLabel(spec[i].label)), store.in().*field, spec[i].min, spec[i].max, [this, field](double v) {
            store_.update([field, v](SavedInput& s) { s.*field = v; }, true);
        }, this);
        // Tests the first character, so an entry with an empty unit sets none.
        if (*spec[i].unit) boxes_[i]->setRangeUnit(T(spec[i].unit));
        if (i == 2) boxes_[i]->setMeasure(NumMeasure::Length);
        if (i == 3) boxes_[i]->setMeasure(NumMeasure::Rate);
        cells.push_back(boxes_[i]);
    }
    body()->addWidget(new ResponsiveGrid(cells, 150, this));
}

void BylawSection::sync() {
    const SavedInput& s = store_.in();
    boxes_[0]->setValue(s.maxFsi);
    boxes_[1]->setValue(s.maxCov);
    boxes_[2]->setValue(s.minSetback);
    boxes_[3]->setValue(s.rate);
}

}  // namespace nak::app
