#include "social/unlockbean/CUnLockBeanProxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/ScopedSink.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/LockedCurrencyChampionshipHandlers.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/LockInfo.h"
#include "social/testing/ProxyTest.h"
#include "social/unlockbean/LockedCurrencyWire.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;

// Every event as one line: "query 7/8/9 result 3 values 1,2,3,4 value 500", "query-timeout 1 7/8/9 -1".
struct Listener final : IUnLockBeanProxyEvent {
    virtual ~Listener() = default;
    int32_t IsValid() override { return 1; }
    void OnQueryLockInfoResult(const LockInfo* info) override {
        std::string values;
        for (size_t i = 0; i < 4; ++i) values += (i ? "," : "") + std::to_string(info->GetAt<LockInfo::Values>(i));
        events.push_back("query " +
                         Keys(info->Get<LockInfo::K5>(), info->Get<LockInfo::K6>(), info->Get<LockInfo::K2>()) +
                         " result " + std::to_string(info->Get<LockInfo::Result>()) + " values " + values + " value " +
                         std::to_string(info->Get<LockInfo::Value>()));
    }
    // The last argument is recorded as it arrives; the tests expect -1 in it for both kinds.
    void OnQueryLockInfoTimeout(uint16_t k1, uint16_t k5, uint16_t k6, uint16_t k2, int32_t last) override {
        events.push_back("query-timeout " + std::to_string(k1) + " " + Keys(k5, k6, k2) + " " + std::to_string(last));
    }
    void OnRequestUnlockResult(uint16_t result, uint16_t k5, uint16_t k6, uint16_t k2, uint32_t value) override {
        events.push_back("unlock " + Keys(k5, k6, k2) + " result " + std::to_string(result) + " value " +
                         std::to_string(value));
    }
    void OnRequestUnlockTimeout(uint16_t k1, uint16_t k5, uint16_t k6, uint16_t k2, int32_t last) override {
        events.push_back("unlock-timeout " + std::to_string(k1) + " " + Keys(k5, k6, k2) + " " + std::to_string(last));
    }
    // The order is that of the key in flight, not of the arguments: QueryLockInfo(1, 2, 3, 4, 5,
    // 6) is reported as 5/6/2.
    static std::string Keys(uint16_t k5, uint16_t k6, uint16_t k2) {
        return std::to_string(k5) + "/" + std::to_string(k6) + "/" + std::to_string(k2);
    }
    std::vector<std::string> events;
};

// Lays out an answer at the byte offsets the readers use. One builder serves both kinds: the
// unlock answer is the same record cut to 28 bytes. Without values, the four words from byte 28
// keep the filler and read as 0xEEEE.
std::vector<uint8_t> Answer(uint16_t k5, uint16_t k6, uint16_t k2, uint16_t result, uint32_t value,
                            std::vector<uint16_t> values = {}, size_t size = kLockInfoAnswerSize) {
    std::vector<uint8_t> bytes(size, 0xEE);  // fields not read are noise
    auto put = [&](size_t offset, auto v) {
        // A field that does not fit whole is left out, which lets a test cut an answer short: at
        // 35 bytes the fourth value, bytes 34 and 35, is dropped, and at 27 bytes k2 is.
        if (offset + sizeof v <= bytes.size()) std::memcpy(bytes.data() + offset, &v, sizeof v);
    };
    put(0, k5);
    put(2, k6);
    put(16, value);
    put(24, result);
    put(26, k2);
    for (size_t i = 0; i < values.size(); ++i) put(28 + 2 * i, values[i]);
    return bytes;
}

