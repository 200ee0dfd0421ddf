/*
 * Drives the annual-fee tip window against layouts written to a temporary drive, with a fake VIP
 * helper whose flags, numbers and texts decide the state. The fixture registers the view loader
 * and the manager that hands out the fake as global objects, because the window looks both up
 * there. Results are read in two ways: the probe looks at the controls of the shown tip, and the
 * bubble manager's list of calls gives the records, points and ids it received. The tests go from
 * placeholder replacement through the choice of box, width and links to both roads of showing.
 */
#include "profilepanels/viptip/CAnnualFeeTipUIController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/viptip/testing/ShownTipProbe.h"

namespace {

// Both paths must name files that SetUp puts on the temporary drive, or the views do not load.
constexpr char16_t kFrame[] = u"C:\\Lumora\\UI\\gameviptip.kiv";
constexpr char16_t kLayout[] = u"C:\\Lumora\\UI\\annual.kiv";
// Any value but -1 would do; the click test looks for this one in the link request.
constexpr int32_t kClickSource = 6;

// The tip view: each validity box with its own width, right padding (word 9) and spacing (word
// 10), so the size step shows which box it measured.
std::string TipLayout(bool withRenewLink) {
    // The boxes and the renew and open links start hidden, so whatever is seen shown was shown by
    // the window. The sums of width, right padding and spacing all differ: 208, 228, 206 and 216.
    // The 62-day sum equals the main box's own 228, so in that state the change is seen only on
    // the view, which starts at 240. The day template holds "#DAY#" twice to show that just the
    // first is replaced.
    return std::string(R"(<kiv>
  <view name="Controll_AnnualFee_Tip" layout="vertical" padding="6,6,6,6" width="240" height="80">
    <box name="Box_AnnualFee_MainInfo" layout="vertical" width="228" height="20">
      <box name="Box_AnnualFeeValid" visible="0" padding="0,0,8,0" spacing="4" width="196" height="16">
        <label name="Staice_AnnualFee_ExpirationTime_Num" width="80" height="16"/>
      </box>
      <box name="Box_AnnualFeeValid_62Days" visible="0" padding="0,0,6,0" spacing="2" width="220" height="16">
        <richlabel name="RichLabel_AnnualFee_Valid" text="#DAY# days left (#DAY#), month #MONTH#" width="220"/>
      </box>
      <box name="Box_AnnualFeeValid_Today" visible="0" padding="0,0,5,0" spacing="1" width="200" height="16">
        <richlabel name="RichLabel_AnnualFeeExpire_Today" text="Ends today, month #MONTH#" width="200"/>
      </box>
      <box name="Box_AnnualFeeExpired_31Days" visible="0" padding="0,0,3,0" spacing="3" width="210" height="16">
        <richlabel name="RichLabel_AnnualFee_Expired_31Day" text="Ended, #MONTH# months" width="210"/>
      </box>
    </box>
    <hyperlink name="Hyperlink_AnnualFeePrivilege" text="Privileges" width="60" height="16"/>
)") +
           (withRenewLink
                ? R"(    <hyperlink name="Hyperlink_RenewAnnualfee" text="Renew" visible="0" width="40" height="16"/>
)"
                : "") +
           R"(    <hyperlink name="Hyperlink_OpenAnnualfee" text="Open" visible="0" width="40" height="16"/>
  </view>
</kiv>)";
}

int32_t Width(KIV::IControl* control) {
    KIV::LayoutParam p;
    // Word 4 is the width. A missing control gives -1, which matches no width the tests expect.
    return control && control->GetLayoutParam(&p) ? p.words[4] : -1;
}

class AnnualFeeTipTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // Has to come before the first Create of the window's class.
        RegisterModuleClass<CAnnualFeeTipUIController>(kAnnualFeeTipUIControllerClassId);
        drive.PutFile("Lumora/UI/annual.kiv", TipLayout(true));
        drive.PutFile("Lumora/UI/norenew.kiv", TipLayout(false));
        drive.PutFile("Lumora/UI/gameviptip.kiv", R"(<kiv><view name="GameFrame" width="300" height="100"/></kiv>)");
        // "Odd" spans x 10 to 111, so its middle has a fraction; "LeftOfOrigin" spans -101 to -2,
        // where rounding down and dropping the fraction give different results.
        drive.PutFile("Lumora/UI/Anchors.kiv", R"(<kiv><view name="Hall" width="800" height="600">
            <box name="Odd" x="10" y="5" width="101" height="20"/>
            <box name="LeftOfOrigin" x="-101" y="-30" width="99" height="12"/>
          </view></kiv>)");
        // Needed before MakeTip: Initialize asks for the helper once and answers 0 without one.
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(::testing::Return(&self));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        EnableLogging();
    }
    void TearDown() override {
        // The window goes first, while the bubble manager and the global objects still exist.
        // Tests that called Uninitialize themselves lose nothing, since a second call returns at
        // once.
        if (tip) {
            tip->Uninitialize();
            Release(tip);
        }
        // The records of past calls hold references to views, so they are cleared before the
        // loader is withdrawn.
        bubbles.Clear();
        anchors.reset();
        Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }

    CAnnualFeeTipUIController* MakeTip(const char16_t* layout = kLayout) {
        tip = Create<CAnnualFeeTipUIController>(kAnnualFeeTipUIControllerClassId);
        EXPECT_TRUE(tip);
        // Expects success, so tests of a refused Initialize create the window themselves.
        EXPECT_EQ(tip->Initialize(&bubbles, kFrame, layout, kClickSource), 1);
        return tip;
    }
    boost::shared_ptr<KIV::IControl> Anchor(const char16_t* name) {
        // Loaded once and kept, so the same name gives the same control each time; a test compares
        // the pointers.
        if (!anchors) anchors = loader.LoadRootView(u"UI\\Anchors.kiv", nullptr, 0, 0);
        return anchors->FindControlRef(name);
    }
    // The record of a tip as the window fills it, before the differences of its road.
    static KIV::BubbleTipInfo Record(int32_t x, int32_t y) {
        // Callers add the words of their own road before comparing. The comparison takes in all
        // the bytes, so a word the window sets that is missing here fails the test.
        KIV::BubbleTipInfo info;
        info.Set<KIV::BubbleTipInfo::Word544>(1);
        info.Set<KIV::BubbleTipInfo::Word536>(0);
        info.Set<KIV::BubbleTipInfo::PointX>(x);
        info.Set<KIV::BubbleTipInfo::PointY>(y);
        info.Set<KIV::BubbleTipInfo::Word548>(20);
        info.Set<KIV::BubbleTipInfo::Word592>(1);
        info.Set<KIV::BubbleTipInfo::BubbleId>(1001);
        return info;
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    ::testing::NiceMock<MockIdentoManager> manager;
    FakeSelfVipInfoHelper self;
    kiv::CRootViewLoader loader;
    kiv::CBubbleTipManager bubbles;
    // Bound to bubbles, so it has to be declared after it.
    viptip_test::ShownTipProbe probe{bubbles};
    boost::shared_ptr<KIV::IRootView> anchors;
    CAnnualFeeTipUIController* tip = nullptr;
};

// --- Placeholders ----------------------------------------------------------------------------------

