/*
 * Drives a VIP tip controller through its public calls and checks what reaches the bubble host,
 * the controls, the logs and the downloads. A fixture puts layouts and icon files on a temporary
 * drive, registers the manager, view loader and download helper as global objects, and scripts the
 * player's state through a fake helper's flags, numbers and texts. A test sets that state, shows
 * the tip under an anchor or at a point, and reads the resulting view through a probe. Links are
 * checked by the commands and calls the fake records, downloads by the tasks the helper lists.
 * State set on the fake stays until it is overwritten, so tables of cases clear or rewrite it
 * before each show.
 */
#include "profilepanels/viptip/CVipTipUIController.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/vip/testing/OwnVipStates.h"
#include "platform/crt/WideFormat.h"
#include "platform/dldecomp/CDownloadAndDecompressHelper.h"
#include "platform/dldecomp/testing/PackageWriter.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/viptip/testing/ShownTipProbe.h"

namespace {

// A relative path: the fixture serves it from Lumora/UI on the temporary drive, the file that a
// later test deletes as C:\Lumora\UI\hallVipTip.kiv.
constexpr char16_t kLayout[] = u"UI\\hallVipTip.kiv";
// Handed to Initialize and expected back as the first number in the calls that ask for a link's
// address.
constexpr int32_t kClickSource = 6;
constexpr uint32_t kDay = 86400;
// Noon leaves twelve hours on either side before the calendar date changes, which helps the tests
// that compare formatted dates.
constexpr uint32_t kNow = 1767268800;  // 2026-01-01 12:00 UTC
// The same folder as kIconFolderOnDrive in the next constant, once as the path the controller
// builds and once relative to the temporary drive's root. Change both together, or the files the
// tests place are no longer where the controller looks.
constexpr char16_t kIconFolder[] = u"C:\\Users\\Player\\AppData\\Roaming\\Zorvane\\Lumora\\Res\\vipicon\\";
constexpr char kIconFolderOnDrive[] = "Users/Player/AppData/Roaming/Zorvane/Lumora/Res/vipicon/";

// Builds one per-game membership whose end time and remaining days both come from the same number
// of days, so the two cannot contradict each other. Order value 0 and opened are the defaults.
ExpandVipItem Item(const std::u16string& id, const std::u16string& game, int32_t days, uint32_t order = 0,
                   bool opened = true) {
    ExpandVipItem item;
    item.Set<ExpandVipItem::Opened>(opened ? 1 : 0);
    item.Set<ExpandVipItem::OrderValue>(order);
    // The sum is formed in 64 bits so that negative days stay signed until the final cast: 40 days
    // give 1767268800 + 3456000 = 1770724800, and -1 day gives 1767182400.
    item.Set<ExpandVipItem::EndTime>(static_cast<uint32_t>(kNow + static_cast<int64_t>(days) * kDay));
    item.Set<ExpandVipItem::RemainDays>(days);
    item.SetText<ExpandVipItem::ItemId>(id);
    item.SetText<ExpandVipItem::GameName>(game);
    return item;
}

// Shared set-up for the tests below. The controller is created on demand by MakeTip or ShowUnder,
// so a test can arrange flags, texts, items and files before the first show.
class VipTipTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CVipTipUIController>(kVipTipUIControllerClassId);
        Hall().Context().SetGDIResourceManager(&m_resources);
        // Each text carries its own id and its arguments, so a rendered tip shows which string was
        // picked and what was filled in. For example, 10805 with Nine and 9 renders as
        // T10805[Nine|9].
        const std::pair<uint32_t, const char16_t*> texts[] = {
            {10804, u"T10804[%s|%s]"}, {10805, u"T10805[%s|%d]"}, {10806, u"T10806[%s]"}, {10807, u"T10807[%s]"},
            {10808, u"T10808[%s]"},    {10809, u"T10809[%d]"},    {10810, u"T10810"},     {10811, u"T10811"},
            {10812, u"T10812[%s]"},    {10813, u"T10813[%d]"},    {10814, u"T10814"},     {10815, u"T10815"},
            {10816, u"T10816[%s]"},    {10817, u"T10817[%d]"},    {10818, u"T10818"},     {10819, u"T10819"}};
        for (const auto& [id, text] : texts) lmstring::SetString(id, text);
        // Read in binary mode so that the layout reaches the temporary drive byte for byte,
        // without line-end conversion.
        std::ifstream sample(VIPTIP_SAMPLE_LAYOUT, std::ios::binary);
        drive.PutFile("Lumora/UI/hallVipTip.kiv",
                      std::string(std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()));
        // Both boxes have edges with an odd sum, to exercise the rounding of the middle: 10 and
        // 111 add up to 121, -101 and -2 to -103. Their bottom edges are 5 + 20 = 25 and -30 + 12
        // = -18.
        drive.PutFile("Lumora/UI/Anchors.kiv", R"(<kiv><view name="Hall" width="800" height="600">
            <box name="Odd" x="10" y="5" width="101" height="20"/>
            <box name="LeftOfOrigin" x="-101" y="-30" width="99" height="12"/>
          </view></kiv>)");
        self.vipInfoHelper = &vipInfo;
        // An active base membership is the starting state, so ShowAt is accepted without further
        // set-up. Tests about other states clear the flags first.
        self.flags["IsBaseVipActive"] = true;
        // A default action, not an expectation: the manager may be asked any number of times, and
        // a test can put another helper in place with a later ON_CALL.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(::testing::Return(&self));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kDownloadAndDecompressHelperId, &downloads);
        EnableLogging();
    }
    // Takes things down in order of dependence: the controller goes first, while the bubble host
    // and the global objects it was given still exist, then the tips and anchors, then the
    // registrations, and the base class last.
    void TearDown() override {
        // Null when no controller was made or when the test has released it itself. A test that
        // releases the tip must therefore reset the pointer, or it would be released twice here.
        if (tip) {
            tip->Uninitialize();
            Release(tip);
        }
        bubbles.Clear();
        anchors.reset();
        Hall().Objects().UnregisterGlobalObject(kDownloadAndDecompressHelperId);
        Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Hall().Context().SetGDIResourceManager(nullptr);
        HallTest::TearDown();
    }

    // Stores the new controller in the fixture so that TearDown releases it. The checks are EXPECT
    // and not ASSERT because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. The same file serves as both layouts, since it holds the frame as
    // well as the tip view.
    CVipTipUIController* MakeTip() {
        tip = Create<CVipTipUIController>(kVipTipUIControllerClassId);
        EXPECT_TRUE(tip);
        EXPECT_EQ(tip->Initialize(&bubbles, kLayout, kLayout, kClickSource), 1);
        return tip;
    }
    // The anchor view is loaded once and kept, so a name gives the same control on every call. The
    // test that compares the recorded anchor pointer relies on this.
    boost::shared_ptr<KIV::IControl> Anchor(const char16_t* name) {
        if (!anchors) anchors = loader.LoadRootView(u"UI\\Anchors.kiv", nullptr, 0, 0);
        return anchors->FindControlRef(name);
    }
    // Shown under an anchor; answers the tip view.
    KIV::IControl* ShowUnder() {
        // Reuses an existing controller, so repeated calls in a table of cases also test how one
        // object behaves over several shows.
        if (!tip) MakeTip();
        EXPECT_EQ(tip->ShowUnder(Anchor(u"Odd")), 1);
        return probe.View();
    }
    // Names of the controls among these that are shown.
    std::string ShownOf(std::initializer_list<const char16_t*> names) {
        // The result follows the order of the names passed in, not the order in the layout, so an
        // expected string must list its names in the same order as the call.
        std::string out;
        for (const char16_t* n : names)
            if (probe.Shown(n)) out += (out.empty() ? "" : " ") + Narrow(n);
        return out;
    }
    const std::vector<kiv::IconBarIcon>& Icons() {
        // The function returns a reference, so it needs a list that outlives the call for the case
        // where no bar or no icon list is found. Callers then see an empty bar instead of a null
        // pointer.
        static const std::vector<kiv::IconBarIcon> none;
        auto* bar = dynamic_cast<kiv::ControlBase*>(probe.Control(u"VipTip_IconBar"));
        const std::vector<kiv::IconBarIcon>* icons = bar ? kiv::IconBarIcons(bar) : nullptr;
        return icons ? *icons : none;
    }
    // An icon with a name is reported by that name, even if it has an image path too; the path
    // stands in only when the name is empty. Per-game icons thus read as the game's name.
    std::vector<std::string> IconNames() {
        std::vector<std::string> names;
        for (const kiv::IconBarIcon& icon : Icons())
            names.push_back(Narrow(icon.name.empty() ? icon.imagePath : icon.name));
        return names;
    }
    // Places the coloured and the gray image for an item id. With both present the fill asks for
    // no package. The one-letter contents are enough, as these tests look at paths and presence
    // and not at pictures.
    void PutIcons(const std::string& id) {
        drive.PutFile(kIconFolderOnDrive + id + "/ExpandVip.png", "n");
        drive.PutFile(kIconFolderOnDrive + id + "/ExpandVip_gray.png", "g");
    }

    // Members are built from top to bottom and destroyed in reverse. The drive comes first so that
    // it exists before the loader and the download helper, and the probe must follow bubbles
    // because it is constructed from it.
    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    gdi::CGDIResourceManager m_resources;
    ::testing::NiceMock<MockIdentoManager> manager;
    FakeSelfVipInfoHelper self;
    FakeVipInfoHelper vipInfo;
    kiv::CRootViewLoader loader;
    dldecomp::CDownloadAndDecompressHelper downloads{u"C:\\Download"};
    kiv::CBubbleTipManager bubbles;
    viptip_test::ShownTipProbe probe{bubbles};
    boost::shared_ptr<KIV::IRootView> anchors;
    // A counted raw pointer: whoever sets it owes one Release, which TearDown pays unless the test
    // has done so and reset it to null.
    CVipTipUIController* tip = nullptr;
};

