#include "sysmsg/comusertip/CComUserTipMessageDisplay.h"

#include <memory>
#include <string>
#include <utility>

#include "sysmsg/interfaces/ISystemMessageController.h"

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
    m_control = nullptr;
    EndTips();
    LogTrace(u"Finalize end");
}

// --- Tips coming ---------------------------------------------------------------------------------

void CComUserTipMessageDisplay::OnTipMessage(const ComUserTipEventInfo* info) {
    if (!info) return;
    LookUpIdento();
    auto tip = std::make_unique<ComUserTipInfo>();
    tip->nSeconds = info->nSeconds;
    tip->texts[kComUserTipTitle] = info->pszTitle && info->pszTitle[0]
                                       ? std::u16string(info->pszTitle)
                                       : framework_detail::ResourceText(kTitleStringId).substr(0, kTitleUnits - 1);
    tip->texts[kComUserTipLinkText] = info->pszLinkText ? info->pszLinkText : u"";
    tip->texts[kComUserTipLinkUrl] = info->pszLinkUrl ? info->pszLinkUrl : u"";
    Queue(std::move(tip));
}

bool CComUserTipMessageDisplay::ShowOn(IComUserTipUIProvider& provider, ISkinADTip* window, const ComUserTipInfo& tip) {
    const char16_t* texts[kComUserTipTextCount] = {};
    for (size_t i = 0; i < kComUserTipTextCount; ++i) texts[i] = tip.texts[i].c_str();
    return provider.ShowTip(window, texts);
}
