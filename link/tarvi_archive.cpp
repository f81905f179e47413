/*
 * Checks and unpacks zip archives through libarchive when its header is found at build time;
 * otherwise both public functions return an error text. walk() goes through the archive, refuses
 * bad names, links, entry types and totals, and hands each accepted entry to a callback: the check
 * reads the data through, the unpacking writes it to disk. tarviUnpack runs the complete check
 * first, so an archive refused there writes nothing, then walks the file a second time. An error
 * in that second pass leaves the files already written in place.
 */
#include "link/tarvi_archive.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#if __has_include(<archive.h>)
#include <archive.h>
#include <archive_entry.h>
#define NAK_HAVE_LIBARCHIVE 1
#endif

namespace nak {

namespace {

constexpr long long kMaxEntries = 200000;
// 8 GiB over the whole archive, not for one entry.
constexpr long long kMaxUnpackedBytes = 8LL << 30;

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

// Prefers the UTF-8 form, then the stored one. No name at all gives empty text, which
// tarviSafeEntryName refuses.
std::string entryName(archive_entry* e) {
    if (const char* u = archive_entry_pathname_utf8(e)) return u;
    if (const char* p = archive_entry_pathname(e)) return p;
    return {};
}

// Walks every entry; `each` may extract it. The empty text when all is well.
template <class Each>
std::string walk(const std::string& path, Each each) {
    Reader r;
    archive_read_support_format_zip(r.a);
    if (archive_read_open_filename(r.a, path.c_str(), 1 << 16) != ARCHIVE_OK) return "not an archive";
    long long count = 0, total = 0;
    archive_entry* e = nullptr;
    while (true) {
        const int rc = archive_read_next_header(r.a, &e);
        if (rc == ARCHIVE_EOF) break;
        // ARCHIVE_WARN still delivers a usable header, so the entry goes on to the checks below.
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) return "damaged archive";
        if (++count > kMaxEntries) return "too many entries";
        const std::string name = entryName(e);
        if (!tarviSafeEntryName(name)) return "unsafe entry: " + name;
        // A hard link names its target from the archive's root, not from the link's folder, so the
        // rule for entry names applies.
        if (const char* hl = archive_entry_hardlink(e); hl && !tarviSafeEntryName(hl)) return "unsafe link: " + name;
        const auto type = archive_entry_filetype(e);
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(e);
            if (!target || !tarviSafeLinkTarget(name, target)) return "unsafe link: " + name;
        } else if (type != AE_IFREG && type != AE_IFDIR && !archive_entry_hardlink(e)) {
            // Devices, pipes and sockets end here. A hard link is exempt whatever type it reports,
            // as its target was checked above.
            return "unsupported entry: " + name;
        }
        // Adds the sizes the headers declare. The limit is tested before the callback, so the
        // entry that crosses it is not extracted.
        if (archive_entry_size_is_set(e)) total += archive_entry_size(e);
        if (total > kMaxUnpackedBytes) return "too large";
        std::string err = each(r.a, e, name);
        if (!err.empty()) return err;
    }
    return {};
}

}  // namespace

std::string tarviCheckArchive(const std::string& path) {
    return walk(path, [](archive* a, archive_entry*, const std::string&) -> std::string {
        // Reading every entry's data finds a damaged archive before it is installed.
        const void* buf;
        size_t size;
        la_int64_t off;
        int rc;
        while ((rc = archive_read_data_block(a, &buf, &size, &off)) == ARCHIVE_OK) {
        }
        // Only ARCHIVE_EOF means that the data was read to its end; a warning, such as for a wrong
        // checksum, counts as damage.
        return rc == ARCHIVE_EOF ? std::string() : std::string("damaged archive");
    });
}

std::string tarviUnpack(const std::string& zip, const std::string& dir) {
    if (std::string err = tarviCheckArchive(zip); !err.empty()) return err;
    if (!QDir().mkpath(QString::fromStdString(dir))) return "cannot create " + dir;
    archive* out = archive_write_disk_new();
    // Names were checked and are written below the folder's absolute path, so
    // absolute paths are allowed here; ".." and paths through links are not.
    archive_write_disk_set_options(out, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                            ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    archive_write_disk_set_standard_lookup(out);
    const std::string root = QFileInfo(QString::fromStdString(dir)).absoluteFilePath().toStdString() + "/";
    std::string err = walk(zip, [&](archive* a, archive_entry* e, const std::string& name) -> std::string {
        std::string rel;
        // Rebuilding the name from its parts turns "a\.\b" into "a/b", so the path written is made
        // of the same components that were checked.
        for (const auto& p : parts(name)) rel += (rel.empty() ? "" : "/") + p;
        archive_entry_set_pathname(e, (root + rel).c_str());
        // A hard link's target is another unpacked file and needs the same root in front. A
        // symbolic link's target stays as stored, since it is relative to the link.
        if (const char* hl = archive_entry_hardlink(e)) {
            std::string h;
            for (const auto& p : parts(hl)) h += (h.empty() ? "" : "/") + p;
            archive_entry_set_hardlink(e, (root + h).c_str());
        }
        if (archive_write_header(out, e) != ARCHIVE_OK) return "cannot write " + name;
        const void* buf;
        size_t size;
        la_int64_t off;
        int rc;
        // The offset goes along with each block, so gaps in a sparse file stay at their places.
        while ((rc = archive_read_data_block(a, &buf, &size, &off)) == ARCHIVE_OK)
            if (archive_write_data_block(out, buf, size, off) != ARCHIVE_OK) return "cannot write " + name;
        if (rc != ARCHIVE_EOF) return "damaged archive";
        if (archive_write_finish_entry(out) != ARCHIVE_OK) return "cannot write " + name;
        return {};
    });
    // Closing applies what libarchive puts off, such as folder times and permissions, so its
    // failure counts as well. An earlier error is kept, because it tells the cause.
    if (archive_write_close(out) != ARCHIVE_OK && err.empty()) err = "cannot finish unpacking";
    archive_write_free(out);
    return err;
}

#else

// A non-empty text means refusal to the callers, so without the library no archive passes the
// check.
std::string tarviCheckArchive(const std::string&) { return "archives cannot be checked"; }
std::string tarviUnpack(const std::string&, const std::string&) { return "archives cannot be unpacked"; }

#endif

}  // namespace nak
