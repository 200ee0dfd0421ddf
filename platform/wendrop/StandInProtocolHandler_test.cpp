#include "platform/wendrop/StandInProtocolHandler.h"

#include <boost/make_shared.hpp>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IBaseProtocolHandlerEvent.h"
#include "platform/sdk/IFamilyProtocolHandler.h"
#include "platform/sdk/IhostIPPairConnectorEvent.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/wendrop/testing/StandInTestClasses.h"

namespace {

using namespace wendrop_test;

// Shared ground for the tests that need a factory and a clock. Member order matters: clock points
// into network, and sink keeps the address of journal, so each is declared after what it refers
// to. TearDown runs before any member is destroyed, so its leak checks still see the network scope
// in place.
class ProtocolHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        wendrop::RegisterHandlerClass(wendrop::kWendropModule, kEchoClassId, wendrop::MakeHandler<CEchoHandler>);
    }
    void TearDown() override {
        // Two separate counts: the first finds objects the factory handed out and never got back,
        // the second finds objects that still exist even if they were released. A deletion that
        // was put off and never carried out would show only in the second.
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty()) << "a handler was never released";
        EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
        // The observer is set through a free function and not per fixture, so one left behind
        // would also see the requests of the next test. Diagnostics are drained for the same
        // reason.
        wendrop::SetRequestObserver({});
        wendrop::TakeDiagnostics();
    }

    // The upper-case module name is deliberate: the class is registered under kWendropModule, so
    // each use also checks that the lookup ignores case. A failed creation gives null, and
    // EXPECT_NE does not stop the test, so the caller still receives that null.
    CEchoHandler* Create() {
        IObject* object = factory->CreateProtocolHandler(&owner, u"WENDROP.DLL", kEchoClassId);
        auto* handler = dynamic_cast<CEchoHandler*>(object);
        EXPECT_NE(handler, nullptr);
        return handler;
    }
    // Fails the test when the factory does not accept the object, so use it only for a handler
    // that is still outstanding. Refusals are tested by calling the factory directly.
    void Release(IObject* object) { EXPECT_EQ(factory->ReleaseProtocolHandler(object, 0), 1); }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x9007> owner;
    std::vector<std::string> journal;
    EchoSink sink{"s", &journal};
    // Six 32-bit words, 24 bytes in all. Tests change words[0] and read it back to tell one
    // request from another.
    EchoRequest request{{10001, 1577836800, 3, 0, 1, 1}};
};

// Creation fails with null for an unknown class, a null module name and a class of the wrong kind;
// release fails with 0. A refused release must leave the object outstanding, otherwise the proper
// Release further down would fail.
TEST_F(ProtocolHandlerTest, FactoryMakesCatalogueClassesAndTakesBackOnlyItsOwn) {
    EXPECT_EQ(factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, 0x2999999), nullptr);
    EXPECT_EQ(factory->CreateProtocolHandler(&owner, nullptr, kEchoClassId), nullptr);
    EXPECT_EQ(factory->CreateProtocolHandler(&owner, wendrop::kUlventModule, wendrop::kSocialLinkClassId), nullptr)
        << "a base connection is not a protocol handler";

    // The count of 1 is used up by the next creation, so the Create() after it succeeds.
    wendrop::FailNextCreations(wendrop::kWendropModule, kEchoClassId, 1);
    EXPECT_EQ(factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, kEchoClassId), nullptr);

    CEchoHandler* handler = Create();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetClassID(), kEchoClassId);
    EXPECT_EQ(handler->Owner(), &owner);
    EXPECT_EQ(wendrop::OutstandingClassIds(), std::vector<uint32_t>{kEchoClassId});
    EXPECT_EQ(factory->ReleaseBaseProtocolHandler(handler, 0), 0) << "released through the wrong operation";
    EXPECT_EQ(factory->ReleaseProtocolHandler(&owner, 0), 0) << "not one of the factory's objects";
    Release(handler);
    // The object is gone by now, and handler serves only as an address the factory no longer
    // lists. Do not call anything through it here.
    EXPECT_EQ(factory->ReleaseProtocolHandler(handler, 0), 0) << "a second release is refused, not a double free";
    EXPECT_EQ(factory->ReleaseProtocolHandler(nullptr, 0), 0);
}

