/*
 * Drives the strip against a real view, loaded from a small layout on a temporary drive, with the
 * badge and the VIP group replaced by fakes. The hall creates the fakes by class id, so they
 * report through the static Calls log, and tests compare its lines to check both arguments and
 * order. The fixture's fields feed the mocked manager: a test changes a field, fires an event and
 * looks at the controls or the log. Make builds a strip and Drop takes it down, which must happen
 * before the view and the globals go.
 */
#include "profilepanels/strip/CIdentoUIController.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/strip/testing/StripTestSupport.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;

constexpr uint32_t kUin = 10001;
using striptest::Narrow;

// What the fake badges and VIP groups were asked, one line per call.
struct Calls {
    // Static because the hall makes the fakes and the tests hold no pointer to them. The values
    // outlive a test, so SetUp resets the log and the width.
    static inline std::vector<std::string> lines;
    static inline int32_t groupWidth = 41;
    // Badges constructed less badges destroyed; TearDown expects 0, which catches a reference the
    // strip failed to give back.
    static inline int live = 0;
};

class FakeBadge final
    : public ILogicObjectImpl<kPlatLevelInfoUIControllerClassId, 1, FakeBadge, IPlatLevelInfoUIController> {
public:
    FakeBadge() { ++Calls::live; }
    ~FakeBadge() override { --Calls::live; }
    // A line reads "badge init Box_Idento level 5 0,0,1 '' 1": host, level, then tooltip mode,
    // detailed and clickable, the quoted suffix and the tracking value. A null record shows as
    // level -1.
    bool Initialize(KIV::IControl* host, const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailed,
                    int32_t clickable, const char16_t* suffix, int32_t tracking) override {
        Calls::lines.push_back("badge init " + Narrow(host ? host->GetName() : u"(none)") + " level " +
                               std::to_string(record ? record->Get<PlatLevelInfo::Level>() : -1) + " " +
                               std::to_string(tooltipMode) + "," + std::to_string(detailed) + "," +
                               std::to_string(clickable) + " '" + Narrow(suffix ? suffix : u"(null)") + "' " +
                               std::to_string(tracking));
        return true;
    }
    void Uninitialize() override { Calls::lines.push_back("badge uninit"); }
    // The suffix is left out of this line, so only the "badge init" line checks it.
    bool SetPlatLevel(const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailed, int32_t clickable,
                      const char16_t*) override {
        Calls::lines.push_back("badge level " + std::to_string(record ? record->Get<PlatLevelInfo::Level>() : -1) +
                               " " + std::to_string(tooltipMode) + "," + std::to_string(detailed) + "," +
                               std::to_string(clickable));
        return true;
    }
};

class FakeVipGroup final : public ILogicObjectImpl<kVipInfoUIControllerClassId, 1, FakeVipGroup, IVipInfoUIController> {
public:
    bool Create(KIV::IControl* parent, int32_t kind, const char16_t*) override {
        Calls::lines.push_back("group create " + Narrow(parent ? parent->GetName() : u"(none)") + " kind " +
                               std::to_string(kind));
        return true;
    }
    void SetPlayer(uint32_t uin, int32_t a, int32_t b, int32_t c, int32_t d) override {
        Calls::lines.push_back("group player " + std::to_string(uin) + " " + std::to_string(a) + "," +
                               std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d));
    }
    void RepositionVipTip() override { Calls::lines.push_back("group reposition"); }
    void RefreshButtons() override { Calls::lines.push_back("group refresh"); }
    // Writes no line, so layout passes do not show up in the expected call lists.
    int32_t LayoutButtons() override { return Calls::groupWidth; }
    void Destroy() override { Calls::lines.push_back("group destroy"); }
};

// The strip's box: 170 wide, paddings 2 and 3, spacing 4; the level box 40 wide.
constexpr char kLayout[] = R"(<kiv><view name="Main" width="800" height="600">
  <box name="Box_Idento" layout="horizontal" spacing="4" padding="2,0,3,0" width="170" height="24">
    <label name="Static_SelfNickName" width="60" height="16"/>
    <hyperlink name="HyperLink_SelfNickName" width="60" height="16" visible="0"/>
    <box name="Box_Idento_VipInfo" width="10" height="20"/>
    <box name="Box_PlatLevel" width="40" height="20">
      <checkimagebtn name="Btn_PlatLevel" width="36" height="18" visible="0"/>
    </box>
  </box>
