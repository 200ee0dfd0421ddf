#pragma once
// The common user tips (type 18): the control turns each into an event with the title and the
// first item's link, which the display queues and shows in a skinned tip window.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kComUserTipMessageControlClassId = 0x9035;

// The record of one common user tip. The texts point into the message and are valid during the
// event only: a listener copies what it keeps.
struct ComUserTipEventInfo {
    int32_t nSeconds = 0;                   // how long the tip stays; 0 or less: no limit
    const char16_t* pszTitle = nullptr;     // null when the message has none
    const char16_t* pszLinkText = nullptr;  // of the first item
    const char16_t* pszLinkUrl = nullptr;   // of the first item: a web address or a command
};

class IComUserTipMessageControlEvent : public IEvent {
public:
    virtual void OnComUserTipMessage(const ComUserTipEventInfo* info) = 0;

protected:
    ~IComUserTipMessageControlEvent() = default;
};

// The control's object interface (its message-controller part comes first in the object); it has
// no operations of its own and produces IComUserTipMessageControlEvent.
class IComUserTipMessageControl : public ILogicObject {
public:
    virtual ~IComUserTipMessageControl() = default;
};
