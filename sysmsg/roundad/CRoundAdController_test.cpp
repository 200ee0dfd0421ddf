#include "sysmsg/roundad/CRoundAdController.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using sysmsgtesting::AdStream;
using sysmsgtesting::ByteList;
using sysmsgtesting::OfflineRecord;
using Parameters = std::vector<std::pair<uint16_t, std::u16string>>;

struct Listener final : IEventImpl<IRoundAdControllerEvent> {
    void OnShowRoundAd() override { ++shown; }
    int shown = 0;
};

// Parameters first to last, ad by ad: ids 1, 2, 3 for the first ad, 4, 5, 6 for the second...
Parameters NumberedParameters(int count, const std::u16string& prefix = u"p") {
    Parameters parameters;
    for (int i = 1; i <= count; ++i)
        parameters.emplace_back(static_cast<uint16_t>(i), prefix + std::u16string(1, static_cast<char16_t>(u'@' + i)));
    return parameters;
}

class RoundAdControllerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        RegisterModuleClass<CRoundAdController>(kRoundAdControllerClassId);
        ads = Create<CRoundAdController>(kRoundAdControllerClassId);
        ASSERT_NE(ads, nullptr);
        ads->AddEventSink(&listener, 0);
        ASSERT_TRUE(ads->Initialize());
    }
    void TearDown() override {
        ads->Finalize();
        ads->RemoveEventSink(&listener);
        Release(ads);
        Hall().Objects().UnregisterGlobalObject(kStatReportCenterGlobalId);
        HallTest::TearDown();
    }
    void Offer(const ByteList& record, uint32_t type = kOfflineMessageType, size_t length = OfflineMessage::kSize) {
        SystemMessageInfo message;
        message.nType = type;
        message.pRawRecord = record.data();
        message.nRawLength = static_cast<uint32_t>(length);
        Deliver([&] { ads->OnSystemMessage(&message); });
    }

    CRoundAdController* ads = nullptr;
    Listener listener;
};

TEST_F(RoundAdControllerTest, ThreeParametersMakeAnAdAndTenAdsAreTheMost) {
    struct Case {
        const char* what;
        uint16_t paraNum;
        int parametersInStream;
        uint32_t showDuration;
        int16_t adNum;
        bool fires;
        bool handedOut;
    };
    const Case cases[] = {
        {"no parameters", 0, 0, 5, 0, false, false},
        {"fewer than an ad", 2, 2, 5, 0, true, false},
        {"seven: two ads, the seventh unread", 7, 7, 5, 2, true, true},
        {"thirty-six: ten ads", 36, 36, 5, 10, true, true},
        {"no show duration", 6, 6, 0, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.shown = 0;
        Offer(OfflineRecord(OfflineMessage::kRoundAd, c.showDuration,
                            AdStream(NumberedParameters(c.parametersInStream)), c.paraNum));
        EXPECT_EQ(listener.shown, c.fires ? 1 : 0);
        const RoundAdInfo* info = ads->GetRoundAdInfo();
        ASSERT_EQ(info != nullptr, c.handedOut);
        if (!info) continue;
        EXPECT_EQ(info->ShowDuration, c.showDuration);
        EXPECT_EQ(info->AdNum, c.adNum);
        const RoundAdItem& last = info->ads[c.adNum - 1];
        const int first = (c.adNum - 1) * 3 + 1;  // the last ad's first parameter
        EXPECT_EQ(last.AdID, first);
        EXPECT_EQ(std::u16string(last.Text1), u"p" + std::u16string(1, static_cast<char16_t>(u'@' + first)));
        EXPECT_EQ(std::u16string(last.Text3), u"p" + std::u16string(1, static_cast<char16_t>(u'@' + first + 2)));
    }
}

// The example of docs/ARCHITECTURE.md, byte for byte.
TEST_F(RoundAdControllerTest, TheDocumentedStreamIsOneAd) {
    const ByteList stream = {0x00, 0x01, 0x00, 0x02, 0x00, 0x48, 0x00, 0x69, 0x00, 0x02, 0x00,
                             0x02, 0x00, 0x61, 0x00, 0x62, 0x00, 0x03, 0x00, 0x01, 0x00, 0x63};
    EXPECT_EQ(stream, AdStream({{1, u"Hi"}, {2, u"ab"}, {3, u"c"}}));
    Offer(OfflineRecord(OfflineMessage::kRoundAd, 5, stream, 3));
    const RoundAdInfo* info = ads->GetRoundAdInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->AdNum, 1);
    EXPECT_EQ(info->ads[0].AdID, 1);
    EXPECT_EQ(std::u16string(info->ads[0].Text1), u"Hi");
    EXPECT_EQ(std::u16string(info->ads[0].Text2), u"ab");
    EXPECT_EQ(std::u16string(info->ads[0].Text3), u"c");
}

