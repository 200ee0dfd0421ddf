/*
 * Builds the proxy's two kinds of request and turns received bytes into values it can use without
 * minding their length. Nothing is kept between calls, so the order of calls is free. Input too
 * short for its fixed fields gives nullopt, while a status push with an excessive game count is
 * kept and only its count lowered.
 */
#include "social/status/StatusWire.h"

#include <algorithm>

namespace status {

namespace {
constexpr size_t kAnswerUinOffset = 8;
constexpr size_t kAnswerFlagOffset = 12;
constexpr size_t kAnswerOperationOffset = 16;
constexpr size_t kStatusCountOffset = 6;
constexpr size_t kStatusEntrySize = 12;
constexpr uint32_t kProfileGroupMask = 0x1;
}  // namespace

SetFlagRecord MakeSetFlagRecord(uint32_t ownUin, uint32_t time, uint32_t uin, uint32_t flag, bool add) {
    SetFlagRecord record;
    record.Set<SetFlagRecord::OwnUin>(ownUin);
    record.Set<SetFlagRecord::Time>(time);
    record.Set<SetFlagRecord::Uin>(uin);
    // The complement works as a mask on the receiving side: clearing 0x2 sends 0xFFFFFFFD, and 0x7
    // & 0xFFFFFFFD leaves 0x5.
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
    // Cannot wrap below zero, because the header check ensures copied is at least 8. A partial
    // entry does not count: 43 bytes give 35 / 12 = 2.
    const size_t held = (copied - kStatusHeaderSize) / kStatusEntrySize;
    const int16_t claimed = record.Get<StatusRecord::Count>();
    const size_t limit = std::min(held, static_cast<size_t>(kMaxGameStatusEntries));
    // Negative counts become 0 before the unsigned comparison; cast directly, -5 would turn huge
    // and end up as the limit.
    int16_t count = claimed < 0 ? 0 : claimed;
    if (static_cast<size_t>(count) > limit) count = static_cast<int16_t>(limit);
    if (cut) *cut = count != claimed;
    static_assert(StatusRecord::Count::kOffset == kStatusCountOffset, "the count follows the status word");
    record.Set<StatusRecord::Count>(count);
    return record;
}

std::optional<std::vector<PlaymateInfo>> ReadReportEntries(const void* bytes, size_t length, bool facesOn,
                                                           crossquery::ReportFault* fault) {
    // A null pointer is passed with length 0, whatever length the caller claimed.
    std::optional<crossquery::ReportPush> report = crossquery::ReadReportPush(bytes, bytes ? length : 0, fault);
    if (!report) return std::nullopt;
    if (facesOn) (void)crossquery::ApplyVipFaces(*report);
    return std::move(report->entries);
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
