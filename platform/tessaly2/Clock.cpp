/*
 * Supplies the process with time through one replaceable clock and converts wall seconds to
 * calendar fields. GetClock falls back to a real clock built on first use. Advancing the manual
 * clock also drives the shared timer queue: it steps to each due time, runs one task there and
 * then moves on to the target. The scoped form clears that queue on entry and exit, so tasks do
 * not cross from one test's clock to another's.
 */
#include "platform/tessaly2/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/tessaly2/TimerQueue.h"

namespace tessaly2 {

namespace {

// Borrowed: an installed clock must outlive its installation. Null selects the real clock.
IClock* g_installed = nullptr;

RealClock& TheRealClock() {
    static RealClock clock;
    return clock;
}

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian), so that no libc time-zone
// state is involved.
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
    // Counts from 0000-03-01, so that a leap day is the last day of a counted year. Day 0 becomes
    // 719468: era 4, day 135080 within it, year 369, day 306 of that year and month index 10,
    // which comes out as 1970-01-01.
    days += 719468;
    // An era is 400 years, or 146097 days. The shift for negative days makes the division round
    // down: -1 gives era -1, not 0.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // Takes the leap days out before dividing by 365, which gives a year of the era from 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March as 0; (153 * mp + 2) / 5 is the number of days before month
    // mp, 31 for April.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // January and February end the counted year that began the March before, so their civil year
    // is one more.
    year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

IClock& GetClock() { return g_installed ? *g_installed : TheRealClock(); }

void SetClock(IClock* clock) { g_installed = clock; }

CalendarTime ToCalendarTime(int64_t wallSeconds, uint32_t milliseconds, int32_t biasMinutes) {
    const int64_t local = wallSeconds + static_cast<int64_t>(biasMinutes) * 60;
    int64_t days = local / 86400;
    int64_t rest = local % 86400;
    // Division truncates toward zero, so a time before 1970 is moved to the day below: second -1
    // becomes day -1, second 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    CalendarTime t;
    t.year = static_cast<uint16_t>(year);
    t.month = static_cast<uint16_t>(month);
    t.day = static_cast<uint16_t>(day);
    // The 11 is Thursday's 4 plus a full week, which keeps the sum positive before 1970: day -1
    // gives 10 % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.hour = static_cast<uint16_t>(rest / 3600);
    t.minute = static_cast<uint16_t>(rest % 3600 / 60);
    t.second = static_cast<uint16_t>(rest % 60);
    t.milliseconds = static_cast<uint16_t>(milliseconds % 1000);
    return t;
}

// ---- RealClock

RealClock::RealClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The system's offset is read once, at construction; a later daylight-saving change is not
    // followed.
    m_biasMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
}

uint64_t RealClock::GetMonotonicMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t RealClock::GetTickCount() { return static_cast<uint32_t>(GetMonotonicMilliseconds()); }

int64_t RealClock::GetWallTime() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

CalendarTime RealClock::GetLocalTime() {
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return ToCalendarTime(ms / 1000, static_cast<uint32_t>(ms % 1000), m_biasMinutes);
}

void RealClock::SetTimeZoneBias(int32_t minutesEastOfUtc) { m_biasMinutes = minutesEastOfUtc; }
int32_t RealClock::GetTimeZoneBias() { return m_biasMinutes; }

// ---- ManualClock

ManualClock::ManualClock() : ManualClock(static_cast<uint32_t>(kDefaultStartTick)) {}

ManualClock::ManualClock(uint32_t startTick)
    : m_now(startTick), m_wallBaseMs(static_cast<uint64_t>(kDefaultWallTime) * 1000), m_wallBaseTick(startTick) {}

uint32_t ManualClock::GetTickCount() { return static_cast<uint32_t>(m_now); }
uint64_t ManualClock::GetMonotonicMilliseconds() { return m_now; }

int64_t ManualClock::GetWallTime() { return static_cast<int64_t>((m_wallBaseMs + (m_now - m_wallBaseTick)) / 1000); }

CalendarTime ManualClock::GetLocalTime() {
    const uint64_t wallMs = m_wallBaseMs + (m_now - m_wallBaseTick);
    return ToCalendarTime(static_cast<int64_t>(wallMs / 1000), static_cast<uint32_t>(wallMs % 1000), m_biasMinutes);
}

void ManualClock::SetTimeZoneBias(int32_t minutesEastOfUtc) { m_biasMinutes = minutesEastOfUtc; }
int32_t ManualClock::GetTimeZoneBias() { return m_biasMinutes; }

void ManualClock::SetWallTime(int64_t secondsSince1970) {
    m_wallBaseMs = static_cast<uint64_t>(secondsSince1970) * 1000;
    m_wallBaseTick = m_now;
}

void ManualClock::SetNow(uint64_t monotonicMilliseconds) {
    if (monotonicMilliseconds > m_now) m_now = monotonicMilliseconds;
}

void ManualClock::Advance(uint32_t milliseconds) {
    const uint64_t target = m_now + milliseconds;
    if (m_advancing) {
        // A delivery that advances time: the outer advance picks up what became due.
        SetNow(target);
        return;
    }
    m_advancing = true;
    TimerQueue& queue = TimerQueue::Instance();
    size_t runsAtInstant = 0;
    uint64_t instant = m_now;
    for (;;) {
        const std::optional<uint64_t> due = queue.NextDue();
        // A task due exactly at the target still runs. A delivery may itself have moved m_now past
        // the target, so the later of the two is the limit.
        if (!due || *due > (target > m_now ? target : m_now)) break;
        // For an overdue task this changes nothing, since SetNow ignores earlier times.
        SetNow(*due);
        if (m_now != instant) {
            instant = m_now;
            runsAtInstant = 0;
        }
        // Tasks that keep posting with no delay would hold this loop forever; the count starts
        // again whenever time moves.
        if (++runsAtInstant > kMaxRunsPerInstant) {
            std::fprintf(stderr, "Tessaly2 ManualClock::Advance: runaway tasks left for the next pump\n");
            break;
        }
        queue.RunOne(m_now);
    }
    SetNow(target);
    m_advancing = false;
}

// ---- ScopedManualClock

ScopedManualClock::ScopedManualClock(uint32_t startTick) : m_clock(startTick), m_previous(nullptr) {
    TimerQueue::Instance().Clear();
    m_previous = &GetClock();
    SetClock(&m_clock);
}

ScopedManualClock::~ScopedManualClock() {
    TimerQueue::Instance().Clear();
    // The real clock goes back as null, the state in which nothing is installed.
    SetClock(m_previous == &TheRealClock() ? nullptr : m_previous);
}

}  // namespace tessaly2