TEST_F(RoundAdControllerTest, OnlyWholeOfflineMessagesOfKindThreeAreTaken) {
    const ByteList ad = OfflineRecord(OfflineMessage::kRoundAd, 5, AdStream(NumberedParameters(3)), 3);
    Offer(OfflineRecord(OfflineMessage::kOfflineTip, 5, AdStream(NumberedParameters(3)), 3));
    Offer(ad, 21);
    Offer(ad, kOfflineMessageType, OfflineMessage::kSize - 1);
    Deliver([&] { ads->OnSystemMessage(nullptr); });
    EXPECT_EQ(listener.shown, 0);
    EXPECT_EQ(ads->GetRoundAdInfo(), nullptr);
}

// A stream that breaks off keeps the ads before the break; what was not read keeps the earlier
// block's texts, and a length word beyond the parameter field is read no further than the field.
TEST_F(RoundAdControllerTest, ABrokenOffStreamKeepsWhatWasReadBeforeIt) {
    Offer(OfflineRecord(OfflineMessage::kRoundAd, 5, AdStream(NumberedParameters(9, u"old")), 9));
    ASSERT_EQ(listener.shown, 1);

    ByteList stream = AdStream(NumberedParameters(4, u"new"));
    // The fifth parameter's text claims more units than the whole field holds.
    const ByteList broken = {0x00, 0x05, 0x7f, 0xff, 0x00, 0x41};
    stream.insert(stream.end(), broken.begin(), broken.end());
    Offer(OfflineRecord(OfflineMessage::kRoundAd, 8, stream, 9, 0xFFFFFFFF));
    EXPECT_EQ(listener.shown, 2) << "it fires although the stream broke off";
    EXPECT_TRUE(Logged(u"[OfflineMsg] Paser Param Failed!"));
    const RoundAdInfo* info = ads->GetRoundAdInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ShowDuration, 8u);
    EXPECT_EQ(info->AdNum, 3) << "ParaNum / 3, whatever was read";
    EXPECT_EQ(std::u16string(info->ads[0].Text3), u"newC");
    EXPECT_EQ(info->ads[1].AdID, 4);
    EXPECT_EQ(std::u16string(info->ads[1].Text1), u"newD");
    EXPECT_EQ(std::u16string(info->ads[1].Text2), u"oldE") << "the broken parameter left its text as it was";
    EXPECT_EQ(std::u16string(info->ads[2].Text1), u"oldG");
}

TEST_F(RoundAdControllerTest, WithoutTheReaderNoAdIsReadButTheBlockIsAnnounced) {
    Offer(OfflineRecord(OfflineMessage::kRoundAd, 5, AdStream(NumberedParameters(3, u"old")), 3));
    ads->Finalize();  // the reader goes
    Offer(OfflineRecord(OfflineMessage::kRoundAd, 6, AdStream(NumberedParameters(3, u"new")), 3));
    EXPECT_EQ(listener.shown, 2);
    ASSERT_NE(ads->GetRoundAdInfo(), nullptr);
    EXPECT_EQ(std::u16string(ads->GetRoundAdInfo()->ads[0].Text1), u"oldA");
    EXPECT_EQ(ads->GetRoundAdInfo()->ShowDuration, 6u);
}

TEST_F(RoundAdControllerTest, AReportCarriesItsIdsTheServiceTagAndTheAd) {
    ads->ReportStaticInfo(7);  // no statistics service: nothing, and no crash
    statreport::StatReportCenterStandIn reports;
    Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &reports);
    ads->ReportStaticInfo(0xBEEF);
    ASSERT_EQ(reports.DataReports().size(), 1u);
    ByteList expected(statreport::kStatReportSize, 0);
    sysmsgtesting::Put<uint32_t>(expected, 0, 3752);
    sysmsgtesting::Put<uint32_t>(expected, 4, 94);
    sysmsgtesting::Put<uint32_t>(expected, 8, 94);
    sysmsgtesting::Put<uint32_t>(expected, 20, 2);
    sysmsgtesting::Put<uint32_t>(expected, 24, 200);
    sysmsgtesting::Put<uint32_t>(expected, 28, 0xBEEF);
    EXPECT_EQ(reports.DataReports()[0], expected);
    Hall().Objects().UnregisterGlobalObject(kStatReportCenterGlobalId);
}

}  // namespace
