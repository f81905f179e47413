/*
 * Holds writes in a map until a single-shot timer, the application's quit signal or the destructor
 * calls flush(). Reads look in that map first, so a caller sees its own write at once.
 */
#include "app/deferred_settings.h"

#include <QCoreApplication>

namespace nak::app {

DeferredSettings::DeferredSettings(Settings& inner, int delayMs, QObject* parent) : QObject(parent), inner_(inner) {
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &DeferredSettings::flush);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DeferredSettings::flush);
}

DeferredSettings::~DeferredSettings() { flush(); }

std::optional<std::string> DeferredSettings::readText(const std::string& key) {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    return inner_.readText(key);
}

bool DeferredSettings::writeText(const std::string& key, const std::string& text) {
    pending_[key] = text;
    // Restarts a running countdown: with a 250 ms delay, writes at 0 and 200 ms reach inner_ at
    // 450.
    timer_.start();
    return true;
}

void DeferredSettings::flush() {
    timer_.stop();
    // Taken out first, so a write arriving during the loop waits for the next flush.
    auto now = std::move(pending_);
    pending_.clear();
    for (const auto& [key, text] : now) {
        try {
            inner_.writeText(key, text);
        } catch (...) {
            // a failed save is silent; the next change saves again
        }
    }
}

}  // namespace nak::app