TEST_F(ProtocolHandlerTest, RequestIsRecordedByteForByteWithItsTimeOutArgumentsAndTick) {
    CEchoHandler* handler = Create();
    RecordingHost host;
    handler->SetHandlerHost(&host);
    EXPECT_EQ(handler->BoundHost(), &host);
    // Moves the clock between creation and sending, so that the tick check below can tell the time
    // of the request from the time the handler was made.
    clock->Advance(250);
    EXPECT_TRUE(handler->SendRequest(&request, 6000, &owner));
    request.words[0] = 0;  // the handler kept its own copy

    ASSERT_EQ(handler->Requests().size(), 1u);
    // A reference into the handler's request vector. Another SendRequest may reallocate that
    // vector and leave the reference dangling, so none is sent while it is in use.
    const wendrop::RecordedRequest& sent = handler->Requests()[0];
    EchoRequest copy;
    ASSERT_EQ(sent.bytes.size(), sizeof copy);
    std::memcpy(&copy, sent.bytes.data(), sizeof copy);
    EXPECT_EQ(copy.words[0], 10001u);
    EXPECT_EQ(copy.words[5], 1u);
    EXPECT_EQ(sent.operation, "SendRequest");
    EXPECT_EQ(sent.timeoutMilliseconds, 6000u);
    // The pointer argument is kept as its integer value; the record does not own or follow it.
    EXPECT_EQ(sent.arguments, std::vector<uint64_t>{reinterpret_cast<uintptr_t>(&owner)});
    EXPECT_EQ(sent.tick, clock->GetTickCount());
    EXPECT_EQ(sent.state, wendrop::RequestState::Pending);
    handler->ResetHandlerHost();
    EXPECT_EQ(handler->BoundHost(), nullptr);
    Release(handler);
}

// So that in the hall program the request goes over the social link; recording, answers and
// time-outs stay as they are.
TEST_F(ProtocolHandlerTest, BoundHandlerHandsEachRequestToTheHostAsASendRecord) {
    CEchoHandler* handler = Create();
    handler->AddEventSink(&sink, 0);
    // This request is still recorded, as Requests()[0]. That shifts the indexes: the host's first
    // task matches Requests()[1], and four requests give only two tasks.
    handler->SendRequest(&request, 0, nullptr);  // not bound yet: the host hears nothing
    RecordingHost host;
    handler->SetHandlerHost(&host);
    EXPECT_TRUE(handler->SendRequest(&request, 6000, nullptr));
    // Changing the caller's record between the two sends shows that each task carries its own
    // bytes: the first must still equal the recorded copy, while the second starts with 7, the low
    // byte of the word on a little-endian machine.
    request.words[0] = 7;
    EXPECT_TRUE(handler->SendRequest(&request, 0, nullptr));
    handler->ResetHandlerHost();
    handler->SendRequest(&request, 0, nullptr);

    ASSERT_EQ(host.tasks.size(), 2u);
    const RecordingHost::Task& first = host.tasks[0];
    EXPECT_EQ(first.requestNumber, 41u) << "numbered by the host";
    EXPECT_EQ(first.messageId, static_cast<int16_t>(kEchoProtocol));
    EXPECT_EQ(first.payload, handler->Requests()[1].bytes);
    EXPECT_EQ(first.payload.size(), sizeof(EchoRequest));
    EXPECT_EQ(first.param1, kEchoClassId);
    EXPECT_EQ(first.param2, 0u);
    EXPECT_EQ(first.cacheFlag, 1u);
    EXPECT_EQ(host.tasks[1].requestNumber, 42u);
    EXPECT_EQ(host.tasks[1].payload[0], 7u);
    EXPECT_EQ(handler->Requests().size(), 4u);

    // Of the four requests only the second had a time-out, so exactly one line is expected.
    // Unbinding the host did not cancel it.
    clock->Advance(6000);
    EXPECT_EQ(journal, std::vector<std::string>{"s:timeout 177"}) << "the handler's own time-out still runs";
    Release(handler);
}

