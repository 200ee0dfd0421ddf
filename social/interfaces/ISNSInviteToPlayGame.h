#pragma once
// Invitations to play: sends the player's invitations and announces the server's invitation
// pushes once the inviter can be shown by name. Owned by the cross query, which forwards
// ISNSCrossQuery::InviteToPlay here and relays ISNSInviteToPlayGameEvent. Operations in slot
// order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;
class ISNSCrossQueryProxy;
struct InviteRequest;

constexpr uint32_t kSNSInviteToPlayGameClassId = 0x9090;

class ISNSInviteToPlayGame : public ILogicObject {
public:
    // All three are borrowed and must outlive Finalize.
    virtual bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager,
                            ISNSCrossQueryProxy* proxy) = 0;
    virtual void Finalize() = 0;
    // Sends the invitation (no answer comes back); false for null or without the invite handler.
    virtual bool InviteToPlay(const InviteRequest* request) = 0;
    virtual ~ISNSInviteToPlayGame() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