TEST_F(AnnualFeeTipTest, ReplaceFirstFitsOnlyBelowTheCapacityAndReplacesTheFirstOccurrence) {
    struct Case {
        std::u16string text, placeholder, replacement;
        size_t capacity;
        std::u16string expected;
    };
    // Each name gives the length. Without a placeholder a510 and a514 still pass the length test,
    // with 510 - 5 + 2 = 507 and 514 - 5 + 2 = 511, so only the copy tells them apart: 510 units
    // fit in 512, 514 do not.
    const std::u16string a505(505, u'a'), a509(509, u'a'), a510(510, u'a'), a514(514, u'a'), a249(249, u'a');
    const Case cases[] = {
        // 510 - 5 + 2 = 507 fits; 515 - 5 + 2 = 512 does not.
        {u"#DAY#" + a505, u"#DAY#", u"45", 512, u"45" + a505},
        {u"#DAY#" + a509, u"#DAY#", u"45", 512, u"45" + a509},  // 511, just below
        {u"#DAY#" + a510, u"#DAY#", u"45", 512, u""},
        // The month templates: 256 - 7 + 2 = 251 fits, 261 - 7 + 2 = 256 does not.
        {a249 + u"#MONTH#", u"#MONTH#", u"11", 256, a249 + u"11"},
        {a249 + u"#MONTH#" + u"aaaaa", u"#MONTH#", u"11", 256, u""},
        // Without the placeholder the template itself must be shorter than the capacity.
        {a510, u"#DAY#", u"45", 512, a510},
        {a514, u"#DAY#", u"45", 512, u""},
        {u"#DAY# and #DAY#", u"#DAY#", u"7", 512, u"7 and #DAY#"},
        {u"no placeholder", u"", u"7", 512, u""},
    };
    // Left without Initialize, because ReplaceFirst needs neither the manager nor the helper.
    tip = Create<CAnnualFeeTipUIController>(kAnnualFeeTipUIControllerClassId);
    ASSERT_TRUE(tip);
    for (const Case& c : cases)
        EXPECT_EQ(tip->ReplaceFirst(c.text, c.placeholder, c.replacement, c.capacity), c.expected)
            << c.text.size() << " units, capacity " << c.capacity;
    // The template that fits by the sum but not by itself is refused by the copy, which says so.
    EXPECT_TRUE(Logged(u"StringCheck Fail: Pointer:"));
}

TEST_F(AnnualFeeTipTest, NumbersShowOnlyBelowTenCharacters) {
    EXPECT_EQ(CAnnualFeeTipUIController::NumberToText(61), u"61");
    // Negative numbers are refused for their length alone: -3 passes, while the minus makes
    // -123456789 ten characters long.
    EXPECT_EQ(CAnnualFeeTipUIController::NumberToText(-3), u"-3");
    EXPECT_EQ(CAnnualFeeTipUIController::NumberToText(123456789), u"123456789");
    EXPECT_EQ(CAnnualFeeTipUIController::NumberToText(-123456789), u"");
    EXPECT_EQ(CAnnualFeeTipUIController::NumberToText(1234567890), u"");
}

// --- Filling ---------------------------------------------------------------------------------------

TEST_F(AnnualFeeTipTest, ValidityShowsTheBoxOfTheFirstStateAndTakesItsWidth) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        const char16_t* box;
        const char16_t* label;
        std::u16string text;
        int32_t width;  // box width and its two margins; -1: unchanged
        std::vector<const char16_t*> links;
    };
    // These answers stay the same for all cases. Only the flags change, so a different text comes
    // from the box that was chosen.
    self.texts["GetYearEndDateText"] = u"2026-3-12";
    self.numbers["GetAnnualDaysLeft"] = 61;
    self.numbers["GetAnnualMonths"] = 11;
    // The first case sets the long and the short flag together and expects only the long box,
    // which pins the order of the tests in FillValidity. The active flag brings the renew link and
    // the recently expired one the open link. The last case sets no flag, so nothing is shown and
    // no width changes.
    const Case cases[] = {
        {"70 days left",
         {"IsAnnualLongValid", "IsAnnualShortValid", "IsAnnualActive"},
         u"Box_AnnualFeeValid",
         u"Staice_AnnualFee_ExpirationTime_Num",
         u"2026-3-12",
         196 + 8 + 4,
         {u"Hyperlink_RenewAnnualfee"}},
        {"61 days left",
         {"IsAnnualShortValid", "IsAnnualActive"},
         u"Box_AnnualFeeValid_62Days",
         u"RichLabel_AnnualFee_Valid",
         u"61 days left (#DAY#), month 11",
         220 + 6 + 2,
         {u"Hyperlink_RenewAnnualfee"}},
        {"ends today",
         {"IsAnnualLastDay", "IsAnnualActive"},
         u"Box_AnnualFeeValid_Today",
         u"RichLabel_AnnualFeeExpire_Today",
         u"Ends today, month 11",
         200 + 5 + 1,
         {u"Hyperlink_RenewAnnualfee"}},
        {"ended 10 days ago",
         {"IsAnnualRecentlyExpired"},
         u"Box_AnnualFeeExpired_31Days",
         u"RichLabel_AnnualFee_Expired_31Day",
         u"Ended, 11 months",
         210 + 3 + 3,
         {u"Hyperlink_OpenAnnualfee"}},
        {"ended 40 days ago", {}, nullptr, nullptr, u"", -1, {}},
    };
    const std::vector<const char16_t*> boxes = {u"Box_AnnualFeeValid", u"Box_AnnualFeeValid_62Days",
                                                u"Box_AnnualFeeValid_Today", u"Box_AnnualFeeExpired_31Days"};
    const std::vector<const char16_t*> links = {u"Hyperlink_RenewAnnualfee", u"Hyperlink_OpenAnnualfee"};
    // One window serves all cases, so this also checks that a new show does not keep the boxes and
    // links of the state before.
    MakeTip();
    for (const Case& c : cases) {
        self.flags.clear();
        for (const std::string& f : c.flags) self.flags[f] = true;
        ASSERT_EQ(tip->ShowUnder(Anchor(u"Odd")), 1) << c.what;
        // All four boxes are checked, so a second box shown by mistake fails too. c.box is tested
        // first because a string cannot be built from null.
        for (const char16_t* box : boxes) EXPECT_EQ(probe.Shown(box), c.box && std::u16string(box) == c.box) << c.what;
        if (c.label) {
            EXPECT_EQ(probe.TextOf(c.label), c.text) << c.what;
        }
        // Without a state the layout's own widths remain: 228 for the main box and 240 for the
        // view below.
        EXPECT_EQ(Width(probe.Control(u"Box_AnnualFee_MainInfo")), c.width == -1 ? 228 : c.width) << c.what;
        EXPECT_EQ(Width(probe.View()), c.width == -1 ? 240 : c.width) << c.what;
        for (const char16_t* link : links) {
            const bool expected = std::find(c.links.begin(), c.links.end(), link) != c.links.end();
            EXPECT_EQ(probe.Shown(link), expected) << c.what;
        }
    }
}

