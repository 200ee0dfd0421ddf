#pragma once
#include <cstdint>

#include "sysmsg/interfaces/ISystemMessageController.h"

constexpr uint32_t kMsgCenterControllerClassId = 0x903e;

// The control of the hall's message centre: the services, their sub-services and the unread
// counts, kept by the system-message manager for the hall.
class IMsgCenterController : public ISystemMessageController {
public:
    // The sub-service tags of a service (tags needs room for 32); answers their number.
    virtual int32_t GetSubServiceTagNum(uint32_t serviceTag, uint32_t* tags) = 0;
    // The unread messages of one sub-service.
    virtual int32_t GetSubServiceMsgNum(uint32_t serviceTag, uint32_t subServiceTag) = 0;
    // The 64 data bytes of a sub-service, or null.
    virtual const void* GetSubServiceInfo(uint32_t serviceTag, uint32_t subServiceTag) = 0;
    // Keeps the service's unread messages as read in the player's own settings.
    virtual void SetSubServiceRead(uint32_t serviceTag) = 0;
    // Non-zero once the service had a message the player has not seen.
    virtual uint32_t HasNewMessage(uint32_t serviceTag) = 0;

protected:
    ~IMsgCenterController() = default;
};
