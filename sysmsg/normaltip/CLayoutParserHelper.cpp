/*
 * Carries one message tip at a time from the server's record to its end. LoadOfflineMessage copies
 * the record and fetches missing files, then BuildTip loads the view, registers a bubble with the
 * tool-tip manager and fills in the data file. Timers, picture downloads and a web page's own
 * request decide when ShowTip runs. These callbacks share the download ids, the flags and the
 * bubble handle, which LoadOfflineMessage resets for each message. Endings meet in EndTip, which
 * fires OnTipEnded once per message. Initialize and AttachRootView must come first, since BuildTip
 * does nothing without the tool-tip manager.
 */
#include "sysmsg/normaltip/CLayoutParserHelper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "core/ui/HallUiSteps.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/IScriptArgumentReader.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"
#include "sysmsg/common/TipCommand.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/NoLongerRemindRequest.h"
#include "sysmsg/normaltip/WebTipAddress.h"

namespace {

constexpr int32_t kDownloadKind = 1;
constexpr int32_t kDownloadFlags = 0;
// With these flags SetWindowPos changes only the z-order: the zero position and size passed with
// them are ignored, and the tip does not take the focus.
constexpr uint32_t kTopMostFlags = win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOACTIVATE;
constexpr const char16_t* kCancelControl = u"ID_Cancel";
constexpr const char16_t* kNoRemindControl = u"CheckBox_No_Remind";
constexpr const char16_t* kSelfFaceControl = u"Image_Self_Face";
constexpr const char16_t* kAvatarControl = u"Imagebtn_Avatar";
constexpr uint32_t kNoRemindReport = offlinetip::kBubbleNoRemindReport;
constexpr uint32_t kBubbleShownReport = offlinetip::kBubbleShownReport;
// Marks an avatar offset the data did not give; ShowAvatar creates the avatar window only when
// both offsets differ from it.
constexpr int32_t kNotSet = -1;
// What a page may hand to "TraceLog" before it is cut for the log.
constexpr uint32_t kTraceTextUnits = 1024;
// SetMissionNum is obeyed only with exactly this many arguments, although Invoke reads just two of
// them.
constexpr int32_t kMissionNumArguments = 5;

// The web tip's script-callable names, fixed for the window's life.
struct ScriptName {
    const char16_t* name;
    int32_t id;
};
// GetCount and GetName list this table to the page's script host by index, and Invoke receives the
// id. A name added here also needs a branch in Invoke, or its calls do nothing.
constexpr ScriptName kScriptNames[] = {
    {u"ShowWnd", CLayoutParserHelper::kShowWndId},
    {u"CloseWnd", CLayoutParserHelper::kCloseWndId},
    {u"SetMissionNum", CLayoutParserHelper::kSetMissionNumId},
    {u"TraceLog", CLayoutParserHelper::kTraceLogId},
};

// Clears a text that held the login key, with stores the compiler keeps.
void Wipe(char16_t* text, size_t units) {
    volatile char16_t* p = text;
    for (size_t i = 0; i < units; ++i) p[i] = 0;
}

// Seconds of the server's record as the milliseconds of a timer or a bubble: a large value keeps
// the longest time a 32-bit signed count of milliseconds holds instead of wrapping.
uint32_t Milliseconds(uint32_t seconds) {
    // The product is taken in 64 bits before the cut. For example, 2,000,000 seconds give
    // 2,000,000,000, while 5,000,000 seconds would give 5,000,000,000 and are cut to
    // 2,147,483,647.
    const uint64_t milliseconds = uint64_t{seconds} * 1000;
    return static_cast<uint32_t>(std::min<uint64_t>(milliseconds, std::numeric_limits<int32_t>::max()));
}

}  // namespace

CLayoutParserHelper::CLayoutParserHelper() {
    // The signing helper's lines name no address and no key.
    SetSignLogSink([this](int32_t level, const std::u16string& line) {
        // The line goes in as an argument of "%s", not as the format, so a percent sign inside it
        // is printed as it stands.
        if (GetLogHelper().IsLevelEnabled(level)) GetLogHelper().LogV(level, u"%s", line.c_str());
    });
}

// Dropping the view first takes this object's sinks off the controls while the sink members still
// exist; a bubble may hold the view longer than this object lives.
CLayoutParserHelper::~CLayoutParserHelper() { DropTipRootView(); }

// --- Life ------------------------------------------------------------------------------------------

bool CLayoutParserHelper::Initialize() {
    // Needs the XML component, the own player's manager and the display timer; the reader, the
    // configuration store and the download centre may be missing. A repeated call keeps the
    // manager, timer and reader it already has and subscribes to the manager only once.
    Rivlo::IComponent* component = nullptr;
    // A component of another type makes the cast null and counts as missing.
    auto* xml = GetComponent(component, u"") ? dynamic_cast<Rivlo::IXmlParserComponent*>(component) : nullptr;
    bool ready = xml != nullptr;
    if (ready && !m_idento) {
        m_idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
        if (m_idento) {
            (void)m_identoEvents.Observe(m_idento);
            // A borrowed global: the hall may let the manager go before the pipeline stops, and a
            // manager it has let go by the Finalize is not touched.
            m_identoEvents.RemoveOnlyIf([this](IEventProducer* source) {
                // The global is looked up again at removal time and compared with the observed
                // source, so the stored pointer is not followed when the manager has gone or been
                // replaced.
                auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
                return manager && ProducerOf(manager) == source;
            });
            m_avatar.ReadFlag(m_idento);
            // Kept for CreateAvatarView, which passes it on when it draws the own avatar.
            m_uin = m_idento->GetUin();
        }
        ready = m_idento != nullptr;
    }
    if (ready && !m_displayTimer) {
        ITimeout2* timer = nullptr;
        if (CreateTimeout(timer) && timer) m_displayTimer.Reset(timer);
        ready = static_cast<bool>(m_displayTimer);
    }
    // Set on the failing path too, and before any SignUrl call that LoadWebTip makes.
    SetSignHostContext(HostContext());
    if (!ready) {
        LogError(u"[OfflineMsg] Initialize Failed");
        // The data object still gets what was found, but no reader and no download centre. After a
        // failed first call m_downloads is null, so a message whose files are missing ends at once
        // in PrepareLayoutFiles. The result is true on this path as well.
        m_data.SetServices(
            {xml, nullptr, nullptr, GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId), m_idento});
        return true;
    }
    if (!m_reader) {
        IDecodeHelper* reader = nullptr;
        if (CreateObjectByFactory(tessaly2::kModuleName, tessaly2::kDecodeHelperClassId, reader) && reader)
            m_reader.Reset(reader);
    }
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) {
        char16_t preUrl[kPreUrlUnits] = {};
        store->GetStringDefault(kConfigSection, kPreUrlKey, preUrl, kPreUrlUnits, kDefaultPreUrl);
        // Ends the text whatever the store wrote, so SetPreUrl does not read past the buffer.
        preUrl[kPreUrlUnits - 1] = 0;
        m_data.SetPreUrl(preUrl);
        store->GetInt(kConfigSection, kDownTimeOutKey, &m_downTimeOut, kDefaultDownTimeOut);
    } else {
        m_data.SetPreUrl(kDefaultPreUrl);
    }
    m_downloads = GetGlobalObject<IDownloadCenter>(kDownloadCenterId);
    if (m_downloads) (void)m_downloadEvents.Observe(m_downloads);
    // Comes after the reader and the download centre are obtained, because the data object is
    // handed plain pointers; Finalize replaces them with empty ones.
    m_data.SetServices(
        {xml, m_reader.get(), m_downloads, GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId), m_idento});
    return true;
}

