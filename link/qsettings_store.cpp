// The key-value settings on QSettings. QSettings writes its file through a
// temporary file that replaces the old one (atomic sync is required), so a
// write is whole or not done; one that is not done is undone in memory too.
#include "link/qsettings_store.h"

namespace nak {

QSettingsStore::QSettingsStore() : s_(std::make_unique<QSettings>(QStringLiteral("Tarvi"), QStringLiteral("Nakshara"))) {
    s_->setAtomicSyncRequired(true);
}

QSettingsStore::QSettingsStore(const QString& iniPath) : s_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {
    s_->setAtomicSyncRequired(true);
}

std::optional<std::string> QSettingsStore::readText(const std::string& key) {
    if (s_->status() == QSettings::FormatError) throw SettingsError("settings file is damaged");
    const QVariant v = s_->value(QString::fromStdString(key));
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

bool QSettingsStore::writeText(const std::string& key, const std::string& text) {
    const QString k = QString::fromStdString(key);
    const QVariant before = s_->value(k);
    s_->setValue(k, QString::fromStdString(text));
    s_->sync();
    if (s_->status() == QSettings::NoError) return true;
    if (before.isValid()) s_->setValue(k, before);
    else s_->remove(k);
    return false;
}

}  // namespace nak
