// Input: the store file's bytes. A refused file leaves what was decoded before; a taken one
// encodes to a file that decodes to the same contents, byte for byte when its ids are in order.
// The same bytes as the store's file on disk: reads answer what the decoder took (nothing from a
// damaged file), and a write keeps every record stored before, or sets a damaged file aside whole.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pindor/FamilyInfoStore.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

using pindor::FamilyInfoStore;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Same(const FamilyInfoStore::Contents& a, const FamilyInfoStore::Contents& b) {
    return a.positions == b.positions && a.records == b.records;
}

constexpr const char16_t* kFile = u"C:\\Lumora\\Data\\FamilyInfo.dat";
constexpr const char16_t* kAside = u"C:\\Lumora\\Data\\FamilyInfo.dat.bad";

// C: on a temporary folder with the store's folder made, for the whole run.
void SetUpDrive() {
    static const win::ScopedTempDrive drive;
    static const bool made = (drive.CreateFolder("Lumora/Data"), true);
    (void)made;
}

// The store over the bytes as its file: taken says whether the decoder took them, as contents.
void CheckFile(const std::vector<uint8_t>& bytes, bool taken, const FamilyInfoStore::Contents& contents) {
    SetUpDrive();
    win::DeleteFileW(kAside);
    Check(win::WriteFileBytes(kFile, bytes.data(), bytes.size()));
    FamilyInfoStore store(kFile);
    std::vector<uint8_t> table(FamilyInfoStore::kPositionSize);
    Check(store.ReadPositions(table.data(), table.size()) == (taken && contents.positions.has_value()));
    if (taken && contents.positions) Check(std::memcmp(table.data(), contents.positions->data(), table.size()) == 0);
    std::array<uint8_t, FamilyInfoStore::kRecordSize> record{};
    size_t looked = 0;
    for (const auto& [id, stored] : contents.records) {
        if (++looked > 4) break;
        Check(store.ReadRecord(id, record.data(), record.size()) == taken);
        if (taken) Check(record == stored);
        Check(!store.ReadRecord(id, record.data(), record.size() - 1));  // only whole records
    }

    std::array<uint8_t, FamilyInfoStore::kRecordSize> added;
    added.fill(0xA5);
    const uint32_t newId = 0xFFFFFFF0u;
    Check(store.WriteRecord(newId, added.data(), added.size()));
    std::vector<uint8_t> after;
    FamilyInfoStore::Contents written;
    Check(win::ReadFileBytes(kFile, after) && FamilyInfoStore::Decode(after, written));
    FamilyInfoStore::Contents expected = taken ? contents : FamilyInfoStore::Contents();
    expected.records[newId] = added;
    Check(Same(written, expected));
    std::vector<uint8_t> aside;
    if (taken) {
        Check(!win::ReadFileBytes(kAside, aside));
    } else {
        Check(win::ReadFileBytes(kAside, aside) && aside == bytes);  // the damaged file, whole
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the file's end is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    FamilyInfoStore::Contents kept;
    kept.records[7].fill(0x5A);
    const FamilyInfoStore::Contents before = kept;
    if (!FamilyInfoStore::Decode(bytes, kept)) {
        Check(Same(kept, before));
        CheckFile(bytes, false, kept);
        return 0;
    }
    uint32_t count = 0;
    std::memcpy(&count, data + 16, 4);
    const size_t first = FamilyInfoStore::kHeaderSize + (kept.positions ? FamilyInfoStore::kPositionSize : 0);
    const size_t entry = 4 + FamilyInfoStore::kRecordSize;
    Check(size == first + static_cast<size_t>(count) * entry && kept.records.size() <= count);
    const std::vector<uint8_t> encoded = FamilyInfoStore::Encode(kept);
    FamilyInfoStore::Contents again;
    Check(FamilyInfoStore::Decode(encoded, again) && Same(again, kept));

    // With each id once and in order, the file is exactly what encoding the contents gives.
    bool ordered = true;
    for (uint32_t i = 1; i < count && ordered; ++i) {
        uint32_t previous = 0, id = 0;
        std::memcpy(&previous, data + first + (i - 1) * entry, 4);
        std::memcpy(&id, data + first + i * entry, 4);
        ordered = previous < id;
    }
    if (ordered) Check(kept.records.size() == count && encoded == bytes);
    CheckFile(bytes, true, kept);
    return 0;
}
