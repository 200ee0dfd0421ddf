#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ICommonNotifyDispatcher;
class ISNSPlaymateProvider;
class ISNSCrossQuery;
class IQuickGameQuery;
class IUnLockBeanProxy;
class ITelluTempCommunicateManager;
class IMissionSystemProxy;
class IOpenSNSSystemProxy;
class IChampionShipInfoAdapterProxy;
struct TelluFriendItem;

constexpr uint32_t kSNSSystemGlobalId = 0x301C;
constexpr uint32_t kSNSSystemClassId = 0x907a;

// The social system root (global 0x301C), in slot order. Every other subsystem reaches the social
// objects through these getters; each answers null while the object is missing.
class ISNSSystem : public ILogicObject {
public:
    virtual IQuilletProtocolHandlerHost* GetQuilletProtocolHandlerHost() = 0;
    virtual bool Initialize() = 0;
    virtual bool ShowSNSMainPanel() = 0;
    virtual bool Finalize() = 0;
    virtual bool IsInGroup(uint32_t group, uint32_t uin) = 0;
    virtual bool UpdateRelationship(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) = 0;
    virtual ISNSPlaymateProvider* GetPlaymateProvider(uint16_t groupId) = 0;
    // Writes up to size messenger friends from index on; answers how many (0 without a provider).
    virtual int32_t GetTelluFriendByIndex(int32_t index, TelluFriendItem* out, int32_t size) = 0;
    virtual int32_t GetTelluFriendCount() = 0;
    virtual ISNSCrossQuery* GetSNSCrossQuery() = 0;
    virtual IQuickGameQuery* GetQuickGameQuery() = 0;
    virtual IUnLockBeanProxy* GetUnLockBeanProxy() = 0;
    virtual ITelluTempCommunicateManager* GetTelluTempCommunicateManager() = 0;
    virtual IMissionSystemProxy* GetMissionSystemProxy() = 0;
    virtual IOpenSNSSystemProxy* GetOpenSNSSystemProxy() = 0;
    virtual ICommonNotifyDispatcher* GetCommonNotifyDispatcher() = 0;
    virtual IChampionShipInfoAdapterProxy* GetChampionShipInfoAdapterProxy() = 0;
    virtual ~ISNSSystem() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook (empty: the hall registers the root)
};
