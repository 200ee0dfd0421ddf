#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The first-avatar creation request of the role-creation wizard; the manager and its client carry
// it whole, the fields are for the wizard that fills it.
struct CreateAvatarInfo : ByteRecord<1236> {
    using Uin = RecordField<uint32_t, 0>;
    using CreationTime = RecordField<uint32_t, 4>;
    using Gender = RecordField<uint32_t, 8>;
    using PartCount = RecordField<uint16_t, 12>;
    using ModifyMask = RecordField<uint32_t, 1040>;
    using PresentFlag = RecordField<uint32_t, 1044>;
    using GameFeelingMarker = RecordField<int32_t, 1048>;

    static constexpr size_t kPartIdsOffset = 16;        // u32 each, up to byte 1040
    static constexpr size_t kGameFeelingOffset = 1052;  // up to 50 units, not terminated when full
    static constexpr size_t kGameFeelingUnits = 50;
    static constexpr size_t kNickNameOffset = 1156;     // up to 39 units
    static constexpr size_t kNickNameUnits = 39;
};
static_assert(sizeof(CreateAvatarInfo) == 1236, "CreateAvatarInfo is 1236 bytes");