// Called for more than one root view: the latest view with a tip manager supplies the tool-tip
// manager, and only the one marked as second becomes the parent window of later tips. A view
// without a tip manager changes nothing.
void CLayoutParserHelper::AttachRootView(KIV::IRootView* root, bool second) {
    KIV::IKivTipManager* tips = root ? root->GetTipManager() : nullptr;
    if (!tips) return;
    m_toolTips = tips->GetToolTipManager();
    if (m_toolTips) (void)m_toolTipEvents.Observe(m_toolTips);
    if (second) m_mainRootView = root;
}

// Releases in dependency order: timers first, so no timeout meets a half-cleared object, and each
// subscription before the pointer to its source is cleared. DropTipRootView still walks the links
// of m_data, so the services are emptied last.
void CLayoutParserHelper::Finalize() {
    m_displayTimer.Reset();
    m_webWaitTimer.Reset();
    m_identoEvents.Reset();
    m_idento = nullptr;
    DropAvatar();
    m_downloadEvents.Reset();
    m_downloads = nullptr;
    m_toolTipEvents.Reset();
    m_toolTips = nullptr;
    m_reader.Reset();
    // The tip's controls stay with a bubble that has not hidden yet: they must not call back.
    DropTipRootView();
    m_data.SetServices({});
}

// --- A message -------------------------------------------------------------------------------------

uint32_t CLayoutParserHelper::Field(size_t offset) const {
    // Copied bytewise because the record is a plain byte array with no alignment promise. The
    // offset is not checked: it must leave four bytes before the end of m_message.
    uint32_t value = 0;
    std::memcpy(&value, m_message.data() + offset, sizeof value);
    return value;
}

uint32_t CLayoutParserHelper::MsgKind() const { return Field(OfflineMessage::MsgKind::kOffset); }

bool CLayoutParserHelper::IsWebTip() const { return Field(OfflineMessage::ServiceType::kOffset) == kWebTipService; }

// Starts a new message, replacing the one in progress. A short record is padded with zeros, a long
// one is cut to the size of m_message, and a null one leaves all fields zero. A replay has its
// display time set to zero, so it does not wait for the display timer.
void CLayoutParserHelper::LoadOfflineMessage(const void* record, uint32_t length, int32_t replay) {
    // Whatever the earlier tip still waited for is the earlier tip's; its bubble stays until it
    // hides, but its hiding no longer ends this one.
    if (m_displayTimer) m_displayTimer->Stop();
    if (m_webWaitTimer) m_webWaitTimer->Stop();
    // The flag as the profile says now: a fixed 1 would draw every player's avatar as the first
    // kind until the profile is refreshed.
    m_avatar.ReadFlag(m_idento);
    m_displayTimeReached = true;
    // A download of the earlier tip that finishes later no longer matches either id, so it cannot
    // build this tip.
    m_layoutDownloadId = m_dataDownloadId = 0;
    m_replay = replay != 0;
    m_noRemindChecked = false;
    m_webShowPending = m_webPageReady = false;
    // Without a handle, OnTipHidden ignores the hiding of the earlier tip's bubble.
    m_tipHandle = -1;
    m_bubbleShown = false;
    // Rearms EndTip, which otherwise returns at once after its first run.
    m_tipEnded = false;
    m_message.fill(0);
    if (record) std::memcpy(m_message.data(), record, std::min<size_t>(length, m_message.size()));
    if (m_replay) {
        const uint32_t zero = 0;
        std::memcpy(m_message.data() + OfflineMessage::DisplayTime::kOffset, &zero, sizeof zero);
    }
    m_data.Begin(m_message.data(), static_cast<uint32_t>(m_message.size()));
    ReportTipLoaded();
    LogTrace(
        u"[OfflineMsg] DisplayIndex %d, DisplayVer %d, DisplayTime %d, ShowDuration %d, ServiceType %d, "
        u"SubServiceType %d, MsgId %d",
        Field(OfflineMessage::DisplayIndex::kOffset), Field(OfflineMessage::DisplayVer::kOffset),
        Field(OfflineMessage::DisplayTime::kOffset), Field(OfflineMessage::ShowDuration::kOffset),
        Field(OfflineMessage::ServiceType::kOffset), Field(OfflineMessage::SubServiceType::kOffset),
        Field(OfflineMessage::MsgId::kOffset));
    // False means either that downloads are running, in which case OnTaskStatusChanged builds the
    // tip later, or that the tip has already ended; neither needs anything more here.
    if (PrepareLayoutFiles()) {
        LogTrace(u"[OfflineMsg] Layout Files is Ready");
        BuildTip();
    }
}

// True only when both files are already on disk. The layout name depends on the display index
// alone and the data name on index and version, so a new version of a known index fetches only its
// data file.
bool CLayoutParserHelper::PrepareLayoutFiles() {
    const std::u16string folder = m_data.LocalFolderPath();
    m_layoutFile = COfflineTipData::LayoutFileName(Field(OfflineMessage::DisplayIndex::kOffset));
    const std::u16string dataFile = COfflineTipData::DataFileName(Field(OfflineMessage::DisplayIndex::kOffset),
                                                                  Field(OfflineMessage::DisplayVer::kOffset));
    // False when the file is missing and its download cannot start.
    bool ready = true;
    // Tells whether the work can go on, not whether the file is there. For a missing file whose
    // download starts it returns true but clears ready: with the layout present and the data file
    // missing, the function returns false and m_dataDownloadId holds the running task.
    auto fetchIfMissing = [&](const std::u16string& name, int32_t& id) {
        if (win::FileExists(folder + name)) return true;
        ready = false;
        return DownloadLayoutFile(id, name);
    };
    if (!fetchIfMissing(m_layoutFile, m_layoutDownloadId) || !fetchIfMissing(dataFile, m_dataDownloadId)) {
        // The other file's download, if it runs, is abandoned with the tip.
        EndTip();
        return false;
    }
    return ready;
}

