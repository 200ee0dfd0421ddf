/*
 * Runs the level tip inside a test hall and checks it from outside, through its controls, window
 * placements, fades, commands and mission calls. MakeTip keeps the controller in tip and its root
 * view in view, and the small helpers then read controls by their layout names. TearDown destroys
 * and releases whatever tip still points to, so a test that releases the tip itself has to null
 * that pointer first.
 */
#include "profilepanels/platlevel/CPlatLevelTipUIController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/user32/Windows.h"
#include "profilepanels/platlevel/testing/PlatLevelFixture.h"

namespace {

using platlevel_test::Record;

constexpr uint32_t kTop = 0xFFFFFFFF;

class TipEvents : public IPlatLevelTipUIControllerEvent {
public:
    virtual ~TipEvents() = default;
    int32_t IsValid() override { return 1; }
    void OnTipMouseEnter() override { seen.push_back("enter"); }
    void OnTipMouseLeave() override { seen.push_back("leave"); }
    std::vector<std::string> seen;
};

class PlatLevelTipTest : public platlevel_test::PlatLevelFixture {
protected:
    void SetUp() override {
        PlatLevelFixture::SetUp();
        RegisterModuleClass<CPlatLevelTipUIController>(kPlatLevelTipUIControllerClassId);
    }
    void TearDown() override {
        // Destroy comes before Release, because it works on the live object; the test's own view
        // reference goes before the base takes the loader and the hall down.
        if (tip) {
            tip->Destroy();
            Release(tip);
        }
        view.reset();
        PlatLevelFixture::TearDown();
    }
    // Fills both members and does not free an earlier tip, so a second call needs the first one
    // released. Create hands the same view out twice, as its result and through out.
    CPlatLevelTipUIController* MakeTip(const PlatLevelInfo& record, int32_t tracking = 1) {
        tip = Create<CPlatLevelTipUIController>(kPlatLevelTipUIControllerClassId);
        EXPECT_TRUE(tip);
        boost::shared_ptr<KIV::IRootView> out;
        view = tip->Create(out, nullptr, &record, tracking);
        EXPECT_TRUE(view);
        EXPECT_EQ(out, view);
        return tip;
    }
    KIV::IControl* Find(const char16_t* name) { return view->FindControl(name); }
    std::u16string Text(const char16_t* name) { return Find(name)->GetText(); }
    bool Shown(const char16_t* name) { return Find(name)->IsVisible() != 0; }
    int32_t Bar() { return dynamic_cast<KIV::IRangeValue*>(Find(u"ProcessBar_Level"))->GetPos(); }
    // Refers to the recorded list itself, so its size is a running total: 1 after the first show,
    // 2 after the hide that follows.
    const std::vector<kiv::Transition>& Transitions() {
        return *kiv::TransitionsOf(dynamic_cast<kiv::ControlBase*>(Find(u"TransPanel_PlatLevelTip")));
    }

