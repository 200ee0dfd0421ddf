#pragma once
// The one clock of the process. The hall program runs on the real clock; tests install a
// ManualClock and advance it, and due timers and posted tasks run during the advance.
#include <cstdint>

namespace tessaly2 {

// A broken-down local time, as the Windows SYSTEMTIME gives it.
struct CalendarTime {
    uint16_t year = 1970;
    uint16_t month = 1;      // 1 to 12
    uint16_t dayOfWeek = 4;  // 0 Sunday
    uint16_t day = 1;        // 1 to 31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since an arbitrary start, 32 bits wide: it wraps after about 49.7 days.
    virtual uint32_t GetTickCount() = 0;
    // Milliseconds of the same count without the wrap; the timer queue keeps its due times here.
    virtual uint64_t GetMonotonicMilliseconds() = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t GetWallTime() = 0;
    virtual CalendarTime GetLocalTime() = 0;
    // Minutes east of UTC used for local time (480 for UTC+8).
    virtual void SetTimeZoneBias(int32_t minutesEastOfUtc) = 0;
    virtual int32_t GetTimeZoneBias() = 0;
};

// The clock in use: the real clock unless one was installed.
IClock& GetClock();
// Installs a clock (borrowed; null puts the real clock back).
void SetClock(IClock* clock);

inline uint32_t GetTickCount() { return GetClock().GetTickCount(); }
inline int64_t GetWallTime() { return GetClock().GetWallTime(); }
inline CalendarTime GetLocalTime() { return GetClock().GetLocalTime(); }

// Local calendar of a wall time under a bias (minutes east of UTC).
CalendarTime ToCalendarTime(int64_t wallSeconds, uint32_t milliseconds, int32_t biasMinutes);

// The system clocks: steady time for ticks, system time for the wall.
class RealClock : public IClock {
public:
    RealClock();
    uint32_t GetTickCount() override;
    uint64_t GetMonotonicMilliseconds() override;
    int64_t GetWallTime() override;
    CalendarTime GetLocalTime() override;
    void SetTimeZoneBias(int32_t minutesEastOfUtc) override;
    int32_t GetTimeZoneBias() override;

private:
    int32_t m_biasMinutes;
};

// A clock that moves only when told. It starts at tick 1000000 (well clear of a "never" value 0)
// and wall time 2020-01-01 00:00 UTC, UTC+8; all three can be set.
class ManualClock : public IClock {
public:
    static constexpr uint64_t kDefaultStartTick = 1000000;
    static constexpr int64_t kDefaultWallTime = 1577836800;  // 2020-01-01 00:00:00 UTC

    ManualClock();
    explicit ManualClock(uint32_t startTick);

    uint32_t GetTickCount() override;
    uint64_t GetMonotonicMilliseconds() override;
    int64_t GetWallTime() override;
    CalendarTime GetLocalTime() override;
    void SetTimeZoneBias(int32_t minutesEastOfUtc) override;
    int32_t GetTimeZoneBias() override;

    // Sets the wall time now shown; ticks are not touched.
    void SetWallTime(int64_t secondsSince1970);

    // Moves time forward by milliseconds. Every timer and task due on the way runs, in order of
    // due time and then of start, with the clock standing at its due time while it runs.
    // Called from inside a delivery it only moves the time; the outer advance runs what is due.
    void Advance(uint32_t milliseconds);
    // Runs what is due now without moving time (0 ms timers, posted answers).
    void RunPending() { Advance(0); }

private:
    friend class TimerQueue;
    void SetNow(uint64_t monotonicMilliseconds);

    uint64_t m_now;
    uint64_t m_wallBaseMs;     // wall milliseconds at m_wallBaseTick
    uint64_t m_wallBaseTick;
    int32_t m_biasMinutes = 480;
    bool m_advancing = false;
};

// Installs a fresh ManualClock for the life of the scope (a test), then puts the previous clock
// back and drops whatever is still queued.
class ScopedManualClock {
public:
    explicit ScopedManualClock(uint32_t startTick = static_cast<uint32_t>(ManualClock::kDefaultStartTick));
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    ManualClock& operator*() { return m_clock; }
    ManualClock* operator->() { return &m_clock; }

private:
    ManualClock m_clock;
    IClock* m_previous;
};

}  // namespace tessaly2
