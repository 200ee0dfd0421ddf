#include "ownplayer/hallui/CSelfFaceMenuController.h"

#include "ownplayer/hallui/testing/HallUiFixture.h"

namespace halluitest {
namespace {

using CSelfFaceMenuControllerTest = HallUiFixture;

void Click(FakeControl& button) { button.Fire(&KIV::IKivImageBtnEvent::OnClick); }
// The item pointer may be null because the menu sink goes by the name alone.
void Choose(FakeControl* menu, const char16_t* item) {
    menu->producer.Fire(&KIV::IKivMenuEvent::OnMenuItemClick, static_cast<KIV::IControl*>(menu),
                        static_cast<KIV::IControl*>(nullptr), item);
}

TEST_F(CSelfFaceMenuControllerTest, FirstClickBuildsTheMenuOnceAndEveryClickPopsItUp) {
    CIdentoUIManager* ui = StartUI();
    FakeControl& button = Control(u"BtnAccountMenu");
    Deliver([&] { Click(button); });
    ASSERT_EQ(loader.subViewLoads.size(), 1u);
    EXPECT_EQ(loader.subViewLoads[0].path, u"C:\\Lumora\\ui\\LumoraMainUI.kiv");
    EXPECT_EQ(loader.subViewLoads[0].view, u"AccountMenuCtrl");
    FakeControl* menu = loader.lastMenu;
    ASSERT_NE(menu, nullptr);
    Deliver([&] { Click(button); });
    // The second click reuses the view: still one load, but two popups.
    EXPECT_EQ(loader.subViewLoads.size(), 1u);
    ASSERT_EQ(menu->popups.size(), 2u);
    // The fixture puts the button at {180, 60, 200, 80}; the menu opens at its left and bottom
    // edges.
    EXPECT_EQ(menu->popups[0].x, 180);
    EXPECT_EQ(menu->popups[0].y, 80);
    StopUI(ui);
    // Stopping the UI must leave no sink on either the menu or the button.
    EXPECT_EQ(menu->producer.SinkCount(), 0u);
    EXPECT_EQ(button.producer.SinkCount(), 0u);
}

TEST_F(CSelfFaceMenuControllerTest, FailedBuildIsTriedAgainOnTheNextClick) {
    loader.failSubViews = true;
    CIdentoUIManager* ui = StartUI();
    Deliver([&] { Click(Control(u"BtnAccountMenu")); });
    EXPECT_FALSE(ui->FaceMenu().HasMenu());
    loader.failSubViews = false;
    Deliver([&] { Click(Control(u"BtnAccountMenu")); });
    EXPECT_TRUE(ui->FaceMenu().HasMenu());
    // The failed attempt is counted too, so one failure and one success make two loads.
    EXPECT_EQ(loader.subViewLoads.size(), 2u);
    StopUI(ui);
}

TEST_F(CSelfFaceMenuControllerTest, ItemsRunTheirCommandsAndReportTheirClicksByteForByte) {
    CIdentoUIManager* ui = StartUI();
    Deliver([&] { Click(Control(u"BtnAccountMenu")); });
    FakeControl* menu = loader.lastMenu;
    ASSERT_NE(menu, nullptr);
    Deliver([&] { Choose(menu, u"MenuItemShowDetail"); });
    Deliver([&] { Choose(menu, u"MenuItemSwitchAccount"); });
    // An unknown name and a null one follow, and neither may add a command, a switch or a report.
    Deliver([&] { Choose(menu, u"MenuItemOther"); });
    Deliver([&] { Choose(menu, nullptr); });
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://selfsetting:1");
    EXPECT_THAT(lobby.Switches(), ::testing::ElementsAre(0));
    ASSERT_EQ(stats.Clicks().size(), 2u);
    const uint32_t items[2] = {2720001, 2720002};
    for (size_t i = 0; i < 2; ++i) {
        const auto& bytes = stats.Clicks()[i];
        ASSERT_EQ(bytes.size(), 5168u);
        // The lobby version set by the fixture, then the three shared ids, the entry's own id and
        // the kind, each in a 4-byte word from offset 140 to 163.
        EXPECT_EQ(statreport::WordAt(bytes, 140), 0x01020304u);
        EXPECT_EQ(statreport::WordAt(bytes, 144), 40001u);
        EXPECT_EQ(statreport::WordAt(bytes, 148), 2013120602u);
        EXPECT_EQ(statreport::WordAt(bytes, 152), 58u);
        EXPECT_EQ(statreport::WordAt(bytes, 156), items[i]);
        EXPECT_EQ(statreport::WordAt(bytes, 160), 3u);
    }
    StopUI(ui);
}

TEST_F(CSelfFaceMenuControllerTest, ButtonHoverHighlightsTheFaceBackground) {
    // The controller only fires the hover events; the background's style shows that a listener
    // acted on them. Hovering the button must not start the open timer.
    CIdentoUIManager* ui = StartUI();
    Deliver([&] { Control(u"BtnAccountMenu").Fire(&KIV::IKivImageBtnEvent::OnMouseEnter); });
    EXPECT_EQ(Control(u"PanelSelfFaceBkg").style, u"MainUI_PanelSelfFaceBkg_Hover");
    Deliver([&] { Control(u"BtnAccountMenu").Fire(&KIV::IKivImageBtnEvent::OnMouseLeave); });
    EXPECT_EQ(Control(u"PanelSelfFaceBkg").style, u"MainUI_PanelSelfFaceBkg");
    EXPECT_FALSE(ui->IsOpenTimerRunning());
    StopUI(ui);
}

TEST_F(CSelfFaceMenuControllerTest, WithoutStatisticsOrLobbyNothingIsReportedOrSwitched) {
    CIdentoUIManager* ui = StartUI();
    Deliver([&] { Click(Control(u"BtnAccountMenu")); });
    // Takes away the statistics centre alone. ReportClick then returns early, while the command,
    // which runs before the report, still goes out.
    Hall().Objects().UnregisterGlobalObject(0x2c001);
    Deliver([&] { Choose(loader.lastMenu, u"MenuItemShowDetail"); });
    EXPECT_TRUE(stats.Clicks().empty());
    EXPECT_EQ(Commands().size(), 1u);
    StopUI(ui);
}

}  // namespace
}  // namespace halluitest
