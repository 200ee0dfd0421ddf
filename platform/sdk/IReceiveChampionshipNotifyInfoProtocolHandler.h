#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The championship-notice handler of Wendrop.dll (0x200c019), put into the social host: it only
// hears the server's championship pushes, which its sinks
// (IReceiveChampionshipNotifyInfoProtocolHandlerEvent) receive.
class IReceiveChampionshipNotifyInfoProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~IReceiveChampionshipNotifyInfoProtocolHandler() = default;
};

constexpr uint32_t kReceiveChampionshipNotifyInfoHandlerClassId = 0x200c019;