// --- Showing ---------------------------------------------------------------------------------------

TEST_F(VipTipTest, InitializeRefusesMissingArgumentsAndClickSourceZeroOnly) {
    // One object takes all six calls, so the test also shows that a refused Initialize does not
    // block a later one and that an initialised object accepts another.
    tip = Create<CVipTipUIController>(kVipTipUIControllerClassId);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Initialize(nullptr, kLayout, kLayout, 6), 0);
    EXPECT_EQ(tip->Initialize(&bubbles, nullptr, kLayout, 6), 0);
    EXPECT_EQ(tip->Initialize(&bubbles, kLayout, nullptr, 6), 0);
    EXPECT_EQ(tip->Initialize(&bubbles, kLayout, kLayout, 0), 0);
    // A negative click source is accepted; only zero is turned away.
    EXPECT_EQ(tip->Initialize(&bubbles, kLayout, kLayout, -1), 1);
    EXPECT_EQ(tip->Initialize(&bubbles, kLayout, kLayout, 3), 1);
}

TEST_F(VipTipTest, ShowUnderRecordsTheTipByteForByteUnderTheAnchorsMiddle) {
    struct Case {
        const char16_t* anchor;
        // The expected top left corner: 22 to the left of the anchor's middle, level with its
        // bottom edge. Odd gives 60 - 22 = 38 and 25, LeftOfOrigin gives -51 - 22 = -73 and -18.
        int32_t x, y;
    };
    // (10 + 111) / 2 = 60; (-101 + -2) / 2 = -51, the fraction dropped toward zero.
    const Case cases[] = {{u"Odd", 60 - 22, 25}, {u"LeftOfOrigin", -51 - 22, -18}};
    MakeTip();
    for (const Case& c : cases) {
        // The host's call list grows over the cases, so the count before the show is kept to prove
        // that this show added exactly one entry.
        const size_t before = bubbles.CallsOf(u"ShowTipFor").size();
        ASSERT_EQ(tip->ShowUnder(Anchor(c.anchor)), 1);
        const auto shows = bubbles.CallsOf(u"ShowTipFor");
        ASSERT_EQ(shows.size(), before + 1);
        KIV::BubbleTipInfo expected;
        expected.Set<KIV::BubbleTipInfo::Word584>(0);
        expected.Set<KIV::BubbleTipInfo::Word544>(1);
        expected.Set<KIV::BubbleTipInfo::Word536>(0);
        expected.Set<KIV::BubbleTipInfo::PointX>(c.x);
        expected.Set<KIV::BubbleTipInfo::PointY>(c.y);
        expected.Set<KIV::BubbleTipInfo::Word548>(20);
        expected.Set<KIV::BubbleTipInfo::Word592>(1);
        expected.Set<KIV::BubbleTipInfo::BubbleId>(1001);
        // Comparing the whole byte block also catches a field that was set although the
        // expectation leaves it at its default. The two views are kept beside the bytes and are
        // checked separately below.
        EXPECT_EQ(shows.back().info.bytes, expected.bytes) << Narrow(c.anchor);
        EXPECT_EQ(shows.back().anchor, Anchor(c.anchor).get());
        ASSERT_TRUE(shows.back().info.contentView);
        EXPECT_EQ(std::u16string(shows.back().info.contentView->GetName()), u"Controll_Vip_Tip");
        ASSERT_TRUE(shows.back().info.rootView);
        EXPECT_EQ(std::u16string(shows.back().info.rootView->GetName()), u"VipTipFrame");
        // The anchor has not moved, so Reposition must work out the same point again. That keeps
        // the two ways of placing the tip in step.
        tip->Reposition();
        const auto moves = bubbles.CallsOf(u"MoveTipFor");
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().x, c.x);
        EXPECT_EQ(moves.back().y, c.y);
    }
    // An empty anchor is refused with 0, even though earlier shows on the same object succeeded.
    EXPECT_EQ(tip->ShowUnder(boost::shared_ptr<KIV::IControl>()), 0);
}

