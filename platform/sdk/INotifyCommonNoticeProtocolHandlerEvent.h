#pragma once

#include "platform/sdk/IQuilletProtocolHandlerEvent.h"

// Sink of the common-notice handler (0x200202d).
class INotifyCommonNoticeProtocolHandlerEvent : public IQuilletProtocolHandlerEvent {
public:
    // notice: kCommonNoticeRecordSize bytes (INotifyCommonNoticeProtocolHandler.h), valid during
    // the call.
    virtual void OnNotifyCommonNotice(const void* notice) = 0;

protected:
    ~INotifyCommonNoticeProtocolHandlerEvent() = default;
};
