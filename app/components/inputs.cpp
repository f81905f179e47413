/*
 * Builds the form controls for numbers, counts, text, bearings, on/off and one-of-several choices.
 * User edits leave through the callback given at construction, or through the ordinary button
 * signals for SwitchRow, while owners push values in through setters that do not call back. The
 * number and bearing boxes keep the value in use apart from the text typed: when the two disagree
 * the field is marked and the range shown, and leaving the field writes the value in use back.
 * Stepper and BearingBox only request a change and count on the owner to hand the new value back.
 */
#include "app/components/inputs.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/components/accessible.h"
#include "app/components/flow_label.h"
#include "app/theme.h"
#include "app/text.h"
#include "engine/numerics.h"
#include "i18n/i18n.h"

namespace nak::app {
namespace {

// The text as a real, when it is one (C number syntax, surrounding blanks allowed).
std::optional<double> parseReal(const QString& s) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString gText(double v) { return QString::fromStdString(nak::gFmt(v)); }

QVBoxLayout* column(QWidget* w) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    return col;
}

}  // namespace

QLabel* hintLabel(const QString& text, QWidget* parent) {
    auto* l = new FlowLabel(text, parent, false);
    l->setProperty("muted", true);
    l->setFont(uiFont(12));
    return l;
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    // A buddy label reads "&" as a shortcut mark.
    auto* l = new QLabel(QString(text).replace('&', QStringLiteral("&&")), parent);
    l->setProperty("muted", true);
    l->setFont(uiFont(12, 500));
    l->setWordWrap(true);
    return l;
}

QString rangeText(double min, double max, const QString& unit) {
    QString s = QString::fromStdString(nak::_num(min)) + QStringLiteral(" – ") + QString::fromStdString(nak::_num(max));
    if (unit.isEmpty()) return s;
    // These two signs follow the number directly; other units, such as mm, get a blank in between.
    if (unit == QStringLiteral("%") || unit == QStringLiteral("°")) return s + unit;
    return s + ' ' + unit;
}

void markRejected(QWidget* field, bool rejected) {
    // Called on each keystroke, so it stops here when nothing changes. A property not set yet
    // reads as false.
    if (field->property("rejected").toBool() == rejected) return;
    field->setProperty("rejected", rejected);
    // Style sheet rules that test a dynamic property are not looked at again when it changes;
    // unpolish and polish force that.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

namespace {

QLabel* rangeLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setProperty("danger", true);
    l->setFont(uiFont(11.5));
    // Hidden, the line takes no room in the column until showVerdict turns it on.
    l->hide();
    return l;
}

}  // namespace

NumBox::NumBox(const QString& label, double value, double min, double max, std::function<void(double)> onChanged,
               QWidget* parent)
    : QWidget(parent), value_(value), min_(min), max_(max), onChanged_(std::move(onChanged)) {
    auto* col = column(this);
    label_ = fieldLabel(label, this);
    field_ = new QLineEdit(gText(value), this);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setAccessibleName(label);
    label_->setBuddy(field_);
    range_ = rangeLabel(this);
    col->addWidget(label_);
    col->addWidget(field_);
    col->addWidget(range_);
    // Beside a box showing its range line, this one keeps its label and field on top.
    col->addStretch(1);
    // textEdited fires for the user's edits and not for setText, so restore and setValue can write
    // the field without coming back here.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& s) {
        const auto v = stored(parseReal(s));
        if (v && *v >= min_ && *v <= max_) {
            // Stored before the callback, so an owner that answers with setValue of the same
            // number leaves the text alone. A text outside the range changes nothing: with a
            // maximum of 50, going from 5 to 55 keeps 5 as the value in use.
            value_ = *v;
            if (onChanged_) onChanged_(*v);
        }
        showVerdict();
    });
    // Comes when Return is pressed or the focus leaves.
    connect(field_, &QLineEdit::editingFinished, this, [this] { restore(); });
}

