#include "sysmsg/normaltip/CLayoutParserHelper.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/user32/Windows.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/NoLongerRemindRequest.h"

namespace {

constexpr int32_t kDownloadKind = 1;
constexpr int32_t kDownloadFlags = 0;
constexpr uint32_t kTopMostFlags = win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOACTIVATE;
constexpr const char16_t* kCancelControl = u"ID_Cancel";
constexpr const char16_t* kNoRemindControl = u"CheckBox_No_Remind";
constexpr const char16_t* kSelfFaceControl = u"Image_Self_Face";
constexpr uint32_t kNoRemindReport = 820003;
constexpr uint32_t kBubbleShownReport = 820001;

// Seconds of the server's record as the milliseconds of a timer or a bubble: a large value keeps
// the longest time a 32-bit signed count of milliseconds holds instead of wrapping.
uint32_t Milliseconds(uint32_t seconds) {
    const uint64_t milliseconds = uint64_t{seconds} * 1000;
    return static_cast<uint32_t>(std::min<uint64_t>(milliseconds, std::numeric_limits<int32_t>::max()));
}

}  // namespace

CLayoutParserHelper::CLayoutParserHelper() = default;

CLayoutParserHelper::~CLayoutParserHelper() { DropTipRootView(); }

// --- Life ------------------------------------------------------------------------------------------

bool CLayoutParserHelper::Initialize() {
    Rivlo::IComponent* component = nullptr;
    auto* xml = GetComponent(component, u"") ? dynamic_cast<Rivlo::IXmlParserComponent*>(component) : nullptr;
    bool ready = xml != nullptr;
    if (ready && !m_idento) {
        m_idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
        if (m_idento) {
            (void)m_identoEvents.Observe(m_idento);
            m_avatarFlag = ReadAvatarFlag() ? 1 : 0;
            m_uin = m_idento->GetUin();
        }
        ready = m_idento != nullptr;
    }
    if (ready && !m_displayTimer) {
        ITimeout2* timer = nullptr;
        if (CreateTimeout(timer) && timer) m_displayTimer.Reset(timer);
        ready = static_cast<bool>(m_displayTimer);
    }
    if (!ready) {
        LogError(u"[OfflineMsg] Initialize Failed");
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
        preUrl[kPreUrlUnits - 1] = 0;
        m_data.SetPreUrl(preUrl);
        store->GetInt(kConfigSection, kDownTimeOutKey, &m_downTimeOut, kDefaultDownTimeOut);
    } else {
        m_data.SetPreUrl(kDefaultPreUrl);
    }
    m_downloads = GetGlobalObject<IDownloadCenter>(kDownloadCenterId);
    if (m_downloads) (void)m_downloadEvents.Observe(m_downloads);
    m_data.SetServices(
        {xml, m_reader.get(), m_downloads, GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId), m_idento});
    return true;
}

void CLayoutParserHelper::AttachRootView(KIV::IRootView* root, bool second) {
    KIV::IKivTipManager* tips = root ? root->GetTipManager() : nullptr;
    if (!tips) return;
    m_toolTips = tips->GetToolTipManager();
    if (m_toolTips) (void)m_toolTipEvents.Observe(m_toolTips);
    if (second) m_mainRootView = root;
}

void CLayoutParserHelper::Finalize() {
    m_displayTimer.Reset();
    m_webWaitTimer.Reset();
    m_identoEvents.Reset();
    m_idento = nullptr;
    // The avatar view and its window are the avatar show's; it has none yet.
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
    uint32_t value = 0;
    std::memcpy(&value, m_message.data() + offset, sizeof value);
    return value;
}

uint32_t CLayoutParserHelper::MsgKind() const { return Field(OfflineMessage::MsgKind::kOffset); }

bool CLayoutParserHelper::IsWebTip() const { return Field(OfflineMessage::ServiceType::kOffset) == kWebTipService; }

