#include "social/championship/CChampionShipInfoAdapterProxy.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/LockedCurrencyChampionshipHandlers.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/testing/ProxyTest.h"

namespace {

using hallsvc::ChampionshipDelivery;

// A record of `size` bytes of noise with the room id at `offset`.
std::vector<uint8_t> Record(size_t size, size_t offset, uint32_t roomId) {
    std::vector<uint8_t> bytes(size);
    // The bytes count up from 0x40, so a shifted or cut copy would show; in a record of 120 bytes
    // they end at 0xB7.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0x40 + i);
    // The id is left out if its four bytes do not fit: at offset 36 a record needs 40 bytes, so
    // one of 39 stays pure noise.
    if (offset + 4 <= size) std::memcpy(bytes.data() + offset, &roomId, 4);
    return bytes;
}

class ChampionShipInfoAdapterProxyTest : public socialtesting::ProxyTest<CChampionShipInfoAdapterProxy> {
protected:
    void SetUp() override {
        ProxyTest::SetUp();
        EnableLogging();
        wendrop::RegisterLockedCurrencyChampionshipHandlers();
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        Hall().Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
        // Created but not yet initialized, so each test chooses when to do that and with which
        // host.
        ASSERT_TRUE(CreateProxy());
    }
    void TearDown() override {
        // The proxy goes first, while the social system its handlers consult on leaving the host
        // is still registered.
        Stop();
        Hall().Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        ProxyTest::TearDown();
    }
    template <class H>
    H* Latest(uint32_t classId) {
        return wendrop::FindLatest<H>(classId);
    }
    // Searches anew on each call, so it is of use only once Initialize has created the handler.
    wendrop::CReqChampionshipInfoHandler* Info() {
        return Latest<wendrop::CReqChampionshipInfoHandler>(kReqChampionshipInfoHandlerClassId);
    }
    wendrop::CSyncChampionshipMatchInfoHandler* MatchInfo() {
        return Latest<wendrop::CSyncChampionshipMatchInfoHandler>(kSyncChampionshipMatchInfoHandlerClassId);
    }
    wendrop::CReceiveChampionshipNotifyInfoHandler* Notify() {
        return Latest<wendrop::CReceiveChampionshipNotifyInfoHandler>(kReceiveChampionshipNotifyInfoHandlerClassId);
    }
    // The key and the room id are separate numbers. The tests keep them apart, such as id 7 under
    // key 1, so a lookup by the wrong one would not find the room.
    hallsvc::CRoomStandIn& Room(uint32_t roomId, uint16_t key) {
        hallsvc::CRoomStandIn& room = rooms.AddRoom(key, roomId, 0);
        room.SetRoomId(roomId);
        return room;
    }

    hallsvc::CSNSSystemStandIn social;
    hallsvc::CRoomCollectionStandIn rooms;
};

TEST_F(ChampionShipInfoAdapterProxyTest, EachRequestLeavesThroughItsHandlerAsGiven) {
    ASSERT_TRUE(proxy->Initialize(&social.Host()));
    auto* control = Latest<wendrop::CReqChampionshipControlHandler>(kReqChampionshipControlHandlerClassId);
    ASSERT_NE(control, nullptr);
    for (IQuilletProtocolHandler* handler :
         std::initializer_list<IQuilletProtocolHandler*>{Info(), control, MatchInfo(), Notify()})
        EXPECT_TRUE(social.Host().Has(handler));

    const uint8_t request[64] = {1, 2, 3};
    // The address is what gets compared later, which shows that the caller's pointer is passed on
    // rather than a copy.
    const uint64_t address = reinterpret_cast<uintptr_t>(request);
    struct Case {
        const char* what;
        std::function<void(const void*, uint32_t)> send;
        wendrop::StandInHandlerCore* handler;
    };
    const Case cases[] = {
        {"information", [&](const void* r, uint32_t w) { proxy->ReqChampionshipInfo(r, w); }, Info()},
        {"control", [&](const void* r, uint32_t w) { proxy->ReqChampionshipControl(r, w); }, control},
        {"match information", [&](const void* r, uint32_t w) { proxy->SyncChampionshipMatchInfo(r, w); }, MatchInfo()},
    };
    // Raised before each send, so the cases carry 0x52, 0x53 and 0x54, and a word left over from
    // another case would show.
    uint32_t word = 0x51;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The null request goes first, while the handler's list is still empty, so anything sent
        // for it would be seen.
        c.send(nullptr, 7);
        EXPECT_TRUE(c.handler->Requests().empty()) << "a null request sends nothing";
        c.send(request, ++word);
        ASSERT_EQ(c.handler->Requests().size(), 1u);
        EXPECT_EQ(c.handler->Requests()[0].arguments, (std::vector<uint64_t>{word, address}));
        EXPECT_EQ(c.handler->Requests()[0].timeoutMilliseconds, 60000u);
    }

