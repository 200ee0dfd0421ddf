#pragma once
// One social tip, from the social tip manager to the tip pipelines: built zeroed for each event of
// the social logic, filled with the fields its type uses and handed on by pointer for the length
// of the dispatch; receivers copy what they keep. Texts set through SetText are cut and
// terminated (the nickname to 39 units, the other texts to 255).
#include <cstdint>

#include "platform/sdk/Record.h"

struct SNSSysMessageInfo : ByteRecord<1644> {
    using Type = RecordField<uint32_t, 0>;  // 0 to 11
    using Uin = RecordField<uint32_t, 4>;   // the other player
    // Types 0 and 1: the game concerned; type 3 carries its succeeded and failed counts in the first two.
    using ServerId = RecordField<uint16_t, 8>;
    using GameId = RecordField<uint16_t, 10>;
    using RoomId = RecordField<uint16_t, 12>;
    using TableId = RecordField<uint16_t, 14>;  // 0xFFFF: no table, only the room
    using FaceId = RecordField<uint16_t, 16>;
    using GameStatusKind = RecordField<uint8_t, 18>;
    using Group = RecordField<int16_t, 20>;  // 1 and -2 friends, 2 concernors, 4 blacklist
    using NickName = RecordText<22, 40>;
    using FaceType = RecordField<uint32_t, 104>;  // 0 system face, 1 or 2 a custom face
    using MessageText = RecordText<108, 256>;
    using LinkText = RecordText<620, 256>;
    using LinkAddress = RecordText<1132, 256>;
};
static_assert(sizeof(SNSSysMessageInfo) == 1644, "SNSSysMessageInfo is 1644 bytes");

// The tip types.
enum SNSSysMessageType : uint32_t {
    kSNSTipInviteToGame = 0,  // another player invites me to a game
    kSNSTipPlaymateGame = 1,  // a playmate's game notice
    kSNSTipFriendAdded = 2,   // a playmate was moved into my friends group
    kSNSTipBatchResult = 3,   // the counts of a batch of moves
    kSNSTipFriendLeft2 = 4,   // a friend left my friends group, change kind 2
    kSNSTipFriendLeft1 = 5,   // a friend left my friends group, change kind 1
    kSNSTipNotice56 = 6,      // a relationship notice of kind 5 or 6
    kSNSTipNotice1 = 7,       // a relationship notice of kind 1
    kSNSTipNoticeOther = 8,   // a relationship notice of any other kind
    kSNSTipAddFriend = 9,     // another player asks to add me as a friend
    kSNSTipSecurity = 10,     // a security notice for my account
    kSNSTipNotice8 = 11,      // a relationship notice of kind 8
};
