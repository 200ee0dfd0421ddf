/*
 * Feeds the VIP tips told by the control into the shared tip display and hands a queued tip's
 * texts to the provider that shows it. CopyOf turns the borrowed record into an owned VIPTipInfo
 * before it is queued, since a tip can wait long after its message has gone.
 */
#include "sysmsg/viptip/CVIPTipMessageDisplay.h"

#include <string>

#include "sysmsg/interfaces/ISystemMessageController.h"

namespace {

std::u16string TextOr(const char16_t* text, uint32_t defaultStringId) {
    return text && text[0] ? std::u16string(text) : framework_detail::ResourceText(defaultStringId);
}
std::u16string TextOf(const char16_t* text) { return text ? text : u""; }

}  // namespace

// A null control is accepted: nothing is observed, so no tips come, and the result is still true.
bool CVIPTipMessageDisplay::Initialize(HWND, ISystemMessageController* control) {
    m_control = control;
    if (control) (void)m_controlEvents.Observe(ProducerOf(control));
    return true;
}

void CVIPTipMessageDisplay::Finalize() {
    // The control's events are cut off first, so no new tip can be queued while EndTips clears up.
    m_controlEvents.Reset();
    m_control = nullptr;
    EndTips();
    LogTrace(u"Finalize end");
}

// --- Tips coming ---------------------------------------------------------------------------------

std::unique_ptr<VIPTipInfo> CVIPTipMessageDisplay::CopyOf(const VIPTipParams& params) {
    auto tip = std::make_unique<VIPTipInfo>();
    tip->nDuration = params.nDuration;
    auto& t = tip->texts;
    // Only the default caption is cut, to 127 characters; one that came with the message is taken
    // whole.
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
    LookUpIdento();
    if (!params) {
        LogError(u"Message Data error");
        return;
    }
    Queue(CopyOf(*params));
}

// The array points into the tip's own strings, so the provider must copy what it needs after this
// call. Its order is that of the kVIPTip indexes.
bool CVIPTipMessageDisplay::ShowOn(IVIPTipUIProvider& provider, ISkinADTip* window, const VIPTipInfo& tip) {
    const char16_t* texts[kVIPTipTextCount] = {};
    for (size_t i = 0; i < kVIPTipTextCount; ++i) texts[i] = tip.texts[i].c_str();
    return provider.Initialize(window, texts);
}
