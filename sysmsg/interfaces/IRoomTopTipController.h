#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kRoomTopTipControllerClassId = 0x9016;

// The room top tips (type 2): the control keeps every tip and hands them to the advertisement
// strip of the game rooms the user enters. Its object interface has no operations of its own (its
// message-controller part comes first in the object).
class IRoomTopTipController : public ILogicObject {
public:
    virtual ~IRoomTopTipController() = default;
};