// ShowAt is the entry for a game's request: it takes a point and a game number, and unlike
// ShowUnder it checks the membership first. The refusal must come before anything reaches the
// bubble host.
TEST_F(VipTipTest, ShowAtRefusesANonVipAndPlacesTheTipByItsWidth) {
    MakeTip();
    self.flags.clear();
    self.flags["IsNeverVip"] = true;  // VIP status 0
    EXPECT_EQ(tip->ShowAt(500, 300, 77), 0);
    EXPECT_TRUE(Logged(u"Not Vip, Game Request Error!"));
    EXPECT_TRUE(bubbles.CallsOf(u"ShowTip").empty());

    self.flags["IsNeverVip"] = false;
    self.flags["IsBaseVipActive"] = true;
    ASSERT_EQ(tip->ShowAt(500, 300, 77), 1);
    const auto shows = bubbles.CallsOf(u"ShowTip");
    ASSERT_EQ(shows.size(), 1u);
    KIV::BubbleTipInfo expected;
    expected.Set<KIV::BubbleTipInfo::Word544>(1);
    expected.Set<KIV::BubbleTipInfo::Word536>(0);
    // The x becomes 500 + 74 - 260 = 314, so the tip's right edge lies 74 to the right of the
    // requested point. The y is moved down by 8, from 300 to 308.
    expected.Set<KIV::BubbleTipInfo::PointX>(500 + 74 - 260);  // the tip view is 260 wide
    expected.Set<KIV::BubbleTipInfo::PointY>(308);
    expected.Set<KIV::BubbleTipInfo::Word548>(20);
    expected.Set<KIV::BubbleTipInfo::Word568>(1);
    expected.Set<KIV::BubbleTipInfo::Word592>(1);
    expected.Set<KIV::BubbleTipInfo::BubbleId>(1001);
    EXPECT_EQ(shows[0].info.bytes, expected.bytes);
    // The controller must remember the id the host gave out, because the later move, activation
    // and close all address the tip by it.
    const int32_t id = tip->GameTipIdForTesting();
    EXPECT_EQ(id, shows[0].tipId);
    EXPECT_TRUE(bubbles.Tips().at(id).active);
    EXPECT_EQ(bubbles.CallsOf(u"ActivateTip").size(), 1u);

    // A repeat moves, refreshes and activates the same tip; nothing is loaded again.
    KIV::IControl* view = probe.View();
    ASSERT_EQ(tip->ShowAt(100, 50, 78), 1);
    EXPECT_EQ(bubbles.CallsOf(u"ShowTip").size(), 1u);
    const auto moves = bubbles.CallsOf(u"MoveTip");
    ASSERT_EQ(moves.size(), 1u);
    // This is -86: the position is passed on as calculated, without being held inside the screen.
    EXPECT_EQ(moves[0].x, 100 + 74 - 260);
    EXPECT_EQ(moves[0].y, 58);
    EXPECT_EQ(moves[0].tipId, id);
    EXPECT_EQ(bubbles.CallsOf(u"ActivateTip").size(), 2u);
    // The same view pointer shows that the repeat kept the loaded view.
    EXPECT_EQ(probe.View(), view);

    // Hiding leaves the tip registered with the host, so its id stays valid; it is Uninitialize
    // that closes and removes it.
    EXPECT_EQ(tip->ShowTipView(0), 1);
    EXPECT_FALSE(bubbles.Tips().at(id).visible);
    // The pointer stays set, so TearDown calls Uninitialize a second time. The controller must
    // tolerate that.
    tip->Uninitialize();
    EXPECT_EQ(bubbles.CallsOf(u"CloseTip").back().tipId, id);
    EXPECT_TRUE(bubbles.Tips().empty());
}

// --- Membership, growth, validity ----------------------------------------------------------------------

TEST_F(VipTipTest, MembershipShowsTheFirstKindThatApplies) {
    struct Case {
        std::vector<std::string> flags;
        int32_t growth;
        std::string shown;
    };
    // The first three rows fix the rank of active kinds: super before luxury before plain. An
    // expired kind shows its own line while growth is above zero. With growth 0, luxury expired
    // shows just the level lines, and a player who was never a member gets none of them.
    const Case cases[] = {
        {{"IsExpandVipActive", "IsLuxuryVipActive"},
         0,
         "VipTip_SuperVipInfo VipTip_Static_VipLevelHelper VipTip_LevelInfo"},
        {{"IsLuxuryVipActive", "IsBaseVipActive"},
         0,
         "VipTip_LuxuryVipInfo VipTip_Static_VipLevelHelper VipTip_LevelInfo"},
        {{"IsBaseVipActive"}, 0, "VipTip_VipInfo VipTip_Static_VipLevelHelper VipTip_LevelInfo"},
        {{"IsExpandVipExpired"}, 5, "VipTip_SuperVipExpired"},
        {{"IsLuxuryVipExpired"}, 5, "VipTip_LuxuryVipExpired"},
        {{"IsBaseVipExpired"}, 5, "VipTip_VipExpired"},
        {{"IsLuxuryVipExpired"}, 0, "VipTip_Static_VipLevelHelper VipTip_LevelInfo"},
        {{"IsNeverVip"}, 5, ""},
    };
    for (const Case& c : cases) {
        // Clears the fixture's active base flag and the previous row's flags; otherwise an active
        // kind could win over the expired one under test.
        self.flags.clear();
        for (const std::string& f : c.flags) self.flags[f] = true;
        self.numbers["GetGrowthValue"] = c.growth;
        self.numbers["GetVipLevel"] = 4;
        ShowUnder();
        EXPECT_EQ(ShownOf({u"VipTip_SuperVipInfo", u"VipTip_LuxuryVipInfo", u"VipTip_VipInfo",
                           u"VipTip_SuperVipExpired", u"VipTip_LuxuryVipExpired", u"VipTip_VipExpired",
                           u"VipTip_Static_VipLevelHelper", u"VipTip_LevelInfo"}),
                  c.shown)
            << c.flags.front() << " growth " << c.growth;
        if (probe.Shown(u"VipTip_LevelInfo")) {
            EXPECT_EQ(probe.TextOf(u"VipTip_LevelInfo"), u"4");
        }
    }
}

