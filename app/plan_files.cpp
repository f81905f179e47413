/*
 * Ties the plan in the store to a file on disk, and tells whether the two differ by comparing the
 * store's snapshot with a baseline taken when the file was last read or written. Opening and
 * saving both end in setFile, which moves path, baseline and kept data together, records the file
 * in the settings and refreshes the title. Commands that replace the plan pass through maySetAside
 * first, except load, which expects its caller to have asked. Settings that cannot be read or
 * written are passed over, so they do not stop a command.
 */
#include "app/plan_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

#include "app/components/store_page.h"
#include "app/plan_undo.h"
#include "app/text.h"
#include "link/tarvi_env.h"
#include "outside/json_read.h"
#include "settings/settings.h"

namespace nak::app {
namespace {

// The plan file reader's messages and reasons (store/plan_file.cpp), shown
// through T; listed here so the inventory of texts has them.
[[maybe_unused]] constexpr const char* kReaderTexts[] = {
    TN("Not a Nakshara plan file"),       TN("This plan was saved by a newer version"),
    TN("The plan file is damaged:"),      TN("The plan file cannot be read"),
    TN("the file is larger than 10 MB"),  TN("it is nested too deeply"),
    TN("it has too many keys"),           TN("the text is not valid JSON"),
    TN("a value has the wrong kind"),     TN("a text is too long"),
    TN("a list is too long"),             TN("the version is missing"),
    TN("the inputs are missing"),
};

QString fileFilter() { return T("Nakshara plans") + QStringLiteral(" (*.nakshara *.json)"); }

// The file reader takes the name in the system's file encoding, while the settings hold paths as
// UTF-8; the two forms are not interchangeable.
std::string localPath(const QString& p) { return QFile::encodeName(p).toStdString(); }

// The selected part is left out, so choosing another building does not mark the plan as changed.
bool sameDocument(const PlanSnapshot& a, const PlanSnapshot& b) { return a.in == b.in && a.extras == b.extras; }

}  // namespace

PlanFiles::PlanFiles(PlanStore& store, PlanUndo& undo, Settings& settings, QWidget* window)
    : QObject(window), store_(store), undo_(undo), settings_(settings), window_(window) {
    askOpenPath = [this] {
        const QString dir = path_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                            : QFileInfo(path_).absolutePath();
        return QFileDialog::getOpenFileName(window_, T("Open a plan"), dir, fileFilter());
    };
    askSavePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(window_, T("Save the plan"), suggested, fileFilter());
    };
    askSaveChanges = [this] {
        QMessageBox box(window_);
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(T("Vediza Nakshara"));
        box.setText(T("Save the changes to this plan?"));
        box.setInformativeText(displayName());
        QPushButton* save = box.addButton(plain(T("Save")), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(plain(T("Discard")), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(plain(T("Cancel")), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape or closing the box then counts as Cancel, which leaves the plan in place.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) return Answer::Save;
        if (box.clickedButton() == discard) return Answer::Discard;
        return Answer::Cancel;
    };
    showError = [this](const QString& message) { QMessageBox::warning(window_, T("Vediza Nakshara"), message); };
    // Runs on store changes but refreshes only when the modified state flips, so that typing does
    // not reset the title at each step.
    listener_ = std::make_unique<StoreListener>(store_, [this] {
        if (isModified() != lastModified_) refresh();
    });
    refresh();
}

// Defined here, where StoreListener is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PlanFiles::~PlanFiles() = default;

QString PlanFiles::displayName() const { return path_.isEmpty() ? T("Untitled plan") : QFileInfo(path_).fileName(); }

bool PlanFiles::isModified() const { return !sameDocument(store_.snapshot(), baseline_); }

void PlanFiles::refresh() {
    lastModified_ = isModified();
    if (window_) {
        // Qt shows its modified mark in place of [*], and setWindowModified needs that placeholder
        // in the title.
        window_->setWindowTitle(displayName() + QStringLiteral("[*] — ") + T("Vediza Nakshara"));
        window_->setWindowModified(lastModified_);
    }
    if (changed) changed();
}

QString PlanFiles::readFailure(const PlanRead& r) {
    QString s = T(planFaultText(r.fault));
    // Only a damaged file has a detail to add, with the field in brackets when one is known.
    if (r.fault == PlanFault::damaged) {
        s += QLatin1Char(' ') + T(r.detail);
        if (!r.field.empty()) s += QStringLiteral(" (") + qs(r.field) + QLatin1Char(')');
    }
    return s;
}

void PlanFiles::setFile(const QString& path, const PlanDocument& doc) {
    // Made absolute so that the path still holds when read back from the settings in a later run,
    // and so that the recent list can compare paths as plain text.
    path_ = QFileInfo(path).absoluteFilePath();
    // Taken from the document and not from the store: after reopenLast the plan on screen may
    // differ from its file, and that difference must show as unsaved changes.
    baseline_ = doc.state;
    kept_ = doc.kept;
    try {
        settings_.writeText(kLastKey, path_.toStdString());
    } catch (...) {
    }
    // Comes before refresh, whose changed callback may read the recent list.
    addRecent(path_);
    refresh();
}

void PlanFiles::reopenLast() {
    std::optional<std::string> last;
    try {
        last = settings_.readText(kLastKey);
    } catch (...) {
    }
    // With no saved path, or settings that failed to read, the plan stays untitled.
    if (!last || last->empty()) return;
    const QString path = QString::fromStdString(*last);
    PlanRead r = readPlanFile(localPath(path));
    if (!r.ok()) {
        // gone or spoilt since: the plan on screen stays an untitled one
        try {
            settings_.writeText(kLastKey, "");
        } catch (...) {
        }
        return;
    }
    // The further parts are not among the saved inputs: they come from the file.
    if (store_.snapshot().extras.empty() && !r.doc.state.extras.empty()) {
        // Only the extras are copied; the inputs on screen stay. Without this, a plan whose file
        // has extras would count as changed right after the start. Extras already on screen are
        // not replaced.
        PlanSnapshot s = store_.snapshot();
        s.extras = r.doc.state.extras;
        store_.restore(s);
    }
    setFile(path, r.doc);
}

bool PlanFiles::maySetAside() {
    if (!isModified()) return true;
    // With no dialog set, the answer is Cancel, so changes are not dropped unasked. Choosing Save
    // goes on only if the save succeeds; a cancelled file dialog or a failed write also keeps the
    // plan.
    switch (askSaveChanges ? askSaveChanges() : Answer::Cancel) {
    case Answer::Save: return save();
    case Answer::Discard: return true;
    case Answer::Cancel: break;
    }
    return false;
}

bool PlanFiles::newPlan() {
    if (!maySetAside()) return false;
    store_.reset();  // one step: undo brings the plot back
    path_.clear();
    baseline_ = PlanSnapshot{};
    // Otherwise data kept from the previous file would be written into the new plan's file.
    kept_ = Dyn::object();
    try {
        settings_.writeText(kLastKey, "");
    } catch (...) {
    }
    refresh();
    return true;
}

bool PlanFiles::load(const QString& path) {
    // The file is read in full before the store is touched, so a failure leaves plan, history and
    // path alone.
    PlanRead r = readPlanFile(localPath(path));
    if (!r.ok()) {
        if (showError) showError(readFailure(r));
        return false;
    }
    store_.restore(r.doc.state);
    undo_.clear();  // an opened file starts a fresh history
    setFile(path, r.doc);
    return true;
}

bool PlanFiles::openPath(const QString& path) {
    // A file that does not open asks nothing and changes nothing.
    PlanRead r = readPlanFile(localPath(path));
    if (!r.ok()) {
        if (showError) showError(readFailure(r));
        return false;
    }
    // The question may save the current plan into the very file being opened. That is why load
    // reads it again and does not reuse the result above.
    if (!maySetAside()) return false;
    return load(path);
}

bool PlanFiles::open() {
    const QString path = askOpenPath ? askOpenPath() : QString();
    if (path.isEmpty()) return false;
    return openPath(path);
}

bool PlanFiles::save() { return path_.isEmpty() ? saveAs() : writeTo(path_); }

bool PlanFiles::saveAs() {
    QString suggested = path_;
    if (suggested.isEmpty()) {
        const SavedInput& in = store_.in();
        // Up to eight significant digits without trailing zeros: 40 by 30.5 gives
        // "nakshara-40x30.5-" and then the facing.
        const QString stem = QStringLiteral("nakshara-%1x%2-%3")
                                 .arg(QString::number(in.length, 'g', 8), QString::number(in.breadth, 'g', 8),
                                      qs(in.facing));
        suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(stem + QLatin1String(kPlanExtension));
    }
    QString path = askSavePath ? askSavePath(suggested) : QString();
    if (path.isEmpty()) return false;
    // Any suffix counts: "plan" gets the extension, "plan.v2" keeps its name.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1String(kPlanExtension);
    return writeTo(path);
}

bool PlanFiles::writeTo(const QString& path) {
    PlanDocument doc;
    doc.state = store_.snapshot();
    // Which building is selected is a matter of the view, so the file always gets 0.
    doc.state.selectedPart = 0;
    doc.name = QFileInfo(path).completeBaseName().toStdString();
    // Hands back what was kept when the file was read, so that saving does not lose it.
    doc.kept = kept_;
    const std::string text =
        planFileText(doc, Dyn(kTarviBuild), QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString());
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    // A short write counts as a failure. QSaveFile writes to a temporary file that replaces the
    // target only on commit, so the old file survives up to that point.
    if (ok) ok = f.write(text.data(), qint64(text.size())) == qint64(text.size());
    if (ok) ok = f.commit();
    else f.cancelWriting();
    if (!ok) {
        if (showError) showError(T("Could not save the plan:") + QLatin1Char(' ') + f.errorString());
        return false;
    }
    // Reached only after a commit; a failed save leaves the old baseline and the plan still counts
    // as modified.
    setFile(path, doc);
    return true;
}

QStringList PlanFiles::recent() const {
    QStringList out;
    std::optional<std::string> text;
    try {
        text = settings_.readText(kRecentKey);
    } catch (...) {
    }
    if (!text) return out;
    const JsonRead r = readJson(*text, kSmallRecordLimits);
    // Text that is not a JSON list gives an empty list. Within a list, entries that are not
    // strings, are empty or repeat an earlier one are skipped, and reading stops adding at
    // kRecentMax.
    if (!r.ok() || !r.value.is_array()) return out;
    for (const Dyn& e : r.value)
        if (e.is_string() && out.size() < kRecentMax) {
            const QString p = QString::fromStdString(e.get<std::string>());
            if (!p.isEmpty() && !out.contains(p)) out << p;
        }
    return out;
}

// The list is not held in memory, so if this write fails the next recent() returns the previous
// one.
void PlanFiles::writeRecent(const QStringList& list) {
    Dyn a = Dyn::array();
    for (const QString& p : list) a.push_back(p.toStdString());
    try {
        settings_.writeText(kRecentKey, writeJson(a));
    } catch (...) {
    }
}

void PlanFiles::addRecent(const QString& path) {
    QStringList list = recent();
    // Removing first makes a known file move to the front: reopening the third of ten keeps ten,
    // while an eleventh file pushes out the oldest.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentMax) list.removeLast();
    writeRecent(list);
}

void PlanFiles::clearRecent() {
    writeRecent({});
    // Called directly, since the title and the modified mark are unaffected.
    if (changed) changed();
}

}  // namespace nak::app
