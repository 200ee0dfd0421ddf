#include "social/quickgame/CQuickGameQuery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/QuickGameAvatarHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/testing/ProxyTest.h"

namespace {

using relationship_test::Bytes;
using relationship_test::FakeHost;
using ::testing::NiceMock;
using ::testing::Return;

constexpr uint16_t kGame = 1057;
constexpr uint16_t kOtherGame = 2001;
constexpr uint16_t kAny = 65535;

// Writes each event out as one string, so a single comparison covers its fields, the number of
// events and their order. Fields are copied at once because the answer pointer is not kept beyond
// the callback.
class Listener final : public IEventImpl<IQuickGameQueryEvent> {
public:
    void OnQuickGameQuerySuccess(const QuickGameAnswer* a, uint32_t reserved) override {
        events.push_back("found app " + std::to_string(a->Get<QuickGameAnswer::ApplicationId>()) + " game " +
                         std::to_string(a->Get<QuickGameAnswer::GameId>()) + " server " +
                         std::to_string(a->Get<QuickGameAnswer::ServerId>()) + " room " +
                         std::to_string(a->Get<QuickGameAnswer::RoomId>()) + " scene " +
                         std::to_string(a->Get<QuickGameAnswer::SceneId>()) + " asked " +
                         std::to_string(a->Get<QuickGameAnswer::RequestScene>()) + " flag " +
                         std::to_string(a->Get<QuickGameAnswer::SearchFlag>()) + " text " +
                         std::to_string(a->Get<QuickGameAnswer::TextLength>()) + " " + std::to_string(reserved));
    }
    void OnQuickGameQueryFail(uint32_t app, uint16_t game, uint32_t word, int32_t reason) override {
        events.push_back("fail app " + std::to_string(app) + " game " + std::to_string(game) + " word " +
                         std::to_string(word) + " reason " + std::to_string(reason));
    }
    std::vector<std::string> events;
};

// The defaults describe a successful answer for kGame, with result 0 and a real server, so a test
// changes only the field it is about.
struct AnswerFields {
    uint16_t result = 0;
    uint32_t app = 7;
    uint16_t game = kGame;
    uint16_t server = 12;
    uint16_t room = 34;
    uint32_t searchType = 1;
    uint32_t askedScene = 5;
    uint32_t scene = 99;
};

// Builds a complete record of 700 bytes; the room id at 698 is its last field. The text is "AB",
// and the unit after it ends it, which gives the text length 2 seen in the events.
std::vector<uint8_t> AnswerBytes(const AnswerFields& f) {
    return Bytes(700)
        .At<uint16_t>(144, f.game)
        .At<uint32_t>(148, f.searchType)
        .At<uint32_t>(156, f.askedScene)
        .At<uint16_t>(172, f.result)
        .At<char16_t>(176, u'A')
        .At<char16_t>(178, u'B')
        .At<uint32_t>(688, f.scene)
        .At<uint32_t>(692, f.app)
        .At<uint16_t>(696, f.server)
        .At<uint16_t>(698, f.room)
        .data;
}

class QuickGameQueryTest : public socialtesting::ProxyTest<CQuickGameQuery, Listener> {
protected:
    void SetUp() override {
        ProxyTest::SetUp();
        EnableLogging();
        // Must come before Initialize, which creates the handler by its class id.
        wendrop::RegisterQuickGameAvatarHandlers();
        ON_CALL(idento, GetUin()).WillByDefault(Return(10001));
        // Lookups send nothing unless this global object is found.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
    }
    void TearDown() override {
        Stop();
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        ProxyTest::TearDown();
    }

    void Start(std::u16string_view config = u"") {
        // Loaded before Initialize, because that is the one place where the time-out is read.
        LoadConfig(config);
        ASSERT_TRUE(CreateProxy());
        ASSERT_TRUE(proxy->Initialize(&host));
        // A borrowed pointer, fetched anew on each Start since each proxy has its own handler.
        handler = Newest<wendrop::CAppQuickGameHandler>(kAppQuickGameHandlerClassId);
        ASSERT_NE(handler, nullptr);
    }
    void Answer(const std::vector<uint8_t>& bytes) {
        handler->AnswerRecord(bytes);
        // Advancing by 0 adds no time, so delivering an answer does not bring a tick nearer.
        network.Clock().Advance(0);
    }
    bool Lookup(uint16_t game = kGame, uint32_t reserve = 0) {
        // With kAny as server the search type is 1 whatever the reserve, so here the reserve
        // serves only as the word reported on a time-out. An expected application of -1 lets the 3
        // go out.
        return proxy->GetQuickGameInfo(game, kAny, kAny, 0, reserve, 3, -1);
    }
    size_t Sent() const { return handler ? handler->Requests().size() : 0; }

