#include "sysmsg/normaltip/CNormalMessageDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/brivant/Brivant.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/hallsvc/CActionManagerStandIn.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/normaltip/CNormalMessageController.h"
#include "sysmsg/standin/RecordingSystemMessageManager.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using ::testing::Return;

const char kTipLayout[] = R"(<kiv>
  <view name="OfflineTip" width="300" height="200">
    <label name="Label_Text" text="plain"/>
    <imagebtn name="ID_Cancel"/>
  </view>
</kiv>
)";
constexpr const char* kData = R"(<OfflineData><Control type="Label" id="Label_Text" caption="hi"/></OfflineData>)";

// The hall's main window with its VIP buttons (Btn_VipInfo_OpenVip is missing here).
const char kMainLayout[] = R"(<kiv><view name="Main" width="800" height="600">
  <imagebtn name="Btn_VipInfo_Vip"/>
  <imagebtn name="Btn_VipInfo_AnnualFee"/>
  <imagebtn name="Btn_VipInfo_OpenAnnualFee"/>
  <imagebtn name="Btn_VipInfo_RenewVip"/>
  <imagebtn name="Btn_VipInfo_UpgradeVip"/>
</view></kiv>)";

constexpr int32_t kBubbleNumber = CNormalMessageDisplay::kBubbleCallNumber;

class NormalMessageDisplayTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        brivant::Install();
        drive.CreateFolder("Lumora/Res/OfflineMsg");
        drive.CreateFolder("downloads");
        drive.PutFile("downloads/Main.kiv", kMainLayout);
        drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12.kiv", kTipLayout);
        drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg12_data3.xml", kData);
        win::SetMaximizedSize(1280, 760);
        ON_CALL(idento, GetUin()).WillByDefault(Return(10001));
        Hall().Objects().RegisterGlobalObject(kDownloadCenterId, &centre);
        Hall().Objects().RegisterGlobalObject(KIV::kRootViewLoaderId, &loader);
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
        Hall().Objects().RegisterGlobalObject(kActionManagerGlobalId, &actions);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        main = loader.LoadRootView(u"C:\\downloads\\Main.kiv", nullptr, 0, 1);
        ASSERT_TRUE(main);
        (void)main->CreateViewWindow(nullptr);
        main->ShowView(win::SW_SHOW);
        (void)win::SetActiveWindow(main->GetHWND());
        lobby.SetMainRootView(main.get());
        RegisterModuleClass<CNormalMessageController>(kNormalMessageControllerClassId);
        RegisterModuleClass<CNormalMessageDisplay>(kNormalMessageDisplayClassId);
        control = Create<CNormalMessageController>(kNormalMessageControllerClassId);
        display = Create<CNormalMessageDisplay>(kNormalMessageDisplayClassId);
        ASSERT_TRUE(control && display);
        ASSERT_TRUE(control->Initialize());
    }
    void TearDown() override {
        if (display) {
            display->Finalize();
            Release(display);
        }
        control->Finalize();
        Release(control);
        EXPECT_EQ(actions.SinkCount(), 0u);
        main.reset();
        for (uint32_t id : {kDownloadCenterId, KIV::kRootViewLoaderId, kIdentoManagerGlobalId,
                            kSystemMessageManagerGlobalId, kActionManagerGlobalId, kLobbyControllerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        brivant::Uninstall();
        tessaly2::UnregisterClasses();
        win::ResetWindows();
        HallTest::TearDown();
    }
    // As the builder wires it.
    void Wire() {
        ASSERT_TRUE(display->Initialize(main->GetHWND(), control, &value));
        display->SetMainRootView(main.get());
    }
    void Offer(uint32_t kind, uint32_t msgId, uint32_t displayTime = 0) {
        sysmsgtesting::ByteList record = sysmsgtesting::OfflineRecord(kind, 5, {}, 0, -1, msgId);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayIndex::kOffset, 12);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayVer::kOffset, 3);
        sysmsgtesting::Put<uint32_t>(record, OfflineMessage::DisplayTime::kOffset, displayTime);
        SystemMessageInfo message;
        message.nType = kOfflineMessageType;
        message.pRawRecord = record.data();
        message.nRawLength = static_cast<uint32_t>(record.size());
        Deliver([&] { control->OnSystemMessage(&message); });
    }
    void Advance(uint32_t milliseconds) {
        Deliver([&] { clock->Advance(milliseconds); });
    }
    int32_t CallBack(int32_t number = kBubbleNumber) {
        int32_t result = 0;
        Deliver([&] { result = actions.CallBack(number); });
        return result;
    }
    kiv::CRootView& Main() { return *dynamic_cast<kiv::CRootView*>(main.get()); }
    // The bubbles the main window's tool-tip manager was given, as "x,y".
    std::vector<std::string> AddedBubbles() {
        std::vector<std::string> added;
        for (const auto& call : Main().ToolTips().BubbleCalls())
            if (call.operation == u"AddBubbleTip")
                added.push_back(std::to_string(call.info.Get<KIV::BubbleTipInfo::PointX>()) + "," +
                                std::to_string(call.info.Get<KIV::BubbleTipInfo::PointY>()));
        return added;
    }
    // The controls whose tips are held back, by name: the tip manager's, then the tool-tip manager's.
    std::set<std::u16string> Held(const kiv::PausedControls& paused) {
        std::set<std::u16string> names;
        for (KIV::IControl* control : paused.Held()) names.insert(control->GetName());
        return names;
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    dlcentre::CDownloadCenter centre{u"C:\\downloads"};
    kiv::CRootViewLoader loader;
    ::testing::NiceMock<MockIdentoManager> idento;
    RecordingSystemMessageManager messages;
    hallsvc::CActionManagerStandIn actions;
    lumora::LobbyControllerStandIn lobby;
    boost::shared_ptr<KIV::IRootView> main;
    CNormalMessageController* control = nullptr;
    CNormalMessageDisplay* display = nullptr;
    int value = 0;
};

