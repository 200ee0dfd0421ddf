#pragma once
// The hall's action manager (global 0x70031): things that want the hall's attention at the same
// place (a bubble over the main window's VIP area, say) ask for a call number; the manager calls
// each number back (IActionManagerEvent::OnCallNumber) when it is that number's turn, and the
// asker answers whether it took its turn. The event producer is the object's second part.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kActionManagerGlobalId = 0x70031;

class IActionManager : public IObject, public IEventProducer {
public:
    // 4 to 8: operations the module does not use.
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void RunCalls() = 0;                     // 9: calls the waiting numbers back
    virtual void AddCallNumber(int32_t number) = 0;  // 10: the number waits for its turn
    virtual void Reserved11() {}
    virtual void RemoveCallNumber(int32_t number) = 0;  // 12: the number's turn was taken

protected:
    ~IActionManager() = default;
};

class IActionManagerEvent : public IEvent {
public:
    // A number's turn: result (when not null) takes 2 when the asker took it, 1 when not now.
    virtual void OnCallNumber(int32_t number, int32_t* result) = 0;

protected:
    ~IActionManagerEvent() = default;
};
