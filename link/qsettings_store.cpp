// The key-value settings on QSettings. QSettings rewrites its file in place
// and does not notice a write cut short (a full disk, a file size limit):
// the file is then truncated and every setting in it lost. So each write
// goes to a fresh file beside the real one, is read back, and replaces the
// real file with one rename; and it runs on a thread of its own, since the
// file's locking and syncing take tens of milliseconds.
#include "link/qsettings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdio>

namespace nak {

namespace {

QString tempBeside(const QString& path, const char* tag) {
    static std::atomic<int> n{0};
    const QFileInfo fi(path);
    return fi.absolutePath() + "/." + fi.fileName() + "." + tag + QString::number(QCoreApplication::applicationPid()) +
           "." + QString::number(++n);
}

// Two stores on one file in this program write one after the other, each
// starting from what the other left.
std::mutex& fileLock(const QString& path) {
    static std::mutex guard;
    static std::map<QString, std::unique_ptr<std::mutex>> locks;
    std::lock_guard<std::mutex> g(guard);
    auto& m = locks[QFileInfo(path).absoluteFilePath()];
    if (!m) m = std::make_unique<std::mutex>();
    return *m;
}

}  // namespace

QSettingsStore::QSettingsStore() : s_(std::make_unique<QSettings>(QStringLiteral("Tarvi"), QStringLiteral("Nakshara"))) {
#ifdef Q_OS_WIN
    fileBased_ = false;  // the registry takes each value whole
#endif
    path_ = s_->fileName();
    worker_ = std::thread([this] { run(); });
}

QSettingsStore::QSettingsStore(const QString& iniPath)
    : s_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)), path_(s_->fileName()) {
    worker_ = std::thread([this] { run(); });
}

QSettingsStore::~QSettingsStore() {
    flush();
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    worker_.join();
}

std::optional<std::string> QSettingsStore::readText(const std::string& key) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (auto it = written_.find(key); it != written_.end()) return it->second;
    }
    if (s_->status() == QSettings::FormatError) throw SettingsError("settings file is damaged");
    const QVariant v = s_->value(QString::fromStdString(key));
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

bool QSettingsStore::writeText(const std::string& key, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (stop_) return false;
        written_[key] = text;
        ++wanted_;
    }
    cv_.notify_all();
    return true;
}

bool QSettingsStore::flush() {
    std::unique_lock<std::mutex> lock(m_);
    const long long target = wanted_;
    cv_.wait(lock, [&] { return done_ >= target; });
    return ok_;
}

void QSettingsStore::run() {
    std::unique_lock<std::mutex> lock(m_);
    while (true) {
        cv_.wait(lock, [&] { return stop_ || done_ < wanted_; });
        if (done_ >= wanted_) return;  // stopping with nothing left to write
        // Everything written so far goes into one new file.
        const long long upTo = wanted_;
        const auto values = written_;
        lock.unlock();
        const bool ok = writeFile(values);
        lock.lock();
        ok_ = ok;
        done_ = upTo;
        cv_.notify_all();
    }
}

bool QSettingsStore::writeFile(const std::map<std::string, std::string>& values) {
    if (!fileBased_) {
        QSettings reg(QStringLiteral("Tarvi"), QStringLiteral("Nakshara"));
        for (const auto& [k, v] : values) reg.setValue(QString::fromStdString(k), QString::fromStdString(v));
        reg.sync();
        return reg.status() == QSettings::NoError;
    }
    std::lock_guard<std::mutex> file(fileLock(path_));
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const QString draft = tempBeside(path_, "w");
    const QString check = tempBeside(path_, "v");
    auto fail = [&]() {
        QFile::remove(draft);
        QFile::remove(check);
        return false;
    };

    // 1. The new file, written afresh: the settings as they are now, with
    //    the values this object wrote.
    std::map<QString, QVariant> want;
    {
        QSettings now(path_, QSettings::IniFormat);
        if (now.status() != QSettings::NoError) return fail();
        for (const QString& k : now.allKeys()) want[k] = now.value(k);
    }
    for (const auto& [k, v] : values) want[QString::fromStdString(k)] = QString::fromStdString(v);
    {
        QSettings d(draft, QSettings::IniFormat);
        for (const auto& [k, v] : want) d.setValue(k, v);
        d.sync();
        if (d.status() != QSettings::NoError) return fail();
    }
    // 2. Read it back under a name never read before (QSettings keeps what
    //    it parsed per file name), and compare every value.
    if (std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(check).constData()) != 0) return fail();
    {
        QSettings c(check, QSettings::IniFormat);
        if (c.status() != QSettings::NoError || c.allKeys().size() != static_cast<qsizetype>(want.size())) return fail();
        for (const auto& [k, v] : want)
            if (c.value(k) != v) return fail();
    }
    // 3. Put it in place in one step.
    if (std::rename(QFile::encodeName(check).constData(), QFile::encodeName(path_).constData()) != 0) return fail();
    return true;
}

}  // namespace nak
