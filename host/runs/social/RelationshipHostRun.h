#pragma once
// The relationship manager in the stand-in hall program. The social root's builder makes and
// initialises it; the run watches it and announces the hall ready: the manager logs the player
// in, beats and fetches the groups, which the scenario answers. The groups are told when they
// arrive and whenever a later fetch (after a reconnect) brings other members, and the friend
// request the scenario pushes is told when it comes. Used by lumora-host.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class ISNSRelationshipManager;
namespace hallsvc {
class CHallStateStandIn;
}

namespace relationship_host {

using Pump = tour::Pump;

class RelationshipRun : public tour::Step {
public:
    explicit RelationshipRun(lumora::Hall& hall);
    ~RelationshipRun();
    RelationshipRun(const RelationshipRun&) = delete;
    RelationshipRun& operator=(const RelationshipRun&) = delete;

    // The hall's state service, which the manager reads when the root builds it.
    void Prepare();
    // Watches the root's manager (borrowed until Stop) and announces the hall ready, which logs
    // the player in to the social server.
    void Start(ISNSRelationshipManager* manager);
    // Pumps until the groups arrived or `milliseconds` passed.
    void WaitForGroups(uint32_t milliseconds, const Pump& pump);
    // Pumps until a friend request arrived or `milliseconds` passed.
    void WaitForFriendRequest(uint32_t milliseconds, const Pump& pump);
    // Stops watching, before the root goes; then takes the state service away.
    void Stop();

    bool Fetched() const { return m_fetched; }
    // The module's relationship manager once started, or null.
    ISNSRelationshipManager* Manager() const { return m_manager; }

private:
    struct Sink;
    void TellGroups();  // when they differ from the groups told last

    lumora::Hall& m_hall;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<hallsvc::CHallStateStandIn> m_state;
    ISNSRelationshipManager* m_manager = nullptr;
    std::map<uint16_t, std::string> m_groupsTold;  // the last line told of each group
    bool m_fetched = false;
    bool m_friendRequest = false;
};

}  // namespace relationship_host
