#pragma once
// The enter-hall messages (type 1): the control turns each into an event with a parameter record
// built from the message, which the display shows as a hall message box.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kEnterHallMessageControlClassId = 0x9021;

// The record of one enter-hall message. The texts point into the message and are valid during
// the event only: a listener copies what it keeps.
struct EnterHallMessageParams {
    uint32_t nCaptionKind = 0;  // 0 or 1 picks the box's caption; other values show nothing
    uint32_t nStyle = 0;        // the box's style, 1 to 4; other values show nothing
    const char16_t* pszContent = nullptr;
    const char16_t* pszLinkText = nullptr;   // of the hyperlink item, or null
    const char16_t* pszLinkUrl = nullptr;    // of the hyperlink item, or null
    const char16_t* pszButtonUrl = nullptr;  // the command of the button item, or null
    int32_t nParam = 0;                      // handed to the message-box helper
    uint32_t bHandleOkButton = 0;            // 1 when the message has a button item
};

class IEnterHallMessageControlEvent : public IEvent {
public:
    virtual void OnEnterHallMessage(const EnterHallMessageParams* params) = 0;

protected:
    ~IEnterHallMessageControlEvent() = default;
};

// The control's object interface (its message-controller part comes first in the object); it has
// no operations of its own and produces IEnterHallMessageControlEvent.
class IEnterHallMessageControl : public ILogicObject {
public:
    virtual ~IEnterHallMessageControl() = default;
};
