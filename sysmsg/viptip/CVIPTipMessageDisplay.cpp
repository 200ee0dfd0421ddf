#include "sysmsg/viptip/CVIPTipMessageDisplay.h"

#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "sysmsg/common/TipWindow.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

namespace {

std::u16string TextOr(const char16_t* text, uint32_t defaultStringId) {
    return text && text[0] ? std::u16string(text) : framework_detail::ResourceText(defaultStringId);
}
std::u16string TextOf(const char16_t* text) { return text ? text : u""; }

}  // namespace

CVIPTipMessageDisplay::~CVIPTipMessageDisplay() {
    TakeDownTip(0);
    m_frame.Release(*this);
}

bool CVIPTipMessageDisplay::Initialize(HWND, ISystemMessageController* control) {
    m_control = control;
    if (control) (void)m_controlEvents.Observe(ProducerOf(control));
    return true;
}

void CVIPTipMessageDisplay::Finalize() {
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

std::unique_ptr<VIPTipInfo> CVIPTipMessageDisplay::CopyOf(const VIPTipParams& params) {
    auto tip = std::make_unique<VIPTipInfo>();
    tip->nDuration = params.nDuration;
    auto& t = tip->texts;
    t[kVIPTipCaption] = params.pszCaption && params.pszCaption[0]
                            ? std::u16string(params.pszCaption)
                            : framework_detail::ResourceText(kCaptionStringId).substr(0, kCaptionUnits - 1);
    t[kVIPTipText1] = TextOf(params.pszText1);
    t[kVIPTipUrl1] = TextOf(params.pszUrl1);
    t[kVIPTipText2] = TextOr(params.pszText2, kText2StringId);
    t[kVIPTipUrl2] = TextOf(params.pszUrl2);
    t[kVIPTipText3] = TextOr(params.pszText3, kText3StringId);
    t[kVIPTipUrl3] = TextOf(params.pszUrl3);
    t[kVIPTipText5] = TextOr(params.pszText5, kText5StringId);
    t[kVIPTipUrl5] = TextOf(params.pszUrl5);
    t[kVIPTipText4] = TextOr(params.pszText4, kText4StringId);
    t[kVIPTipUrl4] = TextOf(params.pszUrl4);
    return tip;
}

void CVIPTipMessageDisplay::OnTipMessage(const VIPTipParams* params) {
    if (!m_identoLooked) {
        m_identoLooked = true;
        // Without the own-player manager the ready flag stays 0: no VIP tip shows.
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
    if (!params) {
        LogError(u"Message Data error");
        return;
    }
    m_queue.Add(CopyOf(*params));
    m_showTime = true;
    ShowNext();
}

void CVIPTipMessageDisplay::OnIdentoReady() {
    m_ready = true;
    ShowNext();
}

// --- Showing -------------------------------------------------------------------------------------

void CVIPTipMessageDisplay::ShowNext() {
    if (!m_ready || !m_showTime) {
        LogTrace(u"Idento is not ready or not the show time");
        return;
    }
    if (m_state != kNoTip) return;
    m_queue.ShowFirstReady([this](const VIPTipInfo& tip) {
        if (!MakeWindow() || !MakeProvider(tip)) {
            LogError(u"UI create error: CreateSkinADTip");
            // A half-built tip is not reused: the next one starts from a fresh window and provider.
            TakeDownTip(0);
            return TipWalk::kKept;
        }
        PlaceTipWindow(m_window, TipWindowPlace{kTipWidth, kTipHeight, kRightOffset, kBottomOffset}, tip.nDuration);
        m_state = kShowing;
        (void)m_window->ShowWindow();
        return TipWalk::kShown;
    });
}

bool CVIPTipMessageDisplay::MakeWindow() {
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

bool CVIPTipMessageDisplay::MakeProvider(const VIPTipInfo& tip) {
    if (!m_provider) {
        IVIPTipUIProvider* provider = nullptr;
        if (!CreateModuleObject(kModuleName, kVIPTipUIProviderClassId, provider)) return false;
        m_provider.Reset(HostContext(), provider);
        (void)m_providerEvents.Observe(provider);
    }
    const char16_t* texts[kVIPTipTextCount] = {};
    for (size_t i = 0; i < kVIPTipTextCount; ++i) texts[i] = tip.texts[i].c_str();
    return m_provider->Initialize(m_window, texts);
}

// --- The tip ends --------------------------------------------------------------------------------

void CVIPTipMessageDisplay::CloseTip() {
    if (m_state != kShowing || !m_window) return;
    m_state = kClosing;
    // The closed notification tidies up, possibly before this call returns.
    (void)m_window->CloseTip();
}

void CVIPTipMessageDisplay::OnTipClosed(ISkinADTip* tip) {
    if (!tip || tip != m_window) return;
    m_state = kNoTip;
    // Inside the window's own event: the window and provider go once it has returned.
    TakeDownTip(1);
    ShowNext();
}

void CVIPTipMessageDisplay::TakeDownTip(uint32_t releaseFlag) {
    m_providerEvents.Reset();
    if (IVIPTipUIProvider* provider = m_provider.Detach()) {
        provider->Finalize();
        (void)ReleaseObject(provider, releaseFlag);
    }
    ISkinADTip* window = m_window;
    m_window = nullptr;
    if (!window) return;
    m_windowEvents.Reset();
    (void)window->DestroyTip();
    (void)ReleaseUIObject(window, releaseFlag);
}
