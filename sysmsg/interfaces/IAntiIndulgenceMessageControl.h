#pragma once
// The play-time-limit notices (type 17): the control turns each into an event whose record names
// the room, how long the notice stays, its text and its link; the display lays a bar with them
// over every window of the game played in that room.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kAntiIndulgenceMessageControlClassId = 0x9031;

// The record of one notice. The texts point into the message and are valid during the event
// only: a listener copies what it keeps.
struct AntiIndulgenceEventInfo {
    uint16_t shRoomId = 0;              // the room the game is played in
    uint32_t nSeconds = 0;              // how long the notice stays
    const char16_t* pszText = nullptr;  // the notice
    const char16_t* pszUrl = nullptr;   // the link's address and text
};

class IAntiIndulgenceMessageControlEvent : public IEvent {
public:
    virtual void OnAntiIndulgenceMessage(const AntiIndulgenceEventInfo* info) = 0;

protected:
    ~IAntiIndulgenceMessageControlEvent() = default;
};

// The control's object interface (its message-controller part comes first in the object); it has
// no operations of its own and produces IAntiIndulgenceMessageControlEvent.
class IAntiIndulgenceMessageControl : public ILogicObject {
public:
    virtual ~IAntiIndulgenceMessageControl() = default;
};