    proxy->Finalize();
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    proxy->ReqChampionshipInfo(request, 1);  // no handler: nothing, and no crash
}

// Two rooms are present and the records alternate between them, so a record sent to the wrong room
// or to the wrong component method would show.
TEST_F(ChampionShipInfoAdapterProxyTest, AnswersAndPushesGoUntouchedToTheChampionshipComponentOfTheirRoom) {
    hallsvc::CRoomStandIn& seven = Room(7, 1);
    hallsvc::CRoomStandIn& nine = Room(9, 2);
    ASSERT_TRUE(proxy->Initialize(&social.Host()));

    // 40 bytes is the shortest record that holds an id at offset 36, and 4 the shortest for a
    // notice, whose id is at 0.
    const std::vector<uint8_t> info = Record(40, 36, 9);
    const std::vector<uint8_t> match = Record(120, 36, 7);
    const std::vector<uint8_t> notify = Record(4, 0, 9);
    ASSERT_TRUE(Info()->AnswerBytesAfter(0, info));
    ASSERT_TRUE(MatchInfo()->AnswerBytesAfter(0, match));
    Notify()->PushBytesAfter(0, notify);
    network.Clock().Advance(0);

    ASSERT_EQ(nine.ChampionshipDeliveries().size(), 2u);
    EXPECT_EQ(nine.ChampionshipDeliveries()[0].kind, ChampionshipDelivery::kInfo);
    EXPECT_EQ(nine.ChampionshipDeliveries()[0].bytes, info);
    EXPECT_EQ(nine.ChampionshipDeliveries()[1].kind, ChampionshipDelivery::kNotify);
    EXPECT_EQ(nine.ChampionshipDeliveries()[1].bytes, notify);
    ASSERT_EQ(seven.ChampionshipDeliveries().size(), 1u);
    EXPECT_EQ(seven.ChampionshipDeliveries()[0].kind, ChampionshipDelivery::kMatchInfo);
    EXPECT_EQ(seven.ChampionshipDeliveries()[0].bytes, match);
    // One lookup for each record, in the order they were queued.
    EXPECT_EQ(rooms.idLookups, (std::vector<uint32_t>{9, 7, 9}));
}

