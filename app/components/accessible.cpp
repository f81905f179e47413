/*
 * Gives screen readers an interface for painted tables, drawings, markup labels, steppers,
 * re-roled buttons and the window. The setters mark widgets with dynamic properties; the factory,
 * installed once, reads those marks and the widget's type to choose an interface class. Tables and
 * drawings create their cells and lines on demand and keep them in a cache, and these read their
 * text from the widget at the time of asking. A mark must be set before renew() drops an interface
 * made without it. Change events are sent only while accessibility is active.
 */
#include "app/components/accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTextDocument>
#include <QWidget>

#include "app/components/flow_label.h"
#include "app/components/inputs.h"
#include "app/pages/text_grid.h"

namespace nak::app {
namespace {

// The marks live on the widget as properties, so they vanish with it and no separate table has to
// be kept in step. For some of them it is the presence of the property, not its value, that the
// factory tests.
constexpr const char* kLinesKey = "nakTextAlternative";
constexpr const char* kRoleKey = "nakAccessibleRole";
constexpr const char* kExpanderKey = "nakExpander";
constexpr const char* kPlaceKey = "nakWindowPlace";

QString& lastSaid() {
    static QString s;
    return s;
}

// Children made on demand (cells, lines), registered with the toolkit so it
// owns their ids; removed with their parent.
class ChildCache {
public:
    // Unregistering also deletes the interfaces, so the cache must not delete them itself.
    ~ChildCache() {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }
    // Returns the same interface for the same key, so a reader that compares or remembers children
    // meets a stable identity. make() runs only on the first ask. The method is const, with a
    // mutable table, because the toolkit's child() is const.
    template <class Make>
    QAccessibleInterface* get(int key, Make make) const {
        auto it = ids_.find(key);
        if (it != ids_.end()) return QAccessible::accessibleInterface(*it);
        QAccessibleInterface* iface = make();
        ids_.insert(key, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

private:
    mutable QHash<int, QAccessible::Id> ids_;
};

// ---- the painted tables ----------------------------------------------------

class GridAccessible;

// One cell of a painted table, with row -1 standing for the column header. It holds no text, only
// its position, and a guarded pointer that turns null when the grid is destroyed.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(TextGrid* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}
    // A cached cell can outlast its row: when the grid shrinks it turns invalid, and text() and
    // rect() return empty values instead of reaching past the end. Header cells pass the row test
    // because -1 is below any row count.
    bool isValid() const override { return grid_ && row_ < grid_->rowCount() && column_ < grid_->columnCount(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name || t == QAccessible::Value)
            return row_ < 0 ? grid_->columnName(column_) : grid_->cell(row_, column_).readerText();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = grid_->cellRect(row_, column_);
        // cellRect() is relative to the grid, while readers work in screen coordinates.
        return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!grid_ || !grid_->isVisible()) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast is needed because the result travels as a void pointer: with two base classes
        // the table cell part lies at another address than the object's start.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<TextGrid> grid_;
    int row_, column_;
};

// Presents a grid as a flat list of children, the header cells first and then the body row by row,
// next to the toolkit's row and column view. child() and indexOfChild() must keep to the same
// order. Selection is reported as empty throughout and requests to change it are refused.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TextGrid* g) : QAccessibleWidget(g, QAccessible::Table) {}
    TextGrid* grid() const { return static_cast<TextGrid*>(widget()); }
    bool headed() const { return grid()->hasColumnNames(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override {
        return (headed() ? grid()->columnCount() : 0) + grid()->rowCount() * grid()->columnCount();
    }
    // With 3 named columns and 4 rows there are 15 children. Child 7 is past the 3 headers, so 7 -
    // 3 = 4 gives row 4 / 3 = 1 and column 4 % 3 = 1. The test for zero columns also guards the
    // division.
    QAccessibleInterface* child(int i) const override {
        const int cols = grid()->columnCount();
        if (cols == 0 || i < 0 || i >= childCount()) return nullptr;
        const int head = headed() ? cols : 0;
        if (i < head) return headerCell(i);
        return cellAt((i - head) / cols, (i - head) % cols);
    }
    // The inverse of child(): row 1, column 1 of a headed grid with 3 columns gives 3 + 1 * 3 + 1
    // = 7. A header cell's index is its column. The const_cast is there because
    // tableCellInterface() is not a const method.
    int indexOfChild(const QAccessibleInterface* c) const override {
        if (!c || c->role() == QAccessible::Table) return -1;
        const auto* cell = const_cast<QAccessibleInterface*>(c)->tableCellInterface();
        if (!cell) return -1;
        const int head = headed() ? grid()->columnCount() : 0;
        if (cell->rowIndex() < 0) return cell->columnIndex();
        return head + cell->rowIndex() * grid()->columnCount() + cell->columnIndex();
    }
    // Tests the children one after another in screen coordinates, making cell interfaces as it
    // goes, until one contains the point.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    // Header keys are negative and body keys are not, so both share one cache: column 0 is stored
    // under -1 and column 2 under -3.
    QAccessibleInterface* headerCell(int column) const {
        return cache_.get(-1 - column, [&] { return new GridCellAccessible(grid(), -1, column); });
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Positions outside the grid give null and are not cached. Row 2, column 3 has the key 2003;
    // keys stay distinct as long as a column index is below 1000.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= grid()->rowCount() || column < 0 || column >= grid()->columnCount()) return nullptr;
        return cache_.get(row * 1000 + column, [&] { return new GridCellAccessible(grid(), row, column); });
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return grid()->columnName(column); }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ChildCache cache_;
};

// Defined after GridAccessible because it calls headerCell(). The static_cast relies on the
// factory answering for a TextGrid with a GridAccessible, so its test for grids has to stay ahead
// of the line and role marks.
QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    if (!grid_ || !grid_->hasColumnNames()) return {};
    auto* table = static_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid_.data()));
    return {table->headerCell(column_)};
}

// ---- drawings: the title and a line per room, zone, pada or figure ---------

class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(QWidget* owner, int index) : owner_(owner), index_(index) {}
    bool isValid() const override { return owner_ && index_ < textAlternative(owner_).size(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return textAlternative(owner_)[index_];
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A line has no place of its own in the picture, so it reports the whole drawing.
    QRect rect() const override {
        return owner_ ? QRect(owner_->mapToGlobal(QPoint(0, 0)), owner_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<QWidget> owner_;
    int index_;
};

// A drawing read as a graphic: the lines joined by newlines are its description, and they are also
// its children, one per line. Since the lines share one rectangle, childAt() cannot tell them
// apart by a point and returns null.
class DrawingAccessible : public QAccessibleWidget {
public:
    explicit DrawingAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) return textAlternative(widget()).join(QLatin1Char('\n'));
        return QAccessibleWidget::text(t);
    }
    // Counted from the current list, so after it shrinks from 5 lines to 3 the cached children 3
    // and 4 are no longer handed out.
    int childCount() const override { return int(textAlternative(widget()).size()); }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        return cache_.get(i, [&] { return new LineAccessible(widget(), i); });
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override {
        return widget()->focusPolicy() != Qt::NoFocus ? QStringList{pressAction()} + QAccessibleWidget::actionNames()
                                                      : QAccessibleWidget::actionNames();
    }

private:
    ChildCache cache_;
};

// ---- labels that carry markup: their plain text ----------------------------

class PlainLabelAccessible : public QAccessibleWidget {
public:
    explicit PlainLabelAccessible(FlowLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? static_cast<FlowLabel*>(widget())->plainText().replace(QChar(0x00A0), u' ') : own;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// ---- buttons shown as another role: page tabs, radio buttons, check boxes ---

class RoleButtonAccessible : public QAccessibleWidget {
public:
    RoleButtonAccessible(QAbstractButton* b, QAccessible::Role role) : QAccessibleWidget(b, role) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // The name falls back from the accessible name to the button's text and then its
            // tooltip, which serves buttons that show only an icon.
            QString s = widget()->accessibleName();
            if (s.isEmpty()) s = button()->text();
            if (s.isEmpty()) s = widget()->toolTip();
            // Removes mnemonic marks but keeps real ampersands by parking each doubled one under a
            // control character: "Save && &Close" is read as "Save & Close".
            return s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Returns before the checkable part, so a reader hears a section button as expanded or
        // collapsed and not as checked too. actionNames() leaves out the toggle action for the
        // same reason.
        if (widget()->property(kExpanderKey).toBool()) {
            s.expandable = true;
            s.expanded = button()->isChecked();
            s.collapsed = !button()->isChecked();
            return s;
        }
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
            if (role() == QAccessible::PageTab || role() == QAccessible::RadioButton) {
                s.selectable = true;
                s.selected = button()->isChecked();
            }
        }
        return s;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << pressAction();
        if (button()->isCheckable() && !widget()->property(kExpanderKey).toBool()) names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // A disabled button takes no action at all, including those of the base class. Press and
        // toggle both go through click(), so the button's own handlers run as they do for the
        // mouse.
        if (!widget()->isEnabled()) return;
        if (action == pressAction() || action == toggleAction()) button()->click();
        else QAccessibleWidget::doAction(action);
    }
};

// Adds nothing to its base but a type of its own, which renew() needs to tell a marked widget's
// interface from the toolkit's default one.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
};

// ---- steppers: a spin box's value ----------------------------------------------

class StepperAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit StepperAccessible(Stepper* s) : QAccessibleWidget(s, QAccessible::SpinBox) {}
    Stepper* stepper() const { return static_cast<Stepper*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            // The label may carry markup, so it is flattened before it is read out; a name set by
            // hand is not.
            return own.isEmpty() ? plainOf(stepper()->labelText()) : own;
        }
        if (t == QAccessible::Value) return stepper()->valueText();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return stepper()->value(); }
    void setCurrentValue(const QVariant& v) override { stepper()->choose(v.toInt()); }
    QVariant maximumValue() const override { return stepper()->maximum(); }
    QVariant minimumValue() const override { return stepper()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }
};

