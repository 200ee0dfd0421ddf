#pragma once
// The social system's source of playmate information beyond the group lists (ISNSSystem::
// GetSNSCrossQuery); fires ISNSCrossQueryEvent through its producer part. Operations in slot
// order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;
struct InviteRequest;

constexpr uint32_t kSNSCrossQueryClassId = 0x908d;

class ISNSCrossQuery : public ILogicObject {
public:
    virtual bool Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) = 0;
    virtual void Finalize() = 0;
    virtual ISNSRelationshipManager* GetRelationshipManager() = 0;
    virtual void SetStatusFlag(uint32_t uin, uint32_t flag, bool add) = 0;
    virtual bool InviteToPlay(const InviteRequest* request) = 0;
    virtual void GetGameStatusList(uint32_t uin) = 0;
    virtual int32_t ReservedQueryA(uint32_t a, uint32_t b) = 0;
    virtual int32_t ReservedQueryB(uint32_t a, uint32_t b, uint32_t c) = 0;
    virtual bool QueryRank(int16_t group, int16_t gameType) = 0;
    virtual bool QueryAllOnlineStatus() = 0;
    virtual ~ISNSCrossQuery() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
