#pragma once
// Temporary chat: opens a chat in the messenger with another player once the social server hands
// out a signature for the pair, and reads and sets the player's own temporary-chat limit. Fires
// ITelluTempCommunicateManagerEvent through its producer part. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;

constexpr uint32_t kTelluTempCommunicateManagerClassId = 0x9096;

class ITelluTempCommunicateManager : public ILogicObject {
public:
    // Both are borrowed and must outlive Finalize; false when either is null or a handler
    // cannot be created or registered.
    virtual bool Initialize(ISNSRelationshipManager* relationshipManager, IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // True when the signature request went out, or when the player declined to wait for a
    // messenger that is not ready yet; false on every refusal.
    virtual bool StartTempCommunicate(uint32_t peerUin, HWND ownerWindow) = 0;
    // The first two words are ignored. The answer arrives as OnSetTempTalkLimitResult.
    virtual bool SetTempTalkLimit(uint32_t ignored1, uint32_t ignored2, uint32_t limit) = 0;
    // The answer arrives as OnQueryTempTalkLimitResult (only when the query succeeded).
    virtual bool QueryTempTalkLimit(uint32_t ignored1, uint32_t ignored2) = 0;
    virtual ~ITelluTempCommunicateManager() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
