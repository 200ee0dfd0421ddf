#include "platform/statreport/StatReportCenterStandIn.h"

#include <cstring>

#include "platform/tessaly2/Clock.h"

namespace statreport {
namespace {

int32_t Keep(std::vector<StatReportCenterStandIn::Bytes>& list, const void* record, size_t size) {
    if (!record) return 0;
    const auto* bytes = static_cast<const uint8_t*>(record);
    list.emplace_back(bytes, bytes + size);
    return 1;
}

}  // namespace

int32_t StatReportCenterStandIn::ReportClick(const void* record) { return Keep(m_clicks, record, kClickReportSize); }
int32_t StatReportCenterStandIn::ReportData(const void* record) { return Keep(m_data, record, kStatReportSize); }
int32_t StatReportCenterStandIn::ReportAction(const void* record) { return Keep(m_actions, record, kActionReportSize); }

uint32_t StatReportCenterStandIn::GetCurrentTime() {
    if (m_clock) return m_clock();
    if (m_timeSet) return m_time;
    return static_cast<uint32_t>(tessaly2::GetWallTime());
}

void StatReportCenterStandIn::SetCurrentTime(uint32_t seconds) {
    m_clock = nullptr;
    m_time = seconds;
    m_timeSet = true;
}

void StatReportCenterStandIn::SetClock(Clock clock) { m_clock = std::move(clock); }

void StatReportCenterStandIn::Clear() {
    m_clicks.clear();
    m_data.clear();
    m_actions.clear();
}

uint32_t WordAt(const std::vector<uint8_t>& record, size_t offset) {
    uint32_t value = 0;
    if (offset <= record.size() && record.size() - offset >= 4) std::memcpy(&value, record.data() + offset, 4);
    return value;
}

}  // namespace statreport
