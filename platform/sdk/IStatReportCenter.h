#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's statistics service (global 0x2c001). Each report operation takes a byte-exact record
// (ClickReportInfo 5168 bytes, StatActionRecord 6068 bytes, StatReportInfo 3752 bytes) that the
// service copies before it returns; the caller keeps ownership of the record.
class IStatReportCenter : public IObject {
public:
    virtual int32_t ReportClick(const void* clickReportInfo) = 0;
    virtual int32_t ReportData(const void* statReportInfo) = 0;
    virtual int32_t ReportAction(const void* statActionRecord) = 0;
    // Seconds since 1970 on the hall's clock.
    virtual uint32_t GetCurrentTime() = 0;

protected:
    ~IStatReportCenter() = default;
};

constexpr uint32_t kStatReportCenterGlobalId = 0x2c001;
