/*
 * Plays one whole OthersPanelRun session on a hand-driven clock and checks the transcript it
 * leaves. The fixture registers the real panel classes with the hall and puts a mock own-player
 * manager in front of them, so the run reaches the panel through the hall's global objects. Time
 * moves only when the pump advances the clock, which puts the delayed answer at a fixed point.
 * Teardown takes the registrations out again and then checks that no view or avatar panel is left
 * alive.
 */
#include "host/runs/profilepanels/OthersPanelHostRun.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/bantry/UiServices.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/trindle/AvatarShowPanel.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/detail/COthersDetailPanelUIController.h"
#include "profilepanels/detail/CPlayerDetailPanelManager.h"

namespace {

using ::testing::_;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kOtherUin = 20002;

// The hall program's road on the manual clock: the own-player manager hands out the module's
// detail-panel manager, which opens the read-only panel for another UIN on the sample hall's
// layout; the stand-in data manager answers later.
class OthersPanelRunTest : public HallTest {
protected:
    // The base fixture comes first because the later steps register things in the hall it sets up.
    void SetUp() override {
        HallTest::SetUp();
        ui.Install(Hall().Context(), Hall().Objects());
        trindle::RegisterAvatarPanelClass();
        RegisterModuleClass<CPlayerDetailPanelManager>(kPlayerDetailPanelManagerClassId);
        RegisterModuleClass<COthersDetailPanelUIController>(kOthersDetailPanelUIControllerClassId);
        // The title text takes the UIN until the profile arrives and the nickname afterwards; the
        // test looks for both forms.
        lmstring::SetString(130, u"Profile of %s");
        lmstring::SetString(65084, u"Male");
        std::ifstream file(std::string(IDENTO_SAMPLE_HALL) + "/UI/othersdetailpanel.kiv");
        std::stringstream text;
        text << file.rdbuf();
        // A layout file that cannot be read leaves the text empty, so setup stops here rather than
        // failing later with a window that did not open.
        ASSERT_FALSE(text.str().empty());
        drive.PutFile("Lumora/UI/othersdetailpanel.kiv", text.str());
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetPlayerDetailPanelManager(_))
            .WillByDefault([this](boost::shared_ptr<IPlayerDetailPanelManager>& out) {
                // The manager is created on the first request and kept, so later requests get the
                // same one and the test can look into it after the run.
                if (!panels) {
                    panels = boost::dynamic_pointer_cast<IPlayerDetailPanelManager>(
                        CreateShared(kPlayerDetailPanelManagerClassId));
                    if (panels) (void)panels->Initialize();
                }
                out = panels;
            });
        // The hall is given the address of a fixture member, so TearDown has to unregister it
        // before the mock is destroyed.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
    }
    void TearDown() override {
        // The panel manager goes first, while the classes and UI services it was built on are
        // still registered.
        Deliver([&] {
            if (panels) panels->Uninitialize();
            panels.reset();
        });
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        trindle::UnregisterAvatarPanelClass();
        ui.Uninstall(Hall().Context(), Hall().Objects());
        HallTest::TearDown();
        // Counted after everything has been taken down, so a view still held by someone shows up
        // as a count above zero.
        EXPECT_EQ(kiv::LiveRootViewCount(), 0u);
        EXPECT_EQ(trindle::LiveAvatarPanelCount(), 0u);
    }
    boost::shared_ptr<IObject> CreateShared(uint32_t classId) {
        boost::shared_ptr<IObject> object;
        (void)Context()->CreateSharedObject(object, nullptr, u"Idento.dll", classId);
        return object;
    }
    void Pump(uint32_t milliseconds, const std::function<bool()>& done) {
        // Advances in steps of 50 ms and asks done before each one, so it stops at the first step
        // that satisfies the run. A limit of 3000 allows at most 60 steps; a limit of 120 would
        // advance 150.
        for (uint32_t waited = 0; waited < milliseconds && !done(); waited += 50) clock->Advance(50);
    }

    tessaly2::ScopedManualClock clock;
    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    ::testing::NiceMock<MockIdentoManager> manager;
    boost::shared_ptr<IPlayerDetailPanelManager> panels;
};

TEST_F(OthersPanelRunTest, OpensThePanelTellsTheAnswerAndClosesIt) {
    detail_host::OthersPanelRun run(Hall());
    run.Run(detail_host::OthersPanelRun::SampleProfile(kOtherUin), 300, 3000,
            [this](uint32_t ms, const std::function<bool()>& done) { Pump(ms, done); });
    const std::string& out = run.Transcript();
    const size_t before = out.find("before the answer");
    const size_t after = out.find("the profile arrived");
    ASSERT_NE(before, std::string::npos) << out;
    ASSERT_NE(after, std::string::npos) << out;
    // Cuts the transcript at the answer: the first part must show the UIN in the title and empty
    // fields, the second the values that arrived.
    const std::string opened = out.substr(before, after - before);
    EXPECT_NE(opened.find("window title: \"Profile of 20002\""), std::string::npos) << out;
    EXPECT_NE(opened.find("(8 fields still empty)"), std::string::npos) << out;  // the nickname among them
    const std::string filled = out.substr(after);
    // Only what the answer changed is told again.
    EXPECT_EQ(filled.find("UIN: "), std::string::npos) << out;
    for (const char* line : {"window title: \"Profile of Wayfarer\"", "nickname: \"Wayfarer\"",
                             "game feeling: \"Plays for fun\"", "gender: \"Male\"", "age: \"24\"",
                             "region: \"Sunport\"", "constellation: \"Leo\"", "zodiac: \"Ox\"", "blood type: \"O\""})
        EXPECT_NE(filled.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("closed the window with its close button"), std::string::npos) << out;
    // The closed panel left the manager, and the run took its stand-in out again.
    EXPECT_EQ(dynamic_cast<CPlayerDetailPanelManager*>(panels.get())->PanelsForTesting().size(), 0u);
    // The run object is still in scope here, so the removal has to come from Run itself and not
    // from the destructor.
    EXPECT_FALSE(Hall().Objects().GetGlobalObject(kPlayerInfoDataManagerGlobalId));
}

}  // namespace
