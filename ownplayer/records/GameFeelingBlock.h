#pragma once
#include "platform/sdk/Record.h"

// The 108-byte game-feeling block of the avatar profile; the module carries it unread.
struct GameFeelingBlock : ByteRecord<108> {
    using Text = RecordText<4, 51>;
};
static_assert(sizeof(GameFeelingBlock) == 108, "GameFeelingBlock is 108 bytes");
