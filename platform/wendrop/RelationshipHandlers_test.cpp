#include "platform/wendrop/RelationshipHandlers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

// What reached the sinks, as "<operation> <length> <first byte>".
struct Sink : ISNSFetchProtocolHandlerEvent, ISNSUpdateNotifySuccessProtocolHandlerEvent {
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t protocolId) override { events.push_back("timeout " + std::to_string(protocolId)); }
    void OnFetchRelationshipResult(const void* answer, uint32_t length) override { Note("fetch", answer, length); }
    void OnNotifyUpdateSuccess(const void* push, uint32_t length) override { Note("success", push, length); }
    void Note(const std::string& what, const void* bytes, uint32_t length) {
        const int first = length ? static_cast<const uint8_t*>(bytes)[0] : -1;
        events.push_back(what + " " + std::to_string(length) + " " + std::to_string(first));
    }
    IEvent* Fetch() { return static_cast<ISNSFetchProtocolHandlerEvent*>(this); }
    IEvent* Success() { return static_cast<ISNSUpdateNotifySuccessProtocolHandlerEvent*>(this); }
    std::vector<std::string> events;
};

class RelationshipHandlersTest : public ::testing::Test {
protected:
    void SetUp() override { wendrop::RegisterRelationshipHandlers(); }
    void TearDown() override {
        for (IObject* handler : made) EXPECT_EQ(factory->ReleaseProtocolHandler(handler, 0), 1);
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::SetRequestObserver({});
        wendrop::TakeDiagnostics();
    }
    template <class T>
    T* Make(uint32_t classId) {
        IObject* object = factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, classId);
        if (object) made.push_back(object);
        return dynamic_cast<T*>(object);
    }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x9079> owner;
    std::vector<IObject*> made;
    Sink sink;
};

TEST_F(RelationshipHandlersTest, EveryClassIsOfferedWithItsInterface) {
    EXPECT_TRUE(Make<ISNSFetchProtocolHandler>(kSNSFetchHandlerClassId));
    auto* update = Make<wendrop::CUpdateInitiateHandler>(kSNSUpdateInitiateHandlerClassId);
    auto* fromTellu = Make<wendrop::CUpdateInitiateHandler>(kSNSUpdateInitiateFromTelluHandlerClassId);
    ASSERT_TRUE(update && fromTellu);
    EXPECT_EQ(update->GetClassID(), kSNSUpdateInitiateHandlerClassId);
    EXPECT_EQ(fromTellu->GetClassID(), kSNSUpdateInitiateFromTelluHandlerClassId);
    EXPECT_TRUE(Make<ISNSUpdateAckWithVerifyProtocolHandler>(kSNSUpdateAckWithVerifyHandlerClassId));
    EXPECT_TRUE(Make<ISNSReportProtocolHandler>(kSNSReportHandlerClassId));
    EXPECT_TRUE(Make<ISNSUpdateNotifyWithVerifyProtocolHandler>(kSNSUpdateNotifyWithVerifyHandlerClassId));
    EXPECT_TRUE(Make<ISNSUpdateNotifySuccessProtocolHandler>(kSNSUpdateNotifySuccessHandlerClassId));
    EXPECT_TRUE(Make<ISNSUpdateNotifyFailProtocolHandler>(kSNSUpdateNotifyFailHandlerClassId));
    EXPECT_TRUE(Make<INoticeSubscribeProtocolHandler>(kNoticeSubscribeHandlerClassId));
    EXPECT_TRUE(Make<INoticeUnSubscribeProtocolHandler>(kNoticeUnSubscribeHandlerClassId));
}

