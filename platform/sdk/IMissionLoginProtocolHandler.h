#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/Record.h"

// The mission login request: the own UIN and the running hall version.
struct MissionLoginRecord : ByteRecord<8> {
    using Uin = RecordField<uint32_t, 0>;
    using HallVersion = RecordField<uint32_t, 4>;
};
static_assert(sizeof(MissionLoginRecord) == 8, "MissionLoginRecord is 8 bytes");

// The mission-login handler of Wendrop.dll (0x200201d), put into the social host. Sinks implement
// IMissionLoginProtocolHandlerEvent.
class IMissionLoginProtocolHandler : public IQuilletProtocolHandler {
public:
    // The record is copied during the call; false for null.
    virtual bool SendRequest(const MissionLoginRecord* record, uint32_t timeoutMilliseconds) = 0;

protected:
    ~IMissionLoginProtocolHandler() = default;
};

constexpr uint32_t kMissionLoginHandlerClassId = 0x200201d;
