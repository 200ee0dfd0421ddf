#include "platform/dldecomp/PackageUnpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/crt/WideFormat.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/Record.h"
#include "platform/winfile/FileName.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"

namespace dldecomp {
namespace {

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

std::u16string ArchiveError(archive* a) {
    const char* text = archive_error_string(a);
    return win::Utf8ToUtf16(text ? text : "unknown fault");
}

bool IsDrivePrefix(std::u16string_view name) {
    return name.size() >= 2 && name[1] == u':' &&
           ((name[0] >= u'a' && name[0] <= u'z') || (name[0] >= u'A' && name[0] <= u'Z'));
}

// The 7z start header: signature, version, its CRC, then where the next header lies (offset from
// the end of these 32 bytes) and its size. Checked here so that a header that claims more than the
// package holds never reaches the reader, which would size its buffers by it.
bool StartHeaderFits(const uint8_t* data, size_t size, std::u16string& error) {
    static const uint8_t kSignature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
    const ByteReader reader(data, size);
    uint8_t signature[6] = {};
    uint64_t offset = 0, length = 0;
    if (size < 32 || !reader.ReadBytes(0, signature, sizeof signature) || std::memcmp(signature, kSignature, 6) != 0 ||
        !reader.Read(12, &offset) || !reader.Read(20, &length)) {
        error = u"not a 7z package";
        return false;
    }
    const uint64_t room = size - 32;
    if (offset > room || length > room - offset) {
        error = u"7z header past the end of the package";
        return false;
    }
    return true;
}

// Each name once, letter case aside (the file layer matches names so), and each name a file or a
// folder, never both: "x1" then "x1/y" would write the file and then fail on the folder.
bool NamesAreDistinct(const std::vector<PackageEntry>& entries, std::u16string& error) {
    std::map<std::u16string, bool> folders;  // folded name -> is a folder, the implied ones too
    std::set<std::u16string> given;
    for (const PackageEntry& entry : entries) {
        const std::u16string folded = win::FoldCaseCopy(entry.name);
        if (!given.insert(folded).second) {
            error = u"name given twice \"" + entry.name + u"\"";
            return false;
        }
        for (size_t cut = folded.find(u'\\'); cut != std::u16string::npos; cut = folded.find(u'\\', cut + 1)) {
            if (!folders.emplace(folded.substr(0, cut), true).first->second) {
                error = u"name of a file and a folder \"" + entry.name.substr(0, cut) + u"\"";
                return false;
            }
        }
        if (folders.emplace(folded, entry.folder).first->second != entry.folder) {
            error = u"name of a file and a folder \"" + entry.name + u"\"";
            return false;
        }
    }
    return true;
}

// Every path the package makes, each once and a folder before what it holds: the entries and the
// folders their names imply.
struct PackagePath {
    std::u16string name;
    const PackageEntry* file = nullptr;  // null for a folder
};

std::vector<PackagePath> PathsOf(const std::vector<PackageEntry>& entries) {
    std::vector<PackagePath> paths;
    std::set<std::u16string> seen;
    auto add = [&](std::u16string name, const PackageEntry* file) {
        if (seen.insert(win::FoldCaseCopy(name)).second) paths.push_back(PackagePath{std::move(name), file});
    };
    for (const PackageEntry& entry : entries) {
        for (size_t cut = entry.name.find(u'\\'); cut != std::u16string::npos; cut = entry.name.find(u'\\', cut + 1))
            add(entry.name.substr(0, cut), nullptr);
        add(entry.name, entry.folder ? nullptr : &entry);
    }
    auto depth = [](const PackagePath& p) { return std::count(p.name.begin(), p.name.end(), u'\\'); };
    std::stable_sort(paths.begin(), paths.end(),
                     [&](const PackagePath& a, const PackagePath& b) { return depth(a) < depth(b); });
    return paths;
}

// What is already in the target takes each path as the package does: a folder for a folder, a
// writable file for a file. Checked before anything is written, so the move into place never
// meets a folder where a file goes.
bool TargetTakes(const std::u16string& base, const std::vector<PackagePath>& paths, std::u16string& error) {
    for (const PackagePath& path : paths) {
        const uint32_t attributes = win::GetFileAttributesW((base + u'\\' + path.name).c_str());
        if (attributes == win::INVALID_FILE_ATTRIBUTES) continue;
        const bool folder = (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!path.file && !folder) {
            error = u"a file of the target stands where the folder \"" + path.name + u"\" goes";
            return false;
        }
        if (path.file && folder) {
            error = u"a folder of the target stands where the file \"" + path.name + u"\" goes";
            return false;
        }
        if (path.file && (attributes & win::FILE_ATTRIBUTE_READONLY) != 0) {
            error = u"the file \"" + path.name + u"\" of the target is read-only";
            return false;
        }
    }
    return true;
}

// Removes a folder with everything in it; false when something stays.
bool RemoveTree(const std::u16string& folder) {
    std::vector<win::FolderEntry> entries;
    if (!win::ListFolder(folder, entries)) return !win::DirectoryExists(folder);
    bool removed = true;
    for (const win::FolderEntry& entry : entries) {
        const std::u16string path = folder + u'\\' + entry.name;
        removed = (entry.isDirectory ? RemoveTree(path) : win::DeleteFileW(path.c_str())) && removed;
    }
    return win::RemoveDirectoryW(folder.c_str()) && removed;
}

// The folders above the target that this unpack made, removed again (while empty) unless it
// succeeds.
class MadeFolders {
public:
    // Every missing folder from the drive's root down to folder.
    bool Make(const std::u16string& folder) {
        for (size_t at = folder.find(u'\\');; at = folder.find(u'\\', at + 1)) {
            const std::u16string level = folder.substr(0, at);
            const bool root = level.empty() || (level.size() == 2 && level[1] == u':');
            if (!root && !win::DirectoryExists(level)) {
                if (!win::CreateDirectoryW(level.c_str())) return false;
                m_made.push_back(level);
            }
            if (at == std::u16string::npos) return true;
        }
    }
    void Keep() { m_made.clear(); }
    ~MadeFolders() {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) (void)win::RemoveDirectoryW(it->c_str());
    }

private:
    std::vector<std::u16string> m_made;
};

std::atomic<uint32_t> g_stagingCounter{0};

}  // namespace

