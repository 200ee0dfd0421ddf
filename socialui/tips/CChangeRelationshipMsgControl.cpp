#include "socialui/tips/CChangeRelationshipMsgControl.h"

#include "socialui/interfaces/SNSSysMessageInfo.h"

void CChangeRelationshipMsgControl::OnSNSSysMessage(const SNSSysMessageInfo* record) {
    if (!record) return;
    const uint32_t type = record->Get<SNSSysMessageInfo::Type>();
    if (type >= kSNSTipFriendAdded && type <= kSNSTipNotice8)
        FireEvent(&IChangeRelationMagControlEvent::OnChangeRelationshipMessage, record);
}
