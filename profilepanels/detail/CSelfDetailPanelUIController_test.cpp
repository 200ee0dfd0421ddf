/*
 * Drives the own-player detail panel through its window: tests type, choose and click in a panel
 * built from small in-memory layouts, then check the controls, the records sent for saving, the
 * message boxes and the page commands. The fixture puts a mock own-player manager into the hall,
 * and the panel reads its data from it and hands its saves back to it. Answers do not come by
 * themselves: a test fires them on the manager's producer or delivers them to the newest web
 * request. Whatever decides how the panel opens (records, configuration, layout, switches) has to
 * be set before Open. TearDown closes the panel first and ends by checking that no window, avatar
 * view or web dialog is left alive.
 */
#include "profilepanels/detail/CSelfDetailPanelUIController.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "core/links/ClickReportInfo.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/GameFeelingBlock.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "ownplayer/records/RegionInfo.h"
#include "ownplayer/vip/testing/OwnVipStates.h"
#include "platform/bantry/SkinControls.h"
#include "platform/bantry/UiServices.h"
#include "platform/brivant/Brivant.h"
#include "platform/figurel/AvatarShowView.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/quenby/CURLRequestStandIn.h"
#include "platform/quenby/Quenby.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/trindle/EmbedWebDialog.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/detail/CSelfDetailPanelMainLogic.h"
#include "profilepanels/testing/ClosedListeners.h"
#include "profilepanels/testing/PanelTest.h"

namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::ElementsAre;
using ::testing::Return;
using ::testing::SetArgPointee;

constexpr uint32_t kOwnUin = 10001;
// The manager mock returns this as the server time, so the age bound in the tests does not move
// with the real clock. The validation texts and the cases 114 and 115 depend on it.
constexpr int64_t kJune2015 = 1433160000;  // the age bound is then 114

// Each region shape the cascade tells apart is here once: a country with provinces, a province
// with two cities, one with a single city, and a country with nothing below it. List index 0 is
// "Not set", so Home is index 1, Far is 2, and South is index 2 among the provinces.
constexpr const char* kRegionXml =
    "<region>"
    "<country name=\"Home\" id=\"1\">"
    "<province name=\"North\" id=\"11\"><city name=\"N1\" id=\"111\"/><city name=\"N2\" id=\"112\"/></province>"
    "<province name=\"South\" id=\"12\"><city name=\"S1\" id=\"121\"/></province>"
    "</country>"
    "<country name=\"Far\" id=\"2\"/>"
    "</region>";

// The button box, the VIP label and the coupon link start hidden, so a test that finds one visible
// knows the panel showed it. The offsets matter too: the detail box lies at 10+20, 10+40 = (30,
// 50) and measures 400 by 300, and the expected place of the saving tip is worked out from that.
constexpr const char* kPanelLayout = R"(<kiv><view name="SelfDetailPanel" width="600" height="500">
  <box name="Box_Self_Ctrl_Btn" visible="0">
    <textbtn name="TextBtn_OK"/><textbtn name="TextBtn_Cancel"/><textbtn name="TextBtn_Apply"/>
  </box>
  <hyperlink name="HyperLink_Setting"/>
  <container name="WndContainer_Avatar"/>
  <hyperlink name="HyperLink_ChangeAvatar"/>
  <label name="Label_Vip" visible="0"/>
  <box name="Box_VipBtn_Ctrl"/>
  <box name="Box_Detail_Info" x="10" y="10" width="500" height="400">
    <box name="Box_SelfDetailInfo" x="20" y="40" width="400" height="300">
      <edit name="Edit_Nick"/><edit name="Edit_GameFeeling"/><edit name="Edit_Age"/>
      <combobox name="ComboBox_Gender"/><combobox name="ComboBox_Country"/><combobox name="ComboBox_Province"/>
      <combobox name="ComboBox_City"/><combobox name="ComboBox_Constellation"/><combobox name="ComboBox_Zodiac"/>
      <combobox name="ComboBox_BloodType"/>
      <image name="ImageEx_Self_Face"/>
      <hyperlink name="HyperLink_ChangeFace"/><hyperlink name="HyperLink_VideoCertify"/>
      <hyperlink name="HyperLink_Pebblo_Info"/><hyperlink name="HyperLink_Player_Fill"/>
      <hyperlink name="HyperLink_FetchGlimbit"/>
      <label name="Label_UIN_Num"/><label name="Label_GlimbitNum"/><image name="Image_VideoCertify"/>
      <box name="Box_Plat_Level"/>
      <box name="Box_Glimbit_Tickets">
        <label name="Label_GlimbitNum_Tickets"/><hyperlink name="HyperLink_UseGlimbit_Tickets" visible="0"/>
      </box>
    </box>
  </box>
</view></kiv>)";

// The outer box is the parent that the VIP group is expected to be created under; its name appears
// in the recorded "group" line.
constexpr const char* kMainLayout = R"(<kiv><view name="Main"/>
<box name="Control_VipBtn_Group"><box name="Box_VipBtn_Group"/></box></kiv>)";

// What the fake badge and VIP group were asked, a line per call.
struct Calls {
    // Static because the panel creates the fakes through their class ids and the tests hold no
    // pointer to them. Both fakes write to the one list, which also keeps the order of calls
    // between them; SetUp clears it for each test.
    static inline std::vector<std::string> lines;
};

// Registered under the real badge controller's class id, so the panel gets this one when it asks
// for a badge.
class FakeBadge final
    : public ILogicObjectImpl<kPlatLevelInfoUIControllerClassId, 1, FakeBadge, IPlatLevelInfoUIController> {
public:
    // Writes host, level, the three numbers, the suffix and the tracking value into one line, for
    // example "badge Box_SelfDetailInfo level 6 1,1,1 null -1". A null host is written as "-", but
    // the record is read unconditionally and must not be null.
    bool Initialize(KIV::IControl* host, const PlatLevelInfo* record, int32_t a, int32_t b, int32_t c,
                    const char16_t* suffix, int32_t tracking) override {
        Calls::lines.push_back("badge " + Narrow(host ? host->GetName() : u"-") + " level " +
                               std::to_string(record->Get<PlatLevelInfo::Level>()) + " " + std::to_string(a) + "," +
                               std::to_string(b) + "," + std::to_string(c) + " " + (suffix ? "suffix" : "null") + " " +
                               std::to_string(tracking));
        return true;
    }
    void Uninitialize() override { Calls::lines.push_back("badge uninit"); }
    // Succeeds without leaving a line, so a call here does not disturb a test that compares the
    // whole list.
    bool SetPlatLevel(const PlatLevelInfo*, int32_t, int32_t, int32_t, const char16_t*) override { return true; }
};

