/*
 * Checks the card record against bytes laid down by hand, so a field that moves in the block or in
 * the room record inside it shows up as a wrong value. The first test fills a raw buffer, copies
 * it into a block, reads it back through the accessors and then rebuilds a block from the room
 * part alone. The other two cover the ranking of the face flags and the cutting of texts that have
 * no terminator.
 */
#include "profilepanels/interfaces/PlaymateCardBlock.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sdk/RoomPlayerInfo.h"

namespace {

// Copies bytes instead of writing through a cast pointer, because some offsets are unaligned for
// their type, such as 178 for a 32-bit value. Offset plus value size must stay within the vector.
template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Writes no terminator: the zeros the buffer was created with end the text. u"Anna" at 6 fills
// bytes 6 to 13, and the unit at 14 ends it.
void PutText(std::vector<uint8_t>& bytes, size_t offset, const std::u16string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size() * 2);
}

// Offsets are written out here as the hall lays them down, not taken from the record's names.
TEST(PlaymateCardBlockTest, EveryFieldIsReadAtItsByteOffset) {
    std::vector<uint8_t> raw(1132, 0);
    Put<uint32_t>(raw, 0, 20002);
    PutText(raw, 6, u"Anna");
    Put<uint8_t>(raw, 87, 'M');
    Put<uint32_t>(raw, 92, 0x8026);
    Put<uint16_t>(raw, 98, 0x1234);
    Put<uint8_t>(raw, 100, 7);
    Put<uint8_t>(raw, 101, 4);
    Put<uint8_t>(raw, 102, 3);
    Put<uint16_t>(raw, 104, 0xBEEF);
    Put<uint8_t>(raw, 107, 12);
    Put<uint8_t>(raw, 108, 55);
    Put<int32_t>(raw, 112, -345);
    Put<uint32_t>(raw, 120, 11);
    Put<uint32_t>(raw, 124, 12);
    Put<uint32_t>(raw, 128, 13);
    Put<int16_t>(raw, 176, -2);
    Put<uint32_t>(raw, 178, 21);
    Put<uint32_t>(raw, 182, 22);
    Put<uint32_t>(raw, 186, 23);
    Put<uint32_t>(raw, 190, 31);
    Put<uint32_t>(raw, 194, 32);
    Put<uint32_t>(raw, 198, 33);
    Put<uint32_t>(raw, 204, 0x02);
    Put<uint8_t>(raw, 211, 0x5A);  // a byte of the hall's, carried along
    Put<uint8_t>(raw, 212, 9);
    PutText(raw, 214, u"Elder");
    PutText(raw, 470, u"Riverside");
    PutText(raw, 854, u"Table 3");

    PlaymateCardBlock block;
    std::memcpy(block.data(), raw.data(), raw.size());
    const RoomPlayerInfo room = block.RoomRecord();
    using R = RoomPlayerInfo;

    EXPECT_EQ(room.Get<R::Uin>(), 20002u);
    EXPECT_EQ(room.GetText<R::NickName>(), u"Anna");
    EXPECT_TRUE(room.IsMale());
    EXPECT_EQ(room.Get<R::FlagWord>(), 0x8026u);
    EXPECT_TRUE(room.HidesUin());
    EXPECT_TRUE(room.IsVideoCertified());
    EXPECT_EQ(room.Get<R::GameId>(), 0x1234);
    EXPECT_EQ(room.Get<R::StatusDetail>(), 7);
    EXPECT_EQ(room.Get<R::StatusKind>(), 4);
    // The id is split in the record: byte 102 supplies the bits from 16 up and the word at 104 the
    // lower 16, so 3 and 0xBEEF give 0x3BEEF.
    EXPECT_EQ(room.FamilyId(), (3u << 16) | 0xBEEF);
    EXPECT_EQ(room.Get<R::EscapeRate>(), 12);
    EXPECT_EQ(room.Get<R::WinRate>(), 55);
    EXPECT_EQ(room.Get<R::Score>(), -345);
    // Indexes 0 and 2 together pin the array's start (120) and its 4-byte step (128).
    EXPECT_EQ(room.GetAt<R::GameResults>(0), 11u);
    EXPECT_EQ(room.GetAt<R::GameResults>(2), 13u);
    EXPECT_EQ(room.Get<R::EvaluationLevel>(), -2);
    EXPECT_EQ(room.GetAt<R::CurrentEvaluationResults>(0), 21u);
    EXPECT_EQ(room.GetAt<R::CurrentEvaluationResults>(2), 23u);
    EXPECT_EQ(room.GetAt<R::TotalEvaluationResults>(0), 31u);
    EXPECT_EQ(room.GetAt<R::TotalEvaluationResults>(2), 33u);
    EXPECT_EQ(room.Get<R::AlternativeFlagWord>(), 0x02u);
    EXPECT_EQ(room.data()[211], 0x5A);

    EXPECT_EQ(block.Get<PlaymateCardBlock::FaceId>(), 9);
    EXPECT_EQ(block.FamilyPositionText(), u"Elder");
    EXPECT_EQ(block.FamilyNameText(), u"Riverside");
    EXPECT_EQ(block.GameStatus(), u"Table 3");

    // And back: a room record put into an empty block lands on the same bytes, the rest zero.
    const PlaymateCardBlock rebuilt = PlaymateCardBlock::FromRoomRecord(room);
    EXPECT_EQ(std::memcmp(rebuilt.data(), raw.data(), 212), 0);
    // In raw these bytes held the face id and the card's texts; 920 zeros (1132 - 212) show that
    // none of them travels with the room record.
    EXPECT_EQ(std::vector<uint8_t>(rebuilt.data() + 212, rebuilt.data() + 1132), std::vector<uint8_t>(920, 0));
}

