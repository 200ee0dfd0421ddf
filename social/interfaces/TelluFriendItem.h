#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// One messenger friend as ISNSTelluFriendProvider::GetFriends hands it out: the UIN and two
// bytes set to 0; the last two bytes stay as the caller had them.
struct TelluFriendItem : ByteRecord<8> {
    using Uin = RecordField<uint32_t, 0>;
    using Byte4 = RecordField<uint8_t, 4>;
    using Byte5 = RecordField<uint8_t, 5>;
};
static_assert(sizeof(TelluFriendItem) == 8, "TelluFriendItem is 8 bytes");
