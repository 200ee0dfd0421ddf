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
#include <memory>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/common/TipFrame.h"
#include "sysmsg/common/TipQueue.h"
#include "sysmsg/comusertip/ComUserTipInfo.h"
#include "sysmsg/interfaces/IComUserTipMessageControl.h"
#include "sysmsg/interfaces/IComUserTipMessageDisplay.h"
#include "sysmsg/interfaces/IComUserTipUIProvider.h"

class CComUserTipMessageDisplay final : public ILogicObjectImpl<kComUserTipMessageDisplayClassId, 1,
                                                                CComUserTipMessageDisplay, IComUserTipMessageDisplay>,
                                        public GDIHelper<CComUserTipMessageDisplay>,
                                        public TUIControlManager<CComUserTipMessageDisplay> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CComUserTipMessageDisplay";

    enum State : uint32_t { kNoTip = 0, kShowing = 1, kClosing = 2 };
    static constexpr int32_t kTipWidth = 248, kTipHeight = 164;
    static constexpr int32_t kRightOffset = 258, kBottomOffset = 167;
    static constexpr int32_t kTipValue = 500;
    static constexpr uint32_t kTitleStringId = 37259;
    static constexpr size_t kTitleUnits = 128;  // at most 127 characters

    ~CComUserTipMessageDisplay() override;

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    State StateForTesting() const { return m_state; }
    size_t PendingForTesting() const { return m_queue.size(); }
    bool HasTimerForTesting() const { return static_cast<bool>(m_timer); }

private:
    class ControlSink final : public Sink<IComUserTipMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnComUserTipMessage(const ComUserTipEventInfo* info) override { owner().OnTipMessage(info); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnIdentoReady() override { owner().OnIdentoReady(); }
    };
    class WindowSink final : public DefaultSink<ISkinADTipEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipClosed(ISkinADTip* tip) override { owner().OnTipClosed(tip); }
        void OnCloseRequest(ISkinADTip*) override { owner().CloseTip(); }
    };
    class ProviderSink final : public Sink<IComUserTipUIProviderEvent> {
    public:
        using Sink::Sink;
        void OnTipClosed() override { owner().CloseTip(); }
    };

    void OnTipMessage(const ComUserTipEventInfo* info);
    void OnIdentoReady();
    void ShowNext();
    bool MakeWindow();
    bool MakeProvider(const ComUserTipInfo& tip);
    void CloseTip();
    void OnTipClosed(ISkinADTip* tip);
    // Takes down the provider and the window; flag 1 from inside the window's own event.
    void TakeDownTip(uint32_t releaseFlag);

    ControlSink m_controlSink{this};
    IdentoSink m_identoSink{this};
    WindowSink m_windowSink{this};
    ProviderSink m_providerSink{this};

    ISystemMessageController* m_control = nullptr;  // borrowed
    TipQueue<ComUserTipInfo> m_queue{GetLogHelper()};
    State m_state = kNoTip;
    bool m_identoLooked = false;  // the own-player manager was looked up (at the first tip)
    bool m_ready = false;         // the own-player data is complete
    bool m_showTime = false;      // a tip has come
    TipFrame m_frame;
    FactoryObject<IInterval2> m_timer{[](IInterval2* timer) { timer->Stop(); }};

    // The tip on screen: released by TakeDownTip in this order, provider first.
    ISkinADTip* m_window = nullptr;  // owned
    ScopedSink<> m_windowEvents{&m_windowSink};
    HostObject<IComUserTipUIProvider> m_provider{[](IComUserTipUIProvider* p) { p->CloseTip(); }};
    ScopedSink<> m_providerEvents{&m_providerSink};
    ScopedSink<> m_identoEvents{&m_identoSink};
    ScopedSink<> m_controlEvents{&m_controlSink};
};