TEST_F(ProtocolHandlerTest, AnswerArrivesAfterTheCallFromThePumpAndStopsTheTimeOut) {
    CEchoHandler* handler = Create();
    handler->AddEventSink(&sink, 0);
    handler->SendRequest(&request, 6000, nullptr);
    // The answer record is built inside the lambda because the lambda runs later, from the pump,
    // and once for each matching sink. A captured reference to a local would have to live until
    // then.
    handler->Answer([](IEchoProtocolHandlerEvent& e) {
        EchoRequest answer{{42, 0, 0, 0, 0, 0}};
        e.OnResponse(&answer);
    });
    EXPECT_TRUE(journal.empty()) << "never delivered from inside the call";
    // Answer marks the request answered at once, but its delivery is posted with delay 0 and needs
    // this pump.
    clock->RunPending();
    EXPECT_EQ(journal, std::vector<std::string>{"s:answer 42"});
    EXPECT_EQ(handler->Requests()[0].state, wendrop::RequestState::Answered);
    clock->Advance(60000);
    EXPECT_EQ(journal.size(), 1u) << "an answered request does not time out";
    Release(handler);
}

// The first request is sent at 0 and falls due at 6000, the second is sent at 1000 and falls due
// at 7000. After 1000 + 4999 = 5999 nothing has fired; one more millisecond fires the first alone.
TEST_F(ProtocolHandlerTest, TimeOutsReachTheSinksOnceWhetherByThemselvesOrByTheTest) {
    CEchoHandler* handler = Create();
    handler->AddEventSink(&sink, 0);
    handler->SendRequest(&request, 6000, nullptr);  // times out by itself
    clock->Advance(1000);
    handler->SendRequest(&request, 6000, nullptr);  // made to time out by the test
    handler->SendRequest(&request, 0, nullptr);     // sent without waiting

    clock->Advance(4999);
    EXPECT_TRUE(journal.empty());
    clock->Advance(1);
    EXPECT_EQ(journal, std::vector<std::string>{"s:timeout 177"});

    // The oldest pending request is now the second, ended 1000 milliseconds before its own time.
    // The third was sent with time-out 0 and is never pending, so the next call finds nothing.
    EXPECT_TRUE(handler->TimeOut());
    EXPECT_FALSE(handler->TimeOut()) << "nothing else is pending";
    clock->RunPending();
    // Runs far past 7000, where the second request's own timer would have fired a second time-out.
    clock->Advance(100000);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:timeout 177", "s:timeout 177"}));

    const auto& requests = handler->Requests();
    EXPECT_EQ(requests[0].state, wendrop::RequestState::TimedOut);
    EXPECT_EQ(requests[1].state, wendrop::RequestState::TimedOut);
    EXPECT_EQ(requests[2].state, wendrop::RequestState::NoWait);
    Release(handler);
}

// Answer settles the first request, so at release an answer, a push and the second request's
// time-out are all outstanding. The queued deliveries capture the handler's this pointer, so
// running one after the release would use a dead object.
TEST_F(ProtocolHandlerTest, AnswersAndTimeOutsOfAReleasedHandlerAreDroppedSafely) {
    CEchoHandler* handler = Create();
    handler->AddEventSink(&sink, 0);
    handler->SendRequest(&request, 100, nullptr);
    handler->SendRequest(&request, 100, nullptr);
    handler->Answer([](IEchoProtocolHandlerEvent& e) { e.OnNotify(1); });
    handler->Push([](IEchoProtocolHandlerEvent& e) { e.OnNotify(2); });
    Release(handler);
    clock->Advance(1000);
    EXPECT_TRUE(journal.empty());
    // Nothing may be left waiting in the shared timer queue either, where it would carry over into
    // later tests.
    EXPECT_EQ(tessaly2::TimerQueue::Instance().PendingCount(), 0u);
}

TEST_F(ProtocolHandlerTest, HandlerReleasedByItsOwnSinkIsFreedAfterTheDelivery) {
    CEchoHandler* handler = Create();
    EchoSink first{"a", &journal};
    EchoSink second{"b", &journal};
    handler->AddEventSink(&first, 0);
    handler->AddEventSink(&second, 0);
    // The release happens while FireAll is still walking the handler's own sink list. Destroying
    // the handler on the spot would pull that list away under the loop, so deletion has to wait
    // until the firing ends, which is why sink a still hears 7.
    second.hook = [&] { Release(handler); };  // newest sink: called first
    handler->Push([](IEchoProtocolHandlerEvent& e) { e.OnNotify(7); });
    handler->Push([](IEchoProtocolHandlerEvent& e) { e.OnNotify(8); });
    clock->RunPending();
    EXPECT_EQ(journal, (std::vector<std::string>{"b:push 7", "a:push 7"}))
        << "the firing in progress ends; the next delivery is dropped";
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
}

