/*
 * Runs the client in a test hall whose clock, connection and repository the tests drive by hand.
 * Start loads a configuration, creates and initialises the client and adds m_listener; Get files a
 * request, ConnectionBuilt reports the link as up and Answer delivers encoded items. Results are
 * read from m_listener for what was announced, from m_sent for what went out, and from the
 * client's getters for groups and queues. Time is moved with Advance, which lets the tests meet
 * the 20 and 60 second limits exactly.
 */
#include "ownplayer/familycache/CGetFamilyInfoFromServer.h"

#include <gtest/gtest.h>
#include <memory>

#include "ownplayer/familycache/testing/FamilyCacheTestSupport.h"
#include "platform/lmstring/LMString.h"

namespace {

using familytest::Ids;

// Stores copies, so a test can look at an answer after the client has let go of the decoded data.
class ClientListener : public IEventImpl<IGetFamilyInfoFromServerEvent> {
public:
    void OnGetFamilyInfo(uint32_t tag, const FamilyInfoList* list) override {
        tags.push_back(tag);
        std::vector<FamilyInfoRecord> got(list->records, list->records + list->count);
        lists.push_back(got);
    }
    void OnGetPositionInfo(uint32_t, const FamilyPositionTable* table) override { tables.push_back(*table); }
    std::vector<uint32_t> tags;
    std::vector<std::vector<FamilyInfoRecord>> lists;
    std::vector<FamilyPositionTable> tables;
};

FamilyInfoRequest Request(uint32_t tag, const std::vector<uint32_t>& ids) {
    FamilyInfoRequest request;
    request.Set<FamilyInfoRequest::Tag>(tag);
    request.Set<FamilyInfoRequest::Count>(static_cast<int16_t>(ids.size()));
    // Writing stops at 100 items even when ids is longer, while the count set above still tells
    // the full length.
    for (size_t i = 0; i < ids.size() && i < 100; ++i) {
        FamilyInfoRequestItem item;
        item.Set<FamilyInfoRequestItem::FamilyId>(ids[i]);
        request.SetItem(static_cast<int32_t>(i), item);
    }
    return request;
}

// The defaults describe an ordinary family: no tribe flag, and a fund of 1000, well above the
// minimum of 500 that the fund test sets.
std::vector<uint8_t> Name(uint32_t id, std::u16string name, uint16_t tribe = 0, uint32_t fund = 1000) {
    ulvent::NameItem item;
    item.familyId = id;
    item.name = std::move(name);
    item.tribeFlag = tribe;
    item.fund = fund;
    return ulvent::EncodeNameItem(item);
}

// Two groups: 1..1000 on servers 11 and 12, 900..2000 on server 21.
constexpr const char16_t* kTwoGroups =
    u"[AssnInfo]\nRCSvrNum=2\nRc1=1 1000\nRc1IpNum=2\nRc1ServerID1=11\nRc1ServerID2=12\n"
    u"Rc2=900 2000\nRc2IpNum=1\nRc2ServerID1=21\n";

class GetFamilyInfoFromServerTest : public familytest::FamilyHallTest {
protected:
    void SetUp() override {
        FamilyHallTest::SetUp();
        RegisterModuleClass<CGetFamilyInfoFromServer>(kGetFamilyInfoFromServerClassId);
        // These are the servers named in kTwoGroups. The last digits of each address repeat the
        // server id, 0x0a000012 for 12, so a wrong pick is easy to see in a failed check.
        m_baseData.SetFamilyInfoServer(11, 0x0a000011);
        m_baseData.SetFamilyInfoServer(12, 0x0a000012);
        m_baseData.SetFamilyInfoServer(21, 0x0a000021);
        EnableLogging();
    }
    void TearDown() override {
        // Tests that release the client themselves set m_client to null, which keeps it from being
        // finalised and released again here.
        if (m_client) {
            m_client->RemoveEventSink(&m_listener);
            m_client->Finalize();
            Release(m_client);
        }
        FamilyHallTest::TearDown();
    }
    CGetFamilyInfoFromServer* Start(const char16_t* config = kTwoGroups, bool lobby = true, bool repository = true) {
        LoadConfig(config);
        InstallHallServices(lobby, repository);
        m_client = Create<CGetFamilyInfoFromServer>(kGetFamilyInfoFromServerClassId);
        EXPECT_NE(m_client, nullptr);
        // The result is stored and not checked, so that each test decides whether it matters.
        // Adding the listener afterwards loses nothing, since no request has been made yet.
        m_initialized = m_client->Initialize(&Hall().Config(), &m_baseData);
        m_client->AddEventSink(&m_listener, 0);
        return m_client;
    }
    bool Get(uint32_t tag, const std::vector<uint32_t>& ids) {
        FamilyInfoRequest request = Request(tag, ids);
        return m_client->GetFamilyInfo(&request);
    }
    void ConnectionBuilt() {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_NE(Connection(), nullptr);
        Connection()->ReportBuilt();
        Pump();
    }
    void Answer(uint32_t tag, std::vector<std::vector<uint8_t>> items) {
        ASSERT_NE(FamilyHandler(), nullptr);
        FamilyHandler()->DeliverAnswer(tag, std::move(items));
        Pump();
    }

