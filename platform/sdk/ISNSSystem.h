#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ICommonNotifyDispatcher;

constexpr uint32_t kSNSSystemGlobalId = 0x301C;

// The social system root (global 0x301C), in slot order. The own player uses only the handler
// host and the common-notice dispatcher; the other operations belong to the social system.
class ISNSSystem : public ILogicObject {
public:
    virtual IQuilletProtocolHandlerHost* GetQuilletProtocolHandlerHost() = 0;
    virtual bool Initialize() = 0;
    virtual bool ShowSNSMainPanel() = 0;
    virtual bool Finalize() = 0;
    virtual bool IsInGroup(uint32_t group, uint32_t uin) = 0;
    virtual bool UpdateRelationship(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) = 0;
    virtual void* GetPlaymateProvider(uint16_t groupId) = 0;
    virtual int32_t GetTelluFriendByIndex(int32_t index, void* out, int32_t size) = 0;
    virtual int32_t GetTelluFriendCount() = 0;
    virtual void* GetSNSCrossQuery() = 0;
    virtual void* GetQuickGameQuery() = 0;
    virtual void* GetUnLockBeanProxy() = 0;
    virtual void* GetTelluTempCommunicateManager() = 0;
    virtual void* GetMissionSystemProxy() = 0;
    virtual void* GetOpenSNSSystemProxy() = 0;
    virtual ICommonNotifyDispatcher* GetCommonNotifyDispatcher() = 0;
    virtual ~ISNSSystem() = default;
};