// Takes the place of the VIP button group by class id, in the same way as the badge. Creation, the
// player and destruction are recorded, since those are the calls the tests look for.
class FakeVipGroup final : public ILogicObjectImpl<kVipInfoUIControllerClassId, 1, FakeVipGroup, IVipInfoUIController> {
public:
    bool Create(KIV::IControl* parent, int32_t kind, const char16_t* suffix) override {
        Calls::lines.push_back("group " + Narrow(parent ? parent->GetName() : u"-") + " kind " + std::to_string(kind) +
                               (suffix ? " suffix" : " null"));
        return true;
    }
    void SetPlayer(uint32_t uin, int32_t a, int32_t b, int32_t c, int32_t d) override {
        Calls::lines.push_back("group player " + std::to_string(uin) + " " + std::to_string(a) + "," +
                               std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d));
    }
    // These three record nothing: how often the panel repositions or refreshes the buttons is left
    // open by the tests.
    void RepositionVipTip() override {}
    void RefreshButtons() override {}
    int32_t LayoutButtons() override { return 0; }
    void Destroy() override { Calls::lines.push_back("group destroy"); }
};

using ClosedListener = DetailClosedListener;

// Holds the hall, the records the panel reads and everything it sends. The defaults describe one
// complete, valid player, so a test changes just the part it is about and a save with one edit
// passes validation.
class SelfDetailPanelTest : public PanelTest<CSelfDetailPanelUIController, ClosedListener> {
protected:
    // The base set-up comes first because the steps after it use Hall(). The message box, avatar
    // and web dialog recorders are cleared here since they live outside the fixture and could
    // still hold calls from an earlier test.
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        Calls::lines.clear();
        skenna::ClearBoxes();
        figurel::ClearAvatarShowCalls();
        trindle::ClearWebDialogCalls();
        ui.Install(Hall().Context(), Hall().Objects());
        brivant::Install();
        quenby::RegisterClasses();
        figurel::RegisterClasses();
        trindle::RegisterClasses();
        RegisterModuleClass<CSelfDetailPanelUIController>(kSelfDetailPanelUIControllerClassId);
        RegisterModuleClass<CSelfDetailPanelMainLogic>(kSelfDetailPanelMainLogicClassId);
        RegisterModuleClass<FakeBadge>(kPlatLevelInfoUIControllerClassId);
        RegisterModuleClass<FakeVipGroup>(kVipInfoUIControllerClassId);
        // Each id gets a short text of its own, so an assertion on the text also shows which
        // string the panel picked. The age message is put together from two of them around the
        // bound: "Age 1 to " + 114 + " only". "Home" equals the country's name in the region XML,
        // which the import needs to find it in the list.
        for (const auto& [id, text] : std::vector<std::pair<uint32_t, std::u16string>>{{65084, u"Male"},
                                                                                       {65085, u"Female"},
                                                                                       {65317, u"Not set"},
                                                                                       {37290, u"Home"},
                                                                                       {36913, u"Saving..."},
                                                                                       {36922, u"Nick empty"},
                                                                                       {65174, u"Age 1 to "},
                                                                                       {65175, u" only"},
                                                                                       {36923, u"Choose a country"},
                                                                                       {36924, u"Choose a province"},
                                                                                       {36925, u"Choose a city"},
                                                                                       {36926, u"Nick taken"},
                                                                                       {36928, u"Save failed"},
                                                                                       {36909, u"Busy"},
                                                                                       {36906, u"Nick refused"},
                                                                                       {36905, u"Feeling refused"},
                                                                                       {36920, u"Imported"},
                                                                                       {36919, u"Import failed"},
                                                                                       {59001, u"Certified"},
                                                                                       {65516, u"Certify now"},
                                                                                       {65189, u"Say something"},
                                                                                       {493, u"Fill"},
                                                                                       {500, u"Buy"},
                                                                                       {607, u"Tickets"},
                                                                                       {65, u"Use tickets"},
                                                                                       {65165, u"Get tickets"}})
            lmstring::SetString(id, text);
        // Zodiac "Ta".."Tl", constellations "Tm".."Tx", blood types "Ty", "Tz", "T{", ...
        for (uint32_t id = 65199; id <= 65227; ++id)
            lmstring::SetString(id, std::u16string(u"T") + static_cast<char16_t>(u'a' + (id - 65199)));
        // The files must be in place before Open, because the panel builds its window and region
        // lists from them. A test may still replace one after SetUp, as the sample layout test
        // does.
        drive.PutFile("Lumora/Config/Original/Region.xml", kRegionXml);
        drive.PutFile("Lumora/UI/selfdetailpanel.kiv", kPanelLayout);
        drive.PutFile("Lumora/UI/LumoraMainUI.kiv", kMainLayout);

