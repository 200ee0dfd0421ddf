#include "platform/wendrop/QuickGameAvatarHandlers.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

struct Received {
    std::vector<std::vector<uint8_t>> answers;
    void Add(const void* bytes, uint32_t length) {
        const auto* begin = static_cast<const uint8_t*>(bytes);
        answers.emplace_back(begin, begin + length);
    }
};

class QuickGameSink final : public IAppQuickGameProtocolHandlerEvent, public Received {
public:
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnGetQuickGameInfo(const void* answer, uint32_t length) override { Add(answer, length); }
};

class AvatarSink final : public IRequestOthersAvatarProfileProtocolEvent, public Received {
public:
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnResponseAvatarProfile(const void* answer, uint32_t length) override { Add(answer, length); }
};

class QuickGameAvatarHandlersTest : public ::testing::Test {
protected:
    void SetUp() override { wendrop::RegisterQuickGameAvatarHandlers(); }
    void TearDown() override {
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        wendrop::TakeDiagnostics();
    }
    template <class T>
    T* Make(uint32_t classId) {
        return dynamic_cast<T*>(factory->CreateProtocolHandler(&owner, wendrop::kWendropModule, classId));
    }

    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    IProtocolHandlerFactory* factory = wendrop::GetProtocolHandlerFactory();
    testkit::FakeObject<IObject, 0x9092> owner;
};

// Scenario lines name only the leading fields: shorter raw answers are padded to the record,
// longer ones refused.
template <class Handler, class Sink>
void RawAnswersArePaddedToTheRecord(Handler* handler, Sink& sink, size_t recordSize) {
    handler->AddEventSink(&sink, 0);
    EXPECT_TRUE(handler->DeliverAnswerBytes({1, 2, 3}));
    EXPECT_TRUE(handler->DeliverAnswerBytes(std::vector<uint8_t>(recordSize, 9)));
    EXPECT_FALSE(handler->DeliverAnswerBytes(std::vector<uint8_t>(recordSize + 1, 9)));
    EXPECT_FALSE(handler->DeliverAnswerBytes({}));
    ASSERT_EQ(sink.answers.size(), 2u);
    std::vector<uint8_t> padded(recordSize, 0);
    padded[0] = 1, padded[1] = 2, padded[2] = 3;
    EXPECT_EQ(sink.answers[0], padded);
    EXPECT_EQ(sink.answers[1], std::vector<uint8_t>(recordSize, 9));
    handler->RemoveEventSink(&sink);
}

TEST_F(QuickGameAvatarHandlersTest, TheQuickGameHandlerRecordsItsRequestAndPadsRawAnswers) {
    auto* handler = Make<wendrop::CAppQuickGameHandler>(kAppQuickGameHandlerClassId);
    ASSERT_NE(handler, nullptr);
    QuickGameRequest request;
    request.Set<QuickGameRequest::GameId>(1057);
    EXPECT_TRUE(handler->SendRequest(request.data(), 60000));
    EXPECT_FALSE(handler->SendRequest(nullptr, 60000));
    ASSERT_EQ(handler->Requests().size(), 1u);
    EXPECT_EQ(handler->LastRequest()->bytes, std::vector<uint8_t>(request.bytes.begin(), request.bytes.end()));
    QuickGameSink sink;
    RawAnswersArePaddedToTheRecord(handler, sink, QuickGameAnswerRecord::kSize);
    factory->ReleaseProtocolHandler(handler, 0);
}

TEST_F(QuickGameAvatarHandlersTest, TheAvatarHandlerTakesTheTimeoutFirstAndPadsRawAnswers) {
    auto* handler = Make<wendrop::COthersAvatarHandler>(kRequestOthersAvatarProfileClassId);
    ASSERT_NE(handler, nullptr);
    OthersAvatarRequest request;
    request.Set<OthersAvatarRequest::Uin>(20002);
    EXPECT_TRUE(handler->SendRequest(6000, request.data()));
    ASSERT_EQ(handler->Requests().size(), 1u);
    EXPECT_EQ(handler->LastRequest()->timeoutMilliseconds, 6000u);
    EXPECT_EQ(handler->LastRequest()->bytes, std::vector<uint8_t>(request.bytes.begin(), request.bytes.end()));
    AvatarSink sink;
    RawAnswersArePaddedToTheRecord(handler, sink, OthersAvatarAnswerRecord::kSize);
    handler->Close();
    EXPECT_TRUE(handler->IsClosed());
    factory->ReleaseProtocolHandler(handler, 0);
}

}  // namespace
