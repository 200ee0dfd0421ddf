#pragma once
// The hall program's pump on the real clock: runs due timers and posted tasks, sleeping in
// between. Single-threaded, like the hall's user-interface thread.
#include <cstdint>
#include <functional>

namespace tessaly2 {

class EventLoop {
public:
    // Pumps for the given real time, or until Quit is called or `done` answers true.
    void RunFor(uint32_t milliseconds, const std::function<bool()>& done = {});
    // Ends the current RunFor after the task in progress.
    void Quit() { m_quit = true; }

private:
    bool m_quit = false;
};

}  // namespace tessaly2
