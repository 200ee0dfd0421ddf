/*
 * Takes tips from the control through checking, queueing and showing to their reported end.
 * OnTipMessage copies a valid tip into the queue, and ShowNext offers the first ready one to a
 * window and provider whenever no tip is up; finished downloads lead to the same walk. m_state
 * guards both ends: a tip starts only from kNoTip and is ended by the player only from kShowing.
 * The opt-out is read as tips arrive and written as one closes.
 */
#include "sysmsg/tipmessage/CTipMessage2Display.h"

#include <cstdint>

#include "core/files/FileOperator.h"
#include "core/files/HostPath.h"
#include "core/files/TINIFileManipulate.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/sdk/StatReportInfo.h"
#include "sysmsg/common/TipWindow.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

namespace {

constexpr int32_t kTextOnly = 1;
constexpr int32_t kTextAndPicture = 0;
constexpr int32_t kPictureOnly = 2;
constexpr const char16_t* kBadPictureAddress = u"Invable Picture download URL";  // text as the hall logs it

bool Has(const std::u16string& text) { return !text.empty(); }

}  // namespace

// Covers a display that is destroyed without Finalize.
CTipMessage2Display::~CTipMessage2Display() { TakeDownTip(0); }

bool CTipMessage2Display::Initialize(HWND, ISystemMessageController* control) {
    m_control = control;
    if (control) (void)m_controlEvents.Observe(ProducerOf(control));
    HearDownloadCentre(m_downloadEvents);
    return true;
}

void CTipMessage2Display::Finalize() {
    // The sinks go first, so that neither the control nor the download centre can bring in a tip
    // while the current one comes down and the queue is emptied.
    m_controlEvents.Reset();
    m_downloadEvents.Reset();
    m_control = nullptr;
    TakeDownTip(0);
    m_state = kNoTip;
    m_queue.Clear();
    LogTrace(u"Finalize end");
}

uint32_t CTipMessage2Display::DisplayTimeOf(int32_t seconds) { return TipDisplayTime(seconds); }

// --- Tips coming ---------------------------------------------------------------------------------

void CTipMessage2Display::OnTipMessage(const TipMessage2Params* params) {
    if (!params) return;
    auto* idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    // Read afresh for each arriving tip and kept for ContentFlagsOf and CloseTip. Without the
    // manager the player counts as no VIP.
    m_vip = idento && idento->IsLumoraSuperPlayer();
    LogTrace(u"Tips message come");
    if (m_vip && ReadVipIgnore() == 1) {
        LogTrace(u"VIP user ignored the tips message");
        return;
    }
    std::unique_ptr<TipMessage2Info> tip = BuildTip(*params);
    if (!tip) return;
    Queue(std::move(tip));
    // Runs even when Queue has refused this tip, which gives an older one kept after a failed
    // window another try.
    ShowNext();
}

// Copies every text, as the record only borrows them from the message. A type such as 7 enters
// neither the text nor the picture block, so it passes here with an empty picture address and is
// turned away in Queue.
std::unique_ptr<TipMessage2Info> CTipMessage2Display::BuildTip(const TipMessage2Params& params) {
    auto tip = std::make_unique<TipMessage2Info>();
    tip->nTipType = params.nTipType;
    tip->nDuration = params.nDuration;
    if (params.pszCaption) {
        tip->strCaption = params.pszCaption;
    } else {
        // 128 units less one keep at most 127 characters; substr from 0 also accepts a shorter or
        // empty resource text.
        tip->strCaption = framework_detail::ResourceText(kCaptionStringId).substr(0, kCaptionUnits - 1);
    }
    tip->strButtonText = params.pszButtonText ? params.pszButtonText : framework_detail::ResourceText(kButtonStringId);
    // The button's text has a fallback but its address has none, so the tip is refused whatever
    // its type.
    if (!params.pszButtonUrl) {
        LogError(u"watch button's click URL is NULL");
        return nullptr;
    }
    tip->strButtonUrl = params.pszButtonUrl;
    if (params.nTipType == kTextAndPicture || params.nTipType == kTextOnly) {
        if (!params.pszText || !params.pszTextTitle) {
            LogError(u"Tips has text, but Text or TextTitle is NULL");
            return nullptr;
        }
        tip->strText = params.pszText;
        tip->strTextTitle = params.pszTextTitle;
        if (params.pszTextLink) tip->strTextLink = params.pszTextLink;
    }
    if (params.nTipType == kTextAndPicture || params.nTipType == kPictureOnly) {
        if (!params.pszPictureUrl) {
            LogError(u"Tips has picture, but PictureDownloadURL is NULL");
            return nullptr;
        }
        tip->strPictureUrl = params.pszPictureUrl;
        if (params.pszPictureClickUrl) tip->strPictureClickUrl = params.pszPictureClickUrl;
    }
    return tip;
}

// A text-only tip has nothing to wait for. All other types need a picture, and one that is refused
// is gone after the log line, since ownership was moved out of the caller.
void CTipMessage2Display::Queue(std::unique_ptr<TipMessage2Info> tip) {
    if (tip->nTipType == kTextOnly) {
        m_queue.Add(std::move(tip));
        return;
    }
    if (m_queue.AddWithPicture(std::move(tip), GetGlobalObject<IDownloadCenter>(kDownloadCenterId)) !=
        TipQueued::kQueued)
        LogError(kBadPictureAddress);
}

void CTipMessage2Display::OnDownload(int32_t taskId, int32_t status) {
    // ShowNext returns at once while another tip is up, so a picture that arrives then simply
    // leaves its tip ready for a later walk.
    if (m_queue.OnDownload(taskId, status, GetGlobalObject<IDownloadCenter>(kDownloadCenterId))) ShowNext();
}

