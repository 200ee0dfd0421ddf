#pragma once
// Readers of what the social server sends the cross query: the report push (the playmates'
// base data with the VIP faces) and the request of a game-status list. Every count is checked
// against its table and against the bytes given before anything is read; a push whose counts do
// not fit is refused whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdk/Record.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/relationship/RelationshipWire.h"

namespace crossquery {

// The report push: +8 i16 entry count, 176-byte entries from 12 (at most 1000), +176012 i16
// VIP-face count, 8-byte pairs {u32 UIN, u16 face id, u16} from 176016 (at most 1000).
// The layout is the relationship manager's, which corrects the faces in the push itself.
using relationship::kMaxReportEntries;
using relationship::kReportEntriesOffset;
using relationship::kReportFaceCountOffset;
using relationship::kReportFacePairSize;
using relationship::kReportFacePairsOffset;
using relationship::kVipFaceFlag;
constexpr size_t kMaxReportFacePairs = 1000;
constexpr size_t kReportCountOffset = 8;

struct FacePair {
    uint32_t uin = 0;
    uint16_t faceId = 0;
};

struct ReportPush {
    std::vector<PlaymateInfo> entries;  // copies, in order
    std::vector<FacePair> faces;
};

// Why a push was refused, for the log.
enum class ReportFault { kNone, kShort, kEntryCount, kFaceCount };

// The push's entries and pairs; nullopt (and *fault) when the push is shorter than its entry
// count word, a count is negative or past its table, or the bytes end before what a count says.
// A push that ends with its entries (no face part) has no pairs.
std::optional<ReportPush> ReadReportPush(const void* bytes, size_t length, ReportFault* fault = nullptr);

// Gives each entry whose flag word has bit 23 the face id of the first pair with its UIN;
// answers the entries changed.
size_t ApplyVipFaces(ReportPush& push);

// The game-status-list request: own UIN, the time in seconds, the UIN asked about.
struct GameListRequest : ByteRecord<12> {
    using OwnUin = RecordField<uint32_t, 0>;
    using Time = RecordField<uint32_t, 4>;
    using Uin = RecordField<uint32_t, 8>;
};
static_assert(sizeof(GameListRequest) == 12, "GameListRequest is 12 bytes");

}  // namespace crossquery
