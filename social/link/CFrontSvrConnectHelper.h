#pragma once
// Connects a base connection to a front server of the type its user names, through the hall's
// connect manager and the servers of that type in the hall's base data. A request that comes
// before the base data is remembered until base data with servers of the type arrives (each base
// data without them is told as a failure); new base data after the list was loaded makes the next
// failure reload the list and try once more.
#include <array>
#include <cstdint>
#include <string>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IBaseProtocolHandlerEvent.h"
#include "platform/sdk/IConnectManager.h"
#include "platform/sdk/IConnectManagerEvent.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "social/interfaces/IFrontSvrConnectHelper.h"
#include "social/interfaces/IFrontSvrConnectHelperEvent.h"

class CFrontSvrConnectHelper
    : public ILogicObjectImpl<
          kFrontSvrConnectHelperClassId, 1, CFrontSvrConnectHelper,
          IEventProducerImpl<CFrontSvrConnectHelper, IFrontSvrConnectHelperEvent, IFrontSvrConnectHelper>> {
public:
    static constexpr size_t kMaxServers = 100;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CFrontSvrConnectHelper";
    CFrontSvrConnectHelper();
    virtual ~CFrontSvrConnectHelper();

    bool Initialize(uint32_t frontType) override;
    bool MakeConnection(IBaseProtocolHandler* base) override;
    void Finalize() override;

    bool ListLoadedForTesting() const { return m_listLoaded; }
    bool RequestRememberedForTesting() const { return m_requested; }
    bool ReloadPendingForTesting() const { return m_reload; }
    int16_t ServerCountForTesting() const { return m_serverCount; }

private:
    class ManagerSink : public Sink<IConnectManagerEvent> {
    public:
        using Sink::Sink;
        void OnConnectSuccess(IBaseProtocolHandler*, uint32_t ipv4, uint16_t port) override {
            owner().OnConnectSuccess(ipv4, port);
        }
        void OnConnectFail(IBaseProtocolHandler*, int32_t code) override { owner().OnConnectFail(code); }
    };
    class BaseSink : public Sink<IBaseProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnBuildConnectionSuccess() override {}
        void OnBuildConnectionFail(int32_t) override {}
        void OnDisconnect(int32_t code) override { owner().OnDisconnect(code); }
    };
    class RepositorySink : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().OnBaseDataIsReady(); }
        void OnGameListChanged() override {}
    };

    void OnConnectSuccess(uint32_t ipv4, uint16_t port);
    void OnConnectFail(int32_t code);
    void OnDisconnect(int32_t code);
    void OnBaseDataIsReady();

    bool LoadList();
    bool Connect();
    void DetachBase();
    std::u16string AddressOf(uint16_t serverId) const;

    ManagerSink m_managerSink{this};
    BaseSink m_baseSink{this};
    RepositorySink m_repositorySink{this};

    uint32_t m_frontType = 0;
    IBaseProtocolHandler* m_pBase = nullptr;  // borrowed
    uint16_t m_currentServerId = 0;
    std::array<ConnectServerEntry, kMaxServers> m_servers{};
    int16_t m_serverCount = 0;
    bool m_listLoaded = false;
    bool m_requested = false;  // a connection was asked for before the list was loaded
    bool m_reload = false;

    // Released from the last up: the repository and the base lose their sinks, the manager loses
    // its sink and goes.
    FactoryObject<IConnectManager> m_manager;
    ScopedSink<> m_managerObservation{&m_managerSink};
    ScopedSink<> m_baseObservation{&m_baseSink};
    ScopedSink<> m_repository{&m_repositorySink};  // the repository is borrowed
};