// Some rows give the word that is not chosen a conflicting value: in the first, flags 0 must yield
// 0 although the alternative 0x06 would yield 2.
TEST(PlaymateCardBlockTest, FaceTypeComesFromTheChosenFlagWord) {
    struct Case {
        uint32_t flags;
        uint32_t alternative;
        bool useAlternative;
        int32_t faceType;
    } cases[] = {
        {0x00, 0x06, false, 0}, {0x02, 0x00, false, 1}, {0x04, 0x00, false, 2}, {0x06, 0x00, false, 2},  // 0x04 wins
        {0x06, 0x00, true, 0},  {0x00, 0x02, true, 1},  {0x02, 0x06, true, 2},
    };
    for (const Case& c : cases) {
        RoomPlayerInfo room;
        room.Set<RoomPlayerInfo::FlagWord>(c.flags);
        room.Set<RoomPlayerInfo::AlternativeFlagWord>(c.alternative);
        EXPECT_EQ(room.FaceType(c.useAlternative), c.faceType) << c.flags << " " << c.alternative;
    }
}

TEST(PlaymateCardBlockTest, UnterminatedTextsStayInsideTheirFields) {
    PlaymateCardBlock block;
    // No terminator anywhere: every unit of the record is 'x'.
    for (size_t at = 0; at + 1 < block.size(); at += 2) {
        block.data()[at] = 'x';
        block.data()[at + 1] = 0;
    }
    // The name starts at byte 6, so 40 units end at byte 86, short of the sex byte at 87.
    EXPECT_EQ(block.RoomRecord().GetText<RoomPlayerInfo::NickName>(), std::u16string(40, u'x'));
    // The card shows at most 127 characters of each extension text, whatever its field's size.
    EXPECT_EQ(block.FamilyPositionText(), std::u16string(127, u'x'));
    EXPECT_EQ(block.FamilyNameText(), std::u16string(127, u'x'));
    EXPECT_EQ(block.GameStatus(), std::u16string(127, u'x'));
}

}  // namespace
