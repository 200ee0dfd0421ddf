#pragma once
// The display of the offline tips and the bubble tip (0x903c). It shows what its control
// (CNormalMessageController) hands it through one of two tip windows of its own: offline tips
// (kind 1) at once in the offline-tip window, free-standing at the lower right; the bubble tip
// (kind 4) is kept and shown in the bubble window, a child of the hall's main window, only when
// the hall's action manager (0x70031) calls number 5 back and the main window is up and active.
// While the bubble is on screen the own-player brief panel and the hover tips of the hall's VIP
// buttons hold back, so that they do not cover it. The end of an offline tip lets the control
// hand on the next one; the bubble's end does not.
//
//   display->Initialize(mainWindow, control, value);   // false when any of the three is null
//   display->SetMainRootView(mainRootView);            // both windows attach to it
//   ...
//   display->Finalize();
#include <array>
#include <cstdint>

#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IActionManager.h"
#include "sysmsg/interfaces/INormalMessageController.h"
#include "sysmsg/interfaces/INormalMessageDisplay.h"
#include "sysmsg/interfaces/OfflineMessage.h"
#include "sysmsg/normaltip/CLayoutParserHelper.h"
#include "sysmsg/normaltip/ILayoutParserHelper.h"

namespace KIV {
class IControl;
class IRootView;
}  // namespace KIV

class CNormalMessageDisplay final
    : public ILogicObjectImpl<kNormalMessageDisplayClassId, 1, CNormalMessageDisplay, INormalMessageDisplay> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CNormalMessageDisplay";
    // The action manager's number of the bubble over the VIP area; the answers of its call-back.
    static constexpr int32_t kBubbleCallNumber = 5;
    static constexpr int32_t kCallTaken = 2;
    static constexpr int32_t kCallNotNow = 1;
    // The VIP buttons of the main window whose tips the bubble holds back: those of the tip
    // manager, then those of its tool-tip manager.
    static constexpr std::array<const char16_t*, 4> kTipButtons = {
        u"Btn_VipInfo_RenewVip", u"Btn_VipInfo_UpgradeVip", u"Btn_VipInfo_OpenAnnualFee", u"Btn_VipInfo_OpenVip"};
    static constexpr std::array<const char16_t*, 2> kToolTipButtons = {u"Btn_VipInfo_Vip", u"Btn_VipInfo_AnnualFee"};

    CNormalMessageDisplay() = default;
    ~CNormalMessageDisplay() override;

    bool Initialize(HWND window, INormalMessageController* control, void* value) override;
    void SetMainRootView(KIV::IRootView* rootView) override;
    void Finalize() override;

    CLayoutParserHelper& OfflineTipWindowForTesting() { return m_offlineTip; }
    CLayoutParserHelper& BubbleWindowForTesting() { return m_bubble; }
    const OfflineMessage& SavedBubbleForTesting() const { return m_savedBubble; }

private:
    class ControllerSink final : public Sink<INormalMessageControllerEvent> {
    public:
        using Sink::Sink;
        void OnShowTask(const OfflineMessage* record, int32_t replay) override { owner().OnShowTask(record, replay); }
        void OnShowMiniTip(int32_t) override {}
    };
    class TipSink final : public Sink<ILayoutParserHelperEvent> {
    public:
        using Sink::Sink;
        void OnTipShown(int32_t kind) override { owner().OnTipShown(kind); }
        void OnTipEnded(int32_t kind) override { owner().OnTipEnded(kind); }
    };
    class ActionSink final : public Sink<IActionManagerEvent> {
    public:
        using Sink::Sink;
        void OnCallNumber(int32_t number, int32_t* result) override { owner().OnCallNumber(number, result); }
    };

    // The main window's buttons, looked up by name in the main root view the first time they are
    // needed (what was found, possibly nothing, is kept for that view).
    struct Buttons {
        KIV::IRootView* view = nullptr;  // the view they were looked up in; null before
        std::array<KIV::IControl*, kTipButtons.size()> tips{};
        std::array<KIV::IControl*, kToolTipButtons.size()> toolTips{};
    };

    void OnShowTask(const OfflineMessage* record, int32_t replay);
    void OnTipShown(int32_t kind);
    void OnTipEnded(int32_t kind);
    void OnCallNumber(int32_t number, int32_t* result);
    void ProcessTipMutex(bool showing);
    const Buttons& LookUpButtons();
    IActionManager* ActionManager() const;

    ControllerSink m_controllerSink{this};
    TipSink m_tipSink{this};
    ActionSink m_actionSink{this};

    INormalMessageController* m_controller = nullptr;  // borrowed, from Initialize
    KIV::IRootView* m_mainRootView = nullptr;          // borrowed, the hall main window's
    OfflineMessage m_savedBubble{};                    // the last bubble tip; MsgKind 0 before one came
    Buttons m_buttons;
    CLayoutParserHelper m_offlineTip;  // kind 1
    CLayoutParserHelper m_bubble;      // kind 4
    ScopedSink<> m_offlineTipEvents{&m_tipSink};
    ScopedSink<> m_bubbleEvents{&m_tipSink};
    ScopedSink<> m_controllerEvents{&m_controllerSink};
    ScopedSink<> m_actionEvents{&m_actionSink};
};
