#pragma once
// The cards every page is made of: a section with a titled header, a stat
// with a glowing value, and the empty state shown when there is nothing to draw.
#include <QIcon>
#include <QString>
#include <QVBoxLayout>

#include "app/components/hud.h"

class QLabel;

namespace nak::app {

// A panel whose header is a short accent bar, the icon, the title in upper
// case and an optional trailing widget, with the body below.
class SectionCard : public HudPanel {
public:
    SectionCard(const QString& title, const QString& icon = QString(), QWidget* trailing = nullptr,
                QWidget* parent = nullptr);
    QVBoxLayout* body() { return body_; }
    void setTitle(const QString& title);
    QString title() const { return title_; }
    // The header's icon (an emoji); "" hides it.
    void setIcon(const QString& icon);
    QString icon() const;

private:
    QString title_;
    QLabel* iconLabel_;
    QLabel* titleLabel_;
    QVBoxLayout* body_;
};

// A panel with an optional icon badge, the label in upper case on one line,
// the value in the glow style and an optional sub line.
class StatCard : public HudPanel {
public:
    StatCard(const QString& label, const QString& value, const QString& sub = QString(), const QString& icon = QString(),
             QColor color = QColor(), QWidget* parent = nullptr);
    void setValue(const QString& value, const QString& sub = QString());

private:
    QColor color_;
    QLabel* label_;
    QLabel* value_;
    QLabel* sub_;
};

// A large accent icon over a centred muted text.
class EmptyState : public QWidget {
public:
    EmptyState(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* icon_;
    QLabel* text_;
};

}  // namespace nak::app