// Offline tips show in the offline-tip window at the lower right of the work area, one at a
// time: the end of one lets the control hand on the next. They hold nothing back.
TEST_F(NormalMessageDisplayTest, OfflineTipsShowOneAtATimeAndEachEndHandsOnTheNext) {
    Wire();
    EXPECT_CALL(idento, BeginUIOperation()).Times(0);
    EXPECT_CALL(idento, EndUIOperation()).Times(0);
    Offer(OfflineMessage::kOfflineTip, 1);
    Offer(OfflineMessage::kOfflineTip, 2);
    EXPECT_EQ(AddedBubbles(), std::vector<std::string>{"960,560"});
    EXPECT_EQ(control->WaitingForTesting(), 1u);
    KIV::IRootView* first = display->OfflineTipWindowForTesting().GetTipRootView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetParentWindow(), nullptr) << "free-standing";
    Advance(5000);  // the first bubble's duration
    EXPECT_EQ(AddedBubbles(), (std::vector<std::string>{"960,560", "960,560"}));
    EXPECT_EQ(control->WaitingForTesting(), 0u);
    Advance(5000);
    EXPECT_EQ(display->OfflineTipWindowForTesting().GetTipRootView(), nullptr);
    EXPECT_TRUE(Main().Tips().PausedTips().Calls().empty());
    EXPECT_TRUE(Main().ToolTips().Paused().Calls().empty());
    EXPECT_TRUE(actions.Calls().empty());
}

// The bubble tip waits for the action manager's call-back of number 5 and shows only over an
// active main window that is up; until then each call-back answers 1 and shows nothing.
TEST_F(NormalMessageDisplayTest, TheActionManagersCallBackOverTheMainWindowsStates) {
    Wire();
    Offer(OfflineMessage::kBubbleTip, 7, 30);
    EXPECT_EQ(actions.Calls(), (std::vector<std::string>{"AddCallNumber 5", "RunCalls"}));
    EXPECT_EQ(display->SavedBubbleForTesting().Get<OfflineMessage::MsgId>(), 7u);
    HWND window = main->GetHWND();
    HWND other = win::CreateWindowExW(0, u"Other", u"", 0, 0, 0, 10, 10, nullptr);
    struct Case {
        const char* state;
        void (*set)(HWND window, HWND other);
        int32_t result;
        size_t bubbles;
    };
    const Case cases[] = {
        {"minimised", [](HWND w, HWND) { (void)win::ShowWindow(w, win::SW_MINIMIZE); }, 1, 0},
        {"hidden", [](HWND w, HWND) { (void)win::ShowWindow(w, 0); }, 1, 0},
        {"not active", [](HWND, HWND o) { (void)win::SetActiveWindow(o); }, 1, 0},
        {"active", [](HWND w, HWND) { (void)win::SetActiveWindow(w); }, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        (void)win::ShowWindow(window, win::SW_RESTORE);
        (void)win::SetActiveWindow(window);
        c.set(window, other);
        EXPECT_EQ(CallBack(), c.result);
        EXPECT_EQ(AddedBubbles().size(), c.bubbles);
        EXPECT_EQ(actions.Waiting().empty(), c.result == 2) << "taken only when shown";
    }
    // Shown at once (its display time of 30 s does not count) at the bubble's point, a child of
    // the main window, and the VIP buttons' tips held back.
    EXPECT_EQ(AddedBubbles(), std::vector<std::string>{"76,54"});
    KIV::IRootView* bubble = display->BubbleWindowForTesting().GetTipRootView();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsViewVisible());
    EXPECT_EQ(bubble->GetParentWindow(), window);
    EXPECT_EQ(actions.Calls().back(), "call 5 -> 2");
    EXPECT_EQ(actions.Calls().at(actions.Calls().size() - 2), "RemoveCallNumber 5");

    // Other numbers, or a call-back without a place for the answer, write nothing.
    EXPECT_EQ(CallBack(6), 0);
    Deliver([&] {
        actions.Producer().Fire(&IActionManagerEvent::OnCallNumber, kBubbleNumber, static_cast<int32_t*>(nullptr));
    });
    EXPECT_EQ(AddedBubbles(), (std::vector<std::string>{"76,54", "76,54"})) << "the kept bubble shows again";
    (void)win::DestroyWindow(other);
}

