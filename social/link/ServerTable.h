#pragma once
// The server lists of the hall's base data (table 18): the (server id, IPv4) records of one server
// type, in the table's order, at most a given count. The table holds the hall's pointers; its
// counts are not trusted: a negative entry count reads as no entries, a count above what is kept
// is cut, and a null pointer reads as an empty list, each with a log line.
//
//   const social::ServerTableRead read = social::ReadServerTable(baseData, kSocialServerType, 100,
//       [this](const std::u16string& line) { LogError(u"%s", line.c_str()); });
//   if (read.status == social::ServerTableRead::kRead) ... read.records ...
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IBaseDataProvider;

namespace social {

struct ServerRecord {
    uint16_t serverId = 0;
    uint32_t ipv4 = 0;  // network order, as inet_ntoa takes it
};

struct ServerTableRead {
    enum Status {
        kRead,        // the type's entry was found; records may still be empty
        kNoBaseData,  // no base data, no table 18, or fewer bytes than its header
        kNoType,      // the table has no entry of that type
    };
    Status status = kNoBaseData;
    std::vector<ServerRecord> records;
};

// Where the reader tells of bad input (one line each).
using ServerTableLog = std::function<void(const std::u16string& line)>;

// Table 18 of baseData (IBaseDataProvider::GetTable); the first entry of serverType counts.
ServerTableRead ReadServerTable(IBaseDataProvider* baseData, uint16_t serverType, size_t maxRecords,
                                const ServerTableLog& log = {});
// The same over the table's bytes as the base data answered them (byteSize bytes at table).
ServerTableRead ReadServerTableBytes(const void* table, uint32_t byteSize, uint16_t serverType, size_t maxRecords,
                                     const ServerTableLog& log = {});

}  // namespace social
