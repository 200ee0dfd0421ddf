#pragma once
// Stand-in of the hall's base data (global 0x3004): tables by id and records by kind and id, set
// as bytes by the test or the hall program and answered as they were set, with their size.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/ServerListTable.h"

namespace hallsvc {

class CBaseDataStandIn final : public TServiceObject<IBaseDataProvider> {
public:
    // Kinds and tables the module reads.
    static constexpr uint32_t kMinimumFundTable = 17;
    static constexpr uint32_t kFamilyInfoServerKind = 108;

    CBaseDataStandIn() : TServiceObject(IBaseDataProvider::kGlobalId) {}

    void Reserved4() override {}
    const void* GetTable(uint32_t tableId, uint32_t* byteSize) override;
    const void* GetRecord(uint32_t kind, uint32_t id, uint32_t* byteSize) override;

    // An empty byte list takes the table or record away. Setting one invalidates what an
    // earlier look-up of the same one answered, as a change of the hall's base data does.
    void SetTable(uint32_t tableId, std::vector<uint8_t> bytes);
    void SetRecord(uint32_t kind, uint32_t id, std::vector<uint8_t> bytes);
    // Table 17: one word, the least fund of a family that shows the fund flag.
    void SetMinimumFund(uint32_t fund);
    // Kind 108: server id and its IPv4 address (host order), one word each.
    void SetFamilyInfoServer(uint32_t serverId, uint32_t address);
    // Table 18: the servers of each type as (server id, IPv4 in network order), in order. An empty
    // list takes the table away.
    struct ServerType {
        uint16_t type = 0;
        std::vector<std::pair<uint16_t, uint32_t>> servers;
    };
    void SetServerLists(std::vector<ServerType> types);
    void Clear();

private:
    static const void* Answer(const std::vector<uint8_t>* bytes, uint32_t* byteSize);

    std::map<uint32_t, std::vector<uint8_t>> m_tables;
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint8_t>> m_records;
    // Table 18 and the arrays its pointers lead to.
    bool m_hasServerLists = false;
    ServerListTable m_serverTable;
    std::vector<ServerListEntry> m_serverEntries;
    std::vector<std::vector<ServerAddressRecord>> m_serverRecords;
};

}  // namespace hallsvc
