#pragma once
// The usage-report record of the hall's statistics service (IStatReportCenter::ReportData): the
// writer zeroes it, sets size and source ids, the count of the 32-bit values that follow and the
// values themselves.
//
//   StatReportInfo report;
//   report.Start(29, 29);
//   report.SetValues({time, ownUin});
//   centre->ReportData(report.data());
#include <cstdint>
#include <initializer_list>

#include "platform/sdk/Record.h"

struct StatReportInfo : ByteRecord<3752> {
    using Size = RecordField<uint32_t, 0>;
    using ReportId = RecordField<uint32_t, 4>;
    using ReportId2 = RecordField<uint32_t, 8>;
    using ValueCount = RecordField<uint32_t, 20>;
    using Values = RecordArray<int32_t, 24, 30>;
    using TextCount = RecordField<uint32_t, 144>;
    // The one text a writer sends: at most 128 characters and the terminator.
    using Text = RecordText<148, 129>;

    void Start(uint32_t reportId, uint32_t reportId2) {
        Set<Size>(static_cast<uint32_t>(kSize));
        Set<ReportId>(reportId);
        Set<ReportId2>(reportId2);
    }
    // The values in order and their count; those past the thirtieth are dropped.
    void SetValues(std::initializer_list<int32_t> values) {
        uint32_t count = 0;
        for (int32_t value : values)
            if (SetAt<Values>(count, value)) ++count;
        Set<ValueCount>(count);
    }
};
static_assert(sizeof(StatReportInfo) == 3752, "StatReportInfo is 3752 bytes");