// One table of own VIP states for the card, the own detail panel, the VIP button group and this
// tip: an unknown status shows no member lines and no open-VIP link, and a game's request is
// refused only for a player known never to have been a member.
TEST_F(VipTipTest, TheOwnVipStatesReadAsEverywhereElse) {
    // This test uses the real helper classes in place of the fake, so the states are derived by
    // the same code that other panels read.
    RegisterModuleClass<CVipInfoHelper>(kVipInfoHelperClassId);
    RegisterModuleClass<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
    for (const viptest::OwnVipState& state : viptest::OwnVipStates()) {
        auto* vip = Create<CSelfVipInfoHelper>(kSelfVipInfoHelperClassId);
        ASSERT_TRUE(vip);
        viptest::Enter(*vip, state);
        ASSERT_EQ(vip->GetVipStatus(), state.statusA) << state.what;
        ASSERT_EQ(vip->GetAnnualStatus(), state.statusB) << state.what;
        // A later ON_CALL takes precedence over the one from SetUp, so from here the manager
        // answers with this state's helper.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(::testing::Return(vip));
        ShowUnder();
        const std::string lines =
            ShownOf({u"VipTip_SuperVipInfo", u"VipTip_LuxuryVipInfo", u"VipTip_VipInfo", u"VipTip_SuperVipExpired",
                     u"VipTip_LuxuryVipExpired", u"VipTip_VipExpired", u"VipTip_Static_VipLevelHelper"});
        EXPECT_EQ(!lines.empty(), state.member) << state.what << ": " << lines;
        EXPECT_EQ(probe.Shown(u"Hyperlink_OpenVip"), state.offer) << state.what;
        EXPECT_EQ(tip->ShowAt(10, 10, 42), state.guide ? 0 : 1) << state.what;
        // The controller goes before the helper, so it does not outlive the object the manager
        // handed it. A null tip makes the next ShowUnder build a new one, and lets TearDown skip
        // the release after the last state.
        tip->Uninitialize();
        Release(tip);
        tip = nullptr;
        bubbles.Clear();
        Release(vip);
    }
}

TEST_F(VipTipTest, GrowthShowsValueSpeedArrowAndIncreaseLink) {
    struct Case {
        int32_t levelValue, speed;
        bool neverAnnual, expired;
        std::string shown;
    };
    // Level value 300 shows the value and its connecting word, -1 hides both. The speed's sign
    // picks the arrow: 5 up, -3 down, 0 none. The increase link appears in the third row, for a
    // player who never had the annual fee, and goes away in the fourth when luxury has expired.
    const Case cases[] = {
        {300, 5, false, false, "VipTip_VipGrowthValueAnd VipTip_VipGrowthLevelValue VipTip_Img_Increace"},
        {-1, 0, false, false, ""},
        {-1, -3, true, false, "VipTip_Img_Decreace VipTip_Hyperlink_Increase"},
        {-1, -3, true, true, "VipTip_Img_Decreace"},
    };
    for (const Case& c : cases) {
        self.numbers["GetGrowthValue"] = 1200;
        self.numbers["GetVipExtraValue"] = c.levelValue;
        self.numbers["GetGrowthSpeed"] = c.speed;
        // Both flags are written in every row, false included, so nothing carries over. The base
        // flag from SetUp stays active throughout.
        self.flags["IsNeverAnnual"] = c.neverAnnual;
        self.flags["IsLuxuryVipExpired"] = c.expired;
        ShowUnder();
        EXPECT_EQ(ShownOf({u"VipTip_VipGrowthValueAnd", u"VipTip_VipGrowthLevelValue", u"VipTip_Img_Increace",
                           u"VipTip_Img_Decreace", u"VipTip_Hyperlink_Increase"}),
                  c.shown)
            << c.levelValue << " " << c.speed;
        EXPECT_EQ(probe.TextOf(u"VipTip_VipGrowthValue"), u"1200");
        EXPECT_EQ(probe.TextOf(u"VipTip_VipGrowthSpeed"), crt::Format(u"%d", c.speed));
        // These three belong to the growth line and must stay visible in every case, also when the
        // speed is zero or negative.
        EXPECT_TRUE(probe.Shown(u"VipTip_Static_VipGrowthValue") && probe.Shown(u"VipTip_BlankSpace") &&
                    probe.Shown(u"VipTip_Static_VipGrowthUnit"));
    }
}

TEST_F(VipTipTest, ValidityShowsOneBoxWithItsValue) {
    struct Case {
        std::vector<std::string> flags;
        int32_t growth, payType;
        const char16_t* box;
        const char16_t* label;
        std::u16string value;
    };
    // Each getter returns a different date, so the text in a label shows which getter filled it.
    self.texts["GetRecordDateText"] = u"2025-3-4";
    self.texts["GetStartDateText"] = u"2026-9-1";
    self.texts["GetVipEndDateText"] = u"2026-9-2";
    self.texts["GetLuxuryVipEndDateText"] = u"2026-9-3";
    self.numbers["GetDaysLeft"] = 17;
    // The first row has an expired super and a valid base membership, and the expired one wins
    // because growth is 3. Pay type 2 switches a long valid base membership to the phone box with
    // the start date 2026-9-1, where pay type 0 shows the end date 2026-9-2. In the last row
    // growth is 0, so an expired luxury membership shows no box at all.
    const Case cases[] = {
        {{"IsExpandVipExpired", "IsBaseVipLongValid"},
         3,
         0,
         u"VipTip_Box_SuperVip_Expired",
         u"VipTip_SuperVipGrowthDate",
         u"2025-3-4"},
        {{"IsBaseVipLongValid"}, 0, 2, u"VipTip_BoxVipValid_Phone", u"VipTip_ValidTime_Phone", u"2026-9-1"},
        {{"IsBaseVipLongValid"}, 0, 0, u"VipTip_Box_VipValid", u"VipTip_ExpirationTime_Value", u"2026-9-2"},
        {{"IsBaseVipShortValid"}, 0, 0, u"VipTip_Box_VipValid_31Days", u"VipTip_Vip_RemainDay_Value", u"17"},
        {{"IsBaseVipLastDay"}, 0, 0, u"VipTip_Box_VipValid_Today", nullptr, u""},
        {{"IsBaseVipExpired"}, 3, 0, u"VipTip_Box_Vip_Expired", u"VipTip_VipGrowthDate", u"2025-3-4"},
        {{"IsBaseVipExpired", "IsLuxuryVipLongValid"},
         0,
         0,
         u"VipTip_Box_LuxuryVipValid",
         u"VipTip_LuxuryExpirationTime_Value",
         u"2026-9-3"},
        {{"IsLuxuryVipShortValid"},
         0,
         0,
         u"VipTip_Box_LuxuryVipValid_31Days",
         u"VipTip_LuxuryVip_RemainDay_Value",
         u"17"},
        {{"IsLuxuryVipLastDay"}, 0, 0, u"VipTip_Box_LuxuryVipValid_Today", nullptr, u""},
        {{"IsLuxuryVipExpired"}, 3, 0, u"VipTip_Box_LuxuryVip_Expired", u"VipTip_LuxuryVipGrowthDate", u"2025-3-4"},
        {{"IsLuxuryVipExpired"}, 0, 0, nullptr, nullptr, u""},
    };
    const std::initializer_list<const char16_t*> boxes = {
        u"VipTip_BoxVipValid_Phone",         u"VipTip_Box_VipValid",
        u"VipTip_Box_VipValid_31Days",       u"VipTip_Box_VipValid_Today",
        u"VipTip_Box_Vip_Expired",           u"VipTip_Box_LuxuryVipValid",
        u"VipTip_Box_LuxuryVipValid_31Days", u"VipTip_Box_LuxuryVipValid_Today",
        u"VipTip_Box_LuxuryVip_Expired",     u"VipTip_Box_SuperVip_Expired"};
    for (const Case& c : cases) {
        self.flags.clear();
        for (const std::string& f : c.flags) self.flags[f] = true;
        self.numbers["GetGrowthValue"] = c.growth;
        self.numbers["GetVipShortValue"] = c.payType;
        ShowUnder();
        // All ten boxes are listed in the check, so a second box left open fails the row as surely
        // as a wrong one.
        EXPECT_EQ(ShownOf(boxes), c.box ? Narrow(c.box) : "") << c.flags.front();
        // The boxes for the last day carry no value, so their rows have no label to read.
        if (c.label) {
            EXPECT_EQ(probe.TextOf(c.label), c.value) << c.flags.front();
        }
    }
}

