/*
 * Runs StripRun over the module's own strip, VIP and badge controllers in the sample hall's main
 * window, with a mocked own-player manager behind them. SetUp registers the controller classes and
 * four global objects, scripts the manager's answers and loads the window. The test then creates
 * the strip, describes it before and after the ready event, and plays the hover and the click.
 * TearDown takes things down from the inside out: strip, view, global objects, hall.
 */
#include "host/runs/profilepanels/StripHostRun.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/FileSystem.h"
#include "profilepanels/platlevel/CPlatLevelInfoUIController.h"
#include "profilepanels/platlevel/CPlatLevelTipUIController.h"
#include "profilepanels/strip/CIdentoUIController.h"
#include "profilepanels/strip/CVipInfoUIController.h"
#include "profilepanels/strip/testing/StripTestSupport.h"

namespace {

using ::testing::_;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Return;

constexpr uint32_t kUin = 10001;

// The module's strip, VIP group and badge in the sample hall's main window, as lumora-host shows them.
class StripHostRunTest : public HallTest {
protected:
    // A failed ASSERT in here skips the test body, but TearDown still runs; that is why it checks
    // `strip` for null.
    void SetUp() override {
        HallTest::SetUp();
        // The drive mapping and module folder are set before LoadRootView below, which is given a
        // layout path without a drive.
        win::MapDrive(u'C', IDENTO_SAMPLE_HALL);
        win::SetModuleFolder(u"C:\\");
        RegisterModuleClass<CIdentoUIController>(kIdentoUIControllerClassId);
        RegisterModuleClass<CVipInfoUIController>(kVipInfoUIControllerClassId);
        RegisterModuleClass<CPlatLevelInfoUIController>(kPlatLevelInfoUIControllerClassId);
        RegisterModuleClass<CPlatLevelTipUIController>(kPlatLevelTipUIControllerClassId);
        // The VIP tip's class id is given to the test's own class, so an object created by that id
        // here is not the module's tip window.
        RegisterModuleClass<striptest::RecordingTipController>(kVipTipControllerClassId);
        // These are addresses of fixture members. TearDown must unregister the same four ids
        // before the fixture is destroyed, or the hall would keep dangling pointers.
        for (auto [id, object] :
             std::initializer_list<std::pair<uint32_t, IObject*>>{{KIV::kRootViewLoaderId, &loader},
                                                                  {kIdentoManagerGlobalId, &manager},
                                                                  {kGameRepositoryGlobalId, &repository},
                                                                  {kPlatMissionManagerGlobalId, &missions}})
            Hall().Objects().RegisterGlobalObject(id, object);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kUin));
        // The lambda reads `ready` at each call, so the test can change the answer later;
        // Return(ready) would fix it at false.
        ON_CALL(manager, IsIdentoReady()).WillByDefault(::testing::Invoke([this] { return ready; }));
        ON_CALL(manager, GetNickName()).WillByDefault(Return(u"Sample"));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&self));
        // The record is copied as raw bytes into the caller's buffer. Its nickname differs from
        // GetNickName's "Sample", so the printed name tells which source was used, and the tab in
        // it must be gone from the link text, "SamplePlayer".
        ON_CALL(manager, GetBaseBlock128(_)).WillByDefault(::testing::Invoke([](void* out) {
            IdentoBriefInfo brief;
            brief.SetText<IdentoBriefInfo::NickName>(u"Sample\tPlayer");
            std::memcpy(out, brief.data(), brief.size());
        }));
        ON_CALL(manager, GetNoticeBlock(_)).WillByDefault(::testing::Invoke([](void* out) {
            PlatLevelInfo record;
            // Level 21 is what the test later expects as the badge digits "2 1".
            record.Set<PlatLevelInfo::Level>(21);
            record.Set<PlatLevelInfo::Experience>(2100);
            record.Set<PlatLevelInfo::NextLevel>(2500);
            std::memcpy(out, record.data(), record.size());
            return true;
        }));
        self.flags = {{"IsVipInactive", true}};
        // This text is the command the click has to run; the test's last line compares it with the
        // helper's list.
        self.texts = {{"GetExpiredKeyword", u"lumora://openvip"}};
        view = loader.LoadRootView(u"UI\\LumoraMainUI.kiv", nullptr, 0, 0);
        ASSERT_TRUE(view);
        (void)view->CreateViewWindow(nullptr);
    }
    void TearDown() override {
        // The strip was created inside the view's Box_Idento, so it is destroyed and released
        // while that view still exists.
        if (strip) {
            strip->Destroy();
            Release(strip);
        }
        view.reset();
        for (uint32_t id :
             {KIV::kRootViewLoaderId, kIdentoManagerGlobalId, kGameRepositoryGlobalId, kPlatMissionManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        // The base class goes after the loop above, which still needs Hall().
        HallTest::TearDown();
        win::ClearDriveMap();
    }

    kiv::CRootViewLoader loader;
    ProducingIdentoManager manager;
    FakeSelfVipInfoHelper self;
    hallsvc::CGameRepositoryStandIn repository;
    lumora::PlatMissionManagerStandIn missions;
    boost::shared_ptr<KIV::IRootView> view;
    IIdentoUIController* strip = nullptr;
    bool ready = false;
};

TEST_F(StripHostRunTest, TheSampleHallsStripShowsNickNameVipOfferAndBadgeAndTellsWhatHoverAndClickDid) {
    strip = Create<IIdentoUIController>(kIdentoUIControllerClassId);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->Create(view->FindControl(u"Box_Idento"), 1, nullptr, 1), 1);
    strip_host::StripRun run(Hall());
    // `ready` is still false here, so the name comes from GetNickName and stands in the plain
    // label.
    EXPECT_THAT(run.Describe(view.get()), HasSubstr("nickname (before the own records): \"Sample\""));

    // The flag is set before the event is fired, because a handler that asks IsIdentoReady during
    // the event must already get true.
    ready = true;
    manager.producer.Fire(&IIdentoManagerEvent::OnIdentoReady);
    const std::string shown = run.Describe(view.get());
    EXPECT_THAT(shown, HasSubstr("nickname link: \"SamplePlayer\""));
    EXPECT_THAT(shown, HasSubstr("VIP buttons: Btn_VipInfo_OpenVip"));
    EXPECT_THAT(shown, HasSubstr("VIP box fixed width: 48"));
    EXPECT_THAT(shown, HasSubstr("level badge: digits 2 1, rank icons 2 1 0"));

    // Google Mock wants an expectation set before the calls it counts, hence its place ahead of
    // the script.
    EXPECT_CALL(manager, HideIdentoUI()).Times(::testing::AtLeast(1));
    // With a null pump there is no pause at all, so the bubble and the command must come about
    // within the hover and click calls themselves.
    const std::string script = run.ScriptedHoverAndClick(view.get(), 0, nullptr);
    EXPECT_THAT(script, HasSubstr("hovered the level button"));
    EXPECT_THAT(script, HasSubstr("level tip bubble 1001"));
    EXPECT_THAT(script, HasSubstr("clicked Btn_VipInfo_OpenVip"));
    EXPECT_THAT(script, Not(HasSubstr("cannot be hovered")));
    // Comparing the whole list also proves that the command ran exactly once and that the hover
    // added none.
    EXPECT_EQ(self.commands, std::vector<std::u16string>{u"lumora://openvip"});
}

}  // namespace
