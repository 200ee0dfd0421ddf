// Input: byte 0 holds flags (bit 0 no table, bit 1 no entry list, bit 2 a byte size short of the
// header, bit 3 the entry count negated, bit 4 the entry count -32768); byte 1 picks the type
// asked for (108 to 111); byte 2 is the most records kept. Then up to 16 entries of a type byte
// (108 to 111), a flag byte (bit 0 no record list, bit 1 256 records more) and a count byte; each
// entry's record array holds exactly its count, filled from the next 6 bytes per record (u16 id,
// u32 address) while they last and made up after. The reader must answer what a plain model of
// the table gives, with a log line for each piece of bad input, and the same through the base-data
// stand-in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/sdk/ServerListTable.h"
#include "social/link/ServerTable.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Built {
    uint16_t type = 0;
    bool recordsNull = false;
    std::vector<ServerAddressRecord> records;
};

struct Expected {
    social::ServerTableRead::Status status = social::ServerTableRead::kNoBaseData;
    std::vector<std::pair<uint16_t, uint32_t>> records;
    size_t lines = 0;
};

// What the reader should answer for a table whose header says entryCount and whose entry list
// is `entries` (null when entriesNull).
Expected Model(bool tableNull, bool shortSize, int32_t entryCount, bool entriesNull, const std::vector<Built>& built,
               uint16_t wanted, size_t maxRecords) {
    Expected expected;
    if (tableNull || shortSize) {
        expected.lines = 1;
        return expected;
    }
    expected.status = social::ServerTableRead::kNoType;
    if (entryCount < 0) {
        ++expected.lines;
        entryCount = 0;
    }
    if (entryCount > 0 && entriesNull) {
        ++expected.lines;
        entryCount = 0;
    }
    for (int32_t e = 0; e < entryCount && static_cast<size_t>(e) < built.size(); ++e) {
        const Built& entry = built[static_cast<size_t>(e)];
        if (entry.type != wanted) continue;
        expected.status = social::ServerTableRead::kRead;
        size_t count = entry.records.size();
        if (count > 0 && entry.recordsNull) {
            ++expected.lines;
            count = 0;
        }
        if (count > maxRecords) {
            ++expected.lines;
            count = maxRecords;
        }
        for (size_t r = 0; r < count; ++r)
            expected.records.emplace_back(entry.records[r].serverId, entry.records[r].ipv4);
        break;
    }
    return expected;
}

void CheckRead(const social::ServerTableRead& read, size_t lines, const Expected& expected, size_t maxRecords) {
    Check(read.status == expected.status);
    Check(read.records.size() == expected.records.size() && read.records.size() <= maxRecords);
    for (size_t r = 0; r < read.records.size(); ++r)
        Check(read.records[r].serverId == expected.records[r].first &&
              read.records[r].ipv4 == expected.records[r].second);
    Check(lines == expected.lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const uint16_t wanted = static_cast<uint16_t>(108 + (data[1] & 3));
    const size_t maxRecords = data[2];
    size_t at = 3;

    std::vector<Built> built;
    while (built.size() < 16 && at + 3 <= size) {
        Built entry;
        entry.type = static_cast<uint16_t>(108 + (data[at] & 3));
        entry.recordsNull = (data[at + 1] & 1) != 0;
        size_t count = data[at + 2] + ((data[at + 1] & 2) ? 256u : 0u);
        at += 3;
        for (size_t r = 0; r < count; ++r) {
            ServerAddressRecord record;
            if (at + 6 <= size) {
                record.serverId = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
                std::memcpy(&record.ipv4, data + at + 2, 4);
                at += 6;
            } else {
                record.serverId = static_cast<uint16_t>(r);
                record.ipv4 = static_cast<uint32_t>(r * 0x01010101u);
            }
            entry.records.push_back(record);
        }
        built.push_back(std::move(entry));
    }

    std::vector<ServerListEntry> entries;
    for (const Built& b : built) {
        ServerListEntry entry;
        entry.serverType = b.type;
        entry.recordCount = static_cast<uint16_t>(b.records.size());
        entry.records = b.recordsNull || b.records.empty() ? nullptr : b.records.data();
        entries.push_back(entry);
    }
    const bool tableNull = (flags & 1) != 0;
    const bool entriesNull = (flags & 2) != 0 || entries.empty();
    const bool shortSize = (flags & 4) != 0;
    int32_t entryCount = static_cast<int32_t>(entries.size());
    if (flags & 8) entryCount = entryCount ? -entryCount : -1;
    if (flags & 16) entryCount = INT16_MIN;

    ServerListTable table;
    table.entryCount = static_cast<int16_t>(entryCount);
    table.entries = entriesNull ? nullptr : entries.data();
    const uint32_t byteSize = shortSize ? static_cast<uint32_t>(sizeof table - 1 - (data[1] >> 5)) : sizeof table;

    size_t lines = 0;
    const social::ServerTableLog count = [&lines](const std::u16string& line) {
        Check(!line.empty());
        ++lines;
    };
    const social::ServerTableRead read =
        social::ReadServerTableBytes(tableNull ? nullptr : &table, byteSize, wanted, maxRecords, count);
    CheckRead(read, lines, Model(tableNull, shortSize, entryCount, entriesNull, built, wanted, maxRecords), maxRecords);

    // Through the stand-in: its table is always sound, records null only for an empty list.
    std::vector<hallsvc::CBaseDataStandIn::ServerType> types;
    std::vector<Built> sound;
    for (const Built& b : built) {
        hallsvc::CBaseDataStandIn::ServerType type;
        type.type = b.type;
        for (const ServerAddressRecord& record : b.records) type.servers.emplace_back(record.serverId, record.ipv4);
        types.push_back(std::move(type));
        Built copy = b;
        copy.recordsNull = false;
        sound.push_back(std::move(copy));
    }
    hallsvc::CBaseDataStandIn baseData;
    baseData.SetServerLists(types);
    lines = 0;
    const social::ServerTableRead viaStandIn = social::ReadServerTable(&baseData, wanted, maxRecords, count);
    CheckRead(viaStandIn, lines,
              Model(types.empty(), false, static_cast<int32_t>(sound.size()), false, sound, wanted, maxRecords),
              maxRecords);
    return 0;
}