TEST_F(ChampionShipInfoAdapterProxyTest, RecordsWithNoRoomToGoToAreDropped) {
    hallsvc::CRoomStandIn& seven = Room(7, 1);
    hallsvc::CRoomStandIn& bare = Room(8, 2);
    bare.SetHasChampionshipComponent(false);
    ASSERT_TRUE(proxy->Initialize(&social.Host()));

    // A room the player has left and a room without the component: dropped, and nothing logged.
    ASSERT_TRUE(Info()->AnswerBytesAfter(0, Record(40, 36, 5)));
    Notify()->PushBytesAfter(0, Record(8, 0, 8));
    network.Clock().Advance(0);
    // Both ids were looked up, so these records were dropped after their id was read: 5 names no
    // room, and room 8 has no component.
    EXPECT_EQ(rooms.idLookups, (std::vector<uint32_t>{5, 8}));
    EXPECT_FALSE(Logged(u"ChampionShipInfoAdapterProxy"));

    // Records that end before their room id are not read.
    rooms.idLookups.clear();
    // Three lengths that end too early: one byte short of the id's end, exactly where the id
    // starts, and three of a notice's four bytes.
    ASSERT_TRUE(Info()->AnswerBytesAfter(0, Record(39, 36, 7)));
    ASSERT_TRUE(MatchInfo()->AnswerBytesAfter(0, Record(36, 36, 7)));
    Notify()->PushBytesAfter(0, Record(3, 0, 7));
    // Calls the sink directly in order to pass null. The length of 4 would be enough for an id, so
    // it is the null check that has to stop this one.
    Notify()->Push([](IReceiveChampionshipNotifyInfoProtocolHandlerEvent& sink) {
        sink.OnReceiveChampionshipNotifyInfo(nullptr, 4);
    });
    network.Clock().Advance(0);
    EXPECT_TRUE(rooms.idLookups.empty());
    EXPECT_TRUE(Logged(u"ChampionShipInfoAdapterProxy::HandToRoom a record of 39 bytes ends before its room id"));

    // Without the room collection.
    Hall().Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
    // Long enough and naming room 7, which exists, so only the missing collection can keep it from
    // being delivered.
    Notify()->PushBytesAfter(0, Record(4, 0, 7));
    network.Clock().Advance(0);
    EXPECT_TRUE(seven.ChampionshipDeliveries().empty());
    EXPECT_TRUE(bare.ChampionshipDeliveries().empty());
}

TEST_F(ChampionShipInfoAdapterProxyTest, InitializeNeedsTheHostAndAllFourHandlers) {
    EXPECT_FALSE(proxy->Initialize(nullptr));
    for (uint32_t classId : {kReqChampionshipInfoHandlerClassId, kReqChampionshipControlHandlerClassId,
                             kSyncChampionshipMatchInfoHandlerClassId, kReceiveChampionshipNotifyInfoHandlerClassId}) {
        SCOPED_TRACE(classId);
        wendrop::FailNextCreations(wendrop::kWendropModule, classId, 1);
        EXPECT_FALSE(proxy->Initialize(&social.Host()));
        // Releases the handlers made before the failing one, so each round starts with none alive.
        proxy->Finalize();
        EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    }
    social.Host().RefuseInserts(true);
    EXPECT_FALSE(proxy->Initialize(&social.Host()));
    social.Host().RefuseInserts(false);
    // No Finalize in between: the handlers created before the refusal must not keep a second
    // attempt from succeeding, and the host ends up with four.
    EXPECT_TRUE(proxy->Initialize(&social.Host()));
    EXPECT_EQ(social.Host().HandlerCount(), 4u);
}

// Callers built against these interfaces reach a virtual method by its position in the table. A
// method added or moved ahead of one listed here would shift its slot and fail this test.
TEST(ChampionShipInfoAdapterProxySlots, OperationsSitInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    EXPECT_EQ(testkit::SlotOf(&IChampionShipInfoAdapterProxy::Initialize), 5);
    EXPECT_EQ(testkit::SlotOf(&IChampionShipInfoAdapterProxy::SyncChampionshipMatchInfo), 9);
    EXPECT_EQ(testkit::SlotOf(&IMainServerRoomCollection::FindRoomById), 10);
    EXPECT_EQ(testkit::SlotOf(&IReqChampionshipInfoProtocolHandlerEvent::OnReqChampionshipInfoResult), 2);
    EXPECT_EQ(testkit::SlotOf(&IReceiveChampionshipNotifyInfoProtocolHandlerEvent::OnReceiveChampionshipNotifyInfo), 2);
}

}  // namespace
