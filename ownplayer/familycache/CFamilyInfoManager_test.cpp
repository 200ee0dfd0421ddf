/*
 * Runs the family cache against the real store reader and writer, with a fake in place of the
 * server client. The fixture registers both classes, and the manager creates the fake by class id
 * when it first sends something. Tests prepare the store, call Start, then inspect the recorded
 * requests or let the fake fire answers, which reach the manager and from there the Listener. Data
 * written before Start decides whether a position request goes out during it.
 */
#include "ownplayer/familycache/CFamilyInfoManager.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ownplayer/familycache/testing/FamilyCacheTestSupport.h"
#include "platform/pindor/CFamilyInfoFileReader.h"
#include "platform/pindor/CFamilyInfoFileWriter.h"

namespace {

using familytest::Ids;
using familytest::Record;

// Stands in for the server client: records the requests, answers when told.
class FakeServerClient
    : public ILogicObjectImpl<
          kGetFamilyInfoFromServerClassId, 1, FakeServerClient,
          IEventProducerImpl<FakeServerClient, IGetFamilyInfoFromServerEvent, IGetFamilyInfoFromServer>> {
public:
    // Static because the manager creates the client itself, and because the records must outlive a
    // client that was released. SetUp has to reset them, or one test would see the requests of
    // another.
    static inline std::vector<FamilyInfoRequest> requests;
    static inline bool initializeAnswer = true;
    // The client created last, or null when it is gone. Tests may use it only after something has
    // been sent, since that is what creates the client.
    static inline FakeServerClient* latest = nullptr;
    static inline int finalized = 0;

    FakeServerClient() { latest = this; }
    virtual ~FakeServerClient() {
        // Compares first, so that destroying an older client does not clear the pointer to a newer
        // one.
        if (latest == this) latest = nullptr;
    }
    // Both answers are needed: false drives the manager through its path of finalising and
    // releasing the client.
    bool Initialize(IClientDataFileAdapter*, IBaseDataProvider*) override { return initializeAnswer; }
    void Finalize() override { ++finalized; }
    bool GetFamilyInfo(const FamilyInfoRequest* request) override {
        // Copies the request, because the manager reuses or destroys its own after the call.
        requests.push_back(*request);
        return true;
    }
    // Delivers the list to the manager's sink before returning, so tests can check the results on
    // the next line. The tag 7 is arbitrary, as the manager ignores it.
    void AnswerNames(const FamilyInfoList& list) {
        const FamilyInfoList* p = &list;
        FireEvent(&IGetFamilyInfoFromServerEvent::OnGetFamilyInfo, 7u, p);
    }
    void AnswerPositions(const FamilyPositionTable& table) {
        const FamilyPositionTable* p = &table;
        FireEvent(&IGetFamilyInfoFromServerEvent::OnGetPositionInfo, 0u, p);
    }
};

class Listener : public IDefaultEventImpl<IFamilyInfoManagerEvent> {
public:
    void OnRefreshFamilyInfo(const uint32_t* ids, int32_t count) override {
        // Copied here because the manager's id array lives only as long as the call. One inner
        // vector per event lets tests count the announcements as well as the ids.
        announced.push_back(std::vector<uint32_t>(ids, ids + count));
    }
    void OnRefreshPositionInfo() override { ++positionRefreshes; }
    std::vector<std::vector<uint32_t>> announced;
    int positionRefreshes = 0;
};

// Builds a table in the given order, duplicates included, and sets its count to the number of
// entries.
FamilyPositionTable Positions(std::initializer_list<std::pair<uint32_t, std::u16string>> entries) {
    FamilyPositionTable table;
    int32_t i = 0;
    for (const auto& [id, name] : entries) {
        table.SetPositionId(i, id);
        // The increment belongs to this second call, so id and name land in the same entry.
        table.SetPositionName(i++, name);
    }
    table.Set<FamilyPositionTable::Count>(i);
    return table;
}

class FamilyInfoManagerTest : public familytest::FamilyHallTest {
protected:
    void SetUp() override {
        FamilyHallTest::SetUp();
        FakeServerClient::requests.clear();
        FakeServerClient::initializeAnswer = true;
        FakeServerClient::finalized = 0;
        RegisterModuleClass<CFamilyInfoManager>(kFamilyInfoManagerClassId);
        // Takes the place of the real server client: the manager asks for this class id and
        // receives the fake.
        RegisterModuleClass<FakeServerClient>(kGetFamilyInfoFromServerClassId);
        EnableLogging();
    }
    // Detaches the listener, finalises and releases the manager before the base fixture goes down.
    // A test that created its manager without Start has no listener attached, which m_listening
    // records.
    void TearDown() override {
        if (m_manager) {
            if (m_listening) m_manager->RemoveEventSink(&m_listener);
            m_manager->Finalize();
            Release(m_manager);
        }
        FamilyHallTest::TearDown();
    }
    // Initialises on the hall's store and then attaches the listener. With no position table
    // stored, this already creates the fake client and sends one request, so tests that count
    // requests clear them first or store a table beforehand.
    CFamilyInfoManager* Start() {
        m_manager = Create<CFamilyInfoManager>(kFamilyInfoManagerClassId);
        EXPECT_NE(m_manager, nullptr);
        EXPECT_TRUE(m_manager->Initialize(&Hall().Config(), &m_baseData));
        m_manager->AddEventSink(&m_listener, 0);
        m_listening = true;
        return m_manager;
    }
    // What an earlier run of the hall left in the store.
    void Stored(const FamilyInfoRecord& record) {
        pindor::CFamilyInfoFileWriter writer;
        ASSERT_TRUE(writer.WriteFamilyInfo(record.Get<FamilyInfoRecord::FamilyId>(), &record, 356));
    }
    void StoredPositions(const FamilyPositionTable& table) {
        pindor::CFamilyInfoFileWriter writer;
        ASSERT_TRUE(writer.WritePositionInfo(&table, 4604));
    }

