#pragma once
// The display of the common user tips (0x9036). Each tip its control tells is copied (a missing
// title takes the hall's default string) and queued; tips show only once the own-player data is
// ready (the manager says so at the first tip, or tells OnIdentoReady later) and a tip has come,
// one at a time, in a skinned tip window (248 x 164, nine-part frame) at the lower right of the
// maximised-window area, built by a provider (0x9037), for its seconds or until closed. A tip
// whose window or provider cannot be made stays queued and is tried again after the later ones.
// The periodic timer made at Initialize is never started.
//
//   display->Initialize(mainWindow, control);   // false only when the timer cannot be made
//   ...
//   display->Finalize();
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IInterval2.h"
#include "sysmsg/common/ReadyTipDisplay.h"
#include "sysmsg/comusertip/ComUserTipInfo.h"
#include "sysmsg/interfaces/IComUserTipMessageControl.h"
#include "sysmsg/interfaces/IComUserTipMessageDisplay.h"
#include "sysmsg/interfaces/IComUserTipUIProvider.h"

class CComUserTipMessageDisplay final
    : public ReadyTipDisplay<CComUserTipMessageDisplay, kComUserTipMessageDisplayClassId, IComUserTipMessageDisplay,
                             ComUserTipInfo, IComUserTipUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CComUserTipMessageDisplay";

    static constexpr int32_t kTipWidth = 248, kTipHeight = 164;
    static constexpr int32_t kRightOffset = 258, kBottomOffset = 167;
    static constexpr uint32_t kProviderClassId = kComUserTipUIProviderClassId;
    static constexpr uint32_t kTitleStringId = 37259;
    static constexpr size_t kTitleUnits = 128;  // at most 127 characters

    ~CComUserTipMessageDisplay() override { EndTips(); }

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    bool HasTimerForTesting() const { return static_cast<bool>(m_timer); }

private:
    friend ReadyTipDisplay;

    class ControlSink final : public Sink<IComUserTipMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnComUserTipMessage(const ComUserTipEventInfo* info) override { owner().OnTipMessage(info); }
    };
    class ProviderSink final : public Sink<IComUserTipUIProviderEvent> {
    public:
        using Sink::Sink;
        void OnTipClosed() override { owner().CloseTip(); }
    };

    void OnTipMessage(const ComUserTipEventInfo* info);
    // What the shared display asks of the common user tips.
    static int32_t SecondsOf(const ComUserTipInfo& tip) { return tip.nSeconds; }
    static bool ShowOn(IComUserTipUIProvider& provider, ISkinADTip* window, const ComUserTipInfo& tip);
    static void EndProvider(IComUserTipUIProvider& provider) { provider.CloseTip(); }

    ControlSink m_controlSink{this};
    ProviderSink m_providerSink{this};

    ISystemMessageController* m_control = nullptr;  // borrowed
    FactoryObject<IInterval2> m_timer{[](IInterval2* timer) { timer->Stop(); }};
    ScopedSink<> m_providerEvents{&m_providerSink};  // observed and reset by the shared display
    ScopedSink<> m_controlEvents{&m_controlSink};
};
