#include "sysmsg/antiindulgence/CAntiIndulgenceUIProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "sysmsg/antiindulgence/testing/AntiIndulgenceTestHall.h"

namespace {

using ::testing::ElementsAre;

// A popup in a bar window of 400 x 50 pixels, as the display makes them.
class AntiIndulgencePopupTest : public antiindulgencetesting::AntiIndulgenceTestHall {
protected:
    void SetUp() override {
        AntiIndulgenceTestHall::SetUp();
        ASSERT_TRUE(CreateUIObject(bar));
        ASSERT_EQ(bar->CreateWindowEx(0x80000000, RECT{100, 20, 500, 70}, nullptr, 0), 1);
        popup = Create<CAntiIndulgenceUIProvider>(kAntiIndulgenceUIProviderClassId);
        ASSERT_NE(popup, nullptr);
        tip.nSeconds = 3;
        tip.strMarkup = u"<c=FFFFFF>Rest<e0001http://rest.example/why>http://rest.example/why</e>";
    }
    void TearDown() override {
        if (popup) popup->CloseTip();
        Release(popup);
        for (ISkinWnd* window : {bar, other})
            if (window) ui.Factory().ReleaseUIObject(window, 0);
        AntiIndulgenceTestHall::TearDown();
    }
    bool CreateUIObject(ISkinWnd*& window) {
        window = dynamic_cast<ISkinWnd*>(ui.Factory().CreateUIObject(nullptr, kBantryModuleName, kSkinWndClassId));
        return window != nullptr;
    }
    bool Show() { return popup->ShowTip(bar, &tip, 100, 20, 500, 70); }
    bantry::SkinState* One(uint32_t classId) {
        const auto found = Controls(classId);
        return found.size() == 1 ? found[0] : nullptr;
    }
    static std::vector<int32_t> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

