#pragma once
#include "platform/sdk/IEvent.h"

struct CommonNoticeInfo;

// Events of the hall's feed entry (IOpenSNSSystem), in slot order; records are valid during the
// call.
class IOpenSNSSystemEvent : public IEvent {
public:
    // A common notice of the feed type (3).
    virtual void OnFeedNotice(const CommonNoticeInfo* notice) = 0;
    // The feed proxy's answer (a ConfirmAddFeedAnswer); never null.
    virtual void OnConfirmAddFeedResult(const void* answer) = 0;

protected:
    ~IOpenSNSSystemEvent() = default;
};
