#pragma once
// The one file layer of the stand-in system: every file access of the module and of the other
// stand-ins goes through it. Windows paths ("C:\\Lumora\\Config\\Users\\1\\Config.ini") are mapped
// onto this machine through a drive map; each name is matched without regard to letter case
// against what exists, and nothing outside the mapped folders can be reached: every operation
// opens the folders of its path one by one from the drive's root, never through a symbolic link,
// and acts relative to the folder it reached, so a link swapped in meanwhile is not followed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/Types.h"

namespace win {

constexpr uint32_t MAX_PATH = 260;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;

// Drive map: letter (either case) to a host folder. Tests map C: to a temporary folder.
void MapDrive(char16_t letter, const std::string& hostFolder);
void UnmapDrive(char16_t letter);
void ClearDriveMap();

// The hall program's folder in Windows form with a trailing backslash (u"C:\\Lumora\\"); the
// program file itself is that folder plus "Lumora.exe". Relative paths are taken from it, as the
// hall runs with its own folder as the current directory.
void SetModuleFolder(std::u16string windowsFolder);
std::u16string GetModuleFolder();
// Bumped by every SetModuleFolder and drive-map change, so callers that keep a path they derived
// from these can tell when to work it out again.
uint32_t GetFileLayerGeneration();
// Answers the length copied, cut to size - 1 like Windows; the module handle is ignored.
uint32_t GetModuleFileNameW(HMODULE module, char16_t* buffer, uint32_t size);

// Windows path to host path: separators folded, ".." resolved (never above the drive root),
// existing components matched without regard to case, missing ones kept as written.
// nullopt for an unmapped drive, a UNC or device path, a path that leaves its root, a name with an
// unpaired surrogate, or one that goes through a symbolic link below the root (these two refusals
// are written to the debugger output). For display: the operations below never use this string.
std::optional<std::string> ToHostPath(std::u16string_view windowsPath);

// Why a whole-file read or write did not happen. Most are this layer's own refusals, which set no
// errno: a log line names this instead of a system error code left over from an earlier call.
enum class FileFailureKind {
    None,
    Missing,       // the file, or a folder on its way, does not exist
    BadPath,       // not a path this layer reaches (unmapped drive, UNC, a bad name, above the root)
    SymbolicLink,  // a symbolic link on the way or at the end
    Folder,        // a folder where the file should be
    NotAFile,      // neither a file nor a folder (a pipe, a device)
    ReadOnly,      // an existing file that may not be written
    TooLarge,      // over the reader's limit
    System,        // the system refused: systemError holds its errno
};
struct FileFailure {
    FileFailureKind kind = FileFailureKind::None;
    uint64_t size = 0;    // TooLarge: the file's size
    int systemError = 0;  // System: the errno of the call that failed
};
// A phrase that follows the path in a log line: "is missing", "refused: a symbolic link",
// "refused: a folder, not a file", "refused: read-only", "too large (N bytes)", ...
std::u16string DescribeFileFailure(const FileFailure& failure);

// Whole-file access. Writes go to a temporary file in the same folder, are flushed, and then
// renamed over the target, so a failure leaves the old file or the new one, never a torn one.
// Temporaries that a killed writer left of the same target go at the next successful write.
bool ReadFileBytes(std::u16string_view path, std::vector<uint8_t>& out);
// The one size limit for text files the module reads and rewrites whole (INI and profile files):
// the reader and the profile writer refuse the same files.
constexpr size_t kMaxTextFileBytes = size_t{16} << 20;
enum class ReadResult { Ok, Missing, TooLarge, Failed };
// As ReadFileBytes, refusing files over maxBytes before reading them; *size (when given) gets the
// file's size, so a refusal can name it, and *why (when given) what stopped the read.
ReadResult ReadFileBytesLimited(std::u16string_view path, std::vector<uint8_t>& out, size_t maxBytes,
                                uint64_t* size = nullptr, FileFailure* why = nullptr);
// *why (when given) gets what stopped the write.
bool WriteFileBytes(std::u16string_view path, const void* data, size_t size, FileFailure* why = nullptr);
// Creates the file only when nothing of that name exists (false when it exists or fails). The file
// gets its name only once written whole, so a crash never leaves it empty or torn.
bool CreateNewFileBytes(std::u16string_view path, const void* data, size_t size);

bool CreateDirectoryW(const char16_t* path, void* securityAttributes = nullptr);
bool RemoveDirectoryW(const char16_t* path);
uint32_t GetFileAttributesW(const char16_t* path);
bool DeleteFileW(const char16_t* path);
bool MoveFileW(const char16_t* from, const char16_t* to);
constexpr uint32_t MOVEFILE_REPLACE_EXISTING = 0x1;
// MoveFileW; with MOVEFILE_REPLACE_EXISTING a file at `to` is replaced in one step by the file at
// `from`, refused (as on Windows) when either is a folder or the replaced file is read-only.
bool MoveFileExW(const char16_t* from, const char16_t* to, uint32_t flags);
bool FileExists(std::u16string_view path);  // an existing regular file
bool DirectoryExists(std::u16string_view path);
// Size and change stamp of a file, for callers that keep decoded contents.
struct FileStamp {
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    uint64_t inode = 0;
    bool operator==(const FileStamp& o) const {
        return size == o.size && modifiedNs == o.modifiedNs && changedNs == o.changedNs && inode == o.inode;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
std::optional<FileStamp> GetFileStamp(std::u16string_view path);

// An open file whose contents a caller keeps: reading goes through the same handle, and one call
// tells cheaply whether the file was changed in place, replaced by a rename, or removed since.
class FileChangeWatch {
public:
    FileChangeWatch() = default;
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;
    ~FileChangeWatch();

    // False when the path does not name a readable regular file.
    bool Open(std::u16string_view path);
    // The whole file as it was when opened; false when it changed meanwhile or cannot be read.
    bool ReadAll(std::vector<uint8_t>& out, size_t maxBytes);
    bool Unchanged() const;

private:
    void Reset();

    int m_fd = -1;
    FileStamp m_stamp;
    // Change notifications on the file and its folder, when the system gives them; without them
    // every check looks at the open file's stamp.
    int m_fileWatch = -1;
    int m_folderWatch = -1;
    uint64_t m_fileChanges = 0;
    uint64_t m_folderChanges = 0;
    // The folders above the file's own, up to the drive's root: one of them moved or removed puts
    // another file at the path. Each with its count when the watch began.
    std::vector<std::pair<int, uint64_t>> m_ancestorWatches;
};

struct FolderEntry {
    std::u16string name;
    bool isDirectory = false;
    uint64_t size = 0;
};
// Names in the folder (without "." and ".."), sorted; false when the folder does not exist.
bool ListFolder(std::u16string_view folder, std::vector<FolderEntry>& out);

// Test hook: makes a whole-file write fail at the given step, as a full disk or a crash would:
// the next one, or the one after `afterWrites` writes that succeed. The fault is used up by that
// write.
enum class WriteFault { None, ShortWrite, BeforeRename };
void InjectWriteFault(WriteFault fault, uint32_t afterWrites = 0);

}  // namespace win
