#pragma once
// The display of the web-game notices (0x9038). Each notice its control tells is checked and
// queued once its picture is on disk (fetched by the hall's download centre into "download"
// unless there already). The first ready notice shows in the skinned tip window (258 x 185) at the
// lower right of the maximised-window area, built by a provider (0x903a); one at a time. A player
// who ticks "no more notices of this game" and closes the tip gets [SNSNotice] SNSGame<id>=0 in the
// own Config.ini (the social notice handler then stops passing that game's notices), the queue is
// dropped, and when the hall quits one report per opted-out game tells how often.
//
//   display->Initialize(mainWindow, control);   // false for no control or no quit watch
//   ...
//   display->Finalize();
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IDownloadCenter.h"
#include "platform/sdk/IProcessQuitQueristEvent.h"
#include "sysmsg/common/StyledTipDisplay.h"
#include "sysmsg/common/TipQueue.h"
#include "sysmsg/interfaces/ISNSGameUIProvider.h"
#include "sysmsg/interfaces/ISNSWebGameTipMessageControl.h"
#include "sysmsg/interfaces/ISNSWebGameTipMessageDisplay.h"

// The display's copy of one queued notice (the queue knows whether its picture is on disk).
struct SNSWebGameTipInfo {
    int16_t shGameId = -1;
    uint32_t nTipKind = 0;
    int32_t nSeconds = 0;
    std::u16string strCaption, strUnused, strText, strTextLink, strPictureUrl, strPicturePath, strPictureClickUrl,
        strButtonText, strButtonUrl;
};

class CSNSWebGameTipMessageDisplay final
    : public StyledTipDisplay<CSNSWebGameTipMessageDisplay, kSNSWebGameTipMessageDisplayClassId,
                              ISNSWebGameTipMessageDisplay, ISNSGameUIProvider> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CSNSWebGameTipMessageDisplay";

    static constexpr uint32_t kQuitParameter = 7000;
    static constexpr uint32_t kReportId = 62;
    static constexpr int32_t kTipWidth = 258, kTipHeight = 185;
    static constexpr int32_t kRightOffset = 268, kBottomOffset = 190;
    static constexpr int32_t kTipValue = 1000;
    static constexpr uint32_t kTipStyleId = 1;
    static constexpr uint32_t kCaptionStringId = 37259;
    static constexpr uint32_t kButtonStringId = 65167;
    static constexpr size_t kCaptionUnits = 128;  // at most 127 characters
    static constexpr const char16_t* kUserFile = u"Config.ini";
    static constexpr const char16_t* kOptOutSection = u"SNSNotice";

    ~CSNSWebGameTipMessageDisplay() override;

    bool Initialize(HWND window, ISystemMessageController* control) override;
    void Finalize() override;

    size_t PendingForTesting() const { return m_queue.size(); }
    const std::map<int16_t, int32_t>& OptOutsForTesting() const { return m_optOuts; }

private:
    friend StyledTipDisplay;
    class ControlSink final : public Sink<ISNSWebGameTipMessageControlEvent> {
    public:
        using Sink::Sink;
        void OnSNSWebGameTipMessage(const SNSWebGameTipEventInfo* info) override { owner().OnNotice(info); }
    };
    class DownloadSink final : public Sink<IDownloadCenterEvent> {
    public:
        using Sink::Sink;
        void OnTaskStatusChanged(int32_t id, int32_t status) override { owner().OnDownload(id, status); }
    };
    class ProviderSink final : public Sink<ISNSGameUIProviderEvent> {
    public:
        using Sink::Sink;
        void OnCloseClicked() override { owner().CloseTip(); }
        void OnWatchClicked() override { owner().CloseTip(); }
        void OnCheckBoxClicked(bool ticked) override { owner().m_optOut = ticked; }
        void OnTextLinkClicked() override { owner().CloseTip(); }
        void OnPictureClicked() override {}
    };
    class QuitSink final : public IEventImpl<IProcessQuitQueristEvent> {
    public:
        explicit QuitSink(CSNSWebGameTipMessageDisplay& owner) : m_owner(owner) {}
        int32_t OnQueryQuit() override { return 1; }
        void OnQuit() override { m_owner.OnQuit(); }

    private:
        CSNSWebGameTipMessageDisplay& m_owner;
    };

    void OnNotice(const SNSWebGameTipEventInfo* info);
    std::unique_ptr<SNSWebGameTipInfo> BuildTip(const SNSWebGameTipEventInfo& info);
    void Queue(std::unique_ptr<SNSWebGameTipInfo> tip);
    void OnDownload(int32_t taskId, int32_t status);
    void ShowNext();
    bool MakeProvider(const SNSWebGameTipInfo& tip);
    static void EndProvider(ISNSGameUIProvider& provider) { provider.CloseTip(); }
    void PlaceAndShow(const SNSWebGameTipInfo& tip);
    void OnCloseRequest() { CloseTip(); }
    void CloseTip();
    void WriteOptOut(int16_t gameId);
    void OnQuit();

    ControlSink m_controlSink{this};
    DownloadSink m_downloadSink{this};
    ProviderSink m_providerSink{this};
    QuitSink m_quitSink{*this};

    ISystemMessageController* m_control = nullptr;  // borrowed
    TipQueue<SNSWebGameTipInfo> m_queue{GetLogHelper(), u"[SNSWebGameTipMessageDownload]", true};
    bool m_optOut = false;
    int16_t m_shownGameId = -1;
    std::map<int16_t, int32_t> m_optOuts;  // game id -> opt-outs in this run

    GlobalSubscription m_quit{&m_quitSink};
    ScopedSink<> m_providerEvents{&m_providerSink};
    ScopedSink<> m_downloadEvents{&m_downloadSink};
    ScopedSink<> m_controlEvents{&m_controlSink};
};