TEST_F(AnnualFeeTipTest, ATemplateThatDoesNotFitEmptiesTheLabel) {
    // The layout has no main info box, so filling stops after the label and no width is set.
    drive.PutFile("Lumora/UI/long.kiv", R"(<kiv><view name="Controll_AnnualFee_Tip" width="240">
        <box name="Box_AnnualFeeValid_Today" visible="0" width="200">
          <richlabel name="RichLabel_AnnualFeeExpire_Today" text=")" +
                                            std::string(250, 'a') +
                                            R"(#MONTH#"/>
        </box></view></kiv>)");
    // Picks the month template, whose capacity is 256 units.
    self.flags["IsAnnualLastDay"] = true;
    self.numbers["GetAnnualMonths"] = 123456;  // 257 - 7 + 6 = 256 units: one too many
    MakeTip(u"C:\\Lumora\\UI\\long.kiv");
    ASSERT_EQ(tip->ShowUnder(Anchor(u"Odd")), 1);
    // The box is shown before its label is filled, so the overflow empties the words but leaves
    // the box in sight.
    EXPECT_TRUE(probe.Shown(u"Box_AnnualFeeValid_Today"));
    EXPECT_EQ(probe.TextOf(u"RichLabel_AnnualFeeExpire_Today"), u"");
    self.numbers["GetAnnualMonths"] = 12345;  // 255 units fit
    // The second show loads the view again and so gets the template back, although the first show
    // left the label empty. 257 - 7 + 5 = 255 stays below 256.
    ASSERT_EQ(tip->ShowUnder(Anchor(u"Odd")), 1);
    EXPECT_EQ(probe.TextOf(u"RichLabel_AnnualFeeExpire_Today"), std::u16string(250, u'a') + u"12345");
}

