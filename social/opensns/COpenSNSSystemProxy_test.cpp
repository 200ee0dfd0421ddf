#include "social/opensns/COpenSNSSystemProxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/sdk/FeedRecords.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/MissionFeedHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/testing/ProxyTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Listener final : public IOpenSNSSystemProxyEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnConfirmAddFeedResult(const void* answer) override {
        const auto* bytes = static_cast<const uint8_t*>(answer);
        // Copies the record, since the test compares the bytes after the callback has returned.
        answers.emplace_back(bytes, bytes + ConfirmAddFeedAnswer::kSize);
    }
    std::vector<std::vector<uint8_t>> answers;
};

class OpenSNSSystemProxyTest : public socialtesting::ProxyTest<COpenSNSSystemProxy, Listener> {
protected:
    void SetUp() override {
        ProxyTest::SetUp();
        wendrop::RegisterMissionFeedHandlers();
        ASSERT_TRUE(CreateProxy());
    }
    wendrop::CRequestConfirmAddFeedHandler* Feed() {
        return wendrop::FindLatest<wendrop::CRequestConfirmAddFeedHandler>(kRequestConfirmAddFeedHandlerClassId);
    }
    // Only the feed id varies, so the early request with 1 and the later one with 77 differ in
    // their bytes.
    static ConfirmAddFeedRequest Request(uint32_t feedId) {
        ConfirmAddFeedRequest request;
        request.Set<ConfirmAddFeedRequest::Uin>(10001);
        request.Set<ConfirmAddFeedRequest::FeedId>(feedId);
        request.Set<ConfirmAddFeedRequest::Confirm>(1);
        return request;
    }

    hallsvc::CQuilletHostStandIn host;
};

TEST_F(OpenSNSSystemProxyTest, InitializeBindsTheHandlerAndFinalizeTakesItOutAndReleasesIt) {
    ASSERT_TRUE(proxy->Initialize(&host));
    ASSERT_NE(Feed(), nullptr);
    EXPECT_TRUE(host.Has(Feed()));
    proxy->Finalize();
    EXPECT_EQ(host.HandlerCount(), 0u);
    EXPECT_THAT(wendrop::OutstandingClassIds(), IsEmpty());
}

TEST_F(OpenSNSSystemProxyTest, InitializeFailsWithoutHostHandlerOrPlaceInTheHost) {
    EXPECT_FALSE(proxy->Initialize(nullptr));
    // Fails a single creation, so the next attempts get a handler and reach the insert step.
    wendrop::FailNextCreations(wendrop::kWendropModule, kRequestConfirmAddFeedHandlerClassId, 1);
    EXPECT_FALSE(proxy->Initialize(&host));
    host.RefuseInserts(true);
    EXPECT_FALSE(proxy->Initialize(&host));
    host.RefuseInserts(false);
    // The same proxy must still start after three failed attempts.
    EXPECT_TRUE(proxy->Initialize(&host));
}

TEST_F(OpenSNSSystemProxyTest, ARequestGoesOutAsItIsAndTheAnswerComesBackWhole) {
    const ConfirmAddFeedRequest early = Request(1);
    proxy->RequestConfirmAddFeed(&early);  // before Initialize: no handler yet
    ASSERT_TRUE(proxy->Initialize(&host));
    proxy->RequestConfirmAddFeed(nullptr);
    const ConfirmAddFeedRequest request = Request(77);
    proxy->RequestConfirmAddFeed(&request);
    // A count of 1 proves that neither the early request nor the null one was kept and sent later.
    ASSERT_EQ(Feed()->Requests().size(), 1u);
    EXPECT_EQ(Feed()->Requests()[0].bytes, std::vector<uint8_t>(request.bytes.begin(), request.bytes.end()));
    // Written as a literal, so a change of the proxy's timeout constant shows up here.
    EXPECT_EQ(Feed()->Requests()[0].timeoutMilliseconds, 60000u);

    ConfirmAddFeedAnswer answer;
    answer.Set<ConfirmAddFeedAnswer::Uin>(10001);
    answer.Set<ConfirmAddFeedAnswer::FeedId>(77);
    const std::vector<uint8_t> bytes(answer.bytes.begin(), answer.bytes.end());
    ASSERT_TRUE(Feed()->AnswerBytesAfter(0, bytes));
    // The null answer must not reach the listener, which is why exactly one entry is expected
    // below.
    Feed()->Answer([](IRequestConfirmAddFeedProtocolHandlerEvent& sink) { sink.OnConfirmAddFeedResult(nullptr); });
    clock->Advance(0);
    EXPECT_THAT(listener.answers, ElementsAre(bytes));
}

}  // namespace
