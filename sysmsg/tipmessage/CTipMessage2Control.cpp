/*
 * Turns one kind of system message into a flat record of borrowed text pointers and fires it to
 * the event sinks. OnSystemMessage checks the type, then the configuration switch, and only then
 * lets ParamsOf scan the items. Nothing is kept between messages: the record is a local and its
 * texts belong to the message, so a sink that needs them later has to copy them.
 */
#include "sysmsg/tipmessage/CTipMessage2Control.h"

#include <algorithm>
#include <string>

#include "platform/sdk/IClientDataFileAdapter.h"

namespace {

const char16_t* TextOrNull(const char16_t* text) { return text && text[0] ? text : nullptr; }

// A non-empty text overwrites what an earlier item of the kind gave; an empty one keeps it.
void Take(const char16_t*& field, const std::u16string& text) {
    if (!text.empty()) field = text.c_str();
}

}  // namespace

TipMessage2Params CTipMessage2Control::ParamsOf(const SystemMessageInfo& message) {
    TipMessage2Params params;
    params.nTipType = message.nSubType;
    params.pszCaption = TextOrNull(message.szTitle);
    params.pszText = TextOrNull(message.szContent);
    params.nDuration = message.nParam;
    // A negative count becomes 0 before the cast; -1 as size_t would be huge and let the scan read
    // items the message does not claim.
    const size_t count = message.shItemCount > 0 ? static_cast<size_t>(message.shItemCount) : 0;
    const size_t looked = std::min({count, kItemsLookedAt, SystemMessageInfo::kMaxItems});
    for (size_t i = 0; i < looked; ++i) {
        const SystemMessageItem& item = message.items[i];
        if (item.nKind == kButtonItem) {
            Take(params.pszButtonText, item.strText1);
            Take(params.pszButtonUrl, item.strText2);
        } else if (item.nKind == kTextItem) {
            Take(params.pszTextTitle, item.strText1);
            Take(params.pszTextLink, item.strText2);
        } else if (item.nKind == kPictureItem) {
            Take(params.pszPictureUrl, item.strText1);
            Take(params.pszPictureClickUrl, item.strText2);
        }
    }
    return params;
}

void CTipMessage2Control::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kType) return;
    // Without a store this preset of 1 stands, and the tip is dropped.
    int32_t enable = kSwitchDefault;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSwitchSection, kSwitchKey, &enable, kSwitchDefault);
    if (enable == kSwitchDropsTips) return;
    const TipMessage2Params params = ParamsOf(*message);
    FireEvent(&ITipMessage2ControlEvent::OnTipMessage2, &params);
}