    CFamilyInfoManager* m_manager = nullptr;
    Listener m_listener;
    bool m_listening = false;
};

TEST_F(FamilyInfoManagerTest, AnswersFromMemoryThenFileThenNotAtAll) {
    Stored(Record(42, u"Lions"));
    Start();
    ASSERT_EQ(FakeServerClient::requests.size(), 1u) << "no table in the store: the position request goes out";
    EXPECT_EQ(Ids(FakeServerClient::requests[0]), std::vector<uint32_t>{1001});
    EXPECT_EQ(FakeServerClient::requests[0].Get<FamilyInfoRequest::Tag>(), 0u);

    FamilyInfoRecord out;
    ASSERT_TRUE(m_manager->GetFamilyInfoByFamilyID(42, &out));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"Lions");
    EXPECT_TRUE(Logged(u"GetFamilyInfoByFamilyID read from file"));
    fennow2::Reset();
    EnableLogging();
    // The first lookup has put the record in memory, so this one must not go to the file.
    ASSERT_TRUE(m_manager->GetFamilyInfoByFamilyID(42, &out));
    EXPECT_TRUE(Logged(u"GetFamilyInfoByFamilyID in memory "));

    EXPECT_FALSE(m_manager->GetFamilyInfoByFamilyID(43, &out));
    EXPECT_TRUE(Logged(u"GetFamilyInfoByFamilyID not in file "));
    EXPECT_FALSE(m_manager->GetFamilyInfoByFamilyID(42, nullptr));
    EXPECT_EQ(FakeServerClient::requests.size(), 1u) << "a miss fetches nothing by itself";
}

// Covers splitting, the empty and null blocks, and a count that claims more than the block holds.
TEST_F(FamilyInfoManagerTest, FetchesInRequestsOfAtMostAHundred) {
    Start();
    // Drops the position request that Start sent because the store is empty.
    FakeServerClient::requests.clear();
    std::vector<uint32_t> ids;
    for (uint32_t i = 1; i <= 250; ++i) ids.push_back(5000 + i);
    std::vector<uint8_t> block = MakeFamilyFetchRequest(99, ids);
    m_manager->RequestFetchFamilyInfo(block.data(), block.size());
    ASSERT_EQ(FakeServerClient::requests.size(), 3u);
    const size_t sizes[] = {100, 100, 50};
    for (size_t r = 0; r < 3; ++r) {
        const FamilyInfoRequest& request = FakeServerClient::requests[r];
        EXPECT_EQ(request.Get<FamilyInfoRequest::Tag>(), 99u);
        ASSERT_EQ(Ids(request).size(), sizes[r]);
        // Order is kept across the split: the requests begin with 5001, 5101 and 5201.
        EXPECT_EQ(Ids(request).front(), ids[r * 100]);
        // The cache copies only family ids, so the server id stays at 0.
        EXPECT_EQ(request.Item(0).Get<FamilyInfoRequestItem::ServerId>(), 0u);
    }

    FakeServerClient::requests.clear();
    std::vector<uint8_t> empty = MakeFamilyFetchRequest(1, {});
    m_manager->RequestFetchFamilyInfo(empty.data(), empty.size());
    m_manager->RequestFetchFamilyInfo(nullptr, 0);
    EXPECT_TRUE(Logged(u"RequestFetchFamilyInfo count=0"));
    // A count larger than the block: only the items it holds are read.
    std::vector<uint8_t> lying = MakeFamilyFetchRequest(1, {7, 8});
    const int16_t claimed = 300;
    // Overwrites the count, which lies at byte 4 behind the tag, with 300 although two items
    // follow.
    std::memcpy(lying.data() + 4, &claimed, 2);
    m_manager->RequestFetchFamilyInfo(lying.data(), lying.size());
    ASSERT_EQ(FakeServerClient::requests.size(), 1u);
    EXPECT_EQ(Ids(FakeServerClient::requests[0]), (std::vector<uint32_t>{7, 8}));
}

