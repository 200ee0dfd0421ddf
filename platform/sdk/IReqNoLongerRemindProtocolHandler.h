#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The do-not-remind handler of Wendrop.dll (0x2002039), put into the social host: it asks the
// server not to show one offline message again. Its answer is not listened to.
class IReqNoLongerRemindProtocolHandler : public IQuilletProtocolHandler {
public:
    // record: the 292-byte do-not-remind request, copied during the call.
    virtual int32_t SendRequest(const void* record, uint32_t length, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IReqNoLongerRemindProtocolHandler() = default;
};

constexpr uint32_t kReqNoLongerRemindHandlerClassId = 0x2002039;
