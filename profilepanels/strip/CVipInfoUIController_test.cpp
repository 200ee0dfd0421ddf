/*
 * Loads the VIP button group into a small view and checks which buttons it shows, what it asks of
 * its data sources and what clicks and pointer moves set off. A test fills the helper's texts and
 * flags, makes a group of some kind and calls SetPlayer; the own uin leads to the self helper,
 * another uin to the room VIP object. The buttons belong to the view and outlive a group, so
 * visibility and recorded tooltips carry over between groups within one test. The recorders' state
 * is partly static, so SetUp resets it and tests clear it again just before the step they measure.
 */
#include "profilepanels/strip/CVipInfoUIController.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "ownplayer/interfaces/IIdentoUIController.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/vip/testing/OwnVipStates.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/dunvel/RoomVipInfo.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/strip/testing/StripTestSupport.h"
#include "sysmsg/standin/RecordingSystemMessageManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;
using Group = CVipInfoUIController;
using striptest::Bitmap;
using striptest::Narrow;
using TipCalls = striptest::RecordingTipController;

// The manager answers GetUin with this value, so SetPlayer takes the own-player path for it and
// the room path for a different uin.
constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kOtherUin = 20002;

// Every button starts hidden, as in the hall's layouts; widths 20, 18, 30, 40, 50, 60, 70 in
// layout order, spacing 3.
constexpr char kLayout[] = R"(<kiv><view name="Card" width="400" height="60">
  <box name="Host" width="400" height="30">
    <box name="Box_VipBtn_Group" layout="horizontal" spacing="3" width="300" height="20">
      <imagebtn name="Btn_VipInfo_Vip" width="20" height="16" visible="0"/>
      <imagebtn name="Btn_VipInfo_AnnualFee" width="18" height="16" visible="0"/>
      <imagebtn name="Btn_VipInfo_NotVip" width="30" height="16" visible="0"/>
      <imagebtn name="Btn_VipInfo_OpenVip" width="40" height="16" visible="0"/>
      <imagebtn name="Btn_VipInfo_OpenAnnualFee" width="50" height="16" visible="0"/>
      <imagebtn name="Btn_VipInfo_RenewVip" width="60" height="16" visible="0"/>
      <imagebtn name="Btn_VipInfo_UpgradeVip" width="70" height="16" visible="0"/>
    </box>
    <hyperlink name="HyperLink_NotVipGuide" width="60" height="16" visible="0"/>
  </box>
</view></kiv>)";

