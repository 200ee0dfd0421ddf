#pragma once
#include <cstdint>

// Table 18 of the hall's base data (IBaseDataProvider::GetTable): the servers of each type. The
// hall's table holds pointers, so these are plain structs with the hall's fields, not its sizes.
// Counts come from the hall and are not trusted: a reader clamps them and takes a null pointer as
// an empty list.
struct ServerAddressRecord {
    uint16_t serverId = 0;
    uint16_t reserved2 = 0;
    uint32_t ipv4 = 0;  // network order, as inet_ntoa takes it
    uint32_t reserved8 = 0;
};
static_assert(sizeof(ServerAddressRecord) == 12, "ServerAddressRecord is 12 bytes");

struct ServerListEntry {
    uint16_t serverType = 0;  // 110: the social servers
    uint16_t recordCount = 0;
    const ServerAddressRecord* records = nullptr;
};

struct ServerListTable {
    int16_t reserved0 = 0;
    int16_t entryCount = 0;
    const ServerListEntry* entries = nullptr;
};

constexpr uint32_t kServerListTableId = 18;
constexpr uint16_t kSocialServerType = 110;