</view>
<box name="Control_VipBtn_Group" layout="horizontal">
  <box name="Box_VipBtn_Group" layout="horizontal" spacing="3"/>
</box></kiv>)";

// Holds the hall's globals, the loaded view and the values the mocks answer with; one strip exists
// at a time.
class IdentoUIControllerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        Calls::lines.clear();
        Calls::groupWidth = 41;
        RegisterModuleClass<CIdentoUIController>(kIdentoUIControllerClassId);
        RegisterModuleClass<FakeBadge>(kPlatLevelInfoUIControllerClassId);
        RegisterModuleClass<FakeVipGroup>(kVipInfoUIControllerClassId);
        // The file has to be there before the view is loaded below, and the strip reads the same
        // file again for the VIP group.
        drive.PutFile("Lumora/UI/LumoraMainUI.kiv", kLayout);
        Register(KIV::kRootViewLoaderId, &loader);
        Register(kIdentoManagerGlobalId, &manager);
        Register(kGameRepositoryGlobalId, &repository);
        Register(kPlatMissionManagerGlobalId, &missions);
        missions.SetPlatLevelEnabled(1);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kUin));
        // The defaults read the fixture's fields at each call, so a test can change ready,
        // loginName, baseName or level without setting up the mock again.
        ON_CALL(manager, IsIdentoReady()).WillByDefault(::testing::Invoke([this] { return ready; }));
        ON_CALL(manager, GetNickName()).WillByDefault(::testing::Invoke([this] { return loginName.c_str(); }));
        ON_CALL(manager, GetBaseBlock128(_)).WillByDefault(::testing::Invoke([this](void* out) {
            IdentoBriefInfo brief;
            brief.Set<IdentoBriefInfo::Uin>(kUin);
            brief.SetText<IdentoBriefInfo::NickName>(baseName);
            // The manager's interface fills a raw buffer, so the mock builds a typed record and
            // copies its bytes out.
            std::memcpy(out, brief.data(), brief.size());
        }));
        ON_CALL(manager, GetNoticeBlock(_)).WillByDefault(::testing::Invoke([this](void* out) {
            PlatLevelInfo record;
            record.Set<PlatLevelInfo::Level>(level);
            std::memcpy(out, record.data(), record.size());
            return true;
        }));
        view = loader.LoadRootView(u"UI\\LumoraMainUI.kiv", nullptr, 0, 0);
        ASSERT_TRUE(view);
        (void)view->CreateViewWindow(nullptr);
        EnableLogging();
    }
    // The strip goes first, since it borrows the view's controls and the globals. The live count
    // is checked last, after the hall itself has been taken down.
    void TearDown() override {
        Drop();
        view.reset();
        for (uint32_t id :
             {KIV::kRootViewLoaderId, kIdentoManagerGlobalId, kGameRepositoryGlobalId, kPlatMissionManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        HallTest::TearDown();
        EXPECT_EQ(Calls::live, 0);
    }
    template <class T>
    void Register(uint32_t id, T* object) {
        Hall().Objects().RegisterGlobalObject(id, static_cast<IObject*>(object));
    }

    // Replaces an earlier strip and checks what Create answers; pass 0 where Create is expected to
    // stop early. The strip is kept even then, so that Drop can destroy it.
    CIdentoUIController* Make(int32_t expected = 1) {
        Drop();
        strip = Create<CIdentoUIController>(kIdentoUIControllerClassId);
        EXPECT_TRUE(strip);
        EXPECT_EQ(strip->Create(Find(u"Box_Idento"), 1, nullptr, 1), expected);
        return strip;
    }
    void Drop() {
        // Makes a second call harmless: a test may drop the strip itself and TearDown still calls
        // this.
        if (!strip) return;
        strip->Destroy();
        Release(strip);
        strip = nullptr;
    }
    void Ready() {
        // Set before the event, because the strip's handlers ask IsIdentoReady again while it is
        // being delivered.
        ready = true;
        manager.producer.Fire(&IIdentoManagerEvent::OnIdentoReady);
    }
    KIV::IControl* Find(const char16_t* name) { return view->FindControl(name); }
    std::string Text(const char16_t* name) { return Narrow(Find(name)->GetText()); }
    int32_t Width(const char16_t* name) {
        RECT r{};
        (void)Find(name)->GetRect(&r);
        return r.right - r.left;
    }
    // The tip host of the concrete root view keeps the property calls it was given, which the
    // tooltip check reads back.
    kiv::CTipHost& Tips() { return static_cast<kiv::CRootView*>(view.get())->TipHost(); }

    win::ScopedTempDrive drive;
    kiv::CRootViewLoader loader;
    ProducingIdentoManager manager;
    hallsvc::CGameRepositoryStandIn repository;
    lumora::PlatMissionManagerStandIn missions;
    boost::shared_ptr<KIV::IRootView> view;
    CIdentoUIController* strip = nullptr;
    bool ready = false;
    std::u16string loginName = u"Login";
    std::u16string baseName = u"Player";
    uint16_t level = 5;
};

// --- The nickname ------------------------------------------------------------------------------------

TEST_F(IdentoUIControllerTest, TheNickNameIsCutTo39CharactersThenCleaned) {
    const std::u16string x39(39, u'x');
    struct Case {
        std::u16string name, shown;
    };
    // In the second case 0x7f, 0xe9 and 0xff are all dropped, which leaves two blanks before
    // "end"; characters above 0xff are kept.
    const Case cases[] = {
        {u"tab\there", u"tabhere"},
        {u"del\x7f and latin \u00e9\u00ff end", u"del and latin  end"},
        {u"\u73a9\u5bb6\u0100", u"\u73a9\u5bb6\u0100"},  // above 255 stays
        {x39 + u"yz", x39},
        // Cut first: the control character counts towards the 39, the tail after it is gone.
        {std::u16string(38, u'a') + u"\tbcd", std::u16string(38, u'a')},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(CIdentoUIController::CleanNickName(c.name.c_str()), c.shown);
    EXPECT_EQ(CIdentoUIController::CleanNickName(nullptr), u"");

    // Both roads clean: the login name in the static, the base block's name in the link.
    loginName = u"Lo\tgin";
    baseName = u"Pla\x01yer" + x39;
    Make();
    EXPECT_EQ(Text(u"Static_SelfNickName"), "Login");
    EXPECT_TRUE(Find(u"Static_SelfNickName")->IsVisible());
    EXPECT_FALSE(Find(u"HyperLink_SelfNickName")->IsVisible());
    Ready();
    // The first 39 units are "Pla", the control character, "yer" and 32 times x. Cleaning then
    // takes one out, so 38 characters are shown.
    EXPECT_EQ(Text(u"HyperLink_SelfNickName"), Narrow(u"Player" + std::u16string(32, u'x')));
    EXPECT_TRUE(Find(u"HyperLink_SelfNickName")->IsVisible());
    EXPECT_FALSE(Find(u"Static_SelfNickName")->IsVisible());
    // The link's tooltip tells the whole shown name.
    ASSERT_FALSE(Tips().Properties().Calls().empty());
    const auto& tip = Tips().Properties().Calls().back();
    EXPECT_EQ(tip.control, Find(u"HyperLink_SelfNickName"));
    EXPECT_EQ(tip.property.Get<KIV::UIItemProperty::Kind>(), KIV::UIItemProperty::kToolTipKind);
    EXPECT_EQ(Narrow(tip.property.GetText<KIV::UIItemProperty::Text>()), Text(u"HyperLink_SelfNickName"));
}

TEST_F(IdentoUIControllerTest, ABusySaveLeavesTheNickNameAloneAnyOtherResultRefreshesIt) {
    Make();
    Ready();
    ASSERT_EQ(Text(u"HyperLink_SelfNickName"), "Player");
    baseName = u"Renamed";
    // 0x10010 is the strip's kSaveBusy. The record already says "Renamed", so an unchanged text
    // proves that no refresh took place.
    manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, uint32_t{0x10010}, uint32_t{4});
    EXPECT_EQ(Text(u"HyperLink_SelfNickName"), "Player");
    // 101 serves as any result other than busy; the second argument is one the strip ignores.
    manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, uint32_t{101}, uint32_t{4});
    EXPECT_EQ(Text(u"HyperLink_SelfNickName"), "Renamed");
}

