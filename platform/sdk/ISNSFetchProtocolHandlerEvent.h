#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the relationship fetch handler (0x2002004).
class ISNSFetchProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // The player's groups: +0 i16 number of groups, +4 1704-byte group records. The bytes are
    // the server's and valid during the call only; the receiver checks counts against length.
    virtual void OnFetchRelationshipResult(const void* answer, uint32_t length) = 0;

protected:
    ~ISNSFetchProtocolHandlerEvent() = default;
};