bool NumBox::isRejected() const {
    const auto v = stored(parseReal(field_->text()));
    // Written as a negated "all hold" test, so a missing number, one outside the range and one
    // that differs from value_ count as rejected alike.
    return !(v && *v >= min_ && *v <= max_ && *v == value_);
}

void NumBox::showVerdict() {
    const bool rejected = isRejected();
    // Must be read before markRejected overwrites the property. It limits the announcement to the
    // moment the text turns bad, so further bad keystrokes are not read out again.
    const bool was = field_->property("rejected").toBool();
    markRejected(field_, rejected);
    range_->setText(rangeShown());
    range_->setVisible(rejected);
    // A reader hears the range when the box stops taking the text, and the
    // field keeps it as its description while the text is not used.
    field_->setAccessibleDescription(rejected ? range_->text() : QString());
    if (rejected && !was) announce(field_, plainOf(label_->text()) + QStringLiteral(": ") + range_->text());
}

void NumBox::restore() {
    // A text that already stands for value_ stays as the user wrote it; only a rejected one is
    // replaced.
    if (isRejected()) field_->setText(textOf(value_));
    showVerdict();
}

void NumBox::setRangeUnit(const QString& unit) {
    unit_ = unit;
    range_->setText(rangeShown());
}

void NumBox::setValue(double v) {
    const auto shown = stored(parseReal(field_->text()));
    // The text is rewritten only if it does not already stand for v and v is new. This protects
    // typing when an owner refreshes all its fields: with 5 in use and 55 typed, setValue(5)
    // leaves 55 standing. value_ has to change after this test. v itself is not checked against
    // the range.
    if (!(shown && *shown == v) && v != value_) field_->setText(textOf(v));
    value_ = v;
    // isVisible is false while a parent is hidden, so the mark on the field is asked as well. A
    // field without either has nothing to clear.
    if (range_->isVisible() || field_->property("rejected").toBool()) showVerdict();
}

void NumBox::setLabel(const QString& label) {
    // Doubled as in fieldLabel, because the label has a buddy; the accessible name below takes the
    // plain text.
    label_->setText(QString(label).replace('&', QStringLiteral("&&")));
    field_->setAccessibleName(label);
}

Stepper::Stepper(const QString& label, int value, int min, int max, std::function<void(int)> onChanged,
                 QWidget* parent)
    : QWidget(parent), value_(value), min_(min), max_(max), onChanged_(std::move(onChanged)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    labelRow_ = new QHBoxLayout;
    labelRow_->setSpacing(8);
    label_ = new QLabel(label, this);
    labelRow_->addWidget(label_, 0, Qt::AlignVCenter);
    labelRow_->addStretch(1);
    row->addLayout(labelRow_, 1);
    minus_ = new QPushButton(QStringLiteral("−"), this);
    plus_ = new QPushButton(QStringLiteral("+"), this);
    for (QPushButton* b : {minus_, plus_}) b->setProperty("round", true);
    minus_->setAccessibleName(label + QStringLiteral(" −"));
    plus_->setAccessibleName(label + QStringLiteral(" +"));
    valueLabel_ = new QLabel(this);
    valueLabel_->setAlignment(Qt::AlignCenter);
    valueLabel_->setFixedWidth(40);
    valueLabel_->setFont(uiFont(15, 700));
    row->addWidget(minus_, 0, Qt::AlignVCenter);
    row->addWidget(valueLabel_, 0, Qt::AlignVCenter);
    row->addWidget(plus_, 0, Qt::AlignVCenter);
    connect(minus_, &QPushButton::clicked, this, [this] {
        // Only asks for the step; value_ and the number shown stay until the owner calls setValue.
        // At min_ the button is disabled, so min_ - 1 is not requested by a click.
        if (onChanged_) onChanged_(value_ - 1);
    });
    connect(plus_, &QPushButton::clicked, this, [this] {
        if (onChanged_) onChanged_(value_ + 1);
    });
    // Comes last because it needs the value label and both buttons. The label is still empty then,
    // so this first value is not announced.
    setValue(value);
}

