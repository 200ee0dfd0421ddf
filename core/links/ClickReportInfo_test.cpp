#include "core/links/ClickReportInfo.h"

#include <gtest/gtest.h>

#include "platform/statreport/StatReportCenterStandIn.h"

namespace {

TEST(ClickReportInfo, AFreshRecordHoldsItsInitialBytes) {
    const ClickReportInfo info;
    std::array<uint8_t, 5168> expected{};
    auto word = [&](size_t offset, uint32_t value) { std::memcpy(expected.data() + offset, &value, 4); };
    word(0, 0xffffffffu);
    word(4, 0xffffffffu);
    for (size_t offset = 136; offset < 160; offset += 4) word(offset, 0xffffffffu);
    word(160, 3);
    word(164, 0xffffffffu);
    word(168, 0);
    EXPECT_EQ(info.bytes, expected);
}

TEST(ClickReportInfo, CallersSetIdsAndTextsAndTheServiceGetsTheBytes) {
    ClickReportInfo info;
    info.Set<ClickReportInfo::HallVersion>(0x01020304u);
    info.SetClickIds(40001, 2012053101, 30069, 2600001);
    info.SetText<ClickReportInfo::Text1>(std::u16string(70, u'x'));  // cut to 63 and terminated
    info.SetReportId(6, 7);                                           // outside the six ids: ignored

    statreport::StatReportCenterStandIn center;
    ASSERT_EQ(center.ReportClick(info.data()), 1);
    const auto& sent = center.Clicks().at(0);
    EXPECT_EQ(statreport::WordAt(sent, 140), 0x01020304u);
    EXPECT_EQ(statreport::WordAt(sent, 144), 40001u);
    EXPECT_EQ(statreport::WordAt(sent, 148), 2012053101u);
    EXPECT_EQ(statreport::WordAt(sent, 152), 30069u);
    EXPECT_EQ(statreport::WordAt(sent, 156), 2600001u);
    EXPECT_EQ(statreport::WordAt(sent, 160), 3u);
    EXPECT_EQ(info.GetText<ClickReportInfo::Text1>().size(), 63u);
    EXPECT_EQ(sent[172 + 63 * 2], 0);
    EXPECT_EQ(info.GetReportId(2), 40001u);
}

}  // namespace
