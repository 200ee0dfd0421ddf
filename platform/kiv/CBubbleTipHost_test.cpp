#include "platform/kiv/CBubbleTipHost.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace kiv {
namespace {

class TipHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive.PutFile("Lumora/UI/Bar.kiv", R"(<kiv><view name="V" width="300" height="100">
            <iconbar name="Bar" iconwidth="20" spacing="5" width="70" height="20"/>
          </view></kiv>)");
        view = loader.LoadRootView(u"UI\\Bar.kiv", nullptr, 0, 0);
        ASSERT_TRUE(view);
    }
    win::ScopedTempDrive drive;
    CRootViewLoader loader;
    boost::shared_ptr<KIV::IRootView> view;
};

class Scrolls : public KIV::IIconBarEvent {
public:
    virtual ~Scrolls() = default;
    int32_t IsValid() override { return 1; }
    void OnIconClick(KIV::IControl*, int32_t) override {}
    void OnScrollPosChanged(KIV::IControl*, int32_t word, int32_t pos) override { seen.push_back(word * 1000 + pos); }
    std::vector<int32_t> seen;
};

TEST_F(TipHostTest, RootViewsOfferATipHostThatRecordsTips) {
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(view.get());
    ASSERT_TRUE(provider);
    KIV::IBubbleTipManager* tips = provider->GetTipHost()->GetBubbleTipManager();
    KIV::BubbleTipInfo info;
    info.Set<KIV::BubbleTipInfo::Version>(7);
    tips->InitTipInfo(&info);
    EXPECT_EQ(info.bytes, KIV::BubbleTipInfo().bytes);  // the defaults
    EXPECT_EQ(info.Get<KIV::BubbleTipInfo::BubbleId>(), -1);
    info.Set<KIV::BubbleTipInfo::PointX>(12);
    const int32_t id = tips->ShowTip(info);
    EXPECT_GT(id, 0);
    EXPECT_EQ(tips->MoveTip(3, 4, id), 1);
    EXPECT_EQ(tips->SetTipVisible(id, 0), 1);
    auto& stand = static_cast<CBubbleTipManager&>(*tips);
    EXPECT_EQ(stand.Tips().at(id).x, 3);
    EXPECT_FALSE(stand.Tips().at(id).visible);
    EXPECT_EQ(tips->CloseTip(id), 1);
    EXPECT_EQ(tips->CloseTip(id), 0);
    EXPECT_EQ(stand.CallsOf(u"ShowTip").at(0).info.bytes, info.bytes);

    KIV::IItemPropertyService* properties = provider->GetTipHost()->GetItemPropertyService();
    KIV::IControl* bar = view->FindControl(u"Bar");
    EXPECT_EQ(properties->SetItemText(bar, u"tip"), 1);
    EXPECT_EQ(std::u16string(bar->GetToolTipText()), u"tip");
}

TEST_F(TipHostTest, IconBarShowsWholeIconsAndKeepsItsPositionInRange) {
    auto* bar = view->FindControl(u"Bar")->GetInterface<KIV::IIconBar>();
    ASSERT_TRUE(bar);
    Scrolls sink;
    view->FindControl(u"Bar")->AddEventSink(&sink, 0);
    EXPECT_EQ(bar->GetNeededWidth(1000), 0);
    for (int i = 0; i < 5; ++i) bar->AddIcon(u"n", u"p", u"t", 0, 255);
    EXPECT_EQ(bar->GetNeededWidth(1000), 5 * 20 + 4 * 5);
    EXPECT_EQ(bar->GetNeededWidth(50), 50);
    EXPECT_EQ(bar->GetMaxFirstPos(), 5 - 3);  // 70 wide: three icons of 20 with 5 between
    bar->SetFirstPos(9);
    EXPECT_EQ(bar->GetFirstPos(), 2);
    bar->SetFirstPos(2);  // unchanged: no event
    bar->SetFirstPos(-4);
    EXPECT_EQ(sink.seen, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(*IconBarPositionRequests(dynamic_cast<ControlBase*>(view->FindControl(u"Bar"))),
              (std::vector<int32_t>{9, 2, -4}));
    view->FindControl(u"Bar")->RemoveEventSink(&sink);
}

}  // namespace
}  // namespace kiv
