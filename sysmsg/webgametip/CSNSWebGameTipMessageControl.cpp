/*
 * Turns a type-19 system message into one event record and fires it to the sinks, ignoring null
 * and other types. The record copies the numbers but only points at the texts, so it is good only
 * as long as the message.
 */
#include "sysmsg/webgametip/CSNSWebGameTipMessageControl.h"

#include <algorithm>
#include <string>

#include "sysmsg/interfaces/SystemMessageInfo.h"

namespace {

// Null and empty text both become null, so a sink has one case to test for.
const char16_t* TextOrNull(const char16_t* text) { return text && text[0] ? text : nullptr; }

// A non-empty text overwrites what an earlier item of the kind gave; an empty one keeps it.
void Take(const char16_t*& field, const std::u16string& text) {
    if (!text.empty()) field = text.c_str();
}

}  // namespace

SNSWebGameTipEventInfo CSNSWebGameTipMessageControl::InfoOf(const SystemMessageInfo& message) {
    SNSWebGameTipEventInfo info;
    info.shGameId = message.shParam1;
    info.nTipKind = message.nSubType;
    info.pszCaption = TextOrNull(message.szTitle);
    info.pszText = TextOrNull(message.szContent);
    info.nSeconds = message.nParam;
    // A negative count becomes 0; cast directly it would turn into a huge size.
    const size_t count = message.shItemCount > 0 ? static_cast<size_t>(message.shItemCount) : 0;
    // A count of 5 still looks at three items at most, and never past the array.
    const size_t looked = std::min({count, kItemsLookedAt, SystemMessageInfo::kMaxItems});
    for (size_t i = 0; i < looked; ++i) {
        const SystemMessageItem& item = message.items[i];
        if (item.nKind == kButtonItem) {
            Take(info.pszButtonText, item.strText1);
            Take(info.pszButtonUrl, item.strText2);
        } else if (item.nKind == kTextItem) {
            Take(info.pszTextLink, item.strText2);
        } else if (item.nKind == kPictureItem) {
            Take(info.pszPictureUrl, item.strText1);
            Take(info.pszPictureClickUrl, item.strText2);
        }
    }
    return info;
}

void CSNSWebGameTipMessageControl::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kType) return;
    const SNSWebGameTipEventInfo info = InfoOf(*message);
    LogTrace(u"收到notice，开始显示，gameid:%d", static_cast<int32_t>(info.shGameId));
    // The record is a local, so a sink must copy what it wants to keep.
    FireEvent(&ISNSWebGameTipMessageControlEvent::OnSNSWebGameTipMessage, &info);
}
