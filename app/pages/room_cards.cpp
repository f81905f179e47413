/*
 * Builds the cards that explain each room of one floor, and keeps them alive from plan to plan.
 * RoomCards::show takes a plan and a floor, matches the number of RoomCards to the rooms and hands
 * each card its room. The card gets its wording from roomCardText and its picture from
 * closeUpDrawing, then hides the lines that have nothing to say. Its CloseUp paints through a
 * cached painter and opens the zoom page on a click or key. Sump and septic tank lines follow
 * below the grid on the ground floor.
 */
#include "app/pages/room_cards.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/components/flow_label.h"
#include "app/components/icons.h"
#include "app/components/layout.h"
#include "app/components/measured_label.h"
#include "app/pages/plan_icons.h"
#include "app/pages/plan_zoom.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"

namespace nak::app {
namespace {

// Laid out once per text and width: the cards' wrapped lines are measured
// many times over by the grid, and most stay the same from plan to plan.
QLabel* wrapped(const QString& text, QWidget* parent, bool muted = false, double px = 12.5) {
    auto* l = new FlowLabel(text, parent, false);
    l->setFont(uiFont(px));
    if (muted) l->setProperty("muted", true);
    return l;
}

// The fixtures and utility lines are put together as HTML, so plan text must pass through here
// first; a "<" or "&" in it would otherwise be read as markup.
QString esc(const QString& s) { return s.toHtmlEscaped(); }

}  // namespace

// The painter is made from the member drawing_, not from the parameter, which has been moved from
// by then. This relies on drawing_ being declared before onScreen_ in the class.
CloseUp::CloseUp(PlanDrawing drawing, QWidget* parent)
    : QWidget(parent), drawing_(std::move(drawing)), onScreen_(cachedOnScreen(drawing_.paint)) {
    setFixedHeight(150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(drawing_.title);
    setAccessibleName(drawing_.title);
    setTextAlternative(this, drawing_.lines);
}

// Everything derived from the drawing is renewed together: the cached painter, the tooltip, the
// accessible name and the text alternative. Leaving one out would let it go on describing the
// previous room.
void CloseUp::setDrawing(PlanDrawing drawing) {
    drawing_ = std::move(drawing);
    onScreen_ = cachedOnScreen(drawing_.paint);
    setToolTip(drawing_.title);
    setAccessibleName(drawing_.title);
    setTextAlternative(this, drawing_.lines);
    update();
}

void CloseUp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HudColors c = colorsOf(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(r, 10, 10);
    p.fillPath(frame, c.surface);
    // A close-up without a painter still gets its background, frame and badge. The clip keeps the
    // drawing inside the rounded corners, and the frame is stroked afterwards so that the drawing
    // cannot cover it.
    if (onScreen_) {
        p.save();
        p.setClipPath(frame);
        onScreen_(p, r);
        p.restore();
    }
    p.setPen(QPen(withAlpha(c.accent, hasFocus() ? 0.9 : (c.dark ? 0.38 : 0.30)), hasFocus() ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    const QRectF badge(r.right() - 32, r.bottom() - 32, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(c.window, 0.75));
    p.drawEllipse(badge);
    hudIcon(Icon::Zoom, c.accent).paint(&p, badge.adjusted(5, 5, -5, -5).toRect());
}

void CloseUp::mouseReleaseEvent(QMouseEvent* e) {
    // The release must fall inside the widget, so a press can be called off by moving away before
    // letting go.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) PlanZoomPage::open(drawing_, this);
}

void CloseUp::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        PlanZoomPage::open(drawing_, this);
        return;
    }
    QWidget::keyPressEvent(e);
}

RoomCard::RoomCard(QWidget* parent) : HudPanel(parent, QColor(), false) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(kPanelHalo + 10, kPanelHalo + 10, kPanelHalo + 10, kPanelHalo + 12);
    col->setSpacing(6);
    closeUp_ = new CloseUp(PlanDrawing{}, this);
    col->addWidget(closeUp_);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    heading_ = wrapped(QString(), this, false, 14.5);
    heading_->setFont(uiFont(14.5, 700));
    head->addWidget(heading_, 1);
    size_ = new QLabel(this);
    size_->setProperty("muted", true);
    size_->setFont(uiFont(12));
    size_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    head->addWidget(size_, 0, Qt::AlignTop);
    col->addLayout(head);

    verdict_ = wrapped(QString(), this);
    verdict_->setFont(uiFont(12.5, 600));
    col->addWidget(verdict_);
    note_ = wrapped(QString(), this, true);
    col->addWidget(note_);
    remedy_ = wrapped(QString(), this);
    remedy_->setProperty("accent", true);
    col->addWidget(remedy_);

    fixturesButton_ = new QToolButton(this);
    fixturesButton_->setCheckable(true);
    fixturesButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fixturesButton_->setArrowType(Qt::RightArrow);
    fixturesButton_->setAutoRaise(true);
    fixturesButton_->setFont(uiFont(12.5, 600));
    fixturesButton_->setCursor(Qt::PointingHandCursor);
    setExpander(fixturesButton_);
    col->addWidget(fixturesButton_, 0, Qt::AlignLeft);
    fixtures_ = new MeasuredLabel(this);
    fixtures_->setTextFormat(Qt::RichText);
    fixtures_->setWordWrap(true);
    fixtures_->setFont(uiFont(12));
    fixtures_->setContentsMargins(8, 0, 0, 0);
    fixtures_->hide();
    col->addWidget(fixtures_);
    connect(fixturesButton_, &QToolButton::toggled, this, [this](bool open) {
        fixturesButton_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        fixtures_->setVisible(open);
    });
    // The stretch takes up spare height, so the contents stay at the top when the card is made
    // taller than it needs.
    col->addStretch(1);
}

// An empty verdict means the room has no guide, and that hides the note and the fixtures button as
// well. The remedy depends on its own text alone.
void RoomCard::setRoom(const PlanRef& data, const SavedInput& in, const std::string& floor, const RoomItem& room) {
    const RoomCardText text = roomCardText(data->plan, room);
    closeUp_->setDrawing(closeUpDrawing(data, in, floor, room));
    heading_->setText(text.icon + " " + text.name);
    size_->setText(text.size);
    const bool guided = !text.verdict.isEmpty();
    verdict_->setText(text.verdict);
    verdict_->setVisible(guided);
    note_->setText(text.note);
    note_->setVisible(guided && !text.note.isEmpty());
    remedy_->setText(text.remedy);
    remedy_->setVisible(!text.remedy.isEmpty());
    // Another room closes the fixtures list.
    if (room.label != label_ && fixturesButton_->isChecked()) fixturesButton_->setChecked(false);
    // Stored after the comparison above, so a re-plan that shows the same room leaves an open
    // fixtures list open. Unchecking the button is enough to close the list, because its toggled
    // handler hides the label and turns the arrow.
    label_ = room.label;
    fixturesButton_->setText(QStringLiteral("🔧 ") + T("Fixtures inside") + " (" + QString::number(text.fixtures.size()) +
                             ")");
    fixturesButton_->setVisible(guided && !text.fixtures.empty());
    QStringList lines;
    for (const auto& f : text.fixtures) lines << "<b>" + esc(f.item) + "</b> · " + esc(f.where) + " — " + esc(f.tip);
    fixtures_->setText(lines.join("<br>"));
}

RoomCards::RoomCards(QWidget* parent)
    : SectionCard(T("Room by room — placement, door and fixtures"), QString(), nullptr, parent) {
    grid_ = new ResponsiveGrid({}, 260, this);
    body()->addWidget(grid_);
}

// Labels past shownUtilities_ are hidden leftovers from an earlier call, so they are left out.
std::vector<QLabel*> RoomCards::utilities() const {
    return std::vector<QLabel*>(utilities_.begin(), utilities_.begin() + long(shownUtilities_));
}

void RoomCards::show(const PlanRef& data, const SavedInput& in, const std::string& floor) {
    const std::vector<RoomItem> rooms = roomsOf(data->plan, floor);
    // As many cards as rooms: new ones at the end, surplus ones removed.
    while (cards_.size() > rooms.size()) {
        RoomCard* c = cards_.back();
        cards_.pop_back();
        grid_->grid()->removeWidget(c);
        c->hide();
        // Deletion waits for the event loop, so a handler of this card that is still running does
        // not lose its object. Hiding it first makes it vanish at once.
        c->deleteLater();
    }
    while (cards_.size() < rooms.size()) {
        auto* c = new RoomCard(grid_);
        grid_->grid()->addWidget(c);
        cards_.push_back(c);
    }
    for (size_t i = 0; i < rooms.size(); ++i) cards_[i]->setRoom(data, in, floor, rooms[i]);
    grid_->setVisible(!rooms.empty());

    // Other floors get an empty list, which makes the loop below hide the labels that exist. The
    // labels are never deleted, so coming back to the ground floor reuses them.
    const std::vector<UtilityText> utils = floor == "Ground Floor" ? utilityTexts(data->plan) : std::vector<UtilityText>();
    while (utilities_.size() < utils.size()) {
        auto* l = new FlowLabel(QString(), this);
        l->setFont(uiFont(12.5));
        l->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
        body()->addWidget(l);
        utilities_.push_back(l);
    }
    for (size_t i = 0; i < utilities_.size(); ++i) {
        QLabel* l = utilities_[i];
        if (i >= utils.size()) {
            l->hide();
            continue;
        }
        const UtilityText& u = utils[i];
        // HTML collapses runs of spaces, so double spaces become two non-breaking ones: "a  b"
        // turns into "a&nbsp;&nbsp;b". The escaping has to come first, or it would escape the
        // ampersands added here.
        QString html = "<b>" + esc(u.head) + "</b>" + esc(u.line).replace(QStringLiteral("  "), "&nbsp;&nbsp;");
        html += "<br>" + esc(u.note);
        l->setText(html);
        l->show();
    }
    shownUtilities_ = utils.size();
}

}  // namespace nak::app
