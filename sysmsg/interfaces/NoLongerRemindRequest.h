#pragma once
// The request not to show one offline message again: the caller zeroes it and fills the message's
// kind, id and service types; the offline-message handler fills the constant and the own UIN.
#include <cstdint>

#include "platform/sdk/Record.h"

struct NoLongerRemindRequest : ByteRecord<292> {
    using Constant = RecordField<uint32_t, 260>;  // 32, set by the handler
    using Uin = RecordField<uint32_t, 264>;       // the own UIN, set by the handler
    using MsgKind = RecordField<uint32_t, 268>;
    using MsgId = RecordField<uint32_t, 272>;
    using ServiceType = RecordField<uint32_t, 276>;
    using SubServiceType = RecordField<uint32_t, 280>;
};
static_assert(sizeof(NoLongerRemindRequest) == 292, "NoLongerRemindRequest is 292 bytes");
