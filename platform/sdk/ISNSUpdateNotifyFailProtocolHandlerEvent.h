#pragma once
#include <cstdint>

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the update-fail push handler (0x2002008).
class ISNSUpdateNotifyFailProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // +8 u32 UIN, +12 u16 from group, +14 u16 to group, +16 u16 reason word, +18 wchar[40] nick,
    // +98, +610 and +1122 three wchar[256] texts.
    virtual void OnNotifyUpdateFail(const void* push, uint32_t length) = 0;

protected:
    ~ISNSUpdateNotifyFailProtocolHandlerEvent() = default;
};
