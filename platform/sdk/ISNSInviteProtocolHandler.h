#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The invitation handler of Wendrop.dll (0x200200d), put into the social host. Invitations are
// sent without waiting: no answer comes back, so its sinks (ISNSInviteProtocolHandlerEvent) hear
// only time-outs.
class ISNSInviteProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 20-byte invite record, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSInviteProtocolHandler() = default;
};

constexpr uint32_t kSNSInviteHandlerClassId = 0x200200d;
