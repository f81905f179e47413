#pragma once
// Undo and redo of every change made through the store: each setter call is
// one step on a QUndoStack, named by what it changed ("Undo Length");
// typing in one box is one step (edits of the same field made in one burst
// merge). Undo puts the inputs back exactly as they were and re-plans.
#include <QObject>
#include <QString>
#include <QUndoStack>

#include "store/plan_store.h"

namespace nak::app {

class PlanUndo : public QObject {
public:
    // Edits of one field at most this far apart (ms) are one step.
    static constexpr int kBurstMs = 1500;

    explicit PlanUndo(PlanStore& store, QObject* parent = nullptr);
    ~PlanUndo() override;

    QUndoStack& stack() { return stack_; }
    const QUndoStack& stack() const { return stack_; }
    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    // A fresh history (a plan file opened).
    void clear() { stack_.clear(); }
    // The undo and redo entries' texts in the current language: "Undo
    // Length", or "Undo" alone when there is nothing to undo.
    QString undoText() const;
    QString redoText() const;
    // The burst length, for tests that type slowly on purpose.
    void setBurstMs(int ms) { burstMs_ = ms; }

    // The English name of a step: the label of the first field it changed,
    // or the setter's own name ("New plan", "Plot link").
    static const char* stepName(const PlanStep& step);
    // The English label of an input field (or an extras key), or null.
    static const char* fieldName(std::string_view key);

private:
    PlanStore& store_;
    QUndoStack stack_;
    int burstMs_ = kBurstMs;
};

}  // namespace nak::app
