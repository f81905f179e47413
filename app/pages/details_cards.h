#pragma once
// The cards of the Details page, one per table the user sees. Each is built
// from the records it is given and keeps the table text for "Copy" and
// "Save CSV…".
#include "app/pages/details_parts.h"
#include "engine/dyn.h"


namespace nak::app {

class TextGrid;
struct GridCell;

// The ground floor's rooms: target against achieved area, and the
// circulation and carpet area under the table.
class ScheduleCard : public TableCard {
public:
    ScheduleCard(const Dyn& plan, QWidget* parent = nullptr);
    TextGrid* grid() const { return grid_; }

private:
    TextGrid* grid_;
};

// One line per bylaw check with its value and limit.
class BylawCard : public TableCard {
public:
    BylawCard(const Dyn& compliance, QWidget* parent = nullptr);
};

// The cost estimate: the split by trade, the materials and the doors.
class CostCard : public TableCard {
public:
    CostCard(const Dyn& cost, QWidget* parent = nullptr);
};

// The best zone of the sixteen for each kind of room.
class ZoneFitCard : public TableCard {
public:
    ZoneFitCard(const Dyn& plan, QWidget* parent = nullptr);
};

// The 32 padas in four columns, the plan's entrance pada marked.
class PadasCard : public TableCard {
public:
    PadasCard(const Dyn& plan, QWidget* parent = nullptr);
    // The row of a pada ("N3" …) in its side's table, its four cells (the
    // square, the code, the deity, the effect) put in cells; -1 when unknown.
    int padaRow(const QString& code, const GridCell** cells) const;
};

// The findings and remedies of an irregular plot.
class CornerCard : public TableCard {
public:
    CornerCard(const Dyn& findings, QWidget* parent = nullptr);
};

// The notes the engine applied, translated.
class NotesCard : public TableCard {
public:
    NotesCard(const Dyn& notes, QWidget* parent = nullptr);
};

}  // namespace nak::app