bool NormalizeEntryName(std::u16string_view name, std::u16string& out) {
    out.clear();
    if (name.empty() || name[0] == u'/' || name[0] == u'\\' || IsDrivePrefix(name)) return false;
    std::u16string part;
    auto take = [&]() -> bool {
        if (!part.empty() && part != u".") {
            // ".." and every name Windows would not give a file of its own (a device, a trailing
            // dot or blank) refuse the package, as the file layer's rule says.
            if (win::WhyNotAFileName(part)) return false;
            if (!out.empty()) out += u'\\';
            out += part;
        }
        part.clear();
        return true;
    };
    for (char16_t c : name) {
        if (c == u'/' || c == u'\\') {
            if (!take()) return false;
            continue;
        }
        part += c;
    }
    if (!take()) return false;
    return !out.empty() && out.size() < 260;
}

bool ReadPackage(const uint8_t* data, size_t size, std::vector<PackageEntry>& out, std::u16string& error,
                 const PackageLimits& limits) {
    out.clear();
    if (!data || size == 0) {
        error = u"empty package";
        return false;
    }
    if (!StartHeaderFits(data, size, error)) return false;
    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    if (!reader) {
        error = u"no reader";
        return false;
    }
    archive_read_support_format_7zip(reader.get());
    if (archive_read_open_memory(reader.get(), data, size) != ARCHIVE_OK) {
        error = u"not a package: " + ArchiveError(reader.get());
        return false;
    }
    size_t total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(reader.get(), &entry);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK) {
            error = u"bad entry: " + ArchiveError(reader.get());
            return false;
        }
        if (out.size() >= limits.maxEntries) {
            error = u"too many entries";
            return false;
        }
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* narrow = utf8 ? utf8 : archive_entry_pathname(entry);
        const std::u16string raw = win::Utf8ToUtf16(narrow ? narrow : "");
        PackageEntry item;
        if (!NormalizeEntryName(raw, item.name)) {
            error = u"refused name \"" + raw + u"\"";
            return false;
        }
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) {
            error = u"link entry \"" + raw + u"\"";
            return false;
        }
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            item.folder = true;
            out.push_back(std::move(item));
            continue;
        }
        if (type != AE_IFREG) {
            error = u"not a plain file \"" + raw + u"\"";
            return false;
        }
        if (archive_entry_size_is_set(entry) &&
            (archive_entry_size(entry) < 0 || static_cast<uint64_t>(archive_entry_size(entry)) > limits.maxFileBytes)) {
            error = u"file too large \"" + raw + u"\"";
            return false;
        }
        char buffer[16384];
        for (;;) {
            const la_ssize_t n = archive_read_data(reader.get(), buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                error = u"bad data: " + ArchiveError(reader.get());
                return false;
            }
            const size_t got = static_cast<size_t>(n);
            if (item.bytes.size() + got > limits.maxFileBytes || total + got > limits.maxTotalBytes) {
                error = u"package too large";
                return false;
            }
            item.bytes.append(buffer, got);
            total += got;
        }
        out.push_back(std::move(item));
    }
    if (!NamesAreDistinct(out, error)) {
        out.clear();
        return false;
    }
    return true;
}

