#pragma once
// The program's key-value settings on the platform's settings store.
#include <QSettings>
#include <map>
#include <memory>

#include "store/settings.h"

namespace nak {

class QSettingsStore : public Settings {
public:
    // The user's settings of this program.
    QSettingsStore();
    // An INI file at path (tests, portable use).
    explicit QSettingsStore(const QString& iniPath);

    std::optional<std::string> readText(const std::string& key) override;
    // Whole or not at all. A settings file is never rewritten in place: the
    // new file is written beside it, read back, and only then put in its
    // place, so a full disk or a cut-off write leaves the previous file.
    bool writeText(const std::string& key, const std::string& text) override;

private:
    bool writeFile(const QString& key, const QString& value);

    std::unique_ptr<QSettings> s_;
    bool fileBased_ = true;
    std::map<std::string, std::string> written_;  // what this object wrote, newest first
};

}  // namespace nak
