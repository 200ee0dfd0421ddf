#include "sysmsg/webgametip/CSNSWebGameTipMessageDisplay.h"

#include "core/files/FileOperator.h"
#include "core/files/HostPath.h"
#include "core/files/TINIFileManipulate.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IStatReportCenter.h"
#include "platform/sdk/StatReportInfo.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

namespace {

constexpr uint32_t kShownKind = 0;

std::u16string TextOf(const char16_t* text) { return text ? text : u""; }

}  // namespace

CSNSWebGameTipMessageDisplay::~CSNSWebGameTipMessageDisplay() { TakeDownTip(0); }

bool CSNSWebGameTipMessageDisplay::Initialize(HWND, ISystemMessageController* control) {
    if (!control) return false;
    if (!m_quit.Subscribe(HostContext(), kProcessQuitEventId, kQuitParameter)) return false;
    (void)m_controlEvents.Observe(ProducerOf(control));
    m_control = control;
    HearDownloadCentre(m_downloadEvents);
    return true;
}

void CSNSWebGameTipMessageDisplay::Finalize() {
    m_controlEvents.Reset();
    m_downloadEvents.Reset();
    m_control = nullptr;
    TakeDownTip(0);
    m_state = kNoTip;
    m_queue.Clear();
    m_quit.Reset();
    LogTrace(u"Finalize()");
}

// --- Notices coming ------------------------------------------------------------------------------

void CSNSWebGameTipMessageDisplay::OnNotice(const SNSWebGameTipEventInfo* info) {
    if (!info) return;
    std::unique_ptr<SNSWebGameTipInfo> tip = BuildTip(*info);
    if (!tip) {
        LogTrace(u"信息不全，无法显示");
        return;
    }
    Queue(std::move(tip));
    ShowNext();
}

std::unique_ptr<SNSWebGameTipInfo> CSNSWebGameTipMessageDisplay::BuildTip(const SNSWebGameTipEventInfo& info) {
    auto tip = std::make_unique<SNSWebGameTipInfo>();
    tip->shGameId = info.shGameId;
    tip->nTipKind = info.nTipKind;
    tip->nSeconds = info.nSeconds;
    tip->strCaption = info.pszCaption && info.pszCaption[0]
                          ? std::u16string(info.pszCaption)
                          : framework_detail::ResourceText(kCaptionStringId).substr(0, kCaptionUnits - 1);
    tip->strButtonText = info.pszButtonText && info.pszButtonText[0] ? std::u16string(info.pszButtonText)
                                                                     : framework_detail::ResourceText(kButtonStringId);
    bool complete = true;
    if (!info.pszButtonUrl) {
        LogTrace(u"watch button's click URL is NULL");
        complete = false;
    }
    tip->strButtonUrl = TextOf(info.pszButtonUrl);
    if (info.nTipKind == 0 || info.nTipKind == 1) {
        if (!info.pszText) {
            LogTrace(u"Tips has text, but Text or TextTitle is NULL");
            complete = false;
        }
        tip->strText = TextOf(info.pszText);
        tip->strTextLink = TextOf(info.pszTextLink);
    }
    if (info.nTipKind == 0 || info.nTipKind == 2) {
        if (!info.pszPictureUrl) {
            LogTrace(u"Tips has picture, but PictureDownloadURL is NULL");
            complete = false;
        }
        tip->strPictureUrl = TextOf(info.pszPictureUrl);
        tip->strPictureClickUrl = TextOf(info.pszPictureClickUrl);
    }
    return complete ? std::move(tip) : nullptr;
}

void CSNSWebGameTipMessageDisplay::Queue(std::unique_ptr<SNSWebGameTipInfo> tip) {
    switch (m_queue.AddWithPicture(std::move(tip), GetGlobalObject<IDownloadCenter>(kDownloadCenterId))) {
        case TipQueued::kQueued:
            break;
        case TipQueued::kBadAddress:
            LogTrace(u"下载url错误，无'/'");
            break;
        case TipQueued::kNotAdded:
            LogError(u"添加下载失败");
            break;
    }
}

void CSNSWebGameTipMessageDisplay::OnDownload(int32_t taskId, int32_t status) {
    if (m_queue.OnDownload(taskId, status, GetGlobalObject<IDownloadCenter>(kDownloadCenterId))) ShowNext();
}

// --- Showing -------------------------------------------------------------------------------------