bool CLayoutParserHelper::DownloadLayoutFile(int32_t& id, const std::u16string& name) {
    if (!m_downloads) return false;
    const std::u16string path = m_data.LocalFolderPath() + name;
    const std::u16string address = m_data.FileAddress(name);
    id = m_downloads->AddTask(kDownloadKind, path.c_str(), address.c_str(), kDownloadFlags);
    LogTrace(u"[OfflineMsg] DownloadLayoutFile FullPath: %s, Url: %s", path.c_str(), address.c_str());
    // An id of zero means the download centre took no task; the same zero marks "no download" in
    // the id members.
    if (id == 0) return false;
    SetDownloadTimeOut(id);
    return true;
}

// Any status other than finished or failed is passed over. With layout id 7 and data id 9, the end
// of 7 zeroes the layout id and waits because 9 is still set; the end of 9 then finds the other id
// zero and builds the tip.
void CLayoutParserHelper::OnTaskStatusChanged(int32_t id, int32_t status) {
    if (status != IDownloadCenter::kTaskFinished && status != IDownloadCenter::kTaskFailed) return;
    // An idle id member is zero, so a zero id would be mistaken for a layout or data file below.
    if (id == 0) return;
    const bool finished = status == IDownloadCenter::kTaskFinished;
    if (id == m_layoutDownloadId || id == m_dataDownloadId) {
        // Remembered before the id is zeroed, since the lines after it still need to know which
        // file this was.
        const bool layout = id == m_layoutDownloadId;
        (layout ? m_layoutDownloadId : m_dataDownloadId) = 0;
        if (finished) {
            LogTrace(layout ? u"[OfflineMsg] Download LayoutFile Succ" : u"[OfflineMsg] Download DataFile Succ");
            if ((layout ? m_dataDownloadId : m_layoutDownloadId) == 0) BuildTip();
        } else {
            LogError(layout ? u"[OfflineMsg] Download LayoutFile Failed" : u"[OfflineMsg] Download DataFile Failed");
            // EndTip zeroes both ids, so the later result of the other file matches nothing and is
            // dropped.
            EndTip();
        }
        return;
    }
    OnPictureDownloaded(id, status);
}

void CLayoutParserHelper::OnPictureDownloaded(int32_t id, int32_t status) {
    std::vector<TipImageDownload>& downloads = m_data.ImageDownloads();
    auto it = std::find_if(downloads.begin(), downloads.end(),
                           [id](const TipImageDownload& d) { return d.downloadId == id; });
    if (it == downloads.end()) return;
    // Copied before the erase, which invalidates the iterator. The entry leaves the list before
    // the picture is applied, so the check for an empty list at the end already counts this one as
    // done.
    const TipImageDownload picture = *it;
    downloads.erase(it);
    const bool avatar = picture.controlId == u"Imagebtn_Avatar";
    if (status == IDownloadCenter::kTaskFinished) {
        LogTrace(u"[OfflineMsg] Download Succ, Path is %s", picture.pictureName.c_str());
        // The own avatar falls back to the drawn avatar when its picture fails to download or
        // cannot be applied; another control gets its default image only after a failed download.
        if (!m_data.ApplyImage(picture.controlType, picture.controlId, picture.pictureName) && avatar) ShowAvatar();
    } else {
        LogError(u"[OfflineMsg] Download Failed, Path is %s", picture.pictureName.c_str());
        if (avatar)
            ShowAvatar();
        else if (!picture.defaultImage.empty())
            (void)m_data.ApplyImage(picture.controlType, picture.controlId, picture.defaultImage);
    }
    // The last picture shows the tip only once its time has come. With a display time of 30
    // seconds, pictures done after 10 seconds leave the showing to the timer; pictures done after
    // 40 seconds show it here, because the timer found the list not empty.
    if (downloads.empty() && m_displayTimeReached) {
        LogTrace(u"[OfflineMsg] DownloadEnd Show Tip");
        ShowTip();
    }
}

// --- Building and showing ------------------------------------------------------------------------

void CLayoutParserHelper::BuildTip() {
    if (!m_toolTips) return;  // the controller keeps waiting: nothing shows and nothing ends
    if (!LoadTipRootView()) {
        LogError(u"[OfflineMsg] LoadRootView Failed!");
        EndTip();
        return;
    }
    RegisterBubble();
    if (!m_data.LoadDataInfo()) {
        LogError(u"[OfflineMsg] LoadDataInfo Failed!");
        EndTip();
        return;
    }
    HookFixedControls();
    m_displayTimeReached = true;
    m_webShowPending = false;
    m_webPageReady = false;
    const uint32_t displayTime = Field(OfflineMessage::DisplayTime::kOffset);
    if (displayTime == 0) {
        // With pictures still on the way nothing is shown here; OnPictureDownloaded does it after
        // the last one.
        if (m_data.ImageDownloads().empty()) {
            LogTrace(u"[OfflineMsg] Show immediately");
            if (IsWebTip())
                m_webShowPending = true;
            else
                ShowTip();
        }
    } else if (m_displayTimer) {
        LogTrace(u"[OfflineMsg] Show After Timeout");
        // Holds back OnPictureDownloaded until OnTimeout sets it again.
        m_displayTimeReached = false;
        StartTimer(m_displayTimer, Milliseconds(displayTime), kDisplayTimerId);
    }
    // A tip that ended while it was being built must not start the wait timer.
    if (!IsWebTip() || m_tipEnded) return;
    // Made for the first web tip and reused by later ones; without it the tip simply has no limit
    // on its wait for the page.
    if (!m_webWaitTimer) {
        ITimeout2* timer = nullptr;
        if (!CreateTimeout(timer) || !timer) return;
        m_webWaitTimer.Reset(timer);
    }
    LogTrace(u"[OfflineMsg] Show WebTip Wait Timeout");
    StartTimer(m_webWaitTimer, kWebWaitMilliseconds, kWebWaitTimerId);
}