    CPlatLevelTipUIController* tip = nullptr;
    boost::shared_ptr<KIV::IRootView> view;
};

TEST_F(PlatLevelTipTest, ProgressIsComputedWideAndStaysWithinTheBar) {
    struct Case {
        const char* what;
        uint32_t experience, start, next;
        int32_t percent;
    };
    // 1500 within 1000..3000 is 500 * 100 / 2000 = 25. In the wide case 3000000000 * 100 would
    // wrap in 32 bits to 3647256576, and dividing that by 4000000000 gives 0 instead of 75. The
    // top-level case is 100000 / 4294963295, which integer division makes 0.
    const Case cases[] = {
        {"ordinary", 30, 0, 100, 30},
        {"ordinary, later level", 1500, 1000, 3000, 25},
        {"next equals start", 50, 50, 50, 0},
        {"span above the 32-bit limit", 3000000000u, 0, 4000000000u, 75},
        {"experience below the start", 10, 20, 100, 0},
        {"experience past the next level", 200, 0, 100, 100},
        {"top level, ordinary experience", 5000, 4000, kTop, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlatLevelTipUIController::ProgressPercent(c.experience, c.start, c.next), c.percent) << c.what;

    // The bar itself shows the wide result, where 32 bits would wrap to a small number.
    MakeTip(Record(40, 3000000000u, 0, 4000000000u));
    EXPECT_EQ(Bar(), 75);
}

TEST_F(PlatLevelTipTest, OrdinaryLevelFillsEveryLabel) {
    MakeTip(Record(1, 30, 0, 100));
    EXPECT_EQ(Text(u"Label_ObtainedExp"), u"30");
    EXPECT_EQ(Text(u"Label_ExpToUpgrade"), u"70");
    EXPECT_TRUE(Shown(u"Label_ExpToUpgradeName"));
    EXPECT_EQ(Bar(), 30);
    EXPECT_FALSE(Shown(u"Image_LevelProcess_left"));  // nothing to the left at level 1
    EXPECT_EQ(Text(u"Label_CurrentLevel"), u"Lv1");
    EXPECT_EQ(Text(u"Label_NextLevel"), u"Lv2");

    // A later record refills; the bar starts again from the new level.
    const PlatLevelInfo later = Record(7, 4294967294u, 100, 4294967294u);
    // Experience equals the next level here, so nothing is left to gain and the bar is full; a
    // signed format would print 4294967294 as -2.
    ASSERT_TRUE(tip->SetLevelInfo(&later));
    EXPECT_EQ(Text(u"Label_ObtainedExp"), u"4294967294");
    EXPECT_EQ(Text(u"Label_ExpToUpgrade"), u"0");
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(Text(u"Label_CurrentLevel"), u"Lv7");
}

TEST_F(PlatLevelTipTest, TopLevelHidesWhatTheNextLevelWouldNeed) {
    MakeTip(Record(30, 5000, 4000, kTop));
    EXPECT_FALSE(Shown(u"Label_ExpToUpgradeName"));
    EXPECT_FALSE(Shown(u"Label_ExpToUpgrade"));
    EXPECT_FALSE(Shown(u"Label_NextLevel"));
    EXPECT_TRUE(Shown(u"Image_LevelProcess_left"));
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(Text(u"Label_CurrentLevel"), u"Lv30");
}

TEST_F(PlatLevelTipTest, LevelZeroChangesNothingAndMissingPartsFail) {
    MakeTip(Record(3, 30, 0, 100));
    const PlatLevelInfo none = Record(0, 99, 0, 100);
    // Level 0 is accepted but not shown: the call succeeds and the label keeps 30 from the first
    // record instead of taking 99.
    EXPECT_TRUE(tip->SetLevelInfo(&none));
    EXPECT_EQ(Text(u"Label_ObtainedExp"), u"30");

    // A layout without one of the display controls: the record is refused, nothing is filled.
    drive.PutFile("Lumora/ui/PlatLevelTip.kiv", R"(<kiv><view name="T" width="100" height="50">
        <label name="Label_ObtainedExp"/><label name="Label_ExpToUpgradeName"/><label name="Label_ExpToUpgrade"/>
        <image name="Image_LevelProcess_left"/><progress name="ProcessBar_Level"/><label name="Label_CurrentLevel"/>
        <hyperlink name="HyperLink_MyLevel"/><hyperlink name="HyperLink_Mission"/>
      </view></kiv>)");
    // The replaced file lacks Label_NextLevel. It is read when this second tip is created; Create
    // still gives a view, while SetLevelInfo reports the gap by returning false.
    auto* other = Create<CPlatLevelTipUIController>(kPlatLevelTipUIControllerClassId);
    boost::shared_ptr<KIV::IRootView> out;
    const PlatLevelInfo record = Record(3, 30, 0, 100);
    ASSERT_TRUE(other->Create(out, nullptr, &record, 1));
    EXPECT_FALSE(other->SetLevelInfo(&record));
    EXPECT_EQ(std::u16string(out->FindControl(u"Label_ObtainedExp")->GetText()), u"");
    other->Destroy();
    EXPECT_FALSE(other->SetLevelInfo(&record));  // no root view
    EXPECT_FALSE(other->ShowAt(1, 2));
    Release(other);

    // Without the layout loader there is no view to give.
    Hall().Objects().UnregisterGlobalObject(KIV::kRootViewLoaderId);
    auto* bare = Create<CPlatLevelTipUIController>(kPlatLevelTipUIControllerClassId);
    EXPECT_FALSE(bare->Create(out, nullptr, &record, 1));
    // out still held the second tip's view, so this shows that a failed Create empties it.
    EXPECT_FALSE(out);
    Release(bare);
}

TEST_F(PlatLevelTipTest, ShowAtFadesInOnlyWhileHiddenAndPlacesTheWindowTopmost) {
    MakeTip(Record(3, 30, 0, 100));
    // Drops placements recorded while the tip was created, so the count of 2 below belongs to the
    // two ShowAt calls alone.
    win::TakeWindowPosCalls();
    EXPECT_FALSE(tip->IsTipVisible());
    ASSERT_TRUE(tip->ShowAt(300, 400));
    ASSERT_TRUE(tip->ShowAt(310, 410));
    EXPECT_TRUE(tip->IsTipVisible());
    ASSERT_EQ(Transitions().size(), 1u);
    EXPECT_EQ(Transitions()[0].milliseconds, 500);
    EXPECT_EQ(Transitions()[0].mode, 0);
    const std::vector<win::WindowPosRecord> placed = win::TakeWindowPosCalls();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].window, view->GetHWND());
    EXPECT_EQ(placed[0].insertAfter, win::HWND_TOPMOST);
    EXPECT_EQ(placed[0].flags, 0x11u);
    EXPECT_EQ(placed[1].x, 310);
    EXPECT_EQ(placed[1].y, 410);
    EXPECT_TRUE(win::IsWindowTopMost(view->GetHWND()));
    EXPECT_NE(win::GetActiveWindow(), view->GetHWND());

