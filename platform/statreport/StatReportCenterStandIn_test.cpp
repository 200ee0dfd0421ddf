#include "platform/statreport/StatReportCenterStandIn.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/tessaly2/testing/ScopedManualClock.h"

namespace {

TEST(StatReportCenterStandIn, KeepsAByteCopyOfEachRecordAtItsFixedSize) {
    statreport::StatReportCenterStandIn center;
    std::vector<uint8_t> click(statreport::kClickReportSize, 0);
    click[144] = 0x41;
    std::vector<uint8_t> data(statreport::kStatReportSize, 0);
    data[0] = 0xa8;
    ASSERT_EQ(center.ReportClick(click.data()), 1);
    ASSERT_EQ(center.ReportData(data.data()), 1);
    click[144] = 0;  // the service copied it: later changes of the caller's record do not show
    ASSERT_EQ(center.Clicks().size(), 1u);
    EXPECT_EQ(center.Clicks()[0].size(), statreport::kClickReportSize);
    EXPECT_EQ(statreport::WordAt(center.Clicks()[0], 144), 0x41u);
    EXPECT_EQ(statreport::WordAt(center.DataReports()[0], 0), 0xa8u);
    EXPECT_EQ(statreport::WordAt(center.DataReports()[0], statreport::kStatReportSize - 2), 0u);
    EXPECT_EQ(center.ReportAction(nullptr), 0);
    EXPECT_TRUE(center.ActionReports().empty());
}

TEST(StatReportCenterStandIn, AnswersTheTimeOfItsClock) {
    statreport::StatReportCenterStandIn center;
    {
        tessaly2::ScopedManualClock clock;
        clock->SetWallTime(1600000000);
        EXPECT_EQ(center.GetCurrentTime(), 1600000000u);
    }
    center.SetCurrentTime(1700000000u);
    EXPECT_EQ(center.GetCurrentTime(), 1700000000u);
    uint32_t now = 5;
    center.SetClock([&] { return now; });
    now = 6;
    EXPECT_EQ(center.GetCurrentTime(), 6u);
}

}  // namespace
