/*
 * Turns a downloaded archive into a separate installer process. tarviApplyUpdate copies the
 * archive to a file of its own while hashing it, checks that copy as an archive, writes a script
 * for the platform with the paths quoted into it, and starts the script detached. The script waits
 * up to about two minutes for this process id to go, then unpacks and copies. The same call can be
 * parked in the exit hook, a single slot in the link's state, to run when the program closes.
 */
#include "link/tarvi_installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QProcess>
#include <cerrno>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/tarvi_archive.h"
#include "link/tarvi_env.h"
#include "link/tarvi_update.h"
#include "link/tarvi_state.h"

namespace nak {

namespace {

// Returned by reference, so callers test, replace or move out the slot itself.
std::function<void()>& exitHook(TarviLink& link) { return link.state().update.exitHook; }

// A function set in tarviEnv takes over the whole call and its answer is returned as it is. True
// means the process was started, not that its script succeeded.
bool startDetached(TarviLink& link, const QString& program, const QStringList& args) {
    if (const auto& f = tarviEnv(link).startDetached) return f(program, args);
    return QProcess::startDetached(program, args);
}

}  // namespace

// Works on UTF-8 bytes: U+2018 to U+201B are E2 80 98 to E2 80 9B, so the last byte decides. For
// example it's becomes 'it''s', and an empty string becomes ''.
std::string psQuote(const std::string& s) {
    std::string q = "'";
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, because a plain char may be negative and would then not compare equal to 0xE2.
        const unsigned char c = s[i];
        if (c == '\'') {
            q += "''";
        } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                   static_cast<unsigned char>(s[i + 2]) >= 0x98 && static_cast<unsigned char>(s[i + 2]) <= 0x9B) {
            q += s.substr(i, 3) + s.substr(i, 3);  // ‘ ’ ‚ ‛ end a quoted string too
            // These two and the loop's own step pass all three bytes of the character.
            i += 2;
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "'";
}

// Nothing can be escaped inside single quotes in sh, so a quote closes the word, adds \' and opens
// it again: it's becomes 'it'\''s'. Characters such as $ and backquotes stay literal.
std::string shQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// Only builds the text. The paths are assigned to variables once, quoted, so the later lines need
// no quoting of their own.
std::string tarviApplyScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                             const std::string& work, const std::string& zip) {
    // -ErrorAction Stop makes a failed unpacking reach the catch block, which appends the reason
    // to the log beside the zip. Robocopy reports success with codes below 8 (1 means files were
    // copied), so only 8 and above throw. The zip is removed last, so a failure before that leaves
    // it in place.
    std::vector<std::string> lines = {
        "$zip = " + psQuote(zip) + "; $work = " + psQuote(work) + "; $dest = " + psQuote(dest) + "; $exe = " + psQuote(exe),
        "Wait-Process -Id " + std::to_string(pid) + " -Timeout 120 -ErrorAction SilentlyContinue",
        "Start-Sleep -Milliseconds 700",
        "try {",
        "  if (Test-Path -LiteralPath $work) { Remove-Item -LiteralPath $work -Recurse -Force }",
        "  Expand-Archive -LiteralPath $zip -DestinationPath $work -Force -ErrorAction Stop",
        "  $src = Get-ChildItem -LiteralPath $work -Directory | Select-Object -First 1",
        "  if (-not $src) { throw 'empty update' }",
        "  robocopy $src.FullName $dest /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null",
        "  if ($LASTEXITCODE -ge 8) { throw \"copy failed (robocopy $LASTEXITCODE)\" }",
        "  Remove-Item -LiteralPath $work -Recurse -Force -ErrorAction SilentlyContinue",
        "  Remove-Item -LiteralPath $zip -Force -ErrorAction SilentlyContinue",
        "} catch {",
        "  Add-Content -LiteralPath ($zip + '.log') -Value ((Get-Date -Format 'yyyy-MM-dd HH:mm:ss') + ' ' + $_)",
        "}",
    };
    // Stands after the try block, so the program starts again even when the update failed.
    if (restart) lines.push_back("Start-Process -FilePath $exe");
    std::string out;
    // The separator goes before each line but the first, so the text has no line break at its end.
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

// The steps sit in a shell function, so that "return 1" leaves them at the first failure while the
// script still goes on to the restart line.
std::string tarviApplyShellScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                                  const std::string& work, const std::string& zip, const std::string& unpacker,
                                  long long maxBytes) {
    std::string s;
    s += "#!/bin/sh\n";
    s += "PATH=/usr/local/bin:/usr/bin:/bin; export PATH\n";
    s += "zip=" + shQuote(zip) + "; work=" + shQuote(work) + "; dest=" + shQuote(dest) + "; exe=" + shQuote(exe) +
         "; unpack=" + shQuote(unpacker) + "\n";
    s += "i=0\n";
    // kill -0 sends no signal and only tests the process id. The counter ends the wait after 120
    // sleeps of one second.
    s += "while kill -0 " + std::to_string(pid) + " 2>/dev/null && [ \"$i\" -lt 120 ]; do sleep 1; i=$((i + 1)); done\n";
    s += "sleep 1\n";
    s += "log() { printf '%s %s\\n' \"$(date '+%Y-%m-%d %H:%M:%S')\" \"$1\" >> \"$zip.log\"; }\n";
    s += "update() {\n";
    // -e follows links and is false for a dangling one, hence the extra -L. A folder left from an
    // earlier run has to go, or the search below could pick an old folder from it.
    s += "  if [ -e \"$work\" ] || [ -L \"$work\" ]; then rm -rf -- \"$work\" || { log 'cannot remove the work folder'; return 1; }; fi\n";
    // $? is expanded while log's argument is built, so it still holds the unpacker's exit status.
    s += "  \"$unpack\" unpack \"$zip\" \"$work\"" + (maxBytes > 0 ? " --max " + std::to_string(maxBytes) : std::string()) +
         " || { log \"unpack failed ($?)\"; return 1; }\n";
    s += "  src=''\n";
    // Takes the first real folder in glob order and passes over links. In an empty work folder the
    // pattern stays unexpanded, fails the -d test and leaves src empty.
    s += "  for d in \"$work\"/*; do if [ -d \"$d\" ] && [ ! -L \"$d\" ]; then src=$d; break; fi; done\n";
    s += "  [ -n \"$src\" ] || { log 'empty update'; return 1; }\n";
    s += "  \"$unpack\" copy-tree \"$src\" \"$dest\" || { log \"copy failed ($?)\"; return 1; }\n";
    // Reached only after a complete copy; any earlier return keeps the zip.
    s += "  rm -rf -- \"$work\"\n";
    s += "  rm -f -- \"$zip\"\n";
    s += "}\n";
    s += "update\n";
    // Runs in the background with its streams detached, so the script can end while the program
    // goes on.
    if (restart) s += "\"$exe\" </dev/null >/dev/null 2>&1 &\n";
    return s;
}

