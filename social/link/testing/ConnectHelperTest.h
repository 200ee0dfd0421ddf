#pragma once
// The fixture of a connect helper's tests (the social link's and the front servers'): the base
// data with the server lists and the game repository as the hall's globals, a base connection to
// connect, a listener, and the helper made by its class id; the teardown finalises and releases
// it and finds sinks left on the base connection or the repository.
//
//   class FrontSvrConnectHelperTest : public linktesting::ConnectHelperTest<CFrontSvrConnectHelper> {
//   protected:
//       void SetUp() override {
//           ConnectHelperTest::SetUp();
//           m_baseData.SetServerLists({{kFrontType, linktesting::Servers(3, 11)}});
//       }
//   };
//   TEST_F(FrontSvrConnectHelperTest, Connects) {
//       ASSERT_TRUE(StartHelper(kFrontType));
//       ASSERT_TRUE(Make(&m_base));
//   }
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/sdk/IBaseDataProvider.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/tessaly2/Clock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "social/interfaces/IFrontSvrConnectHelperEvent.h"

namespace linktesting {

// A base connection that only keeps its sinks.
class FakeBase final : public testkit::FakeProducerObject<IBaseProtocolHandler> {
public:
    void Reserved4() override {}
    bool Initialize(const void*) override { return true; }
    void Reserved6() override {}
    bool Connect(uint32_t, uint16_t) override { return true; }
    void AttachProtocolHandler(IObject*) override {}
    int32_t SendData(const void*, uint32_t, uint32_t, uint32_t) override { return 1; }
    void Disconnect() override {}
    void UpdateLoginKey(const uint8_t*, uint32_t, const uint8_t*, uint32_t) override {}
    void Reserved12() override {}
    void DetachProtocolHandler(IObject*) override {}
};

class Listener : public IEventImpl<IFrontSvrConnectHelperEvent> {
public:
    void OnConnectSuccess() override { events.push_back("success"); }
    void OnConnectFail() override { events.push_back("fail"); }
    void OnDisconnect(int32_t code) override { events.push_back("disconnect " + std::to_string(code)); }
    std::vector<std::string> events;
};

// count servers with ids from firstId on, at 10.0.0.1, 10.0.0.2, ...
inline std::vector<std::pair<uint16_t, uint32_t>> Servers(int count, uint16_t firstId = 1) {
    std::vector<std::pair<uint16_t, uint32_t>> servers;
    for (int i = 0; i < count; ++i)
        servers.emplace_back(static_cast<uint16_t>(firstId + i), 0x0000000au | static_cast<uint32_t>(i + 1) << 24);
    return servers;
}

template <class Helper>
class ConnectHelperTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<Helper>(Helper::kClassId);
        Hall().Objects().RegisterGlobalObject(IBaseDataProvider::kGlobalId, &m_baseData);
        Hall().Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &m_repository);
        EnableLogging();
    }
    void TearDown() override {
        StopHelper();
        EXPECT_EQ(m_base.producer.SinkCount(), 0u);
        EXPECT_EQ(m_repository.SinkCount(), 0u);
        for (uint32_t id : {IBaseDataProvider::kGlobalId, kGameRepositoryGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        HallTest::TearDown();
    }

    // Makes the helper, sinks the listener and initialises it for servers of `type` as the hall
    // does; answers what Initialize answered.
    bool StartHelper(uint32_t type) {
        m_helper = Create<Helper>(Helper::kClassId);
        if (!m_helper) return false;
        m_helper->AddEventSink(&m_listener, 0);
        bool initialized = false;
        Deliver([&] { initialized = m_helper->Initialize(type); });
        return initialized;
    }
    void StopHelper() {
        if (!m_helper) return;
        m_helper->RemoveEventSink(&m_listener);
        Deliver([this] { m_helper->Finalize(); });
        Release(m_helper);
        m_helper = nullptr;
    }
    bool Make(IBaseProtocolHandler* base) {
        bool answer = false;
        Deliver([&] { answer = m_helper->MakeConnection(base); });
        return answer;
    }
    // Runs what the stand-ins posted (connection reports, due timers).
    void Pump() {
        Deliver([this] { m_clock->RunPending(); });
    }
    void BaseDataReady() {
        Deliver([this] { m_repository.FireBaseDataReady(); });
    }

    wendrop::StandInNetworkScope m_network;
    tessaly2::ManualClock* m_clock = &m_network.Clock();
    hallsvc::CBaseDataStandIn m_baseData;
    hallsvc::CGameRepositoryStandIn m_repository;
    FakeBase m_base;
    Listener m_listener;
    Helper* m_helper = nullptr;
};

}  // namespace linktesting
