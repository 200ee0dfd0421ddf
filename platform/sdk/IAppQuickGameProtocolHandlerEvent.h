#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the quick-game handler (0x2002056).
class IAppQuickGameProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // answer: a QuickGameAnswerRecord of `length` bytes (null possible), valid during the call.
    virtual void OnGetQuickGameInfo(const void* answer, uint32_t length) = 0;

protected:
    ~IAppQuickGameProtocolHandlerEvent() = default;
};
