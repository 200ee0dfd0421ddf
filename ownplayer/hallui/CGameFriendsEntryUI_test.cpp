#include "ownplayer/hallui/CGameFriendsEntryUI.h"

#include "ownplayer/hallui/ToolTipRecords.h"
#include "ownplayer/hallui/testing/HallUiFixture.h"

namespace halluitest {
namespace {

using CGameFriendsEntryUITest = HallUiFixture;

// The words are read by byte offset, so a moved or resized field shows up here. The count of
// non-zero bytes, 8 in all, proves that nothing outside the four words is set.
TEST_F(CGameFriendsEntryUITest, TooltipRecordLayout) {
    hallui::FriendsToolTipRecord record;
    const auto word = [&](size_t offset) {
        uint32_t value;
        std::memcpy(&value, record.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(word(0), 1u);
    EXPECT_EQ(word(552), 500u);
    EXPECT_EQ(word(556), 20u);
    EXPECT_EQ(word(640), 0xFFFFFFFFu);
    size_t nonZero = 0;
    for (uint8_t b : record.bytes) nonZero += b != 0;
    EXPECT_EQ(nonZero, 1u + 2u + 1u + 4u);  // 1, 500 (0x1F4), 20, -1
}

TEST_F(CGameFriendsEntryUITest, WiresTheButtonWithItsTooltipAndNotifiesBeforeTheCommand) {
    IGameFriendsEntryUI* entry = Create<IGameFriendsEntryUI>(kGameFriendsEntryUIClassId);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Initialize(), 0);
    ASSERT_EQ(view.toolTips.attached.size(), 1u);
    const auto& tip = view.toolTips.attached[0];
    EXPECT_EQ(tip.control, view.Find(u"BtnMyFriends"));
    EXPECT_EQ(tip.info.flags, 5u);
    EXPECT_EQ(tip.info.delay, 500u);
    EXPECT_EQ(tip.info.width, 20u);
    EXPECT_EQ(std::u16string(tip.info.text), u"My friends");
    EXPECT_EQ(view.toolTips.prepared, 1);

    entry->SetFriendCount(0);
    EXPECT_EQ(Control(u"MyFriendCount").text, u"0");
    // This is above the signed 32-bit maximum of 2147483647, so it would come out negative if the
    // count were formatted as signed.
    entry->SetFriendCount(4000000000u);
    EXPECT_EQ(Control(u"MyFriendCount").text, u"4000000000");
    // One repaint for each of the two counts set above.
    EXPECT_EQ(Control(u"BtnMyFriends").repaints, 2);

    // The hall service hears of the click before the command runs.
    std::vector<std::string> order;
    // The observer notes how many notifications had arrived when the command ran: "command:1"
    // means the 528 was already there, "command:0" would mean the order was reversed.
    Hall().Commands().SetObserver([&](const lumora::ExecutedCommand&) {
        order.push_back("command:" + std::to_string(hallNotify.Values().size()));
    });
    Deliver([&] { Control(u"BtnMyFriends").Fire(&KIV::IKivBoxBtnEvent::OnClick); });
    EXPECT_THAT(hallNotify.Values(), ::testing::ElementsAre(528u));
    EXPECT_THAT(order, ::testing::ElementsAre("command:1"));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].command, u"lumora://openmyfriends:open");
    // Clicks of other controls are not the button's.
    Deliver([&] {
        Control(u"BtnMyFriends").producer.Fire(&KIV::IKivBoxBtnEvent::OnClick, static_cast<KIV::IControl*>(nullptr));
    });
    EXPECT_EQ(Commands().size(), 1u);
    entry->Uninitialize();
    EXPECT_EQ(Control(u"BtnMyFriends").producer.SinkCount(), 0u);
    Release(entry);
}

// Initialize still answers 0 without the button, and a later count must be harmless: the label
// exists here but stays empty.
TEST_F(CGameFriendsEntryUITest, MissingButtonLeavesTheLabelUntouched) {
    view.Remove(u"BtnMyFriends");
    IGameFriendsEntryUI* entry = Create<IGameFriendsEntryUI>(kGameFriendsEntryUIClassId);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Initialize(), 0);
    EXPECT_TRUE(view.toolTips.attached.empty());
    entry->SetFriendCount(3);
    EXPECT_EQ(Control(u"MyFriendCount").text, u"");
    entry->Uninitialize();
    Release(entry);
}

}  // namespace
}  // namespace halluitest
