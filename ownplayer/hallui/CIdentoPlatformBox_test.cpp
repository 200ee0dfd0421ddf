/*
 * Runs the platform box inside a whole hall UI manager, against the fixture's fake view, mission,
 * item and statistics services. The box gets wired by the repository's base-data event, after
 * which the tests fire button and mission events and read back what the fakes recorded. They cover
 * the wiring and its early ends, the tooltip's life, the clicks with their reports, and the rules
 * of the red dot.
 */
#include "ownplayer/hallui/CIdentoPlatformBox.h"

#include "ownplayer/hallui/testing/HallUiFixture.h"

namespace halluitest {
namespace {

// Short helpers for the box's two inputs, button clicks and mission values. Events are fired
// inside Deliver, and results are read from the controls by name.
class CIdentoPlatformBoxTest : public HallUiFixture {
protected:
    // Starts the manager and fires the base-data event, which is what makes the manager build the
    // box; StartUI alone leaves it unwired.
    CIdentoUIManager* StartWithBox() {
        CIdentoUIManager* ui = StartUI();
        Deliver([&] { repository.FireBaseDataReady(); });  // as the hall does: on the repository object
        return ui;
    }
    size_t Sinks(const char16_t* name) { return Control(name).producer.SinkCount(); }
    void Click(const char16_t* name) {
        Deliver([&] { Control(name).Fire(&KIV::IKivBoxBtnEvent::OnClick); });
    }
    void Value(int32_t value) {
        Deliver([&] { missions.FireValueChanged(value); });
    }
    // Control visibility is a number in the fake, and 1 is the value ShowRedDot sets for shown.
    bool DotShown() { return Control(u"Mission_Reddot").visible == 1; }
};

TEST_F(CIdentoPlatformBoxTest, BoxIsWiredWhenTheBaseDataIsReady) {
    LoadConfig(u"[ExchangeShop]\nbtnName=Bean shop\n");
    CIdentoUIManager* ui = StartUI();
    // Nothing is attached before the event: the manager only observes the repository until its
    // data is ready.
    EXPECT_EQ(Sinks(u"BoxBtn_Mission"), 0u);
    Deliver([&] { repository.FireBaseDataReady(); });  // as the hall does: on the repository object
    EXPECT_EQ(Control(u"Box_Plat").visible, 1);
    for (const char16_t* name : {u"BoxBtn_Mission", u"BoxBtn_MyItems", u"BoxBtn_ExchangeShop", u"BoxBtn_SignIn"})
        EXPECT_EQ(Sinks(name), 1u) << std::string(name, name + 3);
    EXPECT_EQ(missions.Producer().SinkCount(), 1u);
    EXPECT_EQ(Control(u"Label_Mission").text, u"Missions");
    EXPECT_EQ(Control(u"Label_ExchangeShop").text, u"Bean shop");
    // label 50 + image 16 + paddings 2 and 3 + spacing 4
    EXPECT_EQ(Control(u"BoxBtn_Mission").layout.words[4], 75);
    // FitMissionButtonWidth lays the box out twice, once before measuring and once after setting
    // the width.
    EXPECT_GE(Control(u"Box_Plat_Box").relayouts, 2);
    StopUI(ui);
    // Stopping must take the sinks off while the controls still exist, so the counts fall back to
    // zero.
    for (const char16_t* name : {u"BoxBtn_Mission", u"BoxBtn_MyItems", u"BoxBtn_ExchangeShop", u"BoxBtn_SignIn"})
        EXPECT_EQ(Sinks(name), 0u);
    EXPECT_EQ(missions.Producer().SinkCount(), 0u);
}

// The enabled check comes before any control is touched, so the box stays hidden and a click
// reaches no sink and sends no report.
TEST_F(CIdentoPlatformBoxTest, DisabledPlatformLeavesTheBoxAlone) {
    missions.SetEnabled(0);
    CIdentoUIManager* ui = StartWithBox();
    EXPECT_EQ(Control(u"Box_Plat").visible, 0);
    EXPECT_EQ(Sinks(u"BoxBtn_Mission"), 0u);
    Click(u"BoxBtn_Mission");
    EXPECT_TRUE(stats.Clicks().empty());
    StopUI(ui);
}

// Each case removes one control and checks how far the wiring got. With the label missing, for
// instance, the mission button already has its sink but the three buttons after it have none.
TEST_F(CIdentoPlatformBoxTest, AFailedLookupEndsTheChain) {
    struct Case {
        const char16_t* missing;
        size_t mission, items, shop, signIn;
    };
    const Case cases[] = {
        {u"BoxBtn_Mission", 0, 0, 0, 0},
        {u"Label_Mission", 1, 0, 0, 0},
        {u"BoxBtn_MyItems", 1, 0, 0, 0},
        {u"BoxBtn_ExchangeShop", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The window is rebuilt for each case, so the control removed by the previous one is back.
        view.controls.clear();
        BuildMainWindow();
        view.Remove(c.missing);
        CIdentoUIManager* ui = StartWithBox();
        // The removed control can't be asked for its sinks, so it counts as having none.
        const auto sinks = [&](const char16_t* name) { return view.Find(name) ? Sinks(name) : 0u; };
        EXPECT_EQ(sinks(u"BoxBtn_Mission"), c.mission);
        EXPECT_EQ(sinks(u"BoxBtn_MyItems"), c.items);
        EXPECT_EQ(sinks(u"BoxBtn_ExchangeShop"), c.shop);
        EXPECT_EQ(sinks(u"BoxBtn_SignIn"), c.signIn);
        StopUI(ui);
    }
}

TEST_F(CIdentoPlatformBoxTest, TooltipFollowsTheMissionCounts) {
    CIdentoUIManager* ui = StartWithBox();
    CIdentoPlatformBox& box = ui->PlatformBox();
    // With both counts at zero during the build, no mission tooltip is attached.
    EXPECT_EQ(box.ToolTipId(), -1);
    // Only the friends button's tooltip so far.
    ASSERT_EQ(view.toolTips.attached.size(), 1u);
    EXPECT_EQ(view.toolTips.attached[0].control, view.Find(u"BtnMyFriends"));
    view.toolTips.attached.clear();
    // A known id makes it possible to tell an update of the same tooltip from a new attachment.
    view.toolTips.nextId = 7;

    missions.SetCounts(2, 0);
    Deliver([&] { missions.FireStateChanged(0); });
    ASSERT_EQ(view.toolTips.attached.size(), 1u);
    EXPECT_EQ(view.toolTips.attached[0].control, view.Find(u"Label_Mission"));
    EXPECT_EQ(view.toolTips.attached[0].info.flags, 28u);
    EXPECT_EQ(std::u16string(view.toolTips.attached[0].info.text), u"2 to collect");
    EXPECT_EQ(box.ToolTipId(), 7);

    struct Case {
        int32_t canAward, inProcess;
        const char16_t* text;
    };
    // Both cases go from one non-zero state to another, so the tooltip keeps id 7 and only its
    // text changes. The second also checks the line break between the two pieces.
    const Case cases[] = {{0, 3, u"3 under way"}, {2, 3, u"2 to collect\n3 under way"}};
    for (const Case& c : cases) {
        missions.SetCounts(c.canAward, c.inProcess);
        Deliver([&] { missions.FireStateChanged(0); });
        ASSERT_FALSE(view.toolTips.updated.empty());
        EXPECT_EQ(view.toolTips.updated.back().id, 7);
        EXPECT_EQ(std::u16string(view.toolTips.updated.back().info.text), c.text);
    }
    const hallui::MissionToolTipRecord& record = box.LastToolTip();
    EXPECT_EQ(record.Get<hallui::MissionToolTipRecord::Mask>(), 28u);
    EXPECT_EQ(record.Get<hallui::MissionToolTipRecord::Delay>(), 500u);
    EXPECT_EQ(record.Get<hallui::MissionToolTipRecord::Width>(), 20u);
    EXPECT_EQ(record.Get<hallui::MissionToolTipRecord::Kind>(), 1001);
    EXPECT_EQ(record.Get<hallui::MissionToolTipRecord::Flag1>(), 1u);
    EXPECT_EQ(record.Get<hallui::MissionToolTipRecord::Flag2>(), 1u);

    Deliver([&] { Control(u"BoxBtn_Mission").Fire(&KIV::IKivBoxBtnEvent::OnMouseEnter); });
    ASSERT_EQ(view.toolTips.shown.size(), 1u);
    // The sum is 261, so the odd half is dropped; y is the button's bottom of 230 plus 15.
    EXPECT_EQ(view.toolTips.shown[0].x, 130);  // (101 + 160) / 2, toward zero
    EXPECT_EQ(view.toolTips.shown[0].y, 245);
    Deliver([&] { Control(u"BoxBtn_Mission").Fire(&KIV::IKivBoxBtnEvent::OnMouseLeave); });
    EXPECT_THAT(view.toolTips.hidden, ::testing::ElementsAre(7));

    // Zero counts remove the tooltip by its id and put the box back to -1.
    missions.SetCounts(0, 0);
    Deliver([&] { missions.FireStateChanged(0); });
    EXPECT_THAT(view.toolTips.removed, ::testing::ElementsAre(7));
    EXPECT_EQ(box.ToolTipId(), -1);
    StopUI(ui);
}

// Each case pairs a button with the service call it must make and the last word of its report; the
// first three words are the same for all.
TEST_F(CIdentoPlatformBoxTest, ButtonsOpenTheirPagesAndReportTheirClicks) {
    CIdentoUIManager* ui = StartWithBox();
    struct Case {
        const char16_t* button;
        const char* call;
        bool items;
        uint32_t reportId;
    };
    const Case cases[] = {
        {u"BoxBtn_Mission", "mission:0,inhall.hall,0", false, 3530001},
        {u"BoxBtn_ExchangeShop", "shop:0,inhall.hall", true, 3530002},
        {u"BoxBtn_MyItems", "items:0,inhall.hall", true, 3530003},
        {u"BoxBtn_SignIn", "signin", false, 3530004},
    };
    for (const Case& c : cases) {
        Click(c.button);
        // Shop and items pages belong to the item service, missions and sign-in to the mission
        // service.
        const auto& calls = c.items ? items.Calls() : missions.Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), c.call);
        const auto& bytes = stats.Clicks().back();
        EXPECT_EQ(statreport::WordAt(bytes, 144), 40008u);
        EXPECT_EQ(statreport::WordAt(bytes, 148), 2015060101u);
        EXPECT_EQ(statreport::WordAt(bytes, 152), 129u);
        EXPECT_EQ(statreport::WordAt(bytes, 156), c.reportId);
    }
    EXPECT_EQ(stats.Clicks().size(), 4u);
    // The report goes out even when the page's service is missing.
    Hall().Objects().UnregisterGlobalObject(0x70035);
    Click(u"BoxBtn_MyItems");
    // The fifth click opened no page but was still reported.
    EXPECT_EQ(stats.Clicks().size(), 5u);
    StopUI(ui);
}

TEST_F(CIdentoPlatformBoxTest, RedDotScriptWhenTheBoxWasShownToday) {
    // An hour before the fixture's wall time, so the first value finds the box already shown on
    // the same day.
    WriteUserConfig("[LoginMission]\nShowTime=" + std::to_string(tessaly2::ManualClock::kDefaultWallTime - 3600) +
                    "\n");
    missions.SetCounts(2, 0);
    CIdentoUIManager* ui = StartWithBox();
    Value(0);
    EXPECT_FALSE(DotShown());  // counts, but the box was shown today
    Value(5);
    // 5 is above the stored 0, and growth shows the dot regardless of the day.
    EXPECT_TRUE(DotShown());
    Click(u"BoxBtn_Mission");
    EXPECT_FALSE(DotShown());
    Value(4);
    EXPECT_FALSE(DotShown());  // smaller
    Value(0);
    Value(0);
    EXPECT_FALSE(DotShown());
    Value(1);  // 0 became the last value
    EXPECT_TRUE(DotShown());
    StopUI(ui);
}

// The first value is 0 in each case, so growth can't show the dot: the result rests on the counts
// and the stored day alone.
TEST_F(CIdentoPlatformBoxTest, FirstValueShowsTheDotWithCountsWhenNotShownToday) {
    const auto showTime = [](int64_t seconds) { return "[LoginMission]\nShowTime=" + std::to_string(seconds) + "\n"; };
    const int64_t yesterday = tessaly2::ManualClock::kDefaultWallTime - 86400;
    const int64_t earlierToday = tessaly2::ManualClock::kDefaultWallTime - 3600;
    struct Case {
        std::string config;
        int32_t canAward, inProcess;
        bool stats;
        bool dot;
    };
    const Case cases[] = {
        {"", 0, 1, true, true},
        {showTime(yesterday), 1, 0, true, true},
        {"", 0, 0, true, false},
        // Only the low 32 bits are the time.
        {showTime((int64_t{1} << 32) + earlierToday), 1, 0, true, false},
        // Without the statistics service there is no today to compare with: counted as shown.
        {showTime(yesterday), 1, 0, false, false},
    };
    for (const Case& c : cases) {
        WriteUserConfig(c.config);
        missions.SetCounts(c.canAward, c.inProcess);
        if (!c.stats) Hall().Objects().UnregisterGlobalObject(kStatReportCenterGlobalId);
        CIdentoUIManager* ui = StartWithBox();
        // The same window serves all cases, so a dot shown by an earlier one has to be cleared
        // first.
        Control(u"Mission_Reddot").visible = 0;
        Value(0);
        EXPECT_EQ(DotShown(), c.dot) << c.config << (c.stats ? "" : " without statistics");
        StopUI(ui);
        if (!c.stats) Register(kStatReportCenterGlobalId, &stats);
    }
}

}  // namespace
}  // namespace halluitest
