#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct PlaymateInfo;

// Events of the status proxy (ISNSStatusProxy), in slot order. Records are valid during the call.
class ISNSStatusProxyEvent : public IEvent {
public:
    virtual void OnStatusUpdateBegin() = 0;
    virtual void OnStatusUpdateEnd() = 0;
    // Every status was reset; word: the session's kick word.
    virtual void OnStatusReset(uint32_t word) = 0;
    // The server confirmed flag 1 (the only flag announced) set (added) or cleared.
    virtual void OnSetFlagResult(uint32_t uin, uint32_t flag, bool added) = 0;
    // oldStatus: the playmate's status word before the push; newWord: the push's 32-bit word at
    // byte 4 (the status word with the game count above it).
    virtual void OnNotifyStatus(uint32_t uin, uint32_t oldStatus, uint32_t newWord) = 0;
    // The profile asked for a playmate without social nick has arrived.
    virtual void OnPlaymateInfoArrived(const PlaymateInfo* record) = 0;
    // The playmate's shown nick is ready.
    virtual void OnPlaymateUpdated(uint32_t uin) = 0;

protected:
    ~ISNSStatusProxyEvent() = default;
};