// One push to five sinks covers order, removal during a firing, weak sinks and sinks of another
// interface. The weak sink, added last, is called first, then c, then a.
TEST_F(ProtocolHandlerTest, SinksAreCalledByTheHallsFiringRules) {
    CEchoHandler* handler = Create();
    EchoSink a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    auto weak = boost::make_shared<EchoSink>("w", &journal);
    LinkSink otherInterface;
    handler->AddEventSink(&a, 0);
    handler->AddEventSink(&b, 0);
    handler->AddEventSink(&c, 0);
    handler->AddEventSink(&otherInterface, 0);
    // The temporary shared_ptr shares ownership with weak, so the sink stays alive through that
    // variable after the temporary is gone. The handler's weak reference alone would not keep it.
    handler->AddWeakEventSink(boost::weak_ptr<IEvent>(boost::shared_ptr<IEvent>(weak, weak.get())), 0);
    // c runs before b, so b is struck off after the firing has begun but before its turn, and must
    // not be called.
    c.hook = [&] { handler->RemoveEventSink(&b); };
    handler->Push([](IEchoProtocolHandlerEvent& e) { e.OnNotify(1); });
    clock->RunPending();
    EXPECT_EQ(journal, (std::vector<std::string>{"w:push 1", "c:push 1", "a:push 1"}));
    EXPECT_TRUE(otherInterface.events.empty());
    Release(handler);
}

TEST_F(ProtocolHandlerTest, ObserverSeesEveryRequestAndRawAnswersReachTheClassOperation) {
    CEchoHandler* handler = Create();
    handler->AddEventSink(&sink, 0);
    // The observer is called while SendRequest is still running, with the request already
    // recorded, so it can answer at once and the delay of 30 counts from the send.
    wendrop::SetRequestObserver([](wendrop::StandInHandlerCore& h, const wendrop::RecordedRequest& r) {
        std::vector<uint8_t> answer = r.bytes;
        // The first word is 10001, or 0x2711, stored as bytes 0x11, 0x27, 0, 0 on a little-endian
        // machine. Setting byte 0 to 99 and clearing byte 1 makes the word 99; changing byte 0
        // alone would leave 0x27 in the second byte.
        answer[0] = 99;
        answer[1] = 0;
        h.AnswerBytesAfter(30, answer);
    });
    handler->SendRequest(&request, 6000, nullptr);
    clock->Advance(29);
    EXPECT_TRUE(journal.empty());
    clock->Advance(1);
    EXPECT_EQ(journal, std::vector<std::string>{"s:answer 99"});
    Release(handler);
}

// Raw bytes of the scenario that reach no sink say which class refused them and why.
class CNoRawHandler final : public wendrop::TStandInProtocolHandler<IEchoProtocolHandler, IEchoProtocolHandlerEvent> {
public:
    // This class overrides neither raw operation, so the base defaults refuse both answers and
    // pushes.
    CNoRawHandler() : TStandInProtocolHandler(0x2001101, 0) {}
    bool SendRequest(const EchoRequest*, uint32_t timeout, IObject*) override {
        // Record returns the request's number, which starts at 1, so the result is true for a
        // recorded request. The null record with size 0 keeps only the name and the time-out.
        return Record("SendRequest", nullptr, 0, timeout) != 0;
    }
};
// Takes raw answers of one fixed size and counts those that get through, so a test can tell a
// refusal made before the class from one made by it.
class CSizedHandler final : public wendrop::TStandInProtocolHandler<IEchoProtocolHandler, IEchoProtocolHandlerEvent> {
public:
    CSizedHandler() : TStandInProtocolHandler(0x2001102, 0) {}
    bool SendRequest(const EchoRequest*, uint32_t timeout, IObject*) override {
        return Record("SendRequest", nullptr, 0, timeout) != 0;
    }
    size_t RawRecordSize() const override { return 8; }
    // The comma expression counts the call and then returns true, meaning the bytes were accepted.
    bool DeliverAnswerBytes(const std::vector<uint8_t>&) override { return ++delivered, true; }
    int delivered = 0;
};

