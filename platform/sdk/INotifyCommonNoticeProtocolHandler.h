#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandler.h"

// The common-notice handler of Wendrop.dll (0x200202d): it only hears the social server's common
// notices, which its sinks (INotifyCommonNoticeProtocolHandlerEvent) receive.
class INotifyCommonNoticeProtocolHandler : public IQuilletProtocolHandler {
protected:
    ~INotifyCommonNoticeProtocolHandler() = default;
};

constexpr uint32_t kNotifyCommonNoticeHandlerClassId = 0x200202d;
// The handler hands over whole notice records of this size: an 8-byte head, the u16 type at 8,
// the u16 payload length at 10 and the payload from 12.
constexpr uint32_t kCommonNoticeRecordSize = 2048;
