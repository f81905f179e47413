#include "link/tarvi_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <locale.h>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if __has_include(<archive.h>)
#include <archive.h>
#include <archive_entry.h>
#define NAK_HAVE_LIBARCHIVE 1
#endif

namespace nak {

namespace {

constexpr long long kMaxEntries = 200000;


// The components of a name, "/" and "\" both separating; empty and "." parts dropped.
std::vector<std::string> parts(const std::string& s) {
    // "a//./b\c" gives a, b and c. A ".." is kept, so that the callers can judge it.
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '/' || c == '\\') {
            if (!cur.empty() && cur != ".") out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last component has no separator after it and is added here.
    if (!cur.empty() && cur != ".") out.push_back(cur);
    return out;
}

// A colon is refused anywhere in the text, so "a/b:c" counts as rooted too.
bool rooted(const std::string& s) {
    if (s.empty()) return false;
    if (s[0] == '/' || s[0] == '\\') return true;
    return s.find(':') != std::string::npos;  // a drive ("C:") or a stream name
}

}  // namespace

bool tarviSafeEntryName(const std::string& name) {
    if (name.empty() || rooted(name)) return false;
    // Unsigned, because UTF-8 bytes above 0x7f could otherwise be negative and be refused as
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20) return false;
    const auto p = parts(name);
    // Names such as "." or "./" have no component left and name nothing to unpack.
    if (p.empty()) return false;
    for (const auto& s : p)
        if (s == "..") return false;
    return true;
}

bool tarviSafeLinkTarget(const std::string& name, const std::string& target) {
    if (target.empty() || rooted(target)) return false;
    // Follows the target from the link's folder, with `at` as the current place below the root.
    // For a link at "a/b/l", "../c" ends at a/c and is accepted; "../../../c" finds `at` empty at
    // its third ".." and is refused. Climbing above the root fails even if the rest of the target
    // would lead back inside.
    std::vector<std::string> at = parts(name);
    if (!at.empty()) at.pop_back();  // the link's own folder
    for (const auto& s : parts(target)) {
        if (s == "..") {
            if (at.empty()) return false;
            at.pop_back();
        } else {
            at.push_back(s);
        }
    }
    return true;
}

#ifdef NAK_HAVE_LIBARCHIVE

namespace {

// Frees the archive handle on each of the early returns in walk().
struct Reader {
    archive* a = archive_read_new();
    ~Reader() { archive_read_free(a); }
};

// Entry names are read as UTF-8 whatever the program's locale: in the C
// locale the library cannot turn a name outside ASCII into text at all.
// The setting holds for this thread only, while a walk runs.
struct Utf8Names {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    locale_t old = utf8 ? uselocale(utf8) : nullptr;
    ~Utf8Names() {
        if (utf8) {
            uselocale(old);
            freelocale(utf8);
        }
    }
};

// Prefers the UTF-8 form, then the stored one. No name at all gives empty text, which
// tarviSafeEntryName refuses.
std::string entryName(archive_entry* e) {
    if (const char* u = archive_entry_pathname_utf8(e)) return u;
    if (const char* p = archive_entry_pathname(e)) return p;
    return {};
}

// Walks every entry; `each` reads (and may write) its data, adding the
// bytes it read to `total`. The empty text when all is well.
template <class Each>
std::string walk(const std::string& path, long long maxBytes, Each each) {
    Utf8Names utf8;
    Reader r;
    // The central directory is required: an archive cut short has none, and
    // each entry's name, size and mode are checked against it.
    archive_read_support_format_zip_seekable(r.a);
    if (archive_read_open_filename(r.a, path.c_str(), 1 << 16) != ARCHIVE_OK) return "not an archive";
    long long count = 0, total = 0;
    archive_entry* e = nullptr;
    while (true) {
        const int rc = archive_read_next_header(r.a, &e);
        if (rc == ARCHIVE_EOF) break;
        if (rc != ARCHIVE_OK) return "damaged archive";
        if (++count > kMaxEntries) return "too many entries";
        const std::string name = entryName(e);
        if (!tarviSafeEntryName(name)) return "unsafe entry: " + name;
        // A program folder needs no links; refusing them leaves nothing
        // through which a later file could be written outside the folder.
        const auto type = archive_entry_filetype(e);
        if (type == AE_IFLNK || archive_entry_hardlink(e)) return "links are not allowed: " + name;
        if (type != AE_IFREG && type != AE_IFDIR) return "unsupported entry: " + name;
        if (archive_entry_size_is_set(e) && archive_entry_size(e) > maxBytes - total) return "too large";
        std::string err = each(r.a, e, name, total);
        if (!err.empty()) return err;
        if (total > maxBytes) return "too large";
    }
    return {};
}

// Reads one entry's data to its end, checking its checksum; `put` takes
// each block. Stops past the cap.
template <class Put>
std::string readData(archive* a, long long maxBytes, long long& total, Put put) {
    const void* buf;
    size_t size;
    la_int64_t off;
    int rc;
    while ((rc = archive_read_data_block(a, &buf, &size, &off)) == ARCHIVE_OK) {
        total += static_cast<long long>(size);
        if (total > maxBytes) return "too large";
        if (std::string err = put(buf, size, off); !err.empty()) return err;
    }
    return rc == ARCHIVE_EOF ? std::string() : std::string("damaged archive");
}

}  // namespace