// Blocks that name items they do not hold send nothing for the missing ones, also when the
// block ends inside its header.
TEST_F(FamilyInfoManagerTest, FetchBlockShorterThanItsCountSendsOnlyWholeItems) {
    Start();
    const std::vector<uint8_t> full = MakeFamilyFetchRequest(1, {7, 8});
    // The header takes 8 bytes and an item 12, so the first item is whole at 20 bytes and the
    // second at 32. At 6 bytes the count can just be read, yet no item is held.
    const struct {
        size_t bytes;
        std::vector<uint32_t> sent;
    } cases[] = {{6, {}}, {7, {}}, {8, {}}, {19, {}}, {20, {7}}, {31, {7}}, {32, {7, 8}}};
    for (const auto& c : cases) {
        FakeServerClient::requests.clear();
        std::vector<uint8_t> block(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.bytes));
        // Larger than any of the blocks can hold, so the byte size alone decides what is sent.
        const int16_t claimed = 1792;
        std::memcpy(block.data() + 4, &claimed, 2);
        m_manager->RequestFetchFamilyInfo(block.data(), block.size());
        if (c.sent.empty()) {
            EXPECT_TRUE(FakeServerClient::requests.empty()) << c.bytes << " bytes";
        } else {
            ASSERT_EQ(FakeServerClient::requests.size(), 1u) << c.bytes << " bytes";
            EXPECT_EQ(Ids(FakeServerClient::requests[0]), c.sent) << c.bytes << " bytes";
        }
    }
}

TEST_F(FamilyInfoManagerTest, AnswerOfMoreThanAHundredStoresAndAnnouncesTheFirstHundred) {
    Start();
    auto list = std::make_unique<FamilyInfoList>();
    list->count = 150;  // more than the list can hold: only its capacity is read
    // Ids 100 to 199 are all different, so the cache must end up with exactly 100 families.
    for (int32_t i = 0; i < FamilyInfoList::kCapacity; ++i) list->records[i] = Record(100 + i, u"F");
    // The fake exists here because Start had to request the missing position table.
    FakeServerClient::latest->AnswerNames(*list);
    ASSERT_EQ(m_listener.announced.size(), 1u);
    ASSERT_EQ(m_listener.announced[0].size(), 100u);
    EXPECT_EQ(m_listener.announced[0][0], 100u);
    EXPECT_EQ(m_manager->CachedFamilyCount(), 100u);

    list->count = 0;
    FakeServerClient::latest->AnswerNames(*list);
    EXPECT_EQ(m_listener.announced.size(), 1u) << "nothing stored, nothing announced";
}

// The same id arrives in two answers; the second must overwrite the first in both places without
// being treated as already known.
TEST_F(FamilyInfoManagerTest, LaterRecordReplacesTheEarlierInMemoryAndInTheFile) {
    Start();
    auto list = std::make_unique<FamilyInfoList>();
    list->count = 1;
    list->records[0] = Record(9, u"Old");
    FakeServerClient::latest->AnswerNames(*list);
    list->records[0] = Record(9, u"New");
    FakeServerClient::latest->AnswerNames(*list);
    EXPECT_EQ(m_listener.announced.size(), 2u) << "each answer is announced";
    FamilyInfoRecord out;
    ASSERT_TRUE(m_manager->GetFamilyInfoByFamilyID(9, &out));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"New");

    // A separate reader on the same store shows that the record was written on arrival, without
    // waiting for Finalize.
    pindor::CFamilyInfoFileReader reader;  // what the next run of the hall finds
    ASSERT_TRUE(reader.Open(&Hall().Config()));
    ASSERT_TRUE(reader.ReadFamilyInfo(9, &out, 356));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"New");
}

