#pragma once
// The web-game notices (type 19): the control turns each into an event with a record built from
// the message, which the display queues and shows in a skinned tip window.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSNSWebGameTipMessageControlClassId = 0x9039;

// The record of one notice. The texts point into the message, null when missing or empty, and are
// valid during the event only: a listener copies what it keeps.
struct SNSWebGameTipEventInfo {
    int16_t shGameId = 0;
    uint32_t nTipKind = 0;  // 0 text and picture, the only kind shown
    const char16_t* pszCaption = nullptr;
    const char16_t* pszText = nullptr;
    const char16_t* pszTextLink = nullptr;         // of the text item
    const char16_t* pszPictureUrl = nullptr;       // of the picture item: where to download it from
    const char16_t* pszPictureClickUrl = nullptr;  // of the picture item
    const char16_t* pszButtonText = nullptr;       // of the button item: the watch button's caption
    const char16_t* pszButtonUrl = nullptr;        // of the button item: the watch button's command
    int32_t nSeconds = 0;                          // display time; 0 or less: none
};

class ISNSWebGameTipMessageControlEvent : public IEvent {
public:
    virtual void OnSNSWebGameTipMessage(const SNSWebGameTipEventInfo* info) = 0;

protected:
    ~ISNSWebGameTipMessageControlEvent() = default;
};

// The control's object interface (its message-controller part comes first in the object); it has
// no operations of its own and produces ISNSWebGameTipMessageControlEvent.
class ISNSWebGameTipMessageControl : public ILogicObject {
public:
    virtual ~ISNSWebGameTipMessageControl() = default;
};
