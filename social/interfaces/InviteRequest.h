#pragma once
// An invitation to play as the social user interface fills it for ISNSCrossQuery::InviteToPlay
// and receives it back in ISNSCrossQueryEvent::OnNotifyInvite. The social system passes the four
// place words through unchanged and reads none of them.
#include <cstdint>

#include "platform/sdk/Record.h"

struct InviteRequest : ByteRecord<12> {
    using Uin = RecordField<uint32_t, 0>;  // the invitee when sending, the inviter when received
    using Place = RecordArray<uint16_t, 4, 4>;
};
static_assert(sizeof(InviteRequest) == 12, "InviteRequest is 12 bytes");
