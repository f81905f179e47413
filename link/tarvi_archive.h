#pragma once
// Update archives: checked before they are installed, and unpacked (off
// Windows) by the installer through `nakshara unpack`.
#include <string>

namespace nak {

// The empty text when every entry of the zip archive at `path` stays inside
// the folder it is unpacked into (no absolute name, no "..", no link
// pointing outside, only files, folders and links), else why not.
std::string tarviCheckArchive(const std::string& path);
// Checks, then unpacks the archive into `dir` (created when missing). The
// empty text on success, else the error.
std::string tarviUnpack(const std::string& zip, const std::string& dir);
// True for an entry name that stays inside the folder: relative, no drive,
// no ".." component ("/" and "\" both separate).
bool tarviSafeEntryName(const std::string& name);
// True when a link stored at `name` pointing to `target` stays inside the folder.
bool tarviSafeLinkTarget(const std::string& name, const std::string& target);

}  // namespace nak
