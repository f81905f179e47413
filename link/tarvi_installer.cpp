/*
 * Turns a checked update archive into a running installer script and, when asked, ends this
 * process so that the script can replace its files. tarviApplyUpdate works out the paths, writes
 * the platform's script beside the archive and starts it detached; the two script builders only
 * return text. An install can also be put off: tarviInstallOnExit keeps a closure in the single
 * exit hook, and tarviRunExitHook runs it later. Both ways go through tarviApplyUpdate.
 */
#include "link/tarvi_installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <functional>

#include "link/tarvi_archive.h"
#include "link/tarvi_env.h"

namespace nak {

namespace {

std::function<void()>& exitHook() {
    static std::function<void()> h;
    return h;
}

bool startDetached(const QString& program, const QStringList& args) {
    if (const auto& f = tarviEnv().startDetached) return f(program, args);
    return QProcess::startDetached(program, args);
}

}  // namespace

// Works on UTF-8 bytes: the four typographic quotes are E2 80 98 to E2 80 9B, so such a triple is
// copied twice as a whole and the index skips its last two bytes. The byte is held as unsigned
// because a signed char would never equal 0xE2. For example, it's becomes 'it''s'.
std::string psQuote(const std::string& s) {
    std::string q = "'";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = s[i];
        if (c == '\'') {
            q += "''";
        } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                   static_cast<unsigned char>(s[i + 2]) >= 0x98 && static_cast<unsigned char>(s[i + 2]) <= 0x9B) {
            q += s.substr(i, 3) + s.substr(i, 3);  // ‘ ’ ‚ ‛ end a quoted string too
            i += 2;
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "'";
}

// Nothing can be escaped inside single quotes in sh, so a quote closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string shQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

std::string tarviApplyScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                             const std::string& work, const std::string& zip) {
    // A leftover work folder is removed first, or an old folder in it could be picked as the
    // source. Robocopy exit codes below 8 mean success, for example 1 for files copied, so only 8
    // and up throw. Files the archive lacks stay in $dest. The archive is deleted after the copy,
    // so a failed copy leaves it in place with a log beside it.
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
    // Stands after the try block, so the program is started again even when the update failed and
    // was logged.
    if (restart) lines.push_back("Start-Process -FilePath $exe");
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

std::string tarviApplyShellScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                                  const std::string& work, const std::string& zip, const std::string& unpacker) {
    std::string s;
    s += "#!/bin/sh\n";
    s += "PATH=/usr/local/bin:/usr/bin:/bin; export PATH\n";
    s += "zip=" + shQuote(zip) + "; work=" + shQuote(work) + "; dest=" + shQuote(dest) + "; exe=" + shQuote(exe) +
         "; unpack=" + shQuote(unpacker) + "\n";
    s += "i=0\n";
    // kill -0 sends no signal and only tells whether the process can be found; the counter ends
    // the wait after about 120 seconds.
    s += "while kill -0 " + std::to_string(pid) + " 2>/dev/null && [ \"$i\" -lt 120 ]; do sleep 1; i=$((i + 1)); done\n";
    s += "sleep 1\n";
    s += "log() { printf '%s %s\\n' \"$(date '+%Y-%m-%d %H:%M:%S')\" \"$1\" >> \"$zip.log\"; }\n";
    s += "update() {\n";
    // -e is false for a link whose target is gone, so -L is tested as well.
    s += "  if [ -e \"$work\" ] || [ -L \"$work\" ]; then rm -rf -- \"$work\" || { log 'cannot remove the work folder'; return 1; }; fi\n";
    s += "  \"$unpack\" unpack \"$zip\" \"$work\" || { log \"unpack failed ($?)\"; return 1; }\n";
    s += "  src=''\n";
    // In an empty folder the pattern stays unexpanded and fails the -d test, which leaves src
    // empty for the check below.
    s += "  for d in \"$work\"/*; do if [ -d \"$d\" ] && [ ! -L \"$d\" ]; then src=$d; break; fi; done\n";
    s += "  [ -n \"$src\" ] || { log 'empty update'; return 1; }\n";
    s += "  cp -R -- \"$src\"/. \"$dest\"/ || { log \"copy failed (cp $?)\"; return 1; }\n";
    s += "  rm -rf -- \"$work\"\n";
    s += "  rm -f -- \"$zip\"\n";
    s += "}\n";
    s += "update\n";
    if (restart) s += "\"$exe\" </dev/null >/dev/null 2>&1 &\n";
    return s;
}

bool tarviApplyUpdate(const QString& archive, long long build, bool restart) {
    const QFileInfo zi(archive);
    if (!zi.isFile() || !tarviCheckArchive(archive.toStdString()).empty()) return false;
    const QString exe = QFileInfo(tarviExePath()).absoluteFilePath();
    const QString dest = QFileInfo(exe).absolutePath();
    const QString dir = zi.absolutePath();
#ifdef Q_OS_WIN
    const QString script = QDir::toNativeSeparators(dir + "/" + kTarviSelfId + "_apply.ps1");
    const QString work = QDir::toNativeSeparators(dir + "/unpacked_" + kTarviSelfId);
    // Windows PowerShell reads a script without a byte order mark in the system code page, which
    // would garble non-ASCII paths.
    const std::string text = "\xEF\xBB\xBF" + tarviApplyScript(QDir::toNativeSeparators(dest).toStdString(),
                                                               QDir::toNativeSeparators(exe).toStdString(), tarviPid(),
                                                               restart, work.toStdString(),
                                                               QDir::toNativeSeparators(zi.absoluteFilePath()).toStdString());
    const QString program = "powershell.exe";
    const QStringList args = {"-NoProfile", "-ExecutionPolicy", "Bypass", "-WindowStyle", "Hidden", "-File", script};
#else
    const QString script = dir + "/" + kTarviSelfId + "_apply.sh";
    const QString work = dir + "/unpacked_" + kTarviSelfId;
    const std::string text = tarviApplyShellScript(dest.toStdString(), exe.toStdString(), tarviPid(), restart,
                                                   work.toStdString(), zi.absoluteFilePath().toStdString(),
                                                   exe.toStdString());
    const QString program = "/bin/sh";
    const QStringList args = {script};
#endif
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    f.close();
    if (!written) return false;
    // Stored before the start, so pendingInstall does not retry this build by itself at the next
    // launch if the script fails.
    writeInteger(tarviSettings(), "tarvi.update.tried", build);
    if (!startDetached(program, args)) return false;
    if (restart) {
        // If quitting runs the exit hook, it must find nothing, or a second installer would be
        // started.
        exitHook() = nullptr;  // this installer is the one
        if (const auto& q = tarviEnv().quit) q();
        else std::exit(0);
    }
    return true;
}

void tarviInstallOnExit(const QString& archive, long long build) {
    exitHook() = [archive, build] { tarviApplyUpdate(archive, build, false); };
}

bool tarviHasExitHook() { return static_cast<bool>(exitHook()); }
void tarviClearExitHook() { exitHook() = nullptr; }

void tarviRunExitHook() {
    // Taken out and cleared before the call, so a nested run finds no hook. The explicit clear is
    // needed because a moved-from std::function has no specified content.
    auto h = std::move(exitHook());
    exitHook() = nullptr;
    if (!h) return;
    try {
        h();
    } catch (...) {
    }
}

}  // namespace nak
