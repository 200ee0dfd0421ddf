#include "social/status/StatusWire.h"

#include <algorithm>

#include "social/relationship/RelationshipWire.h"

namespace status {

namespace {
constexpr size_t kAnswerUinOffset = 8;
constexpr size_t kAnswerFlagOffset = 12;
constexpr size_t kAnswerOperationOffset = 16;
constexpr size_t kStatusCountOffset = 6;
constexpr size_t kStatusEntrySize = 12;
constexpr size_t kReportCountOffset = 8;
constexpr size_t kReportEntriesOffset = 12;
constexpr size_t kMaxReportEntries = 1000;
constexpr uint32_t kProfileGroupMask = 0x1;
}  // namespace

SetFlagRecord MakeSetFlagRecord(uint32_t ownUin, uint32_t time, uint32_t uin, uint32_t flag, bool add) {
    SetFlagRecord record;
    record.Set<SetFlagRecord::OwnUin>(ownUin);
    record.Set<SetFlagRecord::Time>(time);
    record.Set<SetFlagRecord::Uin>(uin);
    record.Set<SetFlagRecord::FlagWord>(add ? flag : ~flag);
    record.Set<SetFlagRecord::Operation>(add ? kSetFlag : kClearFlag);
    return record;
}

std::optional<SetFlagAnswer> ReadSetFlagAnswer(const void* bytes, size_t length) {
    ByteReader reader(bytes, length);
    SetFlagAnswer answer;
    if (!reader.Read(kAnswerUinOffset, &answer.uin) || !reader.Read(kAnswerFlagOffset, &answer.flagWord) ||
        !reader.Read(kAnswerOperationOffset, &answer.operation))
        return std::nullopt;
    return answer;
}

std::optional<StatusRecord> ReadStatusPush(const void* bytes, size_t length, bool* cut) {
    ByteReader reader(bytes, length);
    if (!reader.Has(0, kStatusHeaderSize)) return std::nullopt;
    StatusRecord record;
    const size_t copied = std::min(reader.Length(), StatusRecord::kSize);
    if (!reader.ReadBytes(0, record.data(), copied)) return std::nullopt;
    const size_t held = (copied - kStatusHeaderSize) / kStatusEntrySize;
    const int16_t claimed = record.Get<StatusRecord::Count>();
    const size_t limit = std::min(held, static_cast<size_t>(kMaxGameStatusEntries));
    int16_t count = claimed < 0 ? 0 : claimed;
    if (static_cast<size_t>(count) > limit) count = static_cast<int16_t>(limit);
    if (cut) *cut = count != claimed;
    static_assert(StatusRecord::Count::kOffset == kStatusCountOffset, "the count follows the status word");
    record.Set<StatusRecord::Count>(count);
    return record;
}

std::vector<PlaymateInfo> ReadReportEntries(const void* bytes, size_t length, bool* cut) {
    ByteReader reader(bytes, length);
    int16_t count = 0;
    std::vector<PlaymateInfo> entries;
    if (cut) *cut = false;
    if (!reader.Read(kReportCountOffset, &count) || count <= 0) return entries;
    const size_t held =
        reader.Length() > kReportEntriesOffset ? (reader.Length() - kReportEntriesOffset) / PlaymateInfo::kSize : 0;
    const size_t wanted = std::min({static_cast<size_t>(count), kMaxReportEntries, held});
    if (cut) *cut = wanted != static_cast<size_t>(count);
    entries.resize(wanted);
    for (size_t i = 0; i < wanted; ++i)
        (void)reader.ReadBytes(kReportEntriesOffset + i * PlaymateInfo::kSize, entries[i].data(), PlaymateInfo::kSize);
    return entries;
}

std::vector<PlaymateInfo> ReadReportEntriesWithFaces(void* bytes, size_t length, bool facesOn, bool* cut) {
    if (facesOn) (void)relationship::CorrectVipFaces(static_cast<uint8_t*>(bytes), bytes ? length : 0);
    return ReadReportEntries(bytes, length, cut);
}

CrossSvrQueryRequest MakeProfileQuery(uint32_t uin) {
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(kProfileGroupMask);
    request.Set<CrossSvrQueryRequest::UinInfoMask>(kCrossInfoBase);
    request.Set<CrossSvrQueryRequest::UinCount>(1);
    (void)request.SetAt<CrossSvrQueryRequest::Uins>(0, uin);
    request.Set<CrossSvrQueryRequest::QueryKind>(kCrossQueryNewPlaymate);
    return request;
}

}  // namespace status
