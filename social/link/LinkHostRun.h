#pragma once
// The social link in the stand-in hall program. Before the own player starts, the sample hall's
// social servers go into the hall's base data and the module's handler host (0x90a8) is made,
// initialised (it connects at once) and handed out by the stand-in social root, so the cleaners
// and the avatar save go over the real link. Once the link is up the program logs the player in
// as the relationship manager will (login record, then the session's Login) and starts the
// heartbeat; what the player's hall did is told as a transcript. Used by lumora-host and its test.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/lumora/Hall.h"
#include "platform/lumora/HostRun.h"

class IObject;
class IQuilletProtocolHandler;
class IQuilletProtocolHandlerHost;
class IQuilletSession;
class IProtocolHandlerFactory;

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
    // Waits for the link, logs in, and lets the heartbeat run for `milliseconds` of pumping.
    void LogInAndBeat(uint32_t milliseconds, const Pump& pump);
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
    IQuilletProtocolHandler* MakeHandler(uint32_t classId);
    void SendRecord(IQuilletProtocolHandler* handler, const std::vector<uint32_t>& words, uint32_t timeout);

    lumora::Hall& m_hall;
    IProtocolHandlerFactory* m_factory = nullptr;
    IObject* m_hostObject = nullptr;
    IQuilletProtocolHandlerHost* m_host = nullptr;
    IQuilletSession* m_session = nullptr;
    std::vector<IQuilletProtocolHandler*> m_handlers;  // login, heartbeat, logout
    struct Sinks;
    Sinks* m_sinks = nullptr;
    uint32_t m_startTick = 0;
    uint32_t m_uin = 0;
    size_t m_beatsTold = 0;
    bool m_linkUp = false;
    bool m_loggedIn = false;
    std::string m_transcript;
};

}  // namespace link_host
