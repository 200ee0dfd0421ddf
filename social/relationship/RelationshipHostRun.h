#pragma once
// The relationship manager in the stand-in hall program. Once the social link's handler host is
// handed out by the stand-in social root, the program makes the module's relationship manager
// (0x9079) as the social builder will, initialises it with that host and announces the hall
// ready: the manager logs the player in, beats and fetches the groups, which the scenario answers.
// The groups are told once they arrived, and the friend request the scenario pushes is told when
// it comes. At the end the manager is finalised (logout) and released. Used by lumora-host.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lumora/Hall.h"
#include "platform/lumora/HostRun.h"

class IObject;
class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;
namespace hallsvc {
class CHallStateStandIn;
}

namespace relationship_host {

using Pump = lumora::HostPump;

class RelationshipRun {
public:
    explicit RelationshipRun(lumora::Hall& hall);
    ~RelationshipRun();
    RelationshipRun(const RelationshipRun&) = delete;
    RelationshipRun& operator=(const RelationshipRun&) = delete;

    // Makes and initialises the manager on the host, announces the hall ready and pumps until the
    // groups arrived or `milliseconds` passed; then tells the groups. Instead of the social link
    // run's own login: the manager gives the session its login, heartbeat and logout handlers.
    void Start(IQuilletProtocolHandlerHost* host, uint32_t milliseconds, const Pump& pump);
    // Pumps until a friend request arrived or `milliseconds` passed.
    void WaitForFriendRequest(uint32_t milliseconds, const Pump& pump);
    // Finalises (the logout goes out) and releases the manager; before the link run's Stop.
    void Stop();

    bool Fetched() const { return m_fetched; }
    // The module's relationship manager once started, or null.
    ISNSRelationshipManager* Manager() const { return m_manager; }
    // A line each (UTF-8).
    const std::string& Transcript() const { return m_transcript; }
    void Note(const std::string& line);

private:
    struct Sink;
    void TellGroups();

    lumora::Hall& m_hall;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<hallsvc::CHallStateStandIn> m_state;
    IObject* m_object = nullptr;
    ISNSRelationshipManager* m_manager = nullptr;
    bool m_fetched = false;
    bool m_friendRequest = false;
    std::string m_transcript;
};

}  // namespace relationship_host