TEST_F(AnnualFeeTipTest, AMissingRenewLinkEndsTheLinksAndClicksRunTheirLinks) {
    // Both flags are set so that the open link would have its turn if the missing renew link did
    // not end SetUpLinks.
    self.flags["IsAnnualActive"] = true;
    self.flags["IsAnnualRecentlyExpired"] = true;
    MakeTip(u"C:\\Lumora\\UI\\norenew.kiv");
    ASSERT_EQ(tip->ShowUnder(Anchor(u"Odd")), 1);
    EXPECT_FALSE(probe.Shown(u"Hyperlink_OpenAnnualfee"));  // the open link is never set up

    // The layout path is given in Initialize, so the full layout needs a new window. MakeTip
    // overwrites the pointer, hence the release before it.
    Release(tip);
    // The recently expired flag stays set and now brings the open link.
    self.flags.erase("IsAnnualActive");
    self.texts["GetOpenYearTipUrl"] = u"http://pay.example/openyear";
    self.texts["GetAnnualFeeTipUrl"] = u"http://vip.example/annual";
    MakeTip();
    ASSERT_EQ(tip->ShowAt(300, 200, 42), 1);  // the game's id goes into the links
    EXPECT_TRUE(probe.Shown(u"Hyperlink_OpenAnnualfee"));
    EXPECT_TRUE(kiv::Click(probe.Control(u"Hyperlink_OpenAnnualfee")));
    EXPECT_TRUE(kiv::Click(probe.Control(u"Hyperlink_AnnualFeePrivilege")));
    // The commands come in the order of the clicks, each with the text the fake gives for that
    // link.
    EXPECT_EQ(self.commands,
              (std::vector<std::u16string>{u"http://pay.example/openyear", u"http://vip.example/annual"}));
    // The privilege link was clicked last, so its request closes the list of calls. Its numbers
    // are the click source and then the game's id, which shows that ShowAt's id reached the link.
    EXPECT_EQ(self.calls.back().operation, "GetAnnualFeeTipUrl");
    EXPECT_EQ(self.calls.back().numbers, (std::vector<int64_t>{kClickSource, 42}));
}

// --- Showing ---------------------------------------------------------------------------------------

TEST_F(AnnualFeeTipTest, InitializeRefusesMissingArgumentsAndClickSourceMinusOne) {
    tip = Create<CAnnualFeeTipUIController>(kAnnualFeeTipUIControllerClassId);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Initialize(nullptr, kFrame, kLayout, 6), 0);
    EXPECT_EQ(tip->Initialize(&bubbles, nullptr, kLayout, 6), 0);
    EXPECT_EQ(tip->Initialize(&bubbles, kFrame, nullptr, 6), 0);
    EXPECT_EQ(tip->Initialize(&bubbles, kFrame, kLayout, -1), 0);
    // 0 counts as a real click source, and the same window accepts a second Initialize.
    EXPECT_EQ(tip->Initialize(&bubbles, kFrame, kLayout, 0), 1);
    EXPECT_EQ(tip->Initialize(&bubbles, kFrame, kLayout, 5), 1);
}

TEST_F(AnnualFeeTipTest, ShowUnderRecordsTheFramePathUnderTheAnchorsMiddle) {
    struct Case {
        const char16_t* anchor;
        int32_t x, y;
    };
    // (10 + 111) / 2 = 60; (-101 + -2) / 2 = -51, the fraction dropped toward zero.
    const Case cases[] = {{u"Odd", 60 - 22, 25}, {u"LeftOfOrigin", -51 - 22, -18}};
    MakeTip();
    // The bottoms are 5 + 20 = 25 and -30 + 12 = -18. The second round reuses the window, so the
    // anchor has to be replaced as well as the record.
    for (const Case& c : cases) {
        ASSERT_EQ(tip->ShowUnder(Anchor(c.anchor)), 1);
        const auto shows = bubbles.CallsOf(u"ShowTipFor");
        ASSERT_FALSE(shows.empty());
        KIV::BubbleTipInfo expected = Record(c.x, c.y);
        expected.SetText<KIV::BubbleTipInfo::LayoutPath>(kFrame);
        expected.Set<KIV::BubbleTipInfo::Word584>(0);
        EXPECT_EQ(shows.back().info.bytes, expected.bytes);
        EXPECT_EQ(shows.back().anchor, Anchor(c.anchor).get());
        ASSERT_TRUE(shows.back().info.contentView);
        EXPECT_EQ(std::u16string(shows.back().info.contentView->GetName()), u"Controll_AnnualFee_Tip");
        EXPECT_FALSE(shows.back().info.rootView);  // no frame is loaded on this road
        // The anchor has not moved, so the new point must equal the one in the record.
        tip->Reposition();
        const auto moves = bubbles.CallsOf(u"MoveTipFor");
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().x, c.x);
        EXPECT_EQ(moves.back().y, c.y);
    }
    // A null anchor is refused before the stored one is replaced, so the last tip can still be
    // hidden below.
    EXPECT_EQ(tip->ShowUnder(boost::shared_ptr<KIV::IControl>()), 0);
    tip->Uninitialize();
    // Two anchors were used but only the latest is kept, which gives one hide.
    EXPECT_EQ(bubbles.CallsOf(u"HideTipFor").size(), 1u);
}

