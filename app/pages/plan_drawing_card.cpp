/*
 * Shows one floor of a plan with its chips, caption, sheet and legend, and rebuilds what depends
 * on the plan each time show() is called. A click on a chip or the toggle only calls back to the
 * owner, who is expected to answer with another show(). The drawing made there is kept as a
 * member, and the Export, Print and zoom actions read it when clicked, so they follow the latest
 * plan. Editing is optional: its widgets stay null until enableEditing(), and the other methods
 * test for that.
 */
#include "app/pages/plan_drawing_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/components/flow_label.h"
#include "app/components/layout.h"
#include "app/pages/plan_icons.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/room_edit_layer.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// The text as rich text whose emoji are set in the colour emoji face: the
// green and red squares of the legend mean good and bad padas.
QString emojiHtml(const QString& text) {
    QString out;
    bool open = false;
    for (qsizetype i = 0; i < text.size();) {
        // The text is UTF-16, so an emoji such as U+1F7E9 takes two units and is read as one code
        // point; i then moves on by 2. A high surrogate at the very end is taken as a single unit.
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : text.at(i).unicode();
        const int len = cp > 0xFFFF ? 2 : 1;
        // The variation selector U+FE0F counts as emoji so that it does not break the run of the
        // emoji before it.
        const bool emoji = cp >= 0x1F000 || cp == 0xFE0F;
        // Neighbouring emoji share one span: two squares followed by a letter open it once and
        // close it before the letter.
        if (emoji && !open) out += QStringLiteral("<span style=\"font-family:'Noto Color Emoji'\">");
        if (!emoji && open) out += QStringLiteral("</span>");
        open = emoji;
        // Escaped piece by piece, so the spans added here are the only markup in the result.
        out += text.mid(i, len).toHtmlEscaped();
        i += len;
    }
    if (open) out += QStringLiteral("</span>");
    // Rich text folds runs of spaces; the legend's items keep their gaps.
    out.replace(QStringLiteral("   "), QStringLiteral("&nbsp;&nbsp; "));
    return out;
}

// A row of chips that scrolls sideways when it does not fit, as tall as the
// chips plus the scroll bar only when one is needed.
class ChipStrip : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    void fitHeight() {
        if (!widget()) return;
        // The chips' padding comes from the style sheet: polish them first.
        // Chips made while the page was hidden are not yet shown, and a layout
        // counts no hidden widget: the row is measured from the chips themselves.
        int w = 0, h = 0, n = 0;
        for (QWidget* c : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A child that was never shown also reports itself hidden. The attribute tells it from
            // one hidden by a call, such as an old chip waiting for deletion in showChips(), and
            // only the latter is left out.
            if (c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
            c->ensurePolished();
            const QSize hint = c->sizeHint();
            w += hint.width();
            h = std::max(h, hint.height());
            ++n;
        }
        widget()->layout()->invalidate();
        // Gaps lie only between chips: three chips of 80 with a spacing of 8 need 256, so a
        // viewport 250 wide gets room for the scroll bar.
        w += std::max(0, n - 1) * widget()->layout()->spacing();
        const bool overflow = w > viewport()->width();
        setFixedHeight(h + (overflow ? horizontalScrollBar()->sizeHint().height() + 2 : 0));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        // Setting the height from a resize settles at once: the vertical bar is always off, so the
        // new height leaves the viewport's width, and with it the result, unchanged.
        fitHeight();
    }
    void showEvent(QShowEvent* e) override {
        QScrollArea::showEvent(e);
        fitHeight();
    }
};

}  // namespace