    tip->Hide();
    EXPECT_FALSE(tip->IsTipVisible());
    tip->Hide();  // already hidden: no second fade
    EXPECT_EQ(Transitions().size(), 2u);
}

TEST_F(PlatLevelTipTest, PointerCountsAsOverOnlyInsideTheVisibleTip) {
    MakeTip(Record(3, 30, 0, 100));
    // The point lies inside the area the tip will take at 300, 400, so the first check turns on
    // visibility and not on position.
    win::SetCursorPos(350, 420);
    EXPECT_FALSE(tip->IsMouseOver());  // hidden
    ASSERT_TRUE(tip->ShowAt(300, 400));
    EXPECT_TRUE(tip->IsMouseOver());
    // x = 520 is the first column outside, as the window covers 300 to 519; 299 below is the last
    // one before it.
    win::SetCursorPos(300 + 220, 420);  // just right of the 220-wide window
    EXPECT_FALSE(tip->IsMouseOver());
    win::SetCursorPos(299, 420);
    EXPECT_FALSE(tip->IsMouseOver());
}

TEST_F(PlatLevelTipTest, LinksOpenTheirPagesWithTheTrackingTag) {
    LoadConfig(u"[PlatSociety]\nMyLevelUrlNew=lumora://mylevel?a=$ADTAG$&b=$ADTAG$\n");
    struct Case {
        int32_t tracking;
        std::u16string command;
        std::string mission;
    };
    const Case cases[] = {
        {1, u"lumora://mylevel?a=inhall.lvtip&b=inhall.lvtip", "mission:0,inhall.lvtip,0"},
        {-1, u"lumora://mylevel?a=inhall.hall&b=inhall.hall", "mission:0,inhall.hall,0"},
    };
    for (const Case& c : cases) {
        MakeTip(Record(3, 30, 0, 100), c.tracking);
        const size_t before = Commands().size();
        ASSERT_TRUE(kiv::Click(Find(u"HyperLink_MyLevel")));
        ASSERT_TRUE(kiv::Click(Find(u"HyperLink_Mission")));
        // Two clicks add one command: the mission link calls the mission manager instead of
        // running a command.
        ASSERT_EQ(Commands().size(), before + 1);
        EXPECT_EQ(Commands().back().command, c.command);
        EXPECT_EQ(Commands().back().a, 1u);
        EXPECT_EQ(missions.Calls().back(), c.mission);
        tip->Destroy();
        Release(tip);
        // Keeps TearDown from destroying and releasing the same tip again.
        tip = nullptr;
    }
}

TEST_F(PlatLevelTipTest, DefaultMyLevelCommandOpensTheLevelPageThroughTheLoginJump) {
    // With no MyLevelUrlNew configured the built-in command is used; $UIN$ and $SIG$ pass through
    // unreplaced, and $ADTAG$ alone is filled in here.
    MakeTip(Record(3, 30, 0, 100));
    ASSERT_TRUE(kiv::Click(Find(u"HyperLink_MyLevel")));
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().command,
              u"lumora://openembedwebdialog:Caption=我的等级,Height=503,Width=652,URL=https://jump.lumora.example/"
              u"jump?clientuin=$UIN$&clientkey=$SIG$&aid=7000201&keyindex=1&u1=https%3A%2F%2Fgame.lumora.example"
              u"%2Fappdir%2Fsocial%2Fpersonal%2Flevel.shtml?ADTAG=inhall.lvtip");
}

TEST_F(PlatLevelTipTest, PointerEnteringAndLeavingTheTipIsReported) {
    MakeTip(Record(3, 30, 0, 100));
    TipEvents events;
    // events lives on the stack, so it has to come off before the test returns and TearDown
    // destroys the tip.
    tip->AddEventSink(&events, 0);
    kiv::HoverView(view.get(), true);
    kiv::HoverView(view.get(), false);
    tip->RemoveEventSink(&events);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"enter", "leave"}));
}

}  // namespace
