#pragma once
// Temporary chat in the stand-in hall program. Once the relationship manager has the groups, the
// program makes the module's temporary-chat manager (0x9096) by class id, as the social builder
// will, and initialises it with that manager and the social link's handler host. The hall's
// messenger service stands in present and ready unless the hall already has one. The run then
// opens a chat with a friend and tells, in the player's words, the questions and boxes the hall
// shows and what the messenger is asked to do; then it reads the player's chat limit. At the end
// the manager is finalised and released. Used by lumora-host.
//
//   tempchat_host::TempChatRun chat(hall);
//   chat.Start(socialHost, relationships.Manager());   // after the groups arrived
//   (or chat.Attach(root->GetTelluTempCommunicateManager(), relationships.Manager()))
//   chat.OpenChat(20001, 3000, pump);                   // the scenario answers the signature
//   chat.ReadLimit(2000, pump);
//   chat.Stop();
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/hallsvc/CMessengerServiceStandIn.h"
#include "platform/lumora/Hall.h"

class IObject;
class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;
class ITelluTempCommunicateManager;

namespace tempchat_host {

using Pump = tour::Pump;

class TempChatRun : public tour::Step {
public:
    explicit TempChatRun(lumora::Hall& hall);
    ~TempChatRun();
    TempChatRun(const TempChatRun&) = delete;
    TempChatRun& operator=(const TempChatRun&) = delete;

    // Both borrowed until Stop.
    void Start(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationships);
    // Watches the social root's manager in place of making one (both borrowed until Stop).
    void Attach(ITelluTempCommunicateManager* chat, ISNSRelationshipManager* relationships);
    // Asks for a chat with the player and pumps until the messenger opened it, the hall showed a
    // box, or `milliseconds` passed.
    void OpenChat(uint32_t peerUin, uint32_t milliseconds, const Pump& pump);
    // Asks for the player's chat limit and pumps until it came or `milliseconds` passed.
    void ReadLimit(uint32_t milliseconds, const Pump& pump);
    // Finalises and releases the manager; takes the stand-ins it put in out again.
    void Stop();

    hallsvc::CMessengerServiceStandIn& Messenger() { return m_messenger; }

private:
    struct Sink;
    void PrepareHall();  // the handlers, the boxes and the messenger
    std::string NameOf(uint32_t uin);
    // Tells the boxes shown since `fromBox` and the messenger calls since `fromCall`; false when
    // there were none.
    bool TellWhatShowed(size_t fromBox, size_t fromCall, uint32_t peerUin);

    lumora::Hall& m_hall;
    std::unique_ptr<Sink> m_sink;
    hallsvc::CMessengerServiceStandIn m_messenger;
    bool m_messengerRegistered = false;
    bool m_boxesInstalled = false;
    ISNSRelationshipManager* m_relationships = nullptr;
    IObject* m_object = nullptr;
    ITelluTempCommunicateManager* m_chat = nullptr;
    bool m_limitKnown = false;
};

}  // namespace tempchat_host
