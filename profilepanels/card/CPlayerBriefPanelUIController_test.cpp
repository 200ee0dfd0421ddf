/*
 * Drives a real brief card against a faked hall and checks what its window shows, where it stands
 * and what it reports. The fixture registers fakes for the card's collaborators under the ids the
 * card looks up, so a test reaches them through the shared call log or through values the manager
 * mock answers. A test makes one card at a time, reads its controls by name and drops the card
 * before making the next. Clock, desktop, layout files and window calls are simulated, which makes
 * times, positions and call orders exact.
 */
#include "profilepanels/card/CPlayerBriefPanelUIController.h"

#include <boost/make_shared.hpp>
#include <cstring>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/vip/testing/OwnVipStates.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/tessaly2/Clock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/trindle/AvatarShowPanel.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/card/testing/FakePlayerInfoDataProxy.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;

using Card = CPlayerBriefPanelUIController;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kOtherUin = 20002;
// Expected positions are computed from these sizes: on the 1280 by 800 desktop a clamped card of
// plain height stands at most at left 980 and top 620.
constexpr int32_t kWidth = 300;   // the sample layout's card
constexpr int32_t kHeight = 180;  // without the status box (20), the game information (70)
constexpr int32_t kStatusHeight = 20;
// The height of the bottom button row, which a card loses with that row: 180 - 30 = 150.
constexpr int32_t kRowHeight = 30;

// Reads in binary so the layout reaches the loader byte for byte. A file that cannot be opened
// yields an empty string with no error here, so a wrong sample path shows up later, when a card is
// built from it.
std::string SampleFile(const char* relative) {
    std::ifstream in(std::string(IDENTO_SAMPLE_HALL) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A cut-down main window layout: the view plus the box that Card::kVipGroupView names.
constexpr char kMainLayout[] = R"(<kiv><view name="Main" width="800" height="600"/>
<box name="Control_VipBtn_Group" layout="horizontal" height="18"/></kiv>)";

// What the fake badge, VIP group and detail-panel manager were asked, one line per call.
struct Calls {
    // Static because the card creates the badge and the VIP group itself through their class ids,
    // so a test holds no pointer to them. SetUp empties the log; a test that cares about a later
    // phase empties it again.
    static inline std::vector<std::string> lines;
};

// Takes the place of the level badge under its real class id, so the card's own creation path runs
// unchanged.
class FakeBadge final
    : public ILogicObjectImpl<kPlatLevelInfoUIControllerClassId, 1, FakeBadge, IPlatLevelInfoUIController> {
public:
    // Logs just the own-player flag and answers success; the position and layout arguments are
    // dropped, so a wrong one would go unnoticed by these tests.
    bool Initialize(KIV::IControl*, const PlatLevelInfo*, int32_t, int32_t isSelf, int32_t, const char16_t*,
                    int32_t) override {
        Calls::lines.push_back("badge init " + std::to_string(isSelf));
        return true;
    }
    void Uninitialize() override { Calls::lines.push_back("badge uninit"); }
    // Reads the level out of the record without a null check, so the card has to pass one. With
    // the manager's level 12 on the own card the line is "badge level 12 1".
    bool SetPlatLevel(const PlatLevelInfo* record, int32_t, int32_t isSelf, int32_t, const char16_t*) override {
        Calls::lines.push_back("badge level " + std::to_string(record->Get<PlatLevelInfo::Level>()) + " " +
                               std::to_string(isSelf));
        return true;
    }
};

// Stands in for the VIP button group and logs its creation, its player and its destruction; the
// layout calls leave no trace.
class FakeVipGroup final : public ILogicObjectImpl<kVipInfoUIControllerClassId, 1, FakeVipGroup, IVipInfoUIController> {
public:
    bool Create(KIV::IControl*, int32_t kind, const char16_t*) override {
        Calls::lines.push_back("group create " + std::to_string(kind));
        return true;
    }
    // The four numbers follow the UIN, joined by commas: the own card without VIP gives "group
    // player 10001 0,-1,0,0", an annual-fee member "1,3,0,0".
    void SetPlayer(uint32_t uin, int32_t a, int32_t b, int32_t c, int32_t d) override {
        Calls::lines.push_back("group player " + std::to_string(uin) + " " + std::to_string(a) + "," +
                               std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d));
    }
    void RepositionVipTip() override {}
    void RefreshButtons() override {}
    int32_t LayoutButtons() override { return 0; }
    void Destroy() override { Calls::lines.push_back("group destroy"); }
};

// Lives in the fixture and is lent to the card through the manager mock; a logged UIN proves which
// player a click opened.
class FakeDetailPanels final : public testkit::FakeObject<IPlayerDetailPanelManager> {
public:
    bool Initialize() override { return true; }
    void Uninitialize() override {}
    void ShowPlayerDetailPanel(uint32_t uin) override { Calls::lines.push_back("detail " + std::to_string(uin)); }
};

// Records what the card reports to its owner. Its lines belong to the fixture and outlive a single
// card, so a test that makes several cards has to clear them between rounds.
class CardEvents final : public IEventImpl<IPlayerBriefPanelUIControllerEvent> {
public:
    void OnPanelLostFocus() override { lines.push_back("lost focus"); }
    void OnPanelMouseEnter() override { lines.push_back("enter"); }
    void OnPanelMouseLeave() override { lines.push_back("leave"); }
    std::vector<std::string> lines;
};

