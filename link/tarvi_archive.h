#pragma once
// Update archives: checked before they are installed, and unpacked (off
// Windows) by the installer through `nakshara unpack`.
#include <string>

namespace nak {

// The most an archive may unpack to when no cap is given.
inline constexpr long long kTarviMaxUnpackedBytes = 8LL << 30;

// The empty text when the zip archive at `path` is whole (its central
// directory present, every entry's checksum right), every entry stays inside
// the folder it is unpacked into (no absolute name, no "..") and is a file or
// a folder (links of either kind are refused), and all of them together
// unpack to at most maxBytes; else why not.
std::string tarviCheckArchive(const std::string& path, long long maxBytes = kTarviMaxUnpackedBytes);
// Checks, then unpacks the archive into `dir` (created when missing; links
// above it are fine). Modes lose set-uid, set-gid, sticky and group or other
// write bits; the owner's execute bit stays. The empty text on success.
std::string tarviUnpack(const std::string& zip, const std::string& dir, long long maxBytes = kTarviMaxUnpackedBytes);
// Copies the folder src over dest (the installer's copy): files replace
// files through a new file and a rename, so a link standing in dest is
// replaced, never written through; a link in src is refused. The empty text
// on success.
std::string tarviCopyTree(const std::string& src, const std::string& dest);
// True for an entry name that stays inside the folder: relative, no drive,
// no ".." component ("/" and "\" both separate).
bool tarviSafeEntryName(const std::string& name);
// True when a link stored at `name` pointing to `target` stays inside the folder.
bool tarviSafeLinkTarget(const std::string& name, const std::string& target);

}  // namespace nak
