// Offline tips on their way through the real pipeline: the builder makes the offline-tip control,
// hands it to the display and registers it with the manager it made; the manager offers each
// type-20 message to it and hands it out again for the hall's replays.
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "sysmsg/builder/CNewSystemMessageBuilder.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/normaltip/CNormalMessageController.h"
#include "sysmsg/testing/FakeMessageObjects.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Display final : IEventImpl<INormalMessageControllerEvent> {
    void OnShowTask(const OfflineMessage* record, int32_t replay) override {
        shown.push_back(std::to_string(record->Get<OfflineMessage::MsgId>()) + (replay ? " again" : ""));
    }
    void OnShowMiniTip(int32_t) override {}
    std::vector<std::string> shown;
};

class NormalTipRoadTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        RegisterModuleClass<CSystemMessageManager>(kSystemMessageManagerClassId);
        RegisterModuleClass<CNewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
        RegisterModuleClass<CNormalMessageController>(kNormalMessageControllerClassId);
        lobby.SetMainRootView(&view);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
        HallTest::TearDown();
    }
    void Send(ISystemMessageManager* manager, uint32_t msgId) {
        const sysmsgtesting::ByteList record =
            sysmsgtesting::OfflineRecord(OfflineMessage::kOfflineTip, 5, {}, 0, 0, msgId);
        SystemMessageInfo message;
        message.nType = kOfflineMessageType;
        message.pRawRecord = record.data();
        message.nRawLength = static_cast<uint32_t>(record.size());
        Deliver([&] { manager->ReceiveMessage(&message); });
    }

    testkit::FakeRootView view;
    lumora::LobbyControllerStandIn lobby;
    sysmsgtesting::MessageObjectFakes fakes;
};

TEST_F(NormalTipRoadTest, TheManagerOffersTheTipsAndHandsTheControlOutForReplays) {
    auto* builder = Create<INewSystemMessageBuilder>(kNewSystemMessageBuilderClassId);
    ASSERT_NE(builder, nullptr);
    int value = 0;
    ASSERT_TRUE(builder->Initialize(&view, &value));
    auto* manager =
        dynamic_cast<ISystemMessageManager*>(Hall().Objects().GetGlobalObject(kSystemMessageManagerGlobalId));
    ASSERT_NE(manager, nullptr);
    INormalMessageController* control = manager->GetNormalMessageController();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetClassID(), kNormalMessageControllerClassId);
    EXPECT_EQ(fakes.normalDisplay.rootView, &view);
    EXPECT_EQ(fakes.journal.Starting("NormalMessageDisplay.Initialize"),
              std::vector<std::string>{"NormalMessageDisplay.Initialize other"})
        << "the display is handed the real control";
    Display display;
    ScopedSink<> listening{&display};
    ASSERT_TRUE(listening.Observe(control));

    Send(manager, 1);
    Send(manager, 2);
    Deliver([&] { control->ShowTaskEnd(); });
    Deliver([&] { manager->GetNormalMessageController()->ShowNextVipTip(); });
    Deliver([&] { manager->GetNormalMessageController()->ShowNextVipTip(); });
    EXPECT_THAT(display.shown, ElementsAre("1", "2", "2 again", "1 again"));

    builder->Finalize();
    display.shown.clear();
    Send(manager, 3);
    EXPECT_THAT(display.shown, IsEmpty()) << "the control was removed";
    listening.Reset();
    Release(builder);
    EXPECT_FALSE(fakes.AnyLive());
}

}  // namespace
