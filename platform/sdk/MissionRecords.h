#pragma once
// The mission server's answer lists as the mission handlers of Wendrop.dll deliver them: packed,
// little-endian, whole records of these sizes. The counts are the server's and may claim more
// entries than the record holds; readers bound them by the array.
#include <cstdint>

#include "platform/sdk/Record.h"

// One mission's state (40 bytes).
struct OneMissionStatus : ByteRecord<40> {
    using GameId = RecordField<int16_t, 0>;
    using MissionId = RecordField<int16_t, 2>;
    using Status = RecordField<int16_t, 4>;
    using CountValueNum = RecordField<uint16_t, 6>;
    using ConditionValues = RecordArray<int64_t, 8, 4>;
};
static_assert(sizeof(OneMissionStatus) == 40, "OneMissionStatus is 40 bytes");

// The answer to a mission-status request.
struct MissionStatusList : ByteRecord<20496> {
    using Uin = RecordField<uint32_t, 0>;
    using SceneId = RecordField<uint32_t, 4>;
    using GameId = RecordField<int16_t, 12>;
    using Num = RecordField<uint16_t, 14>;
    using Missions = RecordBlock<16, 512 * 40>;
    static constexpr size_t kMaxMissions = 512;
};
static_assert(sizeof(MissionStatusList) == 20496, "MissionStatusList is 20496 bytes");

// One achievement's state (48 bytes).
struct OneAchievementStatus : ByteRecord<48> {
    using AchievementId = RecordField<int16_t, 0>;
    using GameId = RecordField<int16_t, 2>;
    using Finished = RecordField<int8_t, 4>;
    using FinishedTime = RecordField<uint32_t, 8>;
    using CountValueNum = RecordField<uint16_t, 12>;
    using ConditionValues = RecordArray<int64_t, 16, 4>;
};
static_assert(sizeof(OneAchievementStatus) == 48, "OneAchievementStatus is 48 bytes");

// The answer to an achievement request; the proxy matches it to its request by UIN, scene id and
// game id.
struct AchievementStatusList : ByteRecord<24600> {
    using Uin = RecordField<uint32_t, 0>;
    using SceneId = RecordField<uint32_t, 4>;
    using GameId = RecordField<int16_t, 8>;
    using Num = RecordField<uint16_t, 16>;
    using Achievements = RecordBlock<24, 512 * 48>;
    static constexpr size_t kMaxAchievements = 512;
};
static_assert(sizeof(AchievementStatusList) == 24600, "AchievementStatusList is 24600 bytes");

// The answer to a title request; the proxy matches it to its request by UIN, flag and game id.
struct TitleList : ByteRecord<1036> {
    using Uin = RecordField<uint32_t, 0>;
    using Flag = RecordField<uint32_t, 4>;
    using GameId = RecordField<int16_t, 8>;
    using Num = RecordField<uint16_t, 10>;
    // Each entry: 16-bit game id, 16-bit title id.
    using Titles = RecordArray<uint32_t, 12, 256>;
    static constexpr size_t kMaxTitles = 256;
};
static_assert(sizeof(TitleList) == 1036, "TitleList is 1036 bytes");
