// The opt-out on the whole road: the social notice handler (over the stand-in notice handler of the
// social link) hands type-19 messages to the real manager, whose web-game control and display show
// them; once the player opts out of a game its next notice stops at the handler, another game's not.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/wendrop/NoticeHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/CommonNoticeInfo.h"
#include "social/notice/CCommonNotifyDispatcher.h"
#include "social/notice/CSNSWebGameNoticeHandler.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/tipmessage/testing/TipMessageTestHall.h"
#include "sysmsg/webgametip/CSNSWebGameTipMessageControl.h"
#include "sysmsg/webgametip/CSNSWebGameTipMessageDisplay.h"
#include "sysmsg/webgametip/CSNSWebGameUIProvider.h"

namespace {

using ::testing::Return;

// A web-game notice of type 4 for a game: tag, length and value items in network byte order, the
// texts in UTF-8 after two skipped bytes.
std::vector<uint8_t> GameNotice(uint16_t game) {
    std::vector<uint8_t> items;
    // Counted as item() adds them. The payload starts with this number, so it can be put together
    // only after the last item.
    uint16_t count = 0;
    auto word = [&](uint16_t w) {
        items.push_back(uint8_t(w >> 8));
        items.push_back(uint8_t(w));
    };
    // One item is a two-byte tag, a two-byte length of the value alone, then the value. Game 1001
    // under tag 15 becomes 00 0F 00 02 03 E9.
    auto item = [&](uint16_t tag, const std::vector<uint8_t>& value) {
        word(tag);
        word(static_cast<uint16_t>(value.size()));
        items.insert(items.end(), value.begin(), value.end());
        ++count;
    };
    auto text = [&](uint16_t tag, const std::string& s) {
        // The two leading bytes count in the item's length and no end mark is added: Watch makes a
        // value of 2 + 5 = 7 bytes.
        std::vector<uint8_t> value(2, 0);
        value.insert(value.end(), s.begin(), s.end());
        item(tag, value);
    };
    item(15, {uint8_t(game >> 8), uint8_t(game)});
    // The braces make a value of one byte holding 2, not a value of two bytes.
    item(26, {2});
    // The file name is that of the picture SetUp puts in place.
    text(19, "http://cdn.example/p.bmp");
    text(20, "New season");
    text(21, "http://games.example/news");
    text(22, "lumora://watch");
    text(23, "Star Farm");
    text(24, "Watch");
    // Eight items give 00 08 in front. The whole payload is 136 bytes: 2 for the count, 8 * 4 for
    // tags and lengths, 102 for the values.
    std::vector<uint8_t> payload{uint8_t(count >> 8), uint8_t(count)};
    payload.insert(payload.end(), items.begin(), items.end());
    CommonNoticeInfo notice;
    notice.Set<CommonNoticeInfo::Type>(4);
    // Tells the reader where the payload ends, as the returned buffer has the full kSize bytes
    // whatever the texts are. Longer texts must still leave the payload within the room behind
    // kPayloadOffset.
    notice.Set<CommonNoticeInfo::PayloadLength>(static_cast<uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), notice.data() + CommonNoticeInfo::kPayloadOffset);
    return std::vector<uint8_t>(notice.data(), notice.data() + notice.kSize);
}