// The bubble on screen holds back the brief panel and the VIP buttons' tips (the buttons that are
// there); its end lets them go again and does not end the offline tip on screen.
TEST_F(NormalMessageDisplayTest, TheBubbleHoldsTheVipTipsBackUntilItEndsAndLeavesTheOfflineQueue) {
    Wire();
    Offer(OfflineMessage::kOfflineTip, 1);
    Offer(OfflineMessage::kOfflineTip, 2);
    ::testing::InSequence order;
    EXPECT_CALL(idento, BeginUIOperation());
    Offer(OfflineMessage::kBubbleTip, 7);
    EXPECT_EQ(CallBack(), 2);
    EXPECT_EQ(
        Held(Main().Tips().PausedTips()),
        (std::set<std::u16string>{u"Btn_VipInfo_RenewVip", u"Btn_VipInfo_UpgradeVip", u"Btn_VipInfo_OpenAnnualFee"}));
    EXPECT_EQ(Held(Main().ToolTips().Paused()),
              (std::set<std::u16string>{u"Btn_VipInfo_Vip", u"Btn_VipInfo_AnnualFee"}));
    std::vector<std::u16string> order3;
    for (const auto& call : Main().Tips().PausedTips().Calls()) order3.push_back(call.control->GetName());
    EXPECT_EQ(order3, (std::vector<std::u16string>{u"Btn_VipInfo_RenewVip", u"Btn_VipInfo_UpgradeVip",
                                                   u"Btn_VipInfo_OpenAnnualFee"}));

    EXPECT_CALL(idento, EndUIOperation());
    // The bubble was registered after the first offline tip and ends with it, at 5 s.
    ASSERT_EQ(AddedBubbles(), (std::vector<std::string>{"960,560", "76,54"}));
    Deliver([&] {
        const int32_t handle = display->BubbleWindowForTesting().TipHandleForTesting();
        (void)Main().ToolTips().HideBubbleTip(handle, 1);
    });
    EXPECT_TRUE(Main().Tips().PausedTips().Held().empty());
    EXPECT_TRUE(Main().ToolTips().Paused().Held().empty());
    EXPECT_EQ(control->WaitingForTesting(), 1u) << "the bubble's end hands on no offline tip";
    EXPECT_NE(display->OfflineTipWindowForTesting().GetTipRootView(), nullptr);
}

// A null argument leaves both windows as they were and answers false; the action manager's sink
// is added all the same and comes off at Finalize.
TEST_F(NormalMessageDisplayTest, InitializeWithANullArgumentAnswersFalseAndStillHearsTheActionManager) {
    struct Case {
        const char* name;
        bool window, control, value;
    };
    for (const Case& c :
         {Case{"window", false, true, true}, Case{"control", true, false, true}, Case{"value", true, true, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(display->Initialize(c.window ? main->GetHWND() : nullptr, c.control ? control : nullptr,
                                         c.value ? &value : nullptr));
        EXPECT_EQ(actions.SinkCount(), 1u);
        EXPECT_EQ(centre.SinkCount(), 0u) << "no window initialised";
        EXPECT_EQ(control->SinkCount(), 0u) << "the control is not heard";
        display->Finalize();
        EXPECT_EQ(actions.SinkCount(), 0u);
    }
    Release(display);
    display = nullptr;
}

}  // namespace