// --- Showing -------------------------------------------------------------------------------------

uint32_t CTipMessage2Display::ContentFlagsOf(const TipMessage2Info& tip) const {
    // The check box is joined only to a type that fits. The last return is a plain 0 without it,
    // so an unfit tip is recognised for a VIP too.
    const uint32_t flags = m_vip ? static_cast<uint32_t>(kADTip2CheckBox) : 0u;
    if (tip.nTipType == kTextAndPicture && Has(tip.strText) && Has(tip.strTextTitle) && Has(tip.strPicturePath))
        return flags | kADTip2Picture | kADTip2BodyText | kADTip2TitleLink;
    if (tip.nTipType == kTextOnly && Has(tip.strTextTitle) && Has(tip.strText))
        return flags | kADTip2BodyText | kADTip2TitleLink;
    if (tip.nTipType == kPictureOnly) return flags | kADTip2Picture;
    return 0;
}

void CTipMessage2Display::ShowNext() {
    if (m_state != kNoTip) return;
    // The callback's answer decides what becomes of the tip. One answered with kKept stays in its
    // place: if "Waiting" fails to get a window and "Second" arrives later, "Waiting" still shows
    // first.
    m_queue.ShowFirstReady([this](const TipMessage2Info& tip) {
        const uint32_t flags = ContentFlagsOf(tip);
        if (flags == 0) {
            // Passed over on every later walk it would stay for good: it goes now.
            LogError(u"TipMessage Type invalid");
            return TipWalk::kDropped;
        }
        // A tick left over from the previous tip must not opt the player out when this one closes.
        m_optOutTicked = false;
        if (!MakeWindow() || !MakeProvider(flags, tip)) {
            LogError(u"UI create error:CreateSkinADTip or CreateADTipUIProvider");
            // A half-built tip is not reused: the next one starts from a fresh window and provider.
            TakeDownTip(0);
            return TipWalk::kKept;
        }
        ShowWindowFor(tip.nDuration);
        return TipWalk::kShown;
    });
}

bool CTipMessage2Display::MakeProvider(uint32_t flags, const TipMessage2Info& tip) {
    // A provider that is still held is initialised again with the new tip. A new one is observed
    // before Initialize, so its events already have a listener.
    if (!m_provider) {
        IADTip2UIProvider* provider = nullptr;
        if (!CreateModuleObject(kModuleName, kADTip2UIProviderClassId, provider)) return false;
        m_provider.Reset(HostContext(), provider);
        (void)m_providerEvents.Observe(provider);
    }
    ADTip2Params params;
    params.nTipType = tip.nTipType;
    params.pszCaption = tip.strCaption.c_str();
    params.pszText = tip.strText.c_str();
    params.pszTextTitle = tip.strTextTitle.c_str();
    params.pszTextLink = tip.strTextLink.c_str();
    params.pszPicturePath = tip.strPicturePath.c_str();
    params.pszPictureClickUrl = tip.strPictureClickUrl.c_str();
    params.pszButtonText = tip.strButtonText.c_str();
    params.pszButtonUrl = tip.strButtonUrl.c_str();
    return m_provider->Initialize(m_window, flags, &params);
}

// --- The tip ends --------------------------------------------------------------------------------

void CTipMessage2Display::EndTip(EndKind kind) {
    // CloseTip leaves kShowing, so a second click or an end request during the closing is neither
    // reported nor acted on again.
    if (m_state != kShowing) return;
    Report(kind);
    CloseTip();
}

void CTipMessage2Display::CloseTip() {
    // The queue is emptied before the window is asked to close, because the closing leads to the
    // next walk, which would otherwise show a waiting tip to a player who has just opted out.
    if (m_vip && m_optOutTicked) {
        m_queue.Clear();
        WriteVipIgnore();
    }
    // Set before the call below, so that it cannot overwrite the state left by a notification that
    // arrives inside that call.
    m_state = kClosing;
    // The closed notification tidies up, possibly before this call returns.
    if (m_window) (void)m_window->CloseTip();
}

// Reached only through EndTip, so a tip whose display time runs out sends nothing. A click on the
// watch button sends the two values 1 and the service's current time.
void CTipMessage2Display::Report(EndKind kind) {
    auto* stats = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!stats) return;
    LogTrace(u"ReportStaticInfo type is %d", static_cast<int32_t>(kind));
    StatReportInfo report;
    report.Start(kReportId, kReportId);
    report.SetValues({static_cast<int32_t>(kind), static_cast<int32_t>(stats->GetCurrentTime())});
    (void)stats->ReportData(report.data());
}

// --- The VIP's opt-out ---------------------------------------------------------------------------

std::u16string CTipMessage2Display::UserFile() {
    const uint32_t uin = OwnUin();
    std::u16string path;
    if (uin == 0 || !files::MakeUserFilePath(uin, kUserFile, path, files::OwnerLog(this))) return {};
    return path;
}

// Gives -1 when there is no user file or no key. Only 1 silences the tips, so an unknown player
// still sees them.
int64_t CTipMessage2Display::ReadVipIgnore() {
    const std::u16string path = UserFile();
    if (path.empty()) return -1;
    return files::ReadProfileInt64(path.c_str(), kIgnoreSection, kIgnoreKey, -1, files::OwnerLog(this));
}

// Stores the 1 that OnTipMessage compares with; the file is created first so that the key has
// somewhere to go. Without a known player nothing is written.
void CTipMessage2Display::WriteVipIgnore() {
    const std::u16string path = UserFile();
    if (path.empty()) return;
    (void)files::CreateUtf8FileIfMissing(path.c_str());
    (void)files::WriteProfileInt(path.c_str(), kIgnoreSection, kIgnoreKey, 1, files::OwnerLog(this));
}
