/*
 * Keeps debugger output in one process-wide queue behind a mutex, so writing, draining and
 * switching the echo may come from different threads. Writing appends at the back and, at the
 * limit, drops from the front; taking moves the whole queue out and leaves it empty.
 */
#include "platform/kernel32/DebugOutput.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/kernel32/CodePage.h"

namespace win {
namespace {

// Enough for any test; a long-running hall program drops the oldest lines instead of growing.
constexpr size_t kMaxKeptLines = 4096;

struct DebugOutputState {
    std::mutex lock;
    std::deque<std::u16string> lines;
    bool echo = false;
};

DebugOutputState& State() {
    static DebugOutputState state;
    return state;
}

}  // namespace

void OutputDebugStringW(const char16_t* text) {
    if (!text) return;
    std::u16string line(text);
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.echo) {
        const std::string utf8 = Utf16ToUtf8(line);
        // A newline is added only when the text lacks one, so "a" and "a\n" both print one line.
        std::fprintf(stderr, "%s%s", utf8.c_str(), (!utf8.empty() && utf8.back() == '\n') ? "" : "\n");
    }
    // Dropping before the push keeps the queue at 4096 lines at most.
    if (state.lines.size() >= kMaxKeptLines) state.lines.pop_front();
    state.lines.push_back(std::move(line));
}

std::vector<std::u16string> TakeDebugOutput() {
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    std::vector<std::u16string> out(std::make_move_iterator(state.lines.begin()),
                                    std::make_move_iterator(state.lines.end()));
    state.lines.clear();
    return out;
}

void SetDebugOutputEcho(bool echo) {
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.echo = echo;
}

}  // namespace win