class UnLockBeanProxyTest : public socialtesting::ProxyTest<CUnLockBeanProxy> {
protected:
    void SetUp() override {
        ProxyTest::SetUp();
        EnableLogging();
        wendrop::RegisterLockedCurrencyChampionshipHandlers();
        // The hall is given the addresses of fixture members, so TearDown has to take them out
        // again before the fixture is destroyed.
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        ON_CALL(idento, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
    }
    void TearDown() override {
        // The listener detaches while the proxy it observes still exists; the global objects go
        // only after the proxy has been stopped.
        listening.Reset();
        Stop();
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        ProxyTest::TearDown();
    }
    // The config is loaded before the proxy is created, so the time-outs the proxy reads come from
    // this text; an empty text leaves the defaults. A failed ASSERT here ends only Start, not the
    // test that called it.
    void Start(std::u16string_view config = u"") {
        LoadConfig(config);
        ASSERT_TRUE(CreateProxy());
        ASSERT_TRUE(proxy->Initialize(&social.Host()));
        ASSERT_TRUE(listening.Observe(static_cast<IUnLockBeanProxy*>(proxy)));
    }
    // Looked up at each call rather than kept, since Finalize releases the handlers and a later
    // Initialize makes new ones.
    wendrop::CQueryLockInfoHandler* Query() {
        return wendrop::FindLatest<wendrop::CQueryLockInfoHandler>(kQueryLockInfoHandlerClassId);
    }
    wendrop::CRequestUnlockHandler* Unlock() {
        return wendrop::FindLatest<wendrop::CRequestUnlockHandler>(kRequestUnlockHandlerClassId);
    }
    void AnswerQuery(std::vector<uint8_t> bytes) {
        ASSERT_TRUE(Query()->AnswerBytesAfter(0, std::move(bytes)));
        // Advancing by 0 delivers the queued answer without moving time, so no entry in flight
        // gains a tick from it.
        network.Clock().Advance(0);
    }
    void AnswerUnlock(std::vector<uint8_t> bytes) {
        ASSERT_TRUE(Unlock()->AnswerBytesAfter(0, std::move(bytes)));
        network.Clock().Advance(0);
    }

    hallsvc::CSNSSystemStandIn social;
    NiceMock<MockIdentoManager> idento;
    Listener listener;
    // Declared after the listener whose address it holds, so it is destroyed first.
    ScopedSink<> listening{&listener};
};

TEST_F(UnLockBeanProxyTest, BothKindsSendTheirRecordAndHandOnTheAnswer) {
    Start();
    // Both handlers are in the host as soon as Initialize returns, before any request is made.
    EXPECT_TRUE(social.Host().Has(Query()));
    EXPECT_TRUE(social.Host().Has(Unlock()));

    // k1 .. k6 = 1 .. 6: the record puts k5, k6 first and k1 .. k4 after the own UIN.
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    // The two kinds send the same record, so one loop over the common base checks both.
    for (const wendrop::StandInHandlerCore* handler :
         {static_cast<wendrop::StandInHandlerCore*>(Query()), static_cast<wendrop::StandInHandlerCore*>(Unlock())}) {
        ASSERT_EQ(handler->Requests().size(), 1u);
        const wendrop::RecordedRequest& sent = handler->Requests()[0];
        LockRequestRecord want;
        want.Set<LockRequestRecord::K5>(5);
        want.Set<LockRequestRecord::K6>(6);
        want.Set<LockRequestRecord::OwnUin>(kOwnUin);
        want.Set<LockRequestRecord::K1>(1);
        want.Set<LockRequestRecord::K2>(2);
        want.Set<LockRequestRecord::K3>(3);
        want.Set<LockRequestRecord::K4>(4);
        // The whole 28 bytes are compared, so the block from byte 4 to 15 that no field here sets
        // is checked as well.
        EXPECT_EQ(sent.bytes, std::vector<uint8_t>(want.bytes.begin(), want.bytes.end()));
        // 10001 is 0x2711, and its low byte comes first.
        EXPECT_EQ(sent.bytes[16], 0x11) << "the own UIN 10001 at byte 16";
        // The handler's own time-out is 60 seconds, far beyond the 50 ticks (5 seconds) after
        // which the proxy gives up by default.
        EXPECT_EQ(sent.timeoutMilliseconds, 60000u);
    }
    EXPECT_TRUE(proxy->QueryTimerRunsForTesting());
    EXPECT_TRUE(proxy->UnlockTimerRunsForTesting());

    AnswerQuery(Answer(5, 6, 2, 3, 500, {11, 12, 13, 14}));
    AnswerUnlock(Answer(5, 6, 2, 0, 480, {}, kUnlockAnswerSize));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"query 5/6/2 result 3 values 11,12,13,14 value 500",
                                                         "unlock 5/6/2 result 0 value 480"}));
    EXPECT_FALSE(proxy->QueryTimerRunsForTesting()) << "an empty list stops its interval";
    EXPECT_FALSE(proxy->UnlockTimerRunsForTesting());
    EXPECT_TRUE(Logged(u"CUnLockBeanProxy : ClearInterval()111! m_bQueryLockInterWork: 0"));
    EXPECT_TRUE(Logged(u"CUnLockBeanProxy : ClearInterval()111! m_bReqUnlockInterWork: 0"));

    // Twice the default time-out of 5000 ms, so an entry left behind by either answer would show
    // up as an event.
    network.Clock().Advance(10000);
    EXPECT_EQ(listener.events.size(), 2u) << "nothing times out once answered";
}

