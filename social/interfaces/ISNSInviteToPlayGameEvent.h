#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct InviteRequest;
struct PlaymateInfo;

// Events of the invitation object (ISNSInviteToPlayGame), in slot order. Records are valid during
// the call.
class ISNSInviteToPlayGameEvent : public IEvent {
public:
    // An invitation to show; the inviter's record is known.
    virtual void OnNotifyInvite(const InviteRequest* invitation) = 0;
    // The record of an inviter whose invitation was held; its OnNotifyInvite follows at once.
    virtual void OnInviterInfo(const PlaymateInfo* record) = 0;

protected:
    ~ISNSInviteToPlayGameEvent() = default;
};