// The window: its title as shown (the document's name and the program's),
// then the tab it shows.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        QString title = widget()->accessibleName();
        if (title.isEmpty()) {
            title = widget()->windowTitle();
            // "[*]" is Qt's placeholder for the modified mark and would be read out literally.
            // With the title "Home[*]", unsaved changes and the place "Plan", the name is "Home* ·
            // Plan"; without changes it is "Home · Plan".
            title.replace(QStringLiteral("[*]"), widget()->isWindowModified() ? QStringLiteral("*") : QString());
        }
        const QString place = widget()->property(kPlaceKey).toString();
        return place.isEmpty() ? title : title + QStringLiteral(" · ") + place;
    }
};

// The order of the tests decides which class wins: a grid or stepper keeps its own interface even
// with a role mark, and a role mark outranks the plain label. Returning null leaves the widget to
// the toolkit's default. A window counts only once it has been given a place, even an empty one.
QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (w->isWindow() && w->property(kPlaceKey).isValid()) return new WindowAccessible(w);
    if (auto* g = dynamic_cast<TextGrid*>(w)) return new GridAccessible(g);
    if (w->property(kLinesKey).isValid()) return new DrawingAccessible(w);
    if (auto* s = dynamic_cast<Stepper*>(w)) return new StepperAccessible(s);
    const QVariant role = w->property(kRoleKey);
    if (role.isValid()) {
        const auto r = QAccessible::Role(role.toInt());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return new RoleButtonAccessible(b, r);
        return new RoleAccessible(w, r);
    }
    if (auto* l = dynamic_cast<FlowLabel*>(w)) return new PlainLabelAccessible(l);
    return nullptr;
}

