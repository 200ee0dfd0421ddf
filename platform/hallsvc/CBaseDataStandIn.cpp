#include "platform/hallsvc/CBaseDataStandIn.h"

#include <cstring>

namespace hallsvc {

namespace {
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t at = 0;
    for (uint32_t word : words) {
        std::memcpy(bytes.data() + at, &word, 4);
        at += 4;
    }
    return bytes;
}
}  // namespace

const void* CBaseDataStandIn::Answer(const std::vector<uint8_t>* bytes, uint32_t* byteSize) {
    if (byteSize) *byteSize = bytes ? static_cast<uint32_t>(bytes->size()) : 0;
    return bytes ? bytes->data() : nullptr;
}

const void* CBaseDataStandIn::GetTable(uint32_t tableId, uint32_t* byteSize) {
    if (tableId == kServerListTableId && m_hasServerLists) {
        if (byteSize) *byteSize = sizeof m_serverTable;
        return &m_serverTable;
    }
    auto found = m_tables.find(tableId);
    return Answer(found == m_tables.end() ? nullptr : &found->second, byteSize);
}

const void* CBaseDataStandIn::GetRecord(uint32_t kind, uint32_t id, uint32_t* byteSize) {
    auto found = m_records.find({kind, id});
    return Answer(found == m_records.end() ? nullptr : &found->second, byteSize);
}

void CBaseDataStandIn::SetTable(uint32_t tableId, std::vector<uint8_t> bytes) {
    if (bytes.empty())
        m_tables.erase(tableId);
    else
        m_tables[tableId] = std::move(bytes);
}

void CBaseDataStandIn::SetRecord(uint32_t kind, uint32_t id, std::vector<uint8_t> bytes) {
    if (bytes.empty())
        m_records.erase({kind, id});
    else
        m_records[{kind, id}] = std::move(bytes);
}

void CBaseDataStandIn::SetMinimumFund(uint32_t fund) { SetTable(kMinimumFundTable, Words({fund})); }

void CBaseDataStandIn::SetFamilyInfoServer(uint32_t serverId, uint32_t address) {
    SetRecord(kFamilyInfoServerKind, serverId, Words({serverId, address}));
}

void CBaseDataStandIn::SetServerLists(std::vector<ServerType> types) {
    m_hasServerLists = !types.empty();
    m_serverRecords.clear();
    m_serverEntries.clear();
    for (const ServerType& type : types) {
        std::vector<ServerAddressRecord> records;
        for (const auto& [id, ipv4] : type.servers) {
            ServerAddressRecord record;
            record.serverId = id;
            record.ipv4 = ipv4;
            records.push_back(record);
        }
        m_serverRecords.push_back(std::move(records));
    }
    for (size_t i = 0; i < types.size(); ++i) {
        ServerListEntry entry;
        entry.serverType = types[i].type;
        entry.recordCount = static_cast<uint16_t>(m_serverRecords[i].size());
        entry.records = m_serverRecords[i].empty() ? nullptr : m_serverRecords[i].data();
        m_serverEntries.push_back(entry);
    }
    m_serverTable = ServerListTable();
    m_serverTable.entryCount = static_cast<int16_t>(m_serverEntries.size());
    m_serverTable.entries = m_serverEntries.empty() ? nullptr : m_serverEntries.data();
}

void CBaseDataStandIn::Clear() {
    SetServerLists({});
    m_tables.clear();
    m_records.clear();
}

}  // namespace hallsvc