// A repeated request answers true although nothing goes out, because its key is already in flight.
// The handlers' request counts therefore tell what was sent, not the return values.
TEST_F(UnLockBeanProxyTest, ASecondRequestWithTheSameKeysWhileTheFirstIsInFlightSendsNothing) {
    Start();
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(proxy->QueryLockInfo(9, 2, 9, 9, 5, 6)) << "k1, k3 and k4 are no part of the key";
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 7)) << "another k6 is another request";
    // The same keys as the query above, yet this one is sent: each kind keeps its own list.
    EXPECT_TRUE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(Query()->Requests().size(), 2u);
    EXPECT_EQ(Unlock()->Requests().size(), 1u);
    EXPECT_EQ(proxy->PendingQueriesForTesting().size(), 2u);

    // Settles 5/6/2 alone, so the list is not empty and the interval has to go on for 5/7/2.
    AnswerQuery(Answer(5, 6, 2, 0, 1));
    EXPECT_EQ(listener.events.size(), 1u);
    EXPECT_TRUE(proxy->QueryTimerRunsForTesting()) << "5/7/2 is still in flight";
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6)) << "asked again once answered";
    // The three sent are 5/6/2, 5/7/2 and 5/6/2 again; the repeat with k1 = 9 is not among them.
    EXPECT_EQ(Query()->Requests().size(), 3u);
}

// The count starts at 1 and is compared at each tick, so a setting of N is reached at the Nth
// tick, N * 100 ms after a request that starts the interval. With 1 the very first tick, at 100
// ms, reports the time-out.
TEST_F(UnLockBeanProxyTest, AnUnansweredRequestTimesOutWhenItsTickCountFromOneReachesTheSetting) {
    struct Case {
        const char* what;
        std::u16string_view config;
        bool unlock;
        uint32_t failsAt;  // ms after the request
    };
    // The unlock case with 3 also sets the query key to 10, so mixing up the two keys would move
    // the event from 300 ms to 1000 ms.
    const Case cases[] = {
        {"query, default 50", u"", false, 5000},
        {"unlock, default 50", u"", true, 5000},
        {"query, 10", u"[SNSSystem]\nQueryLockInfoTimeout=10\n", false, 1000},
        {"unlock, 3", u"[SNSSystem]\nReqUnlockTimeout=3\nQueryLockInfoTimeout=10\n", true, 300},
        {"query, 1", u"[SNSSystem]\nQueryLockInfoTimeout=1\n", false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.config);
        listener.events.clear();
        EXPECT_TRUE(c.unlock ? proxy->RequestUnlock(7, 2, 3, 4, 5, 6) : proxy->QueryLockInfo(7, 2, 3, 4, 5, 6));
        // Stops one millisecond before the deciding tick, so a time-out that comes a tick early
        // fails here.
        network.Clock().Advance(c.failsAt - 1);
        EXPECT_TRUE(listener.events.empty());
        network.Clock().Advance(1);
        EXPECT_EQ(listener.events,
                  std::vector<std::string>{c.unlock ? "unlock-timeout 7 5/6/2 -1" : "query-timeout 7 5/6/2 -1"});
        EXPECT_FALSE(c.unlock ? proxy->UnlockTimerRunsForTesting() : proxy->QueryTimerRunsForTesting());
        // Each case needs a fresh proxy, as Start creates one under the new config. The listener
        // detaches before the release, and the pointer is cleared so that TearDown does not meet a
        // released object.
        listening.Reset();
        proxy->Finalize();
        Release(proxy);
        proxy = nullptr;
    }
}

