#include "platform/winfile/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/kernel32/CodePage.h"
#include "platform/kernel32/DebugOutput.h"
#include "platform/winfile/NoCase.h"

namespace win {
namespace {

struct FileLayerState {
    std::mutex lock;
    std::map<char16_t, std::string> drives;  // upper-case letter -> host folder, no trailing '/'
    std::u16string moduleFolder = u"C:\\Lumora\\";
    WriteFault fault = WriteFault::None;
};

FileLayerState& State() {
    static FileLayerState state;
    return state;
}

std::atomic<uint32_t> g_generation{1};
std::atomic<uint32_t> g_tempCounter{0};

char16_t UpperLetter(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Characters Windows never allows in a name; ':' would otherwise name a data stream.
bool IsBadNameChar(char16_t c) {
    return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' || c == u'*';
}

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

bool Exists(const std::string& host) {
    struct stat st;
    return ::lstat(host.c_str(), &st) == 0;
}

enum class EntryKind { Missing, Link, Other };

// What stands at a host path, without following a symbolic link.
EntryKind KindAt(const std::string& host) {
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0) return EntryKind::Missing;
    return S_ISLNK(st.st_mode) ? EntryKind::Link : EntryKind::Other;
}

// Finds the entry of the folder whose name equals the part without regard to case.
std::optional<std::string> FindNoCase(const std::string& folder, std::u16string_view part) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (EqualsNoCase(Utf8ToUtf16(name), part)) {
            if (!best || name < *best) best = name;  // stable choice when several differ only in case
        }
    }
    ::closedir(dir);
    return best;
}

std::optional<std::string> Resolve(std::u16string_view windowsPath) {
    std::string root;
    std::optional<ParsedPath> parsed;
    {
        auto& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        parsed = Parse(windowsPath, s.moduleFolder);
        if (!parsed) return std::nullopt;
        auto it = s.drives.find(parsed->drive);
        if (it == s.drives.end()) return std::nullopt;
        root = it->second;
    }
    std::string host = root;
    bool resolving = true;
    for (const auto& part : parsed->parts) {
        std::string name = Utf16ToUtf8(part);
        if (resolving) {
            std::string exact = host + "/" + name;
            EntryKind kind = KindAt(exact);
            if (kind == EntryKind::Missing) {
                if (auto found = FindNoCase(host, part)) {
                    exact = host + "/" + *found;
                    kind = KindAt(exact);
                }
            }
            // A symbolic link below the root is refused wherever it points: one that leads
            // outside would reach files of the machine, and a Windows hall folder holds none.
            if (kind == EntryKind::Link) {
                const std::u16string line = u"file layer: refused a path through a symbolic link: " +
                                            std::u16string(windowsPath);
                OutputDebugStringW(line.c_str());
                return std::nullopt;
            }
            if (kind == EntryKind::Other) {
                host = std::move(exact);
                continue;
            }
            resolving = false;  // the rest does not exist yet: keep it as written
        }
        host += "/" + name;
    }
    return host;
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
    WriteFault f = s.fault;
    s.fault = WriteFault::None;
    return f;
}

bool IsDir(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}
std::string ParentOf(const std::string& host) {
    size_t slash = host.rfind('/');
    return slash == std::string::npos ? std::string(".") : host.substr(0, slash == 0 ? 1 : slash);
}