    CGetFamilyInfoFromServer* m_client = nullptr;
    ClientListener m_listener;
    bool m_initialized = false;
};

// Seven groups announced and six given leave five, and twelve servers leave ten. Server ids 1 to
// 10 have no address set in the fixture and are counted all the same. In the fourth case Rc1 has
// one number, Rc2 names no server and Rc4 does not start with a number, so the only group left is
// Rc3 with server 12.
TEST_F(GetFamilyInfoFromServerTest, GroupsAreReadWithinTheirLimits) {
    struct Case {
        const char16_t* config;
        size_t groups;
        std::vector<size_t> servers;
    } cases[] = {
        {u"[AssnInfo]\nRCSvrNum=7\nRc1=1 2\nRc1IpNum=1\nRc1ServerID1=11\nRc2=3 4\nRc2IpNum=1\nRc2ServerID1=11\n"
         u"Rc3=5 6\nRc3IpNum=1\nRc3ServerID1=11\nRc4=7 8\nRc4IpNum=1\nRc4ServerID1=11\nRc5=9 9\nRc5IpNum=1\n"
         u"Rc5ServerID1=11\nRc6=10 11\nRc6IpNum=1\nRc6ServerID1=11\n",
         5,
         {1, 1, 1, 1, 1}},
        {u"[AssnInfo]\nRCSvrNum=1\nRc1=1 2\nRc1IpNum=12\nRc1ServerID1=1\nRc1ServerID2=2\nRc1ServerID3=3\n"
         u"Rc1ServerID4=4\nRc1ServerID5=5\nRc1ServerID6=6\nRc1ServerID7=7\nRc1ServerID8=8\nRc1ServerID9=9\n"
         u"Rc1ServerID10=10\nRc1ServerID11=11\nRc1ServerID12=12\n",
         1,
         {10}},
        // an empty range ends the list
        {u"[AssnInfo]\nRCSvrNum=3\nRc1=1 2\nRc1IpNum=1\nRc1ServerID1=11\nRc2=\nRc3=5 6\nRc3IpNum=1\nRc3ServerID1=11\n",
         1,
         {1}},
        // a range without two numbers is skipped; a group without servers gives its slot to the next
        {u"[AssnInfo]\nRCSvrNum=4\nRc1=17\nRc1IpNum=1\nRc1ServerID1=11\nRc2=1 2\nRc2IpNum=2\nRc3=3 4\nRc3IpNum=2\n"
         u"Rc3ServerID2=12\nRc4=x 9\nRc4IpNum=1\nRc4ServerID1=11\n",
         1,
         {1}},
        {u"[AssnInfo]\n", 0, {}},
    };
    for (const Case& c : cases) {
        // Keys from the case before, such as Rc3, must not show through in a shorter
        // configuration.
        Hall().Config().Clear();
        Start(c.config);
        EXPECT_TRUE(m_client->IsReady());
        ASSERT_EQ(m_client->GroupCount(), c.groups);
        for (size_t g = 0; g < c.groups; ++g) EXPECT_EQ(m_client->Group(g).servers.size(), c.servers[g]) << g;
        // Each case needs a client of its own and Start overwrites m_client, so the old one has to
        // go first.
        m_client->RemoveEventSink(&m_listener);
        m_client->Finalize();
        Release(m_client);
        m_client = nullptr;
    }
}

// Both ends of a range belong to it: 1000 is still in the first group and 2000 still in the
// second. 950 lies in both ranges and goes to the first, while 1001 is the first id that only the
// second one holds.
TEST_F(GetFamilyInfoFromServerTest, EachIdGoesToTheFirstGroupWhoseRangeHoldsIt) {
    Start();
    EXPECT_EQ(m_client->Group(0).port, 8000) << "the hall's port when the key is absent";
    EXPECT_EQ(m_client->Group(0).servers[1].ipv4, 0x0a000012u);
    struct Case {
        uint32_t id;
        int32_t group;
    } cases[] = {{1, 0}, {1000, 0}, {950, 0}, {1001, 1}, {2000, 1}, {2001, -1}, {0, -1}, {0xffffffffu, -1}};
    for (const Case& c : cases) EXPECT_EQ(m_client->GroupOfFamily(c.id), c.group) << c.id;
}

TEST_F(GetFamilyInfoFromServerTest, PartRequestsAreSentGroupByGroupWithTheServerId) {
    Start();
    ASSERT_TRUE(m_initialized);
    EXPECT_EQ(Connection()->InitRecord().at(0), 0x5a) << "the proxy parameters reach the connection";
    // 10 and 20 fall to the first group and 1500 to the second. 5000 lies in no range and is
    // dropped without making the call fail.
    ASSERT_TRUE(Get(5, {10, 1500, 20, 5000}));
    ASSERT_EQ(Connection()->Connects().size(), 1u);
    // Repeats the client's own pick: remainder 0 gives server 11 and remainder 1 gives server 12.
    // This holds as long as the tick count has not moved since Get.
    const uint32_t expectedServer = m_client->Group(0).servers[tessaly2::GetTickCount() % 2].ipv4;
    EXPECT_EQ(Connection()->Connects()[0].ipv4, expectedServer);
    EXPECT_EQ(Connection()->Connects()[0].port, 8000);
    EXPECT_TRUE(m_sent.empty()) << "nothing is sent before the connection is built";

    ConnectionBuilt();
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].tag, 5u);
    EXPECT_EQ(Ids(m_sent[0].request), (std::vector<uint32_t>{10, 20}));
    // Either server may have been picked, so both ids are accepted; the second group has one
    // server and is checked exactly below.
    const uint16_t serverId = m_sent[0].request.Item(0).Get<FamilyInfoRequestItem::ServerId>();
    EXPECT_TRUE(serverId == 11 || serverId == 12);

    Answer(5, {Name(10, u"Ten"), Name(20, u"Twenty")});
    ASSERT_EQ(m_listener.lists.size(), 1u);
    EXPECT_EQ(m_listener.tags[0], 5u);
    EXPECT_EQ(m_listener.lists[0][1].GetText<FamilyInfoRecord::Name>(), u"Twenty");
    // The group's queue is empty: the link moves to the next group.
    ASSERT_EQ(Connection()->Connects().size(), 1u) << "a new connection for the second group";
    EXPECT_EQ(Connection()->Connects()[0].ipv4, 0x0a000021u);
    ConnectionBuilt();
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[1].tag, 5u);
    EXPECT_EQ(Ids(m_sent[1].request), std::vector<uint32_t>{1500});
    EXPECT_EQ(m_sent[1].request.Item(0).Get<FamilyInfoRequestItem::ServerId>(), 21);
    Answer(5, {Name(1500, u"Far")});
    // The last queue has run empty, so no group is chosen. The client has still made a new
    // connection object in CreateHandlers, which is why one exists below without any connect.
    EXPECT_EQ(m_client->CurrentGroup(), -1);
    ASSERT_NE(Connection(), nullptr);
    EXPECT_TRUE(Connection()->Connects().empty()) << "no requests left, nothing connected";

    EXPECT_FALSE(m_client->GetFamilyInfo(nullptr));
    FamilyInfoRequest tooMany = Request(1, {});
    // The count alone is raised, without items, because the client refuses the request by its
    // count before it reads any item.
    tooMany.Set<FamilyInfoRequest::Count>(101);
    EXPECT_FALSE(m_client->GetFamilyInfo(&tooMany));
}

