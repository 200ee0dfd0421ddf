/*
 * Checks which messages the control lets through and what the fired record holds. A recorder added
 * to the control's event sinks keeps a copy of each tip told, and the tests compare the number and
 * content of those copies after every Send.
 */
#include "sysmsg/viptip/CVIPTipMessageControl.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "sysmsg/viptip/testing/VipTipTestHall.h"

namespace {

// Collects the tips as the display would see them. The copy is made inside the callback because
// the record's pointers reach into the message, and CopyOf also fills in the default strings,
// which is why the expected texts below contain "Default two" and the like.
class Recorder final : public IEventImpl<IVIPTipMessageControlEvent> {
public:
    void OnVIPTipMessage(const VIPTipParams* params) override {
        tips.push_back(*CVIPTipMessageDisplay::CopyOf(*params));
    }
    std::vector<VIPTipInfo> tips;
};

class VIPTipMessageControlTest : public viptiptesting::VipTipTestHall {
protected:
    void SetUp() override {
        VipTipTestHall::SetUp();
        // The base SetUp has to run first, as the control used here comes from the base fixture;
        // TearDown removes the recorder before the base takes its turn.
        control->AddEventSink(&recorder, 0);
    }
    void TearDown() override {
        control->RemoveEventSink(&recorder);
        VipTipTestHall::TearDown();
    }
    Recorder recorder;
};

// Which messages become a VIP tip, and what a taken one's record holds: item 5 before item 4,
// empty optional texts and the caption from the hall's strings.
TEST_F(VIPTipMessageControlTest, OnlyCompleteTipsOfFiveItemsAreTaken) {
    struct Case {
        const char* what;
        size_t items;
        size_t emptied;  // the item whose text (first) or address (second) is emptied; 99 none
        bool address;
        bool taken;
    };
    const Case cases[] = {
        {"five items", 5, 99, false, true},
        {"six items", 6, 99, false, true},
        {"four items", 4, 99, false, false},
        {"no headline text", 5, 0, false, false},
        {"no headline address", 5, 0, true, false},
        {"no address 3", 5, 2, true, false},
        {"no address 4", 5, 3, true, false},
        {"no address 5", 5, 4, true, false},
        {"no text 2 takes its default", 5, 1, false, true},
    };
    for (const Case& c : cases) {
        std::vector<Item> items = Items();
        // Cuts the list to four items or pads it with a sixth, as the case asks.
        items.resize(c.items, Item{u"More", u"http://vip.example/6"});
        // Picks the address or the text of the chosen item and empties it; 99 leaves the list as
        // it is.
        if (c.emptied != 99) (c.address ? items[c.emptied].url : items[c.emptied].text).clear();
        recorder.tips.clear();
        Send(Message(items));
        EXPECT_EQ(recorder.tips.size(), c.taken ? 1u : 0u) << c.what;
    }

    recorder.tips.clear();
    std::vector<Item> items = Items();
    // Only the headline keeps its text, so the other four must come from the hall's strings.
    for (size_t i = 1; i < 5; ++i) items[i].text.clear();
    Send(Message(items, u"", 30));
    ASSERT_EQ(recorder.tips.size(), 1u);
    const VIPTipInfo& tip = recorder.tips[0];
    EXPECT_EQ(tip.nDuration, 30);
    const std::u16string expected[kVIPTipTextCount] = {
        u"Lumora VIP",           u"Become a VIP",  u"http://vip.example/1", u"Default two",
        u"http://vip.example/2", u"Default three", u"http://vip.example/3", u"Default five",
        u"http://vip.example/5", u"Default four",  u"http://vip.example/4"};
    // The table follows the index order of VIPTipInfo::texts, in which the fifth pair stands
    // before the fourth.
    for (size_t i = 0; i < kVIPTipTextCount; ++i) EXPECT_EQ(tip.texts[i], expected[i]) << i;
    recorder.tips.clear();
    Send(Message(Items()));
    ASSERT_EQ(recorder.tips.size(), 1u);
    EXPECT_EQ(recorder.tips[0].texts[kVIPTipText5], u"VIP field");
    EXPECT_EQ(recorder.tips[0].texts[kVIPTipText4], u"Own page");
}

TEST_F(VIPTipMessageControlTest, TheHallsSwitchAndOtherTypesDropTheMessage) {
    LoadConfig(u"[OfflineMsg]\nEnable=1\n");
    Send();
    LoadConfig(u"");  // the switch's default is 1 too
    Send();
    EXPECT_TRUE(recorder.tips.empty());
    // With the switch at 0 only the type can be the reason that the type-15 message is dropped;
    // the plain Send at the end shows that the switch really lets tips pass.
    LoadConfig(u"[OfflineMsg]\nEnable=0\n");
    SystemMessageInfo other = Message(Items());
    other.nType = 15;
    Send(other);
    EXPECT_TRUE(recorder.tips.empty());
    Send();
    EXPECT_EQ(recorder.tips.size(), 1u);
}

}  // namespace