bool CLayoutParserHelper::LoadTipRootView() {
    // An earlier tip's view, which LoadOfflineMessage left alone, is released here at the latest,
    // before the new one takes its place.
    DropTipRootView();
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    HWND parent = m_mainRootView ? m_mainRootView->GetHWND() : nullptr;
    const std::u16string path = m_data.LocalFolderPath() + m_layoutFile;
    boost::shared_ptr<KIV::IRootView> view = loader->LoadRootView(path.c_str(), parent, 0, 1);
    if (!view) return false;
    m_tipRootView = view;
    (void)view->CreateViewWindow(parent);
    view->PrepareEventSinks();
    (void)m_rootViewEvents.Observe(view.get());
    HWND window = view->GetHWND();
    // A view without a window still counts as loaded; only the window styling is skipped.
    if (!window || !win::IsWindow(window)) return true;
    // A tool window: the tip stays off the taskbar.
    (void)win::SetWindowLongW(window, win::GWL_EXSTYLE,
                              win::GetWindowLongW(window, win::GWL_EXSTYLE) | int32_t{win::WS_EX_TOOLWINDOW});
    // Only this kind of message is put above all other windows; the others keep their normal
    // place.
    if (MsgKind() == OfflineMessage::kOfflineTip)
        (void)win::SetWindowPos(window, win::HWND_TOPMOST, 0, 0, 0, 0, kTopMostFlags);
    return true;
}

// Relies on BuildTip having checked the tool-tip manager and loaded the view. The kind kBubbleTip
// gets a fixed point; the others sit in the lower right corner of the work area.
void CLayoutParserHelper::RegisterBubble() {
    KIV::BubbleTipInfo info;
    m_toolTips->InitBubbleTip(&info);
    info.Set<KIV::BubbleTipInfo::FieldMask>(kBubbleFieldMask);
    info.rootView = m_tipRootView;
    info.Set<KIV::BubbleTipInfo::ShowDuration>(Milliseconds(Field(OfflineMessage::ShowDuration::kOffset)));
    info.Set<KIV::BubbleTipInfo::Word584>(0);
    int32_t x = kBubbleTipX, y = kBubbleTipY;
    if (MsgKind() != OfflineMessage::kBubbleTip) {
        RECT work{}, tip{};
        (void)win::SystemParametersInfoW(win::SPI_GETWORKAREA, 0, &work, 0);
        (void)m_tipRootView->GetTipRect(&tip);
        // For a work area ending at 1920 by 1040 and a tip of 300 by 200, x is 1620 less the
        // margin and y is 840, so the tip stands on the lower edge, clear of the taskbar.
        x = work.right - RectWidth(tip) - kWorkAreaRightMargin;
        y = work.bottom - RectHeight(tip);
    }
    info.Set<KIV::BubbleTipInfo::PointX>(x);
    info.Set<KIV::BubbleTipInfo::PointY>(y);
    info.Set<KIV::BubbleTipInfo::PositionSet>(1);
    info.Set<KIV::BubbleTipInfo::BubbleId>(kBubbleId);
    info.Set<KIV::BubbleTipInfo::Word1128>(0);
    info.Set<KIV::BubbleTipInfo::Word1132>(0);
    // This handle names the bubble in later show, hide, move and remove calls; a negative value
    // means there is none.
    m_tipHandle = m_toolTips->AddBubbleTip(info);
}

// Subscribes the controls that have fixed names in a layout, each of which may be absent. The face
// picture comes last because its early return skips everything after it.
void CLayoutParserHelper::HookFixedControls() {
    if (!m_tipRootView) return;
    if (KIV::IControl* cancel = m_tipRootView->FindControl(kCancelControl))
        (void)m_controlSinks.Add(cancel, &m_imageButtonSink);
    if (KIV::IControl* box = m_tipRootView->FindControl(kNoRemindControl))
        (void)m_controlSinks.Add(box, &m_checkBoxSink);
    KIV::IControl* face = m_tipRootView->FindControl(kSelfFaceControl);
    auto* image = face ? face->GetInterface<KIV::IImageEx>() : nullptr;
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!image || !m_idento || !loader) return;
    // The manager lends its face picture; the control gets a reference of its own to it.
    auto* own = reinterpret_cast<KIV::IImage*>(m_idento->GetSelfFaceImage(nullptr).image);
    // The picture is loaded anew from its path, so one without a path leaves the control as the
    // layout made it.
    if (own && own->GetPath() && *own->GetPath())
        if (boost::shared_ptr<KIV::IImage> picture = loader->LoadImage(own->GetPath())) image->SetImage(picture);
}

// Updates the layout first, because the data file and the pictures may have changed the contents
// since loading. OnTipShown goes out before the manager is asked to show the bubble.
void CLayoutParserHelper::ShowTip() {
    if (m_tipRootView) m_tipRootView->UpdateLayout();
    if (!m_toolTips) return;
    FireEvent(&ILayoutParserHelperEvent::OnTipShown, static_cast<int32_t>(MsgKind()));
    // Only a successful show sets the flag; EndTip uses it to tell a bubble that will report its
    // hiding from one it must remove itself.
    if (m_toolTips->ShowBubbleTip(m_tipHandle)) m_bubbleShown = true;
    ReportBubble(kBubbleShownReport);
}

void CLayoutParserHelper::OnWebPageShowRequest() {
    LogTrace(u"[OfflineMsg] Web Tip, Page can show!");
    // Page and display time may come in either order, and the later one shows the tip. If the page
    // is first, OnTimeout finds this flag; if the time is first, m_webShowPending is already set
    // and the tip shows here.
    m_webPageReady = true;
    if (m_webShowPending) ShowTip();
    if (m_webWaitTimer) m_webWaitTimer->Stop();
}

void CLayoutParserHelper::StartTimer(FactoryObject<ITimeout2>& timer, uint32_t milliseconds, uint32_t id) {
    // Stopped first, so a timer still running for an earlier start is restarted with the new time.
    // The id comes back in OnTimeout and tells the two timers apart.
    timer->Stop();
    (void)timer->Start(milliseconds, &m_timerSink, id, nullptr);
}

