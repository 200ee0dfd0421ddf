#include "ownplayer/avatarcentre/CRegionFileAdapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/lumora/ConfigurationStore.h"
#include "platform/testkit/HallTest.h"

namespace {

using Getter = int32_t (IRegionFileAdapter::*)(char16_t*, int32_t, int32_t);

class RegionFileAdapterTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CRegionFileAdapter>(kRegionFileAdapterClassId);
        adapter = Create<IRegionFileAdapter>(kRegionFileAdapterClassId);
        ASSERT_NE(adapter, nullptr);
        source.Load(u"[Country]\nCountry0=China\nCountryDefault=Country?\n"
                    u"[Province]\nProvince3=Guangdong\nProvinceDefault=Province?\n"
                    u"[City]\nCityDefault=Any city\n"
                    u"[Town]\nTown1=Nanshan\n"
                    u"[Degree]\nDegree2=Master\n"
                    u"[BloodType]\nBloodType0=A\n"
                    u"[Constellation]\nConstellation11=Pisces\n"
                    u"[ChineseZodiac]\nChineseZodiac123456=Far\nChineseZodiac1234567=Cut\n"
                    u"ChineseZodiacDefault=Zodiac?\n");
    }
    void TearDown() override {
        Release(adapter);
        HallTest::TearDown();
    }
    // The answer and the buffer's text.
    std::pair<int32_t, std::u16string> Ask(Getter getter, int32_t index) {
        char16_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        buffer[63] = 0;
        const int32_t answer = (adapter->*getter)(buffer, 64, index);
        return {answer, std::u16string(buffer)};
    }
    IRegionFileAdapter* adapter = nullptr;
    lumora::ConfigurationStore source;
};

TEST_F(RegionFileAdapterTest, EachListReadsItsSectionAndFallsBackToItsDefaultKey) {
    ASSERT_EQ(adapter->AttachReader(&source), 1);
    struct Case { Getter getter; int32_t index; int32_t answer; std::u16string text; };
    const Case cases[] = {
        {&IRegionFileAdapter::GetCountryList, 0, 1, u"China"},
        {&IRegionFileAdapter::GetCountryList, 1, 0, u"Country?"},
        {&IRegionFileAdapter::GetProvinceList, 3, 1, u"Guangdong"},
        {&IRegionFileAdapter::GetProvinceList, 0, 0, u"Province?"},
        {&IRegionFileAdapter::GetCityList, 0, 0, u"Any city"},
        {&IRegionFileAdapter::GetTownList, 1, 1, u"Nanshan"},
        {&IRegionFileAdapter::GetTownList, 2, 0, u""},            // no default key either
        {&IRegionFileAdapter::GetDegreeList, 2, 1, u"Master"},
        {&IRegionFileAdapter::GetBloodTypeList, 0, 1, u"A"},
        {&IRegionFileAdapter::GetConstellationList, 11, 1, u"Pisces"},
        {&IRegionFileAdapter::GetChineseZodiacList, 123456, 1, u"Far"},
        // "ChineseZodiac1234567" has 20 characters: no key of that entry fits, so it is absent.
        {&IRegionFileAdapter::GetChineseZodiacList, 1234567, 0, u"Zodiac?"},
        {&IRegionFileAdapter::GetChineseZodiacList, -2147483647 - 1, 0, u"Zodiac?"},
        {&IRegionFileAdapter::GetCountryList, -1, 0, u"Country?"},
    };
    for (const Case& c : cases) {
        const auto [answer, text] = Ask(c.getter, c.index);
        EXPECT_EQ(answer, c.answer) << "index " << c.index;
        EXPECT_EQ(text, c.text) << "index " << c.index;
    }
}

TEST_F(RegionFileAdapterTest, WithoutSourceOrBufferGettersAnswerZeroAndLeaveTheBuffer) {
    EXPECT_EQ(Ask(&IRegionFileAdapter::GetCountryList, 0), std::make_pair(0, std::u16string(63, u'#')));
    adapter->AttachReader(&source);
    EXPECT_EQ(adapter->GetCountryList(nullptr, 64, 0), 0);
    char16_t one[1] = {u'#'};
    EXPECT_EQ(adapter->GetCountryList(one, 0, 0), 0);
    EXPECT_EQ(one[0], u'#');
    adapter->DetachReader();
    EXPECT_EQ(Ask(&IRegionFileAdapter::GetCountryList, 0).first, 0);
}

TEST_F(RegionFileAdapterTest, ASecondSourceIsIgnoredUntilDetach) {
    lumora::ConfigurationStore other;
    other.Load(u"[Country]\nCountry0=Elsewhere\n");
    adapter->AttachReader(&source);
    EXPECT_EQ(adapter->AttachReader(&other), 1);
    EXPECT_EQ(Ask(&IRegionFileAdapter::GetCountryList, 0).second, u"China");
    adapter->DetachReader();
    adapter->AttachReader(&other);
    EXPECT_EQ(Ask(&IRegionFileAdapter::GetCountryList, 0).second, u"Elsewhere");
}

TEST_F(RegionFileAdapterTest, AnEntryLongerThanTheBufferIsCutAndTerminated) {
    source.Load(u"[City]\nCity5=Llanfairpwllgwyngyll\n");
    adapter->AttachReader(&source);
    char16_t small[6];
    EXPECT_EQ(adapter->GetCityList(small, 6, 5), 1);
    EXPECT_EQ(std::u16string(small), u"Llanf");
}

}  // namespace