TEST_F(IdentoUIControllerTest, ClickingTheNickNameOpensTheProfilePageAndTheLevelButtonClosesTheHoverBox) {
    Make();
    Ready();
    ASSERT_TRUE(kiv::Click(Find(u"HyperLink_SelfNickName")));
    ASSERT_EQ(Commands().size(), 1u);
    // The 1 at the end is the profile page that the strip formats into the command.
    EXPECT_EQ(Commands()[0].command, u"lumora://selfsetting:1");
    EXPECT_EQ(Commands()[0].a, 1u);
    // The expectation has to stand before the hovering, as the calls come from inside it.
    EXPECT_CALL(manager, HideIdentoUI()).Times(2);  // enter and leave both activate
    ASSERT_TRUE(kiv::Hover(Find(u"Btn_PlatLevel"), true));
    ASSERT_TRUE(kiv::Hover(Find(u"Btn_PlatLevel"), false));
}

// --- The VIP group and the badge ---------------------------------------------------------------------

TEST_F(IdentoUIControllerTest, TheVipGroupIsLoadedIntoItsBoxAndShowsTheOwnPlayerOnceReady) {
    Make();
    // The badge comes first because Create tries it before loading the group. No player line
    // appears, since the own records are not ready. The last three lines come from
    // RefreshNickName: one badge refresh, then the tip and a second refresh because the box is
    // visible.
    EXPECT_THAT(Calls::lines,
                ElementsAre("badge init Box_Idento level 5 0,0,1 '' 1", "group create Control_VipBtn_Group kind 1",
                            "badge level 5 0,0,1", "group reposition", "badge level 5 0,0,1"));
    // The sub-view's root lies in between: Box_VipBtn_Group sits in Control_VipBtn_Group, which
    // sits in the VIP box.
    EXPECT_EQ(Find(u"Box_VipBtn_Group")->GetParent()->GetParent(), Find(u"Box_Idento_VipInfo"));
    Calls::lines.clear();
    Ready();
    ASSERT_FALSE(Calls::lines.empty());
    // Only the first line matters here: the group learns its player before the badge and the
    // nickname are refreshed.
    EXPECT_EQ(Calls::lines[0], "group player 10001 0,-1,0,0");

    Calls::lines.clear();
    level = 7;
    manager.producer.Fire(&IIdentoManagerEvent::OnNoticeBlockChanged);
    // A changed notice block touches the badge alone, and the new level shows that the record was
    // read again.
    EXPECT_THAT(Calls::lines, ElementsAre("badge level 7 0,0,1"));
    Calls::lines.clear();
    strip->Refresh();
    EXPECT_THAT(Calls::lines, ElementsAre("badge level 7 0,0,1", "group player 10001 0,-1,0,0", "group refresh"));
    Calls::lines.clear();
    Drop();
    // Teardown follows the order of the holder's members from last to first, so the badge goes
    // before the group although it was also made first.
    EXPECT_THAT(Calls::lines, ElementsAre("badge uninit", "group destroy"));
    EXPECT_EQ(manager.producer.SinkCount(), 0u);
    EXPECT_EQ(repository.SinkCount(), 0u);
}

