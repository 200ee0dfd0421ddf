/*
 * Settles which layout file the tips use, then shows one of two tip windows under a hall control
 * or at a game's point. Request dispatches at once when m_tipLayoutPath is set or can be settled
 * from local files; otherwise it parks the request in m_pending under the id of a new download.
 * OnTaskStatusChanged later takes it out, settles the path and dispatches it the same way. Once
 * the path is set, later requests skip configuration and download. Initialize must have found a
 * bubble-tip manager, or every show answers 0.
 */
#include "profilepanels/viptip/CVipTipController.h"

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/winfile/FileName.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/NoCase.h"
#include "profilepanels/viptip/CAnnualFeeTipUIController.h"
#include "profilepanels/viptip/CVipTipUIController.h"

namespace {

// Buffer size in UTF-16 units, terminator included: ReadSetting zeroes the last unit, so a setting
// has at most 259.
constexpr size_t kPathUnits = 260;
constexpr int32_t kDownloadKind = 1;  // the centre's own words for a plain file task
constexpr int32_t kDownloadFlags = 2;

bool HasText(const char16_t* text) { return text && *text; }

// ASCII only: separators, colons, wildcards, spaces and letters of other scripts all fail, so a
// name made of these units stays a single path component.
bool IsNameUnit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' ||
           c == u'.';
}

