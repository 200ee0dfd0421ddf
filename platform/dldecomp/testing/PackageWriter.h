/*
 * Collects entries through chained calls and hands them to libarchive only when Finish runs, which
 * builds the whole package in memory. Names and link targets are passed on unchecked, which is
 * what lets a test make a package that an unpacker has to refuse. Finish leaves the entries as
 * they are, so it can be called again or after more entries are added.
 */
#pragma once
// Packages made at test time with libarchive's 7z writer: plain files, folders and, for the
// hostile cases, links under any name.
//
//   dldecomp::PackageWriter package;
//   package.File("a1/ExpandVip.png", "png");
//   const std::string bytes = package.Finish();
#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <vector>

namespace dldecomp {

class PackageWriter {
public:
    enum class Kind { File, Folder, Symlink, Hardlink };

    PackageWriter& File(std::string name, std::string bytes) {
        return Add(Kind::File, std::move(name), std::move(bytes));
    }
    PackageWriter& Folder(std::string name) { return Add(Kind::Folder, std::move(name), {}); }
    PackageWriter& Symlink(std::string name, std::string target) {
        return Add(Kind::Symlink, std::move(name), std::move(target));
    }
    PackageWriter& Hardlink(std::string name, std::string target) {
        return Add(Kind::Hardlink, std::move(name), std::move(target));
    }

    // The ".7z" bytes; empty when libarchive refused.
    std::string Finish() const {
        // The package is written into this fixed 1 MiB, so test packages have to stay below that
        // size.
        std::vector<char> buffer(1u << 20);
        size_t used = 0;
        archive* a = archive_write_new();
        archive_write_set_format_7zip(a);
        if (archive_write_open_memory(a, buffer.data(), buffer.size(), &used) != ARCHIVE_OK) {
            archive_write_free(a);
            return {};
        }
        for (const Entry& e : m_entries) {
            archive_entry* entry = archive_entry_new();
            archive_entry_set_pathname(entry, e.name.c_str());
            // A fixed time keeps the entries independent of the clock.
            archive_entry_set_mtime(entry, 1700000000, 0);
            switch (e.kind) {
                case Kind::File:
                    archive_entry_set_filetype(entry, AE_IFREG);
                    archive_entry_set_perm(entry, 0644);
                    // The size has to be known before the header is written: the 7z writer takes
                    // no more data for an entry than it announced.
                    archive_entry_set_size(entry, static_cast<la_int64_t>(e.bytes.size()));
                    break;
                case Kind::Folder:
                    archive_entry_set_filetype(entry, AE_IFDIR);
                    archive_entry_set_perm(entry, 0755);
                    break;
                case Kind::Symlink:
                    archive_entry_set_filetype(entry, AE_IFLNK);
                    archive_entry_set_perm(entry, 0777);
                    // For links, bytes holds the target path and no data follows the header.
                    archive_entry_set_symlink(entry, e.bytes.c_str());
                    break;
                case Kind::Hardlink:
                    archive_entry_set_filetype(entry, AE_IFREG);
                    archive_entry_set_perm(entry, 0644);
                    archive_entry_set_hardlink(entry, e.bytes.c_str());
                    archive_entry_set_size(entry, 0);
                    break;
            }
            archive_write_header(a, entry);
            if (e.kind == Kind::File && !e.bytes.empty()) archive_write_data(a, e.bytes.data(), e.bytes.size());
            archive_entry_free(entry);
        }
        // The 7z writer puts out its file list on closing, so used is final only after this call,
        // and the result must be taken before the handle is freed.
        const bool ok = archive_write_close(a) == ARCHIVE_OK;
        archive_write_free(a);
        if (!ok) return {};
        return std::string(buffer.data(), used);
    }

private:
    struct Entry {
        Kind kind;
        std::string name;
        std::string bytes;  // contents, or the link target
    };
    // Entries reach libarchive in the order of the calls, which the tests for "a file, then a
    // folder" and the reverse rely on.
    PackageWriter& Add(Kind kind, std::string name, std::string bytes) {
        m_entries.push_back(Entry{kind, std::move(name), std::move(bytes)});
        return *this;
    }
    std::vector<Entry> m_entries;
};

}  // namespace dldecomp
