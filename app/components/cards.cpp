/*
 * Assembles three kinds of panel from nested Qt layouts, with emoji icons painted from one shared
 * picture cache. Each constructor creates its labels and keeps pointers to them; the setters then
 * change text and visibility in place, so the layout stays as built. Child widgets belong to the
 * panel, directly or once their layout joins it, and Qt deletes them with it. Card margins add
 * kPanelHalo to the inner padding because HudPanel paints its body that far inside the widget's
 * edge, leaving the rim for the glow.
 */
#include "app/components/cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

#include "app/components/accessible.h"
#include "app/components/flow_label.h"
#include "app/components/recent_cache.h"

namespace nak::app {
namespace {

// The short accent bar in front of a section title.
class AccentBar : public QWidget {
public:
    explicit AccentBar(QWidget* parent) : QWidget(parent) { setFixedSize(4, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colorsOf(this).accent);
        p.drawRoundedRect(rect(), 2, 2);
    }
};

// An emoji icon drawn from a picture made once per emoji and size: colour
// emoji glyphs are decoded again each time their text is laid out.
class EmojiIcon : public QLabel {
public:
    EmojiIcon(const QString& icon, double px, QWidget* parent) : QLabel(icon, parent) { setFont(uiFont(px)); }
    // Measuring goes through the same picture as painting, so the first size request already fills
    // the cache. The device-independent size undoes the pixel ratio: a picture 40 pixels wide at
    // ratio 2 asks for 20.
    QSize sizeHint() const override { return picture().deviceIndependentSize().toSize(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage& img = picture();
        QPainter p(this);
        if (!styleSheet().isEmpty()) {  // a badge's own background
            QStyleOption opt;
            opt.initFrom(this);
            style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
        }
        const QSizeF s = img.deviceIndependentSize();
        // Half the spare room goes on each side: a picture 24 wide in a badge 38 wide starts at x
        // = 7.
        p.drawImage(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), img);
    }

private:
    const QImage& picture() const {
        // Holds what the drawing below depends on. A new input to the drawing must join the key
        // too, or an icon could get a picture made for another state.
        struct Key {
            QString text;
            QString font;
            qreal dpr;
            QRgb colour;  // a symbol without a colour glyph takes the text's colour
            bool operator==(const Key&) const = default;
        };
        // Static, so it is shared by all the icons: the same emoji at the same size in two cards
        // is drawn once.
        static RecentCache<Key, QImage> cache(64);
        const qreal dpr = devicePixelRatioF();
        const QColor colour = palette().color(QPalette::WindowText);
        return cache.get(Key{text(), font().key(), dpr, colour.rgba()}, [&] {
            const QFontMetricsF fm(font());
            const QSizeF size(std::ceil(fm.horizontalAdvance(text())), std::ceil(fm.height()));
            // An empty text measures zero wide, and QPainter cannot paint on a null image, so each
            // side is at least one pixel.
            QImage img((size * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(dpr);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setFont(font());
            p.setPen(colour);
            p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text());
            p.end();
            return img;
        });
    }
};

QLabel* iconLabel(const QString& icon, double px, QWidget* parent) { return new EmojiIcon(icon, px, parent); }

}  // namespace

SectionCard::SectionCard(const QString& title, const QString& icon, QWidget* trailing, QWidget* parent)
    : HudPanel(parent), title_(title) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kPanelHalo + 16, kPanelHalo + 14, kPanelHalo + 16, kPanelHalo + 16);
    outer->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new AccentBar(this));
    iconLabel_ = iconLabel(icon, 15, this);
    // The label exists even without an icon, so setIcon() can fill it later. While hidden it takes
    // no room in the header.
    iconLabel_->setVisible(!icon.isEmpty());
    head->addWidget(iconLabel_);
    titleLabel_ = new FlowLabel(title.toUpper(), this, false);
    titleLabel_->setFont(headingFont(13));
    titleLabel_->setAccessibleName(title);
    // A reader meets the card as a named group: the title, then its content.
    setAccessibleRole(this, QAccessible::Grouping);
    setAccessibleName(title);
    // The stretch gives the title the spare width, which pushes the trailing widget to the right
    // edge.
    head->addWidget(titleLabel_, 1);
    if (trailing) head->addWidget(trailing);
    outer->addLayout(head);
    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    outer->addLayout(body_);
}