// Owns everything the card touches from outside, and holds at most one card. Tests change the
// answers of the mocks through the members and then create or refill the card.
class BriefCardTest : public HallTest {
protected:
    void SetUp() override {
        // The base comes first because the lines after it register things in the hall it sets up.
        HallTest::SetUp();
        Hall().Context().SetGDIResourceManager(&resources);
        Calls::lines.clear();
        // The card and its two child controllers are created by class id, so all three ids must be
        // known before the first Make.
        RegisterModuleClass<Card>(Card::kClassId);
        RegisterModuleClass<FakeBadge>(kPlatLevelInfoUIControllerClassId);
        RegisterModuleClass<FakeVipGroup>(kVipInfoUIControllerClassId);
        trindle::RegisterAvatarPanelClass();
        trindle::ClearAvatarPanelCalls();
        // A test may put another layout over this one, but it has to do so before it creates its
        // card.
        PutLayout(SampleFile("UI/PlayerBriefPanel.kiv"));
        drive.PutFile("Lumora/UI/LumoraMainUI.kiv", kMainLayout);
        Register(KIV::kRootViewLoaderId, &loader);
        Register(kIdentoManagerGlobalId, &manager);
        Register(kPlatMissionManagerGlobalId, &missions);
        missions.SetPlatLevelEnabled(1);
        // The clamp tests depend on exactly this desktop size.
        win::SetDesktopSize(1280, 800);
        // The texts are short formats the tests can predict: the family text with the value 77
        // becomes "family 77". The two certification texts for other players and the own one
        // differ, so a mix-up would show.
        for (auto [id, text] : std::initializer_list<std::pair<uint32_t, const char16_t*>>{
                 {Card::kTextFamily, u"family %u"},
                 {Card::kTextCertified, u"certified"},
                 {Card::kTextNotCertifiedOther, u"not certified"},
                 {Card::kTextNotCertifiedOwn, u"certify now"},
                 {Card::kTextResults, u"%u/%u/%u"},
                 {Card::kTextGlimvigorUnknown, u"unknown"},
                 {Card::kTextGlimvigorNone, u"get some"}})
            lmstring::SetString(id, text);

        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        // The mock fills a raw buffer, so the record is built locally and copied whole; the
        // caller's buffer must have room for brief.size() bytes.
        ON_CALL(manager, GetBaseBlock128(_)).WillByDefault(Invoke([](void* out) {
            IdentoBriefInfo brief;
            brief.Set<IdentoBriefInfo::Uin>(kOwnUin);
            brief.Set<IdentoBriefInfo::SummaryCount>(77);  // the family value
            brief.Set<IdentoBriefInfo::SexOneFlag>(1);
            brief.SetText<IdentoBriefInfo::NickName>(u"Me");
            std::memcpy(out, brief.data(), brief.size());
        }));
        ON_CALL(manager, GetCoinCount()).WillByDefault(Return(345));
        // Reads the member when the card asks, not when the mock is set up, so a test can change
        // the amount before it makes the next card. The cast keeps the bits of a negative amount,
        // and the -5 case relies on the card taking them as signed again.
        ON_CALL(manager, GetValue64()).WillByDefault(Invoke([this] { return static_cast<uint64_t>(glimvigor); }));
        // Hands out the address of the fixture's profile, not a copy, so texts a test writes into
        // ownProfile before creating the own card are what that card reads.
        ON_CALL(manager, GetAvatarProfile(_)).WillByDefault(Invoke([this](const AvatarProfileInfo** out) {
            *out = &ownProfile;
            return 1;
        }));
        // The source of the 12 in the expected "badge level 12 1" lines.
        ON_CALL(manager, GetNoticeBlock(_)).WillByDefault(Invoke([](void* out) {
            PlatLevelInfo level;
            level.Set<PlatLevelInfo::Level>(12);
            std::memcpy(out, level.data(), level.size());
            return true;
        }));
        ON_CALL(manager, GetPlayerDetailPanelManager(_))
            .WillByDefault(Invoke([this](boost::shared_ptr<IPlayerDetailPanelManager>& out) {
                // The empty deleter keeps the shared pointer from deleting a fixture member when
                // the card lets go of it.
                out = boost::shared_ptr<IPlayerDetailPanelManager>(&detailPanels, [](IPlayerDetailPanelManager*) {});
            }));
    }
    // Drops the card while the manager, loader and avatar class are still registered, because its
    // Destroy may need them; the registrations go next, then the hall.
    void TearDown() override {
        Drop();
        for (uint32_t id : {KIV::kRootViewLoaderId, kIdentoManagerGlobalId, kPlatMissionManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        trindle::UnregisterAvatarPanelClass();
        Hall().Context().SetGDIResourceManager(nullptr);
        HallTest::TearDown();
        // Counted after the hall is gone, so an avatar panel that something still holds fails the
        // test that leaked it. The windows are reset last.
        EXPECT_EQ(trindle::LiveAvatarPanelCount(), 0u);
        win::ResetWindows();
    }
    template <class T>
    void Register(uint32_t id, T* object) {
        // The cast picks the IObject base of the concrete type, which is the pointer the registry
        // takes.
        Hall().Objects().RegisterGlobalObject(id, static_cast<IObject*>(object));
    }
    void PutLayout(const std::string& text) { drive.PutFile("Lumora/UI/PlayerBriefPanel.kiv", text); }

    // Makes a card with the event sink attached but no window yet. It overwrites the card pointer
    // without releasing the old card, so a test must call Drop first when it already has one.
    Card* Make() {
        card = Create<Card>(Card::kClassId);
        EXPECT_TRUE(card);
        card->AddEventSink(&events, 0);
        return card;
    }
    // Passes neither block nor profile: for the own card the data comes from the manager mock.
    // Mode 0 and no room keys are what the own-card tests expect.
    bool CreateOwn(int32_t x = 100, int32_t y = 100) {
        Make();
        return card->Create(nullptr, true, nullptr, nullptr, 0, 0, kBriefCardNoRoomKey, kBriefCardNoRoomKey, x, y);
    }
    // Another player's data comes from the block, and the profile may be null. The mode decides
    // which boxes appear; the room keys 3 and 4 are arbitrary.
    bool CreateOther(const PlaymateCardBlock& block, const AvatarProfileInfo* profile, int32_t mode, int32_t x = 100,
                     int32_t y = 100) {
        Make();
        return card->Create(nullptr, false, &block, profile, mode, 0, 3, 4, x, y);
    }
    // Follows the order the card asks for: Destroy, then detach the sink, then the last release.
    // With no card it returns at once, so loops may call it before their first card and TearDown
    // may call it again.
    void Drop() {
        if (!card) return;
        card->Destroy();
        card->RemoveEventSink(&events);
        Release(card);
        card = nullptr;
    }

    // Goes through a room record, so nickname, UIN and flags land where the card reads them.
    // Family and status texts are not set here; tests that need them write them into the returned
    // block.
    static PlaymateCardBlock Block(uint32_t uin, uint32_t flags = 0, const std::u16string& nick = u"Other") {
        RoomPlayerInfo room;
        room.Set<RoomPlayerInfo::Uin>(uin);
        room.SetText<RoomPlayerInfo::NickName>(nick);
        room.Set<RoomPlayerInfo::FlagWord>(flags);
        return PlaymateCardBlock::FromRoomRecord(room);
    }
    // Every unit of a text field, with no terminator.
    template <class F>
    static void Fill(PlaymateCardBlock& block, char16_t c) {
        // The text has exactly kUnits units and is copied as raw bytes, two per unit, because the
        // point is to leave out the terminator that an ordinary text setter might add.
        const std::u16string text(F::kUnits, c);
        std::memcpy(block.bytes.data() + F::kOffset, text.data(), F::kUnits * 2);
    }
    // Flag and level are separate fields, which lets a test pair a set flag with level 0, a case
    // that must look like no VIP at all.
    static void SetVip(AvatarProfileInfo& profile, uint32_t vip, uint16_t level) {
        profile.Set<AvatarProfileInfo::VipFlag>(vip);
        profile.Set<AvatarProfileInfo::VipLevel>(level);
    }

    // Null before a successful Create and after Destroy, and Find does not check for it, so the
    // control helpers are for a card that has its window.
    KIV::IRootView* View() { return card->RootViewForTesting(); }
    KIV::IControl* Find(const char16_t* name) { return View()->FindControl(name); }
    std::string Text(const char16_t* name) { return Narrow(Find(name)->GetText()); }
    bool Shown(const char16_t* name) { return Find(name)->IsVisible() != 0; }
    // Fails the test when the control is missing or is no link, and then returns a default look,
    // so the comparisons after it may fail as well.
    kiv::LinkLook Look(const char16_t* name) {
        kiv::LinkLook look;
        EXPECT_TRUE(kiv::LinkLookOf(dynamic_cast<kiv::ControlBase*>(Find(name)), look));
        return look;
    }
    // A failed query leaves an empty rectangle at 0,0, which the size checks would catch.
    RECT Rect() {
        RECT rect{};
        (void)View()->GetViewRect(&rect);
        return rect;
    }
    kiv::ControlBase* Panel() { return dynamic_cast<kiv::ControlBase*>(Find(u"TransPanel_PlayerBriefPanel")); }

    // The card's grace time is measured against this clock, which moves only when a test advances
    // it.
    tessaly2::ScopedManualClock clock;
    win::ScopedTempDrive drive;
    gdi::CGDIResourceManager resources;
    kiv::CRootViewLoader loader;
    NiceMock<MockIdentoManager> manager;
    lumora::PlatMissionManagerStandIn missions;
    FakeDetailPanels detailPanels;
    AvatarProfileInfo ownProfile;
    int64_t glimvigor = 0;
    CardEvents events;
    // A plain counted reference: Make takes it and Drop gives it back.
    Card* card = nullptr;
};

// --- Creating and the own card ----------------------------------------------------------------------------

TEST_F(BriefCardTest, CreateNeedsAPlayerOrTheOwnCardAndTheLoader) {
    Make();
    // Another player's card with neither block nor profile names nobody, so Create refuses and
    // leaves no root view behind.
    EXPECT_FALSE(card->Create(nullptr, false, nullptr, nullptr, 1, 0, 1, 2, 10, 10));
    EXPECT_EQ(card->RootViewForTesting(), nullptr);
    Drop();
    // With the loader gone even a valid own card cannot build its window; it must fail the same
    // way, without a half-built view.
    Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
    EXPECT_FALSE(CreateOwn());
    EXPECT_EQ(card->RootViewForTesting(), nullptr);
}

TEST_F(BriefCardTest, TheOwnCardShowsTheOwnPlayersData) {
    // Written before CreateOwn because the card reads the profile while it is created. The text at
    // 8444 is expected in HyperLink_GameFeeling, the one at 8806 in HyperLink_Region.
    ownProfile.SetText<RecordText<8444, 51>>(u"Fun");
    ownProfile.SetText<RecordText<8806, 64>>(u"Harbour Town");
    ASSERT_TRUE(CreateOwn());
    EXPECT_TRUE(card->IsPanelVisible());
    EXPECT_EQ(card->PlayerForTesting().Get<RoomPlayerInfo::Uin>(), kOwnUin);
    EXPECT_EQ(card->PlayerForTesting().GetText<RoomPlayerInfo::NickName>(), u"Me");

    EXPECT_EQ(Text(u"HyperLink_NickName"), "Me(10001)");
    EXPECT_EQ(Look(u"HyperLink_NickName").normal, Card::kLinkColour);
    EXPECT_FALSE(Shown(u"Btn_Close"));
    EXPECT_FALSE(Shown(u"Box_VideoCertification"));
    EXPECT_TRUE(Shown(u"Box_Money"));
    EXPECT_EQ(Text(u"Label_Money"), "345");
    EXPECT_TRUE(Shown(u"Box_Family"));
    EXPECT_EQ(Text(u"HyperLink_Family"), "family 77");
    EXPECT_FALSE(Shown(u"Label_FamilyPosition"));
    EXPECT_EQ(Text(u"HyperLink_GameFeeling"), "Fun");
    EXPECT_EQ(Text(u"HyperLink_Region"), "Harbour Town");
    EXPECT_TRUE(Look(u"HyperLink_Region").enabled);
    EXPECT_EQ(Look(u"HyperLink_Region").normal, Card::kLinkColour);
    EXPECT_FALSE(Shown(u"Box_PlayerBriefPanel_GameInfo"));
    // Without VIP the own card keeps its VIP box (to offer the VIP pages) without the label.
    EXPECT_TRUE(Shown(u"Box_Vip"));
    EXPECT_FALSE(Shown(u"Label_Vip"));
    // The order shows two phases: badge and VIP group are created with the window, then filled
    // with the player. The -1 is the VIP level passed for a player who is no member.
    EXPECT_THAT(Calls::lines,
                ElementsAre("badge init 1", "group create 2", "badge level 12 1", "group player 10001 0,-1,0,0"));
    // The avatar shows the own UIN, male; the card fades in once.
    const auto shows = trindle::AvatarPanelCallsOf("ShowAvatar");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].uin, kOwnUin);
    EXPECT_EQ(shows[0].flagA, 1);
    ASSERT_EQ(kiv::TransitionsOf(Panel())->size(), 1u);
    EXPECT_EQ(kiv::TransitionsOf(Panel())->at(0).milliseconds, 500);
    EXPECT_EQ(kiv::TransitionCountsOf(Panel())->prepares, 1);
}

