#include "core/protocol/TBaseProtocolHandlerHelper.h"

#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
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
public:
    virtual bool SendRequest(uint32_t uin, uint32_t timeout) = 0;

protected:
    ~IPingProtocolHandler() = default;
};

class CPingHandler final : public wendrop::TStandInProtocolHandler<IPingProtocolHandler, IPingProtocolHandlerEvent> {
public:
    CPingHandler() : TStandInProtocolHandler(kPingClassId, 0) {}
    bool SendRequest(uint32_t uin, uint32_t timeout) override {
        return Record("SendRequest", &uin, sizeof uin, timeout) != 0;
    }
};

class ITestClient : public ILogicObject {
protected:
    ~ITestClient() = default;
};

// A module class as the features build theirs: the framework templates plus the helper.
class CTestClient : public ILogicObjectImpl<0x9f40, 1, CTestClient, ITestClient>,
                    public TBaseProtocolHandlerHelper<CTestClient>,
                    public ITimeoutEvent2,
                    public IPingProtocolHandlerEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnTimeout(uint32_t id) override { timeouts.push_back(id); }
    void OnRequestTimeout(uint32_t protocolId) override { requestTimeouts.push_back(protocolId); }
    void OnPong(uint32_t value) override { pongs.push_back(value); }

    std::vector<uint32_t> timeouts, requestTimeouts, pongs;
};

class ProtocolHelperTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        wendrop::RegisterHandlerClass(wendrop::kWendropModule, kPingClassId, wendrop::MakeHandler<CPingHandler>);
        AddTeardownCheck(wendrop::LeftBehind);
        client.Init(Context());
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    CTestClient client;
};

TEST_F(ProtocolHelperTest, EveryOperationAnswersZeroWithoutContextOrFactory) {
    CTestClient bare;
    IProtocolHandlerFactory* factory = nullptr;
    IPingProtocolHandler* handler = nullptr;
    EXPECT_EQ(bare.GetProtocolHandlerFactory(factory), 0);
    EXPECT_EQ(bare.CreateProtocolHandler(wendrop::kWendropModule, kPingClassId, handler), 0);
    EXPECT_EQ(handler, nullptr);

    Hall().Context().SetProtocolHandlerFactory(nullptr);
    EXPECT_EQ(client.GetProtocolHandlerFactory(factory), 0);
    EXPECT_EQ(client.CreateProtocolHandler(wendrop::kWendropModule, kPingClassId, handler), 0);
    EXPECT_EQ(client.ReleaseProtocolHandler(handler), 0);
}

TEST_F(ProtocolHelperTest, HandlerIsCreatedWithTheObjectAsOwnerUsedAndReleased) {
    IPingProtocolHandler* handler = nullptr;
    ASSERT_EQ(client.CreateProtocolHandler(u"Wendrop.dll", kPingClassId, handler), 1);
    auto* standIn = wendrop::FindLatest<CPingHandler>(kPingClassId);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->Owner(), client.ObjectPart());

    handler->AddEventSink(static_cast<IPingProtocolHandlerEvent*>(&client), 0);
    EXPECT_TRUE(handler->SendRequest(10001, 60000));
    standIn->Answer([](IPingProtocolHandlerEvent& e) { e.OnPong(5); });
    clock->Advance(60000);
    EXPECT_EQ(client.pongs, std::vector<uint32_t>{5});
    EXPECT_TRUE(client.requestTimeouts.empty());

    handler->RemoveEventSink(static_cast<IPingProtocolHandlerEvent*>(&client));
    EXPECT_EQ(client.ReleaseProtocolHandler(handler), 1);
    EXPECT_EQ(client.ReleaseProtocolHandler<IPingProtocolHandler>(nullptr), 0);
}

