/*
 * Filters system messages down to the play-time-limit notices and fires each as one event.
 */
#include "sysmsg/antiindulgence/CAntiIndulgenceMessageControl.h"

#include "sysmsg/interfaces/SystemMessageInfo.h"

void CAntiIndulgenceMessageControl::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kType || message->shItemCount <= 0) return;
    AntiIndulgenceEventInfo info;
    info.shRoomId = static_cast<uint16_t>(message->shParam1);
    info.nSeconds = static_cast<uint32_t>(message->nParam);
    info.pszText = message->szContent;
    // Both pointers borrow from the message, so a listener that keeps the text must copy it.
    info.pszUrl = message->items[0].strText2.c_str();
    FireEvent(&IAntiIndulgenceMessageControlEvent::OnAntiIndulgenceMessage, &info);
}