TEST_F(RelationshipHandlersTest, RequestsAreRecordedWithTheirRecordOrWords) {
    auto* fetch = Make<wendrop::CFetchRelationshipHandler>(kSNSFetchHandlerClassId);
    auto* update = Make<wendrop::CUpdateInitiateHandler>(kSNSUpdateInitiateHandlerClassId);
    auto* subscribe = Make<wendrop::CNoticeSubscribeHandler>(kNoticeSubscribeHandlerClassId);
    ASSERT_TRUE(fetch && update && subscribe);
    EXPECT_TRUE(static_cast<ISNSFetchProtocolHandler*>(fetch)->SendRequest(10001, 60000));
    ASSERT_EQ(fetch->Requests().size(), 1u);
    EXPECT_EQ(fetch->LastRequest()->arguments, (std::vector<uint64_t>{10001}));
    EXPECT_EQ(fetch->LastRequest()->state, wendrop::RequestState::Pending);

    const uint8_t record[16] = {1, 2, 3};
    ISNSUpdateInitiateProtocolHandler* initiate = update;
    EXPECT_FALSE(initiate->SendRequest(nullptr, 16, 0));
    EXPECT_TRUE(initiate->SendRequest(record, sizeof record, 0));
    ASSERT_EQ(update->Requests().size(), 1u);
    EXPECT_EQ(update->LastRequest()->bytes, std::vector<uint8_t>(record, record + 16));
    EXPECT_EQ(update->LastRequest()->state, wendrop::RequestState::NoWait);

    EXPECT_TRUE(static_cast<INoticeSubscribeProtocolHandler*>(subscribe)->SendRequest(10001, 0x30201));
    EXPECT_EQ(subscribe->LastRequest()->arguments, (std::vector<uint64_t>{10001, 0x30201}));
}

TEST_F(RelationshipHandlersTest, RawBytesReachTheAnswerOrThePushWithTheirLength) {
    auto* fetch = Make<wendrop::CFetchRelationshipHandler>(kSNSFetchHandlerClassId);
    auto* success = Make<wendrop::CUpdateNotifySuccessHandler>(kSNSUpdateNotifySuccessHandlerClassId);
    ASSERT_TRUE(fetch && success);
    fetch->AddEventSink(sink.Fetch(), 0);
    success->AddEventSink(sink.Success(), 0);
    ASSERT_TRUE(static_cast<ISNSFetchProtocolHandler*>(fetch)->SendRequest(10001, 60000));
    EXPECT_TRUE(fetch->AnswerBytesAfter(0, {7, 0, 0, 0, 9}));
    success->PushBytesAfter(10, std::vector<uint8_t>(98, 5));
    EXPECT_TRUE(sink.events.empty()) << "delivered from the pump";
    clock->Advance(10);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"fetch 5 7", "success 98 5"}));
    EXPECT_EQ(fetch->LastRequest()->state, wendrop::RequestState::Answered);

    // A push class has no answer and an answer class no push: the bytes go nowhere, said so.
    (void)wendrop::TakeDiagnostics();
    success->PushBytesAfter(0, {1});
    fetch->PushBytesAfter(0, {1});
    clock->Advance(0);
    EXPECT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(wendrop::TakeDiagnostics().size(), 1u);
    fetch->RemoveEventSink(sink.Fetch());
    success->RemoveEventSink(sink.Success());
}

TEST_F(RelationshipHandlersTest, ScenarioAnswersTheFetchAndPushesASuccess) {
    auto* fetch = Make<wendrop::CFetchRelationshipHandler>(kSNSFetchHandlerClassId);
    auto* success = Make<wendrop::CUpdateNotifySuccessHandler>(kSNSUpdateNotifySuccessHandlerClassId);
    ASSERT_TRUE(fetch && success);
    fetch->AddEventSink(sink.Fetch(), 0);
    success->AddEventSink(sink.Success(), 0);
    wendrop::ScenarioPeer peer;
    ASSERT_TRUE(
        peer.Load("answer Wendrop.dll 0x2002004 100 0100 0000\n"
                  "push   Wendrop.dll 0x2002007 500 aa\n"));
    peer.Start();
    ASSERT_TRUE(static_cast<ISNSFetchProtocolHandler*>(fetch)->SendRequest(10001, 60000));
    clock->Advance(500);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"fetch 4 1", "success 1 170"}));
    peer.Stop();
    fetch->RemoveEventSink(sink.Fetch());
    success->RemoveEventSink(sink.Success());
}

}  // namespace
