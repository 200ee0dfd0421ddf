#pragma once
// The family-info store's file: position table and family records keyed by family id. The file
// is "PFIS", version 1, the position table's size (0 or 4604), the record size (356) and the
// record count, all u32 little-endian; then the table's bytes; then per record its id (u32) and
// bytes. It is written whole through a temporary file and a rename.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/winfile/FileSystem.h"

namespace pindor {

class FamilyInfoStore {
public:
    static constexpr size_t kRecordSize = 356;
    static constexpr size_t kPositionSize = 4604;
    static constexpr size_t kHeaderSize = 20;

    explicit FamilyInfoStore(std::u16string path) : m_path(std::move(path)) {}

    // Copies a whole stored record of exactly this size; false when absent or of another size.
    bool ReadRecord(uint32_t familyId, void* out, size_t size);
    bool ReadPositions(void* out, size_t size);
    // Replaces the entry and writes the file; false when the size is wrong or the write failed
    // (the file then holds what it held before).
    bool WriteRecord(uint32_t familyId, const void* in, size_t size);
    bool WritePositions(const void* in, size_t size);

    // Decodes a file's bytes; false for anything but a whole, well-formed file.
    struct Contents {
        std::optional<std::array<uint8_t, kPositionSize>> positions;
        std::map<uint32_t, std::array<uint8_t, kRecordSize>> records;
    };
    static bool Decode(const std::vector<uint8_t>& bytes, Contents& out);
    static std::vector<uint8_t> Encode(const Contents& contents);

    const std::u16string& Path() const { return m_path; }

private:
    // Brings the contents in step with the file when it changed. A file that cannot be decoded
    // is logged; a writer moves it aside (".bad") before it writes, so nothing is overwritten
    // unseen.
    bool Refresh(bool forWriting);
    bool Save();

    std::u16string m_path;
    Contents m_contents;
    std::optional<win::FileStamp> m_stamp;
    bool m_loaded = false;
    bool m_damaged = false;  // the file of m_stamp could not be decoded and is still in place
};

}  // namespace pindor