    ISkinWnd* bar = nullptr;
    ISkinWnd* other = nullptr;
    CAntiIndulgenceUIProvider* popup = nullptr;
    AntiIndulgenceTipInfo tip;
};

// The picture at the top left, the rich text over the bar less 5 pixels each side, the label
// zero-wide at first; a size event of the bar puts the label 18 x 18 in its corner, 2 pixels from
// the right edge; a size event told about another window moves nothing.
TEST_F(AntiIndulgencePopupTest, PartsAndTheirPlaces) {
    ASSERT_TRUE(Show());
    bantry::SkinState* picture = One(kSkinPictureClassId);
    bantry::SkinState* text = One(kSuperTextDisplayClassId);
    bantry::SkinState* label = One(kSkinLabelClassId);
    ASSERT_TRUE(picture && text && label);
    const HWND parent = bar->GetHWND();
    EXPECT_EQ(Edges(picture->rect), (std::vector<int32_t>{5, 5, 10, 10}));
    EXPECT_EQ(picture->parent, parent);
    EXPECT_EQ(picture->controlId, 1u);
    EXPECT_EQ(picture->style, 0x40000000u);
    EXPECT_EQ(picture->imagePath, u"C:\\Lumora\\res\\Common\\viptip\\prompt.png");
    EXPECT_EQ(Edges(text->rect), (std::vector<int32_t>{5, 5, 395, 45}));
    EXPECT_EQ(text->controlId, 3u);
    EXPECT_EQ(text->style, 0u);
    EXPECT_EQ(text->text, tip.strMarkup);
    EXPECT_EQ(Edges(label->rect), (std::vector<int32_t>{380, 32, 380, 50}));
    EXPECT_EQ(label->controlId, 0u);
    EXPECT_THAT(label->numbered[22], ElementsAre(8, 0));
    EXPECT_THAT(label->stateColours[0], ElementsAre(0xFFFFFFu, 0u, 1u));
    EXPECT_NE(label->font, nullptr);
    EXPECT_TRUE(label->visible);

    ASSERT_TRUE(CreateUIObject(other));
    ASSERT_EQ(other->CreateWindowEx(0x80000000, RECT{0, 0, 300, 30}, nullptr, 0), 1);
    Deliver([&] { bantry::StateOf(bar)->producer.Fire(&ISkinWindowEvent::OnSize, static_cast<ISkinWindow*>(other)); });
    EXPECT_EQ(Edges(label->rect), (std::vector<int32_t>{380, 32, 380, 50}));
    Deliver([&] { (void)bar->MoveWindow(100, 20, 400, 50); });
    EXPECT_EQ(Edges(label->rect), (std::vector<int32_t>{380, 32, 398, 50}));
    // Let go of the bar: its size no longer reaches the popup.
    popup->CloseTip();
    Deliver([&] { (void)bar->MoveWindow(100, 20, 600, 80); });
    EXPECT_EQ(Edges(label->rect), (std::vector<int32_t>{380, 32, 398, 50}));
}

// A bar of 3 seconds shows 3 at once, then 2, 1 and 0 a second apart; the tick after 0 stops.
TEST_F(AntiIndulgencePopupTest, CountsDownToZeroAndStopsOnTheNextTick) {
    ASSERT_TRUE(Show());
    bantry::SkinState* label = One(kSkinLabelClassId);
    ASSERT_NE(label, nullptr);
    std::vector<std::u16string> shown{label->text};
    for (int i = 0; i < 3; ++i) {
        Advance(1000);
        shown.push_back(label->text);
    }
    EXPECT_THAT(shown, ElementsAre(u"3", u"2", u"1", u"0"));
    EXPECT_TRUE(popup->CountdownRunningForTesting());
    Advance(1000);
    EXPECT_FALSE(popup->CountdownRunningForTesting());
    EXPECT_EQ(label->text, u"0");
    Advance(5000);
    EXPECT_EQ(label->text, u"0");
}

// A link's target runs through the tip command call; a null one does nothing.
TEST_F(AntiIndulgencePopupTest, LinkClicks) {
    ASSERT_TRUE(Show());
    ISuperTextDisplay* text = nullptr;
    for (const auto& made : ui.Factory().Outstanding())
        if (made.classId == kSuperTextDisplayClassId) text = dynamic_cast<ISuperTextDisplay*>(made.object);
    ASSERT_NE(text, nullptr);
    auto click = [&](const char16_t* target) {
        Deliver(
            [&] { bantry::StateOf(text)->producer.Fire(&ISuperTextDisplayEvent::OnLinkClicked, text, 1u, target); });
    };
    click(nullptr);
    EXPECT_TRUE(Commands().empty());
    click(u"http://rest.example/why");
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"http://rest.example/why");
}

// A null window is refused. A picture that cannot be made leaves out the text and the countdown,
// a rich text that cannot be made the countdown; without a label the value never falls and the
// timer runs until the popup goes. ShowTip answers true in each case.
TEST_F(AntiIndulgencePopupTest, WhatAMissingPartLeavesOut) {
    EXPECT_FALSE(popup->ShowTip(nullptr, &tip, 0, 0, 400, 50));
    struct Case {
        uint32_t missing;
        size_t texts, labels;
        bool timer;
    };
    const Case cases[] = {
        {kSkinPictureClassId, 0, 0, false},
        {kSuperTextDisplayClassId, 0, 0, false},
        {kSkinLabelClassId, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        auto* fresh = Create<CAntiIndulgenceUIProvider>(kAntiIndulgenceUIProviderClassId);
        kelmar2::UnregisterClass(kBantryModuleName, c.missing);
        EXPECT_TRUE(fresh->ShowTip(bar, &tip, 100, 20, 500, 70));
        EXPECT_EQ(Controls(kSuperTextDisplayClassId).size(), c.texts);
        EXPECT_EQ(Controls(kSkinLabelClassId).size(), c.labels);
        EXPECT_EQ(fresh->CountdownRunningForTesting(), c.timer);
        Advance(5000);
        EXPECT_EQ(fresh->CountdownForTesting(), c.timer ? 3 : 0);
        EXPECT_EQ(fresh->CountdownRunningForTesting(), c.timer);
        fresh->CloseTip();
        Release(fresh);
        EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
        bantry::Install();
    }
}

}  // namespace