TEST_F(VipTipTest, RefreshesRotateThroughItemsEndingWithin31DaysThenStayOnTheEarliest) {
    // The items are given out of order to prove the sorting by end. The closed item would come
    // first with 2 days left, so its absence shows that it is filtered out and not merely sorted
    // away.
    self.items = {Item(u"g12", u"Twelve", 12), Item(u"g40", u"Forty", 40), Item(u"g5", u"Five", 5),
                  Item(u"gx", u"Closed", 2, 0, false)};
    for (const char* id : {"g12", "g40", "g5", "gx"}) PutIcons(id);
    ShowUnder();
    const auto& items = tip->ExpiringItemsForTesting();
    ASSERT_EQ(items.size(), 3u);  // the closed item is no membership
    EXPECT_EQ(items[0].gameName, u"Five");
    EXPECT_EQ(items[2].gameName, u"Forty");
    // 40 days lie beyond the 31-day limit, so Forty is kept in the list but takes no part in the
    // rotation.
    EXPECT_FALSE(items[2].expiring);
    auto shownGame = [&]() -> std::u16string {
        if (!probe.Shown(u"VipTip_Box_SuperVipValid_31Days")) return u"(other box)";
        return probe.TextOf(u"VipTip_SuperVip_RemainDay_GameName") + u" " +
               probe.TextOf(u"VipTip_SuperVip_RemainDay_Value");
    };
    // Entry 0 is the show itself and the next four are refreshes. The first refresh still gives
    // Five, the second moves on to Twelve, and from the third on the tip stays with Five, the
    // earliest to end.
    std::vector<std::u16string> seen = {shownGame()};
    for (int i = 0; i < 4; ++i) {
        tip->Refresh();
        seen.push_back(shownGame());
    }
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"Five 5", u"Five 5", u"Twelve 12", u"Five 5", u"Five 5"}));
    EXPECT_EQ(ShownOf({u"VipTip_Box_SuperVipValid_Today", u"VipTip_Box_SuperVipValid", u"VipTip_Box_SuperVip_Expired",
                       u"VipTip_Box_VipValid"}),
              "");
}

TEST_F(VipTipTest, PerGameItemBoxesByRemainingDays) {
    self.texts["GetRecordDateText"] = u"2025-3-4";
    struct Case {
        int32_t days;
        const char16_t* box;
        const char16_t* label;
        std::u16string value;
    };
    // One value from each range: below zero is expired and shows the record date, zero is the last
    // day and shows the game's name, 40 is past the 31-day box and shows the end date.
    const Case cases[] = {
        {-2, u"VipTip_Box_SuperVip_Expired", u"VipTip_SuperVipGrowthDate", u"2025-3-4"},
        {0, u"VipTip_Box_SuperVipValid_Today", u"VipTip_SuperVip_Valid_Today_GameName", u"Game"},
        {40, u"VipTip_Box_SuperVipValid", u"VipTip_SuperExpirationTime_Value",
         CVipTipUIController::FormatDate(kNow + 40 * kDay)},
    };
    PutIcons("g1");
    for (const Case& c : cases) {
        self.items = {Item(u"g1", u"Game", c.days)};
        ShowUnder();
        EXPECT_EQ(ShownOf({u"VipTip_Box_SuperVip_Expired", u"VipTip_Box_SuperVipValid_Today",
                           u"VipTip_Box_SuperVipValid", u"VipTip_Box_SuperVipValid_31Days"}),
                  Narrow(c.box));
        EXPECT_EQ(probe.TextOf(c.label), c.value) << c.days;
    }
    // Read after the 40-day show, in which the expired box is hidden: the game's name is written
    // to that label as well, whichever box is shown.
    EXPECT_EQ(probe.TextOf(u"VipTip_SuperVip_Expired_GameName"), u"Game");
    // Month and day are written without a leading zero.
    EXPECT_EQ(CVipTipUIController::FormatDate(kNow), u"2026-1-1");
}

// --- Links and advertisement ---------------------------------------------------------------------------

TEST_F(VipTipTest, ActionLinksGetTooltipsAndRunTheirLinkWithClickSourceAndGame) {
    // The tip is shown with ShowAt and not ShowUnder so that a game number, 42, is there to be
    // passed on when a link is clicked.
    self.flags["ShouldShowLuxuryPromotion"] = true;
    self.texts["GetTipText7"] = std::u16string(300, u'p');  // longer than a tooltip holds
    self.texts["GetTipText5"] = u"Renew now";
    self.texts["GetRenewKeyword"] = u"http://pay.example/renew";
    self.texts["GetPrivilegeTipUrl"] = u"";
    ASSERT_EQ(MakeTip()->ShowAt(10, 10, 42), 1);
    EXPECT_EQ(ShownOf({u"Hyperlink_OpenVip", u"Hyperlink_RenewVip", u"Hyperlink_UpgradeVip",
                       u"Hyperlink_OpenAnnualFee_VipTip"}),
              "Hyperlink_RenewVip Hyperlink_UpgradeVip Hyperlink_OpenAnnualFee_VipTip");
    auto& properties = static_cast<kiv::CRootView*>(probe.Frame())->TipHost().Properties();
    ASSERT_EQ(properties.Calls().size(), 2u);  // only the links whose tooltip text is non-empty
    KIV::UIItemProperty expected;
    expected.Set<KIV::UIItemProperty::Kind>(5);
    // The 300 characters are cut to 255, and the cut text must still be registered as a tooltip
    // rather than dropped.
    expected.SetText<KIV::UIItemProperty::Text>(std::u16string(255, u'p'));
    EXPECT_EQ(properties.Calls()[0].property.bytes, expected.bytes);
    EXPECT_EQ(properties.Calls()[0].control, probe.Control(u"Hyperlink_MyPrivilege"));
    EXPECT_EQ(std::u16string(probe.Control(u"Hyperlink_RenewVip")->GetToolTipText()), u"Renew now");

    EXPECT_TRUE(kiv::Click(probe.Control(u"Hyperlink_RenewVip")));
    // The click is handled, and the address is asked for, but the empty answer adds no command.
    // This is why the list below holds just the renewal address.
    EXPECT_TRUE(kiv::Click(probe.Control(u"Hyperlink_MyPrivilege")));  // an empty link runs nothing
    EXPECT_EQ(self.commands, (std::vector<std::u16string>{u"http://pay.example/renew"}));
    const auto& call = self.calls.back();
    EXPECT_EQ(call.operation, "GetPrivilegeTipUrl");
    // The privilege link was clicked last, so the newest call is its own: click source first, then
    // the game number from ShowAt.
    EXPECT_EQ(call.numbers, (std::vector<int64_t>{kClickSource, 42}));
}