// The first entry is made at 0 ms and sees its tenth tick at 1000 ms. The other two join the
// running interval at 250 ms, are first counted at 300 ms and reach ten at 1200 ms, only 950 ms
// after they were made. Both then fall out in the same tick, in the order they were requested.
TEST_F(UnLockBeanProxyTest, EachEntryCountsItsOwnTicksAndTimeOutsFireInRequestOrder) {
    Start(u"[SNSSystem]\nQueryLockInfoTimeout=10\n");
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 0, 0, 5, 6));
    network.Clock().Advance(250);
    EXPECT_TRUE(proxy->QueryLockInfo(2, 2, 0, 0, 5, 7));  // first counted at the tick at 300 ms
    EXPECT_TRUE(proxy->QueryLockInfo(3, 2, 0, 0, 5, 8));
    network.Clock().Advance(750);
    EXPECT_EQ(listener.events, std::vector<std::string>{"query-timeout 1 5/6/2 -1"});
    network.Clock().Advance(199);
    EXPECT_EQ(listener.events.size(), 1u);
    network.Clock().Advance(1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"query-timeout 1 5/6/2 -1", "query-timeout 2 5/7/2 -1",
                                                         "query-timeout 3 5/8/2 -1"}));
    EXPECT_TRUE(proxy->PendingQueriesForTesting().empty());
}

TEST_F(UnLockBeanProxyTest, LateStrayAndShortAnswersFireNothing) {
    Start(u"[SNSSystem]\nQueryLockInfoTimeout=2\nReqUnlockTimeout=2\n");
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    // Two ticks, so both entries have timed out and both lists are empty when the late answers
    // arrive.
    network.Clock().Advance(200);
    ASSERT_EQ(listener.events.size(), 2u);
    listener.events.clear();

    AnswerQuery(Answer(5, 6, 2, 0, 1));                          // late
    AnswerUnlock(Answer(5, 6, 2, 0, 1, {}, kUnlockAnswerSize));  // late
    // Asked again so that the bad answers below meet an entry they could wrongly settle. From here
    // the clock only advances by 0, so these entries cannot time out during the test.
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    AnswerQuery(Answer(5, 6, 9, 0, 1));                               // another k2
    AnswerQuery(Answer(5, 6, 2, 0, 1, {}, kLockInfoAnswerSize - 1));  // ends inside the values
    AnswerUnlock(Answer(5, 6, 2, 0, 1, {}, kUnlockAnswerSize - 1));   // ends inside k2
    // The length claims a full answer while the pointer is null, so the length check alone would
    // not stop it.
    Query()->Answer([](IQueryLockInfoProtocolHandlerEvent& sink) { sink.OnQueryLockInfoResult(nullptr, 36); });
    network.Clock().Advance(0);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(proxy->PendingQueriesForTesting().size(), 1u) << "a short answer settles nothing";
    EXPECT_EQ(proxy->PendingUnlocksForTesting().size(), 1u);
    EXPECT_TRUE(Logged(u"UnLockBeanProxy::OnQueryLockInfoResult an answer of 35 bytes is too short"));

    // The entry survived all the bad answers and is settled by the first good one.
    AnswerQuery(Answer(5, 6, 2, 4, 9, {1, 2, 3, 4}, 64));  // longer than the fields is fine
    EXPECT_EQ(listener.events, std::vector<std::string>{"query 5/6/2 result 4 values 1,2,3,4 value 9"});
}

