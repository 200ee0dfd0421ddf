#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The championship-control handler of Wendrop.dll (0x200c018), put into the social host. Sinks implement
// IReqChampionshipControlProtocolHandlerEvent.
class IReqChampionshipControlProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: the room's record, in the hall's protocol library's layout, sent as it is; word:
    // the room's second argument, passed on unchanged.
    virtual int32_t SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IReqChampionshipControlProtocolHandler() = default;
};

constexpr uint32_t kReqChampionshipControlHandlerClassId = 0x200c018;
