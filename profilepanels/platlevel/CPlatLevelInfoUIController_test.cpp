/*
 * Loads a small host layout, puts the badge controller into it and checks what a user would see:
 * images, widths, tooltip, bubble tip and the command run on a click. The fixture keeps one root
 * view per test and a list of the badges made through it. Badges attach to controls of that view,
 * so they are shut down before the view goes. Expected values come either from the controls
 * themselves or from calls that the view's tip host has recorded.
 */
#include "profilepanels/platlevel/CPlatLevelInfoUIController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivDriver.h"
#include "profilepanels/platlevel/CPlatLevelTipUIController.h"
#include "profilepanels/platlevel/testing/PlatLevelFixture.h"

namespace {

using platlevel_test::Record;

// As the next-level experience, this value means that there is no higher level, so texts about the
// next level drop out.
constexpr uint32_t kTop = 0xFFFFFFFF;

// Builds the host view with the suffix spliced into the names of the box, the button and both
// image controls, so a badge finds them only when it is given the same suffix. One item such as
// <item text="0"/> is 16 characters long, so the cut at 5 * 16 leaves the icon control exactly
// items 0 to 4, the range that the rank icons use. A change to the item text must keep that length
// or adjust the cut.
std::string HostLayout(const char* suffix) {
    std::string s(suffix);
    std::string items;
    for (int i = 0; i < 10; ++i) items += "<item text=\"" + std::to_string(i) + "\"/>";
    return R"(<kiv><view name="Main" width="800" height="600">
      <box name="Box_Idento" layout="horizontal" width="400" height="30">
        <box name="Box_PlatLevel)" +
           s + R"(" layout="horizontal" padding="3,0,5,0" width="100" height="20">
          <checkimagebtn name="Btn_PlatLevel)" +
           s + R"(" layout="horizontal" padding="2,0,4,0" spacing="3" width="80" height="20">
            <multiimage name="MultiImg_PlatLevel)" +
           s + R"(" imagewidth="7" height="12">)" + items + R"(</multiimage>
            <multiimage name="MultiImg_DecomposedIcon)" +
           s + R"(" imagewidth="9" spacing="1" height="12">)" + items.substr(0, 5 * 16) + R"(</multiimage>
          </checkimagebtn>
        </box>
      </box>
    </view></kiv>)";
}

// Both controller classes are registered because a badge in bubble mode needs the level tip as
// well. Tests that build several badges put them all on the same host controls, so the images and
// recorded calls of earlier badges are still there when a later one runs.
class PlatLevelBadgeTest : public platlevel_test::PlatLevelFixture {
protected:
    void SetUp() override {
        PlatLevelFixture::SetUp();
        RegisterModuleClass<CPlatLevelInfoUIController>(kPlatLevelInfoUIControllerClassId);
        RegisterModuleClass<CPlatLevelTipUIController>(kPlatLevelTipUIControllerClassId);
        drive.PutFile("Lumora/UI/Host.kiv", HostLayout("_S"));
        root = loader.LoadRootView(u"UI\\Host.kiv", nullptr, 0, 0);
        ASSERT_TRUE(root);
        // The window has to exist before the click and hover tests can send input to the view.
        ASSERT_TRUE(root->CreateViewWindow(nullptr));
        host = root->FindControl(u"Box_Idento");
    }
    // The order matters. Badges let go of their controls first, then the recorded bubbles are
    // cleared, since they hold the tip's root view and are reached through the host view, and only
    // then is the host view released. Some tests have already called Uninitialize on a badge, so a
    // second call must do no harm.
    void TearDown() override {
        for (CPlatLevelInfoUIController* badge : badges) {
            badge->Uninitialize();
            Release(badge);
        }
        Tips().Bubbles().Clear();
        root.reset();
        PlatLevelFixture::TearDown();
    }
    // The badge joins the list before Initialize runs, so TearDown also cleans up one whose setup
    // fails. The expected result is checked here, which lets callers use the returned badge
    // directly.
    CPlatLevelInfoUIController* MakeBadge(const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailed,
                                          int32_t clickable = 1, int32_t tracking = 1, bool expected = true) {
        auto* badge = Create<CPlatLevelInfoUIController>(kPlatLevelInfoUIControllerClassId);
        EXPECT_TRUE(badge);
        badges.push_back(badge);
        EXPECT_EQ(badge->Initialize(host, record, tooltipMode, detailed, clickable, u"_S", tracking), expected);
        return badge;
    }
    KIV::IControl* Find(const char16_t* name) { return root->FindControl(name); }
    // Reads back the indexes in display order, so a comparison checks the order of the images as
    // well as their number.
    std::vector<int32_t> Shown(const char16_t* name) {
        auto* images = Find(name)->GetInterface<KIV::IMultiImage>();
        std::vector<int32_t> out;
        for (int32_t i = 0; i < images->GetShownCount(); ++i) out.push_back(images->GetShownIndex(i));
        return out;
    }
    int32_t FixedWidth(const char16_t* name) {
        KIV::LayoutParam p;
        Find(name)->GetLayoutParam(&p);
        return p.GetFixedWidth();
    }
    // Needs a loaded root view, as it reaches the tip host through the concrete view class.
    kiv::CTipHost& Tips() { return dynamic_cast<kiv::CRootView*>(root.get())->TipHost(); }

