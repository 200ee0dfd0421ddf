#include "profilepanels/card/BriefCardActions.h"

#include <boost/shared_ptr.hpp>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/interfaces/IEscapeRateCleaner.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/interfaces/IScoreCleaner.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CMessengerServiceStandIn.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/lumora/ZoneDataProviderStandIn.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/trindle/GameScoreView.h"
#include "profilepanels/card/testing/FakePlayerInfoDataProxy.h"

namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kCardUin = 20002;
constexpr uint16_t kKeyA = 7;
constexpr uint16_t kKeyB = 41;
constexpr uint32_t kNow = 1700000000;
constexpr uint32_t kHallVersion = 0x0203;
constexpr const char16_t* kKey = u"ABCDEF0123456789";

// What the cleaners were asked, one line per call.
std::vector<std::string> journal;

class FakeScoreCleaner final : public testkit::FakeObject<IScoreCleaner, kScoreCleanerClassId> {
public:
    bool Initialize(uint32_t) override { return true; }
    int32_t IsSupported() override { return 1; }
    void Uninitialize() override {}
    void UseFreeScoreCleaner(int16_t, int32_t, int32_t) override {}
    int32_t IsFreeQueried() override { return 0; }
    int32_t GetFreeCount() override { return 0; }
    void BuyScoreCleanerFor(KIV::IRootView*) override {}
    bool ShowVipMsgBox(const char16_t*, int32_t) override { return false; }
    int32_t IsItemCountKnown() override { return 0; }
    int32_t GetItemCount() override { return 0; }
    uint32_t SetTarget(uint32_t) override { return 0; }
    uint32_t SetTargetFrom(KIV::IRootView* view) override {
        target = view;
        journal.push_back("target");
        return 0;
    }
    int32_t SetItemCount(int32_t) override { return 0; }
    uint32_t Forward18(KIV::IRootView*) override { return 0; }
    void UseScoreCleanerItem(int16_t, int32_t, int32_t) override {}
    int32_t GetScoreCleanerButtonTips(char16_t*, int32_t) override { return 0; }
    void CleanScore(int16_t gameId, int32_t score) override {
        journal.push_back("clean score " + std::to_string(gameId) + " " + std::to_string(score));
    }
    int32_t OnRegister() override { return 1; }
    KIV::IRootView* target = nullptr;
};

