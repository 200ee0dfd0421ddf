/*
 * Decides whether a system message is a VIP tip and, if so, fires it to the sinks as a record. The
 * cheap checks come first, then the hall's switch, then the record and its completeness. As the
 * record only borrows its strings, a sink that keeps a tip has to copy it during the event.
 */
#include "sysmsg/viptip/CVIPTipMessageControl.h"

#include <string>

#include "platform/sdk/IClientDataFileAdapter.h"

namespace {

// Both overloads turn an empty text into null, so a record has one form for "missing".
const char16_t* TextOrNull(const std::u16string& text) { return text.empty() ? nullptr : text.c_str(); }
const char16_t* TextOrNull(const char16_t* text) { return text && text[0] ? text : nullptr; }
bool Has(const char16_t* text) { return text && text[0]; }

}  // namespace

VIPTipParams CVIPTipMessageControl::ParamsOf(const SystemMessageInfo& message) {
    static_assert(SystemMessageInfo::kMaxItems >= kItemsNeeded, "a VIP tip reads five items");
    VIPTipParams params;
    params.nDuration = message.nParam;
    params.pszCaption = TextOrNull(message.szTitle);
    const auto& items = message.items;
    params.pszText1 = TextOrNull(items[0].strText1);
    params.pszUrl1 = TextOrNull(items[0].strText2);
    params.pszText2 = TextOrNull(items[1].strText1);
    params.pszUrl2 = TextOrNull(items[1].strText2);
    params.pszText3 = TextOrNull(items[2].strText1);
    params.pszUrl3 = TextOrNull(items[2].strText2);
    params.pszText5 = TextOrNull(items[4].strText1);
    params.pszUrl5 = TextOrNull(items[4].strText2);
    params.pszText4 = TextOrNull(items[3].strText1);
    params.pszUrl4 = TextOrNull(items[3].strText2);
    return params;
}

// The caption and texts 2 to 5 may be missing, because the display's CopyOf puts default strings
// in their place.
bool CVIPTipMessageControl::IsComplete(const VIPTipParams& p) {
    return Has(p.pszText1) && Has(p.pszUrl1) && Has(p.pszUrl2) && Has(p.pszUrl3) && Has(p.pszUrl5) && Has(p.pszUrl4);
}

void CVIPTipMessageControl::OnSystemMessage(const SystemMessageInfo* message) {
    // The count is checked before ParamsOf, which reads items[4] unconditionally.
    if (!message || message->nType != kType || message->shItemCount < kItemsNeeded) return;
    // Without a config store the value stays at the default 1, which drops the tip.
    int32_t enable = kSwitchDefault;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSwitchSection, kSwitchKey, &enable, kSwitchDefault);
    if (enable == kSwitchDropsTips) return;
    const VIPTipParams params = ParamsOf(*message);
    if (!IsComplete(params)) return;
    FireEvent(&IVIPTipMessageControlEvent::OnVIPTipMessage, &params);
}
