#pragma once
// Connects the social link for the handler host. The social-server addresses come from the hall's
// base data (type 110), the settings from "Config\Original\CommonQuilletCfg.ini" of the hall
// folder; the address selector (made once) picks the address, a developer override file may
// name one instead, and the hall's IP-pair connector makes the connection. A request that comes
// before the base data or before an address is available is kept and served when they arrive.
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IBaseProtocolHandlerEvent.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/IhostIPPairConnector.h"
#include "platform/sdk/IhostIPPairConnectorEvent.h"
#include "social/interfaces/IConnectionIPSelector.h"
#include "social/interfaces/IConnectionIPSelectorEvent.h"
#include "social/interfaces/IFrontSvrConnectHelper.h"
#include "social/interfaces/IFrontSvrConnectHelperEvent.h"

class CQuilletConnectHelper
    : public ILogicObjectImpl<
          kQuilletConnectHelperClassId, 1, CQuilletConnectHelper,
          IEventProducerImpl<CQuilletConnectHelper, IFrontSvrConnectHelperEvent, IFrontSvrConnectHelper>>,
      public TINIFileManipulate<CQuilletConnectHelper> {
public:
    enum LinkState : int32_t { kIdle = 0, kConnecting = 1, kConnected = 2 };
    static constexpr size_t kMaxAddresses = 100;
    static constexpr int32_t kDefaultTries = 25;
    static constexpr int32_t kMaxDomains = 100;
    static constexpr uint32_t kDefaultLookupTimeoutSeconds = 20;
    static constexpr uint32_t kConnectTimeoutMilliseconds = 60000;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CQuilletConnectHelper";
    CQuilletConnectHelper();
    virtual ~CQuilletConnectHelper();

    bool Initialize(uint32_t frontType) override;
    bool MakeConnection(IBaseProtocolHandler* base) override;
    void Finalize() override;

    int32_t LinkStateForTesting() const { return m_linkState; }
    int32_t TriesLeftForTesting() const { return m_triesLeft; }
    bool ListsReadyForTesting() const { return m_listsReady; }
    bool ReloadPendingForTesting() const { return m_reload; }

private:
    class SelectorSink : public Sink<IConnectionIPSelectorEvent> {
    public:
        using Sink::Sink;
        void OnGetOneIPSucc(const std::u16string* address) override { owner().OnGetOneIPSucc(address); }
        void OnGetIPFail() override { owner().OnGetIPFail(); }
    };
    class BaseSink : public Sink<IBaseProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnBuildConnectionSuccess() override {}
        void OnBuildConnectionFail(int32_t) override {}
        void OnDisconnect(int32_t code) override { owner().OnDisconnect(code); }
    };
    class ConnectorSink : public Sink<IhostIPPairConnectorEvent> {
    public:
        using Sink::Sink;
        void OnConnectSuccess(IBaseProtocolHandler*, uint32_t handle, const char16_t* addressText, uint32_t,
                              uint16_t port) override {
            owner().OnConnectSuccess(handle, addressText, port);
        }
        void OnConnectFail(IBaseProtocolHandler*, uint32_t handle, int32_t code) override {
            owner().OnConnectFail(handle, code);
        }
    };
    class RepositorySink : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().OnBaseDataIsReady(); }
        void OnGameListChanged() override {}
    };

    void OnGetOneIPSucc(const std::u16string* address);
    void OnGetIPFail();
    void OnDisconnect(int32_t code);
    void OnConnectSuccess(uint32_t handle, const char16_t* addressText, uint16_t port);
    void OnConnectFail(uint32_t handle, int32_t code);
    void OnBaseDataIsReady();

    bool LoadLists();
    bool ReadAddresses(std::vector<std::u16string>& addresses);
    bool ReadSettings(std::vector<std::u16string>& hostNames, bool& lookupOn, uint32_t& lookupTimeout);
    bool MakeSelector(const std::vector<std::u16string>& addresses, const std::vector<std::u16string>& hostNames,
                      bool lookupOn, uint32_t lookupTimeout);
    bool ReadOverride(std::u16string& address);
    // Hands the address to the connector and starts the attempt; false when none was started.
    bool Connect(const std::u16string& address, bool countTry);
    void ForgetBase();

    SelectorSink m_selectorSink{this};
    BaseSink m_baseSink{this};
    ConnectorSink m_connectorSink{this};
    RepositorySink m_repositorySink{this};

    bool m_reload = false;
    bool m_listsReady = false;
    int32_t m_linkState = kIdle;
    int32_t m_triesLeft = kDefaultTries;
    uint32_t m_attempt = 0;                   // handle of the connector's attempt under way
    IBaseProtocolHandler* m_pBase = nullptr;  // borrowed

    // Released from the last up: the repository, the base and the connector lose their sinks,
    // the connector goes, the selector loses its sink and is finalised and dropped.
    SharedHostObject<IConnectionIPSelector> m_selector{[](IConnectionIPSelector* s) { (void)s->Finalize(); }};
    ScopedSink<> m_selectorObservation{&m_selectorSink};
    FactoryObject<IhostIPPairConnector> m_connector;
    ScopedSink<> m_connectorObservation{&m_connectorSink};
    ScopedSink<> m_baseObservation{&m_baseSink};
    ScopedSink<> m_repository{&m_repositorySink};  // the repository is borrowed
};
