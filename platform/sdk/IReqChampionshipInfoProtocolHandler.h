#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The championship-information handler of Wendrop.dll (0x200c017), put into the social host. Sinks implement
// IReqChampionshipInfoProtocolHandlerEvent.
class IReqChampionshipInfoProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: the room's record, in the hall's protocol library's layout, sent as it is; word:
    // the room's second argument, passed on unchanged.
    virtual int32_t SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IReqChampionshipInfoProtocolHandler() = default;
};

constexpr uint32_t kReqChampionshipInfoHandlerClassId = 0x200c017;
