// Opened non-blocking, checked with fstat before any read, read up to the cap.
#include "outside/file_read.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nak {

FileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    FileRead out;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.fault = (errno == ENOENT || errno == ENOTDIR) ? FileFault::missing : FileFault::unreadable;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        out.fault = FileFault::unreadable;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        out.fault = FileFault::notRegular;
        return out;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        out.fault = FileFault::tooLarge;
        return out;
    }
    // The file may grow while it is read: never take more than the cap.
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.bytes.clear();
            out.fault = FileFault::unreadable;
            return out;
        }
        if (n == 0) break;
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            out.bytes.clear();
            out.fault = FileFault::tooLarge;
            return out;
        }
        out.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

const char* fileFaultText(FileFault fault) {
    switch (fault) {
        case FileFault::none: return "was read";
        case FileFault::missing: return "does not exist";
        case FileFault::notRegular: return "is not a regular file";
        case FileFault::tooLarge: return "is too large";
        case FileFault::unreadable: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace nak
