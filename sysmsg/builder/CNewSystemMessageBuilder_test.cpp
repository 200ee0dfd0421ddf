#include "sysmsg/builder/CNewSystemMessageBuilder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/testing/FakeMessageObjects.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

HWND const kWindow = reinterpret_cast<HWND>(0x1234);

class MainView final : public testkit::FakeRootView {
public:
    HWND GetNativeWindow() override { return kWindow; }
};

class NewSystemMessageBuilderTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        RegisterModuleClass<CNewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        builder = Create<INewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        ASSERT_NE(builder, nullptr);
    }
    void TearDown() override {
        Release(builder);
        EXPECT_FALSE(fakes.AnyLive());
        HallTest::TearDown();
    }
    IObject* Registered() { return Hall().Objects().GetGlobalObject(kSystemMessageManagerGlobalId); }
    // Every entry of the journal from the first that starts with prefix on.
    std::vector<std::string> From(const std::string& prefix) {
        const auto& all = fakes.journal.Entries();
        auto it = std::find_if(all.begin(), all.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        return std::vector<std::string>(it, all.end());
    }

    MainView view;
    int value = 0;
    sysmsgtesting::MessageObjectFakes fakes;
    INewSystemMessageBuilder* builder = nullptr;
};

// The whole life of the pipeline as one journal: creation, wiring, registration, take-down and
// release, each in its fixed order.
TEST_F(NewSystemMessageBuilderTest, BuildsRegistersFinalisesAndReleasesInTheirOrders) {
    LoadConfig(u"[SystemMessage]\nMaxDelayPeriod=600\nMessageCheckInterval=10\n");
    IObject* registeredAtInitialize = nullptr;
    fakes.journal.onEntry = [&](const std::string& entry) {
        if (entry == "SystemMessageManager.Initialize") registeredAtInitialize = Registered();
    };
    ASSERT_TRUE(builder->Initialize(&view, &value));
    EXPECT_EQ(registeredAtInitialize, static_cast<IObject*>(&fakes.manager));
    EXPECT_EQ(fakes.enterHallDisplay.window, kWindow);
    EXPECT_EQ(fakes.normalDisplay.window, kWindow);
    EXPECT_EQ(fakes.normalDisplay.value, &value);
    EXPECT_EQ(fakes.normalDisplay.rootView, &view);
    EXPECT_EQ(fakes.manager.normal, &fakes.normal);
    EXPECT_EQ(fakes.manager.roundAd, &fakes.roundAd);
    EXPECT_EQ(fakes.manager.msgCenter, &fakes.msgCenter);
    builder->Finalize();
    EXPECT_EQ(Registered(), nullptr);
    EXPECT_FALSE(fakes.journal.Starting("SystemMessageManager.release").size()) << "nothing released in Finalize";
    Release(builder);
    builder = nullptr;

    EXPECT_THAT(fakes.journal.Entries(),
                ElementsAreArray(std::vector<std::string>{
                    "create SystemMessageManager",
                    "SystemMessageManager.Initialize",
                    "SystemMessageManager.SetParams 600 10",
                    // Controls in creation order.
                    "create RoomTopTipController", "RoomTopTipController.Initialize",
                    "create EnterHallMessageControl", "EnterHallMessageControl.Initialize",
                    "create TipMessage2Control", "TipMessage2Control.Initialize",
                    "create VIPTipMessageControl", "VIPTipMessageControl.Initialize",
                    "create AntiIndulgenceMessageControl", "AntiIndulgenceMessageControl.Initialize",
                    "create ComUserTipMessageControl", "ComUserTipMessageControl.Initialize",
                    "create SNSWebGameTipMessageControl", "SNSWebGameTipMessageControl.Initialize",
                    "create NormalMessageController", "NormalMessageController.Initialize",
                    "create RoundAdController", "RoundAdController.Initialize",
                    "create MsgCenterController", "MsgCenterController.Initialize",
                    // Displays, each with its control.
                    "create EnterHallMessageDisplay", "EnterHallMessageDisplay.Initialize EnterHallMessageControl",
                    "create TipMessage2Display", "TipMessage2Display.Initialize TipMessage2Control",
                    "create VIPTipMessageDisplay", "VIPTipMessageDisplay.Initialize VIPTipMessageControl",
                    "create AntiIndulgenceMessageDisplay",
                    "AntiIndulgenceMessageDisplay.Initialize AntiIndulgenceMessageControl",
                    "create ComUserTipMessageDisplay", "ComUserTipMessageDisplay.Initialize ComUserTipMessageControl",
                    "create SNSWebGameTipMessageDisplay",
                    "SNSWebGameTipMessageDisplay.Initialize SNSWebGameTipMessageControl",
                    "create NormalMessageDisplay", "NormalMessageDisplay.Initialize NormalMessageController",
                    "NormalMessageDisplay.SetMainRootView",
                    // Registration: the enter-hall control before the room top tip, the kept ones set
                    // right after their AddController.
                    "SystemMessageManager.AddController EnterHallMessageControl",
                    "SystemMessageManager.AddController RoomTopTipController",
                    "SystemMessageManager.AddController TipMessage2Control",
                    "SystemMessageManager.AddController VIPTipMessageControl",
                    "SystemMessageManager.AddController AntiIndulgenceMessageControl",
                    "SystemMessageManager.AddController ComUserTipMessageControl",
                    "SystemMessageManager.AddController SNSWebGameTipMessageControl",
                    "SystemMessageManager.AddController NormalMessageController",
                    "SystemMessageManager.SetNormalMessageController NormalMessageController",
                    "SystemMessageManager.AddController RoundAdController",
                    "SystemMessageManager.SetRoundAdController RoundAdController",
                    "SystemMessageManager.AddController MsgCenterController",
                    "SystemMessageManager.SetMsgCenterController MsgCenterController",
                    // Finalize.
                    "SystemMessageManager.RemoveController EnterHallMessageControl",
                    "SystemMessageManager.RemoveController RoomTopTipController",
                    "SystemMessageManager.RemoveController TipMessage2Control",
                    "SystemMessageManager.RemoveController VIPTipMessageControl",
                    "SystemMessageManager.RemoveController AntiIndulgenceMessageControl",
                    "SystemMessageManager.RemoveController ComUserTipMessageControl",
                    "SystemMessageManager.RemoveController SNSWebGameTipMessageControl",
                    "SystemMessageManager.RemoveController NormalMessageController",
                    "SystemMessageManager.RemoveController RoundAdController",
                    "SystemMessageManager.RemoveController MsgCenterController",
                    "SystemMessageManager.Finalize",
                    "EnterHallMessageDisplay.Finalize", "TipMessage2Display.Finalize", "VIPTipMessageDisplay.Finalize",
                    "AntiIndulgenceMessageDisplay.Finalize", "ComUserTipMessageDisplay.Finalize",
                    "SNSWebGameTipMessageDisplay.Finalize", "NormalMessageDisplay.Finalize",
                    "RoomTopTipController.Finalize", "EnterHallMessageControl.Finalize", "TipMessage2Control.Finalize",
                    "VIPTipMessageControl.Finalize", "AntiIndulgenceMessageControl.Finalize",
                    "ComUserTipMessageControl.Finalize", "SNSWebGameTipMessageControl.Finalize",
                    "NormalMessageController.Finalize", "RoundAdController.Finalize", "MsgCenterController.Finalize",
                    // Released with the builder: the manager, the displays, the controls.
                    "SystemMessageManager.release",
                    "EnterHallMessageDisplay.release", "TipMessage2Display.release", "VIPTipMessageDisplay.release",
                    "AntiIndulgenceMessageDisplay.release", "ComUserTipMessageDisplay.release",
                    "SNSWebGameTipMessageDisplay.release", "NormalMessageDisplay.release",
                    "RoomTopTipController.release", "EnterHallMessageControl.release", "TipMessage2Control.release",
                    "VIPTipMessageControl.release", "AntiIndulgenceMessageControl.release",
                    "ComUserTipMessageControl.release", "SNSWebGameTipMessageControl.release",
                    "NormalMessageController.release", "RoundAdController.release", "MsgCenterController.release",
                }));
}

}  // namespace
