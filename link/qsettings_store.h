#pragma once
// The program's key-value settings on the platform's settings store.
#include <QSettings>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "settings/settings.h"

namespace nak {

// Writes are started without waiting: a setter of the store never waits for
// the disk. A background thread puts the newest values in the file; a burst
// of changes ends with the last one written. A settings file is never
// rewritten in place: the new file is written beside it, read back, and only
// then put in its place, so a full disk or a cut-off write leaves the
// previous file as it was. Reads see every value written by this object at
// once. The destructor waits for the last write.
class QSettingsStore : public Settings {
public:
    // The user's settings of this program.
    QSettingsStore();
    // An INI file at path (tests, portable use).
    explicit QSettingsStore(const QString& iniPath);
    ~QSettingsStore() override;

    std::optional<std::string> readText(const std::string& key) override;
    // Starts the write; false only when it cannot be started.
    bool writeText(const std::string& key, const std::string& text) override;

    // Waits until every value written so far is in the file (or a write of
    // it failed); true when the file holds them all.
    bool flush();

    // Called once, on the writing thread, the first time a write fails
    // (the settings cannot be written at all): the window tells the user.
    void onWriteFailure(std::function<void()> fn);

    // What is at a settings path: nothing, a whole INI file, an INI file with
    // a format error (its whole keys still read), or something that must not
    // be read (a device, a FIFO, a folder, a file over 16 MiB).
    enum class FileState { missing, regular, damaged, foreign };
    static FileState fileState(const QString& path);
    // The user's settings file (not on Windows, where the registry holds them).
    static QString settingsPath();

private:
    void open();
    void run();
    bool writeFile(const std::map<std::string, std::string>& values);

    std::unique_ptr<QSettings> s_;  // read on the thread that owns this object; null: nothing readable
    QString path_;
    bool fileBased_ = true;

    std::mutex m_;
    std::condition_variable cv_;
    std::map<std::string, std::string> written_;  // every value this object wrote
    long long wanted_ = 0;                        // writes started
    long long done_ = 0;                          // writes the thread has finished
    bool ok_ = true;                              // the last finished write succeeded
    bool stop_ = false;
    bool damagedAtOpen_ = false;  // the file had a format error when this store opened it
    bool keptAside_ = false;     // the damaged file was copied to "….damaged"
    bool toldFailure_ = false;
    std::function<void()> onFailure_;
    std::thread worker_;
};

}  // namespace nak