    boost::shared_ptr<KIV::IRootView> root;
    KIV::IControl* host = nullptr;
    std::vector<CPlatLevelInfoUIController*> badges;
};

TEST_F(PlatLevelBadgeTest, DigitsAndRankIconsFollowTheLevelAndLevelZeroHidesTheBox) {
    struct Case {
        uint16_t level;
        std::vector<int32_t> digits, icons;
    };
    // The icons are a greedy split into 64, 16, 4 and 1. For example, 93 = 64 + 16 + 3 x 4 + 1
    // gives 3, 2, 1, 1, 1, 0, and 127 = 64 + 3 x 16 + 3 x 4 + 3 x 1 needs 1 + 3 + 3 + 3 icons.
    const Case cases[] = {
        {1, {1}, {0}},
        {5, {5}, {1, 0}},
        {64, {6, 4}, {3}},
        {127, {1, 2, 7}, {3, 2, 2, 2, 1, 1, 4}},  // ten icons would follow: six kept, 4 closes the row
        {93, {9, 3}, {3, 2, 1, 1, 1, 0}},         // exactly six: no closing entry
    };
    // Starting without a record is valid: Initialize succeeds and the level arrives later through
    // SetPlatLevel.
    CPlatLevelInfoUIController* badge = MakeBadge(nullptr, 1, 1);
    for (const Case& c : cases) {
        const PlatLevelInfo record = Record(c.level, 30, 0, 100);
        ASSERT_TRUE(badge->SetPlatLevel(&record, 1, 1, 1, u"_S")) << c.level;
        EXPECT_TRUE(Find(u"Box_PlatLevel_S")->IsVisible());
        EXPECT_EQ(Shown(u"MultiImg_PlatLevel_S"), c.digits) << c.level;
        EXPECT_EQ(Shown(u"MultiImg_DecomposedIcon_S"), c.icons) << c.level;
    }
    // Level 0 counts as success although the box disappears. The next record with a real level
    // must bring the box back.
    const PlatLevelInfo none = Record(0, 0, 0, 0);
    EXPECT_TRUE(badge->SetPlatLevel(&none, 1, 1, 1, u"_S"));
    EXPECT_FALSE(Find(u"Box_PlatLevel_S")->IsVisible());
    const PlatLevelInfo again = Record(5, 30, 0, 100);
    EXPECT_TRUE(badge->SetPlatLevel(&again, 1, 1, 1, u"_S"));
    EXPECT_TRUE(Find(u"Box_PlatLevel_S")->IsVisible());
    // Digits are all or nothing: 12345 has five digits and room for four, so the result is empty
    // instead of a shortened, wrong number.
    EXPECT_TRUE(CPlatLevelInfoUIController::DigitIndexes(12345, 4).empty());  // more digits than room
}

// The layout starts with 80 for the button and 100 for the box. The button has to grow to 82 and
// the box to shrink to 90, so neither starting width could pass by accident.
TEST_F(PlatLevelBadgeTest, ButtonAndBoxTakeTheWidthOfWhatTheyShow) {
    const PlatLevelInfo record = Record(93, 30, 0, 100);
    MakeBadge(&record, 1, 1);
    // Digits 2 x 7, spacing 3, six icons 6 x 9 + 5 x 1, paddings 2 + 4; the box adds 3 + 5.
    EXPECT_EQ(FixedWidth(u"Btn_PlatLevel_S"), 14 + 3 + 59 + 6);
    EXPECT_EQ(FixedWidth(u"Box_PlatLevel_S"), 8 + 82);
}

