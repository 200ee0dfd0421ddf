#pragma once
// Recording stand-in of the hall's statistics service (global 0x2c001): keeps a byte copy of every
// record handed in, so tests assert on the bytes the module sent.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/IStatReportCenter.h"

namespace statreport {

constexpr size_t kClickReportSize = 5168;
constexpr size_t kStatReportSize = 3752;
constexpr size_t kActionReportSize = 6068;

class StatReportCenterStandIn final : public IStatReportCenter {
public:
    using Bytes = std::vector<uint8_t>;
    using Clock = std::function<uint32_t()>;

    StatReportCenterStandIn() = default;
    virtual ~StatReportCenterStandIn() = default;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kStatReportCenterGlobalId; }
    // The service belongs to the hall: releasing it through the interface does nothing.
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    int32_t ReportClick(const void* record) override;
    int32_t ReportData(const void* record) override;
    int32_t ReportAction(const void* record) override;
    uint32_t GetCurrentTime() override;

    // The time answered: the wall time of the process clock (tessaly2), unless a fixed value or
    // a clock function was set.
    void SetCurrentTime(uint32_t seconds);
    void SetClock(Clock clock);

    const std::vector<Bytes>& Clicks() const { return m_clicks; }
    const std::vector<Bytes>& DataReports() const { return m_data; }
    const std::vector<Bytes>& ActionReports() const { return m_actions; }
    void Clear();

private:
    std::vector<Bytes> m_clicks;
    std::vector<Bytes> m_data;
    std::vector<Bytes> m_actions;
    uint32_t m_time = 0;
    bool m_timeSet = false;
    Clock m_clock;
};

// Reads a little-endian 32-bit word of a recorded record; 0 past its end.
uint32_t WordAt(const std::vector<uint8_t>& record, size_t offset);

}  // namespace statreport
