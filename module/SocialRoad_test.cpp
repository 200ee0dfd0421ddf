// The social road end to end on the manual clock, with every class of the module: the hall makes
// the social root, registers and initialises it; once the hall is ready the link connects, the
// session logs in, the groups arrive, heartbeats go out and a friend's presence comes in; then
// the link drops and comes back with a new login. At the end the root takes everything down and
// the hall finds nothing left behind. The servers are the scenario peer of the stand-in hall.
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "module/ClassTable.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CHallStateStandIn.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/SocialHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "social/testing/FakeSNSSysMsgManager.h"
#include "social/testing/FakeSNSUIManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::NiceMock;
using ::testing::Return;

// Connect after 300 ms, log in after 100 ms (both login sends are answered), the groups (1: 20001
// and 20002 beside the player himself, 2: 20003), 20001 online in game 1001 at 3 s; the link
// drops at 8 s.
constexpr const char* kScenario =
    "connect Tessaly2.dll 0x400b006 300 built\n"
    "answer Wendrop.dll 0x2002002 100 00000000\n"
    "answer Wendrop.dll 0x2002004 100 0200 0000 0100 0200 214e0000 224e0000 00*1692 0200 0100 234e0000 00*1696\n"
    "push Wendrop.dll 0x2002001 3000 214e0000 0140 0100 0000 e903 0000 0000 0500 00 01 00*108\n"
    "lost Ulvent.dll 0x2005003 8000 10054\n";

// What the player would notice, with the time it happened.
struct Road final : IQuilletProtocolHandlerHostEvent,
                    IQuilletSessionEvent,
                    ISNSRelationshipManagerEvent,
                    ISNSCrossQueryEvent {
    virtual ~Road() = default;
    int32_t IsValid() override { return 1; }
    void Note(const std::string& what) {
        journal.push_back(std::to_string(tessaly2::GetTickCount() - start) + " " + what);
    }

    void OnDisconnect() override { Note("link down"); }
    void OnConnectSuccess() override { Note("link up"); }
    void OnCacheTaskResult(const CacheTask* task) override {
        if (task && task->param1 == kSessionHeartHandlerClassId) ++heartbeats;
    }
    void OnLoginSucc() override { Note("logged in"); }
    void OnLoginFail() override { Note("login failed"); }
    void OnKicked(uint32_t reason) override { Note("kicked " + std::to_string(reason)); }
    void OnFetchRelationshipSuccess() override {
        std::string groups;
        for (uint16_t i = 0; relationships && i < relationships->GetGroupCount(); ++i) {
            ISNSPlaymateProvider* group = relationships->GetProviderByIndex(i);
            if (!group || group->GetCount() == 0) continue;
            groups += " " + std::to_string(group->GetGroupId()) + ":";
            for (int32_t j = 0; j < group->GetCount(); ++j) groups += " " + std::to_string(group->GetUinAt(j));
        }
        Note("groups" + groups);
    }
    void OnUpdateRelationshipFail(const UpdateFailInfo*) override {}
    void OnUpdateRelationshipSuccess(const UpdateSuccessInfo*) override {}
    void OnNotifyAddFriend(const AddFriendRequestInfo*) override {}
    void OnGroupChanged(uint32_t, bool) override {}
    void OnAddFromTelluFriendResult(int16_t, int16_t) override {}
    void OnNotifyStatus(uint32_t uin, uint32_t, uint32_t) override { Note("presence of " + std::to_string(uin)); }

    ISNSRelationshipManager* relationships = nullptr;
    uint32_t start = 0;  // the tick the servers started at
    std::vector<std::string> journal;
    int heartbeats = 0;
};

class SocialRoadTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        wendrop::RegisterSocialHandlers();
        ASSERT_TRUE(services.LoadLogin("Uin=10001\nNickName=Sample\n"));
        ASSERT_TRUE(services.Peer().Load(kScenario));
        services.Install(Hall());
        services.BaseData().SetServerLists({{kSocialServerType, {{1, tessaly2::ParseDottedAddress(u"10.20.30.41")}}}});
        ON_CALL(own, GetUin()).WillByDefault(Return(10001u));
        for (auto [id, object] : std::vector<std::pair<uint32_t, IObject*>>{{kIdentoManagerGlobalId, &own},
                                                                            {kLobbyControllerGlobalId, &lobby},
                                                                            {kHallStateServiceGlobalId, &state}})
            Hall().Objects().RegisterGlobalObject(id, object);
        LoadConfig(u"[SNSSystem]\nHeartIntervalToQuilletSvr=2\nConnectQuilletSvrTimeout=1\n");
        // The whole module, with the social user interface's three objects standing in for the road.
        SetModuleEntry([this](uint32_t classId) -> IObject* {
            switch (classId) {
                case kSNSSysMsgManagerClassId:
                    return messages.Create();
                case kSNSUIManagerClassId:
                    return ui.Create();
                case kSNSGameProxyClassId:
                    return gameProxy.Create();
                default:
                    return module::CreateClassObject(classId);
            }
        });
    }
    void TearDown() override {
        for (uint32_t id : {kIdentoManagerGlobalId, kLobbyControllerGlobalId, kHallStateServiceGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        services.Uninstall();
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        HallTest::TearDown();
    }

    // The hall's start of the social logic: made, registered as 0x301C, then initialised.
    ISNSSystem* StartRoot() {
        root = Create<ISNSSystem>(kSNSSystemClassId);
        if (!root) return nullptr;
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, root);
        Deliver([&] { initialized = root->Initialize(); });
        return root;
    }
    template <class E>
    void Watch(IObject* object) {
        if (auto* producer = dynamic_cast<IEventProducer*>(object)) {
            producer->AddEventSink(static_cast<E*>(&road), 0);
            watchedAs.push_back([producer, this] { producer->RemoveEventSink(static_cast<E*>(&road)); });
        }
    }

    win::ScopedTempDrive drive;
    wendrop::StandInNetworkScope network;
    tessaly2::ManualClock* clock = &network.Clock();
    hallsvc::COwnPlayerServices services;
    NiceMock<MockIdentoManager> own;
    lumora::LobbyControllerStandIn lobby;
    hallsvc::CHallStateStandIn state;
    socialtesting::CallJournal calls;
    socialtesting::FakeSNSSysMsgManager messages{calls};
    socialtesting::FakeSNSUIManager ui{calls};
    socialtesting::FakeSNSGameProxy gameProxy{calls};
    Road road;
    ISNSSystem* root = nullptr;
    bool initialized = false;
    std::vector<std::function<void()>> watchedAs;
};

