#pragma once
// The cross query in the stand-in hall program. Once the relationship manager has the groups, the
// program makes the module's cross query (0x908d) as the social builder will and initialises it
// with the social link's handler host and that manager; the cross query makes its proxy, its
// invitation object and its status proxy. The run then tells, in the player's words, each
// friend's presence change the status pushes bring and the ranks the server sends. At the end the
// cross query is finalised and released. Used by lumora-host.
//
//   crossquery_host::CrossQueryRun crossQuery(hall);
//   crossQuery.Start(socialHost, relationships.Manager());   // after the groups arrived
//   invitations.Attach(crossQuery.Object(), socialHost);      // the invitations it relays
//   crossQuery.WaitForPresenceAndRank(4000, pump);
//   crossQuery.Stop();                                        // after invitations.Detach()
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lumora/Hall.h"
#include "platform/lumora/HostRun.h"

class IObject;
class IQuilletProtocolHandlerHost;
class ISNSCrossQuery;
class ISNSRelationshipManager;

namespace crossquery_host {

using Pump = lumora::HostPump;

class CrossQueryRun {
public:
    explicit CrossQueryRun(lumora::Hall& hall);
    ~CrossQueryRun();
    CrossQueryRun(const CrossQueryRun&) = delete;
    CrossQueryRun& operator=(const CrossQueryRun&) = delete;

    // Both borrowed until Stop.
    void Start(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationships);
    // Pumps until a presence change and the own rank were told or `milliseconds` passed.
    void WaitForPresenceAndRank(uint32_t milliseconds, const Pump& pump);
    // Finalises and releases the cross query.
    void Stop();

    // The module's cross query once started (for the runs that listen to what it relays), or null.
    IObject* Object() const { return m_object; }
    // A line each (UTF-8).
    const std::string& Transcript() const { return m_transcript; }
    void Note(const std::string& line);

private:
    struct Sink;
    std::string NameOf(uint32_t uin);
    void TellPresence(uint32_t uin, uint32_t oldStatus, uint32_t newWord);

    lumora::Hall& m_hall;
    std::unique_ptr<Sink> m_sink;
    ISNSRelationshipManager* m_relationships = nullptr;
    IObject* m_object = nullptr;
    ISNSCrossQuery* m_query = nullptr;
    bool m_presence = false;
    bool m_ownRank = false;
    std::string m_transcript;
};

}  // namespace crossquery_host
