#include "social/opensns/COpenSNSSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "social/interfaces/CommonNoticeInfo.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Joins the proxy interface and the event producer in one object, so the fake handed to the root
// as a proxy also carries the producer side.
class IProxyWithProducer : public IOpenSNSSystemProxy, public IEventProducer {};
class IDispatcherWithProducer : public ICommonNotifyDispatcher, public IEventProducer {
public:
    virtual ~IDispatcherWithProducer() = default;
};

class FakeProxy final : public testkit::FakeProducerObject<IProxyWithProducer, kOpenSNSSystemProxyClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    // Keeps the pointer and does not read behind it, so a test may pass any non-null address as a
    // request.
    void RequestConfirmAddFeed(const void* request) override { requests.push_back(request); }
    std::vector<const void*> requests;
};

class FakeDispatcher final
    : public testkit::FakeProducerObject<IDispatcherWithProducer, kCommonNotifyDispatcherClassId> {
public:
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
};

class Listener final : public IOpenSNSSystemEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnFeedNotice(const CommonNoticeInfo* notice) override {
        events.push_back("notice " + std::to_string(notice->Get<CommonNoticeInfo::Type>()));
    }
    // Null gets a text of its own, so a null answer that was wrongly relayed would be visible in
    // the list.
    void OnConfirmAddFeedResult(const void* answer) override { events.push_back(answer ? "answer" : "answer null"); }
    std::vector<std::string> events;
};

class OpenSNSSystemTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<COpenSNSSystem>(kOpenSNSSystemClassId);
        root.SetOpenSNSSystemProxy(&proxy);
        root.SetCommonNotifyDispatcher(&dispatcher);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &root);
        feed = Create<COpenSNSSystem>(kOpenSNSSystemClassId);
        ASSERT_NE(feed, nullptr);
        // The listener is attached before Initialize, so a test also sees events that come too
        // early.
        feed->AddEventSink(&listener, 0);
    }
    void TearDown() override {
        // The pointer is still null when SetUp failed to create the object, and TearDown runs even
        // then.
        if (feed) {
            feed->Finalize();
            feed->RemoveEventSink(&listener);
            Release(feed);
        }
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        HallTest::TearDown();
    }
    // The record lives on this stack frame, so the receiver must take what it needs before Fire
    // returns.
    void Notice(uint16_t type) {
        CommonNoticeInfo notice;
        notice.Set<CommonNoticeInfo::Type>(type);
        dispatcher.producer.Fire(&ICommonNotifyDispatcherEvent::OnNotifyCommonNotice,
                                 static_cast<const void*>(notice.data()));
    }

    FakeProxy proxy;
    FakeDispatcher dispatcher;
    hallsvc::CSNSSystemStandIn root;
    Listener listener;
    COpenSNSSystem* feed = nullptr;
};

TEST_F(OpenSNSSystemTest, InitializeNeedsTheRootWithBothItsFeedProxyAndItsDispatcher) {
    struct Case {
        const char* name;
        bool registered;
        bool hasProxy;
        bool hasDispatcher;
        bool expected;
    };
    const Case cases[] = {
        {"no root", false, true, true, false},
        {"no proxy", true, false, true, false},
        {"no dispatcher", true, true, false, false},
        {"both", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already registered the root, so each case removes it first and puts it back
        // only when the case asks for it.
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        if (c.registered) Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &root);
        root.SetOpenSNSSystemProxy(c.hasProxy ? &proxy : nullptr);
        root.SetCommonNotifyDispatcher(c.hasDispatcher ? &dispatcher : nullptr);
        EXPECT_EQ(feed->Initialize(), c.expected);
        // A failed initialise listens to nothing and forwards nothing.
        Notice(CommonNoticeInfo::kTypeFeed);
        // The address of the fake merely serves as a non-null request.
        feed->ConfirmAddFeed(&proxy);
        EXPECT_EQ(listener.events.size(), c.expected ? 1u : 0u);
        EXPECT_EQ(proxy.requests.size(), c.expected ? 1u : 0u);
        // Finalize runs after failed starts too, and the lists are emptied so that each case
        // counts from zero.
        feed->Finalize();
        listener.events.clear();
        proxy.requests.clear();
    }
}

TEST_F(OpenSNSSystemTest, OnlyFeedNoticesAreRelayed) {
    ASSERT_TRUE(feed->Initialize());
    // Of the five types only 3 may pass. Its neighbours 4 and 0 are there to catch a range test
    // used in place of an equality test.
    for (uint16_t type : {uint16_t{4}, uint16_t{6}, uint16_t{7}, uint16_t{3}, uint16_t{0}}) Notice(type);
    dispatcher.producer.Fire(&ICommonNotifyDispatcherEvent::OnNotifyCommonNotice, static_cast<const void*>(nullptr));
    EXPECT_THAT(listener.events, ElementsAre("notice 3"));
}

TEST_F(OpenSNSSystemTest, ConfirmRequestsGoToTheProxyAndItsAnswersComeBack) {
    const uint8_t request[16] = {};
    feed->ConfirmAddFeed(request);  // before Initialize
    ASSERT_TRUE(feed->Initialize());
    feed->ConfirmAddFeed(nullptr);
    feed->ConfirmAddFeed(request);
    // One entry shows that the early and the null request were dropped, and comparing pointers
    // shows that the request was passed on without a copy.
    EXPECT_THAT(proxy.requests, ElementsAre(static_cast<const void*>(request)));
    const uint8_t answer[16] = {};
    proxy.producer.Fire(&IOpenSNSSystemProxyEvent::OnConfirmAddFeedResult, static_cast<const void*>(answer));
    // The null answer must vanish, or the list would also hold "answer null".
    proxy.producer.Fire(&IOpenSNSSystemProxyEvent::OnConfirmAddFeedResult, static_cast<const void*>(nullptr));
    EXPECT_THAT(listener.events, ElementsAre("answer"));
}

TEST_F(OpenSNSSystemTest, FinalizeStopsListeningAndForwarding) {
    ASSERT_TRUE(feed->Initialize());
    feed->Finalize();
    // All three paths are tried after Finalize: a notice, an answer and a request.
    Notice(CommonNoticeInfo::kTypeFeed);
    proxy.producer.Fire(&IOpenSNSSystemProxyEvent::OnConfirmAddFeedResult, static_cast<const void*>(&proxy));
    feed->ConfirmAddFeed(&proxy);
    EXPECT_THAT(listener.events, IsEmpty());
    EXPECT_THAT(proxy.requests, IsEmpty());
}

}  // namespace