void CLayoutParserHelper::LoadOfflineMessage(const void* record, uint32_t length, int32_t replay) {
    // Whatever the earlier tip still waited for is the earlier tip's; its bubble stays until it
    // hides, but its hiding no longer ends this one.
    if (m_displayTimer) m_displayTimer->Stop();
    if (m_webWaitTimer) m_webWaitTimer->Stop();
    m_avatarFlag = 1;
    m_displayTimeReached = true;
    m_layoutDownloadId = m_dataDownloadId = 0;
    m_replay = replay != 0;
    m_noRemindChecked = false;
    m_webShowPending = m_webPageReady = false;
    m_tipHandle = -1;
    m_bubbleShown = false;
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
    if (PrepareLayoutFiles()) {
        LogTrace(u"[OfflineMsg] Layout Files is Ready");
        BuildTip();
    }
}

bool CLayoutParserHelper::PrepareLayoutFiles() {
    const std::u16string folder = m_data.LocalFolderPath();
    m_layoutFile = COfflineTipData::LayoutFileName(Field(OfflineMessage::DisplayIndex::kOffset));
    const std::u16string dataFile = COfflineTipData::DataFileName(Field(OfflineMessage::DisplayIndex::kOffset),
                                                                  Field(OfflineMessage::DisplayVer::kOffset));
    // False when the file is missing and its download cannot start.
    bool ready = true;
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
    if (id == 0) return false;
    SetDownloadTimeOut(id);
    return true;
}

void CLayoutParserHelper::OnTaskStatusChanged(int32_t id, int32_t status) {
    if (status != IDownloadCenter::kTaskFinished && status != IDownloadCenter::kTaskFailed) return;
    if (id == 0) return;
    const bool finished = status == IDownloadCenter::kTaskFinished;
    if (id == m_layoutDownloadId || id == m_dataDownloadId) {
        const bool layout = id == m_layoutDownloadId;
        (layout ? m_layoutDownloadId : m_dataDownloadId) = 0;
        if (finished) {
            LogTrace(layout ? u"[OfflineMsg] Download LayoutFile Succ" : u"[OfflineMsg] Download DataFile Succ");
            if ((layout ? m_dataDownloadId : m_layoutDownloadId) == 0) BuildTip();
        } else {
            LogError(layout ? u"[OfflineMsg] Download LayoutFile Failed" : u"[OfflineMsg] Download DataFile Failed");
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
    const TipImageDownload picture = *it;
    downloads.erase(it);
    const bool avatar = picture.controlId == u"Imagebtn_Avatar";
    if (status == IDownloadCenter::kTaskFinished) {
        LogTrace(u"[OfflineMsg] Download Succ, Path is %s", picture.pictureName.c_str());
        if (!m_data.ApplyImage(picture.controlType, picture.controlId, picture.pictureName) && avatar) ShowAvatar();
    } else {
        LogError(u"[OfflineMsg] Download Failed, Path is %s", picture.pictureName.c_str());
        if (avatar)
            ShowAvatar();
        else if (!picture.defaultImage.empty())
            (void)m_data.ApplyImage(picture.controlType, picture.controlId, picture.defaultImage);
    }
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
        if (m_data.ImageDownloads().empty()) {
            LogTrace(u"[OfflineMsg] Show immediately");
            if (IsWebTip())
                m_webShowPending = true;
            else
                ShowTip();
        }
    } else if (m_displayTimer) {
        LogTrace(u"[OfflineMsg] Show After Timeout");
        m_displayTimeReached = false;
        StartTimer(m_displayTimer, Milliseconds(displayTime), kDisplayTimerId);
    }
    if (!IsWebTip() || m_tipEnded) return;
    if (!m_webWaitTimer) {
        ITimeout2* timer = nullptr;
        if (!CreateTimeout(timer) || !timer) return;
        m_webWaitTimer.Reset(timer);
    }
    LogTrace(u"[OfflineMsg] Show WebTip Wait Timeout");
    StartTimer(m_webWaitTimer, kWebWaitMilliseconds, kWebWaitTimerId);
}

bool CLayoutParserHelper::LoadTipRootView() {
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
    if (window && win::IsWindow(window) && MsgKind() == OfflineMessage::kOfflineTip)
        (void)win::SetWindowPos(window, win::HWND_TOPMOST, 0, 0, 0, 0, kTopMostFlags);
    return true;
}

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
        x = work.right - RectWidth(tip) - kWorkAreaRightMargin;
        y = work.bottom - RectHeight(tip);
    }
    info.Set<KIV::BubbleTipInfo::PointX>(x);
    info.Set<KIV::BubbleTipInfo::PointY>(y);
    info.Set<KIV::BubbleTipInfo::PositionSet>(1);
    info.Set<KIV::BubbleTipInfo::BubbleId>(kBubbleId);
    info.Set<KIV::BubbleTipInfo::Word1128>(0);
    info.Set<KIV::BubbleTipInfo::Word1132>(0);
    m_tipHandle = m_toolTips->AddBubbleTip(info);
}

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
    if (own && own->GetPath() && *own->GetPath())
        if (boost::shared_ptr<KIV::IImage> picture = loader->LoadImage(own->GetPath())) image->SetImage(picture);
}

