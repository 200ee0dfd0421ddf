/*
 * Plays a tour in step with a clock: RunFor fires due timers and moves time on, while steps build
 * labelled lines and pass them to whichever Tour is current. A Tour makes itself current when
 * constructed and puts the former one back when destroyed, so nested tours must end in reverse
 * order. Steps look the current tour up on every call.
 */
#include "host/runs/TourStep.h"

#include <chrono>
#include <set>
#include <thread>
#include <utility>

#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/TimerQueue.h"

namespace tour {

namespace {
Tour* g_current = nullptr;
}  // namespace

void RunFor(uint32_t milliseconds, const std::function<bool()>& done) {
    tessaly2::IClock& clock = tessaly2::GetClock();
    auto* manual = dynamic_cast<tessaly2::ManualClock*>(&clock);
    tessaly2::TimerQueue& queue = tessaly2::TimerQueue::Instance();
    const uint64_t end = clock.GetMonotonicMilliseconds() + milliseconds;
    for (;;) {
        // Timers run before `done` is asked and the time is checked, so even a pump of 0 ms runs
        // what is already due.
        queue.RunDue();
        if (done && done()) return;
        const uint64_t now = clock.GetMonotonicMilliseconds();
        if (now >= end) return;
        uint64_t wake = end;
        // The next stop is the earlier of the end and the next timer: at 1000, with the end at
        // 1300 and a timer due at 1120, the clock moves 120 ms.
        if (auto due = queue.NextDue(); due && *due < wake) wake = *due;
        if (wake <= now) continue;
        if (manual)
            manual->Advance(static_cast<uint32_t>(wake - now));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(wake - now));
    }
}

Tour::Tour(Printer printer, bool verbose) : m_printer(std::move(printer)), m_verbose(verbose), m_previous(g_current) {
    g_current = this;
}

Tour::~Tour() { g_current = m_previous; }

Tour* Tour::Current() { return g_current; }

void Tour::Begin(const std::string& heading) {
    m_printer((m_headings.empty() ? "== " : "\n== ") + heading + " ==\n");
    m_headings.push_back(heading);
    m_currentFailed = false;
}

void Tour::Say(const std::string& line) { m_printer(line + "\n"); }

void Tour::CouldNotRun(const std::string& why) {
    const std::string heading = m_headings.empty() ? std::string("start-up") : m_headings.back();
    m_problems.push_back(heading + ": " + why);
    // Counted once per heading, however many problems it reports. Trouble before the first Begin
    // is left out, since StepsPlayed subtracts this count from the number of headings.
    if (!m_currentFailed && !m_headings.empty()) ++m_failedSteps;
    m_currentFailed = true;
}

// Compares lines as a set: "a\nb\n" then "a\nc\n" gives "c\n". Moved or removed lines are not
// told.
std::string ChangedLines(const std::string& before, const std::string& now) {
    std::set<std::string> old;
    size_t start = 0;
    for (size_t end; (end = before.find('\n', start)) != std::string::npos; start = end + 1)
        old.insert(before.substr(start, end - start));
    std::string out;
    start = 0;
    for (size_t end; (end = now.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = now.substr(start, end - start);
        if (!line.empty() && !old.count(line)) out += line + "\n";
    }
    return out.empty() ? "  (nothing changed)\n" : out;
}

std::string Player(uint32_t uin) {
    Tour* tour = Tour::Current();
    // OwnUin is 0 until it is set, so a uin of 0 is never marked.
    return std::to_string(uin) + (tour && uin && tour->OwnUin() == uin ? " (you)" : "");
}

void Step::Note(const std::string& line) {
    const std::string text = m_label + ": " + line + "\n";
    m_transcript += text;
    if (Tour* tour = Tour::Current()) tour->Print(text);
}

void Step::Detail(const std::string& line) {
    const std::string text = m_label + ": " + line + "\n";
    m_transcript += text;
    if (Tour* tour = Tour::Current(); tour && tour->Verbose()) tour->Print(text);
}

void Step::CouldNotRun(const std::string& why) {
    Note(why);
    if (Tour* tour = Tour::Current()) tour->CouldNotRun(why);
}

bool Step::Verbose() {
    Tour* tour = Tour::Current();
    return tour && tour->Verbose();
}

}  // namespace tour
