#pragma once
// The display of the tip messages (0x902b). Each tip its control tells is checked and queued; a
// tip with a picture waits for the picture, fetched by the hall's download centre into the hall's
// "download" folder unless it is there already. The first ready tip shows in a skinned tip window
// (256 x 171) at the lower right of the maximised-window area, built by a provider (0x902d), for
// its duration or until closed; one tip at a time. Each ending is reported to the statistics
// service (close 0, watch 1, picture or title link 2, the window's end request 3), and a game VIP
// who ticked the opt-out box when the tip ended drops the queue and sees no further tips
// ([tipmessage] vipignore in the player's Config.ini).
//
//   display->Initialize(mainWindow, control);   // always true
//   ...                                         // tips come, download, show and end
//   display->Finalize();
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/ScopedSink.h"
#include "platform/sdk/IDownloadCenter.h"
#include "sysmsg/common/StyledTipDisplay.h"
#include "sysmsg/common/TipQueue.h"
#include "sysmsg/interfaces/IADTip2UIProvider.h"
#include "sysmsg/interfaces/ITipMessage2Control.h"
#include "sysmsg/interfaces/ITipMessage2Display.h"
#include "sysmsg/tipmessage/TipMessage2Info.h"

class CTipMessage2Display final
    : public StyledTipDisplay<CTipMessage2Display, kTipMessage2DisplayClassId, ITipMessage2Display, IADTip2UIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CTipMessage2Display";

    // How a tip ended, as reported.
    enum EndKind : int32_t { kEndClose = 0, kEndWatch = 1, kEndLink = 2, kEndRequest = 3 };
    static constexpr uint32_t kReportId = 13;
    static constexpr int32_t kTipWidth = 256, kTipHeight = 171;
    static constexpr int32_t kRightOffset = 266, kBottomOffset = 176;
    static constexpr int32_t kTipValue = 1000;
    static constexpr uint32_t kTipStyleId = 1;
    static constexpr uint32_t kCaptionStringId = 37259;
    static constexpr uint32_t kButtonStringId = 65167;
    static constexpr size_t kCaptionUnits = 128;  // at most 127 characters
    static constexpr const char16_t* kUserFile = u"Config.ini";
    static constexpr const char16_t* kIgnoreSection = u"tipmessage";
    static constexpr const char16_t* kIgnoreKey = u"vipignore";

    ~CTipMessage2Display() override;

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    size_t PendingForTesting() const { return m_queue.size(); }
    // The display time a tip of this duration is given (0: none).
    static uint32_t DisplayTimeOf(int32_t seconds);  // TipDisplayTime, as the tip messages know it

private:
    friend StyledTipDisplay;
    class ControlSink final : public Sink<ITipMessage2ControlEvent> {
    public:
        using Sink::Sink;
        void OnTipMessage2(const TipMessage2Params* params) override { owner().OnTipMessage(params); }
    };
    class DownloadSink final : public Sink<IDownloadCenterEvent> {
    public:
        using Sink::Sink;
        void OnTaskStatusChanged(int32_t id, int32_t status) override { owner().OnDownload(id, status); }
    };
    class ProviderSink final : public Sink<IADTip2UIProviderEvent> {
    public:
        using Sink::Sink;
        void OnCloseClicked() override { owner().EndTip(kEndClose); }
        void OnWatchButtonClicked() override { owner().EndTip(kEndWatch); }
        void OnCheckBoxClicked(bool ticked) override { owner().m_optOutTicked = ticked; }
        void OnTitleLinkClicked() override { owner().EndTip(kEndLink); }
        void OnPictureClicked() override { owner().EndTip(kEndLink); }
    };

    void OnTipMessage(const TipMessage2Params* params);
    // The checked copy of a message's tip; null (log line) when it lacks what its type needs.
    std::unique_ptr<TipMessage2Info> BuildTip(const TipMessage2Params& params);
    void Queue(std::unique_ptr<TipMessage2Info> tip);
    void OnDownload(int32_t taskId, int32_t status);
    void ShowNext();
    // The content flags of a ready tip; 0 (log line) when its type or texts do not fit.
    uint32_t ContentFlagsOf(const TipMessage2Info& tip) const;
    bool MakeProvider(uint32_t flags, const TipMessage2Info& tip);
    static void EndProvider(IADTip2UIProvider& provider) { provider.Finalize(); }
    void OnCloseRequest() { EndTip(kEndRequest); }
    void EndTip(EndKind kind);
    void CloseTip();
    void Report(EndKind kind);
    // The player's per-user settings file, or empty when the UIN is unknown.
    std::u16string UserFile();
    int64_t ReadVipIgnore();
    void WriteVipIgnore();

    ControlSink m_controlSink{this};
    DownloadSink m_downloadSink{this};
    ProviderSink m_providerSink{this};

    ISystemMessageController* m_control = nullptr;  // borrowed
    TipQueue<TipMessage2Info> m_queue{GetLogHelper(), u"[TipMessageDownload]"};
    bool m_vip = false;
    bool m_optOutTicked = false;

    ScopedSink<> m_providerEvents{&m_providerSink};
    ScopedSink<> m_downloadEvents{&m_downloadSink};
    ScopedSink<> m_controlEvents{&m_controlSink};
};