void CLayoutParserHelper::OnTimeout(uint32_t id) {
    if (id == kDisplayTimerId) {
        // Set before the check for pictures: when some are still loading, OnPictureDownloaded
        // reads this flag and shows the tip after the last one.
        m_displayTimeReached = true;
        if (!m_data.ImageDownloads().empty()) return;
        LogTrace(u"[OfflineMsg] DispalyTimeout Show Tip");  // text as the hall logs it
        if (IsWebTip()) {
            if (m_webPageReady) ShowTip();
            m_webShowPending = true;
        } else {
            ShowTip();
        }
    } else if (id == kWebWaitTimerId) {
        if (m_webWaitTimer) m_webWaitTimer->Stop();
        // The page asked in time, so the wait has nothing left to end.
        if (m_webPageReady) return;
        LogError(u"[OfflineMsg] Web Tip, Never Get order to show!");
        // The page did not ask within kWebWaitMilliseconds, so the view goes unseen, and EndTip
        // removes the bubble registered for it.
        DropTipRootView();
        EndTip();
    }
}

// --- The tip ends ----------------------------------------------------------------------------------

void CLayoutParserHelper::OnTipHidden(uint32_t tipHandle) {
    // The sign is tested first, since -1 converted to unsigned is 4294967295 and could equal a
    // handle passed in.
    if (m_tipHandle < 0 || tipHandle != static_cast<uint32_t>(m_tipHandle)) return;
    m_tipHandle = -1;  // the manager has let it go
    // The local reference keeps the view alive through CloseView, during which OnClose may run and
    // clear the member.
    if (boost::shared_ptr<KIV::IRootView> view = m_tipRootView) {
        (void)view->CloseView(kCloseReason);
        DropTipRootView();
    }
    // The player's choice is acted on here, when the bubble has hidden, not at the click on the
    // box. The report is sent in both cases; the request to the message manager is left out when
    // the data says the choice stays local.
    if (m_noRemindChecked) {
        ReportBubble(kNoRemindReport);
        auto* manager = GetGlobalObject<ISystemMessageManager>(kSystemMessageManagerGlobalId);
        if (!m_data.KeepLocal() && manager) {
            NoLongerRemindRequest request;
            request.Set<NoLongerRemindRequest::MsgKind>(MsgKind());
            request.Set<NoLongerRemindRequest::MsgId>(Field(OfflineMessage::MsgId::kOffset));
            request.Set<NoLongerRemindRequest::ServiceType>(Field(OfflineMessage::ServiceType::kOffset));
            request.Set<NoLongerRemindRequest::SubServiceType>(Field(OfflineMessage::SubServiceType::kOffset));
            (void)manager->ReqNoLongerRemind(&request);
        }
    }
    EndTip();
}

// May be reached several times for one message, for example by a failed download and later by the
// hiding bubble; only the first call does anything.
void CLayoutParserHelper::EndTip() {
    if (m_tipEnded) return;
    m_tipEnded = true;
    // With the ids zeroed and the picture list empty, downloads that finish later are ignored
    // instead of building or showing an ended tip.
    m_layoutDownloadId = m_dataDownloadId = 0;
    m_data.ImageDownloads().clear();
    if (m_displayTimer) m_displayTimer->Stop();
    if (m_webWaitTimer) m_webWaitTimer->Stop();
    // A bubble that never showed would stay registered, its view with it, until the hall ends.
    if (m_tipHandle >= 0 && !m_bubbleShown && m_toolTips) (void)m_toolTips->RemoveBubbleTip(m_tipHandle);
    // A bubble that did show keeps its handle, so OnTipHidden still recognises it and closes its
    // view.
    if (!m_bubbleShown) m_tipHandle = -1;
    // Fired last, so a listener that loads the next message from this event does not have its new
    // state overwritten here.
    FireEvent(&ILayoutParserHelperEvent::OnTipEnded, static_cast<int32_t>(MsgKind()));
}

// Every subscription is taken off while the controls are still alive, and the view is released
// last. Repeated calls are harmless, since the first one clears m_tipRootView.
void CLayoutParserHelper::DropTipRootView() {
    if (!m_tipRootView) return;
    // The data file subscribed the tip's clickable controls; each of them has a link entry.
    for (const TipLinkInfo& link : m_data.Links()) {
        if (!link.control) continue;
        // All four sinks are removed from each control, whichever of them GetClickSink gave it.
        for (IEvent* sink : {static_cast<IEvent*>(&m_linkSink), static_cast<IEvent*>(&m_checkImageSink),
                             static_cast<IEvent*>(&m_imageButtonSink), static_cast<IEvent*>(&m_richLabelSink)})
            link.control->RemoveEventSink(sink);
    }
    DropWebView();
    DropAvatar();
    m_controlSinks.Reset();
    m_rootViewEvents.Reset();
    m_tipRootView.reset();
}

// --- Root-view events ------------------------------------------------------------------------------

void CLayoutParserHelper::OnQueryClose(KIV::IRootView* view, int32_t* answer) {
    // Answers only for the tip's own view; for another view the answer stays as the caller set it.
    if (answer && view && view == m_tipRootView.get()) *answer = 1;
}

void CLayoutParserHelper::OnClose(KIV::IRootView* view) {
    if (!view || view != m_tipRootView.get()) return;
    // The event comes from the view itself, so it must outlive DestroyView and the drop that
    // follows.
    boost::shared_ptr<KIV::IRootView> keep = m_tipRootView;
    view->DestroyView();
    DropTipRootView();
}

void CLayoutParserHelper::OnFullScreenApp(int32_t opened) {
    // Only the value 1 hides the tip; other values leave it as it is.
    if (!m_tipRootView || !m_toolTips || opened != 1) return;
    LogTrace(u"OnFullScreenApp open, hide tip");
    // The tip ends when the manager tells the bubble hidden.
    (void)m_toolTips->HideBubbleTip(m_tipHandle, 1);
}

// --- The own player --------------------------------------------------------------------------------

void CLayoutParserHelper::OnBaseInfoRefreshed() { m_avatar.Refresh(m_idento); }

// --- Clicks ----------------------------------------------------------------------------------------

// A hyperlink or a check-image button.
void CLayoutParserHelper::OnControlClick(KIV::IControl* control) {
    if (!control) return;
    ReportControlClick(control);
    // The view stays while its control's event runs, whatever the click ends.
    boost::shared_ptr<KIV::IRootView> keep = m_tipRootView;
    const TipLinkInfo* link = m_data.FindLink(control);
    // The close flag and the address are copied before the command runs, because the command may
    // change the tip's data that link points into.
    const bool close = link && link->bClickClose;
    if (link) {
        const std::u16string target = link->target;
        (void)NavigateURL(control->GetName(), target.c_str());
    }
    // A check-image button is used as a push button here, so its check is taken back after each
    // click.
    if (control->GetInterface<KIV::ICheckImageBtn>()) control->SetCheck(0);
    // Hiding comes last because it can lead to OnTipHidden, which drops the view.
    if (close) HideBubble();
}