TEST_F(SocialRoadTest, FromHallReadyToAReconnectAndDownWithNothingLeftBehind) {
    road.start = tessaly2::GetTickCount();
    services.StartPeer();
    ASSERT_NE(StartRoot(), nullptr);
    EXPECT_TRUE(initialized) << "every object of the builder's answer was made";
    IQuilletProtocolHandlerHost* host = root->GetQuilletProtocolHandlerHost();
    ISNSCrossQuery* query = root->GetSNSCrossQuery();
    ASSERT_TRUE(host && query && query->GetRelationshipManager());
    road.relationships = query->GetRelationshipManager();
    Watch<IQuilletProtocolHandlerHostEvent>(host);
    Watch<IQuilletSessionEvent>(host->GetQuilletSession());
    Watch<ISNSRelationshipManagerEvent>(road.relationships);
    Watch<ISNSCrossQueryEvent>(query);

    // The link comes up on its own; then the hall is ready and the session logs in.
    clock->Advance(300);
    Deliver([&] {
        Producer(lumora::kGlobalBroadcastEvents)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventHallReady, 0u, 0u, 0u);
    });
    clock->Advance(6700);
    EXPECT_GE(road.heartbeats, 3) << "a heartbeat every 2 s once logged in";
    EXPECT_TRUE(root->IsInGroup(1, 20001));
    const int beatsBeforeTheDrop = road.heartbeats;
    clock->Advance(1000);  // the drop at 8 s
    clock->Advance(1000);  // the host waits its second, then connects again
    clock->Advance(1000);
    EXPECT_GT(road.heartbeats, beatsBeforeTheDrop) << "the new login beats again";

    // Each login send is answered: the record's and the session's.
    EXPECT_THAT(road.journal,
                ElementsAre("300 link up", "400 logged in", "400 logged in", "500 groups 1: 10001 20001 20002 2: 20003",
                            "500 groups 1: 10001 20001 20002 2: 20003", "3000 presence of 20001", "8000 link down",
                            "9300 link up", "9400 logged in", "9500 groups 1: 10001 20001 20002 2: 20003"));

    for (auto& remove : watchedAs) remove();
    Deliver([&] { EXPECT_TRUE(root->Finalize()); });
    EXPECT_EQ(root->GetSNSCrossQuery(), nullptr);
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Release(root);
    services.Peer().Stop();
    EXPECT_FALSE(messages.Live() || ui.Live() || gameProxy.Live());
}

// The module's own game proxy (0x9085, made by the builder through CreateObject) lets the root's
// move go out: the proxy initialises with the login data, so the builder keeps it.
TEST_F(SocialRoadTest, AMoveGoesOutOverTheModulesOwnGameProxy) {
    SetModuleEntry([this](uint32_t classId) -> IObject* {
        if (classId == kSNSSysMsgManagerClassId) return messages.Create();
        if (classId == kSNSUIManagerClassId) return ui.Create();
        return module::CreateClassObject(classId);
    });
    IObject* made = module::CreateClassObject(kSNSGameProxyClassId);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassID(), kSNSGameProxyClassId);
    made->Release();

    services.StartPeer();
    ASSERT_NE(StartRoot(), nullptr);
    clock->Advance(300);
    Deliver([&] {
        Producer(lumora::kGlobalBroadcastEvents)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventHallReady, 0u, 0u, 0u);
    });
    clock->Advance(300);
    ASSERT_TRUE(root->IsInGroup(1, 20001)) << "logged in, groups fetched";
    bool sent = false;
    Deliver([&] { sent = root->UpdateRelationship(20003, 2, 1); });
    EXPECT_TRUE(sent);
    EXPECT_FALSE(gameProxy.Live()) << "the module's proxy, not the stand-in";

    Deliver([&] { EXPECT_TRUE(root->Finalize()); });
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Release(root);
    services.Peer().Stop();
}

// With the module's own social tip manager (0x907e) the root's Initialize answers true: the
// cross query gives the tip manager a relationship manager.
TEST_F(SocialRoadTest, TheRootInitializesOverTheModulesOwnTipManager) {
    SetModuleEntry([this](uint32_t classId) -> IObject* {
        if (classId == kSNSUIManagerClassId) return ui.Create();
        return module::CreateClassObject(classId);
    });
    services.StartPeer();
    ASSERT_NE(StartRoot(), nullptr);
    EXPECT_TRUE(initialized);
    EXPECT_EQ(messages.created, 0) << "the module's manager, not the stand-in";
    Deliver([&] { EXPECT_TRUE(root->Finalize()); });
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Release(root);
    services.Peer().Stop();
}

}  // namespace