namespace {

// A new file at `path` (an old one there is removed first): created with
// O_EXCL, so nothing planted at the name is followed or reused.
int createNew(const QString& path, mode_t mode) {
    // The result of unlink is ignored: a missing file is the normal case, and if an old one could
    // not be removed, O_EXCL makes the open fail.
    const QByteArray p = QFile::encodeName(path);
    ::unlink(p.constData());
    return ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// write may take less than it was given, so pointer and count move on by what it took: 65536 bytes
// with 4096 written leave 61440 for the next turn. With n 0 it succeeds without writing.
bool writeAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, data, n);
        if (k < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since repeating a write that makes no progress could loop
        // for ever.
        if (k <= 0) return false;
        data += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// Copies the archive, from one descriptor, to `staged` while hashing it;
// true when its size and digest are the expected ones.
bool stage(const QString& archive, const QString& staged, const TarviArchiveExpect& expect) {
    const int in = ::open(QFile::encodeName(archive).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    // Asks the open descriptor, not the path, so type and size belong to the very file that is
    // read below. A wrong size is refused before anything is hashed.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != expect.size) {
        ::close(in);
        return false;
    }
    const int out = createNew(staged, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    long long count = 0;
    bool ok = true;
    char buf[65536];
    // A read of 0 is the end of the file; an interrupted read is repeated with ok still true.
    for (ssize_t n; ok && (n = ::read(in, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        h.addData(QByteArrayView(buf, n));
        count += n;
        // Stops as soon as the file proves longer than expected, before the chunk that goes over
        // is written.
        ok = count <= expect.size && writeAll(out, buf, static_cast<size_t>(n));
    }
    // close comes first in the condition so that it runs even after a failure; it can also report
    // a late write error.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    // The count is compared again because the file may have become shorter since fstat. toHex
    // gives lower-case digits, so the expected digest must be lower-case as well.
    ok = ok && count == expect.size && h.result().toHex().toStdString() == expect.sha256;
    if (!ok) QFile::remove(staged);
    return ok;
}

}  // namespace

bool tarviApplyUpdate(TarviLink& link, const QString& archive, long long build, bool restart, const TarviArchiveExpect& expect) {
    // 64 hex digits are the 32 bytes of a SHA-256. A default TarviArchiveExpect is refused here.
    if (expect.size <= 0 || expect.sha256.size() != 64) return false;
    // Only an archive in the program's own update folder.
    const QString dir = tarviUpdateDir(link);
    if (dir.isEmpty()) return false;
    const QFileInfo zi(archive);
    // Both folders are compared with links and ".." resolved. Only the direct parent counts, so an
    // archive in a subfolder is refused.
    if (QFileInfo(zi.absolutePath()).canonicalFilePath() != QFileInfo(dir).canonicalFilePath() || zi.isSymLink() ||
        !zi.isFile())
        return false;
    // The name is fixed, so a new attempt replaces the copy left by an earlier one.
    const QString staged = dir + "/" + kTarviSelfId + "-install.zip";
    // From here on only the staged copy is used; a later change to the original archive has no
    // effect on what is installed.
    if (!stage(archive, staged, expect)) return false;
    // A 10 MiB archive may unpack to 80 MiB, a 1 MiB one to 16 MiB. The shell script gets the same
    // cap.
    const long long maxBytes = tarviUnpackCap(expect.size);
    // An empty result means that the archive was accepted.
    if (!tarviCheckArchive(QFile::encodeName(staged).toStdString(), maxBytes).empty()) {
        QFile::remove(staged);
        return false;
    }
    const QString exe = QFileInfo(tarviExePath(link)).absoluteFilePath();
    const QString dest = QFileInfo(exe).absolutePath();
#ifdef Q_OS_WIN
    const QString script = QDir::toNativeSeparators(dir + "/" + kTarviSelfId + "_apply.ps1");
    const QString work = QDir::toNativeSeparators(dir + "/unpacked_" + kTarviSelfId);
    // With the UTF-8 byte order mark Windows PowerShell reads the script as UTF-8 and not in the
    // system code page, which would spoil paths with non-ASCII letters.
    const std::string text = "\xEF\xBB\xBF" + tarviApplyScript(QDir::toNativeSeparators(dest).toStdString(),
                                                               QDir::toNativeSeparators(exe).toStdString(), tarviPid(link),
                                                               restart, work.toStdString(),
                                                               QDir::toNativeSeparators(staged).toStdString());
    const QString program = "powershell.exe";
    // -File has to come last: whatever follows the script's path is handed to the script as its
    // arguments.
    const QStringList args = {"-NoProfile", "-ExecutionPolicy", "Bypass", "-WindowStyle", "Hidden", "-File", script};
#else
    const QString script = dir + "/" + kTarviSelfId + "_apply.sh";
    const QString work = dir + "/unpacked_" + kTarviSelfId;
    // exe goes in twice, as the program to restart and as the unpacker.
    const std::string text = tarviApplyShellScript(dest.toStdString(), exe.toStdString(), tarviPid(link), restart,
                                                   work.toStdString(), staged.toStdString(), exe.toStdString(), maxBytes);
    const QString program = "/bin/sh";
    const QStringList args = {script};
#endif
    const int fd = createNew(script, 0700);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text.data(), text.size());
    // close is evaluated first, so the descriptor is released even when writing failed.
    if (::close(fd) != 0 || !written) {
        QFile::remove(script);
        return false;
    }
    // Stored before the start, so it is set before this process can end, and also when the start
    // fails.
    writeInteger(tarviSettings(link), "tarvi.update.tried", build);
    if (!startDetached(link, program, args)) return false;
    if (restart) {
        // Cleared before quitting, since a hook run on close would start a second installer.
        exitHook(link) = nullptr;  // this installer is the one
        if (const auto& q = tarviEnv(link).quit) q();
        else std::exit(0);
    }
    return true;
}

// Nothing is checked now; all checks run when the hook does, and their result is dropped. The link
// is captured by reference and must outlive the hook, the other values are copied. There is no
// restart, because the program is being closed.
void tarviInstallOnExit(TarviLink& link, const QString& archive, long long build, const TarviArchiveExpect& expect) {
    exitHook(link) = [&link, archive, build, expect] { tarviApplyUpdate(link, archive, build, false, expect); };
}

bool tarviHasExitHook(TarviLink& link) { return static_cast<bool>(exitHook(link)); }
void tarviClearExitHook(TarviLink& link) { exitHook(link) = nullptr; }

// The hook is moved out before it runs, so a second call finds the slot empty and a hook set
// meanwhile is kept. The explicit nullptr is needed because a moved-from std::function has no
// specified content.
void tarviRunExitHook(TarviLink& link) {
    auto h = std::move(exitHook(link));
    exitHook(link) = nullptr;
    if (!h) return;
    try {
        h();
    } catch (...) {
    }
}

}  // namespace nak