// Six deliveries are queued and four are refused, each with its own diagnostic. No request was
// ever sent, so this also shows that raw answers go out without a pending one.
TEST_F(ProtocolHandlerTest, RefusedRawBytesNameTheClassAndTheSizes) {
    wendrop::RegisterHandlerClass(wendrop::kWendropModule, 0x2001101, wendrop::MakeHandler<CNoRawHandler>);
    wendrop::RegisterHandlerClass(wendrop::kWendropModule, 0x2001102, wendrop::MakeHandler<CSizedHandler>);
    CEchoHandler* echo = Create();
    auto* none = dynamic_cast<CNoRawHandler*>(factory->CreateProtocolHandler(&owner, u"Wendrop.dll", 0x2001101));
    auto* sized = dynamic_cast<CSizedHandler*>(factory->CreateProtocolHandler(&owner, u"Wendrop.dll", 0x2001102));
    ASSERT_TRUE(echo && none && sized);
    echo->AddEventSink(&sink, 0);
    // Throws away what has gathered so far, because the comparison below is against the complete
    // list in order.
    wendrop::TakeDiagnostics();

    // The echo class refuses this size itself, so the message gives only the 5 bytes. The sized
    // class below declares a record size, so its message for 9 bytes also names the expected 8.
    echo->AnswerBytesAfter(0, std::vector<uint8_t>(5));   // the echo record has 24 bytes
    echo->PushBytesAfter(0, std::vector<uint8_t>(4, 0));  // the right size: delivered
    none->PushBytesAfter(0, {1});
    none->AnswerBytesAfter(0, {1});
    sized->AnswerBytesAfter(0, std::vector<uint8_t>(9));
    sized->AnswerBytesAfter(0, std::vector<uint8_t>(8));
    clock->RunPending();
    EXPECT_EQ(journal, std::vector<std::string>{"s:push 0"});
    EXPECT_EQ(sized->delivered, 1) << "the wrong size never reaches the class";
    EXPECT_EQ(wendrop::TakeDiagnostics(),
              (std::vector<std::string>{
                  "StandInHandler::AnswerBytes: class 0x2001007 of Wendrop.dll refused an answer of 5 bytes",
                  "StandInHandler::PushBytes: class 0x2001101 of Wendrop.dll takes no raw pushes",
                  "StandInHandler::AnswerBytes: class 0x2001101 of Wendrop.dll takes no raw answers",
                  "StandInHandler::AnswerBytes: class 0x2001102 of Wendrop.dll refused an answer of 9 bytes (its "
                  "record has 8)",
              }));
    Release(echo);
    Release(none);
    Release(sized);
}

