#include "sysmsg/normaltip/CNormalMessageController.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "sysmsg/testing/OfflineMessageBytes.h"

namespace {

using sysmsgtesting::ByteList;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint32_t kOfflineTip = OfflineMessage::kOfflineTip;
constexpr uint32_t kBubbleTip = OfflineMessage::kBubbleTip;
constexpr uint32_t kWebTip = CNormalMessageController::kWebTipServiceType;

// The display's side: each event as "show <MsgId> <replay>" or "mini <show>", and every record
// shown, copied during the call.
struct Display final : IEventImpl<INormalMessageControllerEvent> {
    // The record is copied because the pointer is good only during the call: ShowFront, for one,
    // passes the address of a local. A null record ends the handler here with a failure instead of
    // being dereferenced.
    void OnShowTask(const OfflineMessage* record, int32_t replay) override {
        ASSERT_NE(record, nullptr);
        shown.push_back(*record);
        events.push_back("show " + std::to_string(record->Get<OfflineMessage::MsgId>()) + " " + std::to_string(replay));
    }
    void OnShowMiniTip(int32_t show) override { events.push_back("mini " + std::to_string(show)); }
    // Exchanging with an empty list makes each expectation cover only what happened since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    std::vector<OfflineMessage> shown;
};

// The hall main window's root view: its subscriptions in order, and the full-screen notices.
class MainView final : public testkit::FakeRootView {
public:
    // Noted and also forwarded, so that the order of calls can be checked while the sink still
    // receives what FullScreen fires.
    void AddEventSink(IEvent* sink, uint32_t cookie) override {
        calls.push_back("add " + std::to_string(cookie));
        producer.AddEventSink(sink, cookie);
    }
    void RemoveEventSink(IEvent* sink) override {
        calls.push_back("remove");
        producer.RemoveEventSink(sink);
    }
    void PrepareEventSinks() override { calls.push_back("prepare"); }
    // Reaches whichever sinks are subscribed at that moment, so it also depends on Initialize
    // having found this view.
    void FullScreen(bool opened) { producer.Fire(&KIV::IRootViewEvent::OnFullScreenApp, opened ? 1 : 0); }