// The floor callback is kept as a member because chips are made later, in showChips(); the
// toggle's is needed only by the connection made here.
DrawingCard::DrawingCard(std::function<void(const std::string&)> onFloor, std::function<void()> onToggle,
                         QWidget* parent)
    : SectionCard(drawingTitle(false), QString(), nullptr, parent), onFloor_(std::move(onFloor)) {
    const HudColors c = colorsOf(this);
    toggle_ = new QToolButton(this);
    toggle_->setIcon(planIcon(PlanIcon::Layers, c.accent));
    toggle_->setIconSize(QSize(22, 22));
    toggle_->setAutoRaise(true);
    toggle_->setFocusPolicy(Qt::StrongFocus);
    connect(toggle_, &QToolButton::clicked, this, [onToggle] {
        if (onToggle) onToggle();
    });
    // The toggle sits at the right of the header.
    if (auto* head = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) head->addWidget(toggle_, 0, Qt::AlignTop);

    chipScroll_ = new ChipStrip(this);
    chipScroll_->setFocusPolicy(Qt::NoFocus);  // the chips take the focus, not their strip
    chipScroll_->setFrameShape(QFrame::NoFrame);
    chipScroll_->setWidgetResizable(true);
    chipScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll_->viewport()->setAutoFillBackground(false);
    chipRow_ = new QWidget(chipScroll_);
    chipRow_->setAutoFillBackground(false);
    auto* chipLayout = new QHBoxLayout(chipRow_);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->setSpacing(8);
    // Takes the spare width so the chips stay together at the start. showChips() inserts each chip
    // by index ahead of it, so it remains last.
    chipLayout->addStretch(1);
    chipScroll_->setWidget(chipRow_);
    body()->addWidget(chipScroll_);

    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(8);
    caption_ = new FlowLabel(QString(), this, false);
    caption_->setProperty("muted", true);
    caption_->setFont(uiFont(12.5));
    captionRow->addWidget(caption_, 1);
    export_ = new QPushButton(planIcon(PlanIcon::Export, c.text), plain(T("Export…")), this);
    print_ = new QPushButton(planIcon(PlanIcon::Print, c.text), plain(T("Print…")), this);
    for (QPushButton* b : {export_, print_}) {
        b->setProperty("flat", true);
        b->setIconSize(QSize(18, 18));
        b->setCursor(Qt::PointingHandCursor);
        captionRow->addWidget(b, 0, Qt::AlignVCenter);
    }
    body()->addLayout(captionRow);
    connect(export_, &QPushButton::clicked, this, [this] { showExportDialog(this, drawing_); });
    connect(print_, &QPushButton::clicked, this, [this] { showPrintDialog(this, drawing_); });

    // Starts with no painter and a placeholder name; show() supplies the real painter, aspect and
    // name.
    sheet_ = new PlanSheet(SheetPainter(), 1.0, 560, QStringLiteral(" "), this);
    // The sheet's own title and painter are ignored: openZoom() passes on the whole drawing, with
    // its text lines and the painter that is not cached.
    sheet_->onZoom = [this](const QString&, const SheetPainter&) { openZoom(); };
    body()->addWidget(sheet_);

    legend_ = new FlowLabel(QString(), this);
    legend_->setProperty("muted", true);
    legend_->setFont(uiFont(12));
    body()->addWidget(legend_);
}

static QString editHint() {
    return T("Drag a room onto another to swap them, a wall to move it, a door along its wall.");
}

