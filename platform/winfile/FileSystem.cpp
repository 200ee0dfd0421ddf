#include "platform/winfile/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/FileName.h"
#include "platform/winfile/NoCase.h"

namespace win {
namespace {

struct FileLayerState {
    std::mutex lock;
    std::map<char16_t, std::string> drives;  // upper-case letter -> host folder, no trailing '/'
    std::u16string moduleFolder = u"C:\\Lumora\\";
    WriteFault fault = WriteFault::None;
    uint32_t faultAfter = 0;  // writes that still succeed before the fault
};

FileLayerState& State() {
    static FileLayerState state;
    return state;
}

std::atomic<uint32_t> g_generation{1};
std::atomic<uint32_t> g_tempCounter{0};

char16_t UpperLetter(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

struct ParsedPath {
    char16_t drive = 0;
    std::vector<std::u16string> parts;
};

bool SplitInto(std::u16string_view rest, std::vector<std::u16string>& parts) {
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find(u'\\', i);
        if (j == std::u16string_view::npos) j = rest.size();
        std::u16string_view part = rest.substr(i, j - i);
        if (part.empty() || part == u".") {
            // doubled separators and "." name nothing
        } else if (part == u"..") {
            if (parts.empty()) return false;  // would leave the drive's root
            parts.pop_back();
        } else {
            for (char16_t c : part) {
                if (IsBadNameChar(c)) return false;
            }
            parts.emplace_back(part);
        }
        i = j + 1;
    }
    return true;
}

std::optional<ParsedPath> Parse(std::u16string_view input, const std::u16string& moduleFolder) {
    if (input.empty()) return std::nullopt;
    std::u16string path(input);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    if (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\') return std::nullopt;  // UNC, device
    ParsedPath out;
    std::u16string_view rest;
    if (path.size() >= 2 && path[1] == u':') {
        if (!IsLetter(path[0])) return std::nullopt;
        out.drive = UpperLetter(path[0]);
        rest = std::u16string_view(path).substr(2);
    } else {
        // Rooted or relative: both start from the hall's folder (its drive for a rooted path).
        if (moduleFolder.size() < 2 || moduleFolder[1] != u':') return std::nullopt;
        out.drive = UpperLetter(moduleFolder[0]);
        if (path[0] != u'\\') {
            if (!SplitInto(std::u16string_view(moduleFolder).substr(2), out.parts)) return std::nullopt;
        }
        rest = path;
    }
    if (!SplitInto(rest, out.parts)) return std::nullopt;
    return out;
}

// Two names that differ only in unpaired surrogates would both become U+FFFD on this machine,
// so one host file would answer to both.
bool HasUnpairedSurrogate(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

void Report(std::u16string_view what, std::u16string_view windowsPath) {
    const std::u16string line = u"file layer: refused " + std::u16string(what) + u": " + std::u16string(windowsPath);
    OutputDebugStringW(line.c_str());
}

// An owned descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// Calls f with each name of the open folder but "." and ".."; false when it cannot be read.
template <class F>
bool ForEachEntry(int folder, F&& f) {
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return false;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    ::rewinddir(dir);  // the copy shares the read position of earlier listings of the folder
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        f(entry->d_name);
    }
    ::closedir(dir);
    return true;
}

// The entry of the open folder that names the part: the exact name first, else one equal to it
// without regard to case (the lowest when several differ only in case). Empty when none does.
std::string MatchEntry(int folder, std::u16string_view part, struct stat& st) {
    std::string exact = Utf16ToUtf8(part);
    if (::fstatat(folder, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return exact;
    if (errno != ENOENT) return {};
    std::string best;
    (void)ForEachEntry(folder, [&](const char* name) {
        if (EqualsNoCase(Utf8ToUtf16(name), part) && (best.empty() || name < best)) best = name;
    });
    if (!best.empty() && ::fstatat(folder, best.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) best.clear();
    return best;
}

enum class Found { Ok, Missing, Refused };

// Where a path leads: the open folder that holds its last part and that part's name in it. Every
// operation acts relative to this folder, so no host path is walked by the system a second time.
struct Location {
    Fd folder;
    std::string name;  // the existing entry's name, or the part as written; "." for a drive's root
    bool exists = false;
    struct stat st {};  // the entry itself (a link is never followed), when it exists
    std::string host;   // the same as a host path, for display only
    // Asked for by a change watch: the folders above the last one, the drive's root first, kept
    // open instead of closed on the way.
    bool keepAncestors = false;
    std::vector<Fd> ancestors;
    // Why Walk refused the path, when it did.
    FileFailureKind refusal = FileFailureKind::BadPath;
};

// The one way from a Windows path to the host: each folder is opened relative to the one before it
// from the drive's root, never through a symbolic link, so a folder swapped for a link while we
// walk is refused instead of followed. A link below the root is refused wherever it points: one
// that leads outside would reach files of the machine, and a Windows hall folder holds none.
// Missing: a folder on the way does not exist (out.host then keeps the rest as written).
Found Walk(std::u16string_view windowsPath, Location& out) {
    if (HasUnpairedSurrogate(windowsPath)) {
        Report(u"a name with an unpaired surrogate", windowsPath);
        return Found::Refused;
    }
    std::string root;
    std::optional<ParsedPath> parsed;
    {
        auto& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        parsed = Parse(windowsPath, s.moduleFolder);
        if (!parsed) return Found::Refused;
        auto it = s.drives.find(parsed->drive);
        if (it == s.drives.end()) return Found::Refused;
        root = it->second;
    }
    const auto& parts = parsed->parts;
    out.host = root;
    auto keepRestAsWritten = [&](size_t from) {
        for (size_t j = from; j < parts.size(); ++j) out.host += "/" + Utf16ToUtf8(parts[j]);
        return Found::Missing;
    };
    Fd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return keepRestAsWritten(0);
    if (parts.empty()) {
        out.name = ".";
        out.exists = ::fstat(folder.get(), &out.st) == 0;
        out.folder = std::move(folder);
        return Found::Ok;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        struct stat st {};
        std::string name = MatchEntry(folder.get(), parts[i], st);
        const bool exists = !name.empty();
        if (!exists) name = Utf16ToUtf8(parts[i]);
        out.host += "/" + name;
        if (exists && S_ISLNK(st.st_mode)) {
            Report(u"a path through a symbolic link", windowsPath);
            out.refusal = FileFailureKind::SymbolicLink;
            return Found::Refused;
        }
        if (i + 1 == parts.size()) {
            out.folder = std::move(folder);
            out.name = std::move(name);
            out.exists = exists;
            if (exists) out.st = st;
            return Found::Ok;
        }
        Fd next(exists && S_ISDIR(st.st_mode)
                    ? ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                    : -1);
        if (!next) {
            if (exists && ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
                Report(u"a path through a symbolic link", windowsPath);  // swapped in after the look
                out.refusal = FileFailureKind::SymbolicLink;
                return Found::Refused;
            }
            return keepRestAsWritten(i + 1);
        }
        if (out.keepAncestors) out.ancestors.push_back(std::move(folder));
        folder = std::move(next);
    }
    return Found::Refused;  // not reached: the last part returns above
}

bool Locate(std::u16string_view path, Location& out) { return Walk(path, out) == Found::Ok; }
bool Locate(const char16_t* path, Location& out) { return path && Locate(std::u16string_view(path), out); }

// The located regular file, opened; a link or anything else put there meanwhile is not opened.
Fd OpenRegular(const Location& at, struct stat& st) {
    // Non-blocking, so a pipe put in the file's place cannot stall the open.
    Fd fd(::openat(at.folder.get(), at.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.Reset();
    return fd;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

WriteFault TakeFault() {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.fault != WriteFault::None && s.faultAfter > 0) {
        --s.faultAfter;
        return WriteFault::None;
    }
    WriteFault f = s.fault;
    s.fault = WriteFault::None;
    return f;
}

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}

// Temporaries of a write are "<name>.~tmp<pid>-<n>": the writer's process id tells whether it
// may still rename its file into place.
constexpr std::string_view kTempMark = ".~tmp";

// The process id of a temporary of the target; 0 for any other name.
pid_t TemporaryWriter(std::string_view entry, std::string_view target) {
    if (entry.size() <= target.size() + kTempMark.size() || entry.substr(0, target.size()) != target ||
        entry.substr(target.size(), kTempMark.size()) != kTempMark) {
        return 0;
    }
    std::string_view rest = entry.substr(target.size() + kTempMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    auto allDigits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1))) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    (void)end;
    return error == std::errc() && pid > 0 ? pid : 0;
}

// Removes temporaries of the target whose writer no longer runs (killed in the middle of a
// write). Those of running processes, this one included, may still be renamed into place.
void RemoveStaleTemporaries(const Location& at) {
    std::vector<std::string> stale;
    (void)ForEachEntry(at.folder.get(), [&](const char* entry) {
        const pid_t pid = TemporaryWriter(entry, at.name);
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(entry);
    });
    for (const auto& name : stale) (void)::unlinkat(at.folder.get(), name.c_str(), 0);
}

// Writes the bytes to a new temporary file beside the target and flushes it. Answers its name, or
// empty on failure with nothing left behind and *error set to the failing call's errno (an
// injected short write is a full disk). modeOf (when given) lends the file its permissions, so a
// file kept private stays private.
std::string WriteTemporary(const Location& at, const void* data, size_t size, const struct stat* modeOf,
                           WriteFault fault, int* error) {
    std::string temp;
    Fd fd;
    *error = EEXIST;
    // A name already taken (left by an earlier process that had this one's id) is skipped.
    for (int attempt = 0; attempt < 16 && !fd; ++attempt) {
        temp = at.name + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(++g_tempCounter);
        fd = Fd(::openat(at.folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (!fd && errno != EEXIST) {
            *error = errno;
            return {};
        }
    }
    if (!fd) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    bool ok = !modeOf || ::fchmod(fd.get(), modeOf->st_mode & 07777) == 0;
    if (ok && fault == WriteFault::ShortWrite) {
        (void)WriteAll(fd.get(), bytes, size / 2);
        errno = ENOSPC;
        ok = false;
    }
    ok = ok && WriteAll(fd.get(), bytes, size);
    ok = ok && ::fsync(fd.get()) == 0;
    *error = ok ? 0 : errno;
    if (::close(fd.Release()) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    if (!ok) {
        (void)::unlinkat(at.folder.get(), temp.c_str(), 0);
        return {};
    }
    return temp;
}

// Puts the temporary in place under the target's name only while nothing has that name. Without
// the rename flag (older file systems), a hard link gives the same refusal.
bool PlaceWithoutReplacing(int folder, const std::string& temp, const std::string& name) {
    if (::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) != 0) return false;
    (void)::unlinkat(folder, temp.c_str(), 0);
    return true;
}

}  // namespace

void MapDrive(char16_t letter, const std::string& hostFolder) {
    std::string folder = hostFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.drives[UpperLetter(letter)] = folder;
    ++g_generation;
}

void UnmapDrive(char16_t letter) {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.drives.erase(UpperLetter(letter));
    ++g_generation;
}

void ClearDriveMap() {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.drives.clear();
    ++g_generation;
}

void SetModuleFolder(std::u16string windowsFolder) {
    std::replace(windowsFolder.begin(), windowsFolder.end(), u'/', u'\\');
    if (windowsFolder.empty() || windowsFolder.back() != u'\\') windowsFolder.push_back(u'\\');
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.moduleFolder = std::move(windowsFolder);
    ++g_generation;
}

std::u16string GetModuleFolder() {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.moduleFolder;
}

uint32_t GetFileLayerGeneration() { return g_generation.load(); }

uint32_t GetModuleFileNameW(HMODULE, char16_t* buffer, uint32_t size) {
    if (!buffer || size == 0) return 0;
    std::u16string full = GetModuleFolder() + u"Lumora.exe";
    size_t n = std::min<size_t>(full.size(), size - 1);
    std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    buffer[n] = 0;
    return static_cast<uint32_t>(n);
}

std::optional<std::string> ToHostPath(std::u16string_view windowsPath) {
    Location at;
    if (Walk(windowsPath, at) == Found::Refused) return std::nullopt;
    return at.host;
}

std::u16string DescribeFileFailure(const FileFailure& failure) {
    switch (failure.kind) {
        case FileFailureKind::None:
            return u"";
        case FileFailureKind::Missing:
            return u"is missing";
        case FileFailureKind::BadPath:
            return u"refused: not a path of a mapped drive";
        case FileFailureKind::SymbolicLink:
            return u"refused: a symbolic link";
        case FileFailureKind::Folder:
            return u"refused: a folder, not a file";
        case FileFailureKind::NotAFile:
            return u"refused: not a regular file";
        case FileFailureKind::ReadOnly:
            return u"refused: read-only";
        case FileFailureKind::TooLarge:
            return Utf8ToUtf16("too large (" + std::to_string(failure.size) + " bytes)");
        case FileFailureKind::System:
            break;
    }
    return Utf8ToUtf16("failed: system error " + std::to_string(failure.systemError) + " (" +
                       std::strerror(failure.systemError) + ")");
}

ReadResult ReadFileBytesLimited(std::u16string_view path, std::vector<uint8_t>& out, size_t maxBytes, uint64_t* size,
                                FileFailure* why) {
    FileFailure unused;
    FileFailure& failure = why ? *why : unused;
    failure = FileFailure{};
    auto fail = [&](FileFailureKind kind, int error = 0) {
        failure.kind = kind;
        failure.systemError = error;
        return kind == FileFailureKind::Missing    ? ReadResult::Missing
               : kind == FileFailureKind::TooLarge ? ReadResult::TooLarge
                                                   : ReadResult::Failed;
    };
    Location at;
    const Found found = Walk(path, at);
    if (found == Found::Refused) return fail(at.refusal);
    if (found == Found::Missing || !at.exists) return fail(FileFailureKind::Missing);
    if (S_ISDIR(at.st.st_mode)) return fail(FileFailureKind::Folder);
    if (!S_ISREG(at.st.st_mode)) return fail(FileFailureKind::NotAFile);
    struct stat st;
    // A regular file only, and nothing larger than the caller holds in memory.
    errno = 0;  // stays 0 when what was opened is no regular file
    Fd fd = OpenRegular(at, st);
    if (!fd) {
        const int error = errno;
        // Put in the file's place after the walk looked at it.
        if (error == ELOOP) return fail(FileFailureKind::SymbolicLink);
        return fail(error == 0 ? FileFailureKind::NotAFile : FileFailureKind::System, error);
    }
    if (size) *size = static_cast<uint64_t>(st.st_size);
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        failure.size = static_cast<uint64_t>(st.st_size);
        return fail(FileFailureKind::TooLarge);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileFailureKind::System, errno);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > maxBytes) {  // grew while being read
            if (size) *size = bytes.size();
            failure.size = bytes.size();
            return fail(FileFailureKind::TooLarge);
        }
    }
    out = std::move(bytes);
    return ReadResult::Ok;
}

bool ReadFileBytes(std::u16string_view path, std::vector<uint8_t>& out) {
    return ReadFileBytesLimited(path, out, size_t{1} << 30) == ReadResult::Ok;
}

bool WriteFileBytes(std::u16string_view path, const void* data, size_t size, FileFailure* why) {
    FileFailure unused;
    FileFailure& failure = why ? *why : unused;
    failure = FileFailure{};
    auto fail = [&](FileFailureKind kind, int error = 0) {
        failure.kind = kind;
        failure.systemError = error;
        return false;
    };
    if (!data && size > 0) return fail(FileFailureKind::System, EFAULT);
    Location at;
    const Found found = Walk(path, at);
    if (found == Found::Refused) return fail(at.refusal);
    if (found == Found::Missing) return fail(FileFailureKind::Missing);  // a folder on the way
    if (at.exists && S_ISDIR(at.st.st_mode)) return fail(FileFailureKind::Folder);
    // A read-only file stays as it is, as on Windows; the rename alone would not ask.
    if (at.exists && (at.st.st_mode & S_IWUSR) == 0) return fail(FileFailureKind::ReadOnly);
    const WriteFault fault = TakeFault();
    int error = 0;
    const std::string temp = WriteTemporary(at, data, size, at.exists ? &at.st : nullptr, fault, &error);
    if (temp.empty()) return fail(FileFailureKind::System, error);
    if (fault == WriteFault::BeforeRename)
        return fail(FileFailureKind::System, EIO);  // as a crash would: the temporary file stays
    if (::renameat(at.folder.get(), temp.c_str(), at.folder.get(), at.name.c_str()) != 0) {
        error = errno;
        (void)::unlinkat(at.folder.get(), temp.c_str(), 0);
        return fail(FileFailureKind::System, error);
    }
    (void)::fsync(at.folder.get());  // the new name survives a power cut, not only the bytes
    RemoveStaleTemporaries(at);
    return true;
}

bool CreateNewFileBytes(std::u16string_view path, const void* data, size_t size) {
    if (!data && size > 0) return false;
    Location at;
    if (!Locate(path, at) || at.exists) return false;
    // Written whole before it gets its name: a file killed half-way is never taken for one that
    // exists with its contents.
    int error = 0;
    const std::string temp = WriteTemporary(at, data, size, nullptr, WriteFault::None, &error);
    if (temp.empty()) return false;
    if (!PlaceWithoutReplacing(at.folder.get(), temp, at.name)) {
        (void)::unlinkat(at.folder.get(), temp.c_str(), 0);
        return false;
    }
    (void)::fsync(at.folder.get());
    RemoveStaleTemporaries(at);
    return true;
}

bool CreateDirectoryW(const char16_t* path, void*) {
    Location at;
    return Locate(path, at) && !at.exists && ::mkdirat(at.folder.get(), at.name.c_str(), 0755) == 0;
}

bool RemoveDirectoryW(const char16_t* path) {
    Location at;
    return Locate(path, at) && at.exists && ::unlinkat(at.folder.get(), at.name.c_str(), AT_REMOVEDIR) == 0;
}

uint32_t GetFileAttributesW(const char16_t* path) {
    Location at;
    if (!Locate(path, at) || !at.exists) return INVALID_FILE_ATTRIBUTES;
    uint32_t attributes = S_ISDIR(at.st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((at.st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

bool DeleteFileW(const char16_t* path) {
    Location at;
    return Locate(path, at) && at.exists && S_ISREG(at.st.st_mode) &&
           ::unlinkat(at.folder.get(), at.name.c_str(), 0) == 0;
}

bool MoveFileW(const char16_t* from, const char16_t* to) {
    Location source;
    Location target;
    if (!Locate(from, source) || !Locate(to, target) || !source.exists || target.exists)
        return false;  // never replaces
    const int sourceFolder = source.folder.get();
    const int targetFolder = target.folder.get();
    if (::renameat2(sourceFolder, source.name.c_str(), targetFolder, target.name.c_str(), RENAME_NOREPLACE) != 0) {
        // Without the flag the check above is all there is.
        if ((errno != EINVAL && errno != ENOSYS) ||
            ::renameat(sourceFolder, source.name.c_str(), targetFolder, target.name.c_str()) != 0) {
            return false;
        }
    }
    (void)::fsync(targetFolder);
    (void)::fsync(sourceFolder);
    return true;
}

bool MoveFileExW(const char16_t* from, const char16_t* to, uint32_t flags) {
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return MoveFileW(from, to);
    Location source;
    Location target;
    if (!Locate(from, source) || !Locate(to, target) || !source.exists) return false;
    if (!target.exists) return MoveFileW(from, to);
    if (!S_ISREG(source.st.st_mode) || !S_ISREG(target.st.st_mode) || (target.st.st_mode & S_IWUSR) == 0) return false;
    if (::renameat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str()) != 0)
        return false;
    (void)::fsync(target.folder.get());
    (void)::fsync(source.folder.get());
    return true;
}

bool FileExists(std::u16string_view path) {
    Location at;
    return Locate(path, at) && at.exists && S_ISREG(at.st.st_mode);
}

bool DirectoryExists(std::u16string_view path) {
    Location at;
    return Locate(path, at) && at.exists && S_ISDIR(at.st.st_mode);
}

std::optional<FileStamp> GetFileStamp(std::u16string_view path) {
    Location at;
    if (!Locate(path, at) || !at.exists || !S_ISREG(at.st.st_mode)) return std::nullopt;
    return StampOf(at.st);
}

bool ListFolder(std::u16string_view folder, std::vector<FolderEntry>& out) {
    Location at;
    if (!Locate(folder, at) || !at.exists || !S_ISDIR(at.st.st_mode)) return false;
    Fd dir(::openat(at.folder.get(), at.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir) return false;
    std::vector<FolderEntry> entries;
    const bool listed = ForEachEntry(dir.get(), [&](const char* name) {
        if (std::strstr(name, kTempMark.data()) != nullptr) return;
        struct stat st;
        const bool known = ::fstatat(dir.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (known && S_ISLNK(st.st_mode)) return;  // never reachable through this layer
        FolderEntry e;
        e.name = Utf8ToUtf16(name);
        if (known) {
            e.isDirectory = S_ISDIR(st.st_mode);
            e.size = e.isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
        }
        entries.push_back(std::move(e));
    });
    if (!listed) return false;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    out = std::move(entries);
    return true;
}

namespace {

// One notification queue for every watched file. Each watch counts the events it got; a kept
// file is unchanged while the counts of its file and folder stay as they were when it was read.
// An overflowed queue counts as a change of everything.
class ChangeNotifier {
public:
    // Never destroyed: kept files may still be released by other objects at exit.
    static ChangeNotifier& Get() {
        static ChangeNotifier* notifier = new ChangeNotifier;
        return *notifier;
    }

    // Answers the watch and its count now; -1 when notifications are not available.
    int Add(const std::string& hostPath, uint32_t mask, uint64_t& changes) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_fd < 0) return -1;
        int wd = ::inotify_add_watch(m_fd, hostPath.c_str(), mask);
        if (wd < 0) return -1;
        Watch& w = m_watches[wd];
        ++w.users;
        changes = w.changes + m_overflows;
        return wd;
    }

    void Remove(int wd) {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_watches.find(wd);
        if (it == m_watches.end() || --it->second.users > 0) return;
        ::inotify_rm_watch(m_fd, wd);
        m_watches.erase(it);
    }

    // True while every watch has seen no event since its count was taken.
    bool Quiet(int fileWd, uint64_t fileChanges, int folderWd, uint64_t folderChanges,
               const std::vector<std::pair<int, uint64_t>>& more) {
        std::lock_guard<std::mutex> guard(m_lock);
        Drain();
        if (CountOf(fileWd) != fileChanges || CountOf(folderWd) != folderChanges) return false;
        for (const auto& [wd, changes] : more)
            if (CountOf(wd) != changes) return false;
        return true;
    }

private:
    struct Watch {
        int users = 0;
        uint64_t changes = 0;
    };

    ChangeNotifier() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

    uint64_t CountOf(int wd) const {
        auto it = m_watches.find(wd);
        return (it == m_watches.end() ? ~uint64_t{0} : it->second.changes) + m_overflows;
    }

    void Drain() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                if (event.mask & IN_Q_OVERFLOW) ++m_overflows;
                auto it = m_watches.find(event.wd);
                if (it != m_watches.end()) ++it->second.changes;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            }
        }
    }

    std::mutex m_lock;
    int m_fd;
    std::map<int, Watch> m_watches;
    uint64_t m_overflows = 0;
};

constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// A folder further up that is moved or removed puts another file at the path; added to whatever
// else the folder is watched for, as the same folder may be another file's own.
constexpr uint32_t kAncestorEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_MASK_ADD;

// A path the system resolves to the open file itself, whatever is at its name now.
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

FileChangeWatch::~FileChangeWatch() { Reset(); }

void FileChangeWatch::Reset() {
    if (m_fd >= 0) ::close(m_fd);
    auto& notifier = ChangeNotifier::Get();
    if (m_fileWatch >= 0) notifier.Remove(m_fileWatch);
    if (m_folderWatch >= 0) notifier.Remove(m_folderWatch);
    for (const auto& [wd, changes] : m_ancestorWatches) notifier.Remove(wd);
    m_ancestorWatches.clear();
    m_fd = m_fileWatch = m_folderWatch = -1;
}

bool FileChangeWatch::Open(std::u16string_view path) {
    Reset();
    // A file replaced between the open and the watches is opened again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Location at;
        at.keepAncestors = true;
        struct stat st;
        Fd fd;
        if (!Locate(path, at) || !at.exists || !(fd = OpenRegular(at, st))) return false;
        // Watched through the descriptors of what was opened, so no path is walked a second time.
        auto& notifier = ChangeNotifier::Get();
        m_fileWatch = notifier.Add(DescriptorPath(fd.get()), kFileEvents, m_fileChanges);
        m_folderWatch =
            m_fileWatch >= 0 ? notifier.Add(DescriptorPath(at.folder.get()), kFolderEvents, m_folderChanges) : -1;
        for (size_t i = 0; m_folderWatch >= 0 && i < at.ancestors.size(); ++i) {
            uint64_t changes = 0;
            const int wd = notifier.Add(DescriptorPath(at.ancestors[i].get()), kAncestorEvents, changes);
            if (wd < 0) break;
            m_ancestorWatches.emplace_back(wd, changes);
        }
        if (m_fileWatch >= 0 && (m_folderWatch < 0 || m_ancestorWatches.size() != at.ancestors.size())) {
            // Without every watch the stamp decides, as on a system without notifications.
            for (const auto& [wd, changes] : m_ancestorWatches) notifier.Remove(wd);
            m_ancestorWatches.clear();
            if (m_folderWatch >= 0) notifier.Remove(m_folderWatch);
            notifier.Remove(m_fileWatch);
            m_fileWatch = m_folderWatch = -1;
        }
        // The stamp is taken with the watches in place, so a change made before them is in it.
        struct stat named;
        if (::fstat(fd.get(), &st) == 0 &&
            ::fstatat(at.folder.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == st.st_ino && named.st_dev == st.st_dev) {
            m_fd = fd.Release();
            m_stamp = StampOf(st);
            return true;
        }
        Reset();
    }
    return false;
}

bool FileChangeWatch::ReadAll(std::vector<uint8_t>& out, size_t maxBytes) {
    if (m_fd < 0 || m_stamp.size > maxBytes) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(m_stamp.size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pread(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0 || st.st_nlink == 0 || StampOf(st) != m_stamp) return false;
    out = std::move(bytes);
    return true;
}

bool FileChangeWatch::Unchanged() const {
    if (m_fd < 0) return false;
    if (m_fileWatch >= 0) {
        return ChangeNotifier::Get().Quiet(m_fileWatch, m_fileChanges, m_folderWatch, m_folderChanges,
                                           m_ancestorWatches);
    }
    struct stat st;
    // A file replaced by a rename or removed keeps no link; one changed in place has a new stamp.
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_nlink > 0 && StampOf(st) == m_stamp;
}

void InjectWriteFault(WriteFault fault, uint32_t afterWrites) {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fault = fault;
    s.faultAfter = afterWrites;
}

}  // namespace win