TEST_F(AnnualFeeTipTest, ShowAtRefusesWithoutAnnualFeeThenShowsOnceAndMovesWithoutRefilling) {
    MakeTip();
    self.flags["IsNeverAnnual"] = true;  // annual-fee status 0
    // The refusal comes before any view is loaded, so the manager sees no show.
    EXPECT_EQ(tip->ShowAt(500, 300, 77), 0);
    EXPECT_TRUE(Logged(u"Not AnnualFee, Game Request Error!"));
    EXPECT_TRUE(bubbles.CallsOf(u"ShowTip").empty());

    // Clearing also removes the never-annual flag, which would refuse the next call again.
    self.flags.clear();
    self.flags["IsAnnualShortValid"] = true;
    self.numbers["GetAnnualDaysLeft"] = 30;
    self.numbers["GetAnnualMonths"] = 12;
    ASSERT_EQ(tip->ShowAt(500, 300, 77), 1);
    const auto shows = bubbles.CallsOf(u"ShowTip");
    ASSERT_EQ(shows.size(), 1u);
    // The view took the 62-day box's width (228) before the point was worked out.
    KIV::BubbleTipInfo expected = Record(500 + 75 - 228, 310);
    expected.Set<KIV::BubbleTipInfo::Word568>(1);
    EXPECT_EQ(shows[0].info.bytes, expected.bytes);
    ASSERT_TRUE(shows[0].info.rootView);
    EXPECT_EQ(std::u16string(shows[0].info.rootView->GetName()), u"GameFrame");
    // Copied here because Uninitialize sets the window's own id back to -1, and the last checks
    // still need it.
    const int32_t id = tip->GameTipIdForTesting();
    EXPECT_EQ(id, shows[0].tipId);
    EXPECT_TRUE(bubbles.Tips().at(id).active);
    EXPECT_EQ(probe.TextOf(u"RichLabel_AnnualFee_Valid"), u"30 days left (#DAY#), month 12");

    // A repeat moves and activates the same tip; the content stays as first filled.
    self.numbers["GetAnnualDaysLeft"] = 29;
    // A new game id, a new point and a changed day count: only the point may show in the tip, so
    // the text still says 30 days.
    ASSERT_EQ(tip->ShowAt(100, 50, 78), 1);
    EXPECT_EQ(bubbles.CallsOf(u"ShowTip").size(), 1u);
    const auto moves = bubbles.CallsOf(u"MoveTip");
    ASSERT_EQ(moves.size(), 1u);
    // The left edge comes to -53; the window passes a negative x on as it is. The width is still
    // the 228 of the first filling.
    EXPECT_EQ(moves[0].x, 100 + 75 - 228);
    EXPECT_EQ(moves[0].y, 60);
    EXPECT_EQ(moves[0].tipId, id);
    // One activation from the first show and one from the repeat.
    EXPECT_EQ(bubbles.CallsOf(u"ActivateTip").size(), 2u);
    EXPECT_EQ(probe.TextOf(u"RichLabel_AnnualFee_Valid"), u"30 days left (#DAY#), month 12");

    // The flag 0 hides the tip without closing it, so its id can still be looked up and then
    // closed.
    EXPECT_EQ(tip->ShowTipView(0), 1);
    EXPECT_FALSE(bubbles.Tips().at(id).visible);
    tip->Uninitialize();
    EXPECT_EQ(bubbles.CallsOf(u"CloseTip").back().tipId, id);
    EXPECT_TRUE(bubbles.Tips().empty());
}

}  // namespace
