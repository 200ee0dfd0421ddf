#pragma once
// Events of the temporary-chat manager (ITelluTempCommunicateManager), in slot order; the chat
// page of the settings window listens to them. The result is valid during the call; the second
// argument is always 1.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct TempTalkLimitResult;

class ITelluTempCommunicateManagerEvent : public IEvent {
public:
    // value: the set-limit answer's result code (0 = done).
    virtual void OnSetTempTalkLimitResult(const TempTalkLimitResult* result, int32_t one) = 0;
    // value: the player's limit; fired only when the query succeeded.
    virtual void OnQueryTempTalkLimitResult(const TempTalkLimitResult* result, int32_t one) = 0;

protected:
    ~ITelluTempCommunicateManagerEvent() = default;
};
