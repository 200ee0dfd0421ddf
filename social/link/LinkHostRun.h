#pragma once
// The social link in the stand-in hall program. Before the own player starts, the sample hall's
// social servers go into the hall's base data and the module's handler host (0x90a8) is made,
// initialised (it connects at once) and handed out by the stand-in social root, so the cleaners
// and the avatar save go over the real link. The relationship manager logs the player in and
// starts the heartbeat on it; what went over the link is told as a transcript. Used by
// lumora-host and its test.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/lumora/Hall.h"
#include "platform/lumora/HostRun.h"

class IObject;
class IQuilletProtocolHandlerHost;
class IQuilletSession;

namespace hallsvc {
class COwnPlayerServices;
}

namespace link_host {

using Pump = lumora::HostPump;

class SocialLinkRun {
public:
    explicit SocialLinkRun(lumora::Hall& hall);
    ~SocialLinkRun();
    SocialLinkRun(const SocialLinkRun&) = delete;
    SocialLinkRun& operator=(const SocialLinkRun&) = delete;

    // Makes and initialises the handler host and hands it out through the social root. The hall
    // folder's "Config\ServerList.ini" gives the base data's server lists.
    void Start(hallsvc::COwnPlayerServices& services);
    // Waits for the link and for the login, which the relationship manager asks of the session,
    // and lets the heartbeat run for `milliseconds` of pumping.
    void WaitForLoginAndBeats(uint32_t milliseconds, const Pump& pump);
    // Takes the handlers off the session, finalises and releases the host.
    void Stop(hallsvc::COwnPlayerServices& services);

    bool LinkUp() const { return m_linkUp; }
    bool LoggedIn() const { return m_loggedIn; }
    // A line each, with the milliseconds since Start (UTF-8).
    const std::string& Transcript() const { return m_transcript; }

    // Told by the event sinks.
    void Note(const std::string& line);
    void SetLinkUp(bool up) { m_linkUp = up; }
    void SetLoggedIn(bool in) { m_loggedIn = in; }

private:
    lumora::Hall& m_hall;
    IObject* m_hostObject = nullptr;
    IQuilletProtocolHandlerHost* m_host = nullptr;
    IQuilletSession* m_session = nullptr;
    struct Sinks;
    Sinks* m_sinks = nullptr;
    uint32_t m_startTick = 0;
    size_t m_beats = 0;  // heartbeats seen going over the link
    bool m_linkUp = false;
    bool m_loggedIn = false;
    std::string m_transcript;
};

}  // namespace link_host
