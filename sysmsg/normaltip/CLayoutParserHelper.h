#pragma once
// The tip window of an offline message: makes sure its layout and data files are present
// (downloading the missing ones through the hall's download centre), loads the layout, registers
// it as a bubble with the tool-tip manager of the hall's main window, applies the data file
// (COfflineTipData), and shows it once its display time has passed and its pictures have come (a
// web tip also waits for its page, at most 10 s). It tells the display when the tip shows and when
// it ends (ILayoutParserHelperEvent); a ticked do-not-remind box asks the server, when the bubble
// hides, not to show the message again. It is a member of the bubble-tip display, not made by
// class id: the display holds two, the offline-tip window (kind 1, top-most at the lower right of
// the work area) and the bubble window (kind 4, a child of the main window).
//
//   window.Init(HostContext());
//   (void)window.Initialize();
//   window.AttachRootView(mainRootView, bubbleWindow);
//   window.AddEventSink(&sink, 0);
//   window.LoadOfflineMessage(record, OfflineMessage::kSize, 0);   // ... OnTipShown, OnTipEnded
//   window.Finalize();
//
// A tip ends once: ending it abandons what it still waits for (the other file's download, its
// pictures, its timers) and takes back a bubble that never showed.
//
// Clicks open their addresses through the hall's command executor (only http, https and lumora
// addresses, sysmsg/common/TipCommand.h) and are reported to the hall's statistics service. A web
// tip ("IeProcessView") loads its page with the own player's data filled in; the login key goes
// only into an address of the login-jump host and never into a log. The page's script calls
// count only while the page stays on the host the tip loaded.
#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/Rivlo.h"
#include "core/framework/ScopedSink.h"
#include "core/links/URLWithSignHelper.h"
#include "core/ui/ControlSinks.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IDecodeHelper.h"
#include "platform/sdk/IDownloadCenter.h"
#include "platform/sdk/IIEDispatchHandler.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "platform/sdk/IXmlParserComponent.h"
#include "platform/sdk/KIVEvents.h"
#include "sysmsg/common/OwnAvatarShow.h"
#include "sysmsg/interfaces/OfflineMessage.h"
#include "sysmsg/normaltip/COfflineTipData.h"
#include "sysmsg/normaltip/ILayoutParserHelper.h"
#include "sysmsg/normaltip/IOfflineTipDataHost.h"
#include "sysmsg/normaltip/OfflineTipReports.h"

class IIdentoManager;