TEST_F(BriefCardTest, TheBottomRowDependsOnTheMode) {
    ASSERT_TRUE(CreateOwn());
    for (const char16_t* name : {u"Btn_Garden", u"Btn_Zone", u"Btn_TelluInfo", u"Btn_AddFriend"})
        EXPECT_FALSE(Shown(name)) << Narrow(name);
    // Visible on the own card while its four neighbours are hidden, so the row is filtered button
    // by button and not dropped as a whole.
    EXPECT_TRUE(Shown(u"Btn_ShowGameScore2"));
    Drop();

    ASSERT_TRUE(CreateOther(Block(kOtherUin), nullptr, 1));
    for (const char16_t* name : {u"Box_Bottom_Btns", u"Btn_Garden", u"Btn_Zone", u"Btn_TelluInfo", u"Btn_AddFriend"})
        EXPECT_TRUE(Shown(name)) << Narrow(name);
    EXPECT_TRUE(Shown(u"Btn_Close"));
    // The own player on a playmate's card cannot add himself; a player who hides his UIN loses
    // the whole row and the card its height.
    const PlaymateCardBlock own = Block(kOwnUin);
    // The UIN equals the manager's own one although isSelf is false, so the add-friend button must
    // be decided by comparing UINs and not by the flag.
    ASSERT_TRUE(card->ShowPlayer(false, &own, nullptr, -1, 10, 10));
    EXPECT_FALSE(Shown(u"Btn_AddFriend"));
    EXPECT_TRUE(Shown(u"Box_Bottom_Btns"));
    const PlaymateCardBlock hidden = Block(kOtherUin + 1, RoomPlayerInfo::kHideUinFlag);
    ASSERT_TRUE(card->ShowPlayer(false, &hidden, nullptr, -1, 10, 10));
    EXPECT_FALSE(Shown(u"Box_Bottom_Btns"));
    // The window shrinks by the hidden row: 180 - 30 = 150.
    EXPECT_EQ(Rect().bottom - Rect().top, kHeight - kRowHeight);
    // Hidden already: showing another such player does not shrink the card again.
    const PlaymateCardBlock hiddenToo = Block(kOtherUin + 2, RoomPlayerInfo::kHideUinFlag);
    ASSERT_TRUE(card->ShowPlayer(false, &hiddenToo, nullptr, -1, 10, 10));
    // Still 150 and not 120: ShowBox answers 0 for a box that is already as asked, so the row's
    // height is taken off once.
    EXPECT_EQ(Rect().bottom - Rect().top, kHeight - kRowHeight);
}

