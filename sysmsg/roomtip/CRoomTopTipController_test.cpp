#include "sysmsg/roomtip/CRoomTopTipController.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/testkit/HallTest.h"

namespace {

// The item count is set as given but only the first item is filled, which is enough because
// RecordOf reads no other. The url goes into the field that RecordOf takes as the link.
SystemMessageInfo Tip(const std::u16string& content, int16_t items = 0, const std::u16string& url = u"") {
    SystemMessageInfo tip;
    tip.nType = 2;
    SystemMessageInfo::CopyText(tip.szContent, content);
    tip.shItemCount = items;
    if (items > 0) tip.items[0] = {0, u"go", url};
    return tip;
}

// The texts a room's strip has received, in the order they came, so that comparing them checks
// order and duplicates as well.
std::vector<std::u16string> Texts(const hallsvc::CRoomStandIn& room) {
    std::vector<std::u16string> texts;
    for (const RoomTopTipRecord& r : room.TopTips()) texts.push_back(r.GetText<RoomTopTipRecord::Text>());
    return texts;
}

class RoomTopTipControllerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        // Must come before Initialize, which looks the collection up under this id and fails
        // without it.
        Hall().Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
        RegisterModuleClass<CRoomTopTipController>(kRoomTopTipControllerClassId);
        controller = Create<CRoomTopTipController>(kRoomTopTipControllerClassId);
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->Initialize());
    }
    void TearDown() override {
        // A test may finalize and release the controller itself and set the pointer to null; this
        // check keeps it from being released twice.
        if (controller) {
            controller->Finalize();
            Release(controller);
        }
        Hall().Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
        HallTest::TearDown();
    }
    hallsvc::CRoomStandIn& AddRoom(uint32_t value1) {
        hallsvc::CRoomStandIn* room = nullptr;
        // The added event is what makes the controller observe the room, so this must precede
        // Enter for the room to be noticed.
        Deliver([&] { room = &rooms.AddRoom(1, value1, 0); });
        // The same number serves as collection key and room id, which is why the expected log
        // lines name server 7 and room 21 or 22.
        room->SetPlace(7, static_cast<uint16_t>(value1), 1001);
        return *room;
    }
    void Receive(const SystemMessageInfo& tip) {
        Deliver([&] { controller->OnSystemMessage(&tip); });
    }
    void Enter(hallsvc::CRoomStandIn& room) {
        Deliver([&] { room.Enter(); });
    }

    // A fixture member, so the rooms are still alive when TearDown finalizes the controller.
    hallsvc::CRoomCollectionStandIn rooms;
    CRoomTopTipController* controller = nullptr;
};

TEST_F(RoomTopTipControllerTest, ARoomEnteredFirstGetsEachTipAsItComes) {
    hallsvc::CRoomStandIn& room = AddRoom(21);
    Enter(room);
    Receive(Tip(u"one"));
    EXPECT_EQ(Texts(room), std::vector<std::u16string>{u"one"});
    Receive(Tip(u"two"));
    EXPECT_EQ(Texts(room), (std::vector<std::u16string>{u"one", u"two"}));
    // Other types are not tips.
    SystemMessageInfo other = Tip(u"other");
    // Only the type differs from a valid tip, so the unchanged count of 2 shows that the type
    // check alone kept it out.
    other.nType = 1;
    Receive(other);
    EXPECT_EQ(room.TopTips().size(), 2u);
}

TEST_F(RoomTopTipControllerTest, ARoomEnteredAfterTipsGetsTheListAtEntryAndNoLaterTip) {
    Receive(Tip(u"one"));
    Receive(Tip(u"two"));
    hallsvc::CRoomStandIn& room = AddRoom(21);
    Enter(room);
    EXPECT_EQ(Texts(room), (std::vector<std::u16string>{u"one", u"two"}));
    // The room is inside but not remembered, because m_tipsReceived was already set when it
    // entered.
    EXPECT_EQ(controller->EnteredRoomCountForTesting(), 0u);
    // This tip joins the controller's list, yet the room keeps its two: the list is handed over
    // only at entry.
    Receive(Tip(u"three"));
    EXPECT_EQ(room.TopTips().size(), 2u);
    EXPECT_TRUE(Logged(u"push 2 room top tips to room(severID= 7, roomID=21) successful"));
}

TEST_F(RoomTopTipControllerTest, LeavingOrRemovingARoomTakesItOffTheList) {
    hallsvc::CRoomStandIn& left = AddRoom(21);
    hallsvc::CRoomStandIn& stays = AddRoom(22);
    AddRoom(23);
    Enter(left);
    Enter(stays);
    Enter(rooms.AddRoom(1, 23, 0));
    Deliver([&] { left.Leave(); });
    // The removed room object is gone: a tip must not reach for it.
    Deliver([&] { EXPECT_TRUE(rooms.RemoveRoom(1, 23, 0)); });
    // Three rooms were entered; one left and one was removed, so only "stays" remains.
    EXPECT_EQ(controller->EnteredRoomCountForTesting(), 1u);
    Receive(Tip(u"one"));
    EXPECT_TRUE(left.TopTips().empty());
    EXPECT_EQ(Texts(stays), std::vector<std::u16string>{u"one"});
}