void Stepper::setValue(int v, const QString& text) {
    const QString before = valueLabel_->text();
    value_ = v;
    // A caller's text can stand in for the digits; the limits below still follow v, which is not
    // clamped.
    valueLabel_->setText(text.isEmpty() ? QString::number(v) : text);
    minus_->setEnabled(min_ < v);
    plus_->setEnabled(v < max_);
    // Compares the text shown, not the number, so two values with the same wording pass in
    // silence.
    if (!before.isEmpty() && before != valueLabel_->text()) {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent ev(this, v);
            QAccessible::updateAccessibility(&ev);
        }
        announce(this, labelText() + QStringLiteral(": ") + valueText());
    }
}

QString Stepper::labelText() const { return plainOf(label_->text()); }
QString Stepper::valueText() const { return valueLabel_->text(); }

void Stepper::choose(int v) {
    // std::clamp needs min_ <= max_. With a range of 1 to 10 and 10 in use, choose(15) becomes 10
    // and asks for nothing; otherwise the owner gets the request, as with the buttons.
    v = std::clamp(v, min_, max_);
    if (v != value_ && onChanged_) onChanged_(v);
}

void Stepper::setLabel(const QString& label) { label_->setText(label); }

TextBox::TextBox(const QString& label, const QString& hint, const QString& initial, int maxLines,
                 std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent) {
    auto* col = column(this);
    auto* l = fieldLabel(label, this);
    col->addWidget(l);
    if (maxLines <= 1) {
        auto* e = new QLineEdit(initial, this);
        e->setPlaceholderText(hint);
        connect(e, &QLineEdit::textEdited, this, [onChanged](const QString& s) {
            if (onChanged) onChanged(s);
        });
        field_ = e;
    } else {
        auto* e = new QPlainTextEdit(initial, this);
        e->setPlaceholderText(hint);
        // Tab moves on to the next field instead of typing a tab.
        e->setTabChangesFocus(true);
        const int line = e->fontMetrics().lineSpacing();
        // A fixed height: 3 lines with a spacing of 17 give 67 pixels, and longer text scrolls.
        e->setFixedHeight(line * maxLines + 16);
        // QPlainTextEdit has no signal for user edits alone. textChanged also fires when the
        // program sets the text, which is why setText blocks signals.
        connect(e, &QPlainTextEdit::textChanged, this, [e, onChanged] {
            if (onChanged) onChanged(e->toPlainText());
        });
        field_ = e;
    }
    field_->setAccessibleName(label);
    l->setBuddy(field_);
    col->addWidget(field_);
}

QString TextBox::text() const {
    if (auto* e = qobject_cast<QLineEdit*>(field_)) return e->text();
    // The constructor makes either a QLineEdit or a QPlainTextEdit, so the second type is certain
    // once the first cast fails. A third kind of field would break this and setText.
    return static_cast<QPlainTextEdit*>(field_)->toPlainText();
}

void TextBox::setText(const QString& text) {
    // Setting an equal text again would move the cursor and drop the undo history while the user
    // types.
    if (this->text() == text) return;
    const QSignalBlocker quiet(field_);
    if (auto* e = qobject_cast<QLineEdit*>(field_))
        e->setText(text);
    else
        static_cast<QPlainTextEdit*>(field_)->setPlainText(text);
}