// --- The nickname, Glimvigor and game feeling ----------------------------------------------------------------

TEST_F(BriefCardTest, NickNameTextAndColoursFollowTheFlagsAndTheVipLevel) {
    struct Case {
        const char* what;
        uint32_t flags;
        bool profile;
        uint32_t vip;
        uint16_t level;
        // "(@)" marks a row that expects the player's UIN in brackets, filled in when the row runs
        // because the UIN changes with each row.
        std::string text;  // after the nickname
        COLORREF colour, firstEffect, secondEffect;
        int32_t state;
    };
    const COLORREF none = kiv::kNoEffect;
    // The rows run in order on one card, and some depend on the row before. Level 7 leaves the
    // normal colour alone, so it still shows the VIP colour that level 6 set, but the first effect
    // is cleared. Level 9 keeps the grey of the hidden player shown just before it. Levels 1 to 6
    // use the first effect, 7 and 9 the second.
    const Case cases[] = {
        {"hidden UIN", RoomPlayerInfo::kHideUinFlag, true, 0, 0, "([-])", Card::kGreyColour, none, none, 0},
        {"plain player", 0, true, 0, 0, "(@)", Card::kLinkColour, none, none, 1},
        {"VIP flag with level 0", 0, true, 1, 0, "(@)", Card::kLinkColour, none, none, 1},
        {"VIP level 1", 0, true, 1, 1, "(@)", Card::kVipNameColour, Card::kVipEffectColour, none, 1},
        {"VIP level 6", 0, true, 1, 6, "(@)", Card::kVipNameColour, Card::kVipEffectColour, none, 1},
        // The glow of the last player is gone: the look starts plain for everyone.
        {"VIP level 7", 0, true, 1, 7, "(@)", Card::kVipNameColour, none, Card::kVipEffectColour, 1},
        {"VIP level 9 after a hidden UIN", 0, true, 1, 9, "(@)", Card::kGreyColour, none, Card::kVipEffectColour, 1},
        {"changed without a profile", 0, false, 0, 0, "(@)", Card::kGreyColour, none, none, 0},
    };
    ASSERT_TRUE(CreateOther(Block(kOtherUin), nullptr, 1));
    // Counts up so that a row is a new player to the card; with an unchanged UIN and no profile
    // the card would keep the old nickname. The first row shows 20003.
    uint32_t uin = kOtherUin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "VIP level 9 after a hidden UIN") {
            // This extra player takes a UIN of his own, so the row itself runs with the next one.
            // His hidden UIN turns the link grey, which the level 9 row must then leave as it is.
            const PlaymateCardBlock hidden = Block(++uin, RoomPlayerInfo::kHideUinFlag);
            AvatarProfileInfo plain;
            ASSERT_TRUE(card->ShowPlayer(false, &hidden, &plain, -1, 10, 10));
        }
        AvatarProfileInfo profile;
        SetVip(profile, c.vip, c.level);
        const PlaymateCardBlock block = Block(++uin, c.flags);
        // The last row passes no profile: the new player's name appears, but the link stays grey
        // and disabled.
        ASSERT_TRUE(card->ShowPlayer(false, &block, c.profile ? &profile : nullptr, -1, 10, 10));
        std::string expected = c.text;
        if (expected == "(@)") expected = "(" + std::to_string(uin) + ")";
        EXPECT_EQ(Text(u"HyperLink_NickName"), "Other" + expected);
        const kiv::LinkLook look = Look(u"HyperLink_NickName");
        EXPECT_EQ(look.normal, c.colour);
        EXPECT_EQ(look.firstEffect, c.firstEffect);
        EXPECT_EQ(look.secondEffect, c.secondEffect);
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(look.enabled, c.state == 1);
    }
}

TEST_F(BriefCardTest, TheSamePlayerWithoutAProfileKeepsHisNickName) {
    AvatarProfileInfo profile;
    ASSERT_TRUE(CreateOther(Block(kOtherUin, 0, u"First"), &profile, 1));
    const PlaymateCardBlock renamed = Block(kOtherUin, 0, u"Renamed");
    // Same UIN and no profile means neither a new player nor fresh data, so the text and the
    // enabled link from the first call stay, even though the block carries another name.
    ASSERT_TRUE(card->ShowPlayer(false, &renamed, nullptr, -1, 10, 10));
    EXPECT_EQ(Text(u"HyperLink_NickName"), "First(20002)");
    EXPECT_EQ(Look(u"HyperLink_NickName").state, 1);
}

