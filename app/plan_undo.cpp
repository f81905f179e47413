/*
 * Turns each step the store reports into an undo command holding the plan before and after it. The
 * store has already made the change when its hook fires, so pushing the command must not apply it
 * again; later undo and redo put whole snapshots back. Quick edits of the same single field merge
 * into one command. Steps are named in their untranslated form and translated only when undoText
 * or redoText is asked.
 */
#include "app/plan_undo.h"

#include <QDateTime>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

#include "app/text.h"

namespace nak::app {
namespace {

// Pairs a field's key in the store with its untranslated label. Several keys may share a label, so
// a label cannot be traced back to one field.
struct FieldName {
    const char* key;
    const char* label;
};
// Every input field by the label a user knows it by.
constexpr FieldName kFieldNames[] = {
    {"length", TN("Length")},           {"breadth", TN("Breadth")},
    {"setback", TN("Setback")},         {"maxFsi", TN("Max FSI")},
    {"maxCov", TN("Max coverage %")},   {"minSetback", TN("Min setback")},
    {"rate", TN("Build rate")},         {"facing", TN("Facing")},
    {"biz", TN("Premise type")},        {"floors", TN("Floors")},
    {"bedrooms", TN("Bedrooms")},       {"toilets", TN("Toilets")},
    {"bearing", TN("Bearing")},         {"tilt", TN("Tilt")},
    {"basement", TN("Basement")},       {"stilt", TN("Stilt parking")},
    {"corners", TN("Corners")},         {"points", TN("Plot shape")},
    {"targets", TN("Room sizes")},      {"sides", TN("Roads")},
    {"homeAbove", TN("Home floors")},   {"homeFloors", TN("Home floors")},
    {"split", TN("Split plot")},        {"combo", TN("Business and home")},
    {"homeOnTop", TN("Home on the top floors")}, {"comSides", TN("Business roads")},
    {"access", TN("Home entrance")},    {"passage", TN("Passage")},
    {"comShare", TN("Business share of the plot")}, {"brahma", TN("Brahmasthan")},
    {"customName", TN("Business name")}, {"customRooms", TN("Your rooms")},
    {"link", TN("Business and home link")}, {"comDepth", TN("Business block depth")},
    {"gap", TN("Gap")},                 {"pool", TN("Swimming pool")},
    {"aptFloors", TN("Floors")},        {"flats", TN("Flats per floor")},
    {"bhk", TN("Flat size (BHK)")},     {"lifts", TN("Lifts")},
    {"towers", TN("Towers")},           {"towerFloors", TN("Tower floors")},
    {"villas", TN("Villas")},           {"villaW", TN("Villa plot")},
    {"villaH", TN("Villa plot")},
};

struct SetterName {
    const char* setter;
    const char* label;
};
// Setters listed here name their step whatever fields changed. "update" is not among them, because
// its step is named by the field.
constexpr SetterName kSetterNames[] = {
    {"setTargets", TN("Room sizes")}, {"setBearing", TN("Bearing")},    {"selectPart", TN("Building shown")},
    {"reset", TN("New plan")},        {"applyLink", TN("Plot link")},
    {"editRooms", TN("Room edit")},   {"resetEdits", TN("Reset edits")},
};

// The fields that name a step and decide what merges: those changed, less
// the room-size targets that an edit clears on the way.
std::vector<std::string> namingFields(const PlanStep& s) {
    std::vector<std::string> f = s.fields;
    // A step that changed facing and targets is named and merged as facing alone. A step that
    // changed only targets keeps it, so it still has a name.
    if (f.size() > 1) std::erase(f, std::string("targets"));
    return f;
}

class StepCommand : public QUndoCommand {
public:
    // The command takes its time from the moment it is made, which is when the store reports the
    // step.
    StepCommand(PlanStore& store, const PlanStep& step, const int* burstMs)
        : store_(store), before_(step.before), after_(step.after), burstMs_(burstMs),
          at_(QDateTime::currentMSecsSinceEpoch()) {
        setText(QString::fromUtf8(PlanUndo::stepName(step)));
        const auto f = namingFields(step);
        // Typing in one box: an edit of one field merges with the one before it.
        if ((step.setter == "update" || step.setter == "setBearing") && f.size() == 1)
            mergeKey_ = step.setter + ":" + f[0];
    }
    // QUndoStack tries to merge only commands with equal ids other than -1. All mergeable steps
    // share the id 1, so mergeWith still has to compare their keys.
    int id() const override { return mergeKey_.empty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const StepCommand*>(other);
        // Time counts from the latest step merged in, not from the first. Were the window 800 ms,
        // edits of one field at 0, 700 and 1400 ms would become a single command.
        if (o->mergeKey_ != mergeKey_ || o->at_ - at_ > *burstMs_) return false;
        // before_ stays as it is, so one undo goes back to the plan before the whole burst.
        after_ = o->after_;
        at_ = o->at_;
        // When typing ends where it began, the command would do nothing; Qt removes an obsolete
        // command from the stack.
        setObsolete(after_ == before_);
        return true;
    }
    void undo() override { store_.restore(before_); }
    void redo() override {
        // QUndoStack::push calls redo at once, and this swallows that first call. A command about
        // to be merged away also passes through here before its mergeWith.
        if (first_) {
            first_ = false;  // pushed after the store made the change itself
            return;
        }
        store_.restore(after_);
    }

private:
    PlanStore& store_;
    PlanSnapshot before_, after_;
    // Points at the PlanUndo's own value, so a changed window applies to commands already on the
    // stack too. That value must outlive them.
    const int* burstMs_;
    qint64 at_;
    // Setter and field, such as "update:length"; empty for a step that must stay on its own, for
    // instance one that changed two fields.
    std::string mergeKey_;
    bool first_ = true;
};

}  // namespace

PlanUndo::PlanUndo(PlanStore& store, QObject* parent) : QObject(parent), store_(store) {
    // Each step holds a few KB; thousands fit easily.
    stack_.setUndoLimit(5000);
    // Set after the undo limit, which Qt accepts only while the stack is empty. The stack owns
    // each command pushed.
    store_.setStepHook([this](const PlanStep& step) { stack_.push(new StepCommand(store_, step, &burstMs_)); });
}

// The hook captures this object, so it must be gone before the object is. The store therefore has
// to outlive it.
PlanUndo::~PlanUndo() { store_.setStepHook(nullptr); }

// Returns null for an unknown key, and stepName then falls back to the general "Change".
const char* PlanUndo::fieldName(std::string_view key) {
    for (const FieldName& f : kFieldNames)
        if (key == f.key) return f.label;
    return nullptr;
}

const char* PlanUndo::stepName(const PlanStep& step) {
    if (step.setter == "update") {
        const auto f = namingFields(step);
        // The first field left names the step, even when several changed.
        if (!f.empty())
            if (const char* n = fieldName(f[0])) return n;
        return TN("Change");
    }
    for (const SetterName& s : kSetterNames)
        if (step.setter == s.setter) return s.label;
    // Setters without a name of their own, other than "update", take the label of their first
    // field, here without leaving out targets.
    if (!step.fields.empty())
        if (const char* n = fieldName(step.fields[0])) return n;
    return TN("Change");
}

QString PlanUndo::undoText() const {
    // The stack holds the untranslated name, so translating it here follows the language in use at
    // the time of asking.
    const QString name = stack_.canUndo() ? T(stack_.undoText().toStdString()) : QString();
    return name.isEmpty() ? T("Undo") : T("Undo") + QLatin1Char(' ') + name;
}

QString PlanUndo::redoText() const {
    const QString name = stack_.canRedo() ? T(stack_.redoText().toStdString()) : QString();
    return name.isEmpty() ? T("Redo") : T("Redo") + QLatin1Char(' ') + name;
}

}  // namespace nak::app
