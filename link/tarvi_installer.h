#pragma once
// Installing a downloaded update: a script, run as its own process after
// this one has exited, waits for it, unpacks the archive, copies its first
// folder over the installation and restarts the program on request. On
// Windows the script is PowerShell; elsewhere a POSIX shell script with the
// same steps, unpacking through `nakshara unpack`.
#include <QString>
#include <string>

namespace nak {

// `s` as a PowerShell single-quoted string: every quote that ends such a
// string (' and the typographic ‘ ’ ‚ ‛) doubled.
std::string psQuote(const std::string& s);
// `s` as one POSIX shell word in single quotes.
std::string shQuote(const std::string& s);

// The PowerShell installer, lines separated by CR LF.
std::string tarviApplyScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                             const std::string& work, const std::string& zip);
// The POSIX shell installer; `unpacker` is a program that unpacks with
// `unpacker unpack ZIP DIR`.
std::string tarviApplyShellScript(const std::string& dest, const std::string& exe, long long pid, bool restart,
                                  const std::string& work, const std::string& zip, const std::string& unpacker);

// Starts the installer for `archive` (the build it holds): checks the
// archive, writes the script beside it, stores "tarvi.update.tried" and
// starts the script detached; with restart, ends this process. False when
// the archive was refused or the script could not be written or started.
bool tarviApplyUpdate(const QString& archive, long long build, bool restart);

// The hook run when the window is asked to close: replaces any earlier one.
void tarviInstallOnExit(const QString& archive, long long build);
bool tarviHasExitHook();
void tarviClearExitHook();
// Runs and clears the hook (errors ignored); the window calls it on close.
void tarviRunExitHook();

}  // namespace nak