        GameFeelingBlock feeling;
        feeling.SetText<GameFeelingBlock::Text>(u"Calm");
        profile.SetRecord<AvatarProfileInfo::GameFeeling>(feeling);
        // These ids select Home, North and N2. A test can change the record until it opens the
        // panel, because the manager returns a pointer to this same object.
        region.Set<RegionInfo::RegionId1>(1);
        region.Set<RegionInfo::RegionId2>(11);
        region.Set<RegionInfo::CityId>(112);
        region.SetText<RegionInfo::Text7>(u"Tz");  // the second blood type after "Not set"
        // These are ON_CALL defaults, so a test may override any of them with a later ON_CALL,
        // which then wins. They set no expectation on how often the panel asks.
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetNickName()).WillByDefault(Return(u"Own"));
        ON_CALL(manager, GetValue64()).WillByDefault(Return(uint64_t{1234}));
        ON_CALL(manager, GetSex()).WillByDefault(Return(2));
        ON_CALL(manager, GetAge()).WillByDefault(Return(30));
        ON_CALL(manager, GetServerTime()).WillByDefault(Return(static_cast<uint32_t>(kJune2015)));
        ON_CALL(manager, GetRegionInfo()).WillByDefault(Return(&region));
        ON_CALL(manager, GetPhotoVisible()).WillByDefault(Return(1));
        ON_CALL(manager, IsFaceSystemEnabled()).WillByDefault(Return(true));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        // Copies the record as raw bytes into the caller's buffer, which must therefore hold at
        // least a whole PlatLevelInfo. Level 6 is the value that turns up in the badge line.
        ON_CALL(manager, GetNoticeBlock(_)).WillByDefault([](void* out) {
            PlatLevelInfo record;
            record.Set<PlatLevelInfo::Level>(6);
            std::memcpy(out, record.data(), record.size());
            return true;
        });
        // Hands out a pointer to the fixture's own profile through the first argument; the record
        // stays owned by the fixture and outlives the panel.
        ON_CALL(manager, GetAvatarProfile(_))
            .WillByDefault(DoAll(SetArgPointee<0>(static_cast<const AvatarProfileInfo*>(&profile)), Return(1)));
        // Stores a copy, so a test can read the record after the call has returned. Nothing
        // answers the save here: the panel goes on waiting until the test calls Result.
        ON_CALL(manager, SaveAvatarInfo(_)).WillByDefault([this](ChangeAvatarInfo* change) {
            sent.push_back(*change);
        });
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
        // As the real manager does: its own producer is also the hall's event 0x9001.
        Hall().Events().RegisterProducer(kIdentoManagerGlobalId, static_cast<IEventProducer*>(&manager));
        Hall().Objects().RegisterGlobalObject(kPlatMissionManagerGlobalId, static_cast<IObject*>(&missions));
        Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &reports);
        missions.SetPlatLevelEnabled(1);
    }
    // The panel is closed while the manager, its producer and the classes are still registered, so
    // it can detach from them. The rest is then undone, the hall last. The live counts are read at
    // the very end, when nothing has a reason to hold a view or dialog any more.
    void TearDown() override {
        Close();
        Hall().Events().UnregisterProducer(kIdentoManagerGlobalId);
        for (uint32_t id : {kIdentoManagerGlobalId, kPlatMissionManagerGlobalId, kStatReportCenterGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        trindle::UnregisterClasses();
        figurel::UnregisterClasses();
        quenby::UnregisterClasses();
        brivant::Uninstall();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        HallTest::TearDown();
        EXPECT_EQ(figurel::LiveAvatarShowCount(), 0u);
        EXPECT_EQ(trindle::LiveWebDialogCount(), 0u);
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
    }

    // Opens the panel as the manager does: shared, initialised, shown; its close drops it.
    void Open() {
        OpenPanel(kSelfDetailPanelUIControllerClassId, [](CSelfDetailPanelUIController& p) { p.ShowPlayer(kOwnUin); });
        ASSERT_TRUE(View());
    }
    void Close() { ClosePanel(); }
    // Null while no panel is open. Find and the helpers built on it use the result without a
    // check, so they may be called only between Open and Close.
    KIV::IRootView* View() { return panel ? panel->RootViewForTesting() : nullptr; }
    KIV::IControl* Find(const char16_t* name) { return View()->FindControl(name); }
    KIV::INativeComboBox* Combo(const char16_t* name) { return Find(name)->GetInterface<KIV::INativeComboBox>(); }
    std::string Text(const char16_t* name) { return Narrow(Find(name)->GetText()); }
    // Joins the entries with commas, for example "Not set,N1,N2". An empty list gives an empty
    // string, which is how the tests recognise an emptied province or city list.
    std::string Items(const char16_t* name) {
        std::string out;
        for (int32_t i = 0; i < Combo(name)->GetItemCount(); ++i)
            out += (i ? "," : "") + Narrow(Combo(name)->GetItemText(i));
        return out;
    }
    // Gives "(none)" when the list has no text for the current selection, so a failed comparison
    // prints something readable and no null pointer is converted.
    std::string Selected(const char16_t* name) {
        const char16_t* text = Combo(name)->GetItemText(Combo(name)->GetCurSel());
        return text ? Narrow(text) : "(none)";
    }
    void Type(const char16_t* name, const std::u16string& text) {
        Deliver([&] { ASSERT_TRUE(kiv::TypeText(Find(name), text)); });
    }
    void Choose(const char16_t* name, int32_t index) {
        Deliver([&] { ASSERT_TRUE(kiv::SelectItem(Find(name), index)); });
    }
    // Passes the result out through a captured variable, because the click itself runs inside the
    // callback given to Deliver.
    bool Click(const char16_t* name) {
        bool clicked = false;
        Deliver([&] { clicked = kiv::Click(Find(name)); });
        return clicked;
    }
    // Plays the manager's answer to a save. It does not depend on an earlier click, so a test can
    // also fire results that no save has asked for.
    void Result(uint32_t result, uint32_t flags) {
        Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, result, flags); });
    }
    // Reads the tips from the concrete root view, which is why the interface is cast. The
    // reference points into the open window, so callers keep a size or an entry's values and not
    // the reference across a Close.
    const std::vector<kiv::CTipManager::ControlTip>& ControlTips() {
        return dynamic_cast<kiv::CRootView*>(View())->Tips().ControlTips();
    }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    // The hall is given plain pointers to this object, the missions and the reports. TearDown
    // unregisters them before the fixture's members are destroyed.
    ProducingIdentoManager manager;
    FakeSelfVipInfoHelper vip;
    lumora::PlatMissionManagerStandIn missions;
    statreport::StatReportCenterStandIn reports;
    AvatarProfileInfo profile;
    RegionInfo region;
    // The records passed to SaveAvatarInfo, oldest first. Its size tells whether validation let a
    // save through.
    std::vector<ChangeAvatarInfo> sent;
};

// --- Building and filling ------------------------------------------------------------------------------

