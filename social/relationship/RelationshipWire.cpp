/*
 * Decodes relationship messages from raw byte buffers into plain records, builds the statistics
 * record for a group move and patches face codes inside a push. The fixed-size pushes are refused
 * as a whole when too short. The messages with counted lists need only their count fields, and
 * then take no more entries than the buffer really holds. No state is kept between calls, so the
 * functions can be used in any order; only the face correction writes to the caller's buffer.
 */
#include "social/relationship/RelationshipWire.h"

#include <algorithm>
#include <cstring>

#include "social/interfaces/RelationshipRecords.h"

namespace relationship {

namespace {

constexpr uint32_t kUnset = 0xffffffffu;
constexpr size_t kNickUnits = 40;
constexpr size_t kFailTextUnits = 256;

// A text of the server's of at most units - 1 units, so that it ends within a field of units.
std::u16string FieldText(const ByteReader& reader, size_t offset, size_t units) {
    // A failed read gives an empty text, so callers cannot tell it from a field that was sent
    // empty. A text filling all 40 units of a nick is cut to 39. The length is compared with units
    // - 1, so units must be at least 1.
    std::u16string text;
    if (!reader.ReadText(offset, units, &text)) return std::u16string();
    if (text.size() > units - 1) text.resize(units - 1);
    return text;
}

// Writes a value at offset of memory of length bytes; false, writing nothing, past its end.
template <class T>
bool WriteAt(uint8_t* bytes, size_t length, size_t offset, T value) {
    // The offset is tested before the subtraction, because length - offset is unsigned and would
    // wrap. With length 10 and offset 8 a four-byte value is refused, since only 2 bytes remain.
    if (!bytes || offset > length || sizeof value > length - offset) return false;
    std::memcpy(bytes + offset, &value, sizeof value);
    return true;
}

template <class T>
T WordAt(const ByteReader& reader, size_t offset) {
    // memcpy-style reading by offset suits fields that need not be aligned; the value starts
    // zeroed.
    T value{};
    (void)reader.Read(offset, &value);  // the caller checked the length
    return value;
}

}  // namespace

// The target group is tested first, so the source matters only when the target is kNoGroupId.
// Moving from friends to the blacklist therefore reports 103003, the same as moving there from no
// group. Any other pair gives nullopt, meaning there is nothing to report.
std::optional<MoveReport> ReportOfMove(uint16_t fromGroup, uint16_t toGroup, MoveStage stage) {
    uint32_t id = 0;
    uint32_t firstValue = 0;  // the request's value; success and fail follow it
    if (toGroup == kFriendsGroupId) {
        id = 103001, firstValue = 6;
    } else if (toGroup == kSecondGroupId) {
        id = 103002, firstValue = 9;
    } else if (toGroup == kBlacklistGroupId) {
        id = 103003, firstValue = 12;
    } else if (toGroup == kNoGroupId && fromGroup == kFriendsGroupId) {
        id = 103004, firstValue = 15;
    } else if (toGroup == kNoGroupId && fromGroup == kSecondGroupId) {
        id = 103005, firstValue = 18;
    } else if (toGroup == kNoGroupId && fromGroup == kBlacklistGroupId) {
        id = 103006, firstValue = 21;
    } else {
        return std::nullopt;
    }
    // First values lie three apart, leaving room for stages 0 to 2 without running into the next
    // move. Removing a friend at stage 1 gives id 103004 and value 15 + 1 = 16.
    return MoveReport{id, firstValue + static_cast<uint32_t>(stage)};
}

// Six words are marked with kUnset rather than zero. Fields not set here keep whatever the
// record's constructor gave them.
StatActionRecord MakeStatAction(uint32_t uin, const MoveReport& report) {
    StatActionRecord record;
    record.Set<StatActionRecord::Word0>(kUnset);
    record.Set<StatActionRecord::Uin>(uin);
    record.Set<StatActionRecord::Word136>(kUnset);
    record.Set<StatActionRecord::Word140>(kUnset);
    record.Set<StatActionRecord::Word144>(kUnset);
    record.Set<StatActionRecord::Word788>(kUnset);
    record.Set<StatActionRecord::Word920>(kUnset);
    record.Set<StatActionRecord::Kind>(kStatActionKind);
    record.Set<StatActionRecord::Version>(kStatActionVersion);
    record.Set<StatActionRecord::ReportId>(report.id);
    record.Set<StatActionRecord::ReportValue>(report.value);
    return record;
}

// Returns nullopt only when the count itself cannot be read. A zero or negative count gives an
// empty list, which is a valid answer.
std::optional<std::vector<GroupRecord>> ReadFetchAnswer(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    int16_t count = 0;
    if (!reader.Read(0, &count)) return std::nullopt;
    size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    wanted = std::min(wanted, kMaxFetchGroups);
    // Only whole records count, so a partly received last record is dropped. The length test keeps
    // the unsigned subtraction from wrapping.
    const size_t held = length >= kFetchGroupsOffset ? (length - kFetchGroupsOffset) / GroupRecord::kSize : 0;
    wanted = std::min(wanted, held);
    std::vector<GroupRecord> groups;
    groups.reserve(wanted);
    for (size_t i = 0; i < wanted; ++i) {
        GroupRecord record;
        if (!reader.ReadBytes(kFetchGroupsOffset + i * GroupRecord::kSize, record.data(), GroupRecord::kSize)) break;
        // A skipped slot still uses up one of the wanted records, so the list can be shorter than
        // the count.
        if (record.Get<GroupRecord::GroupId>() == kNoGroupId) continue;
        const int16_t uins = record.Get<GroupRecord::Count>();
        // Bounds the record's own count, so code looping over its uins gets a value from 0 to
        // kMaxGroupRecordUins.
        record.Set<GroupRecord::Count>(static_cast<int16_t>(std::clamp<int>(uins, 0, kMaxGroupRecordUins)));
        record.SetText<GroupRecord::Name>(record.GetText<GroupRecord::Name>());
        groups.push_back(record);
    }
    return groups;
}

std::optional<UpdateSuccessPush> ReadUpdateSuccessPush(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    if (!reader.Has(0, kUpdateSuccessPushSize)) return std::nullopt;
    UpdateSuccessPush push;
    push.uin = WordAt<uint32_t>(reader, 8);
    push.word = WordAt<uint16_t>(reader, 12);
    push.fromGroup = WordAt<uint16_t>(reader, 14);
    push.toGroup = WordAt<uint16_t>(reader, 16);
    // The nick takes 40 two-byte units, bytes 18 to 97.
    push.nick = FieldText(reader, 18, kNickUnits);
    return push;
}

std::optional<UpdateFailPush> ReadUpdateFailPush(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    if (!reader.Has(0, kUpdateFailPushSize)) return std::nullopt;
    UpdateFailPush push;
    push.uin = WordAt<uint32_t>(reader, 8);
    push.fromGroup = WordAt<uint16_t>(reader, 12);
    push.toGroup = WordAt<uint16_t>(reader, 14);
    push.reason = WordAt<uint16_t>(reader, 16);
    push.nick = FieldText(reader, 18, kNickUnits);
    // Each text spans 256 two-byte units, 512 bytes, so the fields follow one another: 98 + 512 =
    // 610 and 610 + 512 = 1122.
    const size_t textOffsets[3] = {98, 610, 1122};
    for (size_t i = 0; i < 3; ++i) push.texts[i] = FieldText(reader, textOffsets[i], kFailTextUnits);
    return push;
}

std::optional<AddFriendPush> ReadAddFriendPush(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    if (!reader.Has(0, kAddFriendPushSize)) return std::nullopt;
    AddFriendPush push;
    push.askerUin = WordAt<uint32_t>(reader, 8);
    push.verifyWord = WordAt<uint16_t>(reader, 12);
    (void)reader.ReadBytes(14, push.verifyData.data(), push.verifyData.size());
    push.nick1 = FieldText(reader, 78, kNickUnits);
    push.nick2 = FieldText(reader, 158, kNickUnits);
    return push;
}

std::optional<TelluFriendAnswer> ReadTelluFriendAnswer(const void* bytes, size_t length) {
    constexpr size_t kKindOffset = 8;
    constexpr size_t kCountOffset = 13214;
    constexpr size_t kEntriesOffset = 13216;
    constexpr size_t kEntrySize = 16;
    ByteReader reader(bytes, length);
    TelluFriendAnswer answer;
    int16_t count = 0;
    if (!reader.Read(kKindOffset, &answer.kind) || !reader.Read(kCountOffset, &count)) return std::nullopt;
    size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    // With 13260 bytes, 44 follow the entries offset, so two whole entries are held and a count of
    // 5 is cut to 2.
    const size_t held = length > kEntriesOffset ? (length - kEntriesOffset) / kEntrySize : 0;
    wanted = std::min({wanted, kMaxTelluFriends, held});
    answer.uins.reserve(wanted);
    for (size_t j = 0; j < wanted; ++j)
        answer.uins.push_back(WordAt<uint32_t>(reader, kEntriesOffset + j * kEntrySize));
    return answer;
}

// Copies face codes from the push's uin and face pairs into its flagged entries, in place. Returns
// the number of entries written, even where the code was already the same; an absent or
// non-positive count gives 0.
size_t CorrectVipFaces(uint8_t* push, size_t length) {
    ByteReader reader(push, length);
    int16_t entryCount = 0;
    if (!push || !reader.Read(8, &entryCount) || entryCount <= 0) return 0;
    const size_t entriesHeld = length > kReportEntriesOffset ? (length - kReportEntriesOffset) / kReportEntrySize : 0;
    const size_t entries = std::min({static_cast<size_t>(entryCount), kMaxReportEntries, entriesHeld});
    int16_t pairCount = 0;
    if (!reader.Read(kReportFaceCountOffset, &pairCount) || pairCount <= 0) return 0;
    const size_t pairsHeld =
        length > kReportFacePairsOffset ? (length - kReportFacePairsOffset) / kReportFacePairSize : 0;
    // Pairs have no fixed maximum here; the bytes held are the only limit besides the count.
    const size_t pairs = std::min(static_cast<size_t>(pairCount), pairsHeld);
    size_t changed = 0;
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = kReportEntriesOffset + i * kReportEntrySize;
        const uint32_t uin = WordAt<uint32_t>(reader, entry + 0);
        const uint32_t flags = WordAt<uint32_t>(reader, entry + 4);
        if (!(flags & kVipFaceFlag)) continue;
        for (size_t p = 0; p < pairs; ++p) {
            const size_t pair = kReportFacePairsOffset + p * kReportFacePairSize;
            if (WordAt<uint32_t>(reader, pair) != uin) continue;
            const uint16_t face = WordAt<uint16_t>(reader, pair + 4);
            if (WriteAt(push, length, entry + PlaymateInfo::FaceCode::kOffset, face)) ++changed;
            // The first pair with the uin decides, and later duplicates are ignored. An entry
            // without a matching pair keeps its face code.
            break;
        }
    }
    return changed;
}

}  // namespace relationship
