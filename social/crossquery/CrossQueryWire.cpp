#include "social/crossquery/CrossQueryWire.h"

namespace crossquery {

std::optional<ReportPush> ReadReportPush(const void* bytes, size_t length, ReportFault* fault) {
    auto refuse = [fault](ReportFault why) -> std::optional<ReportPush> {
        if (fault) *fault = why;
        return std::nullopt;
    };
    if (fault) *fault = ReportFault::kNone;
    ByteReader reader(bytes, length);
    int16_t entryCount = 0;
    if (!reader.Read(kReportCountOffset, &entryCount)) return refuse(ReportFault::kShort);
    if (entryCount < 0 || static_cast<size_t>(entryCount) > kMaxReportEntries) return refuse(ReportFault::kEntryCount);
    const size_t entries = static_cast<size_t>(entryCount);
    if (!reader.Has(kReportEntriesOffset, entries * PlaymateInfo::kSize)) return refuse(ReportFault::kEntryCount);
    ReportPush push;
    push.entries.resize(entries);
    for (size_t i = 0; i < entries; ++i)
        (void)reader.ReadBytes(kReportEntriesOffset + i * PlaymateInfo::kSize, push.entries[i].data(),
                               PlaymateInfo::kSize);
    int16_t pairCount = 0;
    if (!reader.Read(kReportFaceCountOffset, &pairCount)) return push;
    if (pairCount < 0 || static_cast<size_t>(pairCount) > kMaxReportFacePairs) return refuse(ReportFault::kFaceCount);
    const size_t pairs = static_cast<size_t>(pairCount);
    if (!reader.Has(kReportFacePairsOffset, pairs * kReportFacePairSize)) return refuse(ReportFault::kFaceCount);
    push.faces.resize(pairs);
    for (size_t p = 0; p < pairs; ++p) {
        const size_t at = kReportFacePairsOffset + p * kReportFacePairSize;
        (void)reader.Read(at, &push.faces[p].uin);
        (void)reader.Read(at + 4, &push.faces[p].faceId);
    }
    return push;
}

size_t ApplyVipFaces(ReportPush& push) {
    size_t changed = 0;
    for (PlaymateInfo& entry : push.entries) {
        if (!(entry.Get<PlaymateInfo::Flags>() & kVipFaceFlag)) continue;
        const uint32_t uin = entry.Get<PlaymateInfo::Uin>();
        for (const FacePair& pair : push.faces) {
            if (pair.uin != uin) continue;
            entry.Set<PlaymateInfo::FaceCode>(pair.faceId);
            ++changed;
            break;
        }
    }
    return changed;
}

}  // namespace crossquery