bool UnpackPackage(const uint8_t* data, size_t size, std::u16string_view folder, std::u16string& error,
                   const PackageLimits& limits) {
    std::vector<PackageEntry> entries;
    if (!ReadPackage(data, size, entries, error, limits)) return false;
    std::u16string base(folder);
    std::replace(base.begin(), base.end(), u'/', u'\\');
    while (!base.empty() && base.back() == u'\\') base.pop_back();
    // A drive's root has no place beside it for the staging folder.
    if (base.empty() || (base.size() == 2 && base[1] == u':')) {
        error = u"no target folder below a drive's root";
        return false;
    }
    const uint32_t attributes = win::GetFileAttributesW(base.c_str());
    const bool targetExists = attributes != win::INVALID_FILE_ATTRIBUTES;
    if (targetExists && (attributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = u"the target is a file";
        return false;
    }
    const std::vector<PackagePath> paths = PathsOf(entries);
    if (targetExists && !TargetTakes(base, paths, error)) return false;

    // Everything is written into a staging folder beside the target first: a write that fails
    // (a full disk) removes it and leaves the target as it was.
    MadeFolders made;
    const size_t cut = base.rfind(u'\\');
    if (cut != std::u16string::npos && !made.Make(base.substr(0, cut))) {
        error = u"cannot make the folders of " + base;
        return false;
    }
    std::u16string staging;
    for (int attempt = 0; attempt < 16 && staging.empty(); ++attempt) {
        const std::u16string name = base + u".~unpack" + win::Utf8ToUtf16(std::to_string(++g_stagingCounter));
        if (win::CreateDirectoryW(name.c_str())) staging = name;
    }
    if (staging.empty()) {
        error = u"cannot make a staging folder beside " + base;
        return false;
    }
    for (const PackagePath& path : paths) {
        const std::u16string at = staging + u'\\' + path.name;
        const bool written = path.file ? win::WriteFileBytes(at, path.file->bytes.data(), path.file->bytes.size())
                                       : win::CreateDirectoryW(at.c_str());
        if (!written) {
            error = u"cannot write " + base + u'\\' + path.name;
            (void)RemoveTree(staging);
            return false;
        }
    }

    // Into place: the whole staging folder when the target is new, else each path the target
    // lacks as a whole and each file over the one it replaces.
    bool placed = true;
    if (!targetExists) {
        placed = win::MoveFileW(staging.c_str(), base.c_str());
        if (!placed) {
            error = u"cannot move the package into " + base;
            (void)RemoveTree(staging);
        }
    } else {
        std::vector<std::u16string> moved;  // folded names of folders moved whole
        auto underMoved = [&](const std::u16string& folded) {
            return std::any_of(moved.begin(), moved.end(), [&](const std::u16string& m) {
                return folded.size() > m.size() && folded.compare(0, m.size(), m) == 0 && folded[m.size()] == u'\\';
            });
        };
        for (const PackagePath& path : paths) {
            const std::u16string folded = win::FoldCaseCopy(path.name);
            if (underMoved(folded)) continue;
            const std::u16string from = staging + u'\\' + path.name;
            const std::u16string to = base + u'\\' + path.name;
            if (win::GetFileAttributesW(to.c_str()) == win::INVALID_FILE_ATTRIBUTES) {
                if (!win::MoveFileW(from.c_str(), to.c_str())) placed = false;
                if (!path.file) moved.push_back(folded);
            } else if (path.file && !win::MoveFileExW(from.c_str(), to.c_str(), win::MOVEFILE_REPLACE_EXISTING)) {
                placed = false;
            }
            if (!placed) {
                // Only a change made meanwhile by someone else gets here: what moved stays.
                error = u"cannot move " + path.name + u" into " + base;
                break;
            }
        }
        (void)RemoveTree(staging);
    }
    if (placed) made.Keep();
    return placed;
}

}  // namespace dldecomp