// The title is kept in its own case for title() and for screen readers, while the label shows
// upper case; the copies must change together.
void SectionCard::setTitle(const QString& title) {
    title_ = title;
    titleLabel_->setText(title.toUpper());
    titleLabel_->setAccessibleName(title);
    setAccessibleName(title);
}

void SectionCard::setIcon(const QString& icon) {
    if (icon == iconLabel_->text()) return;
    iconLabel_->setText(icon);
    // The size hint follows the emoji's picture, so the layout has to ask for it again.
    iconLabel_->updateGeometry();
    iconLabel_->setVisible(!icon.isEmpty());
}

QString SectionCard::icon() const { return iconLabel_->text(); }

StatCard::StatCard(const QString& label, const QString& value, const QString& sub, const QString& icon, QColor color,
                   QWidget* parent)
    : HudPanel(parent, color), color_(color) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPanelHalo + 14, kPanelHalo + 12, kPanelHalo + 14, kPanelHalo + 12);
    row->setSpacing(12);
    if (!icon.isEmpty()) {
        auto* badge = iconLabel(icon, 18, this);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(38, 38);
        const QColor c = color.isValid() ? color : colorsOf(this).accent;
        // HexArgb keeps the alpha in the colour's name; the default format would drop it and give
        // a solid badge. A non-empty style sheet is also what makes EmojiIcon paint a background.
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(withAlpha(c, 0.16).name(QColor::HexArgb)));
        row->addWidget(badge, 0, Qt::AlignTop);
    }
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    label_ = new QLabel(label.toUpper(), this);
    label_->setFont(headingFont(10.5));
    label_->setProperty("muted", true);
    label_->setWordWrap(false);
    // Without wrapping, a label's minimum width is its whole text; this small one lets the card
    // shrink further.
    label_->setMinimumWidth(10);
    col->addWidget(label_);
    value_ = new FlowLabel(value, this, false);  // a long value (a plan type) wraps rather than being cut
    applyTextStyle(value_, glowText(color.isValid() ? color : colorsOf(this).accent));
    col->addWidget(value_);
    sub_ = new FlowLabel(sub, this, false);
    sub_->setFont(uiFont(11.5));
    sub_->setProperty("muted", true);
    sub_->setVisible(!sub.isEmpty());
    col->addWidget(sub_);
    col->addStretch(1);  // cards of one row line up at the top
    row->addLayout(col, 1);
}

// Leaving out sub clears and hides the second line; it does not keep the earlier one.
void StatCard::setValue(const QString& value, const QString& sub) {
    value_->setText(value);
    sub_->setText(sub);
    sub_->setVisible(!sub.isEmpty());
}

EmptyState::EmptyState(const QIcon& icon, const QString& text, QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 40, 24, 40);
    col->setSpacing(14);
    // Equal stretches here and after the text hold the pair in the middle of whatever height the
    // page gives.
    col->addStretch(1);
    icon_ = new QLabel(this);
    icon_->setPixmap(icon.pixmap(QSize(64, 64), devicePixelRatioF()));
    icon_->setAlignment(Qt::AlignCenter);
    col->addWidget(icon_);
    text_ = new QLabel(text, this);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setProperty("muted", true);
    text_->setFont(uiFont(15));
    col->addWidget(text_);
    col->addStretch(1);
}

void EmptyState::setText(const QString& text) { text_->setText(text); }
QString EmptyState::text() const { return text_->text(); }

}  // namespace nak::app
