#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the other players' avatar handler (0x2002011).
class IRequestOthersAvatarProfileProtocolEvent : public IQuilletProtocolHandlerEvent {
public:
    // answer: an OthersAvatarAnswerRecord of `length` bytes (null possible), valid during the call.
    virtual void OnResponseAvatarProfile(const void* answer, uint32_t length) = 0;

protected:
    ~IRequestOthersAvatarProfileProtocolEvent() = default;
};
