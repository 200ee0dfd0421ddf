/*
 * Filters social tip records by type: types 0 and 1 are fired on as an event, while null and other
 * types are dropped.
 */
#include "socialui/tips/CInviteToGameTipMsgControl.h"

#include "socialui/interfaces/SNSSysMessageInfo.h"

void CInviteToGameTipMsgControl::OnSNSSysMessage(const SNSSysMessageInfo* record) {
    if (!record) return;
    const uint32_t type = record->Get<SNSSysMessageInfo::Type>();
    if (type == kSNSTipInviteToGame || type == kSNSTipPlaymateGame)
        FireEvent(&IInviteToGameTipMsgControlEvent::OnInviteToGameTipMessage, record);
}
