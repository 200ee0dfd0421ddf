/*
 * Checks the timer classes against a manual clock: firing order, restart, stop, repetition, and
 * what a sink may do to timers while an event is being delivered. Timers come from CreateObject,
 * and each delivery is recorded with the tick at which it happened. Nothing fires until Advance
 * runs the queue, which steps the clock to each due time, so the recorded ticks are exact. The
 * fixture fails a test that leaves a timer unreleased.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/IInterval.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerObjects.h"

namespace {

using tessaly2::ScopedManualClock;

// Records every delivery as (name, tick); a test hook may act during the delivery.
struct Recorder : ITimeoutEvent2, IIntervalEvent2, IIntervalEvent {
    std::vector<std::pair<std::string, uint32_t>> fired;
    std::function<void(uint32_t)> hook;
    std::vector<std::string> names{"t0", "t1", "t2", "t3", "t4", "t5"};
    virtual ~Recorder() = default;

    int32_t IsValid() override { return 1; }
    // The delivery is recorded before the hook runs, so whatever the hook causes is listed after
    // it. Ids without a name are written as decimals.
    void Record(uint32_t id) {
        fired.emplace_back(id < names.size() ? names[id] : std::to_string(id), tessaly2::GetTickCount());
        if (hook) hook(id);
    }
    void OnTimeout(uint32_t id) override { Record(id); }
    // Both interval interfaces declare this same signature, so one override serves the old and the
    // new class.
    void OnInterval(uint32_t id) override { Record(id); }
};

template <class T>
T* Make(uint32_t classId) {
    IObject* object = tessaly2::CreateObject(classId);
    T* timer = dynamic_cast<T*>(object);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_NE(timer, nullptr);
    return timer;
}

ITimeout2* MakeTimeout() { return Make<ITimeout2>(tessaly2::kTimeoutClassId); }
IInterval2* MakeInterval() { return Make<IInterval2>(tessaly2::kIntervalClassId); }

class TimersTest : public ::testing::Test {
protected:
    // Runs while the clock member is still alive, so a timer counted here was left over by the
    // test body itself.
    void TearDown() override { EXPECT_EQ(tessaly2::LiveTimerCount(), 0u) << "a timer was never released"; }

    ScopedManualClock clock;
    Recorder sink;
    // Declared after the clock because members are initialised in that order and this one reads
    // it.
    const uint32_t t0 = clock->GetTickCount();
};

TEST_F(TimersTest, DueTimersFireInDueOrderThenStartOrderAtTheirDueTimes) {
    ITimeout2* late = MakeTimeout();
    ITimeout2* first = MakeTimeout();
    ITimeout2* second = MakeTimeout();
    ITimeout2* now = MakeTimeout();
    // The start order differs from the due order on purpose. The two timers due at 100 can only be
    // told apart by which was started first.
    late->Start(300, &sink, 0, 0);
    first->Start(100, &sink, 1, 0);
    second->Start(100, &sink, 2, 0);
    now->Start(0, &sink, 3, 0);
    EXPECT_TRUE(sink.fired.empty()) << "nothing fires from inside Start";

    // One advance passes all four due times, yet each event carries its own due tick and not t0 +
    // 500.
    clock->Advance(500);
    const std::vector<std::pair<std::string, uint32_t>> expected{
        {"t3", t0}, {"t1", t0 + 100}, {"t2", t0 + 100}, {"t0", t0 + 300}};
    EXPECT_EQ(sink.fired, expected);
    EXPECT_EQ(clock->GetTickCount(), t0 + 500);

    clock->Advance(1000);
    EXPECT_EQ(sink.fired.size(), 4u) << "a one-shot timer fires once per start";
    for (ITimeout2* t : {late, first, second, now}) t->Release();
}

TEST_F(TimersTest, RestartReplacesTheRunningStartAndStopCancels) {
    ITimeout2* restarted = MakeTimeout();
    ITimeout2* stopped = MakeTimeout();
    ITimeout2* released = MakeTimeout();
    restarted->Start(100, &sink, 1, 0);
    stopped->Start(100, &sink, 2, 0);
    released->Start(100, &sink, 3, 0);
    clock->Advance(50);
    // Restarted at 50 for another 100 ms, the timer is now due at 150. The advance of 99 stops at
    // 149, past the old due time of 100, which must pass in silence.
    restarted->Start(100, &sink, 1, 0);
    stopped->Stop();
    released->Release();

    clock->Advance(99);
    EXPECT_TRUE(sink.fired.empty());
    clock->Advance(1);
    const std::vector<std::pair<std::string, uint32_t>> expected{{"t1", t0 + 150}};
    EXPECT_EQ(sink.fired, expected);
    restarted->Release();
    stopped->Release();
}

TEST_F(TimersTest, IntervalFiresEveryPeriodWithoutDriftAndCatchesUpOverLongAdvances) {
    IInterval2* interval = MakeInterval();
    interval->Start(100, &sink, 4, 0);
    // The advances end at 350, 380 and 410, none of them on a period's end. If the next period
    // were counted from the end of an advance, the fourth event would miss 400.
    clock->Advance(350);
    clock->Advance(30);
    clock->Advance(30);  // 410: the fourth period ended at 400
    const std::vector<std::pair<std::string, uint32_t>> expected{
        {"t4", t0 + 100}, {"t4", t0 + 200}, {"t4", t0 + 300}, {"t4", t0 + 400}};
    EXPECT_EQ(sink.fired, expected);

    interval->Stop();
    clock->Advance(1000);
    EXPECT_EQ(sink.fired.size(), 4u);

    // Restarting counts the new period from the restart.
    interval->Start(250, &sink, 5, 0);
    clock->Advance(250);
    // The clock stood at 410, then moved 1000 while the timer was stopped and 250 after the
    // restart, which makes 1660.
    EXPECT_EQ(sink.fired.back(), std::make_pair(std::string("t5"), t0 + 1660));
    interval->Release();
}

TEST_F(TimersTest, OlderIntervalClassRepeatsLikeTheNewOne) {
    IInterval* interval = Make<IInterval>(tessaly2::kOldIntervalClassId);
    EXPECT_EQ(interval->GetClassID(), 0x4001004u);
    interval->Start(40, &sink, 2, 0);
    // Periods of 40 end at 40, 80 and 120; one that ends exactly at the advance's target still
    // fires.
    clock->Advance(120);
    EXPECT_EQ(sink.fired.size(), 3u);
    interval->Release();
}

TEST_F(TimersTest, SinkMayStopRearmOrStartTimersDuringDelivery) {
    ITimeout2* a = MakeTimeout();
    ITimeout2* b = MakeTimeout();
    ITimeout2* c = MakeTimeout();
    a->Start(100, &sink, 1, 0);
    b->Start(100, &sink, 2, 0);
    int rearms = 0;
    // At 100 the first event stops b, re-arms a for 150 and starts c, which fires at 100 as well.
    // At 150 a fires again and is not re-armed, but c is started once more and fires at 150.
    sink.hook = [&](uint32_t id) {
        if (id != 1) return;
        b->Stop();                                     // due at the same instant: must not fire now
        if (rearms++ == 0) a->Start(50, &sink, 1, 0);  // re-arm itself from its own event
        c->Start(0, &sink, 3, 0);                      // due at once, runs after this delivery
    };
    clock->Advance(200);
    const std::vector<std::pair<std::string, uint32_t>> expected{
        {"t1", t0 + 100}, {"t3", t0 + 100}, {"t1", t0 + 150}, {"t3", t0 + 150}};
    EXPECT_EQ(sink.fired, expected);
    for (ITimeout2* t : {a, b, c}) t->Release();
}

TEST_F(TimersTest, TimerReleasedInItsOwnEventIsFreedAfterIt) {
    ITimeout2* once = MakeTimeout();
    IInterval2* repeating = MakeInterval();
    once->Start(10, &sink, 1, 0);
    repeating->Start(10, &sink, 2, 0);
    sink.hook = [&](uint32_t id) {
        // Release inside the event only stops and marks the timer; the object is deleted when the
        // notification returns. Deleting it sooner would leave the timer's own code running on
        // freed memory.
        if (id == 1) once->Release();
        if (id == 2) {
            repeating->Release();
            // Still usable until the event returns; a start now is refused.
            EXPECT_EQ(repeating->GetClassID(), tessaly2::kIntervalClassId);
            EXPECT_EQ(repeating->Start(10, &sink, 2, 0), 0);
        }
    };
    clock->Advance(100);
    EXPECT_EQ(sink.fired.size(), 2u) << "a released interval never fires again";
    // Neither timer is released outside the hook, so a count of 0 shows that both were freed after
    // their events.
    EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
}

TEST_F(TimersTest, TimerIdsComeBackUnchangedAndANullSinkIsRefused) {
    ITimeout2* a = MakeTimeout();
    ITimeout2* b = MakeTimeout();
    // With no names left, ids are recorded as plain decimals and can be compared with the number
    // passed to Start.
    sink.names.clear();
    // The context is a whole pointer, kept as given (a stack address here, above 32 bits).
    int owner = 0;
    a->Start(5, &sink, 0xdeadbeef, &owner);
    EXPECT_EQ(dynamic_cast<tessaly2::CTimeout2*>(a)->Context(), &owner);
    b->Start(6, &sink, 0, 0);
    // Start stops the timer before it looks at the sink, so even a refused call cancels the start
    // due at 6 ms. The advance of 10 then yields a's event alone.
    EXPECT_EQ(b->Start(6, nullptr, 1, 0), 0);  // and the earlier start is gone
    clock->Advance(10);
    ASSERT_EQ(sink.fired.size(), 1u);
    EXPECT_EQ(sink.fired[0].first, std::to_string(0xdeadbeefu));
    a->Release();
    b->Release();
}

TEST(TimersWrapTest, TickCountWrapsAt32BitsWhileTimersKeepTheirOrder) {
    // The clock starts 0x100 ms before the 32-bit tick wraps. The timers fall due at ticks 0x100
    // and 0xFFFFFFF0, and comparing those as 32-bit numbers would run them in the wrong order. The
    // queue sorts by 64-bit due times, so the one due after 0xF0 ms comes first.
    ScopedManualClock clock(0xFFFFFF00u);
    Recorder sink;
    ITimeout2* wrapping = MakeTimeout();
    ITimeout2* before = MakeTimeout();
    wrapping->Start(0x200, &sink, 1, 0);
    before->Start(0xF0, &sink, 2, 0);
    clock->Advance(0x300);
    const std::vector<std::pair<std::string, uint32_t>> expected{{"t2", 0xFFFFFFF0u}, {"t1", 0x100u}};
    EXPECT_EQ(sink.fired, expected);
    EXPECT_EQ(clock->GetTickCount(), 0x200u);
    wrapping->Release();
    before->Release();
}

}  // namespace
