#pragma once
// The plan as a document: the file it lives in (or none: "Untitled plan"),
// whether it has changes not yet saved, saving (atomically), opening, the
// ten recent files, the window's title with the modified mark, and asking
// Save / Discard / Cancel before the plan on screen is replaced.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "store/plan_file.h"

class QWidget;

namespace nak {
class Settings;
}

namespace nak::app {

class StoreListener;

class PlanUndo;

class PlanFiles : public QObject {
public:
    // Settings keys: the recent files (a JSON list of paths, newest first)
    // and the file the plan on screen belongs to.
    static constexpr const char* kRecentKey = "plans.recent";
    static constexpr const char* kLastKey = "plans.last";
    static constexpr int kRecentMax = 10;

    enum class Answer { Save, Discard, Cancel };

    PlanFiles(PlanStore& store, PlanUndo& undo, Settings& settings, QWidget* window);
    ~PlanFiles() override;

    // At start: the file the last run's plan belonged to, if it still reads;
    // the plan on screen stays the saved inputs (a crash loses nothing), so
    // the plan counts as changed when they differ from the file.
    void reopenLast();

    const QString& path() const { return path_; }
    // The file's name, or "Untitled plan".
    QString displayName() const;
    bool isModified() const;

    // The commands. Each returns false when nothing was done (cancelled,
    // refused or failed; a failure has been shown).
    bool newPlan();
    bool open();                        // asks for a file
    bool openPath(const QString& path); // asks to save first
    bool save();
    bool saveAs();
    // Before the plan is replaced or the window closes: true to go on.
    bool maySetAside();

    // Reads path into the plan on screen; false (and the reason shown) when it
    // is not a plan, is damaged or cannot be read: the plan stays as it was.
    bool load(const QString& path);
    // Writes the plan to path atomically (the old file stays whole until the
    // new one is complete).
    bool writeTo(const QString& path);

    QStringList recent() const;
    void clearRecent();

    // Sets the window's title and modified mark again.
    void refresh();

    // The one line shown for a file that does not open (translated).
    static QString readFailure(const PlanRead& r);

    // The dialogs; tests may answer them in their own way.
    std::function<QString()> askOpenPath;
    std::function<QString(const QString& suggested)> askSavePath;
    std::function<Answer()> askSaveChanges;
    std::function<void(const QString& message)> showError;
    // Called whenever the title, the modified mark or the recent list change.
    std::function<void()> changed;

private:
    void setFile(const QString& path, const PlanDocument& doc);
    void addRecent(const QString& path);
    void writeRecent(const QStringList& list);

    PlanStore& store_;
    PlanUndo& undo_;
    Settings& settings_;
    QWidget* window_;
    QString path_;
    PlanSnapshot baseline_;  // the plan as its file holds it (the defaults for an untitled plan)
    Dyn kept_ = Dyn::object();
    std::unique_ptr<StoreListener> listener_;
    bool lastModified_ = false;
};

}  // namespace nak::app
