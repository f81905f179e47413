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
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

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

// The settings file may be read only when it is a regular file of sensible
// size; QSettings would read a device or a FIFO for ever.
constexpr qint64 kMaxSettingsBytes = qint64(16) << 20;

}  // namespace

QSettingsStore::FileState QSettingsStore::fileState(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT ? FileState::missing : FileState::foreign;
    if (S_ISLNK(st.st_mode) && ::stat(QFile::encodeName(path).constData(), &st) != 0) return FileState::foreign;
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxSettingsBytes) return FileState::foreign;
    QSettings probe(path, QSettings::IniFormat);
    probe.allKeys();
    return probe.status() == QSettings::NoError ? FileState::regular : FileState::damaged;
}

QSettingsStore::QSettingsStore() {
#ifdef Q_OS_WIN
    fileBased_ = false;  // the registry takes each value whole
    s_ = std::make_unique<QSettings>(QStringLiteral("Tarvi"), QStringLiteral("Nakshara"));
    path_ = s_->fileName();
#else
    // The file the platform's settings use, named without letting QSettings
    // open it first (it reads the file as it is constructed).
    path_ = settingsPath();
    open();
#endif
    worker_ = std::thread([this] { run(); });
}

QSettingsStore::QSettingsStore(const QString& iniPath) : path_(iniPath) {
    open();
    worker_ = std::thread([this] { run(); });
}

QString QSettingsStore::settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tarvi/Nakshara.conf");
}

void QSettingsStore::open() {
    // Nothing of a device, a FIFO or an oversized file is read: the settings
    // then start empty, and the first write puts a proper file in its place.
    const FileState st = fileState(path_);
    if (st == FileState::foreign) return;
    s_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    path_ = s_->fileName();
    // (later readers of the same file in this process get QSettings' cached
    // copy and no longer see a format error: remember it here)
    s_->allKeys();
    damagedAtOpen_ = st == FileState::damaged || s_->status() != QSettings::NoError;
}

void QSettingsStore::onWriteFailure(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_);
    onFailure_ = std::move(fn);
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
    if (!s_) return std::nullopt;
    // A format error elsewhere in the file leaves every whole key readable.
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
        if (!ok && onFailure_ && !toldFailure_) {
            toldFailure_ = true;
            auto tell = onFailure_;
            lock.unlock();
            tell();
            lock.lock();
        }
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

    // 1. What the file holds now. Keys written by others stay; a file that
    //    cannot be read whole (a format error, a device or FIFO in its place,
    //    more than the cap) is kept aside once as "….damaged" before it is
    //    replaced, and only the keys it still gives are carried over.
    std::map<QString, QVariant> carried;
    FileState st = fileState(path_);
    if (st == FileState::regular && damagedAtOpen_ && !keptAside_) st = FileState::damaged;
    if (st == FileState::regular || st == FileState::damaged) {
        QSettings now(path_, QSettings::IniFormat);
        for (const QString& k : now.allKeys()) carried[k] = now.value(k);
    }
    if ((st == FileState::damaged || st == FileState::foreign) && !keptAside_) {
        const QString aside = path_ + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (st == FileState::damaged) QFile::copy(path_, aside);
        else std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData());
        keptAside_ = true;
    }
    std::map<QString, QVariant> own;
    for (const auto& [k, v] : values) own[QString::fromStdString(k)] = QString::fromStdString(v);

    // 2. The new file, written afresh, then read back under a name never
    //    read before (QSettings keeps what it parsed per file name). The
    //    program's own values must come back exactly; a carried value that
    //    does not survive the round trip (a stray line, junk) is dropped and
    //    the file written again without it, so it never stops a save.
    for (int round = 0; round < 2; ++round) {
        std::map<QString, QVariant> want = carried;
        for (const auto& [k, v] : own) want[k] = v;
        QFile::remove(draft);
        {
            QSettings d(draft, QSettings::IniFormat);
            for (const auto& [k, v] : want) d.setValue(k, v);
            d.sync();
            if (d.status() != QSettings::NoError) return fail();
        }
        if (std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(check).constData()) != 0) return fail();
        std::vector<QString> lost;
        {
            QSettings c(check, QSettings::IniFormat);
            if (c.status() != QSettings::NoError) return fail();
            for (const auto& [k, v] : own)
                if (c.value(k) != v) return fail();
            for (const auto& [k, v] : carried)
                if (!c.contains(k) || c.value(k) != v) lost.push_back(k);
            if (lost.empty() && c.allKeys().size() != static_cast<qsizetype>(want.size())) lost.push_back(QString());
        }
        if (lost.empty()) break;
        if (round == 1) return fail();
        for (const QString& k : lost) carried.erase(k);
        if (lost.size() == 1 && lost.front().isEmpty()) carried.clear();  // keys came back that were not written
        QFile::remove(check);
    }
    // 3. Put it in place in one step.
    if (std::rename(QFile::encodeName(check).constData(), QFile::encodeName(path_).constData()) != 0) return fail();
    return true;
}

}  // namespace nak
