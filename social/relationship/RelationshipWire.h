#pragma once
// The relationship manager's records on the social link: what it sends (login, update and ack
// records, the usage report) and the readers of what the server sends. Every reader checks the
// length before it reads, cuts each count to its table and to the bytes given, and ends every
// text within its field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Record.h"
#include "social/interfaces/PlaymateRecords.h"

namespace relationship {

struct LoginRecord : ByteRecord<16> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using StateFlag = RecordField<uint32_t, 8>;
    using Constant = RecordField<uint32_t, 12>;  // always 2
};
static_assert(sizeof(LoginRecord) == 16, "LoginRecord is 16 bytes");

// The first heartbeat: the session sends it again on its timer.
struct HeartRecord : ByteRecord<16> {
    using OwnUin = RecordField<uint32_t, 0>;
    using StateFlag = RecordField<uint32_t, 4>;
    using HallVersion = RecordField<uint32_t, 8>;
};
static_assert(sizeof(HeartRecord) == 16, "HeartRecord is 16 bytes");

struct LogoutRecord : ByteRecord<8> {
    using OwnUin = RecordField<uint32_t, 0>;
};
static_assert(sizeof(LogoutRecord) == 8, "LogoutRecord is 8 bytes");

struct UpdateRecord : ByteRecord<16> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using Uin = RecordField<uint32_t, 8>;
    using FromGroup = RecordField<uint16_t, 12>;
    using ToGroup = RecordField<uint16_t, 14>;
};
static_assert(sizeof(UpdateRecord) == 16, "UpdateRecord is 16 bytes");

constexpr size_t kVerifyDataSize = 64;

struct AckRecord : ByteRecord<80> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using AskerUin = RecordField<uint32_t, 8>;
    using Code = RecordField<uint8_t, 12>;  // 1 accept, 0 refuse
    using VerifyWord = RecordField<uint16_t, 14>;
    using VerifyData = RecordBlock<16, kVerifyDataSize>;
};
static_assert(sizeof(AckRecord) == 80, "AckRecord is 80 bytes");

// The usage report of a move, for the hall's statistics service.
struct StatActionRecord : ByteRecord<6068> {
    using Word0 = RecordField<uint32_t, 0>;
    using Uin = RecordField<uint32_t, 132>;
    using Word136 = RecordField<uint32_t, 136>;
    using Word140 = RecordField<uint32_t, 140>;
    using Word144 = RecordField<uint32_t, 144>;
    using Word788 = RecordField<uint32_t, 788>;
    using Word920 = RecordField<uint32_t, 920>;
    using Kind = RecordField<uint32_t, 924>;     // 50001
    using Version = RecordField<uint32_t, 928>;  // 2012090501
    using ReportId = RecordField<uint32_t, 932>;
    using ReportValue = RecordField<uint32_t, 936>;
};
static_assert(sizeof(StatActionRecord) == 6068, "StatActionRecord is 6068 bytes");

constexpr uint32_t kStatActionKind = 50001;
constexpr uint32_t kStatActionVersion = 2012090501;

// Which of the three moments of a move a usage report speaks of.
enum class MoveStage { kRequest = 0, kSuccess = 1, kFail = 2 };

// The report id and value of a move at a stage; nullopt for moves without a report (to the
// recent group, to or from the messenger group, delete from the recent group).
struct MoveReport {
    uint32_t id;
    uint32_t value;
};
std::optional<MoveReport> ReportOfMove(uint16_t fromGroup, uint16_t toGroup, MoveStage stage);
// The whole usage record of a report.
StatActionRecord MakeStatAction(uint32_t uin, const MoveReport& report);

// --- What the server sends -------------------------------------------------------------------------

// The fetch answer never carries more groups than the hall could show; a longer list is cut.
constexpr size_t kMaxFetchGroups = 100;
constexpr size_t kFetchGroupsOffset = 4;

// The group records of a fetch answer, at most kMaxFetchGroups and only those wholly within the
// bytes; each record's count is cut to 0..400 and its name ends within the field. Records with
// group id -1 ("no group") are dropped: as a group they would turn every delete into a refusal.
// nullopt when the answer is too short for its count word.
std::optional<std::vector<GroupRecord>> ReadFetchAnswer(const void* bytes, size_t length);

struct UpdateSuccessPush {
    uint32_t uin = 0;
    uint16_t word = 0;
    uint16_t fromGroup = 0;
    uint16_t toGroup = 0;
    std::u16string nick;  // at most 39 units
};
constexpr size_t kUpdateSuccessPushSize = 18 + 80;
std::optional<UpdateSuccessPush> ReadUpdateSuccessPush(const void* bytes, size_t length);

struct UpdateFailPush {
    uint32_t uin = 0;
    uint16_t fromGroup = 0;
    uint16_t toGroup = 0;
    uint16_t reason = 0;
    std::u16string nick;                  // at most 39 units
    std::array<std::u16string, 3> texts;  // at most 255 units each
};
constexpr size_t kUpdateFailPushSize = 1122 + 512;
std::optional<UpdateFailPush> ReadUpdateFailPush(const void* bytes, size_t length);

struct AddFriendPush {
    uint32_t askerUin = 0;
    uint16_t verifyWord = 0;
    std::array<uint8_t, kVerifyDataSize> verifyData{};
    std::u16string nick1;  // at most 39 units each
    std::u16string nick2;
};
constexpr size_t kAddFriendPushSize = 158 + 80;
std::optional<AddFriendPush> ReadAddFriendPush(const void* bytes, size_t length);

// The messenger-friend answer: its kind and, in order, the friend UINs (at most 1024).
struct TelluFriendAnswer {
    uint16_t kind = 0;
    std::vector<uint32_t> uins;
};
constexpr size_t kMaxTelluFriends = 1024;
std::optional<TelluFriendAnswer> ReadTelluFriendAnswer(const void* bytes, size_t length);

// The report push: entries of 176 bytes from 12 (at most 1000), the VIP-face pairs from 176016.
constexpr size_t kMaxReportEntries = 1000;
constexpr size_t kReportEntriesOffset = 12;
constexpr size_t kReportEntrySize = 176;
constexpr size_t kReportFaceCountOffset = 176012;
constexpr size_t kReportFacePairsOffset = 176016;
constexpr size_t kReportFacePairSize = 8;
constexpr uint32_t kVipFaceFlag = 1u << 23;

// Writes into each entry whose flag word has bit 23 the face id of the first VIP-face pair with
// its UIN; counts are cut to the table and to the bytes given. Answers the entries changed.
size_t CorrectVipFaces(uint8_t* push, size_t length);

}  // namespace relationship
