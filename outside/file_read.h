#pragma once
// Reading a file that comes from outside: only a regular file is read (a
// device such as /dev/zero, a FIFO, a socket or a folder is refused without
// blocking: it is opened non-blocking and checked before any byte is read),
// and never more than a cap.
#include <cstddef>
#include <string>

namespace nak {

enum class FileFault { none, missing, notRegular, tooLarge, unreadable };

struct FileRead {
    std::string bytes;  // the whole file when ok()
    FileFault fault = FileFault::none;
    bool ok() const { return fault == FileFault::none; }
};

FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// A short English phrase for a fault, to follow a path: "does not exist",
// "is not a regular file", "is too large", "cannot be read".
const char* fileFaultText(FileFault fault);

}  // namespace nak