TEST_F(VipTipTest, AdvertisementShowsFromTheFirstRefreshToTheSecond) {
    self.flags["ShouldShowLuxuryForBase"] = true;
    LoadConfig(u"[VipTipUI]\r\nLuxuryVIPAdText=Go luxury: <a>lux</a>\r\n");
    // Showing alone does not bring up the advertisement, so the height measured next is the one
    // without it.
    KIV::IControl* view = ShowUnder();
    auto height = [&] {
        KIV::LayoutParam p;
        view->GetLayoutParam(&p);
        return p.words[5];
    };
    const int32_t start = height();
    tip->Refresh();
    EXPECT_TRUE(probe.Shown(u"Panel_Ad"));
    EXPECT_TRUE(probe.Shown(u"RichLabel_LuxuryVipAd"));
    EXPECT_EQ(probe.TextOf(u"RichLabel_LuxuryVipAd"), u"Go luxury: <a>lux</a>");
    // The view grows by 40 to make room for the advertisement, and the second refresh has to take
    // exactly that amount back.
    EXPECT_EQ(height(), start + 40);
    EXPECT_TRUE(Logged(u"第一次展示广告！"));
    tip->Refresh();
    EXPECT_FALSE(probe.Shown(u"Panel_Ad"));
    EXPECT_EQ(height(), start);
    // A third refresh must leave the height alone. If hiding were repeated without a check, the
    // view would shrink to start - 40.
    tip->Refresh();
    EXPECT_EQ(height(), start);
    EXPECT_TRUE(Logged(u"隐藏广告"));

    ShowUnder();  // a new view; the flag lives as long as the object
    tip->Refresh();
    EXPECT_FALSE(probe.Shown(u"Panel_Ad"));
}

TEST_F(VipTipTest, AdLinksRunTheirAddressAndFrozenLinksOnlyWebAddresses) {
    self.flags["ShouldShowLuxury"] = true;
    self.texts["GetTipUrl"] = u"http://vip.example/super";
    ShowUnder();
    // The refresh is needed because the advertisement appears with the first refresh and not with
    // the show.
    tip->Refresh();
    ASSERT_TRUE(kiv::ClickLink(probe.Control(u"RichLabel_SuperVipAd"), 0));
    EXPECT_EQ(self.calls.back().operation, "GetTipUrl");
    EXPECT_EQ(self.calls.back().texts, (std::vector<std::u16string>{u"superad"}));
    EXPECT_EQ(self.commands, (std::vector<std::u16string>{u"http://vip.example/super"}));

    // Frozen: the label's own link text is run, but only as a web page.
    Release(tip);
    tip = nullptr;
    self.commands.clear();
    self.flags["IsPairFlagSet"] = true;
    ShowUnder();
    tip->Refresh();
    EXPECT_TRUE(probe.Shown(u"Panel_Ad"));
    // Set after the refresh, so that the label holds these two links when they are clicked: number
    // 0 with a scheme of its own, number 1 a web address.
    probe.Control(u"RichLabel_FrozenInfo2")
        ->SetText(u"<a>lumora://openitemshop</a> or <a>HTTPS://vip.example/help</a>");
    // The click counts as handled although nothing is run; the refusal shows up in the log alone.
    ASSERT_TRUE(kiv::ClickLink(probe.Control(u"RichLabel_FrozenInfo2"), 0));
    EXPECT_TRUE(self.commands.empty());
    EXPECT_TRUE(Logged(u"skipped a link that is no web address"));
    // The scheme is written in capitals, so the test for a web address must ignore case, while the
    // command keeps the text as written.
    ASSERT_TRUE(kiv::ClickLink(probe.Control(u"RichLabel_FrozenInfo2"), 1));
    ASSERT_TRUE(kiv::ClickLink(probe.Control(u"RichLabel_FrozenInfo"), 0));
    EXPECT_EQ(self.commands,
              (std::vector<std::u16string>{u"HTTPS://vip.example/help", u"http://vip.lumora.example/frozen"}));
}

// --- Icon bar ------------------------------------------------------------------------------------------

TEST_F(VipTipTest, IconsSortByOrderValueThenActiveBeforeGray) {
    self.items = {Item(u"a30", u"Thirty", 40, 30, false), Item(u"a10", u"Ten", 40, 10),
                  Item(u"a20", u"Twenty", 40, 20)};
    for (const char* id : {"a30", "a10", "a20"}) PutIcons(id);
    struct Case {
        bool active;
        std::vector<std::string> order;
    };
    // Coloured icons come before gray ones, and order values sort within each group. With the
    // memberships active, the closed item Thirty goes behind them as the only gray icon. With none
    // active, Thirty leads the gray ones, because 30 sorts before the membership icons.
    const Case cases[] = {
        {true, {"Ten", "Twenty", "vip_0_104.png", "vip_0_101.png", "annual_102.png", "Thirty"}},
        {false, {"Ten", "Twenty", "Thirty", "vip_0_14.png", "vip_0_11.png", "annual_42.png"}},
    };
    for (const Case& c : cases) {
        self.flags.clear();
        self.flags["IsExpandVipActive"] = c.active;
        self.flags["IsAnnualActive"] = c.active;
        ShowUnder();
        EXPECT_EQ(IconNames(), c.order) << c.active;
    }
    // Taken after the loop, so it holds the bar of the last row, where no membership is active.
    // That is why index 2 is the gray Thirty and index 3 the first membership icon.
    const auto& icons = Icons();
    EXPECT_EQ(icons[0].colour, 0u);
    EXPECT_EQ(icons[0].displayValue, 255u);
    EXPECT_EQ(icons[0].imagePath, std::u16string(kIconFolder) + u"a10\\ExpandVip.png");
    EXPECT_EQ(icons[2].imagePath, std::u16string(kIconFolder) + u"a30\\ExpandVip_gray.png");
    EXPECT_EQ(icons[3].colour, 0x808000u);
    EXPECT_EQ(icons[3].displayValue, 0u);
    EXPECT_EQ(icons[0].tipText, u"T10804[Ten|" + CVipTipUIController::FormatDate(kNow + 40 * kDay) + u"]");
}

