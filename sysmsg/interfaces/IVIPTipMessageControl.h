#pragma once
// The VIP tips (type 16): the control turns each into an event with a record built from the
// message's first five items, which the display queues and shows in a skinned tip window.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kVIPTipMessageControlClassId = 0x902e;

// The record of one VIP tip. The texts point into the message, null when missing or empty, and
// are valid during the event only: a listener copies what it keeps. Item 5 comes before item 4.
struct VIPTipParams {
    int32_t nDuration = 0;  // seconds until the tip closes; 0 or less keeps it
    const char16_t* pszCaption = nullptr;
    const char16_t* pszText1 = nullptr;  // the headline link's text and address (both required)
    const char16_t* pszUrl1 = nullptr;
    const char16_t* pszText2 = nullptr;  // items 2 to 5: text optional, address required
    const char16_t* pszUrl2 = nullptr;
    const char16_t* pszText3 = nullptr;
    const char16_t* pszUrl3 = nullptr;
    const char16_t* pszText5 = nullptr;
    const char16_t* pszUrl5 = nullptr;
    const char16_t* pszText4 = nullptr;
    const char16_t* pszUrl4 = nullptr;
};

class IVIPTipMessageControlEvent : public IEvent {
public:
    virtual void OnVIPTipMessage(const VIPTipParams* params) = 0;

protected:
    ~IVIPTipMessageControlEvent() = default;
};

// The control's object interface (its message-controller part comes first in the object); it has
// no operations of its own and produces IVIPTipMessageControlEvent.
class IVIPTipMessageControl : public ILogicObject {
public:
    virtual ~IVIPTipMessageControl() = default;
};
