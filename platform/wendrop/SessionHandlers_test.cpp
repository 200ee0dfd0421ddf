/*
 * Drives the login, heartbeat and logout handlers through the factory and a manual clock. Requests
 * are checked in each handler's record, and events in two sinks that write down what they are
 * told. Answers and pushes are made in three ways: by the handlers' own operations, by raw bytes
 * and by a loaded scenario. Nothing is delivered until the clock is pumped or advanced, so each
 * test moves the clock before it looks at the sinks.
 */
#include "platform/wendrop/SessionHandlers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

// Listens to login and logout with a single event list, so tests can check the order across both
// handlers.
struct SessionSink : IQuilletSessionLoginProtocolHandlerEvent, IQuilletSessionLogoutProtocolHandlerEvent {
    virtual ~SessionSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t protocolId) override { events.push_back("timeout " + std::to_string(protocolId)); }
    void OnLoginSucc() override { events.push_back("succ"); }
    void OnLoginFail(int32_t result) override { events.push_back("fail " + std::to_string(result)); }
    void OnNotifyLogout(uint32_t uin, uint32_t reason) override {
        events.push_back("logout " + std::to_string(uin) + " " + std::to_string(reason));
    }
    // Both event interfaces lead to IEvent, so the route has to be named. Adding and removing must
    // use the same one for the pointers to match.
    IEvent* Login() { return static_cast<IQuilletSessionLoginProtocolHandlerEvent*>(this); }
    IEvent* Logout() { return static_cast<IQuilletSessionLogoutProtocolHandlerEvent*>(this); }
    std::vector<std::string> events;
};

struct HeartSink : IQuilletSessionHeartProtocolHandlerEvent {
    virtual ~HeartSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override { ++timeouts; }
    int timeouts = 0;
};

class SessionHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        wendrop::RegisterSessionHandlers();
        login = Make<wendrop::CSessionLoginHandler>(kSessionLoginHandlerClassId);
        heart = Make<wendrop::CSessionHeartHandler>(kSessionHeartHandlerClassId);
        logout = Make<wendrop::CSessionLogoutHandler>(kSessionLogoutHandlerClassId);
        ASSERT_TRUE(login && heart && logout);
        login->AddEventSink(sink.Login(), 0);
        logout->AddEventSink(sink.Logout(), 0);
        heart->AddEventSink(&heartSink, 0);
    }
    void TearDown() override {
        // Sinks are taken off before the handlers are released; the outstanding check below then
        // expects none of the three to be left.
        login->RemoveEventSink(sink.Login());
        logout->RemoveEventSink(sink.Logout());
        heart->RemoveEventSink(&heartSink);
        for (IObject* handler :
             {static_cast<IObject*>(login), static_cast<IObject*>(heart), static_cast<IObject*>(logout)})
            EXPECT_EQ(factory->ReleaseProtocolHandler(handler, 0), 1);
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::SetRequestObserver({});
        wendrop::TakeDiagnostics();
    }
    template <class T>
    T* Make(uint32_t classId) {
        // The cast gives null if the factory returns another class, which SetUp's assertion then
        // catches.
        return dynamic_cast<T*>(factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, classId));
    }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x90b0> owner;
    SessionSink sink;
    HeartSink heartSink;
    wendrop::CSessionLoginHandler* login = nullptr;
    wendrop::CSessionHeartHandler* heart = nullptr;
    wendrop::CSessionLogoutHandler* logout = nullptr;
};

TEST_F(SessionHandlersTest, FirstSendKeepsTheRecordAndLaterSendsRepeatIt) {
    IQuilletSessionProtocolHandler* handler = login;
    // Without a kept record there is nothing to repeat, and a null record is refused before it is
    // kept or recorded, so the request list stays empty.
    EXPECT_FALSE(handler->SendRequest()) << "nothing kept yet";
    EXPECT_FALSE(handler->SendRequest(nullptr, 16, 60000));
    EXPECT_TRUE(login->Requests().empty());

    uint32_t record[4] = {10001, 1577836800, 1, 2};
    EXPECT_TRUE(handler->SendRequest(record, sizeof record, 60000));
    record[0] = 0;  // the handler has its own copy
    clock->Advance(500);
    EXPECT_TRUE(handler->SendRequest());
    ASSERT_EQ(login->Requests().size(), 2u);
    // The record in little-endian bytes: 10001 is 0x2711, hence 11 27 00 00, and 1577836800 is
    // 0x5e0be100, hence 00 e1 0b 5e. The first word is still 10001 although the caller has zeroed
    // its own copy.
    const std::vector<uint8_t> expected = {0x11, 0x27, 0, 0, 0x00, 0xe1, 0x0b, 0x5e, 1, 0, 0, 0, 2, 0, 0, 0};
    for (const wendrop::RecordedRequest& r : login->Requests()) {
        EXPECT_EQ(r.bytes, expected);
        EXPECT_EQ(r.timeoutMilliseconds, 60000u);
    }
    EXPECT_EQ(login->Requests()[0].operation, "SendRequest");
    EXPECT_EQ(login->Requests()[1].operation, "SendKeptRequest");
    // The repeat is a new request with its own tick, not the old one stamped again.
    EXPECT_EQ(login->Requests()[1].tick - login->Requests()[0].tick, 500u);
    EXPECT_EQ(login->KeptRecord(), expected);

    // A beat without answer times out by itself after its time-out.
    const uint32_t beat[4] = {10001, 0, 0, 0};
    EXPECT_TRUE(heart->SendRequest(beat, sizeof beat, 3000));
    EXPECT_TRUE(heart->SendRequest());
    // Both beats were sent at the same tick, so both run out at exactly 3000 ms, the second with
    // the time-out kept from the first.
    clock->Advance(3000);
    EXPECT_EQ(heartSink.timeouts, 2);
}

