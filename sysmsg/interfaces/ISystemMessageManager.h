#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "sysmsg/interfaces/SystemMessageInfo.h"

constexpr uint32_t kSystemMessageManagerGlobalId = 0x70003;

// The system-message manager (global 0x70003), as the sources of messages reach it. Its further
// operations come with the message pipeline; ReceiveMessage is the entry every source calls.
// The record is the caller's and valid during the call only.
class ISystemMessageManager : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void SetParams(int32_t maxDelaySeconds, int32_t checkIntervalSeconds) = 0;
    virtual void Finalize() = 0;
    virtual void ReceiveMessage(const SystemMessageInfo* message) = 0;
    virtual ~ISystemMessageManager() = default;
};
