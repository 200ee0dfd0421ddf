#pragma once
// The social link in the stand-in hall program. Before the own player starts, the sample hall's
// social servers go into the hall's base data; the social root's builder makes the handler host
// (0x90a8), which connects at once. The run watches that host and its session: the link coming up
// and going down, the login the relationship manager asks for and the heartbeats, told as a
// transcript. Used by lumora-host and its test.
#include <cstdint>
#include <functional>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IQuilletProtocolHandlerHost;
class IQuilletSession;

namespace hallsvc {
class COwnPlayerServices;
}

namespace link_host {

using Pump = tour::Pump;

class SocialLinkRun : public tour::Step {
public:
    explicit SocialLinkRun(lumora::Hall& hall);
    ~SocialLinkRun();
    SocialLinkRun(const SocialLinkRun&) = delete;
    SocialLinkRun& operator=(const SocialLinkRun&) = delete;

    // The hall folder's "Config\ServerList.ini" gives the base data's server lists.
    void Prepare(hallsvc::COwnPlayerServices& services);
    // Watches the root's handler host and its session (borrowed until Stop).
    void Attach(IQuilletProtocolHandlerHost* host);
    // Waits for the link and for the login, which the relationship manager asks of the session.
    void WaitForLogin(const Pump& pump);
    // Lets the heartbeat run for `milliseconds` of pumping.
    void WaitForBeats(uint32_t milliseconds, const Pump& pump);
    // Waits (at most `milliseconds` each) for the link to drop, as the scenario drops it, and for
    // the handler host to connect again and the session to log in again.
    void WaitForDropAndReconnect(uint32_t milliseconds, const Pump& pump);
    // Stops watching (before the root goes) and empties the server lists.
    void Stop(hallsvc::COwnPlayerServices& services);

    bool LinkUp() const { return m_linkUp; }
    bool LoggedIn() const { return m_loggedIn; }

    // Told by the event sinks.
    // A line with the milliseconds since Prepare; Detail only with --verbose.
    void Note(const std::string& line);
    void Detail(const std::string& line);
    void SetLinkUp(bool up) {
        m_linkUp = up;
        if (!up) ++m_drops;
    }
    void SetLoggedIn(bool in) {
        m_loggedIn = in;
        if (in) ++m_logins;
    }

private:
    lumora::Hall& m_hall;
    IQuilletProtocolHandlerHost* m_host = nullptr;
    IQuilletSession* m_session = nullptr;
    struct Sinks;
    Sinks* m_sinks = nullptr;
    uint32_t m_startTick = 0;
    size_t m_beats = 0;  // heartbeats seen going over the link
    size_t m_drops = 0;
    size_t m_logins = 0;
    bool m_linkUp = false;
    bool m_loggedIn = false;
};

}  // namespace link_host