// Folds ASCII capitals before comparing, so "Spring-2_b.KIV" passes through its tail ".KIV".
bool EndsWithKiv(std::u16string_view name) {
    constexpr std::u16string_view kExtension = u".kiv";
    // Without this test the unsigned subtraction below would wrap for a name under four units, and
    // substr would throw.
    if (name.size() < kExtension.size()) return false;
    const std::u16string_view tail = name.substr(name.size() - kExtension.size());
    for (size_t i = 0; i < tail.size(); ++i) {
        char16_t c = tail[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

}  // namespace

CVipTipController::CVipTipController() = default;

CVipTipController::~CVipTipController() = default;

// Only ties each guard to a sink of the owner, so the sinks must be constructed first. The
// subscriptions themselves start in Initialize and DownloadTipLayout.
CVipTipController::Held::Held(CVipTipController& owner)
    : gameTipEvents(&owner.m_gameTipSink), downloadEvents(&owner.m_downloadSink), visible(&owner.m_visibleSink) {
    // The centre is the hall's: its sink is removed only while the hall still hands it out.
    downloadEvents.RemoveOnlyIf([&owner](IEventProducer* source) {
        // Looked up afresh at removal, not taken from m_downloadCenter, which may outlive the
        // centre. The upcast makes both sides pointers to the same base, so the addresses compare
        // correctly.
        auto* centre = owner.GetGlobalObject<IDownloadCenter>(kDownloadCenterId);
        return centre && static_cast<IEventProducer*>(centre) == source;
    });
}

// --- Interface -------------------------------------------------------------------------------------

int32_t CVipTipController::Initialize(KIV::IRootView* ownerRootView, int32_t clickSource,
                                      IGameVipTipManager* tipManager) {
    if (!ownerRootView) return 0;
    // The tip host is a separate interface of the root view; a view without it gives null here and
    // Initialize answers 0.
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(ownerRootView);
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    if (!host) return 0;
    m_ownerView = ownerRootView;
    KIV::IBubbleTipManager* bubbles = host->GetBubbleTipManager();
    // m_bubbleTips stays null on this way out, and the four show methods test it before they
    // create a window.
    if (!bubbles) return 0;
    m_bubbleTips = bubbles;
    (void)m_held->visible.Subscribe(HostContext(), kVisibleControllerEventId, 0);
    m_clickSource = clickSource;
    m_gameTips = tipManager;
    // The game tip manager is optional: with null, only the hall's calls lead to a show.
    if (tipManager) (void)m_held->gameTipEvents.Observe(tipManager);
    return 1;
}

void CVipTipController::Uninitialize() {
    // Goes first, so that the windows and event sources let go of the controller before its
    // pointers and maps are cleared.
    m_held.Reset();
    // Null makes the next DownloadTipLayout look the centre up and observe it again.
    m_downloadCenter = nullptr;
    m_gameTips = nullptr;
    m_pending.clear();  // running downloads go on; their ends no longer arrive
    m_downloadFiles.clear();
}

int32_t CVipTipController::ShowVipTip(boost::shared_ptr<KIV::IControl> anchor) {
    if (!anchor) return 0;
    // The answer 1 can also mean that the request is parked for a download. The zeros and -1 fill
    // the game fields, which the hall kinds do not read.
    return Request(VipTipPendingRequest{kHallVipTip, anchor, 0, 0, -1});
}

int32_t CVipTipController::ShowAnnualFeeTip(boost::shared_ptr<KIV::IControl> anchor) {
    if (!anchor) return 0;
    return Request(VipTipPendingRequest{kHallAnnualFeeTip, anchor, 0, 0, -1});
}

void CVipTipController::RefreshVipTip() {
    // Tests the holder instead of calling VipTipWindow, which would create a window just to
    // refresh it.
    if (m_held->vipTip) m_held->vipTip->Refresh();
}

void CVipTipController::RepositionTips() {
    if (m_held->vipTip) m_held->vipTip->Reposition();
    if (m_held->annualFeeTip) m_held->annualFeeTip->Reposition();
}

// --- Layout ----------------------------------------------------------------------------------------

const char16_t* CVipTipController::WhyUnsafeLayoutName(std::u16string_view name) {
    // The first broken rule gives the reason for the log. The extension test would refuse an empty
    // name and the two folder names as well; testing them first only makes the reason exact.
    if (name.empty()) return u"it is empty";
    if (name == u"." || name == u"..") return u"it names a folder";
    for (char16_t c : name)
        if (!IsNameUnit(c)) return u"it holds more than letters, digits, _, - and .";
    if (!EndsWithKiv(name)) return u"it does not end in .kiv";
    return win::WhyNotAFileName(name);  // "CON.kiv" names a device
}

std::u16string CVipTipController::ReadSetting(const char16_t* key) {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    char16_t buffer[kPathUnits] = {};
    // An answer of 0 or less counts as no value, so a missing store, a missing key and an empty
    // value all come back as the empty string.
    if (store && store->GetString(kSection, key, buffer, kPathUnits) <= 0) buffer[0] = 0;
    buffer[kPathUnits - 1] = 0;
    return buffer;
}

// "%s\%s" of the hall folder and a relative name; empty when it does not fit (logged).
std::u16string CVipTipController::HallPath(const char16_t* relative) {
    char16_t buffer[kPathUnits] = {};
    if (!FormatMaxPath(buffer, kPathUnits, u"%s\\%s", files::GetHostFolder(), relative)) return {};
    return buffer;
}

// Inserts the name as it stands, so callers pass it through WhyUnsafeLayoutName first. An empty
// result means that the path did not fit, and each caller has its own way out for that.
std::u16string CVipTipController::UiPath(const std::u16string& name) {
    char16_t buffer[kPathUnits] = {};
    if (!FormatMaxPath(buffer, kPathUnits, u"%s\\%s\\%s", files::GetHostFolder(), u"UI", name)) return {};
    return buffer;
}

void CVipTipController::UseBuiltInLayout() {
    // Fills only an empty path: when one download has already settled the layout, the failure of
    // another does not replace it.
    if (m_tipLayoutPath.empty()) m_tipLayoutPath = HallPath(kBuiltInLayout);
}

// Whether both windows will find their views in the layout: the hall's layout reader loads each.
bool CVipTipController::LayoutLoads(const std::u16string& path) {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return true;  // nothing loads without the reader; that is no fault of the file
    // Both views are required whichever tip was asked for, because the one path in m_tipLayoutPath
    // serves both windows.
    for (const char16_t* view : {CVipTipUIController::kTipViewName, CAnnualFeeTipUIController::kTipViewName}) {
        boost::shared_ptr<KIV::IControl> loaded;
        if (loader->LoadSubView(path.c_str(), nullptr, loaded, 1, view, nullptr) != 1 || !loaded) return false;
    }
    return true;
}

bool CVipTipController::IsBuiltInLayout(std::u16string_view name) {
    const std::u16string_view builtIn(kBuiltInLayout), frame(kGameFrameLayout);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // compared. "HallVipTip.kiv" thus matches "UI\hallVipTip.kiv" when case is ignored.
    auto last = [](std::u16string_view path) { return path.substr(path.find_last_of(u"\\/") + 1); };
    return win::EqualsNoCase(last(name), last(builtIn)) || win::EqualsNoCase(last(name), last(frame));
}

// True when the tip layout path is set; false when the configured layout must be downloaded.
bool CVipTipController::PrepareTipLayout() {
    const std::u16string name = ReadSetting(u"filename");
    if (name.empty()) {
        UseBuiltInLayout();
        return true;
    }
    // A refused name settles on the built-in layout and does not lead to a download.
    if (const char16_t* why = WhyUnsafeLayoutName(name)) {
        LogWarning(
            u"VipTipController::PrepareTipLayout uses the built-in layout: the configured name \"%s\" is "
            u"refused, %s",
            name, why);
        UseBuiltInLayout();
        return true;
    }
    const std::u16string candidate = UiPath(name);
    if (candidate.empty()) {
        UseBuiltInLayout();
        return true;
    }
    // A file that is present settles the matter either way: if it does not load, the built-in
    // layout is used and the file is left in place, with no download.
    if (files::IsHostFileExist(candidate.c_str())) {
        if (LayoutLoads(candidate)) {
            m_tipLayoutPath = candidate;
        } else {
            LogWarning(u"VipTipController::PrepareTipLayout uses the built-in layout: \"%s\" does not load", candidate);
            UseBuiltInLayout();
        }
        return true;
    }
    // Reached only with an accepted name whose file is missing.
    return false;
}

// The download id, 0 when no download started.
int32_t CVipTipController::DownloadTipLayout() {
    // The centre is looked up at the first download and again at each later one while it is still
    // null. Once found it is kept, so the sink is observed once.
    if (!m_downloadCenter) {
        m_downloadCenter = GetGlobalObject<IDownloadCenter>(kDownloadCenterId);
        if (m_downloadCenter) (void)m_held->downloadEvents.Observe(m_downloadCenter);
    }
    const std::u16string address = ReadSetting(u"downloadURL");
    LogTrace(u"viptip download URL=%s", address);
    const size_t cut = address.find_last_of(u"/\\");
    const std::u16string name = cut == std::u16string::npos ? address : address.substr(cut + 1);
    if (const char16_t* why = WhyUnsafeLayoutName(name)) {
        LogWarning(u"VipTipController::DownloadTipLayout no download: the name \"%s\" of the address is refused, %s",
                   name, why);
        return 0;
    }
    // The download would replace the layout every refusal falls back to.
    if (IsBuiltInLayout(name)) {
        LogWarning(
            u"VipTipController::DownloadTipLayout no download: the name \"%s\" of the address is a built-in "
            u"layout",
            name);
        return 0;
    }
    // The file is saved under the name from the address, not under the configured "filename".
    const std::u16string local = UiPath(name);
    if (local.empty()) return 0;
    LogTrace(u"viptip local save File=%s", local);
    // No centre gives 0, the same as a task the centre did not accept, so Request needs only one
    // fallback.
    const int32_t id =
        m_downloadCenter ? m_downloadCenter->AddTask(kDownloadKind, local.c_str(), address.c_str(), kDownloadFlags) : 0;
    if (id != 0) {
        // Kept until the task ends, to tell whether the path the centre then reports is the one
        // asked for here.
        m_downloadFiles[id] = local;
        LogTrace(u"viptip 添加下载任务成功 File=%s, DownloadID:%d", local, id);
    } else {
        LogTrace(u"viptip 添加下载任务失败 File=%s", local);
    }
    return id;
}

// --- Requests --------------------------------------------------------------------------------------

int32_t CVipTipController::Request(const VipTipPendingRequest& request) {
    // While the path is empty, each request resolves the layout anew and may start its own
    // download, even for the same address.
    if (m_tipLayoutPath.empty() && !PrepareTipLayout()) {
        const int32_t id = DownloadTipLayout();
        if (id != 0) {
            (void)m_pending.emplace(id, request);
            // Means accepted, not shown; the result of the later show reaches no caller.
            return 1;
        }
        // A download that never started is a failed one: the built-in layout, and the tip at once
        // (dropping the request while answering 1 would report a failure as success).
        UseBuiltInLayout();
    }
    return DispatchPendingRequest(request);
}

int32_t CVipTipController::DispatchPendingRequest(const VipTipPendingRequest& request) {
    switch (request.kind) {
        case kHallVipTip:
            return request.anchor ? ShowHallVipTip(request.anchor) : 0;
        case kHallAnnualFeeTip:
            return request.anchor ? ShowHallAnnualFeeTip(request.anchor) : 0;
        case kGameVipTip:
            // -1 is the default of VipTipPendingRequest and stands for no game. A parked request
            // is tested here too, after its download has ended.
            return request.gameId != -1 ? ShowGameVipTip(request.x, request.y, request.gameId) : 0;
        case kGameAnnualFeeTip:
            return request.gameId != -1 ? ShowGameAnnualFeeTip(request.x, request.y, request.gameId) : 0;
        default:
            return 0;
    }
}

IVipTipUIController* CVipTipController::VipTipWindow() {
    // A failed creation is not remembered, so the next request tries again.
    if (!m_held->vipTip) {
        IVipTipUIController* tip = nullptr;
        if (!CreateModuleObject(kModuleName, kVipTipUIControllerClassId, tip)) {
            LogWarning(u"VipTipController::VipTipWindow cannot create 0x%x", kVipTipUIControllerClassId);
            return nullptr;
        }
        // From here the holder owns the window and calls its Uninitialize when it lets go.
        m_held->vipTip.Reset(HostContext(), tip);
    }
    return m_held->vipTip.get();
}

IAnnualFeeTipUIController* CVipTipController::AnnualFeeTipWindow() {
    if (!m_held->annualFeeTip) {
        IAnnualFeeTipUIController* tip = nullptr;
        if (!CreateModuleObject(kModuleName, kAnnualFeeTipUIControllerClassId, tip)) {
            LogWarning(u"VipTipController::AnnualFeeTipWindow cannot create 0x%x", kAnnualFeeTipUIControllerClassId);
            return nullptr;
        }
        m_held->annualFeeTip.Reset(HostContext(), tip);
    }
    return m_held->annualFeeTip.get();
}

int32_t CVipTipController::ShowHallVipTip(boost::shared_ptr<KIV::IControl> anchor) {
    if (!m_bubbleTips || !anchor || m_tipLayoutPath.empty()) return 0;
    IVipTipUIController* tip = VipTipWindow();
    if (!tip) return 0;
    const char16_t* path = m_tipLayoutPath.c_str();
    // Runs before every show because the window is reused: a hall tip passes the tip layout as its
    // frame too, while a game tip passes kGameFrameLayout.
    if (!tip->Initialize(m_bubbleTips, path, path, m_clickSource)) return 0;
    (void)tip->SetOwnerWindow(m_ownerView ? m_ownerView->GetHWND() : nullptr);
    return tip->ShowUnder(anchor);
}

int32_t CVipTipController::ShowHallAnnualFeeTip(boost::shared_ptr<KIV::IControl> anchor) {
    if (!m_bubbleTips || !anchor || m_tipLayoutPath.empty()) return 0;
    IAnnualFeeTipUIController* tip = AnnualFeeTipWindow();
    if (!tip) return 0;
    const char16_t* path = m_tipLayoutPath.c_str();
    if (!tip->Initialize(m_bubbleTips, path, path, m_clickSource)) return 0;
    return tip->ShowUnder(anchor);
}

// The owner window is not set on the game road: the frame keeps that of an earlier hall tip.
int32_t CVipTipController::ShowGameVipTip(int32_t x, int32_t y, int32_t gameId) {
    if (!m_bubbleTips || m_tipLayoutPath.empty()) return 0;
    IVipTipUIController* tip = VipTipWindow();
    if (!tip) return 0;
    // The string is local, so the pointer handed to Initialize is valid only until this method
    // returns.
    const std::u16string frame = HallPath(kGameFrameLayout);
    if (!tip->Initialize(m_bubbleTips, frame.c_str(), m_tipLayoutPath.c_str(), m_clickSource)) return 0;
    return tip->ShowAt(x, y, gameId);
}

int32_t CVipTipController::ShowGameAnnualFeeTip(int32_t x, int32_t y, int32_t gameId) {
    if (!m_bubbleTips || m_tipLayoutPath.empty()) return 0;
    IAnnualFeeTipUIController* tip = AnnualFeeTipWindow();
    if (!tip) return 0;
    const std::u16string frame = HallPath(kGameFrameLayout);
    if (!tip->Initialize(m_bubbleTips, frame.c_str(), m_tipLayoutPath.c_str(), m_clickSource)) return 0;
    return tip->ShowAt(x, y, gameId);
}

// --- Events ----------------------------------------------------------------------------------------

void CVipTipController::OnTaskStatusChanged(int32_t id, int32_t status) {
    // Ids not in the map belong to tasks of others or to requests already served.
    const auto parked = m_pending.find(id);
    if (parked == m_pending.end() || !m_downloadCenter) return;
    const char16_t* path = m_downloadCenter->GetTaskFilePath(id);
    if (!HasText(path)) return;  // the request stays parked
    if (status == IDownloadCenter::kTaskFinished) {
        LogTrace(u"下载成功,filepath=%s", path);
        const std::u16string downloaded(path);
        if (LayoutLoads(downloaded)) {
            // The first layout that loads wins; a later one leaves the path alone, and its request
            // shows with the path already set.
            if (m_tipLayoutPath.empty()) m_tipLayoutPath = downloaded;
        } else {
            // Kept, it would be taken at every later start and no tip would ever load; removed, the
            // next start downloads it again. Only the file this download was asked to write goes: a
            // path the centre names otherwise may be any file of the hall.
            const auto asked = m_downloadFiles.find(id);
            // Case is ignored, as Windows does for file names, so another spelling of the asked
            // path still counts as the same file.
            const bool own = asked != m_downloadFiles.end() && win::EqualsNoCase(asked->second, downloaded);
            // The order matters: the delete runs only once both tests have passed. False therefore
            // covers a file that was spared as well as a delete that failed.
            const bool removed = own && !IsBuiltInLayout(downloaded) && win::DeleteFileW(downloaded.c_str());
            const char16_t* done = removed ? u"removed"
                                   : own   ? u"cannot remove"
                                           : u"leaves (not the file the download was asked to write)";
            LogWarning(u"VipTipController::OnTaskStatusChanged %s the downloaded layout \"%s\": it does not load", done,
                       downloaded);
            // The path may already name this same file, taken before a second download rewrote it.
            // UseBuiltInLayout would keep that value, hence the direct assignment.
            if (m_tipLayoutPath.empty() || win::EqualsNoCase(m_tipLayoutPath, downloaded))
                m_tipLayoutPath = HallPath(kBuiltInLayout);
        }
    } else if (status == IDownloadCenter::kTaskFailed) {
        LogTrace(u"下载失败,filepath=%s", path);
        UseBuiltInLayout();
    } else {
        // Any other status leaves the request parked and the path as it was.
        return;
    }
    // Out of the map before the show, which may reach the hall and come back here.
    const VipTipPendingRequest request = parked->second;
    // The request above is a copy, because this erase destroys the parked entry; the copy also
    // keeps the anchor alive through the show.
    m_pending.erase(parked);
    m_downloadFiles.erase(id);
    (void)DispatchPendingRequest(request);
}

void CVipTipController::OnGameShowVipTip(int32_t x, int32_t y, uint32_t game) {
    // 0xFFFFFFFF becomes -1, which DispatchPendingRequest refuses.
    const int32_t gameId = static_cast<int32_t>(game);
    const int32_t shown = Request(VipTipPendingRequest{kGameVipTip, nullptr, x, y, gameId});
    // A parked request is logged as a success too, since Request answers 1 for it.
    if (shown)
        LogTrace(u"show viptip for game %d success!", gameId);
    else
        LogTrace(u"show viptip for game %d failed!", gameId);
}

void CVipTipController::OnGameShowAnnualFeeTip(int32_t x, int32_t y, uint32_t game) {
    const int32_t gameId = static_cast<int32_t>(game);
    const int32_t shown = Request(VipTipPendingRequest{kGameAnnualFeeTip, nullptr, x, y, gameId});
    if (shown)
        LogTrace(u"show AnnualFeeTip for game %d success!", gameId);
    else
        LogTrace(u"show AnnualFeeTip for game %d failed!", gameId);
}

void CVipTipController::OnGameHideVipTip(uint32_t flag) {
    // The flag goes to the window unchanged, and a window that was never made is not created for
    // it.
    if (m_held->vipTip) (void)m_held->vipTip->ShowTipView(static_cast<int32_t>(flag));
}

void CVipTipController::OnGameHideAnnualFeeTip(uint32_t flag) {
    if (m_held->annualFeeTip) (void)m_held->annualFeeTip->ShowTipView(static_cast<int32_t>(flag));
}

void CVipTipController::OnHallHide() {
    // Goes through the bubble-tip manager, not the two windows, so it also runs when neither has
    // been made.
    if (m_bubbleTips) (void)m_bubbleTips->HideAllTips();
}
