#pragma once
// Records of the relationship manager's operations and events, and the recent-playmates report
// it sends. Texts are terminated within their fields.
#include <cstdint>

#include "platform/sdk/Record.h"

// Group ids of the relationship manager (16-bit on the wire).
constexpr uint16_t kFriendsGroupId = 1;
constexpr uint16_t kSecondGroupId = 2;
constexpr uint16_t kRecentGroupId = 3;
constexpr uint16_t kBlacklistGroupId = 4;
constexpr uint16_t kTelluFriendGroupId = 0xfffe;  // -2, the messenger friends
constexpr uint16_t kNoGroupId = 0xffff;           // -1; as a move target it means delete

// A move of a playmate asked for by the caller.
struct UpdateRelationshipRequest : ByteRecord<8> {
    using Uin = RecordField<uint32_t, 0>;
    using FromGroup = RecordField<uint16_t, 4>;
    using ToGroup = RecordField<uint16_t, 6>;  // kNoGroupId deletes
};
static_assert(sizeof(UpdateRelationshipRequest) == 8, "UpdateRelationshipRequest is 8 bytes");

// The player's answer to an add-friend request.
struct AckAddFriendAnswer : ByteRecord<8> {
    enum Answer : uint8_t { kAccept = 1, kRefuse = 2, kBlacklist = 3, kIgnore = 4 };
    using AskerUin = RecordField<uint32_t, 0>;
    using Code = RecordField<uint8_t, 4>;
};
static_assert(sizeof(AckAddFriendAnswer) == 8, "AckAddFriendAnswer is 8 bytes");

struct UpdateSuccessInfo : ByteRecord<92> {
    using Uin = RecordField<uint32_t, 0>;
    using Word = RecordField<uint16_t, 4>;       // copied from the push
    using FromGroup = RecordField<uint16_t, 6>;  // as the client knew it
    using ToGroup = RecordField<uint16_t, 8>;
    using Nick = RecordText<10, 40>;
};
static_assert(sizeof(UpdateSuccessInfo) == 92, "UpdateSuccessInfo is 92 bytes");

struct UpdateFailInfo : ByteRecord<1624> {
    static constexpr size_t kTextUnits = 256;
    using Uin = RecordField<uint32_t, 0>;
    using ToGroup = RecordField<uint16_t, 4>;
    using Reason = RecordField<uint16_t, 6>;
    using Nick = RecordText<8, 40>;
    using Text1 = RecordText<88, kTextUnits>;
    using Text2 = RecordText<600, kTextUnits>;
    using Text3 = RecordText<1112, kTextUnits>;
};
static_assert(sizeof(UpdateFailInfo) == 1624, "UpdateFailInfo is 1624 bytes");

// Somebody asks to add the player as a friend.
struct AddFriendRequestInfo : ByteRecord<164> {
    using AskerUin = RecordField<uint32_t, 0>;
    using Nick1 = RecordText<4, 40>;
    using Nick2 = RecordText<84, 40>;
};
static_assert(sizeof(AddFriendRequestInfo) == 164, "AddFriendRequestInfo is 164 bytes");

constexpr int16_t kMaxRecentReportUins = 200;

// The recent-playmates list as the server is told of it: removed and added UINs.
struct RecentPlaymateReport : ByteRecord<1616> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using RemovedCount = RecordField<int16_t, 8>;
    using Removed = RecordArray<uint32_t, 12, kMaxRecentReportUins>;
    using AddedCount = RecordField<int16_t, 812>;
    using Added = RecordArray<uint32_t, 816, kMaxRecentReportUins>;
};
static_assert(sizeof(RecentPlaymateReport) == 1616, "RecentPlaymateReport is 1616 bytes");