TEST_F(PlatLevelBadgeTest, TooltipWordingsAndASecondRecordOnlyReplacesTheText) {
    struct Case {
        const char* what;
        PlatLevelInfo record;
        int32_t detailed;
        std::u16string text;
    };
    // The detailed text is built from the record: 100 - 30 = 70 still needed, and level 5 + 1 is
    // the next one. At the top level only the experience remains.
    const Case cases[] = {
        {"detailed", Record(5, 30, 0, 100), 1, u"Exp 30, 70 more for Lv6"},
        {"top level", Record(99, 30, 0, kTop), 1, u"Exp 30"},
        {"short", Record(5, 30, 0, 100), 0, u"Level 5"},
    };
    for (const Case& c : cases) {
        // Each case needs a new badge, because a badge sends the full set of tooltip properties
        // only the first time and just the text afterwards.
        MakeBadge(&c.record, 1, c.detailed);
        const auto& calls = Tips().Properties().Calls();
        ASSERT_FALSE(calls.empty()) << c.what;
        EXPECT_EQ(calls.back().control, Find(u"Btn_PlatLevel_S"));
        EXPECT_FALSE(calls.back().textOnly);
        EXPECT_EQ(calls.back().property.Get<KIV::UIItemProperty::Kind>(), 5u);
        EXPECT_EQ(calls.back().property.Get<KIV::UIItemProperty::Style>(), 0x20u);  // the default's bit flipped
        EXPECT_EQ(calls.back().property.GetText<KIV::UIItemProperty::Text>(), c.text) << c.what;
    }
    const size_t before = Tips().Properties().Calls().size();
    // The last badge was made for the short wording. The detailed text now expected, 200 - 80 =
    // 120 for level 7, shows that the flags passed to SetPlatLevel replace those given to
    // Initialize.
    const PlatLevelInfo next = Record(6, 80, 70, 200);
    ASSERT_TRUE(badges.back()->SetPlatLevel(&next, 1, 1, 1, u"_S"));
    const auto& calls = Tips().Properties().Calls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_TRUE(calls.back().textOnly);
    EXPECT_EQ(std::u16string(Find(u"Btn_PlatLevel_S")->GetToolTipText()), u"Exp 80, 120 more for Lv7");
}

// Tooltip mode 0 selects the bubble in place of the tooltip. The test keeps the tip's root view
// from the first registration and reads the new level from that same view later, which proves that
// the tip was refilled and not built again.
TEST_F(PlatLevelBadgeTest, LevelTipIsRegisteredOnceAsBubbleThenMovedAndRefilled) {
    const PlatLevelInfo record = Record(5, 30, 0, 100);
    CPlatLevelInfoUIController* badge = MakeBadge(&record, 0, 0);
    const auto shows = Tips().Bubbles().CallsOf(u"ShowTipFor");
    ASSERT_EQ(shows.size(), 1u);
    KIV::BubbleTipInfo expected;
    expected.Set<KIV::BubbleTipInfo::Version>(29);
    expected.Set<KIV::BubbleTipInfo::Word544>(1);
    expected.Set<KIV::BubbleTipInfo::Word548>(20);
    expected.Set<KIV::BubbleTipInfo::Word584>(0);
    expected.Set<KIV::BubbleTipInfo::PointX>(3 - 3);  // the button sits after the box's left padding
    expected.Set<KIV::BubbleTipInfo::PointY>(0 + 21);
    expected.Set<KIV::BubbleTipInfo::BubbleId>(1001);
    // Comparing the whole block of bytes also catches a field that was set without being expected
    // here.
    EXPECT_EQ(shows[0].info.bytes, expected.bytes);
    EXPECT_EQ(shows[0].anchor, Find(u"Btn_PlatLevel_S"));
    boost::shared_ptr<KIV::IRootView> tipView = shows[0].info.rootView;
    ASSERT_TRUE(tipView);
    EXPECT_EQ(std::u16string(tipView->FindControl(u"Label_CurrentLevel")->GetText()), u"Lv5");
    EXPECT_TRUE(Tips().Properties().Calls().empty());  // no tooltip in this mode

    const PlatLevelInfo next = Record(6, 80, 70, 200);
    ASSERT_TRUE(badge->SetPlatLevel(&next, 0, 0, 1, u"_S"));
    EXPECT_EQ(Tips().Bubbles().CallsOf(u"ShowTipFor").size(), 1u);
    const auto moves = Tips().Bubbles().CallsOf(u"MoveTipFor");
    ASSERT_EQ(moves.size(), 1u);
    // The same offsets as at registration: x is the button's 3 minus 3, and y is 21 below its top
    // at 0.
    EXPECT_EQ(moves[0].x, 0);
    EXPECT_EQ(moves[0].y, 21);
    EXPECT_EQ(std::u16string(tipView->FindControl(u"Label_CurrentLevel")->GetText()), u"Lv6");
    // Gives up the test's own reference, so that it does not keep the tip's view alive into
    // TearDown.
    tipView.reset();
}

