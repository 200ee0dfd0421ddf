#include "sysmsg/comusertip/CComUserTipMessageDisplay.h"

#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "sysmsg/common/TipWindow.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

CComUserTipMessageDisplay::~CComUserTipMessageDisplay() {
    TakeDownTip(0);
    m_frame.Release(*this);
}

bool CComUserTipMessageDisplay::Initialize(HWND, ISystemMessageController* control) {
    m_control = control;
    if (control) (void)m_controlEvents.Observe(ProducerOf(control));
    if (!m_timer) {
        IInterval2* timer = nullptr;
        if (!CreateInterval(timer) || !timer) return false;
        m_timer.Reset(timer);
    }
    return true;
}

void CComUserTipMessageDisplay::Finalize() {
    m_timer.Reset();
    m_controlEvents.Reset();
    m_identoEvents.Reset();
    m_control = nullptr;
    TakeDownTip(0);
    m_state = kNoTip;
    m_queue.Clear();
    m_frame.Release(*this);
    LogTrace(u"Finalize end");
}

// --- Tips coming ---------------------------------------------------------------------------------

void CComUserTipMessageDisplay::OnTipMessage(const ComUserTipEventInfo* info) {
    if (!info) return;
    if (!m_identoLooked) {
        m_identoLooked = true;
        // Without the own-player manager the ready flag stays 0: no tip shows.
        if (auto* idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
            (void)m_identoEvents.Observe(idento);
            // A borrowed global: a manager the hall has let go by the Finalize is not touched.
            m_identoEvents.RemoveOnlyIf([this](IEventProducer* source) {
                auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
                return manager && ProducerOf(manager) == source;
            });
            m_ready = idento->IsIdentoReady();
        }
    }
    auto tip = std::make_unique<ComUserTipInfo>();
    tip->nSeconds = info->nSeconds;
    tip->texts[kComUserTipTitle] = info->pszTitle && info->pszTitle[0]
                                       ? std::u16string(info->pszTitle)
                                       : framework_detail::ResourceText(kTitleStringId).substr(0, kTitleUnits - 1);
    tip->texts[kComUserTipLinkText] = info->pszLinkText ? info->pszLinkText : u"";
    tip->texts[kComUserTipLinkUrl] = info->pszLinkUrl ? info->pszLinkUrl : u"";
    m_queue.Add(std::move(tip));
    m_showTime = true;
    ShowNext();
}

void CComUserTipMessageDisplay::OnIdentoReady() {
    m_ready = true;
    ShowNext();
}

// --- Showing -------------------------------------------------------------------------------------

void CComUserTipMessageDisplay::ShowNext() {
    if (!m_ready || !m_showTime) {
        LogTrace(u"Idento is not ready or not the show time");
        return;
    }
    if (m_state != kNoTip) return;
    m_queue.ShowFirstReady([this](const ComUserTipInfo& tip) {
        if (!MakeWindow() || !MakeProvider(tip)) {
            LogError(u"UI create error: CreateSkinADTip");
            // A half-built tip is not reused: the next one starts from a fresh window and provider.
            TakeDownTip(0);
            return TipWalk::kKept;
        }
        PlaceTipWindow(m_window, TipWindowPlace{kTipWidth, kTipHeight, kRightOffset, kBottomOffset}, tip.nSeconds);
        m_state = kShowing;
        (void)m_window->ShowWindow();
        return TipWalk::kShown;
    });
}

bool CComUserTipMessageDisplay::MakeWindow() {
    if (m_window) return true;
    ISkinADTip* window = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinADTip, window)) return false;
    if (!window->CreateTip(kTipWidth, kTipHeight)) {
        (void)ReleaseUIObject(window);
        return false;
    }
    m_window = window;
    window->SetUpTip();
    window->SetTipValue(kTipValue);
    (void)m_windowEvents.Observe(window);
    m_frame.Apply(*this, window);
    return true;
}

bool CComUserTipMessageDisplay::MakeProvider(const ComUserTipInfo& tip) {
    if (m_provider) return true;
    IComUserTipUIProvider* provider = nullptr;
    if (!CreateModuleObject(kModuleName, kComUserTipUIProviderClassId, provider)) return false;
    m_provider.Reset(HostContext(), provider);
    (void)m_providerEvents.Observe(provider);
    const char16_t* texts[kComUserTipTextCount] = {};
    for (size_t i = 0; i < kComUserTipTextCount; ++i) texts[i] = tip.texts[i].c_str();
    return provider->ShowTip(m_window, texts);
}

// --- The tip ends --------------------------------------------------------------------------------

void CComUserTipMessageDisplay::CloseTip() {
    if (m_state != kShowing || !m_window) return;
    m_state = kClosing;
    // The closed notification tidies up, possibly before this call returns.
    (void)m_window->CloseTip();
}

void CComUserTipMessageDisplay::OnTipClosed(ISkinADTip* tip) {
    if (!tip || tip != m_window) return;
    m_state = kNoTip;
    // Inside the window's own event: the window and provider go once it has returned.
    TakeDownTip(1);
    ShowNext();
}

void CComUserTipMessageDisplay::TakeDownTip(uint32_t releaseFlag) {
    m_providerEvents.Reset();
    if (IComUserTipUIProvider* provider = m_provider.Detach()) {
        provider->CloseTip();
        (void)ReleaseObject(provider, releaseFlag);
    }
    ISkinADTip* window = m_window;
    m_window = nullptr;
    if (!window) return;
    m_windowEvents.Reset();
    (void)window->DestroyTip();
    (void)ReleaseUIObject(window, releaseFlag);
}
