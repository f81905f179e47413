#pragma once
// The program's key-value settings on the platform's settings store.
#include <QSettings>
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
    // Written through to the file at once; a write the file does not take is
    // undone, so the previous value stays.
    bool writeText(const std::string& key, const std::string& text) override;

    QSettings& qsettings() { return *s_; }

private:
    std::unique_ptr<QSettings> s_;
};

}  // namespace nak