std::string tarviCheckArchive(const std::string& path, long long maxBytes) {
    return walk(path, maxBytes, [maxBytes](archive* a, archive_entry*, const std::string&, long long& total) {
        // Reading every entry's data finds a damaged archive before it is installed.
        return readData(a, maxBytes, total, [](const void*, size_t, la_int64_t) { return std::string(); });
    });
}

std::string tarviUnpack(const std::string& zip, const std::string& dir, long long maxBytes) {
    if (std::string err = tarviCheckArchive(zip, maxBytes); !err.empty()) return err;
    if (!QDir().mkpath(QString::fromStdString(dir))) return "cannot create " + dir;
    // The folder's own path with every link above it resolved: the entries
    // are written below it, and no link may lie between it and them.
    const QString canonical = QFileInfo(QString::fromStdString(dir)).canonicalFilePath();
    if (canonical.isEmpty()) return "cannot create " + dir;
    const std::string root = QFile::encodeName(canonical).toStdString() + "/";
    archive* out = archive_write_disk_new();
    archive_write_disk_set_options(out, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                            ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    std::string err = walk(zip, maxBytes, [&](archive* a, archive_entry* e, const std::string& name, long long& total) -> std::string {
        std::string rel;
        for (const auto& p : parts(name)) rel += (rel.empty() ? "" : "/") + p;
        archive_entry_set_pathname(e, (root + rel).c_str());
        // Never set-uid, set-gid, sticky or writable by others; the owner
        // always reads and writes, and keeps the execute bit as stored.
        const bool dirEntry = archive_entry_filetype(e) == AE_IFDIR;
        archive_entry_set_perm(e, (archive_entry_perm(e) & 0755) | (dirEntry ? 0700 : 0600));
        archive_entry_set_uid(e, 0);
        archive_entry_set_gid(e, 0);
        if (archive_write_header(out, e) != ARCHIVE_OK) return "cannot write " + name;
        std::string bad = readData(a, maxBytes, total, [&](const void* buf, size_t size, la_int64_t off) {
            return archive_write_data_block(out, buf, size, off) == ARCHIVE_OK ? std::string() : "cannot write " + name;
        });
        if (!bad.empty()) return bad;
        if (archive_write_finish_entry(out) != ARCHIVE_OK) return "cannot write " + name;
        return {};
    });
    if (archive_write_close(out) != ARCHIVE_OK && err.empty()) err = "cannot finish unpacking";
    archive_write_free(out);
    return err;
}

#else

std::string tarviCheckArchive(const std::string&, long long) { return "archives cannot be checked"; }
std::string tarviUnpack(const std::string&, const std::string&, long long) { return "archives cannot be unpacked"; }

#endif

namespace {

namespace fs = std::filesystem;

// One file copied to `to` through a new file beside it and a rename: a link
// standing at `to` is replaced, never written through.
std::string copyOne(const fs::path& from, const fs::path& to, fs::perms perms) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return "cannot read " + from.string();
    const fs::path tmp = to.parent_path() / ("." + to.filename().string() + ".nakshara-new");
    ::unlink(tmp.c_str());
    const mode_t mode = static_cast<mode_t>(perms) & 0755;
    const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode | 0600);
    if (out < 0) {
        ::close(in);
        return "cannot write " + to.string();
    }
    char buf[65536];
    bool ok = true;
    for (ssize_t n; ok && (n = ::read(in, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t w = 0; ok && w < n;) {
            const ssize_t k = ::write(out, buf + w, static_cast<size_t>(n - w));
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) ok = false;
            else w += k;
        }
    }
    ok = ::fchmod(out, mode | 0600) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok && ::rename(tmp.c_str(), to.c_str()) == 0) return {};
    ::unlink(tmp.c_str());
    return "cannot write " + to.string();
}

std::string copyInto(const fs::path& src, const fs::path& dest) {
    std::error_code ec;
    for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path from = it->path();
        const fs::path to = dest / from.filename();
        const fs::file_status s = fs::symlink_status(from, ec);
        if (ec) return "cannot read " + from.string();
        const fs::file_status t = fs::symlink_status(to, ec);
        ec.clear();
        if (fs::is_symlink(s)) return "a link in the update: " + from.string();
        if (fs::is_symlink(t)) fs::remove(to, ec);  // replaced, never followed
        if (ec) return "cannot replace " + to.string();
        if (fs::is_directory(s)) {
            if (!fs::is_symlink(t) && fs::exists(t) && !fs::is_directory(t)) return "not a folder: " + to.string();
            if (!fs::is_directory(fs::symlink_status(to, ec))) fs::create_directory(to, ec);
            if (ec) return "cannot create " + to.string();
            if (std::string err = copyInto(from, to); !err.empty()) return err;
        } else if (fs::is_regular_file(s)) {
            if (!fs::is_symlink(t) && fs::is_directory(t)) return "a folder in the way: " + to.string();
            if (std::string err = copyOne(from, to, s.permissions()); !err.empty()) return err;
        } else {
            return "unsupported entry: " + from.string();
        }
    }
    return ec ? "cannot read " + src.string() : std::string();
}

}  // namespace

std::string tarviCopyTree(const std::string& src, const std::string& dest) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(src, ec))) return "not a folder: " + src;
    if (!fs::is_directory(fs::status(dest, ec))) return "not a folder: " + dest;
    return copyInto(src, dest);
}

}  // namespace nak
