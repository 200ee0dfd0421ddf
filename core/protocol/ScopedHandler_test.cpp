#include "core/protocol/ScopedHandler.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/Wendrop.h"

namespace {

constexpr uint32_t kPingClassId = 0x2002050;

class IPingProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    virtual void OnPong(uint32_t value) = 0;

protected:
    ~IPingProtocolHandlerEvent() = default;
};

class IPingProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~IPingProtocolHandler() = default;
};

class CPingHandler final : public wendrop::TStandInProtocolHandler<IPingProtocolHandler, IPingProtocolHandlerEvent> {
public:
    CPingHandler() : TStandInProtocolHandler(kPingClassId, 0) {}
};

class PingSink final : public IPingProtocolHandlerEvent {
public:
    virtual ~PingSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnPong(uint32_t value) override { pongs.push_back(value); }
    std::vector<uint32_t> pongs;
};

class IOwner : public ILogicObject {
protected:
    ~IOwner() = default;
};
class COwner : public ILogicObjectImpl<0x9f42, 1, COwner, IOwner>, public TBaseProtocolHandlerHelper<COwner> {
public:
    int32_t IsValid() override { return 1; }
};

class ScopedHandlerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        wendrop::RegisterHandlerClass(wendrop::kWendropModule, kPingClassId, wendrop::MakeHandler<CPingHandler>);
        Hall().Context().SetProtocolHandlerFactory(network.Factory());
        AddTeardownCheck(wendrop::LeftBehind);
        owner.Init(Context());
        social = std::make_unique<hallsvc::CSNSSystemStandIn>();
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, social.get());
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        social.reset();
        HallTest::TearDown();
    }
    IPingProtocolHandler* NewPing() {
        IPingProtocolHandler* handler = nullptr;
        EXPECT_EQ(owner.CreateProtocolHandler(wendrop::kWendropModule, kPingClassId, handler), 1);
        return handler;
    }

    wendrop::StandInNetworkScope network;
    COwner owner;
    std::unique_ptr<hallsvc::CSNSSystemStandIn> social;
};

TEST_F(ScopedHandlerTest, HolderListensAndThenLeavesTheHostAndIsReleased) {
    PingSink sink;
    {
        ScopedHandler<IPingProtocolHandler> ping(&sink, &SocialSystemHandsOut);
        ping.Reset(Context(), NewPing());
        ASSERT_TRUE(ping.InsertInto(social->GetQuilletProtocolHandlerHost()));
        EXPECT_EQ(social->Host().HandlerCount(), 1u);
        wendrop::FindLatest<CPingHandler>(kPingClassId)->Answer([](IPingProtocolHandlerEvent& e) { e.OnPong(7); });
        network.Clock().RunPending();
        EXPECT_EQ(sink.pongs, std::vector<uint32_t>{7});
    }
    EXPECT_EQ(social->Host().HandlerCount(), 0u);
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
}

TEST_F(ScopedHandlerTest, HostTheSocialSystemNoLongerHandsOutIsLeftAlone) {
    PingSink sink;
    IPingProtocolHandler* raw = nullptr;
    {
        ScopedHandler<IPingProtocolHandler> ping(&sink, &SocialSystemHandsOut);
        ping.Reset(Context(), raw = NewPing());
        ASSERT_TRUE(ping.InsertInto(&social->Host()));
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    }
    // Untouched, though the handler itself is released (the host is only compared with, never
    // asked about it again).
    EXPECT_TRUE(social->Host().Has(raw));
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
}

TEST_F(ScopedHandlerTest, StoppedSinkIsNotRemovedTwiceAndConnectionsGoBackThroughTheirOwnOperation) {
    PingSink sink;
    ScopedBaseConnection<IBaseProtocolHandler> link(&sink);
    IBaseProtocolHandler* raw = nullptr;
    ASSERT_EQ(owner.CreateBaseProtocolHandler(wendrop::kUlventModule, wendrop::kSocialLinkClassId, raw), 1);
    link.Reset(Context(), raw);
    EXPECT_TRUE(link.IsObserving());
    link.StopObserving();
    EXPECT_FALSE(link.IsObserving());
    EXPECT_TRUE(link);
    link.Reset();
    EXPECT_FALSE(link);
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
}

TEST_F(ScopedHandlerTest, FinishStepRunsOutOfTheHostAndBeforeTheRelease) {
    // What the hall still holds when the finish step runs: the handler must be out of the host
    // and not yet released.
    std::vector<std::string> seen;
    {
        ScopedHandler<IPingProtocolHandler> ping(nullptr, &SocialSystemHandsOut, [&](IPingProtocolHandler* h) {
            seen.push_back(social->Host().Has(h) ? "in host" : "out of host");
            seen.push_back(wendrop::OutstandingClassIds().empty() ? "released" : "held");
        });
        ping.Reset(Context(), NewPing());
        EXPECT_FALSE(ping.IsObserving());  // held without a sink
        ASSERT_TRUE(ping.InsertInto(social->GetQuilletProtocolHandlerHost()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"out of host", "held"}));
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
}

TEST_F(ScopedHandlerTest, LeavingTheHostEarlyKeepsTheHandlerAndHappensOnce) {
    PingSink sink;
    ScopedHandler<IPingProtocolHandler> ping(&sink, &SocialSystemHandsOut);
    IPingProtocolHandler* raw = NewPing();
    ping.Reset(Context(), raw);
    ASSERT_TRUE(ping.InsertInto(social->GetQuilletProtocolHandlerHost()));
    ping.LeaveHost();
    EXPECT_FALSE(social->Host().Has(raw));
    EXPECT_EQ(ping.Host(), nullptr);
    EXPECT_TRUE(ping);
    // Put back by someone else: the holder no longer counts it as its own to take out.
    ASSERT_TRUE(social->Host().InsertQuilletProtocolHandler(raw));
    ping.LeaveHost();
    EXPECT_TRUE(social->Host().Has(raw));
    ASSERT_TRUE(social->Host().RemoveQuilletProtocolHandler(raw));
    ping.Reset();
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
}

}  // namespace