TEST_F(PlatLevelBadgeTest, HiddenHostDoesNothingAndMissingPartsFail) {
    const PlatLevelInfo record = Record(5, 30, 0, 100);
    // With a hidden host, Initialize still reports success but leaves images and tooltip
    // untouched.
    host->Hide(0);
    MakeBadge(&record, 1, 1);
    EXPECT_TRUE(Shown(u"MultiImg_PlatLevel_S").empty());
    EXPECT_TRUE(Tips().Properties().Calls().empty());
    host->Show(0);

    auto* badge = Create<CPlatLevelInfoUIController>(kPlatLevelInfoUIControllerClassId);
    badges.push_back(badge);
    EXPECT_FALSE(badge->Initialize(nullptr, &record, 1, 1, 1, u"_S", 1));
    EXPECT_FALSE(badge->SetPlatLevel(&record, 1, 1, 1, u"_S"));  // no host view
    // Without a record the suffix is not checked, so a wrong one passes here and fails only at the
    // first SetPlatLevel.
    EXPECT_TRUE(badge->Initialize(host, nullptr, 1, 1, 1, u"_X", 1));
    EXPECT_FALSE(badge->SetPlatLevel(&record, 1, 1, 1, u"_X"));  // no badge box of that suffix
    // The box for this suffix exists and the host is set, so the null record alone causes the
    // failure.
    EXPECT_FALSE(badge->SetPlatLevel(nullptr, 1, 1, 1, u"_S"));

    // A box without its level button.
    drive.PutFile("Lumora/UI/NoButton.kiv", R"(<kiv><view name="M" width="100" height="40">
        <box name="Host"><box name="Box_PlatLevel"/></box></view></kiv>)");
    boost::shared_ptr<KIV::IRootView> other = loader.LoadRootView(u"UI\\NoButton.kiv", nullptr, 0, 0);
    EXPECT_FALSE(badge->Initialize(other->FindControl(u"Host"), &record, 1, 1, 1, u"", 1));
    // The second view is a local variable and is gone before TearDown, so the badge has to let go
    // of it here.
    badge->Uninitialize();
}

TEST_F(PlatLevelBadgeTest, ClickOpensMyLevelPageWithTheTrackingTag) {
    // The placeholder appears twice to show that each occurrence is replaced, not just the first.
    LoadConfig(u"[PlatSociety]\nMyLevelUrlNew=lumora://mylevel?a=$ADTAG$&b=$ADTAG$\n");
    struct Case {
        int32_t tracking;
        std::u16string command;
    };
    // Tracking 1 reports the button's own tag, while -1 falls back to the general hall tag.
    const Case cases[] = {
        {1, u"lumora://mylevel?a=inhall.lvbutton&b=inhall.lvbutton"},
        {-1, u"lumora://mylevel?a=inhall.hall&b=inhall.hall"},
    };
    const PlatLevelInfo record = Record(5, 30, 0, 100);
    for (const Case& c : cases) {
        MakeBadge(&record, 1, 1, 1, c.tracking);
        const size_t before = Commands().size();
        ASSERT_TRUE(kiv::Click(Find(u"Btn_PlatLevel_S")));
        ASSERT_EQ(Commands().size(), before + 1) << c.tracking;
        EXPECT_EQ(Commands().back().command, c.command);
        EXPECT_EQ(Commands().back().a, 1u);
        // Ends this badge's click subscription. Otherwise the next round's click on the shared
        // button would reach two badges and add two commands.
        badges.back()->Uninitialize();
    }
    // Not clickable: the button itself refuses the click and nothing runs.
    MakeBadge(&record, 1, 1, 0, 1);
    const size_t before = Commands().size();
    EXPECT_FALSE(Find(u"Btn_PlatLevel_S")->GetInterface<KIV::ICheckImageBtn>()->IsClickable());
    EXPECT_FALSE(kiv::Click(Find(u"Btn_PlatLevel_S")));
    EXPECT_EQ(Commands().size(), before);
}

// The tip is placed at 300, 400. A pointer at 310, 410 lies over it and keeps it open, while 10,
// 10 is outside and lets the leave event hide it.
TEST_F(PlatLevelBadgeTest, LeavingTheHostWindowHidesTheTipUnlessThePointerIsOverIt) {
    const PlatLevelInfo record = Record(5, 30, 0, 100);
    CPlatLevelInfoUIController* badge = MakeBadge(&record, 0, 0);
    IPlatLevelTipUIController* tip = badge->LevelTipForTesting();
    ASSERT_TRUE(tip);
    ASSERT_TRUE(tip->ShowAt(300, 400));
    win::SetCursorPos(310, 410);
    kiv::HoverView(root.get(), false);
    EXPECT_TRUE(tip->IsTipVisible());
    win::SetCursorPos(10, 10);
    kiv::HoverView(root.get(), false);
    EXPECT_FALSE(tip->IsTipVisible());

    badge->Uninitialize();  // the tip goes with its view
    EXPECT_FALSE(tip->ShowAt(300, 400));
}

}  // namespace
