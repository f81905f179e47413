#include "app/pages/room_cards.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/components/icons.h"
#include "app/components/layout.h"
#include "app/pages/plan_zoom.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"

namespace nak::app {
namespace {

QLabel* wrapped(const QString& text, QWidget* parent, bool muted = false, double px = 12.5) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setFont(uiFont(px));
    if (muted) l->setProperty("muted", true);
    return l;
}

QString esc(const QString& s) { return s.toHtmlEscaped(); }

}  // namespace

CloseUp::CloseUp(PlanDrawing drawing, QWidget* parent) : QWidget(parent), drawing_(std::move(drawing)) {
    setFixedHeight(150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(drawing_.title);
    setAccessibleName(drawing_.title);
}

void CloseUp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HudColors c = colorsOf(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(r, 10, 10);
    p.fillPath(frame, c.surface);
    if (drawing_.paint) {
        p.save();
        p.setClipPath(frame);
        drawing_.paint(p, r);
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
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) PlanZoomPage::open(drawing_, this);
}

void CloseUp::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        PlanZoomPage::open(drawing_, this);
        return;
    }
    QWidget::keyPressEvent(e);
}

RoomCard::RoomCard(const PlanRef& data, const SavedInput& in, const std::string& floor, const RoomItem& room,
                   QWidget* parent)
    : HudPanel(parent, QColor(), false) {
    const RoomCardText text = roomCardText(data->plan, room);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(kPanelHalo + 10, kPanelHalo + 10, kPanelHalo + 10, kPanelHalo + 12);
    col->setSpacing(6);
    closeUp_ = new CloseUp(closeUpDrawing(data, in, floor, room), this);
    col->addWidget(closeUp_);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    heading_ = new QLabel(text.icon + " " + text.name, this);
    heading_->setWordWrap(true);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(uiFont(14.5, 700));
    head->addWidget(heading_, 1);
    size_ = new QLabel(text.size, this);
    size_->setProperty("muted", true);
    size_->setFont(uiFont(12));
    size_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    head->addWidget(size_, 0, Qt::AlignTop);
    col->addLayout(head);

    if (!text.verdict.isEmpty()) {
        verdict_ = wrapped(text.verdict, this, false, 12.5);
        verdict_->setFont(uiFont(12.5, 600));
        col->addWidget(verdict_);
        note_ = wrapped(text.note, this, true);
        col->addWidget(note_);
        if (!text.remedy.isEmpty()) {
            remedy_ = wrapped(text.remedy, this);
            remedy_->setProperty("accent", true);
            col->addWidget(remedy_);
        }
        if (!text.fixtures.empty()) {
            fixturesButton_ = new QToolButton(this);
            fixturesButton_->setText(QStringLiteral("🔧 ") + T("Fixtures inside") + " (" +
                                     QString::number(text.fixtures.size()) + ")");
            fixturesButton_->setCheckable(true);
            fixturesButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            fixturesButton_->setArrowType(Qt::RightArrow);
            fixturesButton_->setAutoRaise(true);
            fixturesButton_->setFont(uiFont(12.5, 600));
            fixturesButton_->setCursor(Qt::PointingHandCursor);
            col->addWidget(fixturesButton_, 0, Qt::AlignLeft);
            QStringList lines;
            for (const auto& f : text.fixtures)
                lines << "<b>" + esc(f.item) + "</b> · " + esc(f.where) + " — " + esc(f.tip);
            fixtures_ = new QLabel(lines.join("<br>"), this);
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
        }
    }
    col->addStretch(1);
}

RoomCards::RoomCards(const PlanRef& data, const SavedInput& in, const std::string& floor, QWidget* parent)
    : SectionCard(T("Room by room — placement, door and fixtures"), QString(), nullptr, parent) {
    std::vector<QWidget*> cells;
    for (const RoomItem& room : roomsOf(data->plan, floor)) {
        auto* card = new RoomCard(data, in, floor, room, this);
        cards_.push_back(card);
        cells.push_back(card);
    }
    if (!cells.empty()) body()->addWidget(new ResponsiveGrid(cells, 260, this));
    if (floor == "Ground Floor") {
        for (const UtilityText& u : utilityTexts(data->plan)) {
            auto* l = new QLabel(this);
            l->setTextFormat(Qt::RichText);
            l->setWordWrap(true);
            l->setFont(uiFont(12.5));
            QString html = "<b>" + esc(u.head) + "</b>" + esc(u.line).replace(QStringLiteral("  "), "&nbsp;&nbsp;");
            html += "<br><span>" + esc(u.note) + "</span>";
            l->setText(html);
            l->setContentsMargins(kPanelHalo, 0, kPanelHalo, 0);
            body()->addWidget(l);
            utilities_.push_back(l);
        }
    }
}

}  // namespace nak::app