    std::vector<std::string> log;
    FakeHost host{log, nullptr};
    NiceMock<MockIdentoManager> idento;
    wendrop::CAppQuickGameHandler* handler = nullptr;
};

TEST_F(QuickGameQueryTest, InitializePutsTheHandlerIntoTheHostAndFinalizeTakesItOut) {
    proxy = Create<CQuickGameQuery>(kQuickGameQueryClassId);
    EXPECT_FALSE(proxy->Initialize(nullptr));
    // Only the next creation fails, so the Initialize after it can succeed on the same proxy.
    wendrop::FailNextCreations(wendrop::kWendropModule, kAppQuickGameHandlerClassId, 1);
    EXPECT_FALSE(proxy->Initialize(&host));
    EXPECT_FALSE(Lookup());  // no handler: nothing can go out
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(proxy->Initialize(&host));
    EXPECT_EQ(proxy->TimeoutForTesting(), 3000);
    proxy->Finalize();
    // One insertion and one removal in all: the two failed attempts above did not reach the host.
    EXPECT_EQ(log, (std::vector<std::string>{"Insert 0x2002056", "Remove 0x2002056"}));
    EXPECT_FALSE(Lookup());
    Release(proxy);
    proxy = nullptr;
}

TEST_F(QuickGameQueryTest, RequestsCarryTheFieldsOfALookupByGameAndByNode) {
    Start();
    ASSERT_TRUE(proxy->GetQuickGameInfo(kGame, 12, 34, 0x5678, 0, 3, -1));
    ASSERT_TRUE(proxy->QueryNodeQuickGame(kOtherGame, 77, 0xabcdef, 9, 4, 6));
    ASSERT_EQ(Sent(), 2u);
    // The whole record is compared, so bytes at offsets not listed are checked as well. Server id
    // 12 with reserve 0 gives search type 2 at 148; the 12 at 152 is the kind of a lookup by game
    // and does not depend on the server.
    EXPECT_EQ(handler->Requests()[0].bytes, Bytes(172)
                                                .At<uint32_t>(132, 1)
                                                .At<int32_t>(136, 1)
                                                .At<int32_t>(140, 3)
                                                .At<uint16_t>(144, kGame)
                                                .At<uint16_t>(146, 0xffff)
                                                .At<uint32_t>(148, 2)
                                                .At<uint8_t>(152, 12)
                                                .At<uint32_t>(156, 0x5678)
                                                .At<int32_t>(160, -1)
                                                .At<uint16_t>(164, 12)
                                                .At<uint16_t>(166, 34)
                                                .data);
    // A node lookup reuses the slots: the node id stands at 156 and the expected game 77 at 164.
    // Since application 6 is expected, the caller's 4 is not sent, and neither is the caller word
    // 9.
    EXPECT_EQ(handler->Requests()[1].bytes, Bytes(172)
                                                .At<uint32_t>(132, 1)
                                                .At<int32_t>(136, 1)
                                                .At<int32_t>(140, -1)  // an application is expected
                                                .At<uint16_t>(144, kOtherGame)
                                                .At<uint16_t>(146, 0xffff)
                                                .At<uint32_t>(148, 4)
                                                .At<uint8_t>(152, 14)
                                                .At<uint32_t>(156, 0xabcdef)
                                                .At<int32_t>(160, 6)
                                                .At<uint16_t>(164, 77)
                                                .At<int32_t>(168, -1)
                                                .data);
    // The limit passed to the handler, separate from the 3000 ms after which the query itself
    // gives up.
    for (const auto& request : handler->Requests()) EXPECT_EQ(request.timeoutMilliseconds, 60000u);
    EXPECT_TRUE(
        Logged(u"ConvertReqQuickGameInfo appid:-1 gameid:1057 sceneid:0x5678 srvid:12 roomid:34 "
               u"旧的arbyReserver:0x0 新的searchType:2"));
}

TEST_F(QuickGameQueryTest, TheKindWordAndBitZeroOfTheReserveChooseTheSearchType) {
    struct Case {
        uint16_t kind;  // the server-id argument
        uint32_t reserve;
        uint32_t searchType;
    };
    // Reserve 2 has bit 0 clear and behaves like 0, while 3 behaves like 1. Kinds other than 8 and
    // 12 give 1 even with the bit set.
    const Case cases[] = {
        {kAny, 0, 1}, {kAny, 1, 1}, {8, 0, 1},  {8, 1, 3}, {8, 3, 3}, {8, 2, 1},
        {12, 0, 2},   {12, 1, 3},   {12, 2, 2}, {0, 1, 1}, {3, 1, 1},
    };
    Start();
    // No lookup here is answered, so each stays pending and a repeated game id would be refused.
    uint16_t game = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.reserve));
        ASSERT_TRUE(proxy->GetQuickGameInfo(game++, c.kind, 0, 0, c.reserve, 0, -1));
        uint32_t searchType = 0;
        ASSERT_TRUE(ByteReader(handler->LastRequest()->bytes.data(), 172).Read(148, &searchType));
        EXPECT_EQ(searchType, c.searchType);
    }
}

