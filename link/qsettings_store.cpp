// The key-value settings on QSettings. QSettings rewrites its file in place
// and does not notice a write cut short (a full disk, a file size limit):
// the file is then truncated and every setting in it lost. So each write
// goes to a fresh file beside the real one, is read back, and replaces the
// real file with one rename.
#include "link/qsettings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace nak {

namespace {

int nextTemp() {
    static int n = 0;
    return ++n;
}

QString tempBeside(const QString& path, const char* tag) {
    const QFileInfo fi(path);
    return fi.absolutePath() + "/." + fi.fileName() + "." + tag + QString::number(QCoreApplication::applicationPid()) +
           "." + QString::number(nextTemp());
}

}  // namespace

QSettingsStore::QSettingsStore() : s_(std::make_unique<QSettings>(QStringLiteral("Tarvi"), QStringLiteral("Nakshara"))) {
#ifdef Q_OS_WIN
    fileBased_ = false;  // the registry writes each value whole
#endif
}

QSettingsStore::QSettingsStore(const QString& iniPath) : s_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

std::optional<std::string> QSettingsStore::readText(const std::string& key) {
    if (auto it = written_.find(key); it != written_.end()) return it->second;
    if (s_->status() == QSettings::FormatError) throw SettingsError("settings file is damaged");
    const QVariant v = s_->value(QString::fromStdString(key));
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

bool QSettingsStore::writeText(const std::string& key, const std::string& text) {
    const QString k = QString::fromStdString(key);
    const QString v = QString::fromStdString(text);
    bool ok = false;
    if (fileBased_) {
        ok = writeFile(k, v);
    } else {
        s_->setValue(k, v);
        s_->sync();
        ok = s_->status() == QSettings::NoError;
    }
    if (ok) written_[key] = text;
    return ok;
}

bool QSettingsStore::writeFile(const QString& key, const QString& value) {
    const QString path = s_->fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString draft = tempBeside(path, "w");
    const QString check = tempBeside(path, "v");
    auto fail = [&]() {
        QFile::remove(draft);
        QFile::remove(check);
        return false;
    };

    // 1. The new file: the settings as they are on disk (with what this
    //    object wrote) and the one value changed. The copy has a name never
    //    read before, so QSettings parses it afresh (it keeps what it parsed
    //    per file name).
    if (QFile::exists(path) && !QFile::copy(path, draft)) return fail();
    std::map<QString, QVariant> want;
    {
        QSettings d(draft, QSettings::IniFormat);
        if (d.status() != QSettings::NoError) return fail();
        for (const QString& k : d.allKeys()) want[k] = d.value(k);
        // a copy that lost keys is no base for the new file
        for (const QString& k : s_->allKeys())
            if (!want.count(k)) return fail();
        for (const auto& [k, v] : written_) want[QString::fromStdString(k)] = QString::fromStdString(v);
        want[key] = value;
        for (const auto& [k, v] : want) d.setValue(k, v);
        d.sync();
        if (d.status() != QSettings::NoError) return fail();
    }
    // 2. Read it back, again under a new name, and compare every value.
    if (std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(check).constData()) != 0) return fail();
    {
        QSettings c(check, QSettings::IniFormat);
        if (c.status() != QSettings::NoError || c.allKeys().size() != static_cast<qsizetype>(want.size())) return fail();
        for (const auto& [k, v] : want)
            if (c.value(k) != v) return fail();
    }
    // 3. Put it in place in one step.
    if (std::rename(QFile::encodeName(check).constData(), QFile::encodeName(path).constData()) != 0) return fail();
    return true;
}

}  // namespace nak