void DrawingCard::enableEditing(PlanStore& store) {
    // A second call does nothing, so the card stays with the first store. Only its address is
    // kept, so the store must outlive the card's use of it.
    if (editLayer_) return;
    store_ = &store;
    editLayer_ = new RoomEditLayer(store, sheet_);
    editBar_ = new QWidget(this);
    auto* row = new QHBoxLayout(editBar_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Laid out once per text and width: the line changes with every drop.
    editStatus_ = new FlowLabel(editHint(), editBar_, false);
    editStatus_->setFont(uiFont(12.5));
    row->addWidget(editStatus_, 1);
    resetEdits_ = new QPushButton(plain(T("Reset edits")), editBar_);
    resetEdits_->setProperty("flat", true);
    resetEdits_->setCursor(Qt::PointingHandCursor);
    row->addWidget(resetEdits_, 0, Qt::AlignVCenter);
    connect(resetEdits_, &QPushButton::clicked, this, [this] { store_->resetEdits(); });
    // Under the sheet, above the legend.
    body()->insertWidget(body()->indexOf(sheet_) + 1, editBar_);
    // An empty status means there is nothing to report and brings the hint back.
    editLayer_->onStatus = [this](const QString& text) { editStatus_->setText(text.isEmpty() ? editHint() : text); };
}

PlanZoomPage* DrawingCard::zoomPage() const { return zoom_; }

PlanZoomPage* DrawingCard::openZoom() {
    // The QPointer turns null by itself when the page is deleted, which is how show() knows
    // whether there is still a page to update.
    zoom_ = PlanZoomPage::open(drawing_, this);
    // Editing needs both a store and a plan, so before enableEditing() or the first show() the
    // page only displays the drawing.
    if (store_ && data_) {
        zoom_->enableEditing(*store_);
        zoom_->showPlan(drawing_, data_, floor_, !zoneMode_);
    }
    return zoom_;
}

void DrawingCard::sayEdit(const QString& text) {
    if (editStatus_) editStatus_->setText(text.isEmpty() ? editHint() : text);
}

void DrawingCard::showChips(const Dyn& plan, const std::string& floor) {
    const std::vector<std::string> floors = floorNames(plan);
    std::vector<QString> labels;
    for (const std::string& f : floors) labels.push_back(floorChipLabel(plan, f));
    // Chips are rebuilt only when the floors or their labels differ, so a re-plan with the same
    // floors keeps the buttons and the keyboard focus on them. Equal floor lists mean as many
    // labels as chips, which keeps the index below in range.
    bool same = floors == chipFloors_;
    for (size_t i = 0; same && i < chips_.size(); ++i) same = chips_[i]->text() == plain(labels[i]);
    if (!same) {
        for (QPushButton* b : chips_) {
            // This may run inside the click of one of these chips, through onFloor_ and show(), so
            // they cannot be deleted on the spot. Hiding them first takes them out of the row and
            // out of fitHeight() until they go.
            b->hide();
            b->deleteLater();
        }
        chips_.clear();
        auto* row = static_cast<QHBoxLayout*>(chipRow_->layout());
        for (size_t i = 0; i < floors.size(); ++i) {
            auto* chip = new QPushButton(plain(labels[i]), chipRow_);
            chip->setCheckable(true);
            chip->setProperty("chip", true);
            chip->setCursor(Qt::PointingHandCursor);
            const std::string name = floors[i];
            connect(chip, &QPushButton::clicked, this, [this, name] {
                if (onFloor_) onFloor_(name);
            });
            row->insertWidget(int(i), chip);
            chip->show();
            chips_.push_back(chip);
        }
        chipFloors_ = floors;
        setChoiceGroup(chipRow_, T("Floors"), std::vector<QAbstractButton*>(chips_.begin(), chips_.end()));
    }
    // setChecked() does not emit clicked, so marking the current floor does not call onFloor_
    // again.
    for (size_t i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(chipFloors_[i] == floor);
    static_cast<ChipStrip*>(chipScroll_)->fitHeight();
}

// The chip pointers hold only until showChips() rebuilds the row, so the list must be fetched
// again after a show() that changed the floors.
std::vector<QWidget*> DrawingCard::tabChain() const {
    std::vector<QWidget*> out{toggle_};
    out.insert(out.end(), chips_.begin(), chips_.end());
    out.insert(out.end(), {export_, print_, sheet_});
    // The rooms on the drawing take the arrow keys after the sheet.
    if (editLayer_) out.push_back(editLayer_);
    return out;
}

// The plan must not be null here: it is dereferenced at once, unlike in floorDrawing().
void DrawingCard::show(const PlanRef& data, const SavedInput& in, const std::string& floor, bool zoneMode) {
    const Dyn& plan = data->plan;
    setTitle(drawingTitle(zoneMode));
    const QString tip = zoneMode ? T("Show blueprint") : T("Show Vediza zones");
    toggle_->setToolTip(tip);
    toggle_->setAccessibleName(tip);
    showChips(plan, floor);
    caption_->setText(planCaption(plan));
    drawing_ = floorDrawing(data, in, floor, zoneMode);
    data_ = data;
    floor_ = floor;
    zoneMode_ = zoneMode;
    if (zoom_) zoom_->showPlan(drawing_, data, floor, !zoneMode);
    // A new cache for each call, because the cache cannot tell that the plan behind a painter
    // changed. drawing_ keeps the bare painter for export, print and zoom.
    sheet_->setPainter(cachedOnScreen(drawing_.paint));
    sheet_->setAspect(drawing_.aspect);
    sheet_->setToolTip(drawing_.title);
    sheet_->setAccessibleName(drawing_.title);
    setTextAlternative(sheet_, drawing_.lines);
    if (editLayer_) {
        editStatus_->setText(editHint());
        // Comes before editable() is asked, both for the bar and for the legend below, so that the
        // answer belongs to this floor and mode.
        editLayer_->setPlan(data, floor, !zoneMode);
        // Shown and hidden only when that changes: each change lays the page out again.
        if (editBar_->isVisibleTo(this) != editLayer_->editable()) editBar_->setVisible(editLayer_->editable());
        resetEdits_->setEnabled(!store_->roomEdits().empty());
    }
    // The three spaces between items are the gap that emojiHtml() turns into spaces rich text does
    // not fold.
    legendText_ = legendLines(plan, zoneMode, editLayer_ && editLayer_->editable()).join(QStringLiteral("   "));
    legend_->setText(emojiHtml(legendText_));
    legend_->setAccessibleName(plainOf(legendText_));
}

}  // namespace nak::app