TEST_F(QuickGameQueryTest, OnlyAnExpectedApplicationOfMinusOneLetsTheCallersOwnGoOut) {
    struct Case {
        int32_t specify;
        int32_t expect;
        int32_t sent;
    };
    // An expected 0 counts as an application, so -1 is sent. The -7 shows that the specified id
    // itself is passed on unchecked.
    const Case cases[] = {{3, -1, 3}, {3, 0, -1}, {3, 5, -1}, {-7, -1, -7}};
    Start();
    uint16_t game = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.specify) + " " + std::to_string(c.expect));
        ASSERT_TRUE(proxy->GetQuickGameInfo(game, kAny, kAny, 0, 0, c.specify, c.expect));
        // Adding 100 keeps the node lookups (101 to 104) clear of the pending game lookups (1 to
        // 4).
        ASSERT_TRUE(proxy->QueryNodeQuickGame(static_cast<uint16_t>(game + 100), 0, 1, 0, c.specify, c.expect));
        ++game;
        // The last two requests are the pair just sent: two back is the lookup by game, one back
        // the lookup by node.
        for (size_t back : {2u, 1u}) {
            int32_t sent = 0;
            const auto& bytes = handler->Requests()[Sent() - back].bytes;
            ASSERT_TRUE(ByteReader(bytes.data(), bytes.size()).Read(140, &sent));
            EXPECT_EQ(sent, c.sent);
        }
    }
}

TEST_F(QuickGameQueryTest, ALookupFailsOnTheTickAtWhichTheTicksBeforeItReachTheTimeout) {
    struct Case {
        const char16_t* config;
        uint32_t failsAtMilliseconds;
    };
    // 250 and 300 both fail at 400 ms: the sums before the ticks are 0, 100, 200 and 300, and 300
    // is the first to reach either. A time-out of 0 still waits for the first tick.
    const Case cases[] = {
        {u"", 3100},  // the 31st tick
        {u"[SNSSystem]\nQuickGameQueryTimeout=250\n", 400},
        {u"[SNSSystem]\nQuickGameQueryTimeout=300\n", 400},
        {u"[SNSSystem]\nQuickGameQueryTimeout=0\n", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failsAtMilliseconds);
        Start(c.config);
        // 0x21 comes back as word 33 in the failure, and 0x42 of the node lookup as word 66.
        ASSERT_TRUE(Lookup(kGame, 0x21));
        network.Clock().Advance(50);
        ASSERT_TRUE(proxy->QueryNodeQuickGame(kOtherGame, 0, 1, 0x42, 0, -1));
        // Together with the 50 ms above this stops 1 ms short of the failing tick: 50 + 3049 =
        // 3099 in the first case.
        network.Clock().Advance(c.failsAtMilliseconds - 51);
        EXPECT_TRUE(listener.events.empty());
        network.Clock().Advance(1);
        // Both entered before the same first tick, so they fail together, in request order.
        EXPECT_EQ(listener.events, (std::vector<std::string>{"fail app 0 game 1057 word 33 reason -2",
                                                             "fail app 0 game 2001 word 66 reason -2"}));
        EXPECT_TRUE(proxy->PendingForTesting().empty());
        EXPECT_FALSE(proxy->IsTimerRunningForTesting());

        // A complete, successful answer for kGame, but its entry is gone, so it causes no event.
        Answer(AnswerBytes({}));  // late: ignored
        EXPECT_EQ(listener.events.size(), 2u);
        EXPECT_TRUE(Lookup());  // the game may be asked for again
        listener.events.clear();
        Stop();
        // Cleared so that one case's time-out does not carry over into the next.
        Hall().Config().Clear();
    }
}

TEST_F(QuickGameQueryTest, OneLookupPerGameIsInFlight) {
    Start();
    ASSERT_TRUE(Lookup());
    EXPECT_FALSE(Lookup());
    // The other kind of lookup is refused as well, since entries are matched by game id alone.
    EXPECT_FALSE(proxy->QueryNodeQuickGame(kGame, 0, 1, 0, 0, -1));
    EXPECT_TRUE(Lookup(kOtherGame));
    // The refused calls left neither a request nor an entry.
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(proxy->PendingForTesting().size(), 2u);
}