TEST_F(GetFamilyInfoFromServerTest, RequestsWaitUntilTheGroupsAreRead) {
    // With a status other than ready, Initialize puts its sink on the repository and leaves the
    // groups unread.
    m_repository.SetBaseDataStatus(1);
    Start();
    EXPECT_FALSE(m_client->IsReady());
    EXPECT_EQ(m_repository.SinkCount(), 1u) << "the client listens on the repository object";
    EXPECT_TRUE(Get(3, {10}));
    EXPECT_EQ(m_client->WaitingCount(), 1u);
    // As the hall does it: only the repository object's own sinks are told.
    Deliver([&] { m_repository.FireBaseDataReady(); });
    EXPECT_TRUE(m_client->IsReady());
    EXPECT_EQ(m_client->WaitingCount(), 0u);
    // The request has moved from the waiting list into the group's queue, where it stays after
    // sending until it is answered.
    EXPECT_EQ(m_client->Group(0).queue.size(), 1u);
    ConnectionBuilt();
    ASSERT_EQ(m_sent.size(), 1u);
    // A second notice files nothing twice.
    Deliver([&] { m_repository.FireBaseDataReady(); });
    // Reading the groups again would start each slot afresh, so the queue checked next would be
    // lost as well.
    EXPECT_EQ(m_client->GroupCount(), 2u);
    EXPECT_EQ(m_client->Group(0).queue.size(), 1u);
    // TearDown calls Finalize again on the same client, so it has to bear a second call.
    m_client->Finalize();
    EXPECT_EQ(m_repository.SinkCount(), 0u) << "Finalize takes the sink off the repository";
}

