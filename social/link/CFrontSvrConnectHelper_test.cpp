#include "social/link/CFrontSvrConnectHelper.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/IBaseDataProvider.h"
#include "platform/tessaly2/CConnectManagerStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "social/link/testing/ConnectHelperTest.h"

namespace {

using Manager = tessaly2::CConnectManagerStandIn;

constexpr uint32_t kFrontType = 120;

using linktesting::Servers;

std::vector<uint16_t> Ids(const std::vector<ConnectServerEntry>& servers) {
    std::vector<uint16_t> ids;
    for (const ConnectServerEntry& server : servers) ids.push_back(server.serverId);
    return ids;
}

class FrontSvrConnectHelperTest : public linktesting::ConnectHelperTest<CFrontSvrConnectHelper> {
protected:
    void SetUp() override {
        ConnectHelperTest::SetUp();
        // Initialize reads the table at once, so the lists must be in place before Start. The
        // social rows have ids from 500, so a pick from the wrong type shows up in the id checks.
        m_baseData.SetServerLists({{kSocialServerType, Servers(2, 500)}, {kFrontType, Servers(3, 11)}});
    }

    // Initialize returns true even when LoadList finds no servers, so tests with empty base data
    // start through here too.
    void Start(uint32_t type = kFrontType) {
        const bool initialized = StartHelper(type);
        ASSERT_NE(m_helper, nullptr);
        EXPECT_TRUE(initialized);
    }
    void Fail(int32_t code = 5) {
        Manager::Newest()->Fail(code);
        Pump();
    }
};

TEST_F(FrontSvrConnectHelperTest, ConnectsThroughAManagerGivenTheServersOfItsType) {
    Start();
    ASSERT_TRUE(m_helper->ListLoadedForTesting());
    Manager* manager = Manager::Newest();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Ids(manager->Servers()), (std::vector<uint16_t>{11, 12, 13}));
    EXPECT_EQ(manager->Servers()[1].ipv4, 0x0200000au);
    EXPECT_EQ(manager->PrepareCount(), 1);
    EXPECT_TRUE(Logged(u"前端服务器类型为：120的服务器总个数是：3"));
    EXPECT_TRUE(Logged(u"第[3]台服务器IP：10.0.0.3"));

    ASSERT_TRUE(Make(&m_base));
    ASSERT_EQ(manager->Connects().size(), 1u);
    EXPECT_EQ(manager->Connects()[0].base, &m_base);
    EXPECT_EQ(manager->EndConnectCount(), 1);
    EXPECT_TRUE(Logged(u"尝试连接ServerIP：10.0.0.1"));
    EXPECT_EQ(m_base.producer.SinkCount(), 1u);
    manager->Succeed();
    Pump();
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"success"}));
    EXPECT_TRUE(Logged(u"成功连接<IP = 10.0.0.1, Port = 443>的服务器"));

    // The helper detaches the base before it fires its own event: the sink comes off, the manager
    // is told, and code 3 is passed on unchanged.
    Deliver([this] { m_base.producer.Fire(&IBaseProtocolHandlerEvent::OnDisconnect, int32_t{3}); });
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"success", "disconnect 3"}));
    EXPECT_EQ(manager->Detached(), (std::vector<IBaseProtocolHandler*>{&m_base}));
    EXPECT_EQ(m_base.producer.SinkCount(), 0u);
    EXPECT_FALSE(Make(nullptr));
}

TEST_F(FrontSvrConnectHelperTest, AtMostAHundredServersAreHandedToTheManager) {
    m_baseData.SetServerLists({{kFrontType, Servers(150)}});
    Start();
    EXPECT_EQ(m_helper->ServerCountForTesting(), 100);
    ASSERT_EQ(Manager::Newest()->Servers().size(), 100u);
    // Ids start at 1 here, so 150 rows cut at kMaxServers leave 1 to 100.
    EXPECT_EQ(Manager::Newest()->Servers().back().serverId, 100);
}

