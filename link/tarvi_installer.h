#pragma once
// Installing a downloaded update: a script, run as its own process after
// this one has exited, waits for it, unpacks the archive, copies its first
// folder over the installation and restarts the program on request. On
// Windows the script is PowerShell; elsewhere a POSIX shell script with the
// same steps, unpacking through `nakshara unpack`.
#include <QString>
#include <string>

namespace nak {

class TarviLink;

// `s` as a PowerShell single-quoted string: every quote that ends such a
// string (' and the typographic ‘ ’ ‚ ‛) doubled.
std::string psQuote(const std::string& s);
// `s` as one POSIX shell word in single quotes.
std::string shQuote(const std::string& s);

// The PowerShell installer, lines separated by CR LF.
std::string tarviApplyScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                             const std::string& work, const std::string& zip);
// The POSIX shell installer; `unpacker` is a program that unpacks with
// `unpacker unpack ZIP DIR [--max BYTES]` and copies with `unpacker
// copy-tree SRC DEST` (never following a link); maxBytes 0 leaves the
// unpacker's own cap.
std::string tarviApplyShellScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                                  const std::string& work, const std::string& zip, const std::string& unpacker,
                                  long long maxBytes = 0);

// What an archive must be to be installed: its exact size and sha256.
struct TarviArchiveExpect {
    long long size = 0;
    std::string sha256;  // lower-case hex
};

// An archive may unpack to at most eight times its own size (and 16 MiB
// whatever its size: a small archive of text compresses far better).
inline constexpr long long tarviUnpackCap(long long archiveSize) {
    return archiveSize > (2LL << 20) ? archiveSize * 8 : 16LL << 20;
}

// Starts the installer for `archive` (the build it holds). The archive must
// lie in the program's own update folder; it is opened once, and from that
// descriptor its size and sha256 are checked against `expect` while it is
// copied to the installer's own file (created new), which is then checked
// as an archive and installed. The script is written as a new file, then
// "tarvi.update.tried" stored and the script started detached; with
// restart, this process ends. False when anything was refused.
bool tarviApplyUpdate(TarviLink& link, const QString& archive, long long build, bool restart, const TarviArchiveExpect& expect);

// The hook run when the window is asked to close: replaces any earlier one.
void tarviInstallOnExit(TarviLink& link, const QString& archive, long long build, const TarviArchiveExpect& expect);
bool tarviHasExitHook(TarviLink& link);
void tarviClearExitHook(TarviLink& link);
// Runs and clears the hook (errors ignored); the window calls it on close.
void tarviRunExitHook(TarviLink& link);

}  // namespace nak