class FakeEscapeRateCleaner final : public testkit::FakeObject<IEscapeRateCleaner, kEscapeRateCleanerClassId> {
public:
    bool Initialize() override { return true; }
    void Uninitialize() override {}
    int32_t UseEscapeRateCleaner(uint32_t gameId, uint32_t value, int32_t rate) override {
        journal.push_back("use " + std::to_string(gameId) + " " + std::to_string(value) + " " + std::to_string(rate));
        return 1;
    }
    int32_t OpenExchangeShop() override { return 0; }
    void SetContext(uint32_t a, uint32_t b, uint32_t c) override {
        journal.push_back("context " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    void IsSameContext(uint32_t, uint32_t, uint32_t) override {}
    int32_t IsEnabled() override { return 1; }
    int32_t OnRegister() override { return 1; }
};

class FakeDetailPanels final : public testkit::FakeObject<IPlayerDetailPanelManager, kPlayerDetailPanelManagerClassId> {
public:
    bool Initialize() override { return true; }
    void Uninitialize() override {}
    void ShowPlayerDetailPanel(uint32_t uin) override { shown.push_back(uin); }
    std::vector<uint32_t> shown;
};

class WindowedRootView final : public testkit::FakeRootView {
public:
    HWND GetNativeWindow() override { return reinterpret_cast<HWND>(0x5151); }
};

class BriefCardActionsTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        journal.clear();
        trindle::ClearGameScoreCalls();
        trindle::RegisterGameScoreView();
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetScoreCleaner()).WillByDefault(Return(&scoreCleaner));
        ON_CALL(manager, GetEscapeRateCleaner()).WillByDefault(Return(&escapeCleaner));
        ON_CALL(manager, GetSignatureHex(_, _)).WillByDefault([](char16_t* out, int32_t length) {
            std::u16string key(kKey);
            if (length <= static_cast<int32_t>(key.size())) return false;
            std::memcpy(out, key.c_str(), (key.size() + 1) * 2);
            return true;
        });
        ON_CALL(manager, GetPlayerDetailPanelManager(_))
            .WillByDefault([this](boost::shared_ptr<IPlayerDetailPanelManager>& out) {
                out = boost::shared_ptr<IPlayerDetailPanelManager>(&panels, [](IPlayerDetailPanelManager*) {});
            });
        reports.SetCurrentTime(kNow);
        lobby.SetVersion(kHallVersion);
        lobby.SetMainRootView(&mainView);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
        Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &reports);
        Hall().Objects().RegisterGlobalObject(kMessengerServiceGlobalId, &messenger);
        Hall().Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
        Hall().Objects().RegisterGlobalObject(kZoneDataProviderGlobalId, &zones);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);

        player.Set<RoomPlayerInfo::Uin>(kCardUin);
        context.host = Context();
        context.mode = 2;
        context.roomKeyA = kKeyA;
        context.roomKeyB = kKeyB;
        context.player = &player;
        context.proxy = &proxy;
        context.gameScoreView = &gameScoreView;
        context.hidePanel = [this] { ++hides; };
        context.log = [this](const std::u16string& line) { logged.push_back(line); };
    }
    void TearDown() override {
        gameScoreView.Reset();
        for (uint32_t id : {kIdentoManagerGlobalId, kStatReportCenterGlobalId, kMessengerServiceGlobalId,
                            kMainServerRoomCollectionGlobalId, kZoneDataProviderGlobalId, kLobbyControllerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        trindle::UnregisterGameScoreView();
        HallTest::TearDown();
    }

    void Click(BriefCardControlKind kind, const std::u16string& name) {
        Deliver([&] { RunBriefCardClick(context, kind, name); });
    }
    std::vector<std::u16string> CommandTexts() {
        std::vector<std::u16string> texts;
        for (const auto& command : Commands()) texts.push_back(command.command);
        return texts;
    }

    NiceMock<MockIdentoManager> manager;
    FakeScoreCleaner scoreCleaner;
    FakeEscapeRateCleaner escapeCleaner;
    FakeDetailPanels panels;
    statreport::StatReportCenterStandIn reports;
    hallsvc::CMessengerServiceStandIn messenger;
    hallsvc::CRoomCollectionStandIn rooms;
    lumora::ZoneDataProviderStandIn zones;
    lumora::LobbyControllerStandIn lobby;
    WindowedRootView mainView;
    FakePlayerInfoDataProxy proxy;
    RoomPlayerInfo player;
    HostObject<IGameScoreView> gameScoreView;
    BriefCardContext context;
    int hides = 0;
    std::vector<std::u16string> logged;
};

std::vector<uint8_t> ReportBytes(uint32_t source, std::vector<uint32_t> values) {
    std::vector<uint8_t> bytes(3752, 0);
    auto put = [&](size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); };
    put(0, 3752);
    put(4, source);
    put(8, source);
    put(20, static_cast<uint32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) put(24 + 4 * i, values[i]);
    return bytes;
}