TEST_F(RoomTopTipControllerTest, ARoomWithoutItsStripOrHoldingTipsBackIsSkipped) {
    hallsvc::CRoomStandIn& noStrip = AddRoom(21);
    hallsvc::CRoomStandIn& blocked = AddRoom(22);
    hallsvc::CRoomStandIn& plain = AddRoom(23);
    noStrip.SetHasAdvertisementDisplay(false);
    blocked.SetTopTipBlocked(1);
    // All three enter before the tip and are therefore remembered; the plain room comes last, so
    // its tip proves that the two refusals before it did not end the walk.
    for (auto* room : {&noStrip, &blocked, &plain}) Enter(*room);
    Receive(Tip(u"one"));
    EXPECT_TRUE(Logged(u"cannot get the RoomAdvertisementDisplay object from room severID= 7 , roomID=21"));
    EXPECT_TRUE(blocked.TopTips().empty());
    EXPECT_EQ(Texts(plain), std::vector<std::u16string>{u"one"});
    // Entered after the tip, the blocked room gets nothing and says so.
    Deliver([&] { blocked.Leave(); });
    // This time entry goes through PushAllTips, which logs the failure; in the walk over the
    // remembered rooms, a blocked room is passed over without a log line.
    Enter(blocked);
    EXPECT_TRUE(blocked.TopTips().empty());
    EXPECT_TRUE(Logged(u"push top tip message to room(severID= 7, roomID=22) failed"));
}

TEST_F(RoomTopTipControllerTest, TheRecordCarriesTextLinkAndTheLinkFlag) {
    struct Case {
        const char* what;
        SystemMessageInfo tip;
        std::u16string text;
        std::u16string url;
        uint32_t hasLink;
    };
    // Longer than the 256 units of the text field, of which the last holds the terminating zero,
    // so 255 characters remain.
    const std::u16string longText(300, u'x');
    const Case cases[] = {
        {"an over-long text is cut", Tip(longText), std::u16string(255, u'x'), u"", 0},
        {"no items: no link", Tip(u"plain"), u"plain", u"", 0},
        {"an empty first link still has a link", Tip(u"empty", 1, u""), u"empty", u"", 1},
        {"the first item's link", Tip(u"linked", 2, u"lumora://gotogame?gameid=1"), u"linked",
         u"lumora://gotogame?gameid=1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoomTopTipRecord record = CRoomTopTipController::RecordOf(c.tip);
        EXPECT_EQ(record.GetText<RoomTopTipRecord::Text>(), c.text);
        EXPECT_EQ(record.GetText<RoomTopTipRecord::Url>(), c.url);
        uint32_t flag = 0;
        // Reads the flag from the raw bytes to pin the layout as well: two texts of 256 two-byte
        // units put it at 2 * 256 * 2 = 1024.
        std::memcpy(&flag, record.data() + 1024, 4);
        EXPECT_EQ(flag, c.hasLink);
        // Both texts end inside their 256 units.
        char16_t last[2] = {u'?', u'?'};
        // The last unit of the first text is at 255 * 2 = 510, that of the second at 512 + 510 =
        // 1022. The question marks set beforehand ensure that a zero really came from the record.
        std::memcpy(&last[0], record.data() + 510, 2);
        std::memcpy(&last[1], record.data() + 1022, 2);
        EXPECT_EQ(last[0], 0);
        EXPECT_EQ(last[1], 0);
    }
}

TEST_F(RoomTopTipControllerTest, FinalizeLeavesNoSinkOnTheRoomsOrTheCollection) {
    hallsvc::CRoomStandIn& first = AddRoom(21);
    hallsvc::CRoomStandIn& second = AddRoom(22);
    EXPECT_EQ(rooms.SinkCount(), 1u);
    // The sink is there before the room is entered: being added to the collection is enough.
    EXPECT_EQ(first.SinkCount(), 1u);
    Enter(first);
    controller->Finalize();
    EXPECT_EQ(rooms.SinkCount(), 0u);
    EXPECT_EQ(first.SinkCount(), 0u);
    // This room was never entered, so its sink must go through the subscription map and not
    // through the list of entered rooms.
    EXPECT_EQ(second.SinkCount(), 0u);
    Release(controller);
    // Tells TearDown that nothing is left to finalize or release.
    controller = nullptr;
    // The rooms outlive the controller and may still fire.
    Enter(first);
    Deliver([&] { rooms.Clear(); });
}

TEST_F(RoomTopTipControllerTest, WithoutTheRoomCollectionInitializeFails) {
    Hall().Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
    // The fixture's controller was initialized while the collection was still registered, so the
    // failure needs a second one.
    auto* other = Create<CRoomTopTipController>(kRoomTopTipControllerClassId);
    EXPECT_FALSE(other->Initialize());
    EXPECT_TRUE(Logged(u"cannot get global interface IMainServerRoomCollection!"));
    // Finalize must also work after a failed Initialize, when nothing was observed.
    other->Finalize();
    Release(other);
    // Uses the fixture's controller: a null message is logged and dropped before any field is
    // read.
    Deliver([&] { controller->OnSystemMessage(nullptr); });
    EXPECT_TRUE(Logged(u"receive a null SystemMessageInfo point!"));
}

}  // namespace
