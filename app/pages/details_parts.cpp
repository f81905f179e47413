/*
 * Turns record values into display text, builds the small HTML strings and labels shown on the
 * cards, and supplies a fill bar and a base card whose table can be copied. A value becomes a
 * QString, then esc, bold or coloured escapes it, and richLine picks the label kind by whether a
 * tag is present. Table cards give their actions a callback onto table_, which subclasses fill
 * while they are built, so a copy takes the rows as they stand when it is asked for.
 */
#include "app/pages/details_parts.h"

#include <QKeyEvent>
#include <algorithm>
#include <QPainter>
#include <QPushButton>

#include "app/components/accessible.h"
#include "app/components/flow_label.h"
#include "app/plan_view.h"
#include "app/theme.h"

namespace nak::app {

QColor okColour(const QWidget* w) { return colorsOf(w).dark ? QColor(0x34, 0xD3, 0x99) : QColor(0x04, 0x78, 0x57); }
QColor warnColour(const QWidget* w) { return colorsOf(w).dark ? QColor(0xFB, 0xBF, 0x24) : QColor(0xB4, 0x53, 0x09); }
QColor errColour(const QWidget* w) { return colorsOf(w).dark ? QColor(0xF8, 0x71, 0x71) : QColor(0xC8, 0x1E, 0x1E); }

QString plainNum(const Dyn& v) {
    if (v.is_number()) return numberText(v);
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return {};
}

QString qstr(const Dyn& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

QString esc(const QString& s) { return s.toHtmlEscaped(); }

QString coloured(const QString& text, const QColor& c, bool b) {
    // One arg call fills the three places in a single pass, so a "%1" inside the text is not
    // mistaken for a place marker.
    return QStringLiteral("<span style='color:%1%2'>%3</span>")
        .arg(c.name(), b ? QStringLiteral(";font-weight:700") : QString(), esc(text));
}

QString bold(const QString& text) { return QStringLiteral("<b>") + esc(text) + QStringLiteral("</b>"); }

QString capitalised(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

QLabel* richLine(const QString& html, QWidget* parent, bool muted) {
    FlowLabel* l;
    // Callers escape their text first, so a "<" left here can only come from a tag.
    if (html.contains(QLatin1Char('<'))) {
        l = new FlowLabel(html, parent);
    } else {
        // Escaped text without markup: shown as the plain text it stands for.
        QString text = html;
        // "&amp;" has to be replaced last: "&amp;lt;" then ends as the text "&lt;", while
        // replacing it first would turn it into "<".
        text.replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        l = new FlowLabel(text, parent, false);
    }
    if (muted) l->setProperty("muted", true);
    return l;
}

// The fraction is clamped here, but the tick is kept as given because a negative one means no
// tick; paintEvent clamps the others, so 1.3 is drawn at the right end.
FillBar::FillBar(double fraction, QColor colour, double tick, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), colour_(colour), tick_(tick) {
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FillBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The bar loses a pixel above and below, which lets the full-height tick stand out from it.
    const QRectF r = QRectF(rect()).adjusted(0, 1, 0, -1);
    p.setBrush(colorsOf(this).outline);
    p.drawRoundedRect(r, 3, 3);
    if (fraction_ > 0) {
        p.setBrush(colour_);
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * fraction_, r.height()), 3, 3);
    }
    if (tick_ >= 0) {
        const double x = r.left() + r.width() * std::clamp(tick_, 0.0, 1.0);
        p.setBrush(colorsOf(this).text);
        p.drawRect(QRectF(x - 1, 0, 2, height()));
    }
}

TableCard::TableCard(const QString& title, const QString& icon, const QString& fileStem, QWidget* leading,
                     QWidget* parent)
    : TableCard(title, icon, new TableActions(fileStem, leading), parent) {}

// Takes the actions ready-made so that the same pointer can go to SectionCard and into actions_.
TableCard::TableCard(const QString& title, const QString& icon, TableActions* actions, QWidget* parent)
    : SectionCard(title, icon, actions, parent), actions_(actions) {
    actions_->setSource([this] { return table_; });
    // The buttons say which table they take away.
    for (QPushButton* b : {actions_->copyButton(), actions_->saveButton()}) {
        // The old accessible name is saved as the description before the next line overwrites it.
        b->setAccessibleDescription(b->accessibleName());
        b->setAccessibleName(plainOf(b->text()).remove(QLatin1Char('&')) + QStringLiteral(" · ") + title);
    }
    setFocusPolicy(Qt::ClickFocus);
}

void TableCard::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        actions_->copy();
        e->accept();
        return;
    }
    SectionCard::keyPressEvent(e);
}

void TableCard::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    SectionCard::mousePressEvent(e);
}

}  // namespace nak::app
