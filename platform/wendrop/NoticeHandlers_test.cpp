#include "platform/wendrop/NoticeHandlers.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

struct NickSink final : ISNSNotifyTelluFriendNickProtocolHandlerEvent {
    virtual ~NickSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnNotifyFriendNick(const void* push) override {
        const auto* bytes = static_cast<const uint8_t*>(push);
        records.emplace_back(bytes, bytes + kTelluFriendNickPushSize);
    }
    std::vector<std::vector<uint8_t>> records;
};

struct NoticeSink final : INotifyCommonNoticeProtocolHandlerEvent {
    virtual ~NoticeSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnNotifyCommonNotice(const void* notice) override {
        const auto* bytes = static_cast<const uint8_t*>(notice);
        records.emplace_back(bytes, bytes + kCommonNoticeRecordSize);
    }
    std::vector<std::vector<uint8_t>> records;
};

struct GroupSink final : ISNSRequestTelluGroupProtocolHandlerEvent {
    virtual ~GroupSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnResponseFriendGroups(const void* answer) override {
        const auto* bytes = static_cast<const uint8_t*>(answer);
        records.emplace_back(bytes, bytes + kTelluGroupAnswerSize);
    }
    std::vector<std::vector<uint8_t>> records;
};

class NoticeHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        wendrop::RegisterNoticeHandlers();
        wendrop::RegisterSharedHandlers();
    }
    void TearDown() override {
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::TakeDiagnostics();
    }
    IObject* Make(uint32_t classId) { return factory->CreateProtocolHandler(&owner, u"Wendrop.dll", classId); }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x90a3> owner;
};

TEST_F(NoticeHandlersTest, PushesReachTheSinksAsWholeRecordsAtTheNextPump) {
    IObject* nickObject = Make(kNotifyTelluFriendNickHandlerClassId);
    IObject* noticeObject = Make(kNotifyCommonNoticeHandlerClassId);
    auto* nicks = dynamic_cast<wendrop::CNotifyTelluFriendNickHandler*>(nickObject);
    auto* notices = dynamic_cast<wendrop::CNotifyCommonNoticeHandler*>(noticeObject);
    ASSERT_NE(nicks, nullptr);
    ASSERT_NE(notices, nullptr);
    EXPECT_NE(dynamic_cast<IQuilletProtocolHandler*>(nickObject), nullptr);
    NickSink nickSink;
    NoticeSink noticeSink;
    nicks->AddEventSink(&nickSink, 0);
    notices->AddEventSink(&noticeSink, 0);

    nicks->PushFriendNick({1, 2, 3});
    notices->PushNotice({4, 5});
    EXPECT_TRUE(nickSink.records.empty()) << "never from inside the push";
    clock->Advance(0);
    ASSERT_EQ(nickSink.records.size(), 1u);
    ASSERT_EQ(noticeSink.records.size(), 1u);
    EXPECT_EQ(nickSink.records[0][2], 3);
    EXPECT_EQ(nickSink.records[0].back(), 0) << "padded to the record's size";
    EXPECT_EQ(noticeSink.records[0][1], 5);

    nicks->RemoveEventSink(&nickSink);
    notices->RemoveEventSink(&noticeSink);
    factory->ReleaseProtocolHandler(nickObject, 0);
    factory->ReleaseProtocolHandler(noticeObject, 0);
}

TEST_F(NoticeHandlersTest, RawBytesOfTheScenarioArePaddedAndTooManyAreRefused) {
    IObject* object = Make(kNotifyCommonNoticeHandlerClassId);
    auto* notices = dynamic_cast<wendrop::CNotifyCommonNoticeHandler*>(object);
    ASSERT_NE(notices, nullptr);
    NoticeSink sink;
    notices->AddEventSink(&sink, 0);
    notices->PushBytesAfter(0, {0, 0, 0, 0, 0, 0, 0, 0, 4, 0});
    notices->PushBytesAfter(0, std::vector<uint8_t>(kCommonNoticeRecordSize + 1, 1));
    notices->PushBytesAfter(0, {});
    clock->Advance(0);
    ASSERT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0][8], 4);
    EXPECT_EQ(wendrop::TakeDiagnostics().size(), 2u) << "each refusal says why";
    notices->RemoveEventSink(&sink);
    factory->ReleaseProtocolHandler(object, 0);
}

TEST_F(NoticeHandlersTest, TheMessengerGroupHandlerRecordsItsRequestAndTakesRawAnswers) {
    IObject* object = Make(kRequestTelluGroupHandlerClassId);
    auto* groups = dynamic_cast<wendrop::CRequestTelluGroupHandler*>(object);
    ASSERT_NE(groups, nullptr);
    GroupSink sink;
    groups->AddEventSink(&sink, 0);
    const uint8_t request[kTelluGroupRequestSize] = {0x11, 0x27, 0, 0, 3, 0, 0, 0};
    EXPECT_FALSE(groups->SendRequest(nullptr, 60000));
    ASSERT_TRUE(groups->SendRequest(request, 60000));
    ASSERT_NE(groups->LastRequest(), nullptr);
    EXPECT_EQ(groups->LastRequest()->bytes, std::vector<uint8_t>(request, request + sizeof request));
    EXPECT_EQ(groups->LastRequest()->timeoutMilliseconds, 60000u);

    groups->AnswerBytesAfter(0, {0, 0, 0, 0, 0, 0, 0, 0, 3});
    clock->Advance(0);
    ASSERT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0][8], 3);
    EXPECT_EQ(groups->LastRequest()->state, wendrop::RequestState::Answered);
    groups->RemoveEventSink(&sink);
    factory->ReleaseProtocolHandler(object, 0);
}

}  // namespace