TEST_F(VipTipTest, IconTipTextsFollowTheDays) {
    // The three items share order value 0 and come out as they were entered. Their texts cover the
    // ranges: 9 days left, the last day, and already ended, which still yields an icon with a
    // text.
    self.items = {Item(u"d9", u"Nine", 9), Item(u"d0", u"Zero", 0), Item(u"dm", u"Gone", -1)};
    for (const char* id : {"d9", "d0", "dm"}) PutIcons(id);
    self.texts["GetLuxuryVipEndDateText"] = u"2026-5-6";
    self.flags["IsLuxuryVipLongValid"] = true;
    self.flags["IsBaseVipLastDay"] = true;
    self.numbers["GetAnnualDaysLeft"] = 12;
    ShowUnder();
    std::vector<std::u16string> tips;
    for (const VipTipIconRecord& r : tip->IconRecordsForTesting()) tips.push_back(r.tipText);
    EXPECT_EQ(tips, (std::vector<std::u16string>{u"T10805[Nine|9]", u"T10806[Zero]", u"T10807[Gone]", u"T10814",
                                                 u"T10808[2026-5-6]", u"T10817[12]"}));
}

TEST_F(VipTipTest, DownloadFlowFillsTheBarOnceEveryPackageEnded) {
    // Held tasks stay open until the test calls Succeed or Fail, so the state between request and
    // end can be examined.
    downloads.SetHoldTasks(true);
    // No per-game items: the membership icons at once.
    ShowUnder();
    EXPECT_EQ(IconNames().size(), 3u);
    EXPECT_TRUE(downloads.Tasks().empty());

    // All images present: no package, filled during the fill.
    self.items = {Item(u"have", u"Have", 40)};
    PutIcons("have");
    ShowUnder();
    EXPECT_EQ(IconNames().size(), 4u);
    EXPECT_TRUE(downloads.Tasks().empty());

    // An empty id gets no package; its image is the folder itself.
    self.items = {Item(u"", u"NoId", 40)};
    ShowUnder();
    EXPECT_TRUE(downloads.Tasks().empty());
    // With an empty id there is no file to look for and no package to name, so the item does not
    // hold up the bar.
    EXPECT_EQ(Icons().at(0).imagePath, kIconFolder);

    // A missing image: the package is asked for, the bar waits for its end.
    self.items = {Item(u"miss", u"Missing", 40), Item(u"have", u"Have", 40)};
    ShowUnder();
    // The one task is for the item without images. The other has its images already, yet the bar
    // stays empty for both until the package has ended.
    ASSERT_EQ(downloads.Tasks().size(), 1u);
    EXPECT_EQ(downloads.Tasks()[0].address, u"http://download.lumora.example/pokkofile/vipicon/miss.7z");
    EXPECT_EQ(downloads.Tasks()[0].folder, u"%AppData%\\Zorvane\\Lumora\\Res\\vipicon\\");
    EXPECT_TRUE(Icons().empty());
    const int32_t first = downloads.Tasks()[0].id;
    // A new fill keeps the earlier task pending.
    LoadConfig(u"[VipTipUI]\r\nExpandVipIconURL=http://icons.example/v/\r\n");
    ShowUnder();
    ASSERT_EQ(downloads.Tasks().size(), 2u);
    EXPECT_EQ(downloads.Tasks()[1].address, u"http://icons.example/v/miss.7z");
    // The repeated show asks for the same item again. The older task still counts, so both must
    // end before the bar is filled.
    EXPECT_EQ(tip->PendingIconTasksForTesting().size(), 2u);
    downloads.Fail(first, 9);  // a failed package ends like a finished one
    EXPECT_TRUE(Icons().empty());
    downloads.Succeed(downloads.Tasks()[1].id);
    // Two per-game icons and the three membership icons.
    EXPECT_EQ(IconNames().size(), 5u);
    EXPECT_EQ(downloads.Producer().SinkCount(), 0u);  // the bar's refresh lets the helper go
}

TEST_F(VipTipTest, RefusedTaskStopsTheRequestsAndLeavesTheBarUnfilled) {
    self.items = {Item(u"m1", u"One", 40), Item(u"m2", u"Two", 40)};
    // With a limit of 0 the helper refuses the first request. The attempt is still listed as a
    // task, which is why one entry is expected below and not zero.
    downloads.SetAcceptLimit(0);
    ShowUnder();
    EXPECT_EQ(downloads.Tasks().size(), 1u);  // the second item is not asked for
    // Even the three membership icons are missing, since the fill that would add them waits for
    // packages that were not accepted.
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(tip->PendingIconTasksForTesting().empty());
}

TEST_F(VipTipTest, SuccessCountsOnlyWhileTheViewsExistFailureAlways) {
    self.items = {Item(u"m1", u"One", 40), Item(u"m2", u"Two", 40)};
    downloads.SetHoldTasks(true);
    ShowUnder();
    ASSERT_EQ(downloads.Tasks().size(), 2u);
    // A show whose layout is gone leaves no tip view while the tasks still run.
    ASSERT_TRUE(win::DeleteFileW(u"C:\\Lumora\\UI\\hallVipTip.kiv"));
    EXPECT_EQ(tip->ShowUnder(Anchor(u"Odd")), 0);
    // With no tip view, a finished package is not taken off the pending list, whereas the failed
    // one further down is. The list therefore goes from 2 to 2 and then to 1.
    downloads.Succeed(downloads.Tasks()[0].id);
    EXPECT_EQ(tip->PendingIconTasksForTesting().size(), 2u);
    downloads.Fail(downloads.Tasks()[1].id, 3);
    EXPECT_EQ(tip->PendingIconTasksForTesting().size(), 1u);
}

TEST_F(VipTipTest, PackagesFromTheDownloadFolderGiveTheImages) {
    // Placed in the folder the download helper was built with, and named after the item id. The
    // archive holds the images under a folder of that same name, which is what puts them in the
    // item's own icon folder.
    drive.PutFile(
        "Download/pk1.7z",
        dldecomp::PackageWriter().File("pk1/ExpandVip.png", "n").File("pk1/ExpandVip_gray.png", "g").Finish());
    self.items = {Item(u"pk1", u"Packed", 40)};
    ShowUnder();
    // The work is queued and not done within the show. Advancing the clock by 0 runs what is
    // already due.
    EXPECT_TRUE(Icons().empty());
    clock->Advance(0);
    ASSERT_EQ(IconNames().size(), 4u);
    EXPECT_EQ(drive.FileBytes(std::string(kIconFolderOnDrive) + "pk1/ExpandVip.png"), "n");
}

TEST_F(VipTipTest, HostileItemIdGetsNoPackageAndNoImage) {
    // An item id becomes part of a folder path and of a download address. With separators or
    // parent steps in it, the first id would point two levels above the icon folder.
    self.items = {Item(u"..\\..\\x", u"Hostile", 40), Item(u"a/b", u"Slash", 40)};
    ShowUnder();
    EXPECT_TRUE(downloads.Tasks().empty());
    // The items keep their icons, two and the three memberships, but with an empty image path. An
    // empty id behaves differently: its path is the icon folder itself.
    ASSERT_EQ(IconNames().size(), 5u);
    EXPECT_EQ(Icons()[0].imagePath, u"");
    EXPECT_EQ(Icons()[1].imagePath, u"");
    EXPECT_TRUE(Logged(u"no package for item id"));
}