void CLayoutParserHelper::ShowTip() {
    if (m_tipRootView) m_tipRootView->UpdateLayout();
    if (!m_toolTips) return;
    FireEvent(&ILayoutParserHelperEvent::OnTipShown, static_cast<int32_t>(MsgKind()));
    if (m_toolTips->ShowBubbleTip(m_tipHandle)) m_bubbleShown = true;
    ReportBubble(kBubbleShownReport);
}

void CLayoutParserHelper::OnWebPageShowRequest() {
    LogTrace(u"[OfflineMsg] Web Tip, Page can show!");
    m_webPageReady = true;
    if (m_webShowPending) ShowTip();
    if (m_webWaitTimer) m_webWaitTimer->Stop();
}

void CLayoutParserHelper::StartTimer(FactoryObject<ITimeout2>& timer, uint32_t milliseconds, uint32_t id) {
    timer->Stop();
    (void)timer->Start(milliseconds, &m_timerSink, id, nullptr);
}

void CLayoutParserHelper::OnTimeout(uint32_t id) {
    if (id == kDisplayTimerId) {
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
        if (m_webPageReady) return;
        LogError(u"[OfflineMsg] Web Tip, Never Get order to show!");
        DropTipRootView();
        EndTip();
    }
}

// --- The tip ends ----------------------------------------------------------------------------------