TEST_F(IdentoUIControllerTest, TheBadgeAppearsOnlyOnceTheBaseDataIsReadyAndASecondReadyReplacesIt) {
    // Status 1 is one the strip does not take for ready. Make still expects 1, because a waiting
    // badge does not fail Create.
    repository.SetBaseDataStatus(1);
    Make();
    EXPECT_EQ(Calls::live, 0);
    EXPECT_FALSE(Find(u"Btn_PlatLevel")->IsVisible());
    EXPECT_TRUE(Logged(u"TryInitializePlatLevel: GetBaseDataStatus=1, not ready"));

    Calls::lines.clear();
    repository.FireBaseDataReady();
    EXPECT_TRUE(Logged(u"OnBaseDataIsReady entrace"));
    // Just one line: the base data event builds the badge and leaves the VIP group alone.
    EXPECT_THAT(Calls::lines, ElementsAre("badge init Box_Idento level 5 0,0,1 '' 1"));
    EXPECT_TRUE(Find(u"Btn_PlatLevel")->IsVisible());
    EXPECT_EQ(Calls::live, 1);

    Calls::lines.clear();
    level = 9;
    repository.FireBaseDataReady();
    // The order matters: the old badge is uninitialized before its successor starts on the same
    // box, and the live count stays at 1.
    EXPECT_THAT(Calls::lines, ElementsAre("badge uninit", "badge init Box_Idento level 9 0,0,1 '' 1"));
    EXPECT_EQ(Calls::live, 1);
    EXPECT_TRUE(strip->RefreshPlatLevel());
}

