#include "social/link/ServerTable.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/sdk/ServerListTable.h"

namespace {

using social::ReadServerTable;
using social::ReadServerTableBytes;
using social::ServerTableRead;

std::vector<std::pair<uint16_t, uint32_t>> Pairs(const ServerTableRead& read) {
    std::vector<std::pair<uint16_t, uint32_t>> pairs;
    for (const social::ServerRecord& record : read.records) pairs.emplace_back(record.serverId, record.ipv4);
    return pairs;
}

struct Lines {
    std::vector<std::u16string> lines;
    social::ServerTableLog Sink() {
        return [this](const std::u16string& line) { lines.push_back(line); };
    }
};

TEST(ServerTableTest, FirstEntryOfTheTypeGivesItsRecordsInOrder) {
    hallsvc::CBaseDataStandIn baseData;
    baseData.SetServerLists({{108, {{1, 0x01010101}}},
                             {kSocialServerType, {{30, 0x0300000a}, {10, 0x0100000a}, {20, 0x0200000a}}},
                             {kSocialServerType, {{99, 0x0900000a}}}});
    Lines log;
    const ServerTableRead read = ReadServerTable(&baseData, kSocialServerType, 100, log.Sink());
    EXPECT_EQ(read.status, ServerTableRead::kRead);
    EXPECT_EQ(Pairs(read),
              (std::vector<std::pair<uint16_t, uint32_t>>{{30, 0x0300000a}, {10, 0x0100000a}, {20, 0x0200000a}}));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ReadServerTable(&baseData, 108, 100).records.size(), 1u);
    EXPECT_EQ(ReadServerTable(&baseData, 109, 100).status, ServerTableRead::kNoType);
}

TEST(ServerTableTest, RecordsBeyondTheLimitAreCutWithALogLine) {
    std::vector<std::pair<uint16_t, uint32_t>> servers;
    for (uint16_t i = 0; i < 150; ++i) servers.emplace_back(i, 0x0a000000u + i);
    hallsvc::CBaseDataStandIn baseData;
    baseData.SetServerLists({{kSocialServerType, servers}});
    Lines log;
    const ServerTableRead read = ReadServerTable(&baseData, kSocialServerType, 100, log.Sink());
    ASSERT_EQ(read.records.size(), 100u);
    EXPECT_EQ(read.records.front().serverId, 0);
    EXPECT_EQ(read.records.back().serverId, 99);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], u"ReadServerTable type 110 lists 150 servers, the first 100 are kept");
}

TEST(ServerTableTest, MissingOrShortBaseDataReadsAsNoBaseData) {
    hallsvc::CBaseDataStandIn empty;
    Lines log;
    EXPECT_EQ(ReadServerTable(nullptr, kSocialServerType, 100, log.Sink()).status, ServerTableRead::kNoBaseData);
    EXPECT_EQ(ReadServerTable(&empty, kSocialServerType, 100, log.Sink()).status, ServerTableRead::kNoBaseData);
    // A table 18 of plain bytes, shorter than the header that holds the entry list.
    hallsvc::CBaseDataStandIn shortTable;
    shortTable.SetTable(kServerListTableId, std::vector<uint8_t>(sizeof(ServerListTable) - 1, 0x7f));
    EXPECT_EQ(ReadServerTable(&shortTable, kSocialServerType, 100, log.Sink()).status, ServerTableRead::kNoBaseData);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[2].find(u"fewer than its header"), std::u16string::npos);
}

TEST(ServerTableTest, UntrustedCountsAndNullPointersReadAsEmptyLists) {
    ServerAddressRecord records[2];
    records[0].serverId = 1;
    records[0].ipv4 = 0x0100000a;
    records[1].serverId = 2;
    records[1].ipv4 = 0x0200000a;
    ServerListEntry entries[2];
    entries[0].serverType = 108;
    entries[0].recordCount = 2;
    entries[0].records = records;
    entries[1].serverType = kSocialServerType;
    entries[1].recordCount = 2;
    entries[1].records = records;

    struct Case {
        const char* name;
        int16_t entryCount;
        bool entriesNull;
        bool recordsNull;
        ServerTableRead::Status status;
        size_t records;
        size_t logLines;
    } cases[] = {
        {"sound table", 2, false, false, ServerTableRead::kRead, 2, 0},
        {"negative entry count", -3, false, false, ServerTableRead::kNoType, 0, 1},
        {"entry count short of the social entry", 1, false, false, ServerTableRead::kNoType, 0, 0},
        {"null entry list", 2, true, false, ServerTableRead::kNoType, 0, 1},
        {"null record list", 2, false, true, ServerTableRead::kRead, 0, 1},
    };
    for (const Case& c : cases) {
        entries[1].records = c.recordsNull ? nullptr : records;
        ServerListTable table;
        table.entryCount = c.entryCount;
        table.entries = c.entriesNull ? nullptr : entries;
        Lines log;
        const ServerTableRead read = ReadServerTableBytes(&table, sizeof table, kSocialServerType, 100, log.Sink());
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.records.size(), c.records) << c.name;
        EXPECT_EQ(log.lines.size(), c.logLines) << c.name;
    }
}

}  // namespace
