#pragma once
// The cross query in the stand-in hall program. The social root's builder makes it (with its
// proxy, invitation object and status proxy); the run tells, in the player's words, each friend's
// presence change the status pushes bring and the ranks the server sends. Used by lumora-host.
//
//   crossquery_host::CrossQueryRun crossQuery;
//   crossQuery.Start(root->GetSNSCrossQuery());
//   invitations.Attach(crossQuery.Object(), socialHost);      // the invitations it relays
//   crossQuery.WaitForPresenceAndRank(4000, pump);
//   crossQuery.Stop();                                        // after invitations.Detach()
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"

class IObject;
class ISNSCrossQuery;
class ISNSRelationshipManager;

namespace crossquery_host {

using Pump = tour::Pump;

class CrossQueryRun : public tour::Step {
public:
    CrossQueryRun();
    ~CrossQueryRun();
    CrossQueryRun(const CrossQueryRun&) = delete;
    CrossQueryRun& operator=(const CrossQueryRun&) = delete;

    // Watches the root's cross query (borrowed until Stop).
    void Start(ISNSCrossQuery* query);
    // Pumps until a presence change and the own rank were told or `milliseconds` passed.
    void WaitForPresenceAndRank(uint32_t milliseconds, const Pump& pump);
    // Stops watching, before the root goes.
    void Stop();

    // The module's cross query once started (for the runs that listen to what it relays), or null.
    IObject* Object() const;

private:
    struct Sink;
    std::string NameOf(uint32_t uin);
    void TellPresence(uint32_t uin, uint32_t oldStatus, uint32_t newWord);

    std::unique_ptr<Sink> m_sink;
    ISNSRelationshipManager* m_relationships = nullptr;
    ISNSCrossQuery* m_query = nullptr;
    bool m_presence = false;
    bool m_ownRank = false;
};

}  // namespace crossquery_host
