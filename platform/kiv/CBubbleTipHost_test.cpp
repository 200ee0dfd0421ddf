/*
 * Loads small layouts from a temporary drive and drives their controls through the public
 * interfaces, checking bubble tips, icon bars, check buttons, multi-images and transitions. The
 * sink classes note callbacks in order of arrival, so a test can compare a whole sequence at once.
 * The sinks live on the test's stack while the view belongs to the fixture and outlives them, so
 * each test removes its sink before it ends.
 */
#include "platform/kiv/CBubbleTipHost.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace kiv {
namespace {

// One view of one layout, loaded from the temporary drive.
class OneViewTest : public ::testing::Test {
protected:
    void Load(const std::string& layout) {
        drive.PutFile("Lumora/UI/View.kiv", layout);
        view = loader.LoadRootView(u"UI\\View.kiv", nullptr, 0, 0);
        // A fatal failure during SetUp makes gtest skip the test body, so the tests can use the
        // view without checking it again.
        ASSERT_TRUE(view);
    }
    // Members are destroyed in reverse order: the fixture's reference to the view goes first, then
    // the loader, then the drive.
    win::ScopedTempDrive drive;
    CRootViewLoader loader;
    boost::shared_ptr<KIV::IRootView> view;
};

class TipHostTest : public OneViewTest {
protected:
    void SetUp() override {
        Load(R"(<kiv><view name="V" width="300" height="100">
            <iconbar name="Bar" iconwidth="20" spacing="5" width="70" height="20"/>
          </view></kiv>)");
    }
};

class Scrolls : public KIV::IIconBarEvent {
public:
    virtual ~Scrolls() = default;
    int32_t IsValid() override { return 1; }
    void OnIconClick(KIV::IControl*, int32_t) override {}
    // Packs both arguments into one number: word 0 at position 2 gives 2, word 1 would give 1002.
    // The expected values therefore check the word too.
    void OnScrollPosChanged(KIV::IControl*, int32_t word, int32_t pos) override { seen.push_back(word * 1000 + pos); }
    std::vector<int32_t> seen;
};

TEST_F(TipHostTest, RootViewsOfferATipHostThatRecordsTips) {
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(view.get());
    ASSERT_TRUE(provider);
    KIV::IBubbleTipManager* tips = provider->GetTipHost()->GetBubbleTipManager();
    KIV::BubbleTipInfo info;
    // Written first, so the comparison below shows that InitTipInfo resets a record already in
    // use.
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
    // The first close erased the entry, so the second finds nothing and answers 0.
    EXPECT_EQ(tips->CloseTip(id), 0);
    // The journal outlives the tip and keeps the record as it was shown, with PointX 12, although
    // the tip was later moved to 3.
    EXPECT_EQ(stand.CallsOf(u"ShowTip").at(0).info.bytes, info.bytes);

    KIV::IItemPropertyService* properties = provider->GetTipHost()->GetItemPropertyService();
    KIV::IControl* bar = view->FindControl(u"Bar");
    EXPECT_EQ(properties->SetItemText(bar, u"tip"), 1);
    // SetItemText wraps the text in a tooltip-kind property, which is what carries it to the
    // control.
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
    // The argument caps the answer: the five icons need 120, but only 50 is allowed.
    EXPECT_EQ(bar->GetNeededWidth(50), 50);
    EXPECT_EQ(bar->GetMaxFirstPos(), 5 - 3);  // 70 wide: three icons of 20 with 5 between
    bar->SetFirstPos(9);
    // 9 is past the last first position, 2, and is clamped to it.
    EXPECT_EQ(bar->GetFirstPos(), 2);
    bar->SetFirstPos(2);  // unchanged: no event
    bar->SetFirstPos(-4);
    // 9 gives an event with 2, the repeated 2 gives none, and -4 is clamped and gives 0.
    EXPECT_EQ(sink.seen, (std::vector<int32_t>{2, 0}));
    // The requests are kept as asked, before clamping, including the one that changed nothing.
    EXPECT_EQ(*IconBarPositionRequests(dynamic_cast<ControlBase*>(view->FindControl(u"Bar"))),
              (std::vector<int32_t>{9, 2, -4}));
    view->FindControl(u"Bar")->RemoveEventSink(&sink);
}

// The level badge's controls: a check-image button, multi-images, a transparency panel.
class BadgeControlsTest : public OneViewTest {
protected:
    void SetUp() override {
        Load(R"(<kiv><view name="V" width="300" height="100">
            <checkimagebtn name="Btn" width="40" height="20"/>
            <multiimage name="Digits" imagewidth="7" spacing="1" width="50" height="12">
              <item text="0"/><item text="1"/><item text="2"/>
            </multiimage>
            <transpanel name="Fade"/>
          </view></kiv>)");
    }
};

class CheckJournal : public KIV::ICheckImageBtnEvent {
public:
    virtual ~CheckJournal() = default;
    int32_t IsValid() override { return 1; }
    void OnClick(KIV::IControl*) override { seen.push_back(u"click"); }
    void OnChecked(KIV::IControl*) override { seen.push_back(u"checked"); }
    void OnUnchecked(KIV::IControl*) override { seen.push_back(u"unchecked"); }
    void OnMouseEnter(KIV::IControl*) override { seen.push_back(u"enter"); }
    void OnActivate(KIV::IControl*, int32_t active) override { seen.push_back(active ? u"active" : u"inactive"); }
    void OnMouseLeave(KIV::IControl*) override { seen.push_back(u"leave"); }
    std::vector<std::u16string> seen;
};

TEST_F(BadgeControlsTest, CheckImageButtonReportsHoverThenActivationAndTakesClicksOnlyWhenClickable) {
    KIV::IControl* control = view->FindControl(u"Btn");
    auto* button = control->GetInterface<KIV::ICheckImageBtn>();
    ASSERT_TRUE(button);
    CheckJournal sink;
    control->AddEventSink(&sink, 0);
    EXPECT_TRUE(button->IsClickable());
    EXPECT_TRUE(Click(control));
    EXPECT_TRUE(Hover(control, true));
    EXPECT_TRUE(Hover(control, false));
    button->SetClickable(0);
    EXPECT_FALSE(Click(control));
    EXPECT_TRUE(Hover(control, true));
    // A click reports itself before the new check state, and hover reports before activation. The
    // refused click leaves no trace: "inactive" is followed directly by the next "enter", since
    // hovering works even when clicks do not.
    EXPECT_EQ(sink.seen, (std::vector<std::u16string>{u"click", u"checked", u"enter", u"active", u"leave", u"inactive",
                                                      u"enter", u"active"}));
    control->RemoveEventSink(&sink);
}

TEST_F(BadgeControlsTest, MultiImageWidthFollowsTheImagesShownAndBadIndexesChangeNothing) {
    KIV::IControl* control = view->FindControl(u"Digits");
    auto* images = control->GetInterface<KIV::IMultiImage>();
    ASSERT_TRUE(images);
    struct Case {
        std::vector<int32_t> indexes;
        int32_t width;
    };
    // The width is 7 per image plus 1 between neighbours, so n images take 7n + (n - 1): three
    // give 23 and four give 31. No images give 0, not -1. Indexes may repeat and come in any
    // order.
    const Case cases[] = {{{2}, 7}, {{1, 0, 2}, 3 * 7 + 2}, {{}, 0}, {{0, 0, 0, 0}, 4 * 7 + 3}};
    for (const Case& c : cases) {
        // For the empty case data() may be null; with a count of 0 that must still be accepted,
        // unlike the null with a count of 1 below.
        ASSERT_EQ(images->SetImageIndexes(c.indexes.data(), static_cast<int32_t>(c.indexes.size())), 1);
        RECT r;
        control->GetRect(&r);
        EXPECT_EQ(RectWidth(r), c.width) << c.indexes.size();
        ASSERT_EQ(images->GetShownCount(), static_cast<int32_t>(c.indexes.size()));
        for (size_t i = 0; i < c.indexes.size(); ++i)
            EXPECT_EQ(images->GetShownIndex(static_cast<int32_t>(i)), c.indexes[i]);
    }
    // The layout has images 0 to 2, so 3 is one past the end. The whole call is refused, and the
    // valid 1 is not applied either.
    const int32_t outside[] = {1, 3};
    EXPECT_EQ(images->SetImageIndexes(outside, 2), 0);
    EXPECT_EQ(images->SetImageIndexes(nullptr, 1), 0);
    EXPECT_EQ(images->SetImageIndexes(outside, -1), 0);
    EXPECT_EQ(images->GetShownCount(), 4);  // the last good answer stays
    // Four images are shown at positions 0 to 3, so position 4 answers -1.
    EXPECT_EQ(images->GetShownIndex(4), -1);
}

TEST_F(BadgeControlsTest, FixedWidthTransitionsAndHidingBubblesById) {
    KIV::LayoutParam param;
    EXPECT_EQ(param.GetFixedWidth(), -1);
    param.SetFixedWidth(200);
    KIV::IControl* button = view->FindControl(u"Btn");
    ASSERT_EQ(button->SetLayoutParam(param), 1);
    KIV::LayoutParam back;
    button->GetLayoutParam(&back);
    EXPECT_EQ(back.GetFixedWidth(), 200);
    RECT r;
    button->GetRect(&r);
    // The fixed width replaces the layout's 40 as soon as the parameter is set, with no layout
    // update in between.
    EXPECT_EQ(RectWidth(r), 200);

    KIV::IControl* fade = view->FindControl(u"Fade");
    ASSERT_TRUE(fade->GetInterface<KIV::ITransPanel>());
    fade->GetInterface<KIV::ITransPanel>()->StartTransition(500, 0);
    const auto* transitions = TransitionsOf(dynamic_cast<ControlBase*>(fade));
    ASSERT_TRUE(transitions);
    ASSERT_EQ(transitions->size(), 1u);
    EXPECT_EQ(transitions->at(0).milliseconds, 500);
    EXPECT_EQ(transitions->at(0).mode, 0);
    // A button keeps no transitions at all, so the answer is null rather than an empty list.
    EXPECT_EQ(TransitionsOf(dynamic_cast<ControlBase*>(button)), nullptr);

    auto& tips = dynamic_cast<CRootView*>(view.get())->TipHost().Bubbles();
    KIV::BubbleTipInfo level, other;
    // Only this record gets the id 1001; the other keeps the default -1, so hiding by 1001 must
    // leave the free-standing tip visible.
    level.Set<KIV::BubbleTipInfo::BubbleId>(1001);
    ASSERT_EQ(tips.ShowTipFor(view->FindControlRef(u"Btn"), level), 1);
    const int32_t free = tips.ShowTip(other);
    EXPECT_EQ(tips.HideTipsByBubbleId(1001, 0), 1);
    EXPECT_FALSE(tips.AttachedTips().at(button).visible);
    EXPECT_TRUE(tips.Tips().at(free).visible);
    EXPECT_EQ(tips.HideTipsByBubbleId(1002, 0), 0);
    tips.Clear();
}

}  // namespace
}  // namespace kiv