// Each time-out counts one failure against the first group. The first two lead to a new connection
// and send id 10 again; the third reaches kMaxFailures, clears the queue and moves on to 1500 in
// the second group. The connections built in between do not lower the count.
TEST_F(GetFamilyInfoFromServerTest, FetchTimeOutResendsAndThreeFailuresMoveToTheNextGroup) {
    Start();
    Get(8, {10, 1500});
    ConnectionBuilt();
    ASSERT_EQ(m_sent.size(), 1u);
    // One millisecond short of the limit, to show that nothing is sent again early.
    Advance(19999);
    EXPECT_EQ(m_sent.size(), 1u);
    Advance(1);  // 20 s without an answer
    ASSERT_NE(Connection(), nullptr);
    ASSERT_EQ(Connection()->Connects().size(), 1u) << "dropped and connected anew";
    ConnectionBuilt();
    ASSERT_EQ(m_sent.size(), 2u) << "the queued request is sent again";
    EXPECT_EQ(Ids(m_sent[1].request), std::vector<uint32_t>{10});
    Advance(20000);
    ConnectionBuilt();
    EXPECT_EQ(m_sent.size(), 3u);
    Advance(20000);  // third failure of the group: its queue is cleared
    EXPECT_TRUE(m_client->Group(0).queue.empty());
    EXPECT_EQ(m_client->CurrentGroup(), 1);
    ConnectionBuilt();
    ASSERT_EQ(m_sent.size(), 4u);
    EXPECT_EQ(Ids(m_sent[3].request), std::vector<uint32_t>{1500});
    EXPECT_EQ(m_sent[3].request.Item(0).Get<FamilyInfoRequestItem::ServerId>(), 21);
}

TEST_F(GetFamilyInfoFromServerTest, FailedConnectionsCountAgainstTheGroup) {
    Start();
    Get(8, {10});
    // Filed while the link to the first group is being built: it waits in the second group's queue
    // and does not disturb the attempt.
    Get(9, {1500});
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_NE(Connection(), nullptr);
        // Checked before each report, so the client has to stay with the group until the third
        // failure.
        EXPECT_EQ(m_client->CurrentGroup(), 0);
        Connection()->ReportFailed(10061);
        Pump();
    }
    EXPECT_TRUE(m_client->Group(0).queue.empty());
    EXPECT_EQ(m_client->CurrentGroup(), 1);
    // A connect that never reports is retried when the 60 s connect timer runs out.
    const uint64_t stuck = Connection()->Serial();
    // The third failure moved the client to the second group and started the connect timer anew.
    // When it runs out the link is still being built, so the connection object is dropped and
    // replaced; the serial number shows that.
    Advance(60000);
    ASSERT_NE(Connection(), nullptr);
    EXPECT_NE(Connection()->Serial(), stuck) << "the silent connection is dropped";
    ASSERT_EQ(Connection()->Connects().size(), 1u);
    EXPECT_EQ(Connection()->Connects()[0].ipv4, 0x0a000021u);
    EXPECT_TRUE(Logged(u"connectt time out"));
    ConnectionBuilt();
    ASSERT_FALSE(m_sent.empty());
    EXPECT_EQ(m_sent.back().tag, 9u);
}