void CLayoutParserHelper::OnTipHidden(uint32_t tipHandle) {
    if (m_tipHandle < 0 || tipHandle != static_cast<uint32_t>(m_tipHandle)) return;
    m_tipHandle = -1;  // the manager has let it go
    if (boost::shared_ptr<KIV::IRootView> view = m_tipRootView) {
        (void)view->CloseView(kCloseReason);
        DropTipRootView();
    }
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

void CLayoutParserHelper::EndTip() {
    if (m_tipEnded) return;
    m_tipEnded = true;
    m_layoutDownloadId = m_dataDownloadId = 0;
    m_data.ImageDownloads().clear();
    if (m_displayTimer) m_displayTimer->Stop();
    if (m_webWaitTimer) m_webWaitTimer->Stop();
    // A bubble that never showed would stay registered, its view with it, until the hall ends.
    if (m_tipHandle >= 0 && !m_bubbleShown && m_toolTips) (void)m_toolTips->RemoveBubbleTip(m_tipHandle);
    if (!m_bubbleShown) m_tipHandle = -1;
    FireEvent(&ILayoutParserHelperEvent::OnTipEnded, static_cast<int32_t>(MsgKind()));
}

void CLayoutParserHelper::DropTipRootView() {
    if (!m_tipRootView) return;
    // The data file subscribed the tip's clickable controls; each of them has a link entry.
    for (const TipLinkInfo& link : m_data.Links()) {
        if (!link.control) continue;
        for (IEvent* sink : {static_cast<IEvent*>(&m_linkSink), static_cast<IEvent*>(&m_checkImageSink),
                             static_cast<IEvent*>(&m_imageButtonSink), static_cast<IEvent*>(&m_richLabelSink)})
            link.control->RemoveEventSink(sink);
    }
    m_controlSinks.Reset();
    m_rootViewEvents.Reset();
    m_tipRootView.reset();
}

// --- Root-view events ------------------------------------------------------------------------------

void CLayoutParserHelper::OnQueryClose(KIV::IRootView* view, int32_t* answer) {
    if (answer && view && view == m_tipRootView.get()) *answer = 1;
}

void CLayoutParserHelper::OnClose(KIV::IRootView* view) {
    if (!view || view != m_tipRootView.get()) return;
    boost::shared_ptr<KIV::IRootView> keep = m_tipRootView;
    view->DestroyView();
    DropTipRootView();
}

void CLayoutParserHelper::OnFullScreenApp(int32_t opened) {
    if (!m_tipRootView || !m_toolTips || opened != 1) return;
    LogTrace(u"OnFullScreenApp open, hide tip");
    // The tip ends when the manager tells the bubble hidden.
    (void)m_toolTips->HideBubbleTip(m_tipHandle, 1);
}

// --- The own player --------------------------------------------------------------------------------

bool CLayoutParserHelper::ReadAvatarFlag() {
    const AvatarProfileInfo* profile = nullptr;
    if (!m_idento || m_idento->GetAvatarProfile(&profile) != 1 || !profile) return true;
    return profile->Get<AvatarProfileInfo::Sex>() == 1;
}

void CLayoutParserHelper::OnBaseInfoRefreshed() {
    const int32_t flag = ReadAvatarFlag() ? 1 : 0;
    if (flag == m_avatarFlag) return;
    m_avatarFlag = flag;
    // The avatar show follows the new flag once it exists.
}

// --- Clicks ----------------------------------------------------------------------------------------

// Where a click opens its link and is reported; the tip's click handling fills it.
void CLayoutParserHelper::OnControlClick(KIV::IControl*) {}

void CLayoutParserHelper::OnImageButtonClick(KIV::IControl* control) {
    OnControlClick(control);
    if (control && control->GetName() && win::EqualsNoCase(control->GetName(), kCancelControl) && m_toolTips)
        (void)m_toolTips->HideBubbleTip(m_tipHandle, 1);
}

void CLayoutParserHelper::OnCheckBoxClick(KIV::IControl* control) {
    OnControlClick(control);
    if (!control || !control->GetName() || !win::EqualsNoCase(control->GetName(), kNoRemindControl)) return;
    m_noRemindChecked = control->GetCheck() != 0;
}

// --- The data file ---------------------------------------------------------------------------------

bool CLayoutParserHelper::LoadDataInfo() { return m_data.LoadDataInfo(); }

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
    const std::u16string_view type = controlType ? controlType : u"";
    if (type == u"HyperLink") return &m_linkSink;
    if (type == u"CheckImageBoxBtn") return &m_checkImageSink;
    if (type == u"ImageButton") return &m_imageButtonSink;
    if (type == u"RichLabel") return &m_richLabelSink;
    return nullptr;
}

// The own avatar in the place of "Imagebtn_Avatar"; the avatar show fills it.
void CLayoutParserHelper::ShowAvatar() {}

// The web view of a web tip and its page; the web tip's handling fills it.
void CLayoutParserHelper::LoadWebTip(KIV::IControl*, const char16_t*) {}

void CLayoutParserHelper::MoveBubbleTo(int32_t x, int32_t y) {
    if (m_toolTips) (void)m_toolTips->MoveBubbleTip(x, y, m_tipHandle);
}

void CLayoutParserHelper::SetDownloadTimeOut(int32_t downloadId) {
    if (m_downloads && downloadId != 0)
        (void)m_downloads->SetTaskTimeOut(downloadId, static_cast<uint32_t>(std::max(0, m_downTimeOut)));
}