TEST_F(BriefCardActionsTest, EachPageButtonSendsItsUsageReport) {
    struct Case {
        const char16_t* name;
        uint32_t action;
    } cases[] = {{u"Btn_Garden", 5}, {u"Btn_Zone", 0}, {u"Btn_TelluInfo", 1}, {u"Btn_AddFriend", 2}};
    for (const Case& c : cases) {
        reports.Clear();
        Click(BriefCardControlKind::CheckImageButton, c.name);
        ASSERT_EQ(reports.DataReports().size(), 1u);
        EXPECT_EQ(reports.DataReports()[0], ReportBytes(29, {kNow, kOwnUin, kHallVersion, kCardUin, c.action}))
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

TEST_F(BriefCardActionsTest, ReportCarriesZeroForAMissingManagerAndLobby) {
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
    Click(BriefCardControlKind::CheckImageButton, u"Btn_Zone");
    ASSERT_EQ(reports.DataReports().size(), 1u);
    EXPECT_EQ(reports.DataReports()[0], ReportBytes(29, {kNow, 0, 0, kCardUin, 0}));
}

TEST_F(BriefCardActionsTest, MessengerGetsTheRoomKeysOnlyInActivatedRoomMode) {
    using Op = hallsvc::CMessengerServiceStandIn::Operation;
    struct Case {
        int32_t mode;
        uint32_t messengerMode;
        int32_t keyA;
        int32_t keyB;
    } cases[] = {{3, 0, kKeyA, kKeyB}, {2, 1, -1, -1}, {1, 1, -1, -1}, {0, 1, -1, -1}};
    for (const Case& c : cases) {
        messenger.ClearCalls();
        context.mode = c.mode;
        Click(BriefCardControlKind::CheckImageButton, u"Btn_TelluInfo");
        Click(BriefCardControlKind::CheckImageButton, u"Btn_AddFriend");
        ASSERT_EQ(messenger.Calls().size(), 2u) << c.mode;
        const Op ops[] = {Op::ShowInfo, Op::AddFriend};
        for (size_t i = 0; i < 2; ++i) {
            const auto& call = messenger.Calls()[i];
            EXPECT_EQ(call.operation, ops[i]);
            EXPECT_EQ(call.uin, kCardUin);
            EXPECT_EQ(call.mode, c.messengerMode) << c.mode;
            EXPECT_EQ(call.roomKeyA, c.keyA) << c.mode;
            EXPECT_EQ(call.roomKeyB, c.keyB) << c.mode;
        }
    }
}

TEST_F(BriefCardActionsTest, GardenAndZoneFillTheCardUinIntoTheirAddress) {
    LoadConfig(u"[GardenData]\nGardenUrl=lumora://open:URL=http://garden.example/#UIN#/g?u=#UIN#\n");
    Click(BriefCardControlKind::CheckImageButton, u"Btn_Garden");
    Click(BriefCardControlKind::CheckImageButton, u"Btn_Zone");  // the built-in address
    ASSERT_EQ(Commands().size(), 2u);
    EXPECT_EQ(Commands()[0].command, u"lumora://open:URL=http://garden.example/20002/g?u=20002");
    EXPECT_EQ(Commands()[0].a, 1u);
    EXPECT_EQ(Commands()[0].b, 0u);
    EXPECT_EQ(Commands()[0].c, 0u);
    const std::u16string zone = Commands()[1].command;
    EXPECT_EQ(zone.rfind(u"https://jump.lumora.example/jump?clientuin=$UIN$&clientkey=$SIG$", 0), 0u) << zone.size();
    EXPECT_NE(zone.find(u"20002"), std::u16string::npos);
    EXPECT_EQ(zone.find(u"#UIN#"), std::u16string::npos);
}

TEST_F(BriefCardActionsTest, OwnFamilyPageTakesOnlyAnIntegerThenATextConversionOnTheJumpHost) {
    context.mode = 0;
    struct Case {
        const char16_t* url;
        const char16_t* opened;  // null: refused
    } cases[] = {
        {u"https://jump.lumora.example/jump?clientuin=%u&clientkey=%s&u1=fam",
         u"https://jump.lumora.example/jump?clientuin=20002&clientkey=ABCDEF0123456789&u1=fam"},
        {u"lumora://openembedwebdialog:Caption=Family,URL=http://JUMP.lumora.example/j?rate=100%%&uin=%d&key=%ls",
         u"lumora://openembedwebdialog:Caption=Family,URL=https://JUMP.lumora.example/j?rate=100%&uin=20002&key="
         u"ABCDEF0123456789"},  // the key goes only over https
        {u"http://jump.lumora.example/jump?clientuin=%u&clientkey=%s",
         u"https://jump.lumora.example/jump?clientuin=20002&clientkey=ABCDEF0123456789"},
        {u"http://evil.example/j?uin=%u&key=%s", nullptr},               // plain http off the login-jump host
        {u"https://jump.lumora.example/j?uin=%u&key=%s&x=%d", nullptr},  // an extra conversion
        {u"https://jump.lumora.example/j?uin=%u&key=%s&x=%n", nullptr},  // a conversion of another kind
        {u"https://jump.lumora.example/j?key=%s&uin=%u", nullptr},       // text before the integer
        {u"https://jump.lumora.example/j?uin=%u&key=%40s", nullptr},     // the key padded or cut
        {u"https://jump.lumora.example/j?uin=%*d&key=%s", nullptr},      // a width taken from the arguments
        {u"https://jump.lumora.example/family/100%%", nullptr},          // no conversion at all
        {u"", nullptr},                                                  // the default
        {u"https://evil.example/j?uin=%u&key=%s", nullptr},              // the key off the login-jump host
        {u"https://jump.lumora.example@evil.example/?uin=%u&k=%s", nullptr},
        {u"%u%s", nullptr},  // not an address
    };
    for (const Case& c : cases) {
        Hall().Commands().ClearCommands();
        logged.clear();
        LoadConfig(u"[FamilyPage]\nurl=" + std::u16string(c.url) + u"\n");
        Click(BriefCardControlKind::HyperLink, u"HyperLink_Family");
        const std::string url(c.url, c.url + std::char_traits<char16_t>::length(c.url));
        if (c.opened) {
            EXPECT_EQ(CommandTexts(), std::vector<std::u16string>{c.opened}) << url;
            EXPECT_TRUE(logged.empty()) << url;
        } else {
            EXPECT_TRUE(Commands().empty()) << url;
            ASSERT_EQ(logged.size(), 1u) << url;
            EXPECT_EQ(logged[0].find(kKey), std::u16string::npos);
        }
    }
}

TEST_F(BriefCardActionsTest, RoomFamilyPageFillsTheFamilyIdAndStopsWithoutAKey) {
    player.Set<RoomPlayerInfo::LevelByte>(1);
    player.Set<RoomPlayerInfo::OrganisationId>(2);
    LoadConfig(u"[FamilyPage]\nurl=https://jump.lumora.example/?u=%u&k=%s\nurl2011=http://family.example/#FAMILYID#\n");
    Click(BriefCardControlKind::HyperLink, u"HyperLink_Family");
    EXPECT_EQ(CommandTexts(), std::vector<std::u16string>{u"http://family.example/65538"});

    Hall().Commands().ClearCommands();
    ON_CALL(manager, GetSignatureHex(_, _)).WillByDefault(Return(false));
    Click(BriefCardControlKind::HyperLink, u"HyperLink_Family");
    context.mode = 0;
    Click(BriefCardControlKind::HyperLink, u"HyperLink_Family");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(BriefCardActionsTest, CleanersUseTheRoomOfTheCardKeys) {
    player.Set<RoomPlayerInfo::Score>(-120);
    player.Set<RoomPlayerInfo::EscapeRate>(17);
    WindowedRootView roomView;

    // No room under either look-up: nothing at all.
    Click(BriefCardControlKind::ImageButton, u"Btn_ScoreCleaner");
    Click(BriefCardControlKind::ImageButton, u"Btn_EscRateCleaner");
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(rooms.lookups.size(), 2u);
    EXPECT_EQ(rooms.lookups[0].key, kKeyA);
    EXPECT_EQ(rooms.lookups[0].value1, kKeyB);
    EXPECT_EQ(rooms.lookups[0].value2, 0xFFFFFFFFu);
    EXPECT_EQ(rooms.elsewhereLookups.size(), 2u);

    // Found only by the second look-up, with a zone: the zone's window is the target.
    rooms.AddRoomElsewhere(kKeyA, kKeyB, 0xFFFFFFFFu).SetGameId(33);
    zones.SetZone(33, &roomView);
    Click(BriefCardControlKind::ImageButton, u"Btn_ScoreCleaner");
    Click(BriefCardControlKind::ImageButton, u"Btn_EscRateCleaner");
    EXPECT_EQ(scoreCleaner.target, &roomView);
    EXPECT_EQ(journal, (std::vector<std::string>{"target", "clean score 33 -120", "context 33 7 41", "use 33 1 17"}));

    // The first look-up wins; without a zone the hall main window is the target.
    journal.clear();
    rooms.AddRoom(kKeyA, kKeyB, 0xFFFFFFFFu).SetGameId(44);
    Click(BriefCardControlKind::ImageButton, u"Btn_ScoreCleaner");
    EXPECT_EQ(scoreCleaner.target, &mainView);
    EXPECT_EQ(journal, (std::vector<std::string>{"target", "clean score 44 -120"}));
}

TEST_F(BriefCardActionsTest, GameStatusEntersOrWatchesByItsKind) {
    player.Set<RoomPlayerInfo::GameId>(505);
    player.Set<RoomPlayerInfo::StatusDetail>(9);
    struct Case {
        uint8_t kind;
        int calls;
        bool watch;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, false}, {3, 1, false},  {4, 1, true},
                 {5, 1, false}, {6, 1, true},  {7, 0, false}, {255, 0, false}};
    for (const Case& c : cases) {
        proxy.games.clear();
        player.Set<RoomPlayerInfo::StatusKind>(c.kind);
        Click(BriefCardControlKind::HyperLink, u"HyperLink_GameStatus");
        ASSERT_EQ(proxy.games.size(), static_cast<size_t>(c.calls)) << int(c.kind);
        if (!c.calls) continue;
        EXPECT_EQ(proxy.games[0].watch, c.watch) << int(c.kind);
        EXPECT_EQ(proxy.games[0].gameId, 505);
        EXPECT_EQ(proxy.games[0].detail, c.watch ? 9 : -1) << int(c.kind);
        EXPECT_EQ(proxy.games[0].text, u"");
    }
    context.proxy = nullptr;  // without a proxy the link does nothing
    Click(BriefCardControlKind::HyperLink, u"HyperLink_GameStatus");
}

TEST_F(BriefCardActionsTest, GameScoreViewIsMadeAndInitialisedOnce) {
    Click(BriefCardControlKind::CheckImageButton, u"Btn_ShowGameScore");
    Click(BriefCardControlKind::CheckImageButton, u"Btn_ShowGameScore2");
    const auto& calls = trindle::GameScoreCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "Create");
    EXPECT_EQ(calls[1].operation, "Initialize");
    EXPECT_EQ(calls[1].owner, reinterpret_cast<HWND>(0x5151));
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(calls[i].operation, "Show");
        EXPECT_EQ(calls[i].view, 1u);
        EXPECT_EQ(calls[i].uin, kCardUin);
    }
    gameScoreView.Reset();
    EXPECT_EQ(trindle::LiveGameScoreViewCount(), 0u);
}