TEST_F(UnLockBeanProxyTest, FailuresAnswerFalse) {
    proxy = Create<CUnLockBeanProxy>(kUnLockBeanProxyClassId);
    ASSERT_NE(proxy, nullptr);
    // Without a host no handler is made, so the requests that follow have nothing to send through.
    EXPECT_FALSE(proxy->Initialize(nullptr));
    EXPECT_FALSE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6)) << "no handler";
    EXPECT_FALSE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));

    wendrop::FailNextCreations(wendrop::kWendropModule, kRequestUnlockHandlerClassId, 1);
    EXPECT_FALSE(proxy->Initialize(&social.Host())) << "only one handler";
    // A false from Initialize does not undo the half that worked: the query handler stays usable.
    EXPECT_TRUE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(proxy->Initialize(&social.Host())) << "the missing one is made, the other kept";
    // Two and not three, so the second Initialize did not insert another query handler.
    EXPECT_EQ(social.Host().HandlerCount(), 2u);
    EXPECT_EQ(wendrop::LiveStandInCount(), 2u);

    proxy->Finalize();
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u) << "both released";
    // k6 is 7 here, a key not used above, so the answer cannot come from an entry already in
    // flight.
    EXPECT_FALSE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 7));
    social.Host().RefuseInserts(true);
    EXPECT_FALSE(proxy->Initialize(&social.Host()));
    social.Host().RefuseInserts(false);
}

// The entry joins the list even though the send fails for want of the own UIN. The first call
// therefore answers false, the second finds the key in flight and answers true, and five ticks
// later one time-out is reported for both.
TEST_F(UnLockBeanProxyTest, WithoutTheOwnPlayerNothingIsSentButTheRequestStillTimesOut) {
    Start(u"[SNSSystem]\nReqUnlockTimeout=5\n");
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    EXPECT_FALSE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(Unlock()->Requests().empty());
    EXPECT_TRUE(proxy->RequestUnlock(1, 2, 3, 4, 5, 6)) << "in flight all the same";
    network.Clock().Advance(500);
    EXPECT_EQ(listener.events, std::vector<std::string>{"unlock-timeout 1 5/6/2 -1"});
}

class RefusingQueryHandler final
    : public wendrop::TStandInProtocolHandler<IQueryLockInfoProtocolHandler, IQueryLockInfoProtocolHandlerEvent> {
public:
    RefusingQueryHandler() : TStandInProtocolHandler(kQueryLockInfoHandlerClassId, 0) {}
    int32_t SendRequest(const void*, uint32_t, uint32_t) override { return 0; }
};

TEST_F(UnLockBeanProxyTest, ASendTheHandlerRefusesAnswersFalseAndTheEntryStillTimesOut) {
    // Must come before Start, because Initialize creates the handler from the class registered at
    // that time.
    wendrop::RegisterHandlerClass(wendrop::kWendropModule, kQueryLockInfoHandlerClassId,
                                  wendrop::MakeHandler<RefusingQueryHandler>);
    Start(u"[SNSSystem]\nQueryLockInfoTimeout=2\n");
    EXPECT_FALSE(proxy->QueryLockInfo(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(Logged(u"QueryLockInfo"));
    network.Clock().Advance(200);
    EXPECT_EQ(listener.events, std::vector<std::string>{"query-timeout 1 5/6/2 -1"});
}

// Pins the positions of virtual methods. Callers built against these interfaces reach a method by
// its slot, so inserting or reordering one would make them call the wrong method without a compile
// error.
TEST(UnLockBeanProxySlots, OperationsSitInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    EXPECT_EQ(testkit::SlotOf(&IUnLockBeanProxy::Initialize), 5);
    EXPECT_EQ(testkit::SlotOf(&IUnLockBeanProxy::RequestUnlock), 8);
    EXPECT_EQ(testkit::SlotOf(&IUnLockBeanProxyEvent::OnQueryLockInfoResult), 1);
    EXPECT_EQ(testkit::SlotOf(&IUnLockBeanProxyEvent::OnRequestUnlockTimeout), 4);
    EXPECT_EQ(testkit::SlotOf(&IQueryLockInfoProtocolHandlerEvent::OnQueryLockInfoResult), 2);
    EXPECT_EQ(testkit::SlotOf(&IRequestUnlockProtocolHandlerEvent::OnRequestUnlockResult), 2);
}

}  // namespace
