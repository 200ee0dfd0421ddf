#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The completion-push handler of Wendrop.dll (0x2002025): missions and achievements the server
// saw completed. Pushes only. Sinks implement INotifyMissionCompleteProtocalHandlerEvent.
class INotifyMissionCompleteProtocalHandler : public IQuilletProtocolHandler {
protected:
    ~INotifyMissionCompleteProtocalHandler() = default;
};

constexpr uint32_t kNotifyMissionCompleteHandlerClassId = 0x2002025;