    std::vector<std::string> calls;
    lumora::StandInProducer producer;
};

// One whole offline message; its last byte carries the id too, so a copy cut short shows.
ByteList Tip(uint32_t msgId, uint32_t kind = kOfflineTip, uint32_t serviceType = 1) {
    ByteList record = sysmsgtesting::OfflineRecord(kind, 5, {}, 0, 0, msgId);
    sysmsgtesting::Put<uint32_t>(record, OfflineMessage::ServiceType::kOffset, serviceType);
    // Keeps the low eight bits of the id, enough for the ids used here, which go no higher than
    // 10.
    record.back() = static_cast<uint8_t>(msgId);
    return record;
}

class NormalMessageControllerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        // The lobby must know the view and be registered before Initialize, which asks for the
        // main root view once and subscribes only if it gets one.
        lobby.SetMainRootView(&view);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        RegisterModuleClass<CNormalMessageController>(kNormalMessageControllerClassId);
        control = Create<CNormalMessageController>(kNormalMessageControllerClassId);
        ASSERT_NE(control, nullptr);
        control->AddEventSink(&display, 0);
        ASSERT_TRUE(control->Initialize());
    }
    void TearDown() override {
        // Comes while the lobby is still registered, because the sink is removed only if the hall
        // still hands out the view it was added to.
        control->Finalize();
        control->RemoveEventSink(&display);
        Release(control);
        EXPECT_EQ(view.producer.SinkCount(), 0u) << "the root-view sink outlived the control";
        // The repository is registered only by the switch test, whose last case leaves it in
        // place, so its id is cleared here too.
        for (uint32_t id : {kLobbyControllerGlobalId, kGameRepositoryGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        HallTest::TearDown();
    }

    // The defaults make an acceptable message; a test overrides type or length to have it refused.
    // The message merely points into the caller's bytes, and the control copies them during the
    // call, so a temporary such as Tip(1) will do.
    void Offer(const ByteList& record, uint32_t type = kOfflineMessageType, size_t length = OfflineMessage::kSize) {
        SystemMessageInfo message;
        message.nType = type;
        message.pRawRecord = record.data();
        message.nRawLength = static_cast<uint32_t>(length);
        Deliver([&] { control->OnSystemMessage(&message); });
    }
    void End() {
        Deliver([&] { control->ShowTaskEnd(); });
    }
    void Replay() {
        Deliver([&] { control->ShowNextVipTip(); });
    }
    void FullScreen(bool opened) {
        Deliver([&] { view.FullScreen(opened); });
    }

    // Declared before the lobby, which holds a pointer to it, and so destroyed after it.
    MainView view;
    lumora::LobbyControllerStandIn lobby;
    hallsvc::CGameRepositoryStandIn repository;
    Display display;
    CNormalMessageController* control = nullptr;
};

TEST_F(NormalMessageControllerTest, TipsShowOneAtATimeInArrivalOrderAndTheListRunsOutIntoTheMiniTip) {
    // Tip 1 finds nothing on screen and goes out at once, setting m_bShowing; tips 2 and 3 then go
    // to the waiting list without any event.
    for (uint32_t id : {1u, 2u, 3u}) Offer(Tip(id));
    EXPECT_THAT(display.Take(), ElementsAre("mini 0", "show 1 0")) << "the second and third wait";
    EXPECT_TRUE(Logged(u"[OfflineMsg] Cache to Task List"));
    End();
    EXPECT_THAT(display.Take(), ElementsAre("mini 0", "show 2 0"));
    End();
    EXPECT_THAT(display.Take(), ElementsAre("mini 0", "show 3 0"));
    // The list is empty now, so ShowTaskEnd hides nothing and, with EnableMiniTip defaulting to 1,
    // fires the mini tip with 1.
    End();
    EXPECT_THAT(display.Take(), ElementsAre("mini 1"));
    EXPECT_TRUE(Logged(u"[OfflineMsg] Task List is empty"));
    // Each record travels whole, through the list too.
    ASSERT_EQ(display.shown.size(), 3u);
    const ByteList third = Tip(3);
    // Index 2 is the tip that was copied into the waiting list, out of it again and into the
    // event.
    EXPECT_TRUE(std::equal(third.begin(), third.end(), display.shown[2].data()));
    // With nothing on screen the next tip shows at once.
    Offer(Tip(4));
    // The End that found the list empty also cleared m_bShowing, so tip 4 does not have to wait.
    EXPECT_THAT(display.Take(), ElementsAre("mini 0", "show 4 0"));
}

TEST_F(NormalMessageControllerTest, ReplaysStartAtTheNewestTipAndCycleThroughTheHistory) {
    // Each step: a tip arriving (its id) or a replay (0), and the tip a replay shows.
    struct Step {
        uint32_t arriving;
        uint32_t replayed;
    };
    // An accepted tip sets the position to its own index and a replay moves it on by one. After
    // tips 2 and 3 the position is 2: the replay shows tip 3 and leaves 3, which is past the end,
    // so the next wraps to 0 and shows tip 1.
    const Step steps[] = {
        {1, 0}, {0, 1}, {0, 1},          // one tip: a replay right after shows it, and again
        {2, 0}, {3, 0}, {0, 3}, {0, 1},  // the newest, then the oldest once the newest was last
        {0, 2}, {4, 0}, {0, 4}, {0, 1},  // a tip arriving mid-cycle is the next replay
    };
    for (const Step& step : steps) {
        if (step.arriving) {
            Offer(Tip(step.arriving));
            continue;
        }
        SCOPED_TRACE(step.replayed);
        Replay();
        const std::vector<std::string> events = display.Take();
        ASSERT_FALSE(events.empty());
        // Only the last event counts, since the list may still hold those of a tip that arrived
        // before: the first replay here follows "mini 0" and "show 1 0".
        EXPECT_EQ(events.back(), "show " + std::to_string(step.replayed) + " 1");
    }
    // Four arrivals, four entries: replays read the history without adding to it.
    EXPECT_EQ(control->HistoryForTesting(), 4u);
    EXPECT_TRUE(Logged(u"[OfflineMsg] ShowNextVipTip CurPos 0"));
}

TEST_F(NormalMessageControllerTest, AReplayNeedsAHistoryAndPassesTheSwitch) {
    Replay();
    EXPECT_THAT(display.Take(), IsEmpty()) << "an empty history";
    Offer(Tip(1));
    display.Take();
    // Changing the switch on a live control works because AddTask reads it again for each tip.
    LoadConfig(u"[OfflineMsg]\nEnable=0\n");
    Offer(Tip(2));
    Offer(Tip(3, kBubbleTip));
    EXPECT_THAT(display.Take(), IsEmpty());
    EXPECT_TRUE(Logged(u"[OfflineMsg] Disable Offline Tips"));
    // Tip 2 was dropped before the history and the position were touched, so the replay still
    // starts at tip 1.
    Replay();
    EXPECT_THAT(display.Take(), ElementsAre("mini 0", "show 1 1"));
}

TEST_F(NormalMessageControllerTest, TheSwitchesAndTheRepositoryDecideWhichTipsPass) {
    struct Case {
        const char* what;
        std::u16string settings;
        std::optional<int32_t> repositoryStatus;  // none: no repository
        uint32_t kind;
        uint32_t serviceType;
        bool shown;
        // Null where the tip passes, and where the text would only repeat what the case just
        // before it logged.
        const char16_t* logged;
    };
    const Case cases[] = {
        {"offline tips off", u"[OfflineMsg]\nEnable=0", 2, kOfflineTip, 1, false, u"[OfflineMsg] Disable Offline Tips"},
        {"bubble tips off too", u"[OfflineMsg]\nEnable=0", 2, kBubbleTip, 1, false, nullptr},
        {"only 0 turns them off", u"[OfflineMsg]\nEnable=2", 2, kOfflineTip, 1, true, nullptr},
        {"a web tip before the base data", u"", 1, kOfflineTip, kWebTip, false,
         u"[OfflineMsg]clientData not ready,return"},
        {"a web tip, base data ready", u"", 2, kOfflineTip, kWebTip, true, nullptr},
        {"a web tip without a repository", u"", std::nullopt, kOfflineTip, kWebTip, true, nullptr},
        {"an other tip before the base data", u"", 1, kOfflineTip, 1, true, nullptr},
        {"web tips off", u"[PlatSociety]\nenable=0", 2, kOfflineTip, kWebTip, false, u"[OfflineMsg]Web Tip Disable"},
        {"web tips need exactly 1", u"[PlatSociety]\nenable=2", 2, kOfflineTip, kWebTip, false, nullptr},
        {"web tips on", u"[PlatSociety]\nenable=1", 2, kOfflineTip, kWebTip, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Settings of the previous case must not leak into this one; an empty string then leaves
        // the control on its defaults.
        Hall().Config().Clear();
        LoadConfig(c.settings);
        Hall().Objects().UnregisterGlobalObject(kGameRepositoryGlobalId);
        if (c.repositoryStatus) {
            repository.SetBaseDataStatus(*c.repositoryStatus);
            Hall().Objects().RegisterGlobalObject(kGameRepositoryGlobalId, &repository);
        }
        // A new control for each case starts with an empty history and no bubble shown. It is
        // never initialized, so it holds no subscription to the view and needs no Finalize.
        auto* fresh = Create<CNormalMessageController>(kNormalMessageControllerClassId);
        ASSERT_NE(fresh, nullptr);
        Display seen;
        fresh->AddEventSink(&seen, 0);
        ByteList record = Tip(7, c.kind, c.serviceType);
        SystemMessageInfo message;
        message.nType = kOfflineMessageType;
        message.pRawRecord = record.data();
        message.nRawLength = OfflineMessage::kSize;
        Deliver([&] { fresh->OnSystemMessage(&message); });
        EXPECT_EQ(seen.shown.size(), c.shown ? 1u : 0u);
        // A dropped tip is not kept for replays either.
        EXPECT_EQ(fresh->HistoryForTesting(), c.shown && c.kind == kOfflineTip ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        // Unsubscribed before the local display goes out of scope.
        fresh->RemoveEventSink(&seen);
        Release(fresh);
    }
}

TEST_F(NormalMessageControllerTest, OnlyWholeOfflineMessagesOfKindsOneAndFourAreTaken) {
    const ByteList tip = Tip(1);
    // Each message in this test breaks a single condition and is right in the others: type,
    // length, kind, a null message, a missing record.
    Offer(tip, 19);
    // One byte short is refused before the copy, which would otherwise read past the stated
    // length.
    Offer(tip, kOfflineMessageType, OfflineMessage::kSize - 1);
    Offer(Tip(2, OfflineMessage::kRoundAd));
    Offer(Tip(3, 0));
    Deliver([&] { control->OnSystemMessage(nullptr); });
    SystemMessageInfo noRecord;
    noRecord.nType = kOfflineMessageType;
    noRecord.nRawLength = OfflineMessage::kSize;
    Deliver([&] { control->OnSystemMessage(&noRecord); });
    EXPECT_THAT(display.Take(), IsEmpty());
    EXPECT_EQ(control->HistoryForTesting(), 0u);
}

TEST_F(NormalMessageControllerTest, TheBubbleTipGoesOnAtOnceOnceInTheControlsLife) {
    // The notice alone sets m_bShowing, so tip 1 waits although nothing is on screen.
    FullScreen(true);
    Offer(Tip(1));
    Offer(Tip(9, kBubbleTip));
    EXPECT_THAT(display.Take(), ElementsAre("show 9 0")) << "past the full-screen hold and the waiting tip";
    FullScreen(false);
    // No "mini 0" here: closing the program hands on the front tip through ShowFront alone, unlike
    // ShowTaskEnd.
    EXPECT_THAT(display.Take(), ElementsAre("show 1 0"));
    Offer(Tip(10, kBubbleTip));
    EXPECT_THAT(display.Take(), IsEmpty()) << "a second bubble";
    // The bubble is neither waiting nor kept: the list runs out at the offline tip's end.
    End();
    EXPECT_THAT(display.Take(), ElementsAre("mini 1"));
    EXPECT_EQ(control->HistoryForTesting(), 1u);
}

TEST_F(NormalMessageControllerTest, AFullScreenProgramHoldsTheTipsBackUntilItCloses) {
    EXPECT_THAT(view.calls, ElementsAre("prepare", "add 0")) << "the view readied before the sink subscribes";
    Offer(Tip(1));
    display.Take();
    FullScreen(true);
    EXPECT_TRUE(Logged(u"OnFullScreenApp Open"));
    Offer(Tip(2));
    Offer(Tip(3));
    // Ends tip 1 while the program is open. m_bShowing stays set, so the mini tip is hidden but
    // tip 2 is not taken off the list.
    End();
    EXPECT_THAT(display.Take(), ElementsAre("mini 0")) << "the list waits for the program";
    EXPECT_EQ(control->WaitingForTesting(), 2u);
    FullScreen(false);
    EXPECT_TRUE(Logged(u"OnFullScreenApp Close"));
    EXPECT_THAT(display.Take(), ElementsAre("show 2 0"));
    // Closing hands on the oldest waiting tip even before the display reported the last one's end.
    FullScreen(true);
    // Tip 2 has not been reported ended, yet closing shows tip 3.
    FullScreen(false);
    EXPECT_THAT(display.Take(), ElementsAre("show 3 0"));
    End();
    EXPECT_THAT(display.Take(), ElementsAre("mini 1"));
    // Closing with nothing waiting frees the screen for the next tip.
    FullScreen(true);
    FullScreen(false);
    EXPECT_THAT(display.Take(), IsEmpty());
    Offer(Tip(4));
    EXPECT_THAT(display.Take(), ElementsAre("mini 0", "show 4 0"));
    // TearDown finalizes the same control again, so a second Finalize must do no harm.
    control->Finalize();
    EXPECT_EQ(view.producer.SinkCount(), 0u);
    EXPECT_EQ(control->WaitingForTesting(), 0u);
    EXPECT_EQ(control->HistoryForTesting(), 4u) << "the history stays until the control goes";
}

TEST_F(NormalMessageControllerTest, TheMiniTipSwitchDecidesWhetherAnEmptyListIsTold) {
    // ReadSetting falls back to 1 when the key is missing, and only exactly 1 fires the event, so
    // 2 is as silent as 0.
    const std::pair<std::u16string, std::vector<std::string>> cases[] = {
        {u"", {"mini 1"}},
        {u"[OfflineMsg]\nEnableMiniTip=1", {"mini 1"}},
        {u"[OfflineMsg]\nEnableMiniTip=0", {}},
        {u"[OfflineMsg]\nEnableMiniTip=2", {}},
    };
    for (const auto& [settings, told] : cases) {
        SCOPED_TRACE(Narrow(settings));
        Hall().Config().Clear();
        LoadConfig(settings);
        // No tip was ever offered; an end reported on an empty list is enough to reach the switch.
        End();
        EXPECT_EQ(display.Take(), told);
    }
}

TEST_F(NormalMessageControllerTest, WithoutTheMainRootViewNothingIsSubscribed) {
    // Has to precede the change of view below: once the lobby stops handing out this view, the
    // sink would no longer be removed and the check in TearDown would fail.
    control->Finalize();
    lobby.SetMainRootView(nullptr);
    auto* alone = Create<CNormalMessageController>(kNormalMessageControllerClassId);
    ASSERT_NE(alone, nullptr);
    // Drops the calls the fixture's own control made, leaving those of the second one.
    view.calls.clear();
    // A missing view still counts as success.
    EXPECT_TRUE(alone->Initialize());
    EXPECT_THAT(view.calls, IsEmpty());
    alone->Finalize();
    Release(alone);
}

}  // namespace