void CLayoutParserHelper::OnImageButtonClick(KIV::IControl* control) {
    if (!control) return;
    // The cancel control closes the tip without opening an address, even if it has a link entry.
    // Its name is compared without regard to case, and a control without a name goes on to
    // OnControlClick.
    if (control->GetName() && win::EqualsNoCase(control->GetName(), kCancelControl)) {
        ReportControlClick(control);
        HideBubble();
        return;
    }
    OnControlClick(control);
}

// The address is the one of the clicked link inside the label, as a label may hold several; its
// link entry supplies only the close flag. A label without an entry is reported but opens nothing.
void CLayoutParserHelper::OnRichLabelClick(KIV::IControl* label, const char16_t* linkText) {
    if (!label) return;
    ReportControlClick(label);
    const TipLinkInfo* link = m_data.FindLink(label);
    if (!link || !linkText || !*linkText) return;
    boost::shared_ptr<KIV::IRootView> keep = m_tipRootView;
    const bool close = link->bClickClose != 0;
    (void)NavigateURL(label->GetName(), linkText);
    if (close) HideBubble();
}

void CLayoutParserHelper::OnCheckBoxClick(KIV::IControl* control) {
    if (!control) return;
    ReportControlClick(control);
    if (!control->GetName() || !win::EqualsNoCase(control->GetName(), kNoRemindControl)) return;
    // Overwritten at each click, so the state at the time the bubble hides is the one that counts.
    m_noRemindChecked = control->GetCheck() != 0;
}

void CLayoutParserHelper::HideBubble() {
    // The tip ends when the manager tells the bubble hidden.
    if (m_toolTips) (void)m_toolTips->HideBubbleTip(m_tipHandle, 1);
}

bool CLayoutParserHelper::NavigateURL(const char16_t* controlName, const char16_t* address) {
    auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    if (!executor || !address || !*address) return false;
    // A clicked address comes from the data file and its parameters, never signed.
    LogTrace(u"[OfflineMsg] NavigateURL %s", address);
    // Reported before the command runs, so the report goes out whether or not the command
    // succeeds.
    ReportLinkClick(controlName, address);
    return RunTipCommand(executor, address, GetLogHelper()) != 0;
}

// --- Reports ---------------------------------------------------------------------------------------

offlinetip::ReportedTip CLayoutParserHelper::Reported() const {
    offlinetip::ReportedTip tip;
    tip.msgId = Field(OfflineMessage::MsgId::kOffset);
    tip.serviceType = Field(OfflineMessage::ServiceType::kOffset);
    tip.subServiceType = Field(OfflineMessage::SubServiceType::kOffset);
    tip.displayIndex = Field(OfflineMessage::DisplayIndex::kOffset);
    tip.displayVer = Field(OfflineMessage::DisplayVer::kOffset);
    return tip;
}

void CLayoutParserHelper::SendClick(const ClickReportInfo& report) {
    // Without the report centre the report is dropped silently; nothing in the tip's course
    // depends on it.
    if (auto* stats = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId))
        (void)stats->ReportClick(report.data());
}

void CLayoutParserHelper::SendData(const StatReportInfo& report) {
    if (auto* stats = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId))
        (void)stats->ReportData(report.data());
}

void CLayoutParserHelper::ReportTipLoaded() {
    if (MsgKind() != OfflineMessage::kOfflineTip) return;
    SendClick(offlinetip::TipShownReport(Reported(), m_replay, hallui::RunningLobbyVersion(*this)));
}

// Sends the "shown" and the "do not remind" reports, and only for a bubble tip of one service;
// other messages pass through without a trace.
void CLayoutParserHelper::ReportBubble(uint32_t reportNumber) {
    const offlinetip::ReportedTip tip = Reported();
    if (MsgKind() != OfflineMessage::kBubbleTip || tip.serviceType != offlinetip::kBubbleReportService) return;
    LogTrace(u"ReportBubbleTip OptId:%d, SubServieType:%d", reportNumber, tip.subServiceType);
    SendClick(offlinetip::BubbleReport(tip, reportNumber, hallui::RunningLobbyVersion(*this)));
}

void CLayoutParserHelper::ReportControlClick(KIV::IControl* control) {
    // Looked up by the control's pointer; a control without an entry gets no report.
    const auto it = m_data.StatIds().find(control);
    if (it == m_data.StatIds().end()) return;
    SendClick(offlinetip::ControlClickReport(Reported(), it->second, hallui::RunningLobbyVersion(*this)));
}

// One click can send up to three reports: two when LinkClickOf recognises the address, and one
// more, independent of the address, when the tip belongs to kStaticInfoService.
void CLayoutParserHelper::ReportLinkClick(const char16_t* controlName, const char16_t* address) {
    if (!GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId)) return;
    const offlinetip::ReportedTip tip = Reported();
    if (const std::optional<offlinetip::LinkClick> link = offlinetip::LinkClickOf(address)) {
        SendClick(offlinetip::LinkClickReport(tip, *link, hallui::RunningLobbyVersion(*this)));
        LogTrace(
            u"[OfflineMsg] ReportStaticInfo type is %d, DisplayIndex %d, DisplayVer %d, MsgServiceTag %d, "
            u"m_nMsgSubServiceType %d, GameID %d",
            offlinetip::kLinkDataReport, tip.displayIndex, tip.displayVer, tip.serviceType, tip.subServiceType,
            link->gameId);
        SendData(offlinetip::LinkDataReport(tip, *link));
    }
    if (tip.serviceType != offlinetip::kStaticInfoService) return;
    // A control without a name is reported with an empty one, because a string must not be built
    // from a null pointer.
    const std::u16string name = controlName ? controlName : u"";
    LogTrace(u"[OfflineMsg] ReportStaticInfo type is %d, MsgServiceTag %d, m_nMsgSubServiceType %d, ControlID %s",
             offlinetip::kStaticInfoReport, tip.serviceType, tip.subServiceType, name.c_str());
    SendData(offlinetip::StaticInfoReport(tip, name));
}

// --- The data file ---------------------------------------------------------------------------------

bool CLayoutParserHelper::LoadDataInfo() { return m_data.LoadDataInfo(); }

// This and the calls after it up to DownloadImageDirectory pass straight to m_data, which holds
// the state of the data file.
bool CLayoutParserHelper::GetAttribute(const char16_t* name, std::u16string& out) {
    return m_data.GetAttribute(name, out);
}