TEST_F(BriefCardTest, TheOwnGlimvigorShowsItsAmountOrAnOffer) {
    struct Case {
        int64_t amount;
        std::string text;
        int32_t state;
        COLORREF colour;
    };
    // A negative amount means unknown, zero turns the text into an enabled link, and a positive
    // amount is plain grey text. 5000000000 does not fit 32 bits and would come out as 705032704
    // if it were cut to them.
    const Case cases[] = {
        {-5, "unknown", 0, Card::kGreyColour},
        {0, "get some", 1, Card::kLinkColour},
        {42, "42", 0, Card::kGreyColour},
        {5000000000LL, "5000000000", 0, Card::kGreyColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Set before the card is made, because the card asks the manager for the amount while it
        // fills itself.
        glimvigor = c.amount;
        Drop();
        ASSERT_TRUE(CreateOwn());
        EXPECT_TRUE(Shown(u"Box_Glimvigor"));
        EXPECT_EQ(Text(u"HyperLink_Glimvigor"), c.text);
        EXPECT_EQ(Look(u"HyperLink_Glimvigor").state, c.state);
        EXPECT_EQ(Look(u"HyperLink_Glimvigor").normal, c.colour);
    }
    // Other players' cards have no Glimvigor box.
    Drop();
    AvatarProfileInfo profile;
    // The profile does carry an amount, so the hidden box shows that the card goes by whose card
    // it is and not by whether there is a value.
    profile.Set<AvatarProfileInfo::GlimvigorAmount>(9);
    ASSERT_TRUE(CreateOther(Block(kOtherUin), &profile, 1));
    EXPECT_FALSE(Shown(u"Box_Glimvigor"));
}

TEST_F(BriefCardTest, GameFeelingLosesTrailingBlanksAndTakesTheLookOfItsMode) {
    struct Case {
        int32_t mode;
        std::u16string feeling;
        bool shown;
        std::string text;
        int32_t style, height, state;
    };
    // Spaces and tabs are cut at the end alone: "Fun  to play  " keeps its two inner blanks. A
    // text of nothing but blanks becomes empty and hides the link, as an empty one does. The own
    // card gets a line of height 22, mode 1 a height of 44 and an enabled link.
    const Case cases[] = {
        {0, u"Fun  \t ", true, "Fun", 4, 22, 0},
        {1, u"Fun  to play  ", true, "Fun  to play", 0, 44, 1},
        {1, u"   ", false, "", 0, 0, 0},
        {2, u"", false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Drop();
        AvatarProfileInfo profile;
        profile.SetText<RecordText<8444, 51>>(c.feeling);
        if (c.mode == 0) {
            // The own card takes its profile from the manager and not from an argument, so the
            // text has to go there.
            ownProfile = profile;
            ASSERT_TRUE(CreateOwn());
        } else {
            ASSERT_TRUE(CreateOther(Block(kOtherUin), &profile, c.mode));
        }
        EXPECT_EQ(Shown(u"HyperLink_GameFeeling"), c.shown);
        // The look of a hidden link is left unspecified, so it is not compared.
        if (!c.shown) continue;
        EXPECT_EQ(Text(u"HyperLink_GameFeeling"), c.text);
        const kiv::LinkLook look = Look(u"HyperLink_GameFeeling");
        EXPECT_EQ(look.textStyle, c.style);
        EXPECT_EQ(look.width, 0);
        EXPECT_EQ(look.height, c.height);
        EXPECT_EQ(look.state, c.state);
    }
}

// --- The record's texts ---------------------------------------------------------------------------------------

TEST_F(BriefCardTest, ExtensionTextsWithoutTerminatorAreCutWithinTheirFields) {
    PlaymateCardBlock block = Block(kOtherUin);
    Fill<PlaymateCardBlock::FamilyPosition>(block, u'p');
    Fill<PlaymateCardBlock::FamilyName>(block, u'n');
    Fill<PlaymateCardBlock::GameStatusText>(block, u's');
    // Filled to the last unit: no terminator anywhere in the three fields.
    using PositionEnd = RecordField<uint16_t, PlaymateCardBlock::FamilyPosition::kEnd - 2>;
    using StatusEnd = RecordField<uint16_t, PlaymateCardBlock::GameStatusText::kEnd - 2>;
    // Proves that the fill reached the last unit of the field; with a terminator left there the
    // test would pass without testing the cut.
    ASSERT_EQ(block.Get<PositionEnd>(), u'p');
    ASSERT_EQ(block.Get<StatusEnd>(), u's');
    FakePlayerInfoDataProxy proxy;
    // Make and Create are called separately because the proxy has to be handed over between them,
    // which CreateOther leaves no room for.
    Make();
    card->SetPlayerInfoDataProxy(&proxy);
    ASSERT_TRUE(card->Create(nullptr, false, &block, nullptr, 2, 0, 3, 4, 10, 10));
    // The text ends at 127 characters although the field has no terminator. A copy that looked for
    // one would run on into the bytes behind the field.
    EXPECT_EQ(Text(u"HyperLink_Family"), std::string(127, 'n'));
    EXPECT_EQ(Text(u"Label_FamilyPosition"), std::string(127, 'p'));
    EXPECT_EQ(Text(u"HyperLink_GameStatus"), std::string(127, 's'));
    EXPECT_TRUE(Shown(u"Box_Family"));
    EXPECT_TRUE(Shown(u"Box_GameStatus"));
}

// --- Placing, failing steps, appearing -------------------------------------------------------------------------

TEST_F(BriefCardTest, TheCardIsKeptOnTheScreenOnlyForNonNegativeCoordinates) {
    struct Case {
        int32_t x, y;
        int32_t left, top;
    };
    // The right and bottom edges are pulled in: x 1270 becomes 1280 - 300 = 980, y 790 becomes 800
    // - 180 = 620. One negative coordinate is enough to leave the card unmoved on both axes, so
    // {-1, 100} does not even take the valid y.
    const Case cases[] = {
        {100, 100, 100, 100},
        {1280 - kWidth, 100, 1280 - kWidth, 100},  // touching the edge already
        {1280 - 10, 100, 1280 - kWidth, 100},
        {100, 790, 100, 800 - kHeight},
        {1275, 799, 1280 - kWidth, 800 - kHeight},
        {-1, 100, 50, 60},  // left where it was
        {100, -1, 50, 60},
        {-20, -20, 50, 60},
    };
    ASSERT_TRUE(CreateOwn(50, 60));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Puts the card back to 50,60 before each case; otherwise the negative cases would find it
        // wherever the last case had left it.
        ASSERT_TRUE(card->ShowPlayer(true, nullptr, nullptr, -1, 50, 60));
        ASSERT_TRUE(card->ShowPlayer(true, nullptr, nullptr, -1, c.x, c.y));
        EXPECT_EQ(Rect().left, c.left);
        EXPECT_EQ(Rect().top, c.top);
        EXPECT_EQ(Rect().right - Rect().left, kWidth);
    }
}

TEST_F(BriefCardTest, TheClampCountsTheHeightTheGameStatusAdds) {
    PlaymateCardBlock block = Block(kOtherUin);
    block.SetText<PlaymateCardBlock::GameStatusText>(u"Playing");
    // The status box makes the card 200 high, so its top must be 600. Clamping with the plain
    // height would give 620 and push the last 20 pixels below the desktop.
    ASSERT_TRUE(CreateOther(block, nullptr, 1, 100, 790));
    EXPECT_EQ(Rect().bottom - Rect().top, kHeight + kStatusHeight);
    EXPECT_EQ(Rect().top, 800 - kHeight - kStatusHeight);
}

TEST_F(BriefCardTest, AMissingRequiredControlStopsTheLaterStepsAndTheCardIsMovedButNotShown) {
    std::string layout = SampleFile("UI/PlayerBriefPanel.kiv");
    const std::string family = "name=\"Box_Family\"";
    // Renames the control so that the card's lookup by name fails. Should the sample layout lose
    // this attribute, replace throws on the failed find, and the test stops instead of passing for
    // the wrong reason.
    layout.replace(layout.find(family), family.size(), "name=\"Box_Family_Gone\"");
    PutLayout(layout);
    Make();
    // Create succeeds because the window was built; that the filling stopped shows in the
    // visibility. ShowPlayer further down answers false for the same failure.
    EXPECT_TRUE(card->Create(nullptr, true, nullptr, nullptr, 0, 0, 1, 2, 500, 400));
    EXPECT_FALSE(card->IsPanelVisible());
    EXPECT_EQ(Rect().left, 500);
    EXPECT_EQ(Rect().top, 400);
    // The coins step ran; the bottom row after the family never did, nor the texts and the VIP.
    EXPECT_TRUE(Shown(u"Box_Money"));
    // The own card normally hides this button, so finding it visible proves that the bottom-row
    // step was not reached.
    EXPECT_TRUE(Shown(u"Btn_Garden"));
    EXPECT_EQ(Text(u"HyperLink_Region"), "");
    // The badge already has its level, but no "group player" line follows, since the VIP step
    // comes after the one that failed.
    EXPECT_THAT(Calls::lines, ElementsAre("badge init 1", "group create 2", "badge level 12 1"));
    EXPECT_FALSE(card->ShowPlayer(true, nullptr, nullptr, -1, 20, 30));
    EXPECT_EQ(Rect().left, 20);
    EXPECT_TRUE(kiv::TransitionsOf(Panel())->empty());
}

// A call with only a profile refreshes the player shown: its mode counts, and the texts of the
// last block (family, game status) stay. Only a card that never had a player refuses it.
TEST_F(BriefCardTest, AProfileAloneRefreshesThePlayerShownInTheModeItAsks) {
    PlaymateCardBlock block = Block(kOtherUin);
    block.SetText<PlaymateCardBlock::FamilyName>(u"Sailors");
    block.SetText<PlaymateCardBlock::FamilyPosition>(u"Mate");
    block.SetText<PlaymateCardBlock::GameStatusText>(u"At sea");
    // The block's texts are kept from this call even though mode 1 does not show the family; the
    // later call in mode 2 finds them.
    ASSERT_TRUE(CreateOther(block, nullptr, 1));
    EXPECT_FALSE(Shown(u"Box_Family"));  // mode 1 shows no family

    AvatarProfileInfo profile;
    profile.SetText<RecordText<8806, 64>>(u"Harbour Town");
    SetVip(profile, 1, 7);
    // No block comes with this call, so UIN and nickname are those of the player shown, while
    // region and VIP look come from the new profile.
    ASSERT_TRUE(card->ShowPlayer(false, nullptr, &profile, 2, 10, 10));
    EXPECT_EQ(card->ModeForTesting(), 2);
    EXPECT_EQ(card->PlayerForTesting().Get<RoomPlayerInfo::Uin>(), kOtherUin);
    EXPECT_EQ(Text(u"HyperLink_NickName"), "Other(20002)");
    EXPECT_EQ(Look(u"HyperLink_NickName").secondEffect, Card::kVipEffectColour);
    EXPECT_EQ(Text(u"HyperLink_Region"), "Harbour Town");
    EXPECT_TRUE(Shown(u"Box_Family"));
    EXPECT_EQ(Text(u"HyperLink_Family"), "Sailors");
    EXPECT_EQ(Text(u"Label_FamilyPosition"), "Mate");
    EXPECT_EQ(Text(u"HyperLink_GameStatus"), "At sea");
    EXPECT_TRUE(card->IsPanelVisible());
    Drop();

    // A card whose only record names no player has nothing to refresh; the mode is still taken.
    ASSERT_TRUE(CreateOther(Block(0), nullptr, 1));
    EXPECT_FALSE(card->ShowPlayer(false, nullptr, &profile, 2, 10, 10));
    // The mode is stored before the missing player is noticed, so a refused call changes it too.
    EXPECT_EQ(card->ModeForTesting(), 2);
}

TEST_F(BriefCardTest, ACardWhosePanelDoesNotLayOutIsNotShown) {
    ASSERT_TRUE(CreateOther(Block(kOtherUin), nullptr, 1));
    // Hidden first, so that the checks below see whether the refused call brought the card up, not
    // that it was up before.
    card->HidePanel(0);
    Panel()->RefuseLayout(true);
    const PlaymateCardBlock next = Block(kOtherUin + 1);
    EXPECT_FALSE(card->ShowPlayer(false, &next, nullptr, -1, 10, 10));
    EXPECT_FALSE(View()->IsViewVisible());
    EXPECT_FALSE(card->IsPanelVisible());
    Panel()->RefuseLayout(false);
    // The same call works once the panel lays out again: the failure leaves no lasting state
    // behind.
    EXPECT_TRUE(card->ShowPlayer(false, &next, nullptr, -1, 10, 10));
    EXPECT_TRUE(View()->IsViewVisible());
}

// The root control answers whether the card is visible, not the view: a hidden root control in a
// shown window is a card not shown.
TEST_F(BriefCardTest, TheRootControlSaysWhetherTheCardIsVisible) {
    ASSERT_TRUE(CreateOwn());
    ASSERT_TRUE(card->IsPanelVisible());
    // Goes around HidePanel on purpose, so that view and root control disagree.
    View()->GetRootControl()->Hide(0);
    EXPECT_TRUE(View()->IsViewVisible());
    EXPECT_FALSE(card->IsPanelVisible());
    View()->GetRootControl()->Show(0);
    EXPECT_TRUE(card->IsPanelVisible());
    card->HidePanel(0);
    EXPECT_FALSE(card->IsPanelVisible());
}

// One table of own VIP states for the card, the own detail panel, the VIP button group and the VIP
// tip: an unknown status gives the own card no member marks and no annual-fee flag.
TEST_F(BriefCardTest, TheOwnVipStatesReadAsEverywhereElse) {
    // The real helper classes are used here instead of a mock, so the states pass through the same
    // reading code as in the program.
    RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
    RegisterModuleClass<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
    for (const viptest::OwnVipState& state : viptest::OwnVipStates()) {
        auto* vip = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_TRUE(vip);
        viptest::Enter(*vip, state);
        // The mock hands out a bare pointer, so the helper has to outlive the card: at the end of
        // the round Drop comes before Release.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(vip));
        Calls::lines.clear();
        trindle::ClearAvatarPanelCalls();
        ASSERT_TRUE(CreateOwn()) << state.what;
        EXPECT_EQ(Shown(u"Label_Vip"), state.member) << state.what;
        // A member passes his annual-fee flag and level 3, for example "1,3,0,0"; for everyone
        // else the flag is 0 and the level -1.
        const std::string player = state.member ? std::string(state.annual ? "1" : "0") + ",3,0,0" : "0,-1,0,0";
        EXPECT_THAT(Calls::lines, ::testing::Contains("group player 10001 " + player)) << state.what;
        const auto shows = trindle::AvatarPanelCallsOf("ShowAvatar");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].flagB, state.member ? 1 : 0) << state.what;
        Drop();
        Release(vip);
    }
}

