#include "platform/pindor/FamilyInfoStore.h"

#include <cstring>
#include <string>

#include "platform/kernel32/DebugOutput.h"
#include "platform/sdk/Record.h"

namespace pindor {

namespace {
constexpr uint8_t kMagic[4] = {'P', 'F', 'I', 'S'};
constexpr uint32_t kVersion = 1;

void Log(const std::u16string& text) { win::OutputDebugStringW((u"Pindor FamilyInfoStore: " + text).c_str()); }

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
bool GetU32(const ByteReader& reader, size_t offset, uint32_t& value) {
    uint8_t raw[4];
    if (!reader.ReadBytes(offset, raw, 4)) return false;
    value = static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 | static_cast<uint32_t>(raw[2]) << 16 |
            static_cast<uint32_t>(raw[3]) << 24;
    return true;
}

std::u16string Decimal(size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string ParentFolder(const std::u16string& path) {
    const size_t cut = path.find_last_of(u"\\/");
    return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
}
}  // namespace

bool FamilyInfoStore::Decode(const std::vector<uint8_t>& bytes, Contents& out) {
    ByteReader reader(bytes.data(), bytes.size());
    uint8_t magic[4];
    uint32_t version = 0, positionSize = 0, recordSize = 0, count = 0;
    if (!reader.ReadBytes(0, magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
    if (!GetU32(reader, 4, version) || !GetU32(reader, 8, positionSize) || !GetU32(reader, 12, recordSize) ||
        !GetU32(reader, 16, count))
        return false;
    if (version != kVersion || (positionSize != 0 && positionSize != kPositionSize) || recordSize != kRecordSize)
        return false;
    // The count must describe exactly the bytes that follow, checked before anything is read.
    const size_t body = bytes.size() - kHeaderSize;
    if (body < positionSize) return false;
    const size_t entry = 4 + kRecordSize;
    if ((body - positionSize) % entry != 0 || (body - positionSize) / entry != count) return false;

    Contents contents;
    size_t offset = kHeaderSize;
    if (positionSize) {
        std::array<uint8_t, kPositionSize> table;
        if (!reader.ReadBytes(offset, table.data(), table.size())) return false;
        contents.positions = table;
        offset += positionSize;
    }
    for (uint32_t i = 0; i < count; ++i, offset += entry) {
        uint32_t id = 0;
        std::array<uint8_t, kRecordSize> record;
        if (!GetU32(reader, offset, id) || !reader.ReadBytes(offset + 4, record.data(), record.size())) return false;
        contents.records[id] = record;  // a later entry of the same id wins
    }
    out = std::move(contents);
    return true;
}

std::vector<uint8_t> FamilyInfoStore::Encode(const Contents& contents) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, contents.positions ? static_cast<uint32_t>(kPositionSize) : 0);
    PutU32(out, static_cast<uint32_t>(kRecordSize));
    PutU32(out, static_cast<uint32_t>(contents.records.size()));
    if (contents.positions) out.insert(out.end(), contents.positions->begin(), contents.positions->end());
    for (const auto& [id, record] : contents.records) {
        PutU32(out, id);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

bool FamilyInfoStore::Refresh(bool forWriting) {
    const std::optional<win::FileStamp> stamp = win::GetFileStamp(m_path);
    if (!stamp) {
        m_contents = Contents();
        m_stamp.reset();
        m_loaded = true;
        m_damaged = false;
        return true;
    }
    // A damaged file seen by a read is still on disk: a write must set it aside first.
    if (m_loaded && m_stamp && *m_stamp == *stamp && !(forWriting && m_damaged)) return true;

    std::vector<uint8_t> bytes;
    if (!win::ReadFileBytes(m_path, bytes)) {
        Log(u"cannot read " + m_path);
        m_loaded = false;
        return false;
    }
    Contents decoded;
    if (Decode(bytes, decoded)) {
        m_contents = std::move(decoded);
        m_stamp = stamp;
        m_loaded = true;
        m_damaged = false;
        return true;
    }
    Log(u"damaged file " + m_path + u" (" + Decimal(bytes.size()) + u" bytes), not used");
    m_contents = Contents();
    m_loaded = true;
    m_stamp = stamp;
    m_damaged = true;
    if (forWriting) {
        // Kept aside rather than overwritten, so that what it held can still be looked at.
        const std::u16string aside = m_path + u".bad";
        win::DeleteFileW(aside.c_str());
        if (!win::MoveFileW(m_path.c_str(), aside.c_str())) {
            Log(u"cannot move the damaged file aside, nothing written");
            m_loaded = false;
            return false;
        }
        m_stamp.reset();
        m_damaged = false;
    }
    return true;
}

bool FamilyInfoStore::Save() {
    const std::u16string folder = ParentFolder(m_path);
    if (!folder.empty() && !win::DirectoryExists(folder) && !win::CreateDirectoryW(folder.c_str())) {
        Log(u"cannot create " + folder);
        m_loaded = false;
        return false;
    }
    const std::vector<uint8_t> bytes = Encode(m_contents);
    if (!win::WriteFileBytes(m_path, bytes.data(), bytes.size())) {
        Log(u"cannot write " + m_path);
        m_loaded = false;  // read the file again: it holds what it held before
        return false;
    }
    m_stamp = win::GetFileStamp(m_path);
    return true;
}

bool FamilyInfoStore::ReadRecord(uint32_t familyId, void* out, size_t size) {
    if (!out || size != kRecordSize || !Refresh(false)) return false;
    auto found = m_contents.records.find(familyId);
    if (found == m_contents.records.end()) return false;
    std::memcpy(out, found->second.data(), kRecordSize);
    return true;
}

bool FamilyInfoStore::ReadPositions(void* out, size_t size) {
    if (!out || size != kPositionSize || !Refresh(false) || !m_contents.positions) return false;
    std::memcpy(out, m_contents.positions->data(), kPositionSize);
    return true;
}

bool FamilyInfoStore::WriteRecord(uint32_t familyId, const void* in, size_t size) {
    if (!in || size != kRecordSize || !Refresh(true)) return false;
    std::array<uint8_t, kRecordSize> record;
    std::memcpy(record.data(), in, kRecordSize);
    m_contents.records[familyId] = record;
    return Save();
}

bool FamilyInfoStore::WritePositions(const void* in, size_t size) {
    if (!in || size != kPositionSize || !Refresh(true)) return false;
    std::array<uint8_t, kPositionSize> table;
    std::memcpy(table.data(), in, kPositionSize);
    m_contents.positions = table;
    return Save();
}

}  // namespace pindor
