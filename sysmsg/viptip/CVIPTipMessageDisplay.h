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

#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "sysmsg/common/ReadyTipDisplay.h"
#include "sysmsg/interfaces/IVIPTipMessageControl.h"
#include "sysmsg/interfaces/IVIPTipMessageDisplay.h"
#include "sysmsg/interfaces/IVIPTipUIProvider.h"
#include "sysmsg/viptip/VIPTipInfo.h"

class CVIPTipMessageDisplay final : public ReadyTipDisplay<CVIPTipMessageDisplay, kVIPTipMessageDisplayClassId,
                                                           IVIPTipMessageDisplay, VIPTipInfo, IVIPTipUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CVIPTipMessageDisplay";

    static constexpr int32_t kTipWidth = 258, kTipHeight = 187;
    static constexpr int32_t kRightOffset = 268, kBottomOffset = 190;
    static constexpr uint32_t kProviderClassId = kVIPTipUIProviderClassId;
    static constexpr size_t kCaptionUnits = 128;  // at most 127 characters
    // The hall's default string of each text a tip may lack.
    static constexpr uint32_t kCaptionStringId = 37259;
    static constexpr uint32_t kText2StringId = 37262, kText3StringId = 37263, kText5StringId = 37264,
                              kText4StringId = 37260;

    ~CVIPTipMessageDisplay() override { EndTips(); }

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    // The display's copy of a tip record, the defaults filled in.
    static std::unique_ptr<VIPTipInfo> CopyOf(const VIPTipParams& params);

private:
    friend ReadyTipDisplay;

    class ControlSink final : public Sink<IVIPTipMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnVIPTipMessage(const VIPTipParams* params) override { owner().OnTipMessage(params); }
    };
    class ProviderSink final : public Sink<IVIPTipUIProviderEvent> {
    public:
        using Sink::Sink;
        void OnCloseClicked() override { owner().CloseTip(); }
    };

    void OnTipMessage(const VIPTipParams* params);
    // What the shared display asks of the VIP tips.
    static int32_t SecondsOf(const VIPTipInfo& tip) { return tip.nDuration; }
    static bool ShowOn(IVIPTipUIProvider& provider, ISkinADTip* window, const VIPTipInfo& tip);
    static void EndProvider(IVIPTipUIProvider& provider) { provider.Finalize(); }

    ControlSink m_controlSink{this};
    ProviderSink m_providerSink{this};

    ISystemMessageController* m_control = nullptr;   // borrowed
    ScopedSink<> m_providerEvents{&m_providerSink};  // observed and reset by the shared display
    ScopedSink<> m_controlEvents{&m_controlSink};
};