TEST_F(BriefCardTest, InRoomModeThreeTheCardTakesTheForegroundWithAttachedInput) {
    const HWND hall = win::CreateWindowExW(0, u"hall", u"", 0x10000000u, 0, 0, 100, 100, nullptr);
    ASSERT_TRUE(win::SetForegroundWindow(hall));
    // Gives the foreground window to another thread, which is what makes the card attach its
    // input; the card's own thread is 1 in the calls below.
    win::SetWindowThreadForTesting(hall, 7);
    const PlaymateCardBlock block = Block(kOtherUin);
    ASSERT_TRUE(CreateOther(block, nullptr, 1));
    // A shown card would not have to appear again, so it is hidden, and the calls made so far are
    // drained to leave the log to the next show.
    card->HidePanel(0);
    (void)win::TakeWindowCalls();
    (void)win::TakeWindowPosCalls();

    ASSERT_TRUE(card->ShowPlayer(false, &block, nullptr, 3, 10, 10));
    // The attachment must come before SetForegroundWindow and be undone afterwards: Windows may
    // refuse the foreground to a thread that does not share input with its present owner, and
    // input left attached would tie the two threads together.
    EXPECT_THAT(win::TakeWindowCalls(),
                ElementsAre("AttachThreadInput 1 7 1", "SetWindowPos", "SetForegroundWindow", "SetActiveWindow",
                            "ShowWindow 5", "ShowWindow 5", "AttachThreadInput 1 7 0", "ShowWindow 5"));
    const auto placements = win::TakeWindowPosCalls();
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].insertAfter, win::HWND_TOPMOST);
    // Size and position are excluded, so this call changes the stacking order and visibility
    // without undoing the placement.
    EXPECT_EQ(placements[0].flags, win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_SHOWWINDOW);
    EXPECT_EQ(win::GetForegroundWindow(), View()->GetHWND());

    // Other modes only make it top-most, without taking the foreground.
    card->HidePanel(0);
    (void)win::TakeWindowCalls();
    ASSERT_TRUE(card->ShowPlayer(false, &block, nullptr, 1, 10, 10));
    // The show flag is missing from the placement here and no input is attached, so the hall keeps
    // the foreground.
    EXPECT_THAT(win::TakeWindowCalls(), ElementsAre("ShowWindow 5", "SetWindowPos", "ShowWindow 5"));
    EXPECT_EQ(win::TakeWindowPosCalls().at(0).flags, win::SWP_NOSIZE | win::SWP_NOMOVE);
}

