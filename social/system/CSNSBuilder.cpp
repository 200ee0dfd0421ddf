/*
 * Makes the social objects on demand and keeps one of each in its slot until the builder is
 * destroyed. Each create operation hands Build a slot, a class id, whether its required arguments
 * are there, and a lambda that calls the object's own Initialize. Callers get plain pointers while
 * the slots keep ownership, so a pointer is good only as long as the builder. Since objects are
 * initialised with one another, a caller goes from the handler host to the relationship manager,
 * then the cross query, then the system message manager.
 */
#include "social/system/CSNSBuilder.h"

#include <utility>

// Each Reset runs the finaliser that the header chose for the slot, Finalize or Uninitialize, and
// then releases the object.
CSNSBuilder::~CSNSBuilder() {
    // The users of the social link first, the relationship manager after everything that listens
    // to it, and the handler host last.
    m_uiManager.Reset();
    m_sysMsg.Reset();
    // The UI and system message managers were initialised with the cross query, so both are gone
    // before it goes.
    m_crossQuery.Reset();
    m_tempChat.Reset();
    m_quickGame.Reset();
    m_lockedCurrency.Reset();
    m_mission.Reset();
    m_feed.Reset();
    m_notices.Reset();
    m_relationships.Reset();
    m_friendProvider.Reset();
    m_championship.Reset();
    m_gameProxy.Reset();
    m_host.Reset();
}

// The filled slot is looked at before the arguments, so a call with null arguments doubles as a
// lookup of an object made earlier.
template <class T, class InitializeStep>
T* CSNSBuilder::Build(HostObject<T>& slot, uint32_t classId, bool argumentsGiven, InitializeStep&& initialize) {
    if (slot) return slot.get();
    // A refusal leaves the slot empty, so a later call with the arguments present can still make
    // the object.
    if (!argumentsGiven) return nullptr;
    T* object = nullptr;
    if (!CreateModuleObject(kModuleName, classId, object)) return nullptr;
    // The slot is filled before Initialize runs, so a nested request for the same class gets this
    // object and not a second one.
    slot.Reset(HostContext(), object);
    // Detach empties the slot without its finaliser, which must not run on an object that was
    // never initialised.
    if (!std::forward<InitializeStep>(initialize)(object)) {
        // Not kept and not finalised: the next call makes a new one.
        (void)ReleaseObject(slot.Detach());
        return nullptr;
    }
    return object;
}

// The root of the dependencies: it takes no arguments, so null means that creation or Initialize
// failed.
IQuilletProtocolHandlerHost* CSNSBuilder::CreateQuilletProtocolHandlerHost() {
    return Build(m_host, kQuilletProtocolHandlerHostClassId, true,
                 [](IQuilletProtocolHandlerHost* host) { return host->Initialize(); });
}

ISNSRelationshipManager* CSNSBuilder::CreateRelationshipManager(IQuilletProtocolHandlerHost* host) {
    return Build(m_relationships, kSNSRelationshipManagerClassId, host != nullptr,
                 [host](ISNSRelationshipManager* manager) { return manager->Initialize(host); });
}

ISNSTelluFriendProvider* CSNSBuilder::CreateTelluFriendProvider(IQuilletProtocolHandlerHost* host) {
    return Build(m_friendProvider, kSNSTelluFriendProviderClassId, host != nullptr,
                 [host](ISNSTelluFriendProvider* provider) { return provider->Initialize(host); });
}

ISNSSysMsgManager* CSNSBuilder::CreateSNSSysMsgManager(ISNSCrossQuery* crossQuery) {
    return Build(m_sysMsg, kSNSSysMsgManagerClassId, crossQuery != nullptr,
                 [crossQuery](ISNSSysMsgManager* manager) { return manager->Initialize(crossQuery); });
}

// Passes true although it takes two pointers: a null one goes on to Initialize, and the manager
// decides whether it can do without.
ISNSUIManager* CSNSBuilder::CreateSNSUIManager(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) {
    return Build(m_uiManager, kSNSUIManagerClassId, true, [crossQuery, friendProvider](ISNSUIManager* manager) {
        return manager->Initialize(crossQuery, friendProvider);
    });
}

ISNSGameProxy* CSNSBuilder::CreateSNSGameProxy(ISNSRelationshipManager* relationshipManager) {
    return Build(m_gameProxy, kSNSGameProxyClassId, relationshipManager != nullptr,
                 [relationshipManager](ISNSGameProxy* proxy) { return proxy->Initialize(relationshipManager); });
}

ISNSCrossQuery* CSNSBuilder::CreateSNSCrossQuery(IQuilletProtocolHandlerHost* host,
                                                 ISNSRelationshipManager* relationshipManager) {
    // Both are required, so a failed relationship manager also means no cross query.
    return Build(
        m_crossQuery, kSNSCrossQueryClassId, host && relationshipManager,
        [host, relationshipManager](ISNSCrossQuery* query) { return query->Initialize(host, relationshipManager); });
}

IQuickGameQuery* CSNSBuilder::CreateQuickGameQuery(IQuilletProtocolHandlerHost* host) {
    return Build(m_quickGame, kQuickGameQueryClassId, host != nullptr,
                 [host](IQuickGameQuery* query) { return query->Initialize(host); });
}

IUnLockBeanProxy* CSNSBuilder::CreateUnLockBeanProxy(IQuilletProtocolHandlerHost* host) {
    return Build(m_lockedCurrency, kUnLockBeanProxyClassId, host != nullptr,
                 [host](IUnLockBeanProxy* proxy) { return proxy->Initialize(host); });
}

ITelluTempCommunicateManager* CSNSBuilder::CreateTelluTempCommunicateManager(
    IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) {
    // The manager takes its two in the other order.
    return Build(m_tempChat, kTelluTempCommunicateManagerClassId, host && relationshipManager,
                 [host, relationshipManager](ITelluTempCommunicateManager* manager) {
                     return manager->Initialize(relationshipManager, host);
                 });
}

IMissionSystemProxy* CSNSBuilder::CreateMissionSystemProxy(IQuilletProtocolHandlerHost* host) {
    return Build(m_mission, kMissionSystemProxyClassId, host != nullptr,
                 [host](IMissionSystemProxy* proxy) { return proxy->Initialize(host); });
}

IOpenSNSSystemProxy* CSNSBuilder::CreateOpenSNSSystemProxy(IQuilletProtocolHandlerHost* host) {
    return Build(m_feed, kOpenSNSSystemProxyClassId, host != nullptr,
                 [host](IOpenSNSSystemProxy* proxy) { return proxy->Initialize(host); });
}

ICommonNotifyDispatcher* CSNSBuilder::CreateCommonNotifyDispatcher(IQuilletProtocolHandlerHost* host) {
    return Build(m_notices, kCommonNotifyDispatcherClassId, host != nullptr,
                 [host](ICommonNotifyDispatcher* dispatcher) { return dispatcher->Initialize(host); });
}

IChampionShipInfoAdapterProxy* CSNSBuilder::CreateChampionShipInfoAdapterProxy(IQuilletProtocolHandlerHost* host) {
    return Build(m_championship, kChampionShipInfoAdapterProxyClassId, host != nullptr,
                 [host](IChampionShipInfoAdapterProxy* proxy) { return proxy->Initialize(host); });
}
