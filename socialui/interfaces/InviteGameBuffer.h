#pragma once
// The games an invitation can name, as the playmate context menu hands them to the invite game
// list dialog: a head (count, the invited playmate's nickname) and up to eight game records, each
// the own game status with the room text its radio button shows and the game text below it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sdk/Record.h"
#include "social/interfaces/PlaymateRecords.h"

constexpr size_t kMaxInviteGames = 8;

struct InviteGameRecord : ByteRecord<4108> {
    static constexpr size_t kTextUnits = 1024;
    using Status = RecordBlock<0, 12>;  // a GameStatusEntry
    using RoomText = RecordText<12, kTextUnits>;
    using GameText = RecordText<2060, kTextUnits>;
};
static_assert(sizeof(InviteGameRecord) == 4108, "InviteGameRecord is 4108 bytes");

struct InviteGameHead : ByteRecord<84> {
    using Count = RecordField<uint32_t, 0>;
    using Nick = RecordText<4, 40>;
};

struct InviteGameBuffer {
    InviteGameHead head;
    std::array<InviteGameRecord, kMaxInviteGames> games;

    // The count as far as the records go: a larger count names records that are not there.
    size_t GameCount() const {
        const uint32_t count = head.Get<InviteGameHead::Count>();
        return count < kMaxInviteGames ? count : kMaxInviteGames;
    }
};
static_assert(sizeof(InviteGameBuffer) == 32948, "InviteGameBuffer is 32948 bytes");