// --- Focus, pointer and the hall's broadcast ---------------------------------------------------------------------

TEST_F(BriefCardTest, ADeactivationWithinTheGraceTakesTheFocusBackLaterOnesAreReported) {
    struct Case {
        uint32_t after;
        bool reported;
    };
    // The limit is inclusive: with kFocusGraceMs at 100, a deactivation after exactly 100 ms is
    // still taken back, and one after 101 ms is reported.
    for (const Case& c : {Case{0, false}, Case{100, false}, Case{101, true}, Case{5000, true}}) {
        SCOPED_TRACE(c.after);
        Drop();
        ASSERT_TRUE(CreateOwn());
        // Activated first and the log drained, so that what is counted below is the answer to the
        // deactivation alone.
        kiv::ActivateView(View(), true);
        (void)win::TakeWindowCalls();
        clock->Advance(c.after);
        Deliver([&] { kiv::ActivateView(View(), false); });
        EXPECT_EQ(events.lines.size(), c.reported ? 1u : 0u);
        const auto calls = win::TakeWindowCalls();
        // The two outcomes exclude each other: within the grace there is one window call to take
        // the focus and no event, later one event and no window call.
        EXPECT_EQ(calls.size(), c.reported ? 0u : 1u);
        if (!c.reported) {
            EXPECT_EQ(win::GetActiveWindow(), View()->GetHWND());
        }
        EXPECT_TRUE(card->IsPanelVisible());  // the card never hides itself
        // The sink outlives the card of this round, so its lines would be counted again in the
        // next one.
        events.lines.clear();
    }
    // A hidden card ignores deactivation.
    card->HidePanel(0);
    kiv::ActivateView(View(), true);
    // Well past the grace, so a visible card would report this; silence can therefore come only
    // from its being hidden.
    clock->Advance(1000);
    kiv::ActivateView(View(), false);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(BriefCardTest, PointerEntryAndExitAreReported) {
    ASSERT_TRUE(CreateOwn());
    Deliver([&] { kiv::HoverView(View(), true); });
    Deliver([&] { kiv::HoverView(View(), false); });
    EXPECT_THAT(events.lines, ElementsAre("enter", "leave"));
    EXPECT_TRUE(card->IsPanelVisible());
}

TEST_F(BriefCardTest, IsMouseOverLooksAtTheCursorInTheShownCard) {
    ASSERT_TRUE(CreateOwn(200, 100));
    (void)win::SetCursorPos(210, 110);
    EXPECT_TRUE(card->IsMouseOver());
    (void)win::SetCursorPos(200 + kWidth, 110);
    // x 500 is the first column outside a card that spans 200 to 499, so the right edge does not
    // belong to it.
    EXPECT_FALSE(card->IsMouseOver());
    (void)win::SetCursorPos(210, 110);
    // The cursor is back at the point that counted before; hiding alone must change the answer.
    card->HidePanel(0);
    EXPECT_FALSE(card->IsMouseOver());
}

TEST_F(BriefCardTest, TheHallsHideBroadcastHidesTheCardItsShowBroadcastDoesNotBringItBack) {
    ASSERT_TRUE(CreateOwn());
    // Fired through the hall's producer and not by calling the card, so the test also covers the
    // card's subscription to that event.
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnHide); });
    EXPECT_FALSE(card->IsPanelVisible());
    // The broadcast hides without a fade, which stops a running transition; the own card had
    // started its fade-in.
    EXPECT_EQ(kiv::TransitionCountsOf(Panel())->stops, 1);
    Deliver([&] { Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); });
    EXPECT_FALSE(card->IsPanelVisible());
}

