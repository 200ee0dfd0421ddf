#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The match-information sync handler of Wendrop.dll (0x200c01a), put into the social host. Sinks implement
// ISyncChampionshipMatchInfoProtocolHandlerEvent.
class ISyncChampionshipMatchInfoProtocolHandler : public IQuilletProtocolHandler {
public:
    // request: the room's record, in the hall's protocol library's layout, sent as it is; word:
    // the room's second argument, passed on unchanged.
    virtual int32_t SendRequest(const void* request, uint32_t word, uint32_t timeoutMilliseconds) = 0;

protected:
    ~ISyncChampionshipMatchInfoProtocolHandler() = default;
};

constexpr uint32_t kSyncChampionshipMatchInfoHandlerClassId = 0x200c01a;
