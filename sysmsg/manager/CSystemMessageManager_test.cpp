#include "sysmsg/manager/CSystemMessageManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/FixedObjects.h"
#include "platform/tessaly2/RandomSource.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "sysmsg/testing/FakeMessageObjects.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SystemMessageInfo Message(uint32_t id, uint32_t type) {
    SystemMessageInfo message;
    message.nInfoID = id;
    message.nType = type;
    return message;
}

class SystemMessageManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        RegisterModuleClass<CSystemMessageManager>(kSystemMessageManagerClassId);
        manager = Create<CSystemMessageManager>(kSystemMessageManagerClassId);
        ASSERT_NE(manager, nullptr);
        manager->AddController(&first);
        manager->AddController(&second);
    }
    void TearDown() override {
        if (manager) {
            manager->Finalize();
            Release(manager);
        }
        ResetFixedObjectPairs();
        HallTest::TearDown();
    }
    // The manager's timer is armed (it is the only timer of these tests).
    static bool TimerRunning() { return tessaly2::TimerQueue::Instance().PendingCount() == 1; }
    void Receive(const SystemMessageInfo& message) {
        Deliver([&] { manager->ReceiveMessage(&message); });
    }
    std::vector<uint32_t> Ids(const std::vector<SystemMessageInfo>& messages) {
        std::vector<uint32_t> ids;
        for (const auto& m : messages) ids.push_back(m.nInfoID);
        return ids;
    }

    std::unique_ptr<tessaly2::ScopedManualClock> clock = std::make_unique<tessaly2::ScopedManualClock>();
    socialtesting::CallJournal journal;
    sysmsgtesting::FakeMessageControl<0x9021> first{journal, "first"};
    sysmsgtesting::FakeMessageControl<0x9016> second{journal, "second"};
    CSystemMessageManager* manager = nullptr;
};