// A widget's interface made before it was marked (a name set while a reader
// listens makes one) is dropped, so the next ask makes the marked one.
template <class Want>
void renew(QWidget* w) {
    // The query itself runs the factory when no interface exists yet. The caller must therefore
    // have set its property already; the factory then makes the wanted type and nothing is
    // dropped. An interface that is already of the wanted type also stays.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface && !dynamic_cast<Want*>(iface)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

// An empty list still marks the widget as a drawing, one without lines. The old lines and the
// first-time test are read before the property is overwritten. Setting the same lines again sends
// no event.
void setTextAlternative(QWidget* drawing, const QStringList& lines) {
    if (!drawing) return;
    const QStringList before = drawing->property(kLinesKey).toStringList();
    const bool first = !drawing->property(kLinesKey).isValid();
    drawing->setProperty(kLinesKey, lines);
    if (first) renew<DrawingAccessible>(drawing);
    if (before != lines && QAccessible::isActive()) {
        QAccessibleEvent ev(drawing, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

// A null or unmarked widget gives an empty list, so the interfaces above need no test of their
// own.
QStringList textAlternative(const QWidget* drawing) {
    return drawing ? drawing->property(kLinesKey).toStringList() : QStringList();
}

// The branch mirrors the one in the factory: asking renew() for the other class would drop a
// correct interface on each call.
void setAccessibleRole(QWidget* w, QAccessible::Role role) {
    if (!w) return;
    w->setProperty(kRoleKey, int(role));
    if (qobject_cast<QAbstractButton*>(w)) renew<RoleButtonAccessible>(w);
    else renew<RoleAccessible>(w);
}

// Works like setTextAlternative(), but reports a changed name, because the place is part of what
// the window is called. An empty place leaves the title alone.
void setWindowPlace(QWidget* window, const QString& place) {
    if (!window) return;
    const bool first = !window->property(kPlaceKey).isValid();
    const QString before = window->property(kPlaceKey).toString();
    window->setProperty(kPlaceKey, place);
    if (first) renew<WindowAccessible>(window);
    if (before != place && QAccessible::isActive()) {
        QAccessibleEvent ev(window, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

// The expanded state comes from isChecked(), so the button has to be checkable for a reader to
// hear it open.
void setExpander(QAbstractButton* b) {
    if (!b) return;
    b->setProperty(kExpanderKey, true);
    setAccessibleRole(b, QAccessible::Button);
}

// The exclusive flag only picks the role read out; it does not make the buttons exclude each
// other. A null group is allowed and still leaves the buttons with their roles, and null buttons
// are skipped.
void setChoiceGroup(QWidget* group, const QString& name, const std::vector<QAbstractButton*>& buttons,
                    bool exclusive) {
    if (group) {
        // The role comes before the name, since setting a name while a reader listens can create
        // the interface.
        setAccessibleRole(group, QAccessible::Grouping);
        group->setAccessibleName(name);
    }
    for (QAbstractButton* b : buttons) setAccessibleRole(b, exclusive ? QAccessible::RadioButton : QAccessible::CheckBox);
}

void announce(QWidget* source, const QString& text) {
    // Stored before the early return, so lastAnnouncement() works without a reader or a source.
    // The events below carry no text: a reader asks the source for it, so the source should
    // already hold the new wording.
    lastSaid() = text;
    if (!source || !QAccessible::isActive()) return;
    // A name change on the source, then an alert: readers speak the new text
    // without the focus moving.
    QAccessibleEvent named(source, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString lastAnnouncement() { return lastSaid(); }

// Only text with a tag or an entity is parsed as HTML, so other text keeps its line breaks and
// runs of spaces, which the parser would collapse. The last replacement covers non-breaking spaces
// in text that was not parsed.
QString plainOf(const QString& markup) {
    QString s = markup;
    if (s.contains(QLatin1Char('<')) || s.contains(QLatin1Char('&'))) {
        QTextDocument doc;
        doc.setHtml(s);
        s = doc.toPlainText();
    }
    s.replace(QChar(0x00A0), QLatin1Char(' '));
    return s;
}

}  // namespace nak::app