TEST_F(VipTipTest, ArrowsScrollAndFollowThePositionAtBothEnds) {
    // Twelve icons of 24 with 4 between do not fit 248: 9 shown, so positions 0 to 6.
    for (int i = 0; i < 9; ++i) {
        // The id also serves as the game's name, and the order value rises with i. Nine such items
        // and the three membership icons make the twelve.
        const std::u16string id = crt::Format(u"s%d", i);
        self.items.push_back(Item(id, id, 40, static_cast<uint32_t>(i)));
        PutIcons(Narrow(id));
    }
    KIV::IControl* view = ShowUnder();
    KIV::IControl* left = probe.Control(u"VipTip_IconBarLeftBtn");
    KIV::IControl* right = probe.Control(u"VipTip_IconBarRightBtn");
    auto* bar = probe.Control(u"VipTip_IconBar")->GetInterface<KIV::IIconBar>();
    // Nine icons fill the bar exactly, 9 * 24 + 8 * 4 = 248, so the last first position is 12 - 9
    // = 3.
    ASSERT_EQ(bar->GetMaxFirstPos(), 3);
    EXPECT_TRUE(left->IsVisible() && right->IsVisible());
    EXPECT_FALSE(left->IsEnabled());
    KIV::LayoutParam p;
    probe.Control(u"VipTip_IconBar")->GetLayoutParam(&p);
    EXPECT_EQ(p.words[4], 248);
    view->GetLayoutParam(&p);
    // The panel: the bar (248 and its spacing 4), two arrows of 12, and its own spacing 2.
    EXPECT_EQ(p.words[4], 248 + 4 + 12 + 12 + 2);
    RECT frame;
    probe.Frame()->GetViewRect(&frame);
    // The frame grows with the panel: 248 + 4 + 12 + 12 + 2 = 278, which is 18 more than the tip's
    // usual 260.
    EXPECT_EQ(frame.right - frame.left, 260 + 18);

    EXPECT_TRUE(kiv::Click(right));
    EXPECT_EQ(bar->GetFirstPos(), 1);
    EXPECT_TRUE(left->IsEnabled());
    // The position is set on the bar itself and not by an arrow, so the arrows must react to the
    // bar's change of position and not just to their own clicks.
    bar->SetFirstPos(3);
    EXPECT_FALSE(right->IsEnabled());
    // At the end the arrow is disabled, so it is switched on by hand to reach the click handler
    // there.
    right->Enable(1);
    EXPECT_TRUE(kiv::Click(right));  // the step is added without looking at the end
    auto* requests = kiv::IconBarPositionRequests(dynamic_cast<kiv::ControlBase*>(probe.Control(u"VipTip_IconBar")));
    // The requests list what was asked for, 3 + 1 = 4, one past the last position. At the other
    // end the left arrow asks for 0 - 1 = -1 in the same way.
    EXPECT_EQ(requests->back(), 4);
    bar->SetFirstPos(0);
    EXPECT_FALSE(left->IsEnabled());
    EXPECT_TRUE(right->IsEnabled());
    left->Enable(1);
    EXPECT_TRUE(kiv::Click(left));
    EXPECT_EQ(requests->back(), -1);
}

TEST_F(VipTipTest, FewIconsHideBothArrows) {
    // Without per-game items there are three icons, 3 * 24 + 2 * 4 = 80 wide, which fit into the
    // bar without scrolling.
    ShowUnder();
    EXPECT_FALSE(probe.Shown(u"VipTip_IconBarLeftBtn"));
    EXPECT_FALSE(probe.Shown(u"VipTip_IconBarRightBtn"));
    // The bar must be given the tip host of the frame it is shown in, not one of its own.
    EXPECT_EQ(kiv::IconBarTipHost(dynamic_cast<kiv::ControlBase*>(probe.Control(u"VipTip_IconBar"))),
              static_cast<kiv::CRootView*>(probe.Frame())->GetTipHost());
}

TEST_F(VipTipTest, IconClickRunsTheLinkOnlyWithATipText) {
    self.texts["GetVipTipUrl"] = u"http://vip.example/vip";
    self.texts["GetLuxuryTipUrl"] = u"http://vip.example/lux";
    // Emptying the string takes the tip text from the luxury icon, though its link address is set.
    // The click on icon 1 is still handled but adds no command.
    lmstring::SetString(10811, u"");  // the luxury icon without a tip text
    ShowUnder();
    ASSERT_EQ(IconNames().size(), 3u);
    // Active first: VIP; then the gray luxury and annual-fee icons.
    EXPECT_EQ(IconNames()[0], "vip_0_101.png");
    EXPECT_TRUE(kiv::ClickIcon(probe.Control(u"VipTip_IconBar"), 0));
    EXPECT_TRUE(kiv::ClickIcon(probe.Control(u"VipTip_IconBar"), 1));
    // Index 3 lies past the three icons, so there is nothing to click.
    EXPECT_FALSE(kiv::ClickIcon(probe.Control(u"VipTip_IconBar"), 3));
    EXPECT_EQ(self.commands, (std::vector<std::u16string>{u"http://vip.example/vip"}));
    const auto& links = self.calls;
    // Searched for by name because the fake records other operations as well, and the luxury click
    // comes after this one.
    const auto vip =
        std::find_if(links.begin(), links.end(), [](const auto& c) { return c.operation == "GetVipTipUrl"; });
    ASSERT_NE(vip, links.end());
    // A tip shown under an anchor has no game, and -1 is passed in the place where ShowAt's game
    // number would be.
    EXPECT_EQ(vip->numbers, (std::vector<int64_t>{kClickSource, -1}));
}

}  // namespace

namespace {

TEST_F(VipTipTest, MissingControlsAreLoggedAndSkipped) {
    // Both views the controller looks up by name are present but have no children, so the lookups
    // of controls inside them fail while the show itself can go through.
    drive.PutFile("Lumora/UI/bare.kiv", R"(<kiv><view name="Frame" width="100" height="50"/>
        <view name="Controll_Vip_Tip" width="100" height="50"/></kiv>)");
    tip = Create<CVipTipUIController>(kVipTipUIControllerClassId);
    ASSERT_EQ(tip->Initialize(&bubbles, u"UI\\bare.kiv", u"UI\\bare.kiv", kClickSource), 1);
    EXPECT_EQ(tip->ShowUnder(Anchor(u"Odd")), 1);
    // The refresh works on the same missing controls and must get through without them too.
    tip->Refresh();
    EXPECT_TRUE(Logged(u"Can't find Control ID: VipTip_LevelInfo "));  // the trailing space is the hall's
    // Without the tip layout's view nothing is shown.
    ASSERT_EQ(tip->Initialize(&bubbles, u"UI\\bare.kiv", u"UI\\none.kiv", kClickSource), 1);
    EXPECT_EQ(tip->ShowUnder(Anchor(u"Odd")), 0);
}

}  // namespace