// When postponed messages leave: (r, SetParams, arrival) to the tick of their dispatch, in
// milliseconds from the start. The timer starts with the first postponed message.
TEST_F(SystemMessageManagerTest, PostponedMessagesLeaveOnePerTickOnceDue) {
    struct Arrival {
        uint32_t at;  // ms from the start
        int32_t r;    // what the random source answers for it
    };
    struct Case {
        const char* what;
        uint32_t startTick;
        int32_t maxSeconds, intervalSeconds;  // SetParams; 0 keeps the defaults
        std::vector<Arrival> arrivals;
        std::vector<uint32_t> dispatchedAt;  // per arrival, in arrival order
        uint32_t runFor;
    };
    const uint32_t start = static_cast<uint32_t>(tessaly2::ManualClock::kDefaultStartTick);
    const Case cases[] = {
        {"delay 0 still waits for the first tick", start, 1, 1, {{0, 0}}, {1000}, 5000},
        {"the largest r is the full delay", start, 3, 1, {{0, 32767}}, {3000}, 5000},
        // 16392 / 32767 x 2000 = 1000.5: truncated it is due at the first tick, rounded not.
        {"the delay is truncated", start, 2, 1, {{0, 16392}}, {1000}, 5000},
        {"one per tick in arrival order, not in due order",
         start,
         1,
         1,
         {{0, 32767}, {0, 0}, {0, 0}},
         {1000, 2000, 3000},
         5000},
        {"a second entry does not restart the timer", start, 3, 1, {{0, 32767}, {500, 0}}, {3000, 1000}, 5000},
        {"the defaults: up to an hour, every 5 s", start, 0, 5, {{0, 32767}, {0, 0}}, {3600000, 5000}, 3700000},
        {"seconds beyond 2^31 - 1 ms are capped there",
         start,
         3000000,
         1000000,
         {{0, 32767}},
         {3000000000u},
         3100000000u},
        // Due after the tick count wrapped, ticking before it: not sent early.
        {"due past the wrap", 0xFFFFF000u, 10, 1, {{0, 32767}}, {10000}, 20000},
        // Due before the wrap, first tick after it: not held for 49 days.
        {"ticking past the wrap", 0xFFFFF000u, 3, 5, {{0, 32767}}, {5000}, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Release(manager);
        clock.reset();
        clock = std::make_unique<tessaly2::ScopedManualClock>(c.startTick);
        manager = Create<CSystemMessageManager>(kSystemMessageManagerClassId);
        ASSERT_NE(manager, nullptr);
        manager->AddController(&first);
        manager->SetParams(c.maxSeconds, c.intervalSeconds);
        std::vector<int32_t> script;
        for (const Arrival& a : c.arrivals) script.push_back(a.r);
        tessaly2::ScriptedRandom random(script);
        tessaly2::ScopedRandomSource scope(random);

        std::vector<uint32_t> dispatchedAt(c.arrivals.size(), 0);
        first.onMessage = [&](const SystemMessageInfo& m) {
            dispatchedAt.at(m.nInfoID) = tessaly2::GetTickCount() - c.startTick;
        };
        uint32_t now = 0;
        for (uint32_t i = 0; i < c.arrivals.size(); ++i) {
            (*clock)->Advance(c.arrivals[i].at - now);
            now = c.arrivals[i].at;
            Receive(Message(i, CSystemMessageManager::kPostponedTypeA));
        }
        EXPECT_EQ(manager->PostponedCountForTesting(), c.arrivals.size()) << "none left at once";
        (*clock)->Advance(c.runFor - now);
        EXPECT_EQ(dispatchedAt, c.dispatchedAt);
        EXPECT_FALSE(TimerRunning()) << "stopped on the tick that emptied the list";
        first.onMessage = nullptr;
    }
}

TEST_F(SystemMessageManagerTest, TypesThreeAndFourAreDeduplicatedByTheTypeAnIdWasFirstSeenWith) {
    struct Case {
        uint32_t id, type;
        bool passes;
    };
    const Case cases[] = {
        {7, 3, true}, {7, 3, false},  // the same id and type again
        {7, 4, true}, {7, 4, true},   // the id stays recorded with type 3
        {8, 4, true}, {8, 4, false}, {8, 3, true},
        {9, 1, true}, {9, 1, true},  // other types are never held back or dropped
    };
    tessaly2::ScriptedRandom zero({0});
    tessaly2::ScopedRandomSource scope(zero);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.type);
        first.received.clear();
        Receive(Message(c.id, c.type));
        (*clock)->Advance(5000);
        EXPECT_EQ(first.received.size(), c.passes ? 1u : 0u);
    }
    EXPECT_TRUE(Logged(u"IsCanShowThisMessage can't show"));
}

TEST_F(SystemMessageManagerTest, TheTimerStartsOnTheFirstEntryStopsWhenEmptyAndIsMadeAgainAfterAFailure) {
    tessaly2::ScriptedRandom zero({0});
    tessaly2::ScopedRandomSource scope(zero);
    // No timer class: the message goes at once, and the next one tries again.
    FixedObjectPair(FixedObject::Interval).classId = 0;
    Receive(Message(1, 3));
    EXPECT_THAT(Ids(first.received), ElementsAre(1u));
    EXPECT_TRUE(Logged(u"cannot create timer, we will dispatch message immediately!"));
    ResetFixedObjectPairs();

    Receive(Message(2, 4));
    EXPECT_THAT(Ids(first.received), ElementsAre(1u)) << "postponed now";
    EXPECT_TRUE(TimerRunning());
    (*clock)->Advance(5000);
    EXPECT_THAT(Ids(first.received), ElementsAre(1u, 2u));
    EXPECT_FALSE(TimerRunning());
    EXPECT_EQ(tessaly2::LiveTimerCount(), 1u) << "stopped, not released";

    Receive(Message(3, 3));
    EXPECT_TRUE(TimerRunning());
    manager->Finalize();
    EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
    (*clock)->Advance(10000);
    EXPECT_THAT(Ids(first.received), ElementsAre(1u, 2u)) << "dropped with the timer";
    EXPECT_EQ(manager->PostponedCountForTesting(), 0u);
}

