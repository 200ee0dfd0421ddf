#pragma once
// The offline tips (offline messages of kind 1) and the bubble tip (kind 4): the control queues
// them, holds them back while a full-screen program runs, keeps a history to replay and tells its
// display which tip to show now.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"
#include "sysmsg/interfaces/OfflineMessage.h"

constexpr uint32_t kNormalMessageControllerClassId = 0x903b;

class INormalMessageControllerEvent : public IEvent {
public:
    // Show this tip now. The record is valid during the call only (the listener copies it); replay
    // is 1 when the tip comes again from the history.
    virtual void OnShowTask(const OfflineMessage* record, int32_t replay) = 0;
    // 1 when the waiting tips have run out and the mini tip is enabled; 0 just before a tip is shown.
    virtual void OnShowMiniTip(int32_t show) = 0;

protected:
    ~INormalMessageControllerEvent() = default;
};

// The control's object interface (its message-controller part is a further base of the same
// object); it produces INormalMessageControllerEvent. Operations in slot order after ILogicObject's.
class INormalMessageController : public ILogicObject {
public:
    // The display reports that the offline tip on screen has ended.
    virtual void ShowTaskEnd() = 0;
    // Shows the next tip of the history again.
    virtual void ShowNextVipTip() = 0;
    virtual ~INormalMessageController() = default;
};