TEST_F(GetFamilyInfoFromServerTest, BadAnswersAreDroppedAndTheRequestStaysQueued) {
    Start();
    Get(4, {10});
    ConnectionBuilt();
    std::vector<uint8_t> good = Name(10, u"Ten");
    std::vector<uint8_t> cutBody(good.begin(), good.begin() + 20);
    // Each entry is one whole answer made of items. In the last one a sound item comes first, yet
    // nothing is announced: one bad item rejects the answer.
    const std::vector<std::vector<std::vector<uint8_t>>> bad = {
        {std::vector<uint8_t>{}},      // an item without bytes
        {std::vector<uint8_t>{0x03}},  // a head cut short
        {good, cutBody},               // a body cut inside its texts
    };
    for (const auto& items : bad) {
        Answer(4, items);
        EXPECT_TRUE(m_listener.lists.empty());
        // Still queued, so that the fetch time-out can send the request again.
        EXPECT_EQ(m_client->Group(0).queue.size(), 1u);
    }
    EXPECT_TRUE(Logged(u"Decode FamilyInfo failed."));

    Answer(77, {Name(10, u"Ten")});  // not the request in flight: announced, queue kept
    EXPECT_EQ(m_listener.lists.size(), 1u);
    EXPECT_EQ(m_client->Group(0).queue.size(), 1u);

    std::vector<std::vector<uint8_t>> many;
    // 120 names are more than one list takes, so 100 are announced. The position item behind them
    // is still decoded and gets its own event.
    for (uint32_t i = 0; i < 120; ++i) many.push_back(Name(i + 1, u"N"));
    many.push_back(ulvent::EncodePositionItem({{1, 0, u"Chief"}}));
    Answer(4, many);
    ASSERT_EQ(m_listener.lists.size(), 2u);
    EXPECT_EQ(m_listener.lists[1].size(), 100u);
    ASSERT_EQ(m_listener.tables.size(), 1u);
    EXPECT_EQ(m_listener.tables[0].PositionName(0), u"Chief");
    EXPECT_TRUE(m_client->Group(0).queue.empty());
}

TEST_F(GetFamilyInfoFromServerTest, FundFlagMarksFamiliesBelowTheMinimumButNeverATribe) {
    lmstring::SetString(37284, u"[Low]");
    m_baseData.SetMinimumFund(500);
    Start();
    Get(4, {1, 2, 3, 4});
    ConnectionBuilt();
    // The prefix adds 5 characters to these 126, which makes 131; the flagged name is cut to 127.
    const std::u16string longName(126, u'n');
    // 499 is below the minimum of 500 and is flagged, while 500 itself is not. The third family
    // has a fund of 0 but carries the tribe flag, which keeps it plain.
    Answer(4, {Name(1, u"Poor", 0, 499), Name(2, u"Rich", 0, 500), Name(3, u"Tribe", 1, 0), Name(4, longName, 0, 0)});
    ASSERT_EQ(m_listener.lists.size(), 1u);
    const auto& records = m_listener.lists[0];
    struct Case {
        uint32_t flag;
        std::u16string name;
    } expected[] = {{1, u"[Low]Poor"}, {0, u"Rich"}, {0, u"Tribe"}, {1, (u"[Low]" + longName).substr(0, 127)}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].Get<FamilyInfoRecord::FundFlag>(), expected[i].flag) << i;
        EXPECT_EQ(records[i].GetText<FamilyInfoRecord::Name>(), expected[i].name) << i;
    }
}

TEST_F(GetFamilyInfoFromServerTest, WithoutTheMinimumFundNothingIsFlagged) {
    Start();
    Get(4, {1});
    ConnectionBuilt();
    // No minimum has been set. A fund of 0 lies below any positive minimum, so a flag would show
    // if one were assumed.
    Answer(4, {Name(1, u"Poor", 0, 0)});
    ASSERT_EQ(m_listener.lists.size(), 1u);
    EXPECT_EQ(m_listener.lists[0][0].Get<FamilyInfoRecord::FundFlag>(), 0u);
    EXPECT_EQ(m_listener.lists[0][0].GetText<FamilyInfoRecord::Name>(), u"Poor");
}

// The hall may let its repository go before the client: its sink is then left alone (the object
// is gone), and nothing else is touched.
TEST_F(GetFamilyInfoFromServerTest, ARepositoryTheHallLetGoIsNotTouchedAtFinalize) {
    // Owned by the test and not by the fixture, so that it can be destroyed while the client is
    // still alive.
    auto repository = std::make_unique<hallsvc::CGameRepositoryStandIn>();
    repository->SetBaseDataStatus(1);
    LoadConfig(kTwoGroups);
    // Leaves the fixture's repository out, so the one registered next is what the client finds
    // under this id.
    InstallHallServices(true, false);
    Hall().Objects().RegisterGlobalObject(kGameRepositoryGlobalId, repository.get());
    m_client = Create<CGetFamilyInfoFromServer>(kGetFamilyInfoFromServerClassId);
    ASSERT_NE(m_client, nullptr);
    m_client->Initialize(&Hall().Config(), &m_baseData);
    // Shows that the client did add its sink; otherwise the steps below would prove nothing.
    EXPECT_EQ(repository->SinkCount(), 1u);
    Hall().Objects().UnregisterGlobalObject(kGameRepositoryGlobalId);
    repository.reset();  // under the sanitizer build a removal from it would be a use after free
    m_client->Finalize();
    Release(m_client);
    // Tells TearDown that no client is left to finalise.
    m_client = nullptr;
}

}  // namespace