TEST_F(SystemMessageManagerTest, InvalidParametersKeepBothValues) {
    for (auto [maxSeconds, interval] : {std::pair{0, 5}, {5, 0}, {-1, 1}, {1, -3}}) {
        manager->SetParams(maxSeconds, interval);
        EXPECT_EQ(manager->MaxDelayPeriodForTesting(), CSystemMessageManager::kDefaultMaxDelayPeriod);
        EXPECT_EQ(manager->MessageCheckIntervalForTesting(), CSystemMessageManager::kDefaultMessageCheckInterval);
    }
    EXPECT_TRUE(Logged(u"receive invalide initialized parameter, we just use default!"));
    manager->SetParams(600, 10);
    EXPECT_EQ(manager->MaxDelayPeriodForTesting(), 600000);
    EXPECT_EQ(manager->MessageCheckIntervalForTesting(), 10000);
}

TEST_F(SystemMessageManagerTest, EveryControlIsOfferedEachMessageInRegistrationOrder) {
    manager->AddController(&first);  // twice: offered twice
    manager->AddController(nullptr);
    Receive(Message(5, 9));  // a type no control takes
    EXPECT_THAT(journal.Entries(),
                ElementsAre("first.OnSystemMessage 5", "second.OnSystemMessage 5", "first.OnSystemMessage 5"));
    manager->RemoveController(&first);
    journal.Clear();
    Receive(Message(6, 19));
    EXPECT_THAT(journal.Entries(), ElementsAre("second.OnSystemMessage 6"));
    Deliver([&] { manager->ReceiveMessage(nullptr); });
    EXPECT_TRUE(Logged(u"receive a null SystemMessageInfo point!"));
}

TEST_F(SystemMessageManagerTest, ControlsMayChangeTheListOrSendWhileTheyAreOffered) {
    socialtesting::CallJournal& j = journal;
    sysmsgtesting::FakeMessageControl<0x902a> third{j, "third"};
    sysmsgtesting::FakeMessageControl<0x902e> late{j, "late"};
    manager->AddController(&third);
    // first removes itself and third, adds late and sends a message of its own, once.
    first.onMessage = [&](const SystemMessageInfo& m) {
        if (m.nInfoID != 1) return;
        manager->RemoveController(&first);
        manager->RemoveController(&third);
        manager->AddController(&late);
        const SystemMessageInfo own = Message(2, 1);
        manager->ReceiveMessage(&own);
    };
    Receive(Message(1, 1));
    EXPECT_THAT(j.Entries(), ElementsAre("first.OnSystemMessage 1",
                                         // the nested message reaches those still in the list
                                         "second.OnSystemMessage 2", "late.OnSystemMessage 2",
                                         // then the walk goes on: third is gone, late was added after
                                         "second.OnSystemMessage 1"));
    j.Clear();
    Receive(Message(3, 1));
    EXPECT_THAT(j.Entries(), ElementsAre("second.OnSystemMessage 3", "late.OnSystemMessage 3"));
}

TEST_F(SystemMessageManagerTest, APostponedMessageLeavesTheListBeforeItIsOfferedAndKeepsNoRawRecord) {
    tessaly2::ScriptedRandom zero({0});
    tessaly2::ScopedRandomSource scope(zero);
    const int raw = 42;
    SystemMessageInfo held = Message(1, 3);
    held.pRawRecord = &raw;
    Receive(held);
    size_t leftWhileOffered = 99;
    first.onMessage = [&](const SystemMessageInfo& m) {
        if (m.nInfoID != 1) return;
        leftWhileOffered = manager->PostponedCountForTesting();
        const SystemMessageInfo next = Message(2, 4);  // postponed from inside the dispatch
        manager->ReceiveMessage(&next);
    };
    (*clock)->Advance(5000);
    ASSERT_THAT(Ids(first.received), ElementsAre(1u));
    EXPECT_EQ(leftWhileOffered, 0u);
    EXPECT_EQ(first.received[0].pRawRecord, nullptr);
    EXPECT_TRUE(TimerRunning()) << "the message sent meanwhile keeps it running";
    (*clock)->Advance(5000);
    EXPECT_THAT(Ids(first.received), ElementsAre(1u, 2u));
}

}  // namespace
