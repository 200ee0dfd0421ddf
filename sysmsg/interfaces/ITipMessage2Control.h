#pragma once
// The tip messages (type 15): the control turns each into an event with a parameter record built
// from the message, which the display queues and shows in a skinned tip window.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kTipMessage2ControlClassId = 0x902a;

// The record of one tip message. The texts point into the message, null when missing or empty,
// and are valid during the event only: a listener copies what it keeps.
struct TipMessage2Params {
    uint32_t nTipType = 0;  // 0 text and picture, 1 text only, 2 picture only
    const char16_t* pszCaption = nullptr;
    const char16_t* pszText = nullptr;
    const char16_t* pszTextTitle = nullptr;        // of the text item
    const char16_t* pszTextLink = nullptr;         // of the text item
    const char16_t* pszPictureUrl = nullptr;       // of the picture item: where to download it from
    const char16_t* pszPictureClickUrl = nullptr;  // of the picture item
    const char16_t* pszButtonText = nullptr;       // of the button item: the watch button's caption
    const char16_t* pszButtonUrl = nullptr;        // of the button item: the watch button's command
    int32_t nDuration = 0;                         // seconds until the tip closes; 0 or less keeps it
};

class ITipMessage2ControlEvent : public IEvent {
public:
    virtual void OnTipMessage2(const TipMessage2Params* params) = 0;

protected:
    ~ITipMessage2ControlEvent() = default;
};

// The control's object interface (its message-controller part comes first in the object); it has
// no operations of its own and produces ITipMessage2ControlEvent.
class ITipMessage2Control : public ILogicObject {
public:
    virtual ~ITipMessage2Control() = default;
};