class VipInfoUIControllerTest : public HallTest {
protected:
    // The files go onto the drive and the globals are registered before the view is loaded,
    // because LoadRootView reads Card.kiv from that drive and the group needs its managers later.
    void SetUp() override {
        HallTest::SetUp();
        // The calls and the answer are static members of the recorder, so without this reset one
        // test would see what the test before it left behind.
        TipCalls::calls.clear();
        TipCalls::initAnswer = 1;
        dunvel::RegisterClasses();
        dunvel::ClearRoomVipCalls();
        dunvel::SetRoomVipInitializeFails(false);
        RegisterModuleClass<CVipInfoUIController>(kVipInfoUIControllerClassId);
        RegisterModuleClass<striptest::RecordingTipController>(kVipTipControllerClassId);
        drive.PutFile("Lumora/UI/Card.kiv", kLayout);
        drive.PutFile("Lumora/Res/vip.bmp", Bitmap(16, 16));
        drive.PutFile("Lumora/Res/annual.bmp", Bitmap(14, 16));
        drive.PutFile("Lumora/Res/roomvip/vip_3.png", Bitmap(16, 16));
        drive.PutFile("Lumora/Res/roomvip/annual.png", Bitmap(14, 16));
        // These registrations hand out plain addresses of fixture members; TearDown takes each of
        // them back before the fixture goes.
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        // The default for own-player tests is the fake helper; a later ON_CALL in a test takes
        // precedence over it.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&self));
        view = loader.LoadRootView(u"UI\\Card.kiv", nullptr, 0, 0);
        ASSERT_TRUE(view);
        (void)view->CreateViewWindow(nullptr);
    }
    // The group goes first because it works on controls of the view, then the view, and only then
    // the globals and classes that both were made with.
    void TearDown() override {
        Drop();
        view.reset();
        Hall().Objects().UnregisterGlobalObject(kSystemMessageManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
        dunvel::UnregisterClasses();
        HallTest::TearDown();
    }

    // Replaces the current group, so there is at most one at a time. The null suffix makes it look
    // for the plain control names of the layout. The returned pointer stays the fixture's: callers
    // must not release it.
    Group* Make(int32_t kind) {
        Drop();
        group = Create<Group>(kVipInfoUIControllerClassId);
        EXPECT_TRUE(group);
        EXPECT_TRUE(group->Create(view->FindControl(u"Host"), kind, nullptr));
        return group;
    }
    // Destroy comes before the reference is given back. Clearing the pointer makes a second call
    // harmless, which matters because Make, the tests and TearDown each call this without asking
    // whether a group exists.
    void Drop() {
        if (!group) return;
        group->Destroy();
        Release(group);
        group = nullptr;
    }
    KIV::IControl* Button(Group::Button which) { return view->FindControl(Group::kButtonNames[which]); }
    KIV::IControl* Guide() { return view->FindControl(Group::kGuideLinkName); }
    // Looks the buttons up by their plain names, so copies loaded with a suffix are not counted.
    std::set<Group::Button> Shown() {
        std::set<Group::Button> shown;
        for (size_t i = 0; i < Group::kButtonCount; ++i)
            if (Button(static_cast<Group::Button>(i))->IsVisible()) shown.insert(static_cast<Group::Button>(i));
        return shown;
    }
    // The cast holds because the view comes from the fixture's kiv::CRootViewLoader, not from some
    // other implementation of the interface.
    kiv::CTipHost& Tips() { return static_cast<kiv::CRootView*>(view.get())->TipHost(); }
    // The tooltip texts handed to the controls, in order.
    std::vector<std::string> ToolTips(Group::Button which) {
        // The record lives in the view's tip host and is not cleared between groups. A test that
        // makes several groups therefore gets the texts of all of them, oldest first.
        std::vector<std::string> out;
        for (const auto& call : Tips().Properties().Calls())
            if (call.control == Button(which))
                out.push_back(Narrow(call.property.GetText<KIV::UIItemProperty::Text>()));
        return out;
    }
    // Used where a test must prove that buttons get hidden; starting from the layout's hidden
    // state would prove nothing.
    void ShowAll() {
        for (size_t i = 0; i < Group::kButtonCount; ++i) Button(static_cast<Group::Button>(i))->Show(0);
    }

    win::ScopedTempDrive drive;
    kiv::CRootViewLoader loader;
    ProducingIdentoManager manager;
    // The tests set texts and flags by the name of the operation that returns them, and read back
    // calls and commands to see what was asked and what was run.
    FakeSelfVipInfoHelper self;
    RecordingSystemMessageManager messages;
    boost::shared_ptr<KIV::IRootView> view;
    // Holds the one reference that Create gave; Drop returns it.
    Group* group = nullptr;
};

// --- The own player ----------------------------------------------------------------------------------

TEST_F(VipInfoUIControllerTest, OwnPlayerShowsTheIconsAndTheOffersHisStateCallsFor) {
    struct Case {
        const char* what;
        int32_t kind;
        const char16_t* gray;  // [QuellisVipOption] NotVipIconGray, null: absent
        bool vip;              // the icons have paths
        // In this order they answer IsNeverVip, IsVipInactive, IsVipAboutToExpire,
        // IsExpandVipWithoutAnnual and ShouldShowLuxuryPromotion.
        bool neverVip, openVip, renew, openAnnualFee, upgrade;
        std::set<Group::Button> shown;
        bool guide;
    };
    using B = Group::Button;
    // The gray icon replaces the open-VIP offer only for one who was never a member and only in
    // kinds 1 and 4. There an absent key counts as on, while 0 and 2 both count as off. A lapsed
    // member in kind 1 keeps both icons and gets open-VIP, since IsNeverVip is false.
    const Case cases[] = {
        {"hall, never a member, gray by default",
         1,
         nullptr,
         false,
         true,
         true,
         false,
         false,
         false,
         {B::kNotVip},
         false},
        {"hall, never a member, gray off", 1, u"0", false, true, true, false, false, false, {B::kOpenVip}, false},
        {"hall, never a member, gray 2 is off", 1, u"2", false, true, true, false, false, false, {B::kOpenVip}, false},
        {"second hall kind, gray on", 4, u"1", false, true, true, false, false, false, {B::kNotVip}, false},
        {"hall, lapsed member",
         1,
         nullptr,
         true,
         false,
         true,
         false,
         false,
         false,
         {B::kVip, B::kAnnualFee, B::kOpenVip},
         false},
        {"card, never a member", 2, nullptr, false, true, true, false, false, false, {B::kOpenVip}, true},
        {"detail panel, never a member", 7, nullptr, false, true, true, false, false, false, {B::kOpenVip}, true},
        {"guide kinds 8, 9 and 65", 65, nullptr, false, true, false, false, false, false, {}, true},
        {"other kind, never a member", -1, nullptr, false, true, true, false, false, false, {B::kOpenVip}, false},
        {"member with every offer",
         7,
         nullptr,
         true,
         false,
         false,
         true,
         true,
         true,
         {B::kVip, B::kAnnualFee, B::kOpenAnnualFee, B::kRenew, B::kUpgrade},
         false},
    };
    for (const Case& c : cases) {
        // One case relies on the key being absent, so the value of an earlier case must not stay
        // in the configuration.
        Hall().Config().Clear();
        if (c.gray) LoadConfig(u"[QuellisVipOption]\nNotVipIconGray=" + std::u16string(c.gray) + u"\n");
        // Without paths the helper has no icons to offer; the lapsed and full members get both
        // files that SetUp wrote.
        self.texts.clear();
        if (c.vip) self.texts = {{"GetVipIconPath", u"vip.bmp"}, {"GetAnnualIconPath", u"annual.bmp"}};
        // The whole map is replaced, so no flag of the previous case survives.
        self.flags = {{"IsNeverVip", c.neverVip},
                      {"IsVipInactive", c.openVip},
                      {"IsVipAboutToExpire", c.renew},
                      {"IsExpandVipWithoutAnnual", c.openAnnualFee},
                      {"ShouldShowLuxuryPromotion", c.upgrade}};
        Make(c.kind)->SetPlayer(kOwnUin, 0, -1, 0, 0);
        EXPECT_TRUE(group->IsOwnPlayerForTesting()) << c.what;
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(Guide()->IsVisible() != 0, c.guide) << c.what;
        // The next case starts from the layout's state.
        Drop();
        // Dropping the group does not reset the view, and SetPlayer may leave a button untouched,
        // so each case hides everything itself.
        for (size_t i = 0; i < Group::kButtonCount; ++i) Button(static_cast<Group::Button>(i))->Hide(0);
        Guide()->Hide(0);
    }
}

// One table of own VIP states for the card, the own detail panel, the VIP button group and the VIP
// tip: while the status is unknown the group offers nothing and shows no guide.
TEST_F(VipInfoUIControllerTest, TheOwnVipStatesReadAsEverywhereElse) {
    // The real helper classes are registered here: the states are entered into a real
    // CSelfVipInfoHelper instead of being spelled out as flags of the fake.
    RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
    RegisterModuleClass<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
    for (const viptest::OwnVipState& state : viptest::OwnVipStates()) {
        auto* own = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_TRUE(own);
        viptest::Enter(*own, state);
        // The newest ON_CALL wins, so each round hands the group its own helper.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(own));
        for (int32_t kind : {1, 2}) {
            Make(kind)->SetPlayer(kOwnUin, 0, -1, 0, 0);
            const std::set<Group::Button> shown = Shown();
            // In the hall one who never was a member gets the gray not-VIP icon as his offer.
            const bool gray = kind == 1 && state.guide;
            // For a state with both offer and guide set, kind 1 must show the not-VIP icon and no
            // open-VIP button, while kind 2 must show the open-VIP button and the guide link. The
            // test sets no NotVipIconGray, so the gray default applies.
            EXPECT_EQ(shown.count(Group::kOpenVip) == 1, state.offer && !gray) << state.what << " kind " << kind;
            EXPECT_EQ(shown.count(Group::kNotVip) == 1, gray) << state.what << " kind " << kind;
            EXPECT_EQ(Guide()->IsVisible() != 0, kind == 2 && state.guide) << state.what << " kind " << kind;
            // The group goes before the helper it was showing is released at the end of the round.
            Drop();
            for (size_t i = 0; i < Group::kButtonCount; ++i) Button(static_cast<Group::Button>(i))->Hide(0);
            Guide()->Hide(0);
        }
        Release(own);
    }
}

TEST_F(VipInfoUIControllerTest, IconsCarryTheColourKeyAndAnIconThatDoesNotLoadLeavesTheButtonAsItWas) {
    self.texts = {{"GetVipIconPath", u"vip.bmp"}, {"GetAnnualIconPath", u"missing.bmp"}};
    // Shown by hand first: if it is still visible after SetPlayer, the failed load neither hid it
    // nor gave it an image.
    Button(Group::kAnnualFee)->Show(0);
    Make(2)->SetPlayer(kOwnUin, 0, -1, 0, 0);
    boost::shared_ptr<KIV::IImage> icon = Button(Group::kVip)->GetImage();
    ASSERT_TRUE(icon);
    EXPECT_EQ(Narrow(icon->GetPath()), "vip.bmp");
    EXPECT_EQ(icon->GetColourKey(), COLORREF{0x808000});
    EXPECT_TRUE(Button(Group::kAnnualFee)->IsVisible());
    EXPECT_FALSE(Button(Group::kAnnualFee)->GetImage());

    // No path at all hides the icon; offers no longer called for go.
    self.texts.clear();
    self.flags = {{"IsVipAboutToExpire", true}};
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    EXPECT_EQ(Shown(), (std::set<Group::Button>{Group::kRenew}));
    // Flags missing from the map read as false, so the renew offer is withdrawn although it was
    // showing a moment ago.
    self.flags.clear();
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(VipInfoUIControllerTest, EveryShownPlayerFetchesTheBubbleTipsOnceAndAHiddenGroupDoesNothing) {
    // One fetch is expected for each SetPlayer call, for the own player as well as for another,
    // which makes two.
    Make(1);
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    group->SetPlayer(kOtherUin, 1, 0, 0, 0);
    EXPECT_EQ(messages.bubbleTipFetches, 2);

    // The check is on the box that holds the buttons. From here on the fetch counter must stay at
    // two.
    view->FindControl(Group::kGroupBoxName)->Hide(0);
    self.calls.clear();
    // Without an offer pending, an empty button set would not show that the hidden group stopped
    // early.
    self.flags = {{"IsVipInactive", true}};
    dunvel::ClearRoomVipCalls();
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    group->SetPlayer(kOtherUin, 1, 0, 0, 0);
    EXPECT_EQ(messages.bubbleTipFetches, 2);
    EXPECT_THAT(self.calls, IsEmpty());
    EXPECT_THAT(dunvel::RoomVipCalls(), IsEmpty());
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(VipInfoUIControllerTest, HallKindsAnchorTheVipTipsWithTheirClickSourceOthersGetTooltips) {
    self.texts = {{"GetVipIconPath", u"vip.bmp"}, {"GetAnnualIconPath", u"annual.bmp"}, {"GetTipText4", u"Renew now"}};
    self.flags = {{"IsVipAboutToExpire", true}};
    for (int32_t kind : {1, 4}) {
        Make(kind);
        // Cleared after Make, so that anything recorded while the previous group was taken down is
        // not counted.
        TipCalls::calls.clear();
        group->SetPlayer(kOwnUin, 0, -1, 0, 0);
        // Kind 1 starts the tip controller with click source 3 and kind 4 with 5. One start serves
        // both icons.
        EXPECT_THAT(TipCalls::calls, ElementsAre("init " + std::to_string(kind == 1 ? 3 : 5), "vip Btn_VipInfo_Vip",
                                                 "annual Btn_VipInfo_AnnualFee"));
        group->RepositionVipTip();
        EXPECT_EQ(TipCalls::calls.back(), "reposition");
    }
    EXPECT_THAT(ToolTips(Group::kVip), IsEmpty());
    // Two equal entries, one from each hall kind, because the tooltip record runs on across
    // groups. The offers get tooltips in the hall too; only the icons use the tip controller
    // there.
    EXPECT_THAT(ToolTips(Group::kRenew), ElementsAre("Renew now", "Renew now"));

    // A tip controller that does not start is let go and tried again at the next player.
    Make(1);
    TipCalls::calls.clear();
    // With this answer Initialize fails, so no icon may be anchored and the group must not keep
    // the controller.
    TipCalls::initAnswer = 0;
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    EXPECT_EQ(group->TipControllerForTesting(), nullptr);
    TipCalls::initAnswer = 1;
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    // A successful SetPlayer starts the controller once, as seen above, so the first two lines
    // come from the failing call and the third from the call that succeeds and anchors both icons.
    EXPECT_THAT(TipCalls::calls,
                ElementsAre("init 3", "init 3", "init 3", "vip Btn_VipInfo_Vip", "annual Btn_VipInfo_AnnualFee"));

    // Outside the hall the icons get tooltips and no tip controller is made.
    Make(7);
    TipCalls::calls.clear();
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    EXPECT_THAT(TipCalls::calls, IsEmpty());
    // The hall kinds added no tooltip to the icons, so this first one comes from kind 7.
    EXPECT_EQ(ToolTips(Group::kVip).size(), 1u);
    EXPECT_EQ(ToolTips(Group::kAnnualFee).size(), 1u);
    // The renew button already collected texts from the hall groups, so only the growth from here
    // is compared.
    const size_t renewTips = ToolTips(Group::kRenew).size();
    // Sets the tooltips again for the player already shown, without another SetPlayer.
    group->RefreshButtons();
    EXPECT_EQ(ToolTips(Group::kVip).size(), 2u);
    EXPECT_EQ(ToolTips(Group::kRenew).size(), renewTips + 1);
}

TEST_F(VipInfoUIControllerTest, OwnClicksRunTheLinkOfEachButtonWithTheKind) {
    struct Case {
        // The arguments the getter must receive: the kind first, here 2, and for open-VIP, open
        // annual fee and renew a second value of -1.
        Group::Button button;
        const char* getter;
        std::vector<int64_t> numbers;
    };
    const Case cases[] = {
        {Group::kVip, "GetOwnVipPageURL", {2}},          {Group::kAnnualFee, "GetAnnualFeeURL", {2}},
        {Group::kOpenVip, "GetExpiredKeyword", {2, -1}}, {Group::kOpenAnnualFee, "GetOpenYearKeyword", {2, -1}},
        {Group::kRenew, "GetRenewKeyword", {2, -1}},     {Group::kUpgrade, "GetUpgradeKeyword", {2}},
    };
    self.texts = {{"GetVipIconPath", u"vip.bmp"}, {"GetAnnualIconPath", u"annual.bmp"}};
    // Together with the two icon paths these flags put all six buttons of the table on show.
    // IsNeverVip stays unset, so the not-VIP button is not among them.
    self.flags = {{"IsVipInactive", true},
                  {"IsVipAboutToExpire", true},
                  {"IsExpandVipWithoutAnnual", true},
                  {"ShouldShowLuxuryPromotion", true}};
    Make(2)->SetPlayer(kOwnUin, 0, -1, 0, 0);
    for (const Case& c : cases) {
        // Each link contains the name of its getter, so the command that runs proves which getter
        // supplied it.
        self.texts[c.getter] = u"lumora://page/" + std::u16string(c.getter, c.getter + std::strlen(c.getter));
        // SetPlayer and the previous click have left entries; the click under test must add
        // exactly one call and one command.
        self.calls.clear();
        self.commands.clear();
        ASSERT_TRUE(kiv::Click(Button(c.button))) << c.getter;
        // Asserted, since the next lines read the first element.
        ASSERT_EQ(self.calls.size(), 1u) << c.getter;
        EXPECT_EQ(self.calls[0].operation, c.getter);
        EXPECT_EQ(self.calls[0].numbers, c.numbers) << c.getter;
        EXPECT_THAT(self.commands, ElementsAre(self.texts[c.getter]));
    }
    // No link, nothing run.
    self.texts.erase("GetUpgradeKeyword");
    self.commands.clear();
    ASSERT_TRUE(kiv::Click(Button(Group::kUpgrade)));
    EXPECT_THAT(self.commands, IsEmpty());
}

TEST_F(VipInfoUIControllerTest, TheGuideLinkOpensTheNotVipGuide) {
    self.flags = {{"IsNeverVip", true}};
    self.texts = {{"GetNotVipGuideURL", u"lumora://guide"}};
    // Kind 8 is one that shows the guide to a player who never was a member, and the same number
    // must reach the getter.
    Make(8)->SetPlayer(kOwnUin, 0, -1, 0, 0);
    // SetPlayer has already questioned the helper; only the call made by the click is to remain.
    self.calls.clear();
    ASSERT_TRUE(kiv::Click(Guide()));
    EXPECT_THAT(self.commands, ElementsAre(u"lumora://guide"));
    ASSERT_EQ(self.calls.size(), 1u);
    EXPECT_EQ(self.calls[0].numbers, std::vector<int64_t>{8});
}

TEST_F(VipInfoUIControllerTest, InTheHallAnOfferClosesTheLevelTipBeforeThePopupsAndAnIconOnlyThePopups) {
    self.texts = {{"GetVipIconPath", u"vip.bmp"}};
    self.flags = {{"IsVipInactive", true}};
    // With the gray icon on, a never-member in the hall would have no open-VIP button; the key is
    // set to 0 so that the offer can be pointed at.
    LoadConfig(u"[QuellisVipOption]\nNotVipIconGray=0\n");
    Make(1)->SetPlayer(kOwnUin, 0, -1, 0, 0);
    kiv::CBubbleTipManager& bubbles = Tips().Bubbles();
    std::vector<std::u16string> seen;
    // Copies the bubble calls made so far at the moment the popups are hidden, which turns two
    // separate records into one order. The two expected calls are the pointer on the offer and
    // later the pointer on the icon.
    EXPECT_CALL(manager, HideIdentoUI()).Times(2).WillRepeatedly(::testing::Invoke([&] {
        for (const auto& call : bubbles.Calls()) seen.push_back(call.operation);
        seen.push_back(u"HideIdentoUI");
    }));
    ASSERT_TRUE(kiv::Hover(Button(Group::kOpenVip), true));
    const auto hides = bubbles.CallsOf(u"HideTipsByBubbleId");
    ASSERT_EQ(hides.size(), 1u);
    // The same bubble id that viptip::MakeTipInfo writes into its tips.
    EXPECT_EQ(hides[0].tipId, 1001);
    EXPECT_EQ(hides[0].flag, 0);
    EXPECT_THAT(seen, ElementsAre(u"HideTipsByBubbleId", u"HideIdentoUI"));

    TipCalls::calls.clear();
    // On an icon the level tip must stay open: the tip controller is told to refresh, and the
    // count of bubble hides remains at the one made by the offer.
    ASSERT_TRUE(kiv::Hover(Button(Group::kVip), true));
    EXPECT_THAT(TipCalls::calls, ElementsAre("refresh"));
    EXPECT_EQ(bubbles.CallsOf(u"HideTipsByBubbleId").size(), 1u);
    ::testing::Mock::VerifyAndClearExpectations(&manager);

    // Elsewhere a pointer on a button closes nothing.
    EXPECT_CALL(manager, HideIdentoUI()).Times(0);
    Make(2)->SetPlayer(kOwnUin, 0, -1, 0, 0);
    ASSERT_TRUE(kiv::Hover(Button(Group::kOpenVip), true));
    // The one call is still that of the hall part, since the record is not cleared.
    EXPECT_EQ(bubbles.CallsOf(u"HideTipsByBubbleId").size(), 1u);
}

// --- Another player ----------------------------------------------------------------------------------

TEST_F(VipInfoUIControllerTest, AnotherPlayerShowsOnlyHisIconsAndIsOfferedNothing) {
    // Everything is visible beforehand, so the buttons missing afterwards were hidden by
    // SetPlayer.
    ShowAll();
    Guide()->Show(0);
    // The last four values reach the room object unchanged and in this order. The 3 returns in the
    // tooltip and in the VIP link as the level, and the kind 7 returns in both links as src.
    Make(7)->SetPlayer(kOtherUin, 3, 1, 1, 9);
    EXPECT_FALSE(group->IsOwnPlayerForTesting());
    // The not-VIP button is left as it was.
    EXPECT_EQ(Shown(), (std::set<Group::Button>{Group::kVip, Group::kAnnualFee, Group::kNotVip}));
    EXPECT_FALSE(Guide()->IsVisible());
    // Asserted because the first two entries are read next: the object is initialized before it is
    // given the player.
    ASSERT_GE(dunvel::RoomVipCalls().size(), 2u);
    EXPECT_EQ(dunvel::RoomVipCalls()[0].operation, "Initialize");
    EXPECT_EQ(dunvel::RoomVipCalls()[1].numbers, (std::vector<int32_t>{3, 1, 1, 9}));
    EXPECT_THAT(ToolTips(Group::kVip), ElementsAre("VIP level 3"));
    EXPECT_THAT(ToolTips(Group::kAnnualFee), ElementsAre("Annual-fee member"));
    // The own player's helper must not be consulted for someone else.
    EXPECT_THAT(self.calls, IsEmpty());

    dunvel::ClearRoomVipCalls();
    // The button is still visible but has no link for another player, so the room object is not
    // even asked.
    ASSERT_TRUE(kiv::Click(Button(Group::kNotVip)));
    EXPECT_THAT(dunvel::RoomVipCalls(), IsEmpty());
    ASSERT_TRUE(kiv::Click(Button(Group::kVip)));
    ASSERT_TRUE(kiv::Click(Button(Group::kAnnualFee)));
    std::vector<std::string> run;
    // Other operations may be recorded for a click, so only the links that were run are picked
    // out.
    for (const auto& call : dunvel::RoomVipCalls())
        if (call.operation == "ExecuteUrl") run.push_back(Narrow(call.text));
    EXPECT_THAT(run, ElementsAre("http://vip.lumora.example/room/vip?level=3&src=7",
                                 "http://vip.lumora.example/room/annual?src=7"));
    EXPECT_THAT(self.commands, IsEmpty());

    // The room object is made once and kept for the next player.
    group->SetPlayer(kOtherUin + 1, 0, 0, 0, 0);
    EXPECT_EQ(dunvel::LiveRoomVipCount(), 1u);
    EXPECT_EQ(Shown(), (std::set<Group::Button>{Group::kNotVip}));
    Drop();
    EXPECT_EQ(dunvel::LiveRoomVipCount(), 0u);
}

TEST_F(VipInfoUIControllerTest, ARoomObjectThatDoesNotStartShowsNothingOfTheOtherPlayer) {
    // The failed object must be released at once, hence the live count of zero while the group
    // still exists. The bubble tips are fetched all the same.
    dunvel::SetRoomVipInitializeFails(true);
    Make(7)->SetPlayer(kOtherUin, 3, 1, 1, 0);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(dunvel::LiveRoomVipCount(), 0u);
    EXPECT_EQ(messages.bubbleTipFetches, 1);
}

// --- Layout ------------------------------------------------------------------------------------------

TEST_F(VipInfoUIControllerTest, LayoutButtonsAddsTheVisibleWidthsWithTheSpacingRule) {
    using B = Group::Button;
    struct Case {
        const char* what;
        std::set<B> shown;
        int32_t width;
    };
    // The annual-fee, renew and upgrade buttons bring their gap even with nothing before them: 3 +
    // 18 = 21 and 3 + 60 + 3 + 70 = 136. Open-VIP brings one only behind another button: 40 alone,
    // but 20 + 3 + 40 = 63 after the VIP icon.
    const Case cases[] = {
        {"none", {}, 0},
        {"open-VIP alone", {B::kOpenVip}, 40},
        {"not-VIP alone", {B::kNotVip}, 30},
        {"the two icons", {B::kVip, B::kAnnualFee}, 20 + 3 + 18},
        {"icon and open-VIP", {B::kVip, B::kOpenVip}, 20 + 3 + 40},
        {"not-VIP and open annual fee", {B::kNotVip, B::kOpenAnnualFee}, 30 + 3 + 50},
        {"annual fee alone keeps its gap", {B::kAnnualFee}, 3 + 18},
        {"renew and upgrade", {B::kRenew, B::kUpgrade}, 3 + 60 + 3 + 70},
    };
    // No player is set; the layout depends only on which buttons are visible.
    Make(1);
    KIV::IControl* box = view->FindControl(Group::kGroupBoxName);
    for (const Case& c : cases) {
        for (size_t i = 0; i < Group::kButtonCount; ++i) {
            const auto which = static_cast<B>(i);
            // Sets both states, because the cases share one view and would otherwise inherit
            // buttons.
            c.shown.count(which) ? Button(which)->Show(0) : Button(which)->Hide(0);
        }
        EXPECT_EQ(group->LayoutButtons(), c.width) << c.what;
        KIV::LayoutParam param;
        // The returned sum must also have been written to the box as its fixed width, so both are
        // compared.
        ASSERT_TRUE(box->GetLayoutParam(&param));
        EXPECT_EQ(param.GetFixedWidth(), c.width) << c.what;
    }
}

TEST_F(VipInfoUIControllerTest, CreateNeedsAParentInARootViewAndFindsTheControlsWithTheSuffix) {
    // Made by hand because Make expects Create to succeed. Keeping it in the fixture's pointer
    // lets TearDown drop it.
    group = Create<Group>(kVipInfoUIControllerClassId);
    ASSERT_TRUE(group);
    // A failed Create leaves a group that can still be asked for its layout, answers 0, and can be
    // created again below.
    EXPECT_FALSE(group->Create(nullptr, 1, nullptr));
    EXPECT_EQ(group->LayoutButtons(), 0);

    // The group loaded as a sub-view with a suffix, its box handed over as the parent.
    drive.PutFile("Lumora/UI/Group.kiv", R"(<kiv><box name="Box_VipBtn_Group" layout="horizontal" spacing="2">
        <imagebtn name="Btn_VipInfo_OpenVip" width="40" height="16" visible="0"/></box></kiv>)");
    boost::shared_ptr<KIV::IControl> loaded;
    // Loading appends the suffix to the control names, so this open-VIP button becomes
    // Btn_VipInfo_OpenVip_C and does not clash with the one in Card.kiv.
    ASSERT_EQ(loader.LoadSubView(u"UI\\Group.kiv", view->FindControl(u"Host"), loaded, 1, u"Box_VipBtn_Group", u"_C"),
              1);
    // The parent is the button box itself, and it holds only one of the seven buttons; the group
    // must cope with both.
    ASSERT_TRUE(group->Create(loaded.get(), 2, u"_C"));
    self.flags = {{"IsVipInactive", true}};
    group->SetPlayer(kOwnUin, 0, -1, 0, 0);
    // Both buttons are in the same root view, so this pair shows that the suffix decides which one
    // is driven.
    EXPECT_TRUE(view->FindControl(u"Btn_VipInfo_OpenVip_C")->IsVisible());
    EXPECT_FALSE(Button(Group::kOpenVip)->IsVisible());
    // Open-VIP alone takes no gap, so the spacing of 2 does not enter the width.
    EXPECT_EQ(group->LayoutButtons(), 40);
}

// --- Slots -------------------------------------------------------------------------------------------

// The strip, the group and the message manager are called by slot: the operations stay there.
TEST(StripSlots, OperationsSitAtTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&IVipInfoUIController::Create), 5);
    EXPECT_EQ(SlotOf(&IVipInfoUIController::SetPlayer), 6);
    EXPECT_EQ(SlotOf(&IVipInfoUIController::LayoutButtons), 9);
    EXPECT_EQ(SlotOf(&IVipInfoUIController::Destroy), 10);
    EXPECT_EQ(SlotOf(&IIdentoUIController::Create), 5);
    EXPECT_EQ(SlotOf(&IIdentoUIController::RefreshPlatLevel), 8);
    EXPECT_EQ(SlotOf(&ISystemMessageManager::ReceiveMessage), 8);
    EXPECT_EQ(SlotOf(&ISystemMessageManager::ReqNoLongerRemind), 17);
    EXPECT_EQ(SlotOf(&ISystemMessageManager::FetchBubbleTipMsg), 18);
}

}  // namespace
