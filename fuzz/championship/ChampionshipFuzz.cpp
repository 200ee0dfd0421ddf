// Input: one byte choosing the record's kind (modulo 3: information answer, notice push,
// match-information answer), then the record's bytes. The reader refuses a record that ends before
// its room id (byte 36 of the answers, byte 0 of the push) and otherwise answers the u32 there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "social/championship/ChampionshipWire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const ChampionshipRecordKind kinds[] = {ChampionshipRecordKind::kInfo, ChampionshipRecordKind::kNotify,
                                            ChampionshipRecordKind::kMatchInfo};
    const ChampionshipRecordKind kind = kinds[data[0] % 3];
    std::vector<uint8_t> bytes(data + 1, data + size);  // exactly the record, so reads past it show
    const uint8_t* record = bytes.empty() ? nullptr : bytes.data();
    const size_t offset = kind == ChampionshipRecordKind::kNotify ? 0 : 36;
    uint32_t roomId = 0xFFFFFFFF;
    const bool ok = ReadChampionshipRoomId(kind, record, bytes.size(), &roomId);
    Check(ok == (bytes.size() >= offset + 4));
    if (!ok) {
        Check(roomId == 0xFFFFFFFF);
        return 0;
    }
    uint32_t expected = 0;
    std::memcpy(&expected, record + offset, 4);
    Check(roomId == expected);
    return 0;
}