TEST_F(SelfDetailPanelTest, TheWindowIsFilledFromTheOwnRecords) {
    Open();
    EXPECT_EQ(Text(u"Edit_Nick"), "Own");
    EXPECT_EQ(Text(u"Label_UIN_Num"), "10001");
    EXPECT_EQ(Text(u"Label_GlimbitNum"), "1234");
    EXPECT_EQ(Text(u"Edit_GameFeeling"), "Calm");
    EXPECT_EQ(Text(u"Edit_Age"), "30");
    EXPECT_EQ(Selected(u"ComboBox_Gender"), "Female");
    EXPECT_EQ(Items(u"ComboBox_Country"), "Not set,Home,Far");
    EXPECT_EQ(Selected(u"ComboBox_Country"), "Home");
    EXPECT_EQ(Selected(u"ComboBox_Province"), "North");
    EXPECT_EQ(Items(u"ComboBox_City"), "Not set,N1,N2");
    EXPECT_EQ(Selected(u"ComboBox_City"), "N2");
    // "Tz" is the second blood type text: the ids from 65199 hold twelve zodiac signs, twelve
    // constellations and then the blood types, so "Ty" is list index 1 and "Tz" index 2, after
    // "Not set" at 0.
    EXPECT_EQ(Combo(u"ComboBox_BloodType")->GetCurSel(), 2);
    EXPECT_EQ(Combo(u"ComboBox_Zodiac")->GetCurSel(), 0);  // nothing stored: not set
    EXPECT_EQ(Text(u"HyperLink_VideoCertify"), "Certify now");
    EXPECT_EQ(Find(u"HyperLink_VideoCertify")->GetInterface<KIV::ISimpleHyperLink>()->GetLinkState(), 1);
    EXPECT_FALSE(Find(u"TextBtn_Apply")->IsEnabled());
    EXPECT_TRUE(Find(u"Box_Self_Ctrl_Btn")->IsVisible());
    EXPECT_TRUE(Find(u"Label_Vip")->IsVisible());
    EXPECT_TRUE(View()->IsViewVisible());
    // Without a ZEA switch the filling link is hidden; with the face switch the change-face link stays.
    EXPECT_FALSE(Find(u"HyperLink_Player_Fill")->IsVisible());
    EXPECT_TRUE(Find(u"HyperLink_ChangeFace")->IsVisible());
    // Coupons are off by default.
    EXPECT_FALSE(Find(u"Box_Glimbit_Tickets")->IsVisible());

    // The avatar shows the game-show type; the badge and the VIP group as this panel places them.
    const auto pictures = figurel::ShowPictureCalls();
    // Exactly one picture call is expected, so filling the window must not set the avatar twice.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].uin, 0u);
    EXPECT_EQ(pictures[0].kind, 1);
    EXPECT_EQ(pictures[0].option, 1);
    // Compares the whole list in order: the group is created, then given its player, and the badge
    // follows. An additional recorded call while opening would fail here as well.
    EXPECT_THAT(Calls::lines, ElementsAre("group Control_VipBtn_Group kind 7 null", "group player 10001 0,-1,0,0",
                                          "badge Box_SelfDetailInfo level 6 1,1,1 null -1"));

    // The saving tip waits hidden, centred in the detail box and 60 below its top plus half the rest.
    bantry::SkinState* tip = bantry::StateOf(panel->SavingTipForTesting());
    bantry::SkinState* label = bantry::StateOf(panel->SavingLabelForTesting());
    ASSERT_TRUE(tip && label);
    EXPECT_FALSE(tip->visible);
    // The tip is 250 by 47. Across, (400 - 250) / 2 = 75 is added to the box's left edge at 30;
    // down, (300 - 47) / 2 = 126, rounded down, is added to the top edge at 50 and the fixed 60.
    EXPECT_EQ(tip->rect, (RECT{30 + 75, 50 + 60 + 126, 30 + 75 + 250, 50 + 60 + 126 + 47}));
    EXPECT_EQ(tip->parent, View()->GetHWND());
    // Relative to the tip: 67 is left free on both sides of its 250 width and 17 above and below
    // in its 47 height, so the label is centred.
    EXPECT_EQ(label->rect, (RECT{67, 17, 183, 30}));
    EXPECT_EQ(label->text, u"Saving...");
    EXPECT_EQ(label->options[kSkinLabelStyleOption], 9);
    EXPECT_EQ(label->options[kSkinLabelTextColourOption], 0x4a1900);

    Close();
    // Checked with Contains because the order in which the badge and the group are released is not
    // part of the contract, only that both are.
    EXPECT_THAT(Calls::lines, ::testing::Contains("badge uninit"));
    EXPECT_THAT(Calls::lines, ::testing::Contains("group destroy"));
    // The panel has to detach from the manager on closing; a sink left behind would still be
    // called after the panel is gone.
    EXPECT_EQ(manager.producer.SinkCount(), 0u);
}

// --- Saving ----------------------------------------------------------------------------------------------

// One table of own VIP states for the card, the own detail panel, the VIP button group and the VIP
// tip: the panel's VIP label is a member mark, absent while the status is unknown.
TEST_F(SelfDetailPanelTest, TheOwnVipStatesReadAsEverywhereElse) {
    // The real helper classes are registered here, so the label is tested against the VIP rules
    // themselves and not against the fake's answers.
    RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
    RegisterModuleClass<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
    for (const viptest::OwnVipState& state : viptest::OwnVipStates()) {
        auto* own = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_TRUE(own);
        viptest::Enter(*own, state);
        // The newest ON_CALL wins, so each round replaces the helper of the round before. The
        // panel is closed before the helper is released because the manager hands it out as a
        // plain pointer.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(own));
        Open();
        EXPECT_EQ(Find(u"Label_Vip")->IsVisible() != 0, state.member) << state.what;
        Close();
        Release(own);
    }
}

