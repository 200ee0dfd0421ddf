#pragma once
// The social root's builder: makes each social object by class id under "Idento.dll",
// initialises it with what it depends on and owns it. A create operation answers the object made
// earlier without looking at its arguments; an object whose Initialize fails is released at once,
// so the next call tries again.
//
//   IQuilletProtocolHandlerHost* host = builder->CreateQuilletProtocolHandlerHost();
//   ISNSRelationshipManager* relationships = builder->CreateRelationshipManager(host);
//   ...
//   ReleaseObject(builder);   // finalises and releases everything, the handler host last
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "platform/sdk/ICommonNotifyDispatcher.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/ISNSBuilder.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSSysMsgManager.h"
#include "social/interfaces/ISNSTelluFriendProvider.h"
#include "social/interfaces/ISNSUIManager.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/IUnLockBeanProxy.h"

class CSNSBuilder final : public ILogicObjectImpl<kSNSBuilderClassId, 1, CSNSBuilder, ISNSBuilder> {
public:
    CSNSBuilder() = default;
    ~CSNSBuilder() override;

    IQuilletProtocolHandlerHost* CreateQuilletProtocolHandlerHost() override;
    ISNSRelationshipManager* CreateRelationshipManager(IQuilletProtocolHandlerHost* host) override;
    ISNSTelluFriendProvider* CreateTelluFriendProvider(IQuilletProtocolHandlerHost* host) override;
    ISNSSysMsgManager* CreateSNSSysMsgManager(ISNSCrossQuery* crossQuery) override;
    ISNSUIManager* CreateSNSUIManager(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) override;
    ISNSGameProxy* CreateSNSGameProxy(ISNSRelationshipManager* relationshipManager) override;
    ISNSCrossQuery* CreateSNSCrossQuery(IQuilletProtocolHandlerHost* host,
                                        ISNSRelationshipManager* relationshipManager) override;
    IQuickGameQuery* CreateQuickGameQuery(IQuilletProtocolHandlerHost* host) override;
    IUnLockBeanProxy* CreateUnLockBeanProxy(IQuilletProtocolHandlerHost* host) override;
    ITelluTempCommunicateManager* CreateTelluTempCommunicateManager(
        IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) override;
    IMissionSystemProxy* CreateMissionSystemProxy(IQuilletProtocolHandlerHost* host) override;
    IOpenSNSSystemProxy* CreateOpenSNSSystemProxy(IQuilletProtocolHandlerHost* host) override;
    ICommonNotifyDispatcher* CreateCommonNotifyDispatcher(IQuilletProtocolHandlerHost* host) override;
    IChampionShipInfoAdapterProxy* CreateChampionShipInfoAdapterProxy(IQuilletProtocolHandlerHost* host) override;

private:
    template <class T, class InitializeStep>
    T* Build(HostObject<T>& slot, uint32_t classId, bool argumentsGiven, InitializeStep&& initialize);

    template <class T>
    static HostObject<T> Finalized() {
        return HostObject<T>{[](T* object) { (void)object->Finalize(); }};
    }
    template <class T>
    static HostObject<T> Uninitialized() {
        return HostObject<T>{[](T* object) { object->Uninitialize(); }};
    }

    // Declared in the reverse of the destructor's order, so the handler host would go last even
    // without it: every user of the social link is finalised while the link still exists.
    HostObject<IQuilletProtocolHandlerHost> m_host = Finalized<IQuilletProtocolHandlerHost>();
    HostObject<ISNSGameProxy> m_gameProxy = Uninitialized<ISNSGameProxy>();
    HostObject<IChampionShipInfoAdapterProxy> m_championship = Finalized<IChampionShipInfoAdapterProxy>();
    HostObject<ISNSTelluFriendProvider> m_friendProvider = Finalized<ISNSTelluFriendProvider>();
    HostObject<ISNSRelationshipManager> m_relationships = Finalized<ISNSRelationshipManager>();
    HostObject<ICommonNotifyDispatcher> m_notices = Finalized<ICommonNotifyDispatcher>();
    HostObject<IOpenSNSSystemProxy> m_feed = Finalized<IOpenSNSSystemProxy>();
    HostObject<IMissionSystemProxy> m_mission = Finalized<IMissionSystemProxy>();
    HostObject<IUnLockBeanProxy> m_lockedCurrency = Finalized<IUnLockBeanProxy>();
    HostObject<IQuickGameQuery> m_quickGame = Finalized<IQuickGameQuery>();
    HostObject<ITelluTempCommunicateManager> m_tempChat = Finalized<ITelluTempCommunicateManager>();
    HostObject<ISNSCrossQuery> m_crossQuery = Finalized<ISNSCrossQuery>();
    HostObject<ISNSSysMsgManager> m_sysMsg = Uninitialized<ISNSSysMsgManager>();
    HostObject<ISNSUIManager> m_uiManager = Uninitialized<ISNSUIManager>();
};
