#pragma once
// Pieces the Details page's cards share: the card with take-away table
// buttons, the success / warning / error colours, the plain text of a record's
// number, rich-text lines and a thin bar.
#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "app/components/cards.h"
#include "app/components/table_export.h"
#include "engine/dyn.h"

class QKeyEvent;

namespace nak::app {

// Success, warning and error colours, readable on the theme's surface.
QColor okColour(const QWidget* w);
QColor warnColour(const QWidget* w);
QColor errColour(const QWidget* w);

// A record's value as the page shows it: a number in its plain form
// (integers without a point, whole reals with ".0"), a text as is.
QString plainNum(const Dyn& v);
QString qstr(const Dyn& v);  // text field, or empty
QString esc(const QString& s);
// "<span style='color:…'>text</span>" with the text escaped.
QString coloured(const QString& text, const QColor& c, bool bold = false);
QString bold(const QString& text);
// The first letter upper-cased.
QString capitalised(QString s);

// A word-wrapped label of rich text (plain text when it holds no markup).
QLabel* richLine(const QString& html, QWidget* parent, bool muted = false);

// A rounded bar filled to a fraction in a colour, with an optional thin tick.
class FillBar : public QWidget {
public:
    FillBar(double fraction, QColor colour, double tick = -1, QWidget* parent = nullptr);
    double fraction() const { return fraction_; }
    QSize sizeHint() const override { return {120, 8}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double fraction_;
    QColor colour_;
    double tick_;
};

// A section card whose content is also a table a user can take away:
// "Copy" and "Save CSV…" in its header, and Ctrl+C while it has the focus.
class TableCard : public SectionCard {
public:
    TableCard(const QString& title, const QString& icon, const QString& fileStem, QWidget* leading = nullptr,
              QWidget* parent = nullptr);
    const TableText& table() const { return table_; }
    TableActions* actions() const { return actions_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    TableText table_;

private:
    TableCard(const QString& title, const QString& icon, TableActions* actions, QWidget* parent);
    TableActions* actions_;
};

}  // namespace nak::app
