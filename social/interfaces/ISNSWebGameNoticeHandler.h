#pragma once
// Turns the social server's web-game notices into system messages, subject to a switch per game
// in the hall's configuration store and in the player's own settings file. The hall creates it by
// class id once the social system root is there. Operations in slot order after ILogicObject's.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSNSWebGameNoticeHandlerClassId = 0x90a5;

class ISNSWebGameNoticeHandler : public ILogicObject {
public:
    // Subscribes to the social root's common-notice dispatcher; false without root or dispatcher
    // or when no reader of the notices can be made.
    virtual bool Initialize() = 0;
    virtual void Finalize() = 0;
    virtual ~ISNSWebGameNoticeHandler() = default;
};