TEST_F(BriefCardActionsTest, GlimvigorRunsItsCommandAndReportsOnlyTheTime) {
    Click(BriefCardControlKind::HyperLink, u"HyperLink_Glimvigor");
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://openitemshop:itemid=-1,pageid=701000");
    EXPECT_EQ(Commands()[0].a, 1u);
    ASSERT_EQ(reports.DataReports().size(), 1u);
    EXPECT_EQ(reports.DataReports()[0], ReportBytes(19, {kNow}));

    Hall().Commands().ClearCommands();
    LoadConfig(u"[Glimvigor]\naction=\n");
    Click(BriefCardControlKind::HyperLink, u"HyperLink_Glimvigor");
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(reports.DataReports().size(), 2u);
}

TEST_F(BriefCardActionsTest, NamesMatchByPrefixWithinTheirKind) {
    using K = BriefCardControlKind;
    using A = BriefCardAction;
    struct Case {
        K kind;
        const char16_t* name;
        A action;
    } cases[] = {
        {K::ImageButton, u"Btn_Close", A::Close},
        {K::ImageButton, u"Btn_Close_2", A::Close},
        {K::ImageButton, u"Btn_Clos", A::None},
        {K::CheckImageButton, u"Btn_Close", A::None},  // another kind's name
        {K::CheckImageButton, u"Btn_ShowGameScore2", A::GameScore},
        {K::CheckImageButton, u"btn_zone", A::None},
        {K::HyperLink, u"HyperLink_NickNameBox", A::DetailPanel},
        {K::HyperLink, u"HyperLink_Region", A::DetailPanel},
        {K::HyperLink, u"HyperLink_FamilyPosition", A::FamilyPage},
        {K::HyperLink, u"HyperLink_GameFeeling", A::None},
        {K::ImageButton, u"", A::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchBriefCardClick(c.kind, c.name), c.action)
            << static_cast<int>(c.kind) << " "
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
}

TEST_F(BriefCardActionsTest, SmallActionsReachTheirTargets) {
    Click(BriefCardControlKind::ImageButton, u"Btn_Close");
    EXPECT_EQ(hides, 1);
    Click(BriefCardControlKind::HyperLink, u"HyperLink_NickName");
    ShowBriefCardPlayerDetail(context);  // the avatar's clicks
    EXPECT_EQ(panels.shown, (std::vector<uint32_t>{kCardUin, kCardUin}));
    Click(BriefCardControlKind::HyperLink, u"HyperLink_VideoCertification");
    EXPECT_EQ(CommandTexts(), std::vector<std::u16string>{u"lumora://selfsetting:3"});
}

// The hall and the proxy's owner call these by slot number.
TEST(BriefCardSlotsTest, OperationsSitWhereTheirCallersNumberThem) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "slots are not readable on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IPlayerInfoDataProxy::GetGameName), 0);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataProxy::GetRankText), 1);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataProxy::EnterPlayerGame), 2);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataProxy::WatchPlayerGame), 3);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataProxy::RequestPlayerData), 4);
    EXPECT_EQ(SlotOf(&IPlayerInfoDataProxy::GetEvaluationRankText), 5);
    EXPECT_EQ(SlotOf(&IGameScoreView::Initialize), 5);
    EXPECT_EQ(SlotOf(&IGameScoreView::ShowGameScore), 7);
    EXPECT_EQ(SlotOf(&IMainServerRoomCollection::FindRoom), 8);
    EXPECT_EQ(SlotOf(&IMainServerRoomCollection::FindRoomElsewhere), 19);
    EXPECT_EQ(SlotOf(&IGameRoom::GetGameId), 8);
}

}  // namespace