bool CLayoutParserHelper::GetParamAttribute(const char16_t* name, std::u16string& out,
                                            const std::vector<TipParam>& params) {
    return m_data.GetParamAttribute(name, out, params);
}

bool CLayoutParserHelper::ApplyImage(const std::u16string& type, const std::u16string& id, const std::u16string& name) {
    return m_data.ApplyImage(type, id, name);
}

int32_t CLayoutParserHelper::DownloadImage(const std::u16string& name) { return m_data.DownloadImage(name); }

int32_t CLayoutParserHelper::DownloadImageDirectory(const std::u16string& address, const std::u16string& localName) {
    return m_data.DownloadImageDirectory(address, localName);
}

KIV::IRootView* CLayoutParserHelper::GetTipRootView() { return m_tipRootView.get(); }

KIV::IRootView* CLayoutParserHelper::GetMainRootView() { return m_mainRootView; }

bool CLayoutParserHelper::IsReplay() { return m_replay; }

IEvent* CLayoutParserHelper::GetClickSink(const char16_t* controlType) {
    // A null type becomes an empty one, which matches nothing and gives null. The comparison is
    // exact, including case. A sink added here must also be added to the list in DropTipRootView,
    // or it stays on the control after the tip has gone.
    const std::u16string_view type = controlType ? controlType : u"";
    if (type == u"HyperLink") return &m_linkSink;
    if (type == u"CheckImageBoxBtn") return &m_checkImageSink;
    if (type == u"ImageButton") return &m_imageButtonSink;
    if (type == u"RichLabel") return &m_richLabelSink;
    return nullptr;
}

// --- The own avatar --------------------------------------------------------------------------------

void CLayoutParserHelper::ShowAvatar() {
    // Stands in for an avatar picture that could not be used. The placeholder control is hidden
    // even when no offsets are set, and then nothing is drawn in its place.
    const int32_t x = m_data.AvatarOffsetX(), y = m_data.AvatarOffsetY();
    LogTrace(u"[OfflineMsg] ShowAvatar, m_nAvatarOffsetX %d, m_nAvatarOffsetY %d", x, y);
    if (!m_tipRootView) return;
    if (KIV::IControl* holder = m_tipRootView->FindControl(kAvatarControl)) holder->Hide(1);
    if (x != kNotSet && y != kNotSet) (void)CreateAvatarView(x, y);
}

bool CLayoutParserHelper::CreateAvatarView(int32_t x, int32_t y) {
    if (!m_tipRootView) return false;
    // Releases an earlier avatar and its window before new ones take their place.
    DropAvatar();
    ISkinWnd* window = nullptr;
    if (!CreateUIObject(kBantryModuleName, kSkinWndClassId, window)) return false;
    // Handed to its owner before the window is created, so after a failure DropAvatar still
    // releases it.
    m_avatarWindow.Reset(HostContext(), window);
    // The offsets give the upper left corner: x 10 and y 20 make a rectangle from (10, 20) to (10
    // + kAvatarWindowWidth, 20 + kAvatarWindowHeight).
    const RECT rect{x, y, x + kAvatarWindowWidth, y + kAvatarWindowHeight};
    if (window->CreateWindowEx(kAvatarWindowStyle, rect, m_tipRootView->GetHWND(), 0) != 1) return false;
    m_avatar.SetPlacement(kAvatarShowX, kAvatarShowY, kAvatarShowWidth, kAvatarShowHeight);
    return m_avatar.Show(*this, window->GetHWND(), m_uin);
}

void CLayoutParserHelper::DropAvatar() {
    // The avatar goes before the window it was shown in.
    m_avatar.Reset();
    m_avatarWindow.Reset();
}

// --- The web tip -----------------------------------------------------------------------------------

void CLayoutParserHelper::LoadWebTip(KIV::IControl* view, const char16_t* href) {
    // Signs the address, fills in the player's values, hooks the browser and only then navigates,
    // so the page finds its script handler and its host in place. A control that is no browser is
    // left alone.
    auto* browser = view ? view->GetInterface<KIV::IWebBrowser>() : nullptr;
    if (!browser || !href) return;
    // The key goes only into an address of the login-jump host; any other opens as it stands.
    std::u16string address = href;
    std::array<char16_t, kSignedAddressUnits> signedAddress{};
    if (SignUrl(href, signedAddress.data(), signedAddress.size(), u"$UIN$", u"$SIG$"))
        address = signedAddress.data();
    else
        LogWarning(u"[OfflineMsg] Web Tip opens its address unsigned");
    // Wiped whether or not signing succeeded, as the text is no longer needed after the copy.
    Wipe(signedAddress.data(), signedAddress.size());
    ReplaceUserPlaceholders(address);
    // Unhooks the earlier view while m_webView still points to it. It also clears m_webHost, so
    // the new host must be set after this.
    DropWebView();
    m_webView = view;
    (void)m_controlSinks.Add(view, &m_webViewSink);
    browser->SetDispatchHandler(&m_dispatchSink);
    m_webPageReady = false;
    // Taken from the final address; PageOnItsHost compares it with the page's location at every
    // script call.
    m_webHost = offlinetip::HostOf(address);
    // While this is set, OnPageNavigate lets the navigation pass; later ones are treated as
    // commands.
    m_loadingWebPage = true;
    (void)browser->Navigate(address.c_str());
    m_loadingWebPage = false;
    // The address may carry the signature, so it is cleared once the browser has been given it.
    Wipe(address.data(), address.size());
}

// Takes the script handler and the sink off while the control still exists. With the host cleared,
// Invoke refuses calls until another page is loaded.
void CLayoutParserHelper::DropWebView() {
    if (!m_webView) return;
    if (auto* browser = m_webView->GetInterface<KIV::IWebBrowser>()) browser->SetDispatchHandler(nullptr);
    m_controlSinks.Remove(m_webView, &m_webViewSink);
    m_webView = nullptr;
    m_webHost.clear();
}

