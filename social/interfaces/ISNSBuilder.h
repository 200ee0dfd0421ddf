#pragma once
// The social root's builder (class 0x907b): makes each social object by class id, initialises it
// with what it depends on and owns it until the builder is destroyed. Each create operation
// answers the object made earlier when its slot is full (arguments not looked at), null when a
// required argument is null, the creation fails or the object's Initialize answers false (the
// object is then released, and the next call tries again). Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;
class ISNSRelationshipManager;
class ISNSTelluFriendProvider;
class ISNSSysMsgManager;
class ISNSUIManager;
class ISNSGameProxy;
class ISNSCrossQuery;
class IQuickGameQuery;
class IUnLockBeanProxy;
class ITelluTempCommunicateManager;
class IMissionSystemProxy;
class IOpenSNSSystemProxy;
class ICommonNotifyDispatcher;
class IChampionShipInfoAdapterProxy;

constexpr uint32_t kSNSBuilderClassId = 0x907b;

class ISNSBuilder : public ILogicObject {
public:
    virtual IQuilletProtocolHandlerHost* CreateQuilletProtocolHandlerHost() = 0;
    virtual ISNSRelationshipManager* CreateRelationshipManager(IQuilletProtocolHandlerHost* host) = 0;
    virtual ISNSTelluFriendProvider* CreateTelluFriendProvider(IQuilletProtocolHandlerHost* host) = 0;
    virtual ISNSSysMsgManager* CreateSNSSysMsgManager(ISNSCrossQuery* crossQuery) = 0;
    // Never refused: null arguments reach the manager's Initialize.
    virtual ISNSUIManager* CreateSNSUIManager(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) = 0;
    virtual ISNSGameProxy* CreateSNSGameProxy(ISNSRelationshipManager* relationshipManager) = 0;
    virtual ISNSCrossQuery* CreateSNSCrossQuery(IQuilletProtocolHandlerHost* host,
                                                ISNSRelationshipManager* relationshipManager) = 0;
    virtual IQuickGameQuery* CreateQuickGameQuery(IQuilletProtocolHandlerHost* host) = 0;
    virtual IUnLockBeanProxy* CreateUnLockBeanProxy(IQuilletProtocolHandlerHost* host) = 0;
    virtual ITelluTempCommunicateManager* CreateTelluTempCommunicateManager(
        IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) = 0;
    virtual IMissionSystemProxy* CreateMissionSystemProxy(IQuilletProtocolHandlerHost* host) = 0;
    virtual IOpenSNSSystemProxy* CreateOpenSNSSystemProxy(IQuilletProtocolHandlerHost* host) = 0;
    virtual ICommonNotifyDispatcher* CreateCommonNotifyDispatcher(IQuilletProtocolHandlerHost* host) = 0;
    virtual IChampionShipInfoAdapterProxy* CreateChampionShipInfoAdapterProxy(IQuilletProtocolHandlerHost* host) = 0;
    virtual ~ISNSBuilder() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
