/*
 * Finds the servers of one type in the base data's server list table and copies their ids and
 * addresses into a result with a status. ReadServerTable fetches the table and its size, and
 * ReadServerTableBytes checks and walks it. Damaged input is never an error to the caller beyond
 * that status: it is logged, if a log is given, and read as empty or cut short.
 */
#include "social/link/ServerTable.h"

#include <cstring>

#include "platform/crt/WideFormat.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/ServerListTable.h"

namespace social {

namespace {
void Tell(const ServerTableLog& log, const std::u16string& line) {
    if (log) log(line);
}
}  // namespace

ServerTableRead ReadServerTable(IBaseDataProvider* baseData, uint16_t serverType, size_t maxRecords,
                                const ServerTableLog& log) {
    if (!baseData) {
        Tell(log, u"ReadServerTable no base data");
        return {};
    }
    // Starts at 0 so that a provider that leaves the size unset gets its table refused as too
    // short.
    uint32_t byteSize = 0;
    const void* table = baseData->GetTable(kServerListTableId, &byteSize);
    return ReadServerTableBytes(table, byteSize, serverType, maxRecords, log);
}

ServerTableRead ReadServerTableBytes(const void* table, uint32_t byteSize, uint16_t serverType, size_t maxRecords,
                                     const ServerTableLog& log) {
    ServerTableRead read;
    if (!table) {
        Tell(log, crt::Format(u"ReadServerTable the base data has no table %u", kServerListTableId));
        return read;
    }
    if (byteSize < sizeof(ServerListTable)) {
        Tell(log, crt::Format(u"ReadServerTable table %u has %u bytes, fewer than its header's %u", kServerListTableId,
                              byteSize, static_cast<uint32_t>(sizeof(ServerListTable))));
        return read;
    }
    ServerListTable header;
    // Copying the header avoids any demand on the table's alignment. The entry and record lists
    // are still reached through pointers, so they must stay alive during the call.
    std::memcpy(&header, table, sizeof header);
    // From here the table itself is readable; kNoType stands unless an entry of the wanted type
    // turns up.
    read.status = ServerTableRead::kNoType;
    int32_t entryCount = header.entryCount;
    if (entryCount < 0) {
        Tell(log, crt::Format(u"ReadServerTable negative entry count %d, read as none", entryCount));
        entryCount = 0;
    }
    if (entryCount > 0 && !header.entries) {
        Tell(log, crt::Format(u"ReadServerTable %d entries without an entry list, read as none", entryCount));
        entryCount = 0;
    }
    for (int32_t e = 0; e < entryCount; ++e) {
        const ServerListEntry& entry = header.entries[e];
        if (entry.serverType != serverType) continue;
        // Set before the records are looked at, so a type listed with no usable servers gives
        // kRead with an empty list, not kNoType.
        read.status = ServerTableRead::kRead;
        size_t count = entry.recordCount;
        if (count > 0 && !entry.records) {
            Tell(log, crt::Format(u"ReadServerTable type %u lists %u servers without a record list, read as none",
                                  static_cast<uint32_t>(serverType), static_cast<uint32_t>(count)));
            count = 0;
        }
        // With 150 servers listed and maxRecords 100, the first 100 are kept in table order and
        // the cut is logged.
        if (count > maxRecords) {
            Tell(log, crt::Format(u"ReadServerTable type %u lists %u servers, the first %u are kept",
                                  static_cast<uint32_t>(serverType), static_cast<uint32_t>(count),
                                  static_cast<uint32_t>(maxRecords)));
            count = maxRecords;
        }
        read.records.reserve(count);
        for (size_t r = 0; r < count; ++r) read.records.push_back({entry.records[r].serverId, entry.records[r].ipv4});
        break;  // the first entry of the type counts
    }
    return read;
}

}  // namespace social
