#pragma once
// Invitations to play in the stand-in hall program. In the module the invitation object belongs
// to the cross query (0x908d), which relays its invitations on ISNSCrossQueryEvent; this run
// listens there, and to the shared cross-server handler for the records of the players asked
// about, so that it can tell who invites by name. Each invitation becomes one line: who invites
// and to which game place. Used by lumora-host.
//
//   invite_host::InviteRun invitations(hall);
//   invitations.Attach(crossQueryObject, socialHost);   // once the cross query is initialised
//   invitations.WaitForInvitation(4000, pump);          // the scenario's push and info answer
//   invitations.Detach();                               // before the cross query is finalised
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IEventProducer;
class IObject;
class IQuilletProtocolHandlerHost;

namespace invite_host {

using Pump = tour::Pump;

class InviteRun : public tour::Step {
public:
    explicit InviteRun(lumora::Hall& hall);
    ~InviteRun();
    InviteRun(const InviteRun&) = delete;
    InviteRun& operator=(const InviteRun&) = delete;

    // crossQuery: the module's cross query (class 0x908d), initialised; host: the social link's
    // handler host it was initialised with. Both borrowed until Detach.
    void Attach(IObject* crossQuery, IQuilletProtocolHandlerHost* host);
    // Pumps until an invitation was told or `milliseconds` passed.
    void WaitForInvitation(uint32_t milliseconds, const Pump& pump);
    void Detach();

private:
    struct InviteSink;
    struct RecordSink;

    lumora::Hall& m_hall;
    std::unique_ptr<InviteSink> m_inviteSink;
    std::unique_ptr<RecordSink> m_recordSink;
    IEventProducer* m_crossQuery = nullptr;
    IEventProducer* m_crossSvr = nullptr;
    std::map<uint32_t, std::u16string> m_names;  // social nicks of the records that came
    int m_invitations = 0;
};

}  // namespace invite_host
