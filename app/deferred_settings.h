#pragma once
// Settings whose writes are started without waiting: a write is kept in
// memory (and read back from there) and goes to the underlying settings a
// moment later, so a burst of edits costs one write to disk and the window
// repaints first. Everything left is written when this object goes away.
#include <QObject>
#include <QTimer>
#include <map>

#include "store/settings.h"

namespace nak::app {

class DeferredSettings : public QObject, public Settings {
public:
    explicit DeferredSettings(Settings& inner, int delayMs = 250, QObject* parent = nullptr);
    ~DeferredSettings() override;

    std::optional<std::string> readText(const std::string& key) override;
    bool writeText(const std::string& key, const std::string& text) override;
    // Writes everything pending now.
    void flush();
    bool pending() const { return !pending_.empty(); }

private:
    Settings& inner_;
    std::map<std::string, std::string> pending_;
    QTimer timer_;
};

}  // namespace nak::app