// Follows one connection through its life: set up, refused sends, built, a send, lost, failed, and
// handed back. The test supplies each outcome through the Report calls.
TEST_F(ProtocolHandlerTest, BaseConnectionRecordsItsUseAndReportsBuiltFailedAndLost) {
    IObject* object = factory->CreateBaseProtocolHandler(&owner, wendrop::kUlventModule, wendrop::kSocialLinkClassId);
    auto* link = dynamic_cast<wendrop::CStandInBaseConnection*>(object);
    ASSERT_NE(link, nullptr);
    LinkSink events;
    link->AddEventSink(&events, 0);

    std::vector<uint8_t> init(wendrop::kSocialLinkInitSize, 0);
    // Two nonzero bytes, so that comparing InitRecord with init tells a real copy from a zeroed
    // buffer of the same size.
    init[0] = 0x74;
    init[1] = 0x08;
    EXPECT_TRUE(link->Initialize(init.data()));
    EXPECT_EQ(link->InitRecord(), init);
    EXPECT_FALSE(link->Initialize(nullptr));

    CEchoHandler* handler = Create();
    link->AttachProtocolHandler(handler);
    // Attaching the same handler twice must leave one entry, so the single detach later empties
    // the list.
    link->AttachProtocolHandler(handler);
    EXPECT_EQ(link->Attached().size(), 1u);

    const uint8_t payload[] = {1, 2, 3};
    EXPECT_EQ(link->SendData(payload, 3, 7, 8), 0) << "not connected yet";
    EXPECT_TRUE(link->Connect(0x0a000001, 8000));
    link->ReportBuilt();
    EXPECT_TRUE(events.events.empty());
    clock->RunPending();
    EXPECT_EQ(link->SendData(payload, 3, 7, 8), 1);
    // Only the send made while connected is kept; the earlier one answered 0 and left no entry.
    ASSERT_EQ(link->Sends().size(), 1u);
    EXPECT_EQ(link->Sends()[0].payload, std::vector<uint8_t>(payload, payload + 3));
    EXPECT_EQ(link->Sends()[0].param2, 8u);
    EXPECT_EQ(link->SendData(nullptr, 5, 0, 0), 0);

    // Both delays count from the same moment, so one advance of 600 delivers the loss at 500 and
    // then the failure at 600.
    link->ReportLost(10054, 500);
    link->ReportFailed(-1, 600);
    clock->Advance(600);
    EXPECT_EQ(events.events, (std::vector<std::string>{"built", "lost 10054", "failed -1"}));
    EXPECT_EQ(link->SendData(payload, 3, 0, 0), 0);

    link->DetachProtocolHandler(handler);
    EXPECT_TRUE(link->Attached().empty());
    link->RemoveEventSink(&events);
    Release(handler);
    // A base connection goes back through its own release operation, the counterpart of the one
    // used for protocol handlers.
    EXPECT_EQ(factory->ReleaseBaseProtocolHandler(link, 0), 1);
}

// The hall's connection reports a local end too, so that the connect helper that built it goes back to idle.
TEST_F(ProtocolHandlerTest, LocalDisconnectOfAConnectedLinkIsReportedFromThePump) {
    auto* link = dynamic_cast<wendrop::CStandInBaseConnection*>(
        factory->CreateBaseProtocolHandler(&owner, wendrop::kUlventModule, wendrop::kSocialLinkClassId));
    ASSERT_NE(link, nullptr);
    LinkSink events;
    link->AddEventSink(&events, 0);

    link->Disconnect();  // never connected: nothing to report
    clock->RunPending();
    EXPECT_TRUE(events.events.empty());

    link->ReportBuilt();
    clock->RunPending();
    link->Disconnect();
    // The state drops inside the call while the report waits for the pump. Code that runs in
    // between sees a link that is down but has not been reported lost.
    EXPECT_FALSE(link->IsConnected());
    EXPECT_EQ(events.events, std::vector<std::string>{"built"}) << "never from inside the call";
    link->Disconnect();  // already down: no second report
    clock->RunPending();
    EXPECT_EQ(events.events, (std::vector<std::string>{"built", "lost 0"}));
    // Each call counts, including the one before any connection and the one on a link already
    // down, though only one of the three produced a report.
    EXPECT_EQ(link->DisconnectCount(), 3);

    link->ReportBuilt();
    clock->RunPending();
    link->Disconnect();
    // The sink is removed and the link handed back while the report of the last Disconnect is
    // still queued. The pump that follows must add no second "lost 0".
    link->RemoveEventSink(&events);
    EXPECT_EQ(factory->ReleaseBaseProtocolHandler(link, 0), 1);
    clock->RunPending();  // the report of a released link is dropped
    EXPECT_EQ(events.events, (std::vector<std::string>{"built", "lost 0", "built"}));
}

