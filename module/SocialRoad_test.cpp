// The social road end to end on the manual clock, with every class of the module: the hall makes
// the social root, registers and initialises it; once the hall is ready the link connects, the
// session logs in, the groups arrive, heartbeats go out and a friend's presence comes in; then
// the link drops and comes back with a new login. At the end the root takes everything down and
// the hall finds nothing left behind. The servers are the scenario peer of the stand-in hall. The
// hall then opens the social main panel over the same objects and sees the groups' rows.
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "module/ClassTable.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CHallStateStandIn.h"
#include "platform/hallsvc/CIconImageListStandIn.h"
#include "platform/hallsvc/CLargeFaceImageListStandIn.h"
#include "platform/hallsvc/COwnPlayerServices.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/harrik/CSNSCellControlStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ServerListTable.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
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

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StartsWith;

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
        SetModuleEntry([](uint32_t classId) { return module::CreateClassObject(classId); });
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
}

// The module's own game proxy (0x9085, made by the builder through CreateObject) lets the root's
// move go out: the proxy initialises with the login data, so the builder keeps it.
TEST_F(SocialRoadTest, AMoveGoesOutOverTheModulesOwnGameProxy) {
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

    Deliver([&] { EXPECT_TRUE(root->Finalize()); });
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Release(root);
    services.Peer().Stop();
}

// The hall's main window, the panel's parent.
class MainView final : public testkit::FakeRootView {
public:
    HWND GetHWND() override { return window; }
    HWND window = nullptr;
};

// The hall's windowing beside the panel: skinned controls, the cell renderer, the face and icon
// lists, the player-data service, the texts, and a main window on the lobby.
class SocialPanelRoadTest : public SocialRoadTest {
protected:
    void SetUp() override {
        SocialRoadTest::SetUp();
        skin.Install(Hall().Context(), Hall().Objects());
        harrik::Install();
        for (auto [id, object] : std::vector<std::pair<uint32_t, IObject*>>{{kLargeFaceImageListGlobalId, &faces},
                                                                            {kIconImageListGlobalId, &icons},
                                                                            {kPlayerInfoDataManagerGlobalId, &data}})
            Hall().Objects().RegisterGlobalObject(id, object);
        lmstring::SetString(38004, u"My friends");
        mainView.window = win::CreateWindowExW(0, u"Hall", u"", 0x10000000, 0, 0, 1000, 700, nullptr);
        lobby.SetMainRootView(&mainView);
    }
    void TearDown() override {
        lobby.SetMainRootView(nullptr);
        for (uint32_t id : {kLargeFaceImageListGlobalId, kIconImageListGlobalId, kPlayerInfoDataManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        skin.Factory().FlushDeferredReleases();
        EXPECT_EQ(bantry::LiveControlCount(), 0u) << "the panel took its controls down";
        skin.Uninstall(Hall().Context(), Hall().Objects());
        harrik::Uninstall();
        lmstring::ClearStrings();
        win::ResetWindows();
        SocialRoadTest::TearDown();
    }
    // The outstanding skinned control of the class, the one with the text when one is given.
    bantry::SkinState* Control(uint32_t classId, const std::u16string& text = {}) {
        for (const auto& object : skin.Factory().Outstanding())
            if (bantry::SkinState* state = bantry::StateOf(object.object);
                state && object.classId == classId && (text.empty() || state->text == text))
                return state;
        return nullptr;
    }
    // Each page's caption with the nicknames of its rows as drawn.
    std::vector<std::string> Pages(bantry::SkinState* multiList) {
        std::vector<std::string> pages;
        for (const bantry::SkinState::Page& page : multiList->pages) {
            std::string text = win::Utf16ToUtf8(page.caption) + ":";
            auto* list = dynamic_cast<ISkinList*>(page.control);
            for (int32_t row = 0; list && row < list->GetItemCount(); ++row) {
                const SNSCellData* cell = nullptr;
                Deliver([&] { cell = harrik::DrawnRow(list, row); });
                text += " " + (cell && cell->nick ? win::Utf16ToUtf8(cell->nick) : std::string("?"));
            }
            pages.push_back(text);
        }
        return pages;
    }

    bantry::UiServices skin;
    hallsvc::CLargeFaceImageListStandIn faces;
    hallsvc::CIconImageListStandIn icons;
    hallsvc::CPlayerInfoDataManagerStandIn data;
    MainView mainView;
};

// From login to the rows shown: the root's Initialize counts the module's own tip manager and
// answers true; once the groups came the hall opens the panel through the root, which answers
// true, and the panel shows a page per group with its members and the extra page.
TEST_F(SocialPanelRoadTest, ThePanelShowsTheFetchedGroupsThroughTheRoot) {
    services.StartPeer();
    ASSERT_NE(StartRoot(), nullptr);
    EXPECT_TRUE(initialized);
    clock->Advance(300);
    Deliver([&] {
        Producer(lumora::kGlobalBroadcastEvents)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventHallReady, 0u, 0u, 0u);
    });
    clock->Advance(300);
    ASSERT_TRUE(root->IsInGroup(1, 20001)) << "logged in, groups fetched";
    EXPECT_EQ(Control(kSkinDlgClassId, u"My friends"), nullptr) << "no panel before the hall asks";

    bool shown = false;
    Deliver([&] { shown = root->ShowSNSMainPanel(); });
    EXPECT_TRUE(shown);
    bantry::SkinState* dialog = Control(kSkinDlgClassId, u"My friends");
    bantry::SkinState* multiList = Control(kSkinMultiListClassId);
    ASSERT_TRUE(dialog && multiList);
    EXPECT_TRUE(win::IsWindowVisible(dialog->window));
    const std::vector<std::string> pages = Pages(multiList);
    ASSERT_EQ(pages.size(), 5u) << "four groups and the extra page";
    // The friends page: the player's own row (its nick is the own-player manager's) and two friends.
    EXPECT_THAT(pages[0], AllOf(StartsWith("[0/3]:"), HasSubstr(" 20001"), HasSubstr(" 20002")));
    EXPECT_EQ(pages[1], "[0/1]: 20003");

    // The presence push brings 20001 online on its page.
    clock->Advance(3000);
    EXPECT_THAT(Pages(multiList)[0], StartsWith("[1/3]: 20001 "));

    Deliver([&] { EXPECT_TRUE(root->Finalize()); });
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Release(root);
    services.Peer().Stop();
}

}  // namespace
