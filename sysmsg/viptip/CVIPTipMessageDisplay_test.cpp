#include "sysmsg/viptip/CVIPTipMessageDisplay.h"

#include <gtest/gtest.h>
#include <string>

#include "sysmsg/viptip/testing/VipTipTestHall.h"

namespace {

class VIPTipMessageDisplayTest : public viptiptesting::VipTipTestHall {
protected:
    std::u16string ShownLink() { return Text(kSkinHyperLinkClassId, CVIPTipUIProvider::kText1LinkId); }
};

// Tips wait for the own-player data; once it is ready they show one at a time, the next after the
// window has closed.
TEST_F(VIPTipMessageDisplayTest, TipsWaitForThePlayersDataAndShowOneAtATime) {
    Send(u"First");
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_TRUE(Logged(u"Idento is not ready or not the show time"));
    Send(Message([] {
        std::vector<Item> items = Items();
        items[0].text = u"Second tip";
        return items;
    }()));
    EXPECT_EQ(display->PendingForTesting(), 2u);
    BecomeReady();
    ISkinADTip* tip = Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ShownLink(), u"Become a VIP");
    EXPECT_EQ(display->StateForTesting(), CVIPTipMessageDisplay::kShowing);
    EXPECT_EQ(display->PendingForTesting(), 1u);

    bantry::SkinState* window = bantry::StateOf(tip);
    EXPECT_EQ(window->rect.left, 1280 - 268);
    EXPECT_EQ(window->rect.top, 760 - 190);
    EXPECT_EQ(RectWidth(window->rect), 258);
    EXPECT_EQ(RectHeight(window->rect), 187);
    EXPECT_EQ(window->options[bantry::kTipValueOption], 500);
    EXPECT_EQ(window->options.count(bantry::kDisplayTimeOption), 0u);  // no seconds: until closed
    for (uint32_t row : {17u, 19u, 18u}) EXPECT_EQ(window->skinRows[row].size(), 3u) << row;

    // A click on a picture button leaves it up; the close button ends it and the next shows.
    Click(kSkinPicButtonClassId, CVIPTipUIProvider::kUpgradeId);
    EXPECT_NE(Tip(), nullptr);
    CloseShown();
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(ShownLink(), u"Second tip");
    EXPECT_EQ(display->PendingForTesting(), 0u);
    // The window's own end request closes it too.
    Deliver([&] { EXPECT_TRUE(bantry::AskToCloseTip(Tip())); });
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(display->StateForTesting(), CVIPTipMessageDisplay::kNoTip);
}

// A player whose data is ready before the first tip sees it at once, for its seconds.
TEST_F(VIPTipMessageDisplayTest, AReadyPlayerSeesTheTipAtOnceForItsSeconds) {
    ready = true;
    Send(u"Now", 8);
    ISkinADTip* tip = Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(bantry::StateOf(tip)->options[bantry::kDisplayTimeOption], 8000);
    clock->Advance(8000);
    EXPECT_EQ(Tip(), nullptr);
}

// A window that cannot be made keeps the tip for the next walk.
TEST_F(VIPTipMessageDisplayTest, ATipWhoseWindowFailsStaysQueued) {
    ready = true;
    bantry::SetTipCreateFails(true);
    Send(u"Kept");
    bantry::SetTipCreateFails(false);
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_TRUE(Logged(u"UI create error: CreateSkinADTip"));
    EXPECT_EQ(display->PendingForTesting(), 1u);
    EXPECT_EQ(Count(kSkinADTipClassId), 0u);
    BecomeReady();  // the next walk
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(display->PendingForTesting(), 0u);
}

// Without the own-player manager the ready flag stays unset: no tip shows.
TEST_F(VIPTipMessageDisplayTest, NoOwnPlayerManagerNoTip) {
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    ready = true;
    Send();
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_EQ(display->PendingForTesting(), 1u);
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
}

}  // namespace
