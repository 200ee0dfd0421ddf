#include "core/links/ClickReportInfo.h"

#include <cstring>

ClickReportInfo::ClickReportInfo() {
    Set<Id1>(0xffffffffu);
    Set<Id2>(0xffffffffu);
    for (size_t i = 0; i < kReportIdCount; ++i) SetReportId(i, 0xffffffffu);
    Set<Kind>(3);
    Set<Value1>(0xffffffffu);
    Set<Value2>(0);
}

uint32_t ClickReportInfo::GetReportId(size_t index) const {
    uint32_t value = 0;
    if (index < kReportIdCount) std::memcpy(&value, bytes.data() + kReportIdsOffset + index * 4, 4);
    return value;
}

void ClickReportInfo::SetReportId(size_t index, uint32_t value) {
    if (index < kReportIdCount) std::memcpy(bytes.data() + kReportIdsOffset + index * 4, &value, 4);
}

void ClickReportInfo::SetClickIds(uint32_t id1, uint32_t id2, uint32_t id3, uint32_t id4) {
    Set<ReportId1>(id1);
    Set<ReportId2>(id2);
    Set<ReportId3>(id3);
    Set<ReportId4>(id4);
}
