#pragma once
// The display of the VIP tips (0x902f). Each tip its control tells is copied (missing texts take
// the hall's default strings) and queued; tips show only once the own-player data is ready (the
// manager says so, or tells OnIdentoReady) and a tip has come, one at a time, in a skinned tip
// window (258 x 187, nine-part frame) at the lower right of the maximised-window area, built by
// a provider (0x9030), for its duration or until closed. A tip whose window or provider cannot be
// made stays queued for the next walk.
//
//   display->Initialize(mainWindow, control);   // always true
//   ...                                         // tips come, wait for the player's data, show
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
#include "platform/sdk/ISkinControls.h"
#include "sysmsg/common/TipFrame.h"
#include "sysmsg/common/TipQueue.h"
#include "sysmsg/interfaces/IVIPTipMessageControl.h"
#include "sysmsg/interfaces/IVIPTipMessageDisplay.h"
#include "sysmsg/interfaces/IVIPTipUIProvider.h"
#include "sysmsg/viptip/VIPTipInfo.h"

class CVIPTipMessageDisplay final
    : public ILogicObjectImpl<kVIPTipMessageDisplayClassId, 1, CVIPTipMessageDisplay, IVIPTipMessageDisplay>,
      public GDIHelper<CVIPTipMessageDisplay>,
      public TUIControlManager<CVIPTipMessageDisplay> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CVIPTipMessageDisplay";

    enum State : uint32_t { kNoTip = 0, kShowing = 1, kClosing = 2 };
    static constexpr int32_t kTipWidth = 258, kTipHeight = 187;
    static constexpr int32_t kRightOffset = 268, kBottomOffset = 190;
    static constexpr int32_t kTipValue = 500;
    static constexpr size_t kCaptionUnits = 128;  // at most 127 characters
    // The hall's default string of each text a tip may lack.
    static constexpr uint32_t kCaptionStringId = 37259;
    static constexpr uint32_t kText2StringId = 37262, kText3StringId = 37263, kText5StringId = 37264,
                              kText4StringId = 37260;

    ~CVIPTipMessageDisplay() override;

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    State StateForTesting() const { return m_state; }
    size_t PendingForTesting() const { return m_queue.size(); }

    // The display's copy of a tip record, the defaults filled in.
    static std::unique_ptr<VIPTipInfo> CopyOf(const VIPTipParams& params);

private:
    class ControlSink final : public Sink<IVIPTipMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnVIPTipMessage(const VIPTipParams* params) override { owner().OnTipMessage(params); }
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
    class ProviderSink final : public Sink<IVIPTipUIProviderEvent> {
    public:
        using Sink::Sink;
        void OnCloseClicked() override { owner().CloseTip(); }
    };

    void OnTipMessage(const VIPTipParams* params);
    void OnIdentoReady();
    void ShowNext();
    bool MakeWindow();
    bool MakeProvider(const VIPTipInfo& tip);
    void CloseTip();
    void OnTipClosed(ISkinADTip* tip);
    // Takes down the provider and the window; flag 1 from inside the window's own event.
    void TakeDownTip(uint32_t releaseFlag);

    ControlSink m_controlSink{this};
    IdentoSink m_identoSink{this};
    WindowSink m_windowSink{this};
    ProviderSink m_providerSink{this};

    ISystemMessageController* m_control = nullptr;  // borrowed
    TipQueue<VIPTipInfo> m_queue{GetLogHelper()};
    State m_state = kNoTip;
    bool m_identoLooked = false;  // the own-player manager was looked up (at the first tip)
    bool m_ready = false;         // the own-player data is complete
    bool m_showTime = false;      // a tip has come
    TipFrame m_frame;

    // The tip on screen: released by TakeDownTip in this order, provider first.
    ISkinADTip* m_window = nullptr;  // owned
    ScopedSink<> m_windowEvents{&m_windowSink};
    HostObject<IVIPTipUIProvider> m_provider{[](IVIPTipUIProvider* p) { p->Finalize(); }};
    ScopedSink<> m_providerEvents{&m_providerSink};
    ScopedSink<> m_identoEvents{&m_identoSink};
    ScopedSink<> m_controlEvents{&m_controlSink};
};
