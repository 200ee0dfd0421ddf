#pragma once
// One group's count of ranked members for one game type, a record of a cross-server answer.
#include <cstdint>

#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "platform/sdk/Record.h"

struct GroupCountRecord : ByteRecord<6> {
    using GroupId = RecordField<uint16_t, 0>;
    using GameType = RecordField<uint16_t, 2>;
    using Count = RecordField<uint16_t, 4>;
};
static_assert(sizeof(GroupCountRecord) == kCrossSvrGroupCountRecordSize, "GroupCountRecord is 6 bytes");