std::optional<std::string> ResolveArg(const char16_t* path) {
    if (!path) return std::nullopt;
    return Resolve(path);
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

std::optional<std::string> ToHostPath(std::u16string_view windowsPath) { return Resolve(windowsPath); }

bool ReadFileBytes(std::u16string_view path, std::vector<uint8_t>& out) {
    auto host = Resolve(path);
    if (!host) return false;
    // A link put in place after the path was resolved is not followed either.
    int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    // A regular file only, and nothing that could not be held in memory.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<uint64_t>(st.st_size) > (uint64_t{1} << 30)) {
        ::close(fd);
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > (size_t{1} << 30)) {
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    out = std::move(bytes);
    return true;
}

bool WriteFileBytes(std::u16string_view path, const void* data, size_t size) {
    if (!data && size > 0) return false;
    auto host = Resolve(path);
    if (!host || IsDir(*host) || !IsDir(ParentOf(*host))) return false;
    struct stat existing;
    const bool replacing = ::lstat(host->c_str(), &existing) == 0;
    // A read-only file stays as it is, as on Windows; the rename alone would not ask.
    if (replacing && (existing.st_mode & S_IWUSR) == 0) return false;
    const WriteFault fault = TakeFault();
    std::string temp = *host + ".~tmp" + std::to_string(::getpid()) + "-" + std::to_string(++g_tempCounter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The new file takes the old one's permissions: a file kept private stays private.
    if (replacing && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    bool ok = fault == WriteFault::ShortWrite ? (WriteAll(fd, bytes, size / 2), false) : WriteAll(fd, bytes, size);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (fault == WriteFault::BeforeRename) return false;  // as a crash would: the temporary file stays
    if (::rename(temp.c_str(), host->c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool CreateNewFileBytes(std::u16string_view path, const void* data, size_t size) {
    if (!data && size > 0) return false;
    auto host = Resolve(path);
    if (!host) return false;
    int fd = ::open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(host->c_str());  // a torn new file would pass for a valid one later
    return ok;
}

bool CreateDirectoryW(const char16_t* path, void*) {
    auto host = ResolveArg(path);
    return host && ::mkdir(host->c_str(), 0755) == 0;
}

bool RemoveDirectoryW(const char16_t* path) {
    auto host = ResolveArg(path);
    return host && ::rmdir(host->c_str()) == 0;
}

uint32_t GetFileAttributesW(const char16_t* path) {
    auto host = ResolveArg(path);
    struct stat st;
    if (!host || ::stat(host->c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    uint32_t attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

bool DeleteFileW(const char16_t* path) {
    auto host = ResolveArg(path);
    return host && IsFile(*host) && ::unlink(host->c_str()) == 0;
}

bool MoveFileW(const char16_t* from, const char16_t* to) {
    auto source = ResolveArg(from);
    auto target = ResolveArg(to);
    if (!source || !target || !Exists(*source) || Exists(*target)) return false;  // never replaces
    return ::rename(source->c_str(), target->c_str()) == 0;
}

bool FileExists(std::u16string_view path) {
    auto host = Resolve(path);
    return host && IsFile(*host);
}

bool DirectoryExists(std::u16string_view path) {
    auto host = Resolve(path);
    return host && IsDir(*host);
}

std::optional<FileStamp> GetFileStamp(std::u16string_view path) {
    auto host = Resolve(path);
    if (!host) return std::nullopt;
    return GetHostFileStamp(*host);
}

std::optional<FileStamp> GetHostFileStamp(const std::string& hostPath) {
    struct stat st;
    if (::lstat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return StampOf(st);
}

bool ListFolder(std::u16string_view folder, std::vector<FolderEntry>& out) {
    auto host = Resolve(folder);
    if (!host) return false;
    DIR* dir = ::opendir(host->c_str());
    if (!dir) return false;
    std::vector<FolderEntry> entries;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || name.find(".~tmp") != std::string::npos) continue;
        struct stat st;
        const bool known = ::lstat((*host + "/" + name).c_str(), &st) == 0;
        if (known && S_ISLNK(st.st_mode)) continue;  // never reachable through this layer
        FolderEntry e;
        e.name = Utf8ToUtf16(name);
        if (known) {
            e.isDirectory = S_ISDIR(st.st_mode);
            e.size = e.isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
        }
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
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

    // True while both watches have seen no event since the counts were taken.
    bool Quiet(int fileWd, uint64_t fileChanges, int folderWd, uint64_t folderChanges) {
        std::lock_guard<std::mutex> guard(m_lock);
        Drain();
        return CountOf(fileWd) == fileChanges && CountOf(folderWd) == folderChanges;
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

}  // namespace

FileChangeWatch::~FileChangeWatch() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_fileWatch >= 0) ChangeNotifier::Get().Remove(m_fileWatch);
    if (m_folderWatch >= 0) ChangeNotifier::Get().Remove(m_folderWatch);
}

bool FileChangeWatch::Open(std::u16string_view path) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fileWatch >= 0) ChangeNotifier::Get().Remove(m_fileWatch);
    if (m_folderWatch >= 0) ChangeNotifier::Get().Remove(m_folderWatch);
    m_fileWatch = m_folderWatch = -1;
    auto host = Resolve(path);
    if (!host) return false;
    // Watches first, so a change made while the file is read is seen by the next check.
    auto& notifier = ChangeNotifier::Get();
    m_fileWatch = notifier.Add(*host, kFileEvents, m_fileChanges);
    m_folderWatch = m_fileWatch >= 0 ? notifier.Add(ParentOf(*host), kFolderEvents, m_folderChanges) : -1;
    if (m_fileWatch >= 0 && m_folderWatch < 0) {
        notifier.Remove(m_fileWatch);
        m_fileWatch = -1;
    }
    int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat st;
    if (fd < 0) return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_stamp = StampOf(st);
    return true;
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
        return ChangeNotifier::Get().Quiet(m_fileWatch, m_fileChanges, m_folderWatch, m_folderChanges);
    }
    struct stat st;
    // A file replaced by a rename or removed keeps no link; one changed in place has a new stamp.
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_nlink > 0 && StampOf(st) == m_stamp;
}

void InjectWriteFault(WriteFault fault) {
    auto& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fault = fault;
}

}  // namespace win
