#include "core/links/ClickReportTags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ClickReportTags, HoldsTheTableAndRefusesNumbersOutsideIt) {
    ASSERT_EQ(ClickReportTags::kCount, 79u);
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(0)), u"");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(1)), u"OXA.HALL.TOUXIANG");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(7)), u"OXA.HALL.SET");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(26)), u"OXA.HALL.TIREN.FQD");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(27)), u"OXA.HALL.TIREN.DTG.DT");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(28)), u"OXA.HALL.TIREN.DTG.DT");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(29)), u"OXA.HALL.TIREN.TDJ10T15.DT");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(64)), u"OXA.HALL.LABA.DTYEAR");
    EXPECT_EQ(std::u16string(ClickReportTags::GetTag(78)), u"OXA.HALL.SHOP.HHBICON");
    EXPECT_EQ(ClickReportTags::GetTag(79), nullptr);
    EXPECT_EQ(ClickReportTags::GetTag(0xffffffffu), nullptr);
    for (uint32_t i = 1; i < ClickReportTags::kCount; ++i)
        EXPECT_EQ(std::u16string(ClickReportTags::GetTag(i)).rfind(u"OXA.HALL.", 0), 0u) << i;
}

}  // namespace
