#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The messenger-friend group handler of Wendrop.dll (0x2002010), one shared handler of the social
// link, found by the name "QUILLET_REQUEST_TELLU_GROUP_PROTOCOL". Its sinks implement
// ISNSRequestTelluGroupProtocolHandlerEvent.
class ISNSRequestTelluGroupProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: kTelluGroupRequestSize bytes (u32 own UIN, u16 kind, u16 0), copied; false for null.
    virtual bool SendRequest(const void* request, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISNSRequestTelluGroupProtocolHandler() = default;
};

constexpr uint32_t kRequestTelluGroupHandlerClassId = 0x2002010;
constexpr uint32_t kTelluGroupRequestSize = 8;
// The answer record: the kind at 8, groups from 12, the friend count at 13214 and 1024 friend
// entries of 16 bytes from 13216.
constexpr uint32_t kTelluGroupAnswerSize = 13216 + 16 * 1024;