// The IP-pair connector builds the link itself: the connection counts as connected by the time the
// connector's success reaches its sinks, and no build event of its own follows.
TEST_F(ProtocolHandlerTest, PairConnectorSuccessMarksItsConnectionConnected) {
    auto* link = dynamic_cast<wendrop::CStandInBaseConnection*>(
        factory->CreateBaseProtocolHandler(&owner, wendrop::kUlventModule, wendrop::kSocialLinkClassId));
    // A second connection that is never given to the connector. It must stay unconnected, which
    // shows that success marks only the connection that was passed in.
    auto* other = dynamic_cast<wendrop::CStandInBaseConnection*>(
        factory->CreateBaseProtocolHandler(&owner, wendrop::kUlventModule, wendrop::kSocialLinkClassId));
    ASSERT_TRUE(link && other);
    LinkSink events;
    link->AddEventSink(&events, 0);

    // Notes whether the link already counts as connected at the moment of the callback. Checking
    // after the pump could not show that the mark comes before the sinks are told.
    struct ConnectorSink : IhostIPPairConnectorEvent {
        wendrop::CStandInBaseConnection* link = nullptr;
        std::vector<std::string> heard;
        virtual ~ConnectorSink() = default;
        int32_t IsValid() override { return 1; }
        void OnConnectSuccess(IBaseProtocolHandler* base, uint32_t, const char16_t*, uint32_t, uint16_t) override {
            heard.push_back(std::string("success, connected ") + (link->IsConnected() ? "yes" : "no") +
                            (base == link ? "" : ", another base"));
        }
        void OnConnectFail(IBaseProtocolHandler*, uint32_t, int32_t code) override {
            heard.push_back("fail " + std::to_string(code));
        }
    } connectorSink;
    connectorSink.link = link;
    tessaly2::CIPPairConnectorStandIn connector;
    connector.AddEventSink(&connectorSink, 0);

    const uint8_t payload[] = {5};
    // Connect runs first, since its result is an argument of Start. The outcome is then chosen by
    // Fail or Succeed and reported at the next pump.
    connector.Start(1, connector.Connect(u"10.0.0.1", 0, link, 60000));
    connector.Fail(10061);
    clock->RunPending();
    EXPECT_FALSE(link->IsConnected());
    EXPECT_EQ(link->SendData(payload, 1, 0, 0), 0);

    connector.Start(1, connector.Connect(u"10.0.0.1", 0, link, 60000));
    connector.Succeed();
    EXPECT_FALSE(link->IsConnected()) << "only when the success is reported";
    clock->RunPending();
    EXPECT_EQ(connectorSink.heard, (std::vector<std::string>{"fail 10061", "success, connected yes"}));
    EXPECT_TRUE(link->IsConnected());
    EXPECT_EQ(link->SendData(payload, 1, 0, 0), 1);
    EXPECT_FALSE(other->IsConnected());
    EXPECT_TRUE(events.events.empty()) << "the connector reports the build, not the connection";

    link->Disconnect();
    clock->RunPending();
    EXPECT_EQ(events.events, std::vector<std::string>{"lost 0"});

    // Must come before the link is released: OnConnectSuccess calls IsConnected through its link
    // pointer, and the success below would otherwise make it do so on a dead object.
    connector.RemoveEventSink(&connectorSink);
    link->RemoveEventSink(&events);
    EXPECT_EQ(factory->ReleaseBaseProtocolHandler(link, 0), 1);
    // link is only an address by now. The connector has to find out that the connection is gone
    // before marking it connected.
    connector.Start(1, connector.Connect(u"10.0.0.2", 0, link, 60000));
    connector.Succeed();
    clock->RunPending();  // a connection already released is not touched
    EXPECT_EQ(factory->ReleaseBaseProtocolHandler(other, 0), 1);
}

// Pins the position of virtual functions in the two interfaces. Adding, removing or reordering a
// virtual function ahead of one of these shifts its number, and callers that reach it by slot
// would then call something else.
TEST(ConnectionSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    // The slot is worked out from the representation of a member pointer, which depends on the
    // ABI, so elsewhere the test is skipped and not failed.
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IBaseProtocolHandler::Initialize), 5);
    EXPECT_EQ(SlotOf(&IBaseProtocolHandler::Connect), 7);
    EXPECT_EQ(SlotOf(&IBaseProtocolHandler::AttachProtocolHandler), 8);
    EXPECT_EQ(SlotOf(&IBaseProtocolHandler::Disconnect), 10);
    EXPECT_EQ(SlotOf(&IBaseProtocolHandler::DetachProtocolHandler), 13);
    EXPECT_EQ(SlotOf(&IFamilyProtocolHandler::Initialize), 7);
    EXPECT_EQ(SlotOf(&IFamilyProtocolHandler::Send), 8);
}

}  // namespace