BearingBox::BearingBox(std::optional<double> bearing, std::function<void(std::optional<double>)> setBearing,
                       QWidget* parent)
    : QWidget(parent), bearing_(bearing), setBearing_(std::move(setBearing)) {
    auto* col = column(this);
    label_ = fieldLabel(QString(), this);
    field_ = new QLineEdit(bearing ? gText(*bearing) : QString(), this);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    label_->setBuddy(field_);
    help_ = hintLabel(QString(), this);
    help_->setMaximumHeight(help_->fontMetrics().lineSpacing() * 2 + 4);
    col->addWidget(label_);
    col->addWidget(field_);
    col->addWidget(help_);
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& s) {
        // An empty field is a valid answer meaning no bearing. Other text is passed on only if it
        // is a number from 0 to 360, both ends included. bearing_ is not touched here; it changes
        // when the owner calls sync.
        if (s.trimmed().isEmpty()) {
            if (setBearing_) setBearing_(std::nullopt);
        } else {
            const auto v = parseReal(s);
            if (v && *v >= 0 && *v <= 360 && setBearing_) setBearing_(*v);
        }
        // Runs after the callback, so an owner that syncs inside it has already brought bearing_
        // in line with the text.
        showVerdict();
    });
    // Leaving the box puts the bearing the plan uses back.
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        if (isRejected()) field_->setText(bearing_ ? gText(*bearing_) : QString());
        showVerdict();
    });
}

bool BearingBox::isRejected() const {
    const QString s = field_->text();
    // Empty text agrees with having no bearing and is rejected while one is still in use.
    if (s.trimmed().isEmpty()) return bool(bearing_);
    const auto v = parseReal(s);
    // A good number is also rejected as long as bearing_ is empty or different, that is, until the
    // owner has taken it over.
    return !(v && *v >= 0 && *v <= 360 && bearing_ && *v == *bearing_);
}

void BearingBox::showVerdict() {
    const bool rejected = isRejected();
    markRejected(field_, rejected);
    // The help line never tells a result the plan does not use.
    help_->setProperty("danger", rejected);
    help_->setProperty("muted", !rejected);
    help_->style()->unpolish(help_);
    help_->style()->polish(help_);
    help_->setText(rejected ? rangeText(0, 360, QStringLiteral("°")) : helpText_);
}

void BearingBox::setLabels(const QString& label, const QString& hint) {
    label_->setText(QString(label).replace('&', QStringLiteral("&&")));
    field_->setPlaceholderText(hint);
    field_->setAccessibleName(label);
}

void BearingBox::sync(std::optional<double> bearing, const QString& help) {
    // Clears the field only on the step from a bearing to none, so it must run before bearing_ is
    // overwritten. Text typed while there was no bearing, such as 400, survives a sync. A new
    // number is not written into the field here; showVerdict compares it with the text, and
    // leaving the field writes it.
    if (!bearing && bearing_ && !field_->text().isEmpty()) field_->clear();
    bearing_ = bearing;
    helpText_ = help;
    showVerdict();
}

SwitchRow::SwitchRow(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle) {
    setText(title);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this flag layouts do not ask heightForWidth, and wrapped text would not get its
    // extra lines.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(title);
}

void SwitchRow::setSubtitle(const QString& s) {
    subtitle_ = s;
    // The wrapped height may change with the text, so the layout has to ask again. The repaint is
    // requested by hand because subtitle_ belongs to this class; setTitle gets its repaint from
    // setText.
    updateGeometry();
    update();
}

void SwitchRow::setTitle(const QString& s) {
    setText(s);
    setAccessibleName(s);
    updateGeometry();
}

namespace {
constexpr int kTrackW = 42, kTrackH = 24;
}

int SwitchRow::heightForWidth(int w) const {
    // At a width of 260 the text gets 260 - 42 - 16 = 202 pixels. The fonts, this width and the
    // gap of 2 must match paintEvent, or the text is cut off or sits in the wrong height.
    const int textW = std::max(40, w - kTrackW - 16);
    const QFontMetrics title(uiFont(14)), sub(uiFont(12));
    int h = title.boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, text()).height();
    if (!subtitle_.isEmpty()) h += 2 + sub.boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, subtitle_).height();
    return std::max(h, kTrackH) + 8;
}

QSize SwitchRow::sizeHint() const { return QSize(260, heightForWidth(260)); }
QSize SwitchRow::minimumSizeHint() const { return QSize(120, kTrackH + 8); }

void SwitchRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HudColors c = colorsOf(this);
    const int textW = std::max(40, width() - kTrackW - 16);
    // The title and subtitle as one block, centred beside the switch.
    const QFont titleFont = uiFont(14), subFont = uiFont(12);
    const QRect tr = QFontMetrics(titleFont).boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, text());
    const QRect sr = subtitle_.isEmpty()
                         ? QRect()
                         : QFontMetrics(subFont).boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, subtitle_);
    const int block = tr.height() + (subtitle_.isEmpty() ? 0 : 2 + sr.height());
    // Kept at 0 when the row is lower than its text, so the title's first line stays in view.
    const int top = std::max(0, (height() - block) / 2);
    p.setFont(titleFont);
    p.setPen(isEnabled() ? c.text : c.muted);
    p.drawText(QRect(0, top, textW, tr.height()), Qt::TextWordWrap, text());
    if (!subtitle_.isEmpty()) {
        p.setFont(subFont);
        p.setPen(c.muted);
        p.drawText(QRect(0, top + tr.height() + 2, textW, sr.height()), Qt::TextWordWrap, subtitle_);
    }
    // At a width of 260 the track runs from 216 to 258, which leaves 14 pixels after the text
    // column.
    const QRectF track(width() - kTrackW - 2, (height() - kTrackH) / 2.0, kTrackW, kTrackH);
    if (hasFocus()) {
        p.setPen(QPen(c.accent, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-3, -3, 3, 3), kTrackH / 2.0 + 3, kTrackH / 2.0 + 3);
    }
    p.setPen(QPen(isChecked() ? c.accent : c.outline, 1.5));
    p.setBrush(isChecked() ? withAlpha(c.accent, 0.35) : mix(c.surface, c.text, 0.06));
    p.drawRoundedRect(track, kTrackH / 2.0, kTrackH / 2.0);
    const double d = kTrackH - 8;
    // The knob is 16 wide and keeps 4 pixels from the track's edge: in that same row it starts at
    // 220 when off and at 238 when on.
    const double x = isChecked() ? track.right() - 4 - d : track.left() + 4;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? c.accent : c.muted);
    p.drawEllipse(QRectF(x, track.top() + 4, d, d));
}

Segmented::Segmented(const std::vector<QString>& labels, std::function<void(int)> onChosen, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int n = int(labels.size());
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(labels[i], this);
        b->setCheckable(true);
        b->setProperty("segment", true);
        QString radius;
        // Only the outer corners are rounded. A single button is both first and last and gets all
        // four.
        if (i == 0) radius += QStringLiteral("border-top-left-radius: 8px; border-bottom-left-radius: 8px;");
        if (i == n - 1) radius += QStringLiteral("border-top-right-radius: 8px; border-bottom-right-radius: 8px;");
        // Each later button drops its left border, so neighbours share one line instead of showing
        // two.
        if (i > 0) radius += QStringLiteral("border-left: none;");
        b->setStyleSheet(radius);
        // The id is the index in `labels`, so onChosen, setCurrent and current speak of the same
        // number.
        group_->addButton(b, i);
        row->addWidget(b);
        buttons_.push_back(b);
    }
    row->addStretch(1);
    group_->setExclusive(true);
    setChoiceGroup(nullptr, QString(), std::vector<QAbstractButton*>(buttons_.begin(), buttons_.end()));
    // idClicked follows clicks and not setChecked, so setCurrent stays silent. Clicking the
    // segment already chosen reports it once more.
    connect(group_, &QButtonGroup::idClicked, this, [onChosen](int id) {
        if (onChosen) onChosen(id);
    });
}

void Segmented::setGroupName(const QString& name) {
    setChoiceGroup(this, name, std::vector<QAbstractButton*>(buttons_.begin(), buttons_.end()));
}

void Segmented::setCurrent(int index) {
    // An index outside the list is ignored and the present choice stays; -1 does not clear it.
    if (index >= 0 && index < int(buttons_.size())) buttons_[index]->setChecked(true);
}

// Gives -1 while no segment is checked, as is the case right after construction.
int Segmented::current() const { return group_->checkedId(); }

}  // namespace nak::app