class WebGameOptOutTest : public tipmessagetesting::TipMessageTestHall {
protected:
    void SetUp() override {
        TipMessageTestHall::SetUp();
        Hall().Context().SetProtocolHandlerFactory(network.Factory());
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterNoticeHandlers();
        ON_CALL(idento, GetUin()).WillByDefault(Return(tipmessagetesting::kUin));
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        RegisterModuleClass<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        RegisterModuleClass<CSNSWebGameNoticeHandler>(kSNSWebGameNoticeHandlerClassId);
        RegisterModuleClass<CSystemMessageManager>(kSystemMessageManagerClassId);
        RegisterModuleClass<CSNSWebGameTipMessageControl>(kSNSWebGameTipMessageControlClassId);
        RegisterModuleClass<CSNSWebGameTipMessageDisplay>(kSNSWebGameTipMessageDisplayClassId);
        // The fixture makes no provider itself; its class has to be known by id when a tip is
        // shown.
        RegisterModuleClass<CSNSWebGameUIProvider>(kSNSWebGameUIProviderClassId);
        manager = Create<CSystemMessageManager>(kSystemMessageManagerClassId);
        ASSERT_NE(manager, nullptr);
        (void)manager->Initialize();  // as the builder does: its offline-message part has no link here
        Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, manager);
        webControl = Create<CSNSWebGameTipMessageControl>(kSNSWebGameTipMessageControlClassId);
        webDisplay = Create<CSNSWebGameTipMessageDisplay>(kSNSWebGameTipMessageDisplayClassId);
        ASSERT_TRUE(webControl && webDisplay && webDisplay->Initialize(nullptr, webControl));
        manager->AddController(webControl);
        dispatcher = Create<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        ASSERT_TRUE(dispatcher && dispatcher->Initialize(&social.Host()));
        social.SetCommonNotifyDispatcher(dispatcher);
        handler = Create<CSNSWebGameNoticeHandler>(kSNSWebGameNoticeHandlerClassId);
        ASSERT_TRUE(handler && handler->Initialize());
        // Both games start with 1, which lets their notices through. The key ends with the game
        // number, so each game has its own entry.
        drive.PutFile("Lumora/Config/Users/10001/Config.ini", "[SNSNotice]\r\nSNSGame1001=1\r\nSNSGame1002=1\r\n",
                      win::FileMark::Utf8);
        PutPicture("p.bmp");
    }
    void TearDown() override {
        handler->Finalize();
        Release(handler);
        dispatcher->Finalize();
        Release(dispatcher);
        manager->RemoveController(webControl);
        // The display was given the control, so it is finalised and released while the control
        // still exists.
        webDisplay->Finalize();
        Release(webDisplay);
        Release(webControl);
        manager->Finalize();
        // Comes before the release, so that the global id does not lead to a manager that is gone.
        Hall().Objects().UnregisterGlobalObject(kSystemMessageManagerGlobalId);
        Release(manager);
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        TipMessageTestHall::TearDown();
    }
    // Pushes a game's notice; whether a tip came up for it.
    bool Shown(uint16_t game) {
        Deliver([&] {
            wendrop::FindLatest<wendrop::CNotifyCommonNoticeHandler>(kNotifyCommonNoticeHandlerClassId)
                ->PushNotice(GameNotice(game));
        });
        clock->Advance(0);
        // True for any tip that is up, whichever game it belongs to, so an earlier one must be
        // closed before the next call.
        return Tip() != nullptr;
    }

    wendrop::StandInNetworkScope network;
    hallsvc::CSNSSystemStandIn social;
    CSystemMessageManager* manager = nullptr;
    CSNSWebGameTipMessageControl* webControl = nullptr;
    CSNSWebGameTipMessageDisplay* webDisplay = nullptr;
    CCommonNotifyDispatcher* dispatcher = nullptr;
    CSNSWebGameNoticeHandler* handler = nullptr;
};

TEST_F(WebGameOptOutTest, AnOptedOutGamesNextNoticeStopsAtTheHandler) {
    ASSERT_TRUE(Shown(1001));
    EXPECT_EQ(Text(kSkinHyperLinkClassId, CSNSWebGameUIProvider::kTextLinkId), u"New season");
    // The first click ticks the box. The tip is then closed, as an old window would make the next
    // Shown answer true.
    Click(kSkinButtonClassId, CSNSWebGameUIProvider::kCheckBoxId);
    Click(kSkinCloseButtonClassId, CSNSWebGameUIProvider::kCloseId);
    ASSERT_EQ(Tip(), nullptr);
    EXPECT_FALSE(Shown(1001));
    // A missing tip could also mean a notice lost further on; this log line shows that the user's
    // setting was read and the notice refused because of it.
    EXPECT_TRUE(Logged(u"读取用户设置，不接收notice"));
    // Another game's notice still brings up a tip, so the chain still works and the opt-out holds
    // for 1001 alone.
    EXPECT_TRUE(Shown(1002));
    Click(kSkinCloseButtonClassId, CSNSWebGameUIProvider::kCloseId);
}

}  // namespace
