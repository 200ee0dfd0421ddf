#pragma once
// The card player record (1132 bytes): a RoomPlayerInfo followed by what only the brief card
// shows. Its builder zero-fills it; a caller that has only a room record uses FromRoomRecord, so
// the card never reads past the record it was given.
//
//   PlaymateCardBlock block = PlaymateCardBlock::FromRoomRecord(roomRecord);
//   card->ShowPlayer(false, &block, nullptr, 2, x, y);
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/sdk/Record.h"
#include "platform/sdk/RoomPlayerInfo.h"

struct PlaymateCardBlock : ByteRecord<1132> {
    using Room = RecordBlock<0, RoomPlayerInfo::kSize>;
    using FaceId = RecordField<uint8_t, 212>;
    using FamilyPosition = RecordText<214, 128>;
    using FamilyName = RecordText<470, 192>;
    using GameStatusText = RecordText<854, 139>;
    // The playmate pane writes the region of a profile answer here, inside the family name: the
    // card shows no family (and no region from the block) for a playmate, so nothing reads it.
    using RegionText = RecordText<726, 64>;

    // The card reads each extension text into a buffer of 128 characters.
    static constexpr size_t kShownTextUnits = 127;

    static PlaymateCardBlock FromRoomRecord(const RoomPlayerInfo& room) {
        PlaymateCardBlock block;
        block.SetRecord<Room>(room);
        return block;
    }
    RoomPlayerInfo RoomRecord() const { return GetRecord<Room, RoomPlayerInfo>(); }

    std::u16string FamilyPositionText() const { return ShownText<FamilyPosition>(); }
    std::u16string FamilyNameText() const { return ShownText<FamilyName>(); }
    std::u16string GameStatus() const { return ShownText<GameStatusText>(); }

private:
    // Within the field, up to the terminator, and never more than the card shows.
    template <class F>
    std::u16string ShownText() const {
        std::u16string text = GetText<F>();
        if (text.size() > kShownTextUnits) text.resize(kShownTextUnits);
        return text;
    }
};
static_assert(sizeof(PlaymateCardBlock) == 1132, "PlaymateCardBlock is 1132 bytes");
static_assert(PlaymateCardBlock::FamilyPosition::kEnd == PlaymateCardBlock::FamilyName::kOffset, "texts adjoin");
static_assert(PlaymateCardBlock::FamilyName::kEnd == PlaymateCardBlock::GameStatusText::kOffset, "texts adjoin");
static_assert(PlaymateCardBlock::GameStatusText::kEnd == 1132, "the status text ends the record");
static_assert(PlaymateCardBlock::RegionText::kEnd == PlaymateCardBlock::GameStatusText::kOffset,
              "the pane's region text ends where the status text starts");