class CLayoutParserHelper final
    : public ILogicObjectImpl<0, 1, CLayoutParserHelper,
                              IEventProducerImpl<CLayoutParserHelper, ILayoutParserHelperEvent, ILayoutParserHelper>>,
      public Rivlo::TRivlo<CLayoutParserHelper>,
      public TUIControlManager<CLayoutParserHelper>,
      public URLWithSignHelper,
      public IOfflineTipDataHost {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CLayoutParserHelper";
    static constexpr uint32_t kRivloComponentId = Rivlo::kXmlParserComponentId;

    static constexpr const char16_t* kConfigSection = u"OfflineMsg";
    static constexpr const char16_t* kPreUrlKey = u"PreUrl";
    static constexpr const char16_t* kDownTimeOutKey = u"DownTimeOut";
    static constexpr const char16_t* kDefaultPreUrl = u"http://download.lumora.example/";
    static constexpr int32_t kDefaultDownTimeOut = 30000;  // milliseconds
    static constexpr size_t kPreUrlUnits = 1024;           // at most 1023 characters

    static constexpr uint32_t kDisplayTimerId = 1;
    static constexpr uint32_t kWebWaitTimerId = 2;
    static constexpr uint32_t kWebWaitMilliseconds = 10000;
    static constexpr uint32_t kWebTipService = 105;  // ServiceType of a web tip
    // The bubble's record.
    static constexpr uint32_t kBubbleFieldMask = 0x1D;
    static constexpr int32_t kBubbleTipX = 76, kBubbleTipY = 54;  // kind 4
    static constexpr int32_t kWorkAreaRightMargin = 20;           // the other kinds
    static constexpr int32_t kBubbleId = 1002;
    static constexpr int32_t kCloseReason = 8;
    // The own avatar: a window of 80 by 90 at the place holder's position, the show in it sized
    // 98 by 110 and drawn from (-18, -20).
    static constexpr int32_t kAvatarWindowWidth = 80, kAvatarWindowHeight = 90;
    static constexpr int32_t kAvatarShowWidth = 98, kAvatarShowHeight = 110;
    static constexpr int32_t kAvatarShowX = -18, kAvatarShowY = -20;
    static constexpr uint32_t kAvatarWindowStyle = 0x50000000;  // a visible child window
    // The script-callable names of a web tip's page.
    static constexpr int32_t kShowWndId = 1, kCloseWndId = 2, kSetMissionNumId = 3, kTraceLogId = 4;
    static constexpr size_t kMaxScriptNameUnits = 32;
    // A web tip's address: the UIN step's work size and the signed address's size.
    static constexpr size_t kSignWorkUnits = 4096;
    static constexpr size_t kSignedAddressUnits = 1024;

    CLayoutParserHelper();
    ~CLayoutParserHelper() override;

    // The window's life. Initialize always answers true; what it could not get is logged.
    bool Initialize();
    // Takes the tool-tip manager of the hall's main window; second also keeps the view as the
    // parent of the tips (the bubble window).
    void AttachRootView(KIV::IRootView* root, bool second);
    // record: an OfflineMessage (OfflineMessage::kSize bytes; fewer are padded with zeros). Starts
    // over with this message whatever the earlier one was doing.
    void LoadOfflineMessage(const void* record, uint32_t length, int32_t replay);
    void Finalize();

    // The data file.
    bool LoadDataInfo();
    bool GetAttribute(const char16_t* name, std::u16string& out);
    bool GetParamAttribute(const char16_t* name, std::u16string& out, const std::vector<TipParam>& params);
    bool ApplyImage(const std::u16string& type, const std::u16string& id, const std::u16string& name);
    int32_t DownloadImage(const std::u16string& name);
    int32_t DownloadImageDirectory(const std::u16string& address, const std::u16string& localName);

    COfflineTipData& TipData() { return m_data; }

    // The page of a web tip asks to show ("ShowWnd" of its script calls): the tip shows now when
    // its display time has passed, else when it passes.
    void OnWebPageShowRequest();

    // Clicks and their reports.
    bool NavigateURL(const char16_t* controlName, const char16_t* address);
    bool CreateAvatarView(int32_t x, int32_t y);
    // The own player's placeholders of a web tip's address ("$NICK$", "$ISVIP$", ...); nothing
    // without the own-player manager.
    void ReplaceUserPlaceholders(std::u16string& address);
    // The web tip's script-callable names (the page's view reads them through the window's
    // dispatch handler).
    int32_t GetCount();
    bool GetName(int32_t index, char16_t* buffer, int32_t size, int32_t* id);
    void Invoke(int32_t id, const void* arguments, int32_t argumentCount);
    IIEDispatchHandler* DispatchHandler() { return &m_dispatchSink; }

    // IOfflineTipDataHost
    KIV::IRootView* GetTipRootView() override;
    KIV::IRootView* GetMainRootView() override;
    bool IsReplay() override;
    IEvent* GetClickSink(const char16_t* controlType) override;
    void ShowAvatar() override;
    void LoadWebTip(KIV::IControl* view, const char16_t* address) override;
    void MoveBubbleTo(int32_t x, int32_t y) override;
    void SetDownloadTimeOut(int32_t downloadId) override;

    int32_t TipHandleForTesting() const { return m_tipHandle; }
    bool NoRemindCheckedForTesting() const { return m_noRemindChecked; }

private:
    class RootViewSink final : public DefaultSink<KIV::IRootViewEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnQueryClose(KIV::IRootView* view, int32_t* answer) override { owner().OnQueryClose(view, answer); }
        void OnClose(KIV::IRootView* view, int32_t) override { owner().OnClose(view); }
        void OnFullScreenApp(int32_t opened) override { owner().OnFullScreenApp(opened); }
    };
    // The click sinks: what a click does (links, reports) is the tip's click handling, below.
    class LinkSink final : public DefaultSink<KIV::ISimpleHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnControlClick(control); }
    };
    class CheckImageSink final : public DefaultSink<KIV::ICheckImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnControlClick(control); }
    };
    class ImageButtonSink final : public DefaultSink<KIV::IImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnImageButtonClick(control); }
    };
    class DownloadSink final : public Sink<IDownloadCenterEvent> {
    public:
        using Sink::Sink;
        void OnTaskStatusChanged(int32_t id, int32_t status) override { owner().OnTaskStatusChanged(id, status); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseInfoRefreshed() override { owner().OnBaseInfoRefreshed(); }
    };
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t id) override { owner().OnTimeout(id); }
    };
    class RichLabelSink final : public DefaultSink<KIV::IRichLabelEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnLinkClicked(KIV::IControl* label, int32_t, const char16_t* linkText) override {
            owner().OnRichLabelClick(label, linkText);
        }
    };
    class ToolTipSink final : public DefaultSink<KIV::IKivToolTipManagerEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTipHidden(uint32_t tipHandle) override { owner().OnTipHidden(tipHandle); }
    };
    class CheckBoxSink final : public DefaultSink<KIV::IRadioCheckboxButtonEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnCheckBoxClick(control); }
    };
    class WebViewSink final : public DefaultSink<KIV::ICustomWebBrowserUIEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnBeforeNavigate(KIV::IControl*, const char16_t* address, int32_t* result) override {
            owner().OnPageNavigate(address, result);
        }
    };
    class DispatchSink final : public IIEDispatchHandler {
    public:
        explicit DispatchSink(CLayoutParserHelper* owner) : m_owner(owner) {}
        int32_t GetCount() override { return m_owner->GetCount(); }
        bool GetName(int32_t index, char16_t* buffer, int32_t size, int32_t* id) override {
            return m_owner->GetName(index, buffer, size, id);
        }
        void Invoke(int32_t id, const void* arguments, int32_t count) override {
            m_owner->Invoke(id, arguments, count);
        }

    private:
        CLayoutParserHelper* m_owner;
    };

    uint32_t Field(size_t offset) const;
    uint32_t MsgKind() const;
    bool IsWebTip() const;
    bool PrepareLayoutFiles();
    bool DownloadLayoutFile(int32_t& id, const std::u16string& name);
    void OnTaskStatusChanged(int32_t id, int32_t status);
    void OnPictureDownloaded(int32_t id, int32_t status);
    void BuildTip();
    bool LoadTipRootView();
    void RegisterBubble();
    void HookFixedControls();
    void ShowTip();
    void OnTimeout(uint32_t id);
    void OnTipHidden(uint32_t tipHandle);
    void OnQueryClose(KIV::IRootView* view, int32_t* answer);
    void OnClose(KIV::IRootView* view);
    void OnFullScreenApp(int32_t opened);
    void OnBaseInfoRefreshed();
    void OnCheckBoxClick(KIV::IControl* control);
    void OnImageButtonClick(KIV::IControl* control);
    void OnControlClick(KIV::IControl* control);
    void OnRichLabelClick(KIV::IControl* label, const char16_t* linkText);
    void OnPageNavigate(const char16_t* address, int32_t* result);
    // The link entry of a clicked control opened, and the bubble hidden when it closes the tip.
    void OpenLinkOf(KIV::IControl* control, const char16_t* address);
    void HideBubble();
    void CloseWebTip();
    bool PageOnItsHost();
    void DropWebView();
    void DropAvatar();
    // Fires OnTipEnded once for the tip and abandons what it still waits for.
    void EndTip();
    // Takes the window's sinks off the tip's view and its controls, then lets the view go.
    void DropTipRootView();
    void StartTimer(FactoryObject<ITimeout2>& timer, uint32_t milliseconds, uint32_t id);

    // The tip's statistics reports: the tip shown (kind 1 on load), the bubble shown (820001)
    // and ended with the box ticked (820003), a click, a clicked link.
    offlinetip::ReportedTip Reported() const;
    void ReportTipLoaded();
    void ReportBubble(uint32_t reportNumber);
    void ReportControlClick(KIV::IControl* control);
    void ReportLinkClick(const char16_t* controlName, const char16_t* address);
    void SendClick(const ClickReportInfo& report);
    void SendData(const StatReportInfo& report);

    RootViewSink m_rootViewSink{this};
    LinkSink m_linkSink{this};
    CheckImageSink m_checkImageSink{this};
    ImageButtonSink m_imageButtonSink{this};
    DownloadSink m_downloadSink{this};
    IdentoSink m_identoSink{this};
    TimerSink m_timerSink{this};
    RichLabelSink m_richLabelSink{this};
    ToolTipSink m_toolTipSink{this};
    CheckBoxSink m_checkBoxSink{this};
    WebViewSink m_webViewSink{this};
    DispatchSink m_dispatchSink{this};

    IIdentoManager* m_idento = nullptr;             // borrowed
    IDownloadCenter* m_downloads = nullptr;         // borrowed
    KIV::IKivToolTipManager* m_toolTips = nullptr;  // borrowed, of the main root view
    KIV::IRootView* m_mainRootView = nullptr;       // borrowed, the bubble window's parent
    uint32_t m_uin = 0;
    int32_t m_downTimeOut = kDefaultDownTimeOut;

    std::array<uint8_t, OfflineMessage::kSize> m_message{};
    bool m_replay = false;
    bool m_displayTimeReached = true;
    bool m_noRemindChecked = false;
    bool m_webShowPending = false;
    bool m_webPageReady = false;
    bool m_tipEnded = true;
    int32_t m_layoutDownloadId = 0;
    int32_t m_dataDownloadId = 0;
    int32_t m_tipHandle = -1;
    bool m_bubbleShown = false;
    std::u16string m_layoutFile;

    COfflineTipData m_data{*this, GetLogHelper()};
    FactoryObject<IDecodeHelper> m_reader{[](IDecodeHelper* reader) { reader->Detach(); }};
    FactoryObject<ITimeout2> m_displayTimer{[](ITimeout2* timer) { timer->Stop(); }};
    FactoryObject<ITimeout2> m_webWaitTimer{[](ITimeout2* timer) { timer->Stop(); }};
    ScopedSink<> m_identoEvents{&m_identoSink};
    ScopedSink<> m_downloadEvents{&m_downloadSink};
    ScopedSink<> m_toolTipEvents{&m_toolTipSink};
    // The tip's view, then the sinks on it and on its controls, which come off first.
    boost::shared_ptr<KIV::IRootView> m_tipRootView;
    ScopedSink<KIV::IRootView> m_rootViewEvents{&m_rootViewSink};
    ControlSinks m_controlSinks;
    // The web tip's view (a control of the tip's view), the host of the page it loaded, and
    // whether the window is loading that page itself.
    KIV::IControl* m_webView = nullptr;
    std::u16string m_webHost;
    bool m_loadingWebPage = false;
    // The own avatar: its window (a child of the tip's view) and the show in it.
    UIObject<ISkinWnd> m_avatarWindow;
    OwnAvatarShow m_avatar;
};