void CLayoutParserHelper::ReplaceUserPlaceholders(std::u16string& address) {
    // Without the player's manager the placeholders stay in the address.
    if (!m_idento) return;
    const auto decimal = [](int64_t value) {
        const std::string digits = std::to_string(value);
        // Decimal digits and the minus sign are ASCII, so copying char by char gives the right
        // UTF-16 text.
        return std::u16string(digits.begin(), digits.end());
    };
    offlinetip::UserPlaceholders values;
    IdentoBriefInfo base;
    m_idento->GetBaseBlock128(base.data());
    const std::u16string nick = base.GetText<IdentoBriefInfo::NickName>();
    // The nickname is prepared in both the ANSI code page and UTF-8, each for a placeholder of its
    // own.
    values.nick = offlinetip::EncodeNickName(nick, win::CP_ACP);
    values.nickUtf8 = offlinetip::EncodeNickName(nick, win::CP_UTF8);
    PlatLevelInfo notice;
    // When the block cannot be read, the level keeps the default of UserPlaceholders.
    if (m_idento->GetNoticeBlock(notice.data())) values.platLevel = decimal(notice.Get<PlatLevelInfo::Level>());
    values.growth = decimal(m_idento->GetDetailValue1());
    ISelfVipInfoHelper* vip = m_idento->GetSelfVipInfoHelper();
    // The further flags and the level are asked only when the base membership is active; otherwise
    // they all keep their defaults.
    if (vip && vip->IsBaseVipActive()) {
        values.isVip = u"1";
        values.annualFee = vip->IsAnnualActive() ? u"1" : u"0";
        values.luxuryVip = vip->IsLuxuryVipActive() ? u"1" : u"0";
        values.superVip = vip->IsExpandVipActive() ? u"1" : u"0";
        values.vipLevel = decimal(vip->GetVipLevel());
    }
    offlinetip::ReplaceUserPlaceholders(address, values);
}

void CLayoutParserHelper::OnPageNavigate(const char16_t* address, int32_t* result) {
    if (m_loadingWebPage) return;  // the tip's own page
    auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId);
    const int32_t answer = RunTipCommand(executor, address, GetLogHelper(), TipCommandKind::kNavigation);
    // A refused address does not open in the tip's view either.
    if (result) *result = IsTipCommandAddress(address) ? answer : 1;
}

// Asks the browser for its present location at each call, since the view may have moved to another
// page after loading. An empty m_webHost is refused outright, because it would equal the empty
// host of an address that has none.
bool CLayoutParserHelper::PageOnItsHost() {
    auto* browser = m_webView ? m_webView->GetInterface<KIV::IWebBrowser>() : nullptr;
    const char16_t* location = browser ? browser->GetLocation() : nullptr;
    return location && !m_webHost.empty() && offlinetip::HostOf(location) == m_webHost;
}

int32_t CLayoutParserHelper::GetCount() { return static_cast<int32_t>(std::size(kScriptNames)); }

bool CLayoutParserHelper::GetName(int32_t index, char16_t* buffer, int32_t size, int32_t* id) {
    // The index runs from 0 to GetCount() - 1; any other gives false and leaves the buffer
    // untouched.
    if (index < 0 || index >= GetCount()) return false;
    const ScriptName& entry = kScriptNames[index];
    const std::u16string_view name(entry.name);
    if (name.empty() || name.size() > kMaxScriptNameUnits) {
        LogError(u"Js函数表中存在无效项，函数名错误");
        return false;
    }
    // The size counts the closing zero: "ShowWnd" has 7 units, so a buffer of 7 is refused and one
    // of 8 is enough. A name is never cut.
    if (!buffer || size <= 0 || name.size() >= static_cast<size_t>(size)) return false;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    if (id) *id = entry.id;
    return true;
}

void CLayoutParserHelper::Invoke(int32_t id, const void* arguments, int32_t argumentCount) {
    // Checked before the id is looked at, so even closing the tip is open only to a page on the
    // tip's host. Unknown ids fall through without effect.
    if (!PageOnItsHost()) {
        LogWarning(u"[OfflineMsg] Web Tip, a call of a page off the tip's host is ignored");
        return;
    }
    // The page's view belongs to the tip's view, which the call may end.
    boost::shared_ptr<KIV::IRootView> keep = m_tipRootView;
    if (id == kShowWndId) {
        OnWebPageShowRequest();
    } else if (id == kCloseWndId) {
        CloseWebTip();
    } else if (id == kSetMissionNumId || id == kTraceLogId) {
        IScriptArgumentReader* made = nullptr;
        if (!CreateObjectByFactory(tessaly2::kModuleName, kScriptArgumentReaderClassId, made) || !made) return;
        // The deleter calls Detach, so the reader is let go on every way out, including a failed
        // Attach.
        FactoryObject<IScriptArgumentReader> reader{[](IScriptArgumentReader* r) { r->Detach(); }};
        reader.Reset(made);
        if (!reader->Attach(arguments, argumentCount)) return;
        if (id == kSetMissionNumId) {
            int32_t first = 0, second = 0;
            auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
            // The reader's argument 4 becomes the first value and argument 3 the second. With
            // another count, an unreadable number or no mission manager, the call is ignored.
            if (reader->GetCount() == kMissionNumArguments && reader->GetNumber(4, &first) &&
                reader->GetNumber(3, &second) && missions)
                missions->SetMissionNum(first, second);
        } else if (reader->GetCount() == 1) {
            std::array<char16_t, kTraceTextUnits> text{};
            // The page's text is bounded by the buffer and passed through CleanTraceText before it
            // reaches the log.
            if (reader->GetText(0, text.data(), static_cast<uint32_t>(text.size())))
                LogTrace(u"Tip--Trace Log:%s", offlinetip::CleanTraceText(text.data()).c_str());
        }
    }
}

// Ends the tip at the page's request without waiting for the manager to report the bubble hidden:
// it closes the view, removes the bubble itself and then ends the tip.
void CLayoutParserHelper::CloseWebTip() {
    LogTrace(u"[OfflineMsg] Web Tip, Tip must Hide!");
    if (boost::shared_ptr<KIV::IRootView> view = m_tipRootView) {
        (void)view->CloseView(kCloseReason);
        DropTipRootView();
    }
    if (m_toolTips && m_tipHandle >= 0) (void)m_toolTips->RemoveBubbleTip(m_tipHandle);
    // Cleared before EndTip, which would otherwise remove a bubble that never showed a second
    // time.
    m_tipHandle = -1;
    EndTip();
}

void CLayoutParserHelper::MoveBubbleTo(int32_t x, int32_t y) {
    if (m_toolTips) (void)m_toolTips->MoveBubbleTip(x, y, m_tipHandle);
}

void CLayoutParserHelper::SetDownloadTimeOut(int32_t downloadId) {
    // A negative setting becomes zero: converted directly, -1 would turn into a time-out of
    // 4294967295.
    if (m_downloads && downloadId != 0)
        (void)m_downloads->SetTaskTimeOut(downloadId, static_cast<uint32_t>(std::max(0, m_downTimeOut)));
}
