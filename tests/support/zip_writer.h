/*
 * Turns a list of entry descriptions into one zip file on disk, in list order: each gives a header
 * and, for a file with content, its bytes. Names and link targets are passed on as given, with no
 * check or clean-up.
 */
#pragma once
// Writes small zip archives for the update tests (libarchive), including
// the hostile kinds: climbing names, absolute names, links pointing outside.
#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <vector>

namespace nak::testing_support {

struct ZipEntry {
    enum Kind { File, Dir, Symlink };
    std::string name;
    std::string data;    // a file's content, or a link's target
    Kind kind = File;
    int perm = 0;        // the stored mode bits; 0: 0755 (0777 for a link)
};

inline bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    bool ok = true;
    for (const auto& z : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, z.name.c_str());
        if (z.kind == ZipEntry::Dir) {
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, z.perm ? z.perm : 0755);
            archive_entry_set_size(e, 0);
        } else if (z.kind == ZipEntry::Symlink) {
            archive_entry_set_filetype(e, AE_IFLNK);
            // A link does not read its perm field; its mode is fixed here.
            archive_entry_set_perm(e, 0777);
            archive_entry_set_symlink(e, z.data.c_str());
            archive_entry_set_size(e, 0);
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, z.perm ? z.perm : 0755);
            // The size has to be set before the header is written, since libarchive takes no more
            // data for an entry than its header declares.
            archive_entry_set_size(e, static_cast<la_int64_t>(z.data.size()));
        }
        // After the first failure the short-circuit skips further writes, while the loop still
        // frees each entry.
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK;
        if (z.kind == ZipEntry::File && !z.data.empty())
            ok = ok && archive_write_data(a, z.data.data(), z.data.size()) == static_cast<la_ssize_t>(z.data.size());
        archive_entry_free(e);
    }
    // Close stands first so that it runs even after a failure; it also writes the zip's central
    // directory, so its result counts.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

}  // namespace nak::testing_support
