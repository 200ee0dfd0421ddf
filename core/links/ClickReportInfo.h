#pragma once
// The click record handed to the hall's statistics service (IStatReportCenter::ReportClick).
#include <cstdint>

#include "platform/sdk/Record.h"

struct ClickReportInfo : ByteRecord<5168> {
    using Id1 = RecordField<uint32_t, 0>;
    using Id2 = RecordField<uint32_t, 4>;
    // Six report ids from byte 136; callers set the hall version at 140 and the ids of the clicked
    // thing at 144, 148, 152 and 156.
    static constexpr size_t kReportIdsOffset = 136;
    static constexpr size_t kReportIdCount = 6;
    using HallVersion = RecordField<uint32_t, 140>;
    using ReportId1 = RecordField<uint32_t, 144>;
    using ReportId2 = RecordField<uint32_t, 148>;
    using ReportId3 = RecordField<uint32_t, 152>;
    using ReportId4 = RecordField<uint32_t, 156>;
    using Kind = RecordField<uint32_t, 160>;
    using Value1 = RecordField<uint32_t, 164>;
    using Value2 = RecordField<uint32_t, 168>;
    // Texts of at most 64 characters inside the reserved area from byte 172.
    using Text1 = RecordText<172, 64>;
    using Text2 = RecordText<300, 64>;
    using Text3 = RecordText<428, 64>;
    using Text4 = RecordText<556, 64>;
    using ShortText = RecordText<812, 129>;
    using LongText = RecordText<1070, 2049>;

    ClickReportInfo();

    uint32_t GetReportId(size_t index) const;
    void SetReportId(size_t index, uint32_t value);  // index 0 to 5; others are ignored
    // The four ids of the clicked thing at 144, 148, 152 and 156.
    void SetClickIds(uint32_t id1, uint32_t id2, uint32_t id3, uint32_t id4);
};
static_assert(sizeof(ClickReportInfo) == 5168, "ClickReportInfo is 5168 bytes");