TEST_F(IdentoUIControllerTest, NoBadgeWhileThePlatformLevelIsSwitchedOff) {
    // Switched off before Make, since Create itself already tries to build the badge.
    missions.SetPlatLevelEnabled(0);
    Make();
    EXPECT_EQ(Calls::live, 0);
    EXPECT_FALSE(Find(u"Btn_PlatLevel")->IsVisible());
    EXPECT_EQ(strip->BadgeForTesting(), nullptr);
}

TEST_F(IdentoUIControllerTest, TheNickNameLinkTakesTheWidthItsVisibleNeighboursLeave) {
    Make();
    Ready();
    // 170 - paddings 2 and 3, - level box 40 and a gap, - the VIP group's 41 and a gap.
    EXPECT_EQ(Width(u"HyperLink_SelfNickName"), 165 - (40 + 4) - (4 + 41));
    KIV::LayoutParam vipBox;
    ASSERT_TRUE(Find(u"Box_Idento_VipInfo")->GetLayoutParam(&vipBox));
    EXPECT_EQ(vipBox.GetFixedWidth(), 41);

    // A hidden neighbour gives back its gap as well as its width, so the link grows by 44 to 120.
    Find(u"Box_PlatLevel")->Hide(0);
    strip->Refresh();
    EXPECT_EQ(Width(u"HyperLink_SelfNickName"), 165 - (4 + 41));
    Find(u"Box_Idento_VipInfo")->Hide(0);
    strip->Refresh();
    EXPECT_EQ(Width(u"HyperLink_SelfNickName"), 165);

    // Neighbours wider than the box leave nothing rather than a negative width.
    Find(u"Box_Idento_VipInfo")->Show(0);
    // The level box is still hidden, so the sum is 165 - (4 + 400) = -239, which the strip raises
    // to 0.
    Calls::groupWidth = 400;
    strip->Refresh();
    EXPECT_EQ(Width(u"HyperLink_SelfNickName"), 0);
}

// Takes away one need of Create at a time and puts it back before the next case, so that each 0
// has a single cause.
TEST_F(IdentoUIControllerTest, CreateAnswersZeroWithoutItsBoxManagerRepositoryOrVipBox) {
    strip = Create<CIdentoUIController>(kIdentoUIControllerClassId);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Create(nullptr, 1, nullptr, 1), 0);
    Drop();

    Hall().Objects().UnregisterGlobalObject(kGameRepositoryGlobalId);
    Make(0);
    // An empty log shows that Create stopped at the repository, before the badge and the group.
    EXPECT_THAT(Calls::lines, IsEmpty());
    Register(kGameRepositoryGlobalId, &repository);

    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    Make(0);
    Register(kIdentoManagerGlobalId, &manager);

    // Without the VIP box the group is made but not loaded: the badge still comes.
    drive.PutFile(
        "Lumora/UI/LumoraMainUI.kiv",
        std::string(kLayout).replace(std::string(kLayout).find("Box_Idento_VipInfo"), 18, "Box_Other_VipInfo"));
    // The strip points into the old view's controls, so it has to go before that view is replaced.
    Drop();
    view = loader.LoadRootView(u"UI\\LumoraMainUI.kiv", nullptr, 0, 0);
    ASSERT_TRUE(view);
    Calls::lines.clear();
    Make(0);
    // No "group create" line: the group's controller is made, but its Create is not called when
    // the sub-view has no host box.
    EXPECT_THAT(Calls::lines, ElementsAre("badge init Box_Idento level 5 0,0,1 '' 1"));
}

}  // namespace