TEST_F(FrontSvrConnectHelperTest, RequestBeforeTheListIsRememberedAndServedWhenTheBaseDataArrives) {
    m_baseData.SetServerLists({});
    Start();
    EXPECT_FALSE(m_helper->ListLoadedForTesting());
    EXPECT_EQ(Manager::Newest(), nullptr);
    EXPECT_TRUE(Logged(u"三通信息中没有找到前台类型为：120的服务器地址!"));
    // True means only that the request is stored: LoadList returned before making a manager, as
    // the type has no servers.
    ASSERT_TRUE(Make(&m_base));
    EXPECT_TRUE(m_helper->RequestRememberedForTesting());
    EXPECT_TRUE(Logged(u"IP列表未准备好，缓存连接请求"));

    m_baseData.SetServerLists({{kFrontType, Servers(2, 40)}});
    BaseDataReady();
    ASSERT_NE(Manager::Newest(), nullptr);
    ASSERT_EQ(Manager::Newest()->Connects().size(), 1u);
    EXPECT_EQ(Manager::Newest()->Connects()[0].base, &m_base);
    EXPECT_EQ(Manager::Newest()->Connects()[0].server.serverId, 40);
    EXPECT_FALSE(m_helper->RequestRememberedForTesting());
    EXPECT_FALSE(m_helper->ReloadPendingForTesting());
    EXPECT_TRUE(Logged(u"缓存由连接请求，发起连接"));
}

TEST_F(FrontSvrConnectHelperTest, RememberedRequestOutlivesBaseDataWithoutServersOfTheType) {
    m_baseData.SetServerLists({});
    Start();
    ASSERT_TRUE(Make(&m_base));
    m_baseData.SetServerLists({{kSocialServerType, Servers(2)}});
    for (int round = 1; round <= 2; ++round) {
        BaseDataReady();  // each base data that cannot serve the request says so, and keeps it
        // The expected list grows with the round, one "fail" after round 1 and two after round 2.
        // Without a loaded list Connect returns before it clears m_requested, so the request
        // survives.
        EXPECT_EQ(m_listener.events, std::vector<std::string>(static_cast<size_t>(round), "fail")) << round;
        EXPECT_TRUE(m_helper->RequestRememberedForTesting()) << round;
        EXPECT_EQ(Manager::Newest(), nullptr) << round;
    }

    m_baseData.SetServerLists({{kFrontType, Servers(2, 40)}});
    BaseDataReady();
    ASSERT_NE(Manager::Newest(), nullptr);
    ASSERT_EQ(Manager::Newest()->Connects().size(), 1u);
    EXPECT_EQ(Manager::Newest()->Connects()[0].base, &m_base);
    EXPECT_EQ(Manager::Newest()->Connects()[0].server.serverId, 40);
    EXPECT_FALSE(m_helper->RequestRememberedForTesting());
    Manager::Newest()->Succeed();
    Pump();
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"fail", "fail", "success"}));
}

TEST_F(FrontSvrConnectHelperTest, FailureAfterNewBaseDataReloadsTheListOnceAndTriesAgain) {
    Start();
    ASSERT_TRUE(Make(&m_base));
    m_baseData.SetServerLists({{kFrontType, Servers(2, 70)}});
    BaseDataReady();
    EXPECT_TRUE(m_helper->ReloadPendingForTesting());
    // This failure uses up m_reload: LoadList makes a new manager and Connect is accepted, so
    // OnConnectFail returns without firing the event.
    Fail();
    EXPECT_TRUE(m_listener.events.empty());
    Manager* fresh = Manager::Newest();
    EXPECT_EQ(Manager::Instances().size(), 1u);  // the old manager went
    EXPECT_EQ(Ids(fresh->Servers()), (std::vector<uint16_t>{70, 71}));
    ASSERT_EQ(fresh->Connects().size(), 1u);
    EXPECT_EQ(fresh->Connects()[0].base, &m_base);
    EXPECT_TRUE(Logged(u"加载新的svr list重试!"));

    Fail();  // once only
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(Manager::Newest(), fresh);
    EXPECT_EQ(fresh->Connects().size(), 1u);
    EXPECT_TRUE(Logged(u"不需要重试或者重试失败"));
}

TEST_F(FrontSvrConnectHelperTest, FailureWithoutNewBaseDataIsReported) {
    Start();
    ASSERT_TRUE(Make(&m_base));
    // No base data arrived after the load, so m_reload is false and the manager is not asked a
    // second time.
    Fail();
    EXPECT_EQ(m_listener.events, (std::vector<std::string>{"fail"}));
    EXPECT_TRUE(Logged(u"连接ServerIP：10.0.0.1失败!"));
    EXPECT_EQ(Manager::Newest()->Connects().size(), 1u);
}

}  // namespace