TEST_F(QuickGameQueryTest, AnswersAreMappedAndARefusalOrNoServerIsAFailure) {
    Start();
    struct Case {
        AnswerFields fields;
        std::string event;
    };
    AnswerFields found;
    AnswerFields wide;
    wide.searchType = 3;
    // Copied from wide, so the failure carries word 1: it is the answer's search flag, as the
    // lookup itself was made with reserve 0.
    AnswerFields refused = wide;
    refused.result = 2;
    AnswerFields noServer;
    // The result stays 0; the missing server alone makes this a failure.
    noServer.server = kAny;
    const Case cases[] = {
        {found, "found app 7 game 1057 server 12 room 34 scene 99 asked 5 flag 0 text 2 0"},
        {wide, "found app 7 game 1057 server 12 room 34 scene 99 asked 5 flag 1 text 2 0"},
        {refused, "fail app 7 game 1057 word 1 reason -1"},
        {noServer, "fail app 7 game 1057 word 0 reason -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        listener.events.clear();
        ASSERT_TRUE(Lookup(kGame));
        // A second pending game shows that the first answer leaves the timer running and only the
        // last one stops it.
        ASSERT_TRUE(Lookup(kOtherGame));
        Answer(AnswerBytes(c.fields));
        EXPECT_EQ(listener.events, (std::vector<std::string>{c.event}));
        EXPECT_TRUE(proxy->IsTimerRunningForTesting());  // the other game is still pending
        AnswerFields other;
        other.game = kOtherGame;
        Answer(AnswerBytes(other));
        EXPECT_FALSE(proxy->IsTimerRunningForTesting());
    }
    EXPECT_TRUE(Logged(u"Quick Game Query Info Fail appID:7 gaID:1057"));
    EXPECT_TRUE(Logged(u"Quick Game Query Info Success appID:7 gaID:1057, srvID:12, roomID:34, sceneID:99"));
}

TEST_F(QuickGameQueryTest, NullShortAndUnaskedAnswersChangeNothing) {
    Start();
    ASSERT_TRUE(Lookup());
    // The empty record reaches the query as a null answer, as the first log line checked below
    // shows.
    Answer({});
    std::vector<uint8_t> shortAnswer = AnswerBytes({});
    // One byte short of a complete record, which cuts into the room id; a partly readable answer
    // is refused as a whole.
    shortAnswer.resize(699);
    Answer(shortAnswer);
    AnswerFields unasked;
    // Complete and successful, but no lookup of this game is pending.
    unasked.game = kOtherGame;
    Answer(AnswerBytes(unasked));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(proxy->PendingForTesting().size(), 1u);
    EXPECT_TRUE(Logged(u"OnGetQuickGameInfo() response NULL"));
    EXPECT_TRUE(Logged(u"an answer of 699 bytes is too short"));
}

TEST_F(QuickGameQueryTest, WithoutTheOwnPlayerNothingGoesOutAndTheLookupRunsIntoItsTimeout) {
    Start(u"[SNSSystem]\nQuickGameQueryTimeout=100\n");
    // Initialize does not need the manager, so it can be taken away after Start; the lookup then
    // finds it missing.
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    // Returns false and yet leaves an entry behind, so this caller also gets a failure event
    // later.
    EXPECT_FALSE(Lookup(kGame, 5));
    EXPECT_EQ(Sent(), 0u);
    // Stopped by the pending check, so no second entry is made and just one failure follows.
    EXPECT_FALSE(Lookup(kGame, 5));  // still pending
    // With a time-out of 100 the sums are 0 on the first tick and 100 on the second, so the lookup
    // fails at 200 ms.
    network.Clock().Advance(200);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"fail app 0 game 1057 word 5 reason -2"}));
}

// A handler that refuses every send stands in for a link that cannot take one.
class RefusingHandler final
    : public wendrop::TStandInProtocolHandler<IAppQuickGameProtocolHandler, IAppQuickGameProtocolHandlerEvent> {
public:
    RefusingHandler() : TStandInProtocolHandler(kAppQuickGameHandlerClassId, 0) {}
    bool SendRequest(const void*, uint32_t) override { return false; }
};

TEST_F(QuickGameQueryTest, ALookupTheHandlerRefusesIsNotLeftPending) {
    // Takes the place of the class registered in SetUp, and must do so before Initialize creates a
    // handler.
    wendrop::RegisterHandlerClass(wendrop::kWendropModule, kAppQuickGameHandlerClassId,
                                  wendrop::MakeHandler<RefusingHandler>);
    // Set up by hand because Start expects a CAppQuickGameHandler, which this handler is not.
    proxy = Create<CQuickGameQuery>(kQuickGameQueryClassId);
    proxy->AddEventSink(&listener, 0);
    ASSERT_TRUE(proxy->Initialize(&host));
    EXPECT_FALSE(Lookup());
    EXPECT_TRUE(proxy->PendingForTesting().empty());
    EXPECT_FALSE(proxy->IsTimerRunningForTesting());
    // Well past the 3000 ms default: the caller was told by the return value, so no time-out event
    // may follow.
    network.Clock().Advance(5000);
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