TEST_F(SelfDetailPanelTest, OkWithoutAChangeClosesAtOnceAndAfterOneSavesAndClosesOnlyOnSuccess) {
    Open();
    EXPECT_TRUE(Click(u"TextBtn_OK"));
    EXPECT_EQ(listener.closed.size(), 1u);
    EXPECT_FALSE(panel);
    // With nothing changed, OK must not bother the manager at all; closing is the whole effect.
    EXPECT_TRUE(sent.empty());

    Open();
    Type(u"Edit_Nick", u"Renamed");
    EXPECT_TRUE(Find(u"TextBtn_Apply")->IsEnabled());
    EXPECT_TRUE(Click(u"TextBtn_OK"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetText<ChangeAvatarInfo::NickName>(), u"Renamed");
    EXPECT_TRUE(bantry::StateOf(panel->SavingTipForTesting())->visible);
    // A failed answer hides the tip and leaves the edit marked as unsaved. That is why the second
    // OK, with nothing typed in between, sends the record again instead of just closing.
    Result(102, 0x4);
    EXPECT_FALSE(bantry::StateOf(panel->SavingTipForTesting())->visible);
    ASSERT_TRUE(panel);  // a failed save keeps the window open
    EXPECT_EQ(skenna::LastBox()->text, u"Nick taken");

    EXPECT_TRUE(Click(u"TextBtn_OK"));
    ASSERT_EQ(sent.size(), 2u);
    // The close happens on this answer and not on the click: the listener has two entries now, one
    // for each opening of the panel.
    Result(0, 0x4);
    EXPECT_EQ(listener.closed.size(), 2u);
    EXPECT_FALSE(panel);
}

TEST_F(SelfDetailPanelTest, ApplySavesAndKeepsTheWindowAndCancelClosesIt) {
    Open();
    // Index 3 is the third blood type after "Not set", and the saved record carries the same list
    // index.
    Choose(u"ComboBox_BloodType", 3);
    EXPECT_TRUE(panel->IsModifiedForTesting());
    EXPECT_TRUE(Click(u"TextBtn_Apply"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<ChangeAvatarInfo::BloodTypeIndex>(), 3);
    // The same successful answer that closes the window after OK leaves it open here, so the panel
    // has to remember which button started the save.
    Result(0, 0x10);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->IsModifiedForTesting());
    EXPECT_FALSE(Find(u"TextBtn_Apply")->IsEnabled());
    EXPECT_TRUE(Click(u"TextBtn_Cancel"));
    EXPECT_FALSE(panel);
}

TEST_F(SelfDetailPanelTest, EachSaveResultShowsItsMessage) {
    struct Case {
        uint32_t result, flags;
        const char16_t* text;  // null: no message
        uint32_t kind;
    };
    // Result and flags together choose the message. For 108 the nickname flag wins over the
    // feeling flag: 0x0c holds 0x4 and 0x8 and gives "Nick refused", 0x08 alone gives "Feeling
    // refused", and 0x10 gives no message. The busy code 0x10010 speaks up with or without flags,
    // while 0x10004 is silent when the flags are 0.
    const Case cases[] = {
        {0, 0x3e, nullptr, 0},           {102, 0, u"Nick taken", 2},
        {101, 0, u"Save failed", 2},     {37, 0x4, u"Save failed", 2},
        {0x10010, 0x20, u"Busy", 5},     {0x10010, 0x0, u"Busy", 5},  // the data side's own busy answer
        {108, 0x0c, u"Nick refused", 5}, {108, 0x08, u"Feeling refused", 5},
        {108, 0x10, nullptr, 0},         {0x10004, 0x2, u"Save failed", 2},
        {0x10004, 0x0, nullptr, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.flags);
        skenna::ClearBoxes();
        // A new edit in each round makes the panel modified again, since a successful round clears
        // that state. No button is pressed, so even result 0 leaves the window open for the next
        // case.
        Type(u"Edit_Age", u"31");
        Result(c.result, c.flags);
        if (c.text) {
            ASSERT_EQ(skenna::Boxes().size(), 1u);
            EXPECT_EQ(skenna::LastBox()->text, c.text);
            EXPECT_EQ(skenna::LastBox()->buttons, c.kind);
            EXPECT_EQ(skenna::LastBox()->caption, u"");  // the default caption; its text is not set here
        } else {
            EXPECT_TRUE(skenna::Boxes().empty());
        }
        // Only success ends the edit. After every other result the change counts as unsaved and
        // Apply stays usable, also where no message is shown.
        EXPECT_EQ(Find(u"TextBtn_Apply")->IsEnabled(), c.result != 0);
        EXPECT_EQ(panel->IsModifiedForTesting(), c.result != 0);
    }
}

TEST_F(SelfDetailPanelTest, ValidationStopsAtTheFirstFaultWithATipThereAndTheFocus) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        const char16_t* control;  // null: the save goes through
        const char16_t* text;
    };
    // Each case makes one edit on a freshly opened, valid panel. A nickname of spaces passes
    // because only an empty one is refused, while the spaces around " 115 " do not hide the age
    // from the bound. "Home without province" goes by way of Far: Home is already chosen, and
    // choosing it again would leave the province as it is. Choosing South resets the city to "Not
    // set".
    const Case cases[] = {
        {"empty nickname", [&] { Type(u"Edit_Nick", u""); }, u"Edit_Nick", u"Nick empty"},
        {"nickname of spaces", [&] { Type(u"Edit_Nick", u"   "); }, nullptr, nullptr},
        {"age 0", [&] { Type(u"Edit_Age", u"0"); }, u"Edit_Age", u"Age 1 to 114 only"},
        {"age above the bound", [&] { Type(u"Edit_Age", u" 115 "); }, u"Edit_Age", u"Age 1 to 114 only"},
        {"age at the bound", [&] { Type(u"Edit_Age", u"114"); }, nullptr, nullptr},
        {"no country", [&] { Choose(u"ComboBox_Country", 0); }, u"ComboBox_Country", u"Choose a country"},
        {"home without province",
         [&] {
             Choose(u"ComboBox_Country", 2);
             Choose(u"ComboBox_Country", 1);
         },
         u"ComboBox_Province", u"Choose a province"},
        {"home without city", [&] { Choose(u"ComboBox_Province", 2); }, u"ComboBox_City", u"Choose a city"},
        {"a foreign country needs neither", [&] { Choose(u"ComboBox_Country", 2); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // The fixture is shared by all the cases, so records saved by an earlier one have to go
        // before counting.
        sent.clear();
        c.edit();
        // Counted after the edit and just before the click, so the difference of one belongs to
        // the validation alone, whatever tips the window already had.
        const size_t tipsBefore = ControlTips().size();
        EXPECT_TRUE(Click(u"TextBtn_Apply"));
        if (c.control) {
            EXPECT_TRUE(sent.empty());
            ASSERT_EQ(ControlTips().size(), tipsBefore + 1);
            EXPECT_EQ(ControlTips().back().control, Find(c.control));
            EXPECT_EQ(ControlTips().back().text, c.text);
            EXPECT_EQ(ControlTips().back().x, 0);
            EXPECT_EQ(ControlTips().back().style, 0x12u);
            EXPECT_EQ(win::GetFocus(), Find(c.control)->GetHWND());
        } else {
            EXPECT_EQ(sent.size(), 1u);
            EXPECT_EQ(ControlTips().size(), tipsBefore);
        }
        Close();
    }
}

// --- The region cascade --------------------------------------------------------------------------------

TEST_F(SelfDetailPanelTest, TheCountryDecidesWhatTheProvinceAndCityListsOffer) {
    Open();
    // A foreign country empties and locks both; the save sends its id for all three.
    Choose(u"ComboBox_Country", 2);
    for (const char16_t* name : {u"ComboBox_Province", u"ComboBox_City"}) {
        EXPECT_EQ(Items(name), "");
        EXPECT_EQ(Combo(name)->GetCurSel(), -1);
        EXPECT_FALSE(Combo(name)->IsEditEnabled());
        EXPECT_FALSE(kiv::SelectItem(Find(name), 0));
    }
    // Emptying the lists is part of the user's change of country, so the panel counts as modified
    // and can be saved.
    EXPECT_TRUE(Find(u"TextBtn_Apply")->IsEnabled());
    EXPECT_TRUE(Click(u"TextBtn_Apply"));
    ASSERT_EQ(sent.size(), 1u);
    // A country without provinces stands in for its own lower levels: Far has id 2, so province
    // and city are saved as 2 too, and not as 0 or the ids stored before.
    EXPECT_EQ(sent[0].Get<ChangeAvatarInfo::CountryId>(), 2u);
    EXPECT_EQ(sent[0].Get<ChangeAvatarInfo::ProvinceId>(), 2u);
    EXPECT_EQ(sent[0].Get<ChangeAvatarInfo::CityId>(), 2u);

    // Home: the provinces anew with nothing chosen, the cities only "Not set"; both open.
    Choose(u"ComboBox_Country", 1);
    EXPECT_EQ(Items(u"ComboBox_Province"), "Not set,North,South");
    EXPECT_EQ(Selected(u"ComboBox_Province"), "Not set");
    EXPECT_EQ(Items(u"ComboBox_City"), "Not set");
    EXPECT_TRUE(Combo(u"ComboBox_Province")->IsEditEnabled());
    EXPECT_TRUE(Combo(u"ComboBox_City")->IsEditEnabled());
    Choose(u"ComboBox_Province", 2);
    EXPECT_EQ(Items(u"ComboBox_City"), "Not set,S1");
    EXPECT_EQ(Selected(u"ComboBox_City"), "Not set");
    // Home chosen again while it is kept changes nothing.
    Choose(u"ComboBox_City", 1);
    Choose(u"ComboBox_Country", 1);
    EXPECT_EQ(Selected(u"ComboBox_City"), "S1");

    // Not set: both empty and locked.
    Choose(u"ComboBox_Country", 0);
    EXPECT_EQ(Items(u"ComboBox_Province"), "");
    EXPECT_FALSE(Combo(u"ComboBox_City")->IsEditEnabled());
}

TEST_F(SelfDetailPanelTest, AStoredForeignCountryOpensWithLockedProvinceAndCity) {
    // The stored province 11 and city 112 stay in the record although they belong to Home. The
    // panel must go by the country and lock both lists rather than look those ids up.
    region.Set<RegionInfo::RegionId1>(2);
    Open();
    EXPECT_EQ(Selected(u"ComboBox_Country"), "Far");
    EXPECT_FALSE(Combo(u"ComboBox_Province")->IsEditEnabled());
    EXPECT_FALSE(Combo(u"ComboBox_City")->IsEditEnabled());
}

// --- Import ------------------------------------------------------------------------------------------------

class SelfDetailImportTest : public SelfDetailPanelTest {
protected:
    // Clicks the import link and answers the request this creates, first the body and then the end
    // of the transfer. The location is "province,city" and names no country; the sex, the sign and
    // the region names have to match list texts to select anything. The default "Tn" is the second
    // constellation.
    void Import(const std::string& location, const std::string& astro = "Tn") {
        EXPECT_TRUE(Click(u"HyperLink_Pebblo_Info"));
        quenby::CURLRequestStandIn* request = quenby::CURLRequestStandIn::Newest();
        ASSERT_NE(request, nullptr);
        const std::string reply =
            "<pebblo><result><data><nickname>Imported</nickname><age>25</age><sex>Male</sex>"
            "<location>" +
            location + "</location><bloodtype>--</bloodtype><astro>" + astro + "</astro></data></result></pebblo>";
        Deliver([&] { request->DeliverBody(reply); });
        Deliver([&] { request->DeliverFinished(); });
    }
};

TEST_F(SelfDetailImportTest, AnImportFillsTheControlsAndOkSavesIt) {
    Open();
    Import("South,S1");
    EXPECT_EQ(Text(u"Edit_Nick"), "Imported");
    EXPECT_EQ(Text(u"Edit_Age"), "25");
    EXPECT_EQ(Selected(u"ComboBox_Gender"), "Male");
    // The stored region was North and N2, so the import has to refill the city list for South
    // before it can select S1.
    EXPECT_EQ(Selected(u"ComboBox_Province"), "South");
    EXPECT_EQ(Selected(u"ComboBox_City"), "S1");
    EXPECT_EQ(Selected(u"ComboBox_Constellation"), "Tn");
    EXPECT_EQ(Selected(u"ComboBox_BloodType"), "Tz");  // "--" imports nothing: kept
    EXPECT_EQ(skenna::LastBox()->text, u"Imported");
    EXPECT_EQ(skenna::LastBox()->buttons, 4u);
    EXPECT_TRUE(Find(u"TextBtn_Apply")->IsEnabled());
    EXPECT_TRUE(Click(u"TextBtn_OK"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetText<ChangeAvatarInfo::NickName>(), u"Imported");
    // 121 is the id of S1 in the region XML: the imported names were turned into list entries, and
    // the save takes its ids from those.
    EXPECT_EQ(sent[0].Get<ChangeAvatarInfo::CityId>(), 121u);
}

TEST_F(SelfDetailImportTest, AnImportedCountryOutsideTheListLeavesItUnchosenAndLocksTheRest) {
    // The reply names no country, so this text is what the panel looks for in the list. "Atlantis"
    // is not there, and without a country the province and city names that do exist are not used
    // either.
    lmstring::SetString(37290, u"Atlantis");  // the import's home-country name
    Open();
    Import("North,N1", "Nowhere");
    EXPECT_EQ(Combo(u"ComboBox_Country")->GetCurSel(), -1);
    for (const char16_t* name : {u"ComboBox_Province", u"ComboBox_City"}) {
        EXPECT_EQ(Items(name), "");
        EXPECT_FALSE(Combo(name)->IsEditEnabled());
    }
    EXPECT_EQ(Combo(u"ComboBox_Constellation")->GetCurSel(), -1);  // no entry has that text
    // The import counts as a change even where some of its values found no entry.
    EXPECT_TRUE(panel->IsModifiedForTesting());
}

TEST_F(SelfDetailImportTest, AFailedImportTellsSo) {
    Open();
    EXPECT_TRUE(Click(u"HyperLink_Pebblo_Info"));
    quenby::CURLRequestStandIn* request = quenby::CURLRequestStandIn::Newest();
    ASSERT_NE(request, nullptr);
    // The request fails before any body has arrived, so the answer to the user comes from the
    // failure path alone.
    Deliver([&] { request->DeliverFailure(5); });
    EXPECT_EQ(skenna::LastBox()->text, u"Import failed");
    EXPECT_EQ(skenna::LastBox()->buttons, 1u);
}

// --- Links and pages -------------------------------------------------------------------------------------

TEST_F(SelfDetailPanelTest, TheSettingLinksRunTheirPageCommandsAndChangeFaceReportsTheClick) {
    Open();
    for (const char16_t* link :
         {u"HyperLink_Setting", u"HyperLink_VideoCertify", u"HyperLink_ChangeAvatar", u"HyperLink_ChangeFace"})
        EXPECT_TRUE(Click(link));
    // Commands are listed in click order, which the indexes below rely on.
    ASSERT_EQ(Commands().size(), 4u);
    EXPECT_EQ(Commands()[0].command, u"lumora://selfsetting:4");
    EXPECT_EQ(Commands()[1].command, u"lumora://selfsetting:3");
    EXPECT_EQ(Commands()[2].command, u"lumora://selfsetting:11");
    EXPECT_EQ(Commands()[3].command, u"lumora://selfsetting:12");
    EXPECT_EQ(Commands()[3].a, 1u);
    // Four links were clicked but a single report is expected: changing the face is the one click
    // among them that is counted.
    ASSERT_EQ(reports.Clicks().size(), 1u);
    ClickReportInfo report;
    // The recorded click is raw bytes; copying them into a record makes the fields readable by
    // name.
    std::memcpy(report.data(), reports.Clicks()[0].data(), report.size());
    EXPECT_EQ(report.Get<ClickReportInfo::ReportId1>(), 40001u);
    EXPECT_EQ(report.Get<ClickReportInfo::ReportId2>(), 2012053101u);
    EXPECT_EQ(report.Get<ClickReportInfo::ReportId3>(), 30069u);
    EXPECT_EQ(report.Get<ClickReportInfo::ReportId4>(), 2600001u);
}

TEST_F(SelfDetailPanelTest, WithoutTheFaceSwitchTheChangeFaceLinkIsHidden) {
    ON_CALL(manager, IsFaceSystemEnabled()).WillByDefault(Return(false));
    Open();
    EXPECT_FALSE(Find(u"HyperLink_ChangeFace")->IsVisible());
}

TEST_F(SelfDetailPanelTest, TheEmbeddedPagesUseTheirDefaultsWithAnEmptyStore) {
    // Loaded before Open because the panel decides on the link's visibility while it opens. Only
    // the switch is set, so captions, sizes and addresses must come from the defaults; "Fill" and
    // "Buy" are the texts of string ids 493 and 500.
    LoadConfig(u"[ZEAMaterialFillingURL]\nSupportZEA=1\n");
    Open();
    EXPECT_TRUE(Find(u"HyperLink_Player_Fill")->IsVisible());
    EXPECT_TRUE(Click(u"HyperLink_Player_Fill"));
    EXPECT_TRUE(Click(u"HyperLink_FetchGlimbit"));
    ASSERT_EQ(Commands().size(), 2u);
    // $UIN$ and $SIG$ are expected unchanged: the panel passes the placeholders on in the command
    // and does not fill them in itself.
    const std::u16string jump =
        u"http://jump.lumora.example/jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=";
    EXPECT_EQ(Commands()[0].command, u"lumora://openembedwebdialog:Caption=Fill,Height=421,Width=506,URL=" + jump +
                                         CSelfDetailPanelUIController::kMaterialFillingPage);
    EXPECT_EQ(Commands()[1].command, u"lumora://openembedwebdialog:Caption=Buy,Height=438,Width=540,URL=" + jump +
                                         CSelfDetailPanelUIController::kGlimbitPurchasePage);
}

TEST_F(SelfDetailPanelTest, TheDefaultAddressesFollowTheConfiguredLoginJumpHost) {
    // Height and caption are overridden but the width is not, so the command mixes 300 from the
    // configuration with the default 540. Each value falls back on its own.
    LoadConfig(u"[URLSign]\nLoginJumpHost=sso.example\n[BuyGlimbit]\nCaption=Coins\nHeight=300\n");
    Open();
    EXPECT_TRUE(Click(u"HyperLink_FetchGlimbit"));
    ASSERT_EQ(Commands().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the address open.
    EXPECT_EQ(Commands()[0].command.rfind(
                  u"lumora://openembedwebdialog:Caption=Coins,Height=300,Width=540,URL=http://sso.example/jump?", 0),
              0u);
}

// --- Coupons ---------------------------------------------------------------------------------------------

TEST_F(SelfDetailPanelTest, TheCouponCountChoosesTheLinkTextAndThePage) {
    LoadConfig(u"[GMB_Tickets_1]\nOpen=1\n[GMB_Tickets_URL_Use_1]\nURL=http://use.example/?t=\nHeight=300\n");
    // Opening the panel must ask for the coupon count exactly once; the answers are fired by the
    // loop below.
    EXPECT_CALL(manager, RequestGameRepositoryInfo()).WillOnce(Return(true));
    Open();
    EXPECT_TRUE(Find(u"Box_Glimbit_Tickets")->IsVisible());
    struct Case {
        uint32_t low, high;
        const char* label;
        const char* link;
        std::u16string address;
        int32_t height;
    };
    // The count is put together as high * 2^32 + low, so low 0 and high 1 is 4294967296 and not
    // "no coupons". A count of 0 leads to the page for getting tickets, which has no settings here
    // and keeps its default address and height 420. Any other count uses the configured page, with
    // the click tag appended to its URL and height 300.
    const Case cases[] = {
        {0, 0, "0", "Get tickets",
         std::u16string(CSelfDetailPanelUIController::kTicketsDefaultUrl) +
             CSelfDetailPanelUIController::kTicketsDefaultClickTag,
         420},
        {3, 0, "3", "Use tickets", u"http://use.example/?t=LUMORA.IDENTOPANEL.TICKETS", 300},
        {0, 1, "4294967296", "Use tickets", u"http://use.example/?t=LUMORA.IDENTOPANEL.TICKETS", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared in each round so that the single open counted below belongs to this round's
        // click.
        trindle::ClearWebDialogCalls();
        Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnGameRepositoryResult, 0u, c.low, c.high); });
        EXPECT_EQ(Text(u"Label_GlimbitNum_Tickets"), c.label);
        EXPECT_EQ(Text(u"HyperLink_UseGlimbit_Tickets"), c.link);
        // The layout hides this link, so it is an answer from the manager that brings it up.
        EXPECT_TRUE(Find(u"HyperLink_UseGlimbit_Tickets")->IsVisible());
        EXPECT_TRUE(Click(u"HyperLink_UseGlimbit_Tickets"));
        const auto opens = trindle::WebDialogOpens();
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].caption, u"Tickets");
        EXPECT_EQ(opens[0].centred, 1);
        EXPECT_EQ(opens[0].height, c.height);
        EXPECT_EQ(opens[0].width, 549);
        EXPECT_EQ(opens[0].address, c.address);
    }
    // An answer with a failure code changes nothing.
    Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnGameRepositoryResult, 1u, 9u, 0u); });
    // The count of 9 that came with the failure code is ignored and the last good one, 4294967296,
    // remains.
    EXPECT_EQ(panel->CouponCountForTesting(), uint64_t{1} << 32);

    // The user closes the page: the panel lets the dialog go, and the next click makes a new one.
    Deliver([&] { EXPECT_EQ(trindle::UserClosesWebDialogs(), 1u); });
    EXPECT_EQ(trindle::LiveWebDialogCount(), 0u);
    EXPECT_TRUE(Click(u"HyperLink_UseGlimbit_Tickets"));
    // This dialog is deliberately left open. Closing the panel has to release it, which the live
    // count in TearDown confirms.
    EXPECT_EQ(trindle::LiveWebDialogCount(), 1u);
}

