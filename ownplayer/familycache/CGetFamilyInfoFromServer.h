#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "ownplayer/familycache/IGetFamilyInfoFromServer.h"
#include "ownplayer/familycache/IGetFamilyInfoFromServerEvent.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IBaseProtocolHandlerEvent.h"
#include "platform/sdk/IDecodeHelper.h"
#include "platform/sdk/IEncodeHelper.h"
#include "platform/sdk/IFamilyProtocolHandler.h"
#include "platform/sdk/IFamilyProtocolHandlerEvent.h"
#include "platform/sdk/IGameRepositoryManager.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent2.h"

struct Sock5ProxyParam;

// The family-info servers in up to five groups, each serving a range of family ids. Requests
// are filed into the queue of the group that serves each id; one group is connected at a time
// (a server of it picked by the tick count), its queue is sent and answered, then the next group
// with queued requests is served. A group that fails three times in a row loses its queue.
struct FamilyServerGroup {
    static constexpr size_t kMaxServers = 10;
    struct Server {
        uint16_t id = 0;
        uint32_t ipv4 = 0;
    };
    int32_t lowest = 0;  // both inclusive
    int32_t highest = 0;
    uint16_t port = 0;
    std::vector<Server> servers;
    std::deque<FamilyInfoRequest> queue;  // oldest first
};

class CGetFamilyInfoFromServer
    : public ILogicObjectImpl<
          kGetFamilyInfoFromServerClassId, 1, CGetFamilyInfoFromServer,
          IEventProducerImpl<CGetFamilyInfoFromServer, IGetFamilyInfoFromServerEvent, IGetFamilyInfoFromServer>>,
      public TBaseProtocolHandlerHelper<CGetFamilyInfoFromServer> {
public:
    static constexpr size_t kMaxGroups = 5;
    static constexpr uint32_t kFetchTimerId = 1001;
    static constexpr uint32_t kConnectTimerId = 1002;
    static constexpr uint32_t kFetchTimeoutMilliseconds = 20000;
    static constexpr uint32_t kConnectTimeoutMilliseconds = 60000;
    static constexpr int32_t kMaxFailures = 3;
    enum LinkState : int32_t { kFree = 0, kLinking = 1, kConnected = 2 };

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"familyinfo";
    CGetFamilyInfoFromServer();
    virtual ~CGetFamilyInfoFromServer();

    bool Initialize(IClientDataFileAdapter* store, IBaseDataProvider* baseData) override;
    void Finalize() override;
    bool GetFamilyInfo(const FamilyInfoRequest* request) override;

    // For tests: the link's state as the rules above speak of it.
    size_t GroupCount() const { return m_groupCount; }
    const FamilyServerGroup& Group(size_t index) const { return m_groups[index]; }
    int32_t CurrentGroup() const { return m_current; }
    int32_t LinkStateNow() const { return m_linkState; }
    bool IsReady() const { return m_ready; }
    size_t WaitingCount() const { return m_waiting.size(); }
    // The group of a family id, or -1.
    int32_t GroupOfFamily(uint32_t familyId);

private:
    class FamilySink : public Sink<IFamilyProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnGotFamilyInfo(uint32_t tag, const FamilyInfoAnswer* answer) override {
            owner().OnGotFamilyInfo(tag, answer);
        }
    };
    class BaseSink : public Sink<IBaseProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnBuildConnectionSuccess() override { owner().OnBuildConnectionSuccess(); }
        void OnBuildConnectionFail(int32_t error) override { owner().OnBuildConnectionFail(error); }
        void OnDisconnect(int32_t error) override { owner().OnDisconnect(error); }
    };
    class TimerSink : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnInterval(timerId); }
    };
    class RepositorySink : public Sink<IGameRepositoryManagerEvent> {
    public:
        using Sink::Sink;
        void OnBaseDataIsReady() override { owner().OnBaseDataIsReady(); }
        void OnGameListChanged() override {}
    };

    void OnGotFamilyInfo(uint32_t tag, const FamilyInfoAnswer* answer);
    void OnBuildConnectionSuccess();
    void OnBuildConnectionFail(int32_t error);
    void OnDisconnect(int32_t error);
    void OnInterval(uint32_t timerId);
    void OnBaseDataIsReady();

    bool CreateHandlers();
    bool FillProxyParam(Sock5ProxyParam& param);
    void ReadGroups(bool afterBaseDataReady);
    bool ParseRange(const char16_t* text, int32_t& lowest, int32_t& highest);
    uint32_t ServerAddress(uint16_t serverId);
    void Dispatch(const FamilyInfoRequest& request);
    void TryToSend();
    void ChooseNextGroup();
    bool Connect(bool withTimer);
    void Reconnect(bool withTimer);
    void DropConnection();
    bool CurrentValid() const { return m_current >= 0 && static_cast<size_t>(m_current) < m_groupCount; }

    template <class T>
    void CreateHelper(FactoryObject<T>& holder, uint32_t classId);
    void StartTimer(FactoryObject<IInterval2>& timer, bool& set, uint32_t period, uint32_t id);
    static void StopTimer(IInterval2* timer, bool& set);

    FamilySink m_familySink{this};
    BaseSink m_baseSink{this};
    TimerSink m_timerSink{this};
    RepositorySink m_repositorySink{this};

    IClientDataFileAdapter* m_pStore = nullptr;
    IBaseDataProvider* m_pBaseData = nullptr;
    bool m_connectTimerSet = false;
    bool m_fetchTimerSet = false;
    int32_t m_linkState = kFree;
    std::array<FamilyServerGroup, kMaxGroups> m_groups;
    size_t m_groupCount = 0;
    int32_t m_current = -1;
    int32_t m_sentCount = -1;
    int32_t m_currentServerId = -1;
    int32_t m_failCount = -1;
    bool m_ready = false;
    std::deque<FamilyInfoRequest> m_waiting;

    // Released from the last up: the repository loses its sink, both timers stop and go, the
    // family handler and then the base connection lose their sinks and go, and the encoder and
    // decoder go last.
    FactoryObject<IDecodeHelper> m_decoder;
    FactoryObject<IEncodeHelper> m_encoder;
    ScopedBaseConnection<IBaseProtocolHandler> m_base{&m_baseSink};
    ScopedHandler<IFamilyProtocolHandler> m_family{&m_familySink};
    FactoryObject<IInterval2> m_fetchTimer{[](IInterval2* timer) { timer->Stop(); }};
    FactoryObject<IInterval2> m_connectTimer{[](IInterval2* timer) { timer->Stop(); }};
    ScopedSink<> m_repository{&m_repositorySink};  // the repository is borrowed
};
