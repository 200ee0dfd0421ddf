#include "platform/dldecomp/PackageUnpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <memory>

#include "platform/crt/WideFormat.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/Record.h"
#include "platform/winfile/FileSystem.h"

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

}  // namespace

bool NormalizeEntryName(std::u16string_view name, std::u16string& out) {
    out.clear();
    if (name.empty() || name[0] == u'/' || name[0] == u'\\' || IsDrivePrefix(name)) return false;
    std::u16string part;
    auto take = [&]() -> bool {
        if (part == u"..") return false;
        if (!part.empty() && part != u".") {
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
        if (c < 0x20 || c == u':') return false;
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
    return true;
}

bool UnpackPackage(const uint8_t* data, size_t size, std::u16string_view folder, std::u16string& error,
                   const PackageLimits& limits) {
    std::vector<PackageEntry> entries;
    if (!ReadPackage(data, size, entries, error, limits)) return false;
    std::u16string base(folder);
    while (!base.empty() && (base.back() == u'\\' || base.back() == u'/')) base.pop_back();
    if (base.empty()) {
        error = u"no target folder";
        return false;
    }
    // Every folder on the way down, the target folder itself included.
    auto makeFolders = [&](std::u16string_view relative) -> bool {
        std::u16string path = base;
        std::u16string_view rest = relative;
        std::vector<std::u16string> levels;
        for (size_t at = 0; at <= base.size(); ++at)
            if (at == base.size() || base[at] == u'\\') levels.push_back(base.substr(0, at));
        for (;;) {
            const size_t cut = rest.find(u'\\');
            if (cut == std::u16string_view::npos) break;
            path += u'\\';
            path += rest.substr(0, cut);
            levels.push_back(path);
            rest.remove_prefix(cut + 1);
        }
        for (const std::u16string& level : levels) {
            if (level.size() <= 2) continue;  // the drive
            if (!win::DirectoryExists(level) && !win::CreateDirectoryW(level.c_str())) return false;
        }
        return true;
    };
    for (const PackageEntry& entry : entries) {
        const std::u16string path = base + u'\\' + entry.name;
        if (entry.folder) {
            if (!makeFolders(entry.name + u"\\")) {
                error = u"cannot make folder " + path;
                return false;
            }
            continue;
        }
        if (!makeFolders(entry.name) || !win::WriteFileBytes(path, entry.bytes.data(), entry.bytes.size())) {
            error = u"cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace dldecomp