TEST_F(ProtocolHelperTest, ScopedHandlerIsFilledOnceAndStaysEmptyWhenTheClassIsMissing) {
    {
        ScopedHandler<IPingProtocolHandler> holder;
        ASSERT_TRUE(client.CreateScopedHandler(wendrop::kWendropModule, kPingClassId, holder));
        IPingProtocolHandler* first = holder.get();
        EXPECT_TRUE(client.CreateScopedHandler(wendrop::kWendropModule, kPingClassId, holder));
        EXPECT_EQ(holder.get(), first) << "a full holder keeps its handler";
        EXPECT_EQ(wendrop::OutstandingClassIds().size(), 1u);

        ScopedHandler<IPingProtocolHandler> missing;
        EXPECT_FALSE(client.CreateScopedHandler(wendrop::kWendropModule, kPingClassId + 1, missing));
        EXPECT_FALSE(missing);
    }
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty()) << "the holder released its handler";
}

TEST_F(ProtocolHelperTest, HandlerOfAnotherInterfaceIsReleasedAndCountsAsMissing) {
    IBaseProtocolHandler* wrong = nullptr;
    EXPECT_EQ(client.CreateProtocolHandler(wendrop::kWendropModule, kPingClassId, wrong), 0);
    EXPECT_EQ(wrong, nullptr);
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());

    IBaseProtocolHandler* link = nullptr;
    ASSERT_EQ(client.CreateBaseProtocolHandler(wendrop::kUlventModule, wendrop::kSocialLinkClassId, link), 1);
    EXPECT_EQ(client.ReleaseProtocolHandler(link), 0) << "a connection goes back through its own operation";
    EXPECT_EQ(client.ReleaseBaseProtocolHandler(link), 1);
}

TEST_F(ProtocolHelperTest, FrameworkTimersComeFromTessaly2ThroughTheObjectFactory) {
    ITimeout2* timeout = nullptr;
    IInterval2* interval = nullptr;
    ASSERT_EQ(client.CreateTimeout(timeout), 1);
    ASSERT_EQ(client.CreateInterval(interval), 1);
    EXPECT_EQ(timeout->GetClassID(), tessaly2::kTimeoutClassId);
    EXPECT_EQ(interval->GetClassID(), tessaly2::kIntervalClassId);

    timeout->Start(6000, &client, 3, 0);
    clock->Advance(6000);
    EXPECT_EQ(client.timeouts, std::vector<uint32_t>{3});
    EXPECT_EQ(client.ReleaseObjectByFactory(timeout), 1);
    EXPECT_EQ(client.ReleaseObjectByFactory(interval), 1);
    EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
}

// Runs the fixture's own set-up and teardown inside a test, to see what the teardown reports.
class LeakingClient : public ProtocolHelperTest {
public:
    void TestBody() override {}
    using ProtocolHelperTest::client;
    using ProtocolHelperTest::SetUp;
    using ProtocolHelperTest::TearDown;
};

TEST(ProtocolHelperTeardown, HandlerOrTimerNeverReleasedFailsTheTest) {
    struct Case {
        const char* report;
        std::function<IObject*(CTestClient&)> leak;
    } cases[] = {
        {"protocol object 0x2002050 never released",
         [](CTestClient& c) -> IObject* {
             IPingProtocolHandler* handler = nullptr;
             c.CreateProtocolHandler(wendrop::kWendropModule, kPingClassId, handler);
             return handler;
         }},
        {"1 timer(s) never released",
         [](CTestClient& c) -> IObject* {
             ITimeout2* timeout = nullptr;
             (void)c.CreateTimeout(timeout);
             timeout->Start(1000, &c, 1, 0);
             return timeout;
         }},
    };
    for (const Case& c : cases) {
        LeakingClient fixture;
        fixture.SetUp();
        IObject* leaked = c.leak(fixture.client);
        ASSERT_NE(leaked, nullptr) << c.report;
        ::testing::TestPartResultArray reported;
        {
            ::testing::ScopedFakeTestPartResultReporter capture(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
            fixture.TearDown();
        }
        bool found = false;
        for (int i = 0; i < reported.size(); ++i)
            found = found || std::string(reported.GetTestPartResult(i).message()).find(c.report) != std::string::npos;
        EXPECT_TRUE(found) << c.report;
        // Given back afterwards, so the leak stays inside this case.
        if (auto* handler = dynamic_cast<IPingProtocolHandler*>(leaked))
            fixture.client.ReleaseProtocolHandler(handler);
        else
            (void)fixture.client.ReleaseObjectByFactory(leaked);
    }
}

}  // namespace