TEST_F(SessionHandlersTest, OwnOperationsAnswerAndPushFromThePump) {
    const uint32_t record[4] = {10001, 0, 0, 2};
    ASSERT_TRUE(login->SendRequest(record, sizeof record, 60000));
    login->AnswerLogin(0);
    // Only one login is pending and the call above answers it. This one still reaches the sink at
    // 200 ms, as "fail 16" for 0x10.
    login->AnswerLogin(0x10, 200);
    logout->PushLogout(10001, 7, 100);
    EXPECT_TRUE(sink.events.empty()) << "nothing reaches the sinks inside the call";
    // Runs what is due now without moving time, so only the answer with no delay arrives.
    clock->RunPending();
    EXPECT_EQ(sink.events, std::vector<std::string>{"succ"});
    EXPECT_EQ(login->Requests()[0].state, wendrop::RequestState::Answered);
    // The logout at 100 ms comes before the failure at 200, although it was queued after it.
    clock->Advance(200);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"succ", "logout 10001 7", "fail 16"}));
}

TEST_F(SessionHandlersTest, RawBytesMustHaveTheRecordSize) {
    struct Case {
        bool push;
        std::vector<uint8_t> bytes;
        const char* event;  // null: refused
    };
    // fb ff ff ff is -5 as a signed little-endian number, so the sign must survive decoding. Sizes
    // one byte off are refused whole, not padded or cut.
    const Case cases[] = {
        {false, {0, 0, 0, 0}, "succ"},
        {false, {0xfb, 0xff, 0xff, 0xff}, "fail -5"},
        {false, {0, 0, 0}, nullptr},
        {false, {0, 0, 0, 0, 0}, nullptr},
        {true, {0x11, 0x27, 0, 0, 3, 0, 0, 0}, "logout 10001 3"},
        {true, {0x11, 0x27, 0, 0, 3, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        sink.events.clear();
        // Drops earlier diagnostics so that the counts below belong to this case alone.
        wendrop::TakeDiagnostics();
        if (c.push)
            logout->PushBytesAfter(0, c.bytes);
        else
            login->AnswerBytesAfter(0, c.bytes);
        clock->RunPending();
        if (c.event) {
            EXPECT_EQ(sink.events, std::vector<std::string>{c.event});
            EXPECT_TRUE(wendrop::TakeDiagnostics().empty());
        } else {
            EXPECT_TRUE(sink.events.empty()) << c.bytes.size() << " bytes";
            EXPECT_EQ(wendrop::TakeDiagnostics().size(), 1u) << "a refusal is named";
        }
    }
    // The heartbeat has no raw answers, and the login no raw pushes.
    heart->AnswerBytesAfter(0, {0, 0, 0, 0});
    clock->RunPending();
    // Only the heartbeat's refusal is counted, as the loop's last case has already taken its own.
    EXPECT_EQ(wendrop::TakeDiagnostics().size(), 1u);
}

TEST_F(SessionHandlersTest, ScenarioAnswersTheLoginAndPushesTheLogout) {
    wendrop::ScenarioPeer peer;
    ASSERT_TRUE(
        peer.Load("answer Wendrop.dll 0x2002002 100 05000000\n"
                  "answer Wendrop.dll 0x2002002 100 00000000\n"
                  "push   Wendrop.dll 0x2002003 1000 11270000 02000000\n"));
    peer.Start();
    const uint32_t record[4] = {10001, 0, 0, 2};
    ASSERT_TRUE(login->SendRequest(record, sizeof record, 60000));
    clock->Advance(100);
    ASSERT_TRUE(login->SendRequest());
    // Reaches 1000 ms, when the push is due. The first login failed at 100, and the resend at that
    // moment used the second rule and succeeded at 200.
    clock->Advance(900);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"fail 5", "succ", "logout 10001 2"}));
    peer.Stop();
}

}  // namespace
