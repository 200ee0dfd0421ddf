#pragma once
// Stand-in of the system's profile-string reader and writer, with Windows semantics: sections and
// keys without regard to case, CRLF lines, a new key at its section's end and a new section at
// the file's end, a null value deleting the key and a null key the section. The file keeps its
// encoding and mark: UTF-16LE with FF FE, UTF-8 with EF BB BF, otherwise code page 936. Every
// other line, comment and section stays byte for byte; the file is replaced through a temporary
// file and a rename, so a failed write leaves the old file whole.
//
// Narrow entries are bytes of code page 936 for a UTF-16 file and are stored as given in the
// other two kinds, so a caller that converted a value to UTF-8 for a UTF-8 file gets it there.
// Wide entries are converted to the file's own encoding.
#include <cstddef>
#include <cstdint>

namespace win {

uint32_t GetPrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                  char16_t* buffer, uint32_t size, const char16_t* fileName);
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  uint32_t size, const char* fileName);
uint32_t GetPrivateProfileIntW(const char16_t* section, const char16_t* key, int32_t defaultValue,
                               const char16_t* fileName);
bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName);
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

// Not a Windows call: several entries of one file, each with WritePrivateProfileStringW's meaning,
// applied in order with one read of the file and at most one write of it (none when nothing
// changes). With NewProfileFile::Utf8 a missing or empty file starts as UTF-8 with its mark, as
// though it had been created holding only the mark first; a missing one is made only while nothing
// has its name, so a file another writer made meanwhile is read and kept. False when an entry was
// refused (the others are still written) or the file could not be read or written.
struct ProfileEntryW {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
};
enum class NewProfileFile { AsWritten, Utf8 };
bool WritePrivateProfileEntriesW(const ProfileEntryW* entries, size_t count, const char16_t* fileName,
                                 NewProfileFile newFile);

// Bumped by every successful profile write, so readers that keep decoded files can drop them.
uint32_t GetProfileWriteGeneration();

}  // namespace win
