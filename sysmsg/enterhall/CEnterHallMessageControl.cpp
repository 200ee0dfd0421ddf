#include "sysmsg/enterhall/CEnterHallMessageControl.h"

#include <algorithm>

EnterHallMessageParams CEnterHallMessageControl::ParamsOf(const SystemMessageInfo& message) {
    EnterHallMessageParams params;
    params.nCaptionKind = message.nSubType;
    params.nStyle = message.nStyle;
    params.nParam = message.nParam;
    params.pszContent = message.szContent;
    // The first two items, skipped kinds counting; a later item of a kind overwrites an earlier one.
    const size_t count = message.shItemCount > 0 ? static_cast<size_t>(message.shItemCount) : 0;
    const size_t looked = std::min({count, kItemsLookedAt, SystemMessageInfo::kMaxItems});
    for (size_t i = 0; i < looked; ++i) {
        const SystemMessageItem& item = message.items[i];
        if (item.nKind == kButtonItem) {
            params.pszButtonUrl = item.strText2.c_str();
            params.bHandleOkButton = 1;
        } else if (item.nKind == kLinkItem) {
            params.pszLinkUrl = item.strText2.c_str();
            params.pszLinkText = item.strText1.c_str();
        }
    }
    return params;
}

void CEnterHallMessageControl::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kType) return;
    const EnterHallMessageParams params = ParamsOf(*message);
    FireEvent(&IEnterHallMessageControlEvent::OnEnterHallMessage, &params);
}
