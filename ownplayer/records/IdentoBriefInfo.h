#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The brief own record the manager derives from the login data (copied out by GetBaseBlock128).
struct IdentoBriefInfo : ByteRecord<128> {
    using Uin = RecordField<uint32_t, 4>;
    using FaceId = RecordField<uint32_t, 8>;
    using SummaryCount = RecordField<uint32_t, 12>;
    using SexOneFlag = RecordField<uint32_t, 16>;
    using LoginFlag15 = RecordField<uint32_t, 20>;
    using GameVip = RecordField<uint32_t, 24>;
    using NickName = RecordText<28, 50>;
};
static_assert(sizeof(IdentoBriefInfo) == 128, "IdentoBriefInfo is 128 bytes");