// Id 2 is listed twice on purpose, and capacities of 5 and 1 sit at the edges: four letters and
// the terminator fit in the first, the terminator alone in the second.
TEST_F(FamilyInfoManagerTest, PositionNamesAreCopiedWithinTheCallersBuffer) {
    StoredPositions(Positions({{1, u"Chief"}, {2, u"Elder"}, {2, u"Senior"}}));
    Start();
    EXPECT_TRUE(FakeServerClient::requests.empty()) << "the table came from the store";
    char16_t buffer[32];
    struct Case {
        uint32_t id;
        int32_t capacity;
        bool result;
        std::u16string text;
    } cases[] = {
        {1, 32, true, u"Chief"}, {1, 5, true, u"Chie"},
        {1, 1, false, u""},      {2, 32, true, u"Senior"},  // the last matching entry decides
        {3, 32, false, u""},
    };
    for (const Case& c : cases) {
        // Clears the text of the previous case. The content is compared only on success.
        buffer[0] = 0;
        EXPECT_EQ(m_manager->GetPositionInfoByPositionID(c.id, buffer, c.capacity), c.result)
            << c.id << "/" << c.capacity;
        if (c.result) {
            EXPECT_EQ(std::u16string(buffer), c.text);
        }
    }
    EXPECT_FALSE(m_manager->GetPositionInfoByPositionID(1, nullptr, 32));
}

TEST_F(FamilyInfoManagerTest, MissingPositionTableIsRequestedAndTheArrivingOneKept) {
    Start();
    // Leaves only the request caused by the lookup below, not the one from Start.
    FakeServerClient::requests.clear();
    char16_t buffer[32];
    EXPECT_FALSE(m_manager->GetPositionInfoByPositionID(1, buffer, 32));
    ASSERT_EQ(FakeServerClient::requests.size(), 1u);
    EXPECT_EQ(Ids(FakeServerClient::requests[0]), std::vector<uint32_t>{1001});

    FakeServerClient::latest->AnswerPositions(Positions({{1, u"Chief"}}));
    EXPECT_EQ(m_listener.positionRefreshes, 1);
    // The same lookup that failed before now succeeds from memory, without another request.
    ASSERT_TRUE(m_manager->GetPositionInfoByPositionID(1, buffer, 32));
    EXPECT_EQ(std::u16string(buffer), u"Chief");

    pindor::CFamilyInfoFileReader reader;
    ASSERT_TRUE(reader.Open(&Hall().Config()));
    FamilyPositionTable stored;
    ASSERT_TRUE(reader.ReadPositionInfo(&stored, 4604));
    EXPECT_EQ(stored.PositionName(0), u"Chief");
}

// Each step breaks one precondition on the same manager: no store, no base data, no factory, and
// last a reader that does not open. None may leave objects behind or send a request.
TEST_F(FamilyInfoManagerTest, InitializeFailsWithoutArgumentsOrStore) {
    m_manager = Create<CFamilyInfoManager>(kFamilyInfoManagerClassId);
    ASSERT_NE(m_manager, nullptr);
    EXPECT_FALSE(m_manager->Initialize(nullptr, &m_baseData));
    EXPECT_FALSE(m_manager->Initialize(&Hall().Config(), nullptr));
    Hall().Context().SetStoreObjectFactory(nullptr);
    EXPECT_FALSE(m_manager->Initialize(&Hall().Config(), &m_baseData));
    Hall().Context().SetStoreObjectFactory(pindor::GetStoreObjectFactory());
    pindor::CFamilyInfoFileReader::FailNextOpen();
    EXPECT_FALSE(m_manager->Initialize(&Hall().Config(), &m_baseData));
    EXPECT_EQ(pindor::LiveObjectCount(), 0u) << "a reader that failed to open is released";
    EXPECT_TRUE(FakeServerClient::requests.empty());
}

TEST_F(FamilyInfoManagerTest, RequestThatCannotReachAClientIsDroppedAndTheNextTriesAgain) {
    FakeServerClient::initializeAnswer = false;
    Stored(Record(1, u"x"));
    // With a table in the store Start sends nothing, so the fetch below is the first attempt to
    // create a client and the finalised count is exactly 1.
    StoredPositions(Positions({{1, u"Chief"}}));
    Start();
    std::vector<uint8_t> block = MakeFamilyFetchRequest(1, {5});
    m_manager->RequestFetchFamilyInfo(block.data(), block.size());
    EXPECT_EQ(m_manager->ServerClient(), nullptr);
    EXPECT_EQ(FakeServerClient::finalized, 1) << "the failed client is finalised and released";
    FakeServerClient::initializeAnswer = true;
    m_manager->RequestFetchFamilyInfo(block.data(), block.size());
    ASSERT_NE(m_manager->ServerClient(), nullptr);
    // One request, not two: the dropped one is not kept for later.
    EXPECT_EQ(FakeServerClient::requests.size(), 1u);
}

}  // namespace