TEST_F(BriefCardTest, HidePanelFadesOutOnlyWhenAsked) {
    const PlaymateCardBlock block = Block(kOtherUin);
    ASSERT_TRUE(CreateOther(block, nullptr, 1));
    ASSERT_TRUE(kiv::TransitionsOf(Panel())->empty());  // only the own card fades in
    // A fade starts one new transition and stops none, yet the card counts as hidden at once and
    // not after the 500 ms.
    card->HidePanel(1);
    EXPECT_FALSE(card->IsPanelVisible());
    ASSERT_EQ(kiv::TransitionsOf(Panel())->size(), 1u);
    EXPECT_EQ(kiv::TransitionsOf(Panel())->at(0).milliseconds, 500);
    EXPECT_EQ(kiv::TransitionsOf(Panel())->at(0).mode, 0);
    EXPECT_EQ(kiv::TransitionCountsOf(Panel())->stops, 0);

    ASSERT_TRUE(card->ShowPlayer(false, &block, nullptr, -1, 10, 10));
    card->HidePanel(0);
    EXPECT_FALSE(card->IsPanelVisible());
    // Still the one transition from the fade-out: neither showing another player's card nor hiding
    // it at once adds one.
    EXPECT_EQ(kiv::TransitionsOf(Panel())->size(), 1u);
    EXPECT_EQ(kiv::TransitionCountsOf(Panel())->stops, 1);
    // Hidden already: nothing more.
    card->HidePanel(0);
    // Both ways of hiding return early on a hidden card, so a late second call can neither restart
    // the fade nor stop a transition.
    card->HidePanel(1);
    EXPECT_EQ(kiv::TransitionCountsOf(Panel())->stops, 1);
    EXPECT_EQ(kiv::TransitionsOf(Panel())->size(), 1u);
}

// --- Clicks on the card -------------------------------------------------------------------------------------------

TEST_F(BriefCardTest, TheNickNameAndTheAvatarOpenTheCardPlayersDetailPanel) {
    // An empty profile is enough to enable the nickname link; a new player without one gets a
    // disabled link.
    AvatarProfileInfo profile;
    ASSERT_TRUE(CreateOther(Block(kOtherUin), &profile, 1));
    Calls::lines.clear();
    Deliver([&] { ASSERT_TRUE(kiv::Click(Find(u"HyperLink_NickName"))); });
    Deliver([&] { (void)trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::Click); });
    Deliver([&] { (void)trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::Loaded); });
    Deliver([&] { (void)trindle::FireAvatarPanelEvent(trindle::AvatarPanelEvent::DoubleClick); });
    // Three lines for four events: the nickname, the avatar's click and its double click open the
    // panel, while the loaded event does nothing.
    EXPECT_THAT(Calls::lines, ElementsAre("detail 20002", "detail 20002", "detail 20002"));
    // The close button hides the card through the same click path.
    Deliver([&] { ASSERT_TRUE(kiv::Click(Find(u"Btn_Close"))); });
    EXPECT_FALSE(card->IsPanelVisible());
}

TEST_F(BriefCardTest, DestroyTakesTheCardApartAndLeavesNothingBehind) {
    ASSERT_TRUE(CreateOwn());
    Calls::lines.clear();
    card->Destroy();
    // The VIP group goes before the badge, the reverse of the order in which they were created.
    EXPECT_THAT(Calls::lines, ElementsAre("group destroy", "badge uninit"));
    EXPECT_EQ(trindle::AvatarPanelCallsOf("DestroyPanel").size(), 1u);
    EXPECT_EQ(card->RootViewForTesting(), nullptr);
    EXPECT_FALSE(card->IsPanelVisible());
    // After Destroy there is no window to fill, so ShowPlayer refuses; it does not build a new
    // one.
    EXPECT_FALSE(card->ShowPlayer(true, nullptr, nullptr, 0, 10, 10));
    card->RemoveEventSink(&events);
    Release(card);
    // Done by hand instead of through Drop because the card is already destroyed; the null pointer
    // makes TearDown's Drop return at once.
    card = nullptr;
    // Counted here, right after the last release, so that a root view still held by the card's
    // parts is not hidden by the later teardown.
    EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
}

}  // namespace