void CSNSWebGameTipMessageDisplay::ShowNext() {
    if (m_state != kNoTip) return;
    m_queue.ShowFirstReady([this](const SNSWebGameTipInfo& tip) {
        if (tip.nTipKind != kShownKind || tip.strText.empty() || tip.strPicturePath.empty()) {
            // Passed over on every later walk it would stay for good: it goes now.
            LogError(u"TipMessage Type invalid");
            return TipWalk::kDropped;
        }
        m_optOut = false;
        if (!MakeWindow(u"CreateSkinADTip CreateUIObject error", u"CreateSkinADTip Create error") ||
            !MakeProvider(tip)) {
            LogError(u"UI create error:CreateSkinADTip or CreateADTipUIProvider");
            // A half-built tip is not reused: the next one starts from a fresh window and provider.
            TakeDownTip(0);
            return TipWalk::kKept;
        }
        PlaceAndShow(tip);
        LogTrace(u"notice显示完成");
        return TipWalk::kShown;
    });
}

bool CSNSWebGameTipMessageDisplay::MakeProvider(const SNSWebGameTipInfo& tip) {
    if (m_provider) return true;
    ISNSGameUIProvider* provider = nullptr;
    if (!CreateModuleObject(kModuleName, kSNSWebGameUIProviderClassId, provider)) {
        LogError(u"CreateADTip2UIProvider CreateLogicObject error");
        return false;
    }
    m_provider.Reset(HostContext(), provider);
    (void)m_providerEvents.Observe(provider);
    const char16_t* texts[kSNSGameTipTextCount] = {};
    texts[kSNSGameTipKind] = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(tip.nTipKind));
    texts[kSNSGameTipCaption] = tip.strCaption.c_str();
    texts[kSNSGameTipUnused] = tip.strUnused.c_str();
    texts[kSNSGameTipText] = tip.strText.c_str();
    texts[kSNSGameTipTextLink] = tip.strTextLink.c_str();
    texts[kSNSGameTipPicturePath] = tip.strPicturePath.c_str();
    texts[kSNSGameTipPictureUrl] = tip.strPictureClickUrl.c_str();
    texts[kSNSGameTipButtonText] = tip.strButtonText.c_str();
    texts[kSNSGameTipButtonUrl] = tip.strButtonUrl.c_str();
    const uint32_t flags = kSNSGameTipCheckBox | kSNSGameTipPicture | kSNSGameTipTextLinkShown;
    if (!provider->ShowTip(m_window, flags, texts)) {
        LogError(u"CreateADTip2UIProvider Initlize error");
        return false;
    }
    return true;
}

void CSNSWebGameTipMessageDisplay::PlaceAndShow(const SNSWebGameTipInfo& tip) {
    ShowWindowFor(tip.nSeconds);
    LogTrace(u"for test,display already");
    m_shownGameId = tip.shGameId;
}

// --- The tip ends --------------------------------------------------------------------------------

void CSNSWebGameTipMessageDisplay::CloseTip() {
    if (!m_window) return;
    if (m_optOut) {
        // Only a known game is written or counted: -1 is no game.
        if (m_shownGameId != -1) {
            WriteOptOut(m_shownGameId);
            ++m_optOuts[m_shownGameId];
        }
        m_queue.Clear();
        m_optOut = false;
    }
    m_state = kClosing;
    // The closed notification tidies up, possibly before this call returns.
    (void)m_window->CloseTip();
}

// --- The opt-out and its report ------------------------------------------------------------------

void CSNSWebGameTipMessageDisplay::WriteOptOut(int16_t gameId) {
    std::u16string path;
    const uint32_t uin = OwnUin();
    if (uin == 0 || !files::MakeUserFilePath(uin, kUserFile, path, files::OwnerLog(this))) return;
    (void)files::CreateUtf8FileIfMissing(path.c_str());
    const std::u16string key = crt::Format(u"SNSGame%d", static_cast<int32_t>(gameId));
    (void)files::WriteProfileString(path.c_str(), kOptOutSection, key.c_str(), u"0", files::OwnerLog(this));
}

void CSNSWebGameTipMessageDisplay::OnQuit() {
    auto* stats = GetGlobalObject<IStatReportCenter>(kStatReportCenterGlobalId);
    if (!stats) return;
    for (const auto& [gameId, count] : m_optOuts) {
        LogTrace(u"SNSBrowser外部提醒功能上报，设置取消，游戏ID【%d】，操作类型【%d】，次数【%d】",
                 static_cast<int32_t>(gameId), 0, count);
        StatReportInfo report;
        report.Start(kReportId, kReportId);
        report.SetValues({static_cast<int32_t>(OwnUin()), static_cast<int32_t>(gameId), 0, count});
        (void)stats->ReportData(report.data());
    }
}
