/*
 * Checks calendar conversion, the manual clock and the timer queue it drives. Tests that queue
 * tasks or move time do so under a scoped manual clock, so they need no real waiting. The real
 * clock is only asked not to run backwards and to stand past the start of 2020.
 */
#include <gtest/gtest.h>

#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/TimerQueue.h"

namespace {

using tessaly2::CalendarTime;

TEST(ClockTest, CalendarOfWallTimesUnderTimeZones) {
    struct Case {
        int64_t wall;
        int32_t bias;
        uint16_t year, month, day, weekday, hour, minute, second;
    };
    // Weekdays count from Sunday as 0. For 1577836800, a bias of 480 adds 28800 seconds and shows
    // 08:00 the same day; -300 takes off 18000 and shows 19:00 the day before.
    const Case cases[] = {
        {0, 0, 1970, 1, 1, 4, 0, 0, 0},
        {1577836800, 480, 2020, 1, 1, 3, 8, 0, 0},        // UTC+8
        {1577836799, 0, 2019, 12, 31, 2, 23, 59, 59},
        {1582934400, 0, 2020, 2, 29, 6, 0, 0, 0},         // leap day
        {1577836800, -300, 2019, 12, 31, 2, 19, 0, 0},    // a bias west of UTC goes back a day
        {4102444800, 0, 2100, 1, 1, 5, 0, 0, 0},          // past 2038
    };
    for (const Case& c : cases) {
        const CalendarTime t = tessaly2::ToCalendarTime(c.wall, 0, c.bias);
        EXPECT_EQ(t.year, c.year) << c.wall;
        EXPECT_EQ(t.month, c.month) << c.wall;
        EXPECT_EQ(t.day, c.day) << c.wall;
        EXPECT_EQ(t.dayOfWeek, c.weekday) << c.wall;
        EXPECT_EQ(t.hour, c.hour) << c.wall;
        EXPECT_EQ(t.minute, c.minute) << c.wall;
        EXPECT_EQ(t.second, c.second) << c.wall;
    }
}

TEST(ClockTest, ManualClockMovesTicksWallAndLocalTimeTogetherOnlyWhenAdvanced) {
    tessaly2::ScopedManualClock clock;
    EXPECT_EQ(&tessaly2::GetClock(), &*clock);
    EXPECT_EQ(tessaly2::GetTickCount(), 1000000u);
    EXPECT_EQ(tessaly2::GetWallTime(), 1577836800);

    // The wall moves by one whole second; the other 500 ms show only in the local milliseconds.
    // The hour is 8 because the default bias is 480 minutes.
    clock->Advance(1500);
    EXPECT_EQ(tessaly2::GetTickCount(), 1001500u);
    EXPECT_EQ(tessaly2::GetWallTime(), 1577836801);
    CalendarTime local = tessaly2::GetLocalTime();
    EXPECT_EQ(local.hour, 8);
    EXPECT_EQ(local.second, 1);
    EXPECT_EQ(local.milliseconds, 500);

    // Rebases the wall at tick 1001500, so the next 2000 ms count from 1700000000.
    clock->SetWallTime(1700000000);
    clock->SetTimeZoneBias(0);
    clock->Advance(2000);
    EXPECT_EQ(tessaly2::GetWallTime(), 1700000002);
    EXPECT_EQ(tessaly2::GetLocalTime().hour, 22);  // 2023-11-14 22:13:22 UTC
    EXPECT_EQ(tessaly2::GetTickCount(), 1003500u) << "setting the wall time leaves the ticks alone";
}

TEST(ClockTest, ScopeRestoresThePreviousClockAndDropsQueuedTasks) {
    tessaly2::IClock* before = &tessaly2::GetClock();
    bool ran = false;
    {
        tessaly2::ScopedManualClock clock;
        // Due 10 ms ahead on a clock that is never advanced; the end of the scope drops it.
        tessaly2::TimerQueue::Instance().Post(10, [&] { ran = true; });
    }
    EXPECT_EQ(&tessaly2::GetClock(), before);
    EXPECT_EQ(tessaly2::TimerQueue::Instance().PendingCount(), 0u);
    EXPECT_FALSE(ran);
}

TEST(ClockTest, PostedTasksRunFromThePumpAndMayBeCancelled) {
    tessaly2::ScopedManualClock clock;
    auto& queue = tessaly2::TimerQueue::Instance();
    std::vector<int> order;
    queue.Post(20, [&] { order.push_back(2); });
    // Due before the task at 20, so a failed cancel would put a 9 in the order.
    const tessaly2::TaskId cancelled = queue.Post(10, [&] { order.push_back(9); });
    queue.Post(0, [&] {
        order.push_back(0);
        queue.Post(0, [&] { order.push_back(1); });  // posted while running: same pump, after
    });
    EXPECT_TRUE(queue.Cancel(cancelled));
    // The id is no longer queued, so a second cancel finds nothing.
    EXPECT_FALSE(queue.Cancel(cancelled));
    // Moves no time: both 0 ms tasks run, the nested one because Advance asks for the next due
    // task after each run.
    clock->RunPending();
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    // The remaining task is due exactly at the target, which Advance includes.
    clock->Advance(20);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(ClockTest, RealClockTicksForward) {
    tessaly2::RealClock real;
    const uint64_t a = real.GetMonotonicMilliseconds();
    // Equal values are allowed, as both reads may fall in the same millisecond.
    EXPECT_GE(real.GetMonotonicMilliseconds(), a);
    EXPECT_GT(real.GetWallTime(), 1577836800);
}

}  // namespace