// --- The window ------------------------------------------------------------------------------------------

TEST_F(SelfDetailPanelTest, TheWindowsOwnCloseReportsThePanelAndShowTopBringsItBack) {
    Open();
    // Hiding is not closing: the panel object stays and ShowTop can make the same window visible
    // again.
    panel->ShowPanel(false);
    EXPECT_FALSE(View()->IsViewVisible());
    panel->ShowTop();
    EXPECT_TRUE(View()->IsViewVisible());
    // Taken before the close, since the fixture's pointer is empty afterwards. It is used just for
    // comparing with what the listener was told and is not dereferenced.
    IPlayerDetailPanelUIController* self = panel.get();
    Deliver([&] { EXPECT_TRUE(kiv::UserClose(View())); });
    EXPECT_THAT(listener.closed, ElementsAre(self));
    EXPECT_FALSE(panel);
}

TEST_F(SelfDetailPanelTest, TheSampleHallsLayoutHasEveryControlThePanelFills) {
    // Runs the panel on the sample hall's real layout in place of the small one above, so a
    // control renamed there is noticed here. A file that cannot be read would give an empty text,
    // which the assertion below catches before the layout is replaced.
    std::ifstream file(std::string(IDENTO_SAMPLE_HALL) + "/UI/selfdetailpanel.kiv");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    // Overwrites the layout SetUp stored under the same path, which works because the panel has
    // not been opened yet.
    drive.PutFile("Lumora/UI/selfdetailpanel.kiv", text.str());
    Open();
    EXPECT_EQ(Text(u"Edit_Nick"), "Own");
    EXPECT_EQ(Selected(u"ComboBox_City"), "N2");
    EXPECT_TRUE(Find(u"Box_Self_Ctrl_Btn")->IsVisible());
    EXPECT_NE(panel->SavingLabelForTesting(), nullptr);
    Type(u"Edit_Nick", u"Renamed");
    EXPECT_TRUE(Click(u"TextBtn_OK"));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SelfDetailPanelTest, InitializeFailsWithoutTheOwnPlayerManager) {
    // Takes away the object the panel depends on, before the panel exists. TearDown unregisters
    // the same id once more, so that call has to cope with an id that is no longer there.
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    Deliver([&] {
        boost::shared_ptr<IObject> object;
        // Created directly and not through Open, because Open expects a window to exist
        // afterwards.
        ASSERT_TRUE(Context()->CreateSharedObject(object, nullptr, kModuleName, kSelfDetailPanelUIControllerClassId));
        auto self = boost::dynamic_pointer_cast<CSelfDetailPanelUIController>(object);
        EXPECT_FALSE(self->Initialize());
        // Has to work after a failed Initialize too, when little or nothing was built. The live
        // counts in TearDown then check that the attempt left nothing behind.
        self->Uninitialize();
    });
}

}  // namespace
