#pragma once
// Owns the one long-lived link to the social server: the base connection that carries it, the
// connect helper that picks the server and connects, the social session and the manager of the
// shared protocol handlers. Every social protocol handler is bound to the link here. Requests
// made while the link is down that ask to be kept wait in the send cache and go out one every
// 20 ms once it is up. The host keeps the link state, the retry budget and the number of users
// who need the link kept alive.
//
//   The budget: each connection attempt costs one (taken before it), each cached request adds
//   one; a connection refills it from the configuration store, and so does using it up, which
//   leaves the link down until a cached request (or another Connect) needs it. A disconnect with
//   nothing cached and no long-link user empties it, so such a link is not re-established.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IBaseProtocolHandler.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent2.h"
#include "platform/sdk/ILoginEvent.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "platform/sdk/Record.h"
#include "platform/sdk/Sock5ProxyParam.h"
#include "social/interfaces/IFrontSvrConnectHelper.h"
#include "social/interfaces/IFrontSvrConnectHelperEvent.h"
#include "social/interfaces/IQuilletCommonProtocolMananger.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"

// The social link's initialisation record, handed to IBaseProtocolHandler::Initialize. It
// carries the login's session key and signature: it lives only while a connection is initialised
// and is never kept or logged.
struct QuilletLinkInitRecord : ByteRecord<2164> {
    using RecordSize = RecordField<uint16_t, 0>;
    using VersionByte8 = RecordField<uint8_t, 2>;  // bytes 8 and 9 of the running-hall version
    using VersionByte9 = RecordField<uint8_t, 3>;
    using Uin = RecordField<uint32_t, 4>;
    using KeyLength = RecordField<uint8_t, 8>;
    using Key = RecordBlock<9, 16>;
    using SignatureLength = RecordField<uint8_t, 265>;
    static constexpr size_t kSignatureOffset = 266;
    static constexpr size_t kSignatureCapacity = 258;
    using Signature = RecordArray<uint8_t, kSignatureOffset, kSignatureCapacity>;
    using ProxyBlock = RecordBlock<524, sizeof(Sock5ProxyParam)>;

    QuilletLinkInitRecord() { Set<RecordSize>(static_cast<uint16_t>(kSize)); }
};
static_assert(sizeof(QuilletLinkInitRecord) == 2164, "QuilletLinkInitRecord is 2164 bytes");
static_assert(QuilletLinkInitRecord::Signature::kEnd == QuilletLinkInitRecord::ProxyBlock::kOffset,
              "the proxy block follows the signature's room");

class CQuilletProtocolHandlerHost
    : public ILogicObjectImpl<kQuilletProtocolHandlerHostClassId, 1, CQuilletProtocolHandlerHost,
                              IEventProducerImpl<CQuilletProtocolHandlerHost, IQuilletProtocolHandlerHostEvent,
                                                 IQuilletProtocolHandlerHost>>,
      public TBaseProtocolHandlerHelper<CQuilletProtocolHandlerHost> {
public:
    static constexpr uint32_t kClassId = kQuilletProtocolHandlerHostClassId;
    enum ConnectionState : int32_t { ECS_DISCONNECTED = 0, ECS_CONNECTING = 1, ECS_CONNECTED = 2 };
    static constexpr uint32_t kReconnectTimerId = 1;
    static constexpr uint32_t kSendCacheTimerId = 2;
    static constexpr uint32_t kSendCachePeriodMilliseconds = 20;
    static constexpr int32_t kDefaultRetryDelaySeconds = 20;
    static constexpr int32_t kDefaultRetries = 9;
    static constexpr int32_t kDefaultMaxIdleSeconds = 180;
    static constexpr uint32_t kSocialServerTable = 110;  // base-data table of social-server addresses
    static constexpr int32_t kMaxLongLinkReferences = 0x7FFFFFFF;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CQuilletProtocolHandlerHost";
    CQuilletProtocolHandlerHost();
    virtual ~CQuilletProtocolHandlerHost();

    bool Initialize() override;
    void Finalize() override;
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler* handler) override;
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler* handler) override;
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t* name) override;
    IQuilletSession* GetQuilletSession() override;
    int32_t IncreaseLongLinkRefrence() override;
    void ReduceLongLinkRefrence() override;
    void AddOneCacheTask(const CacheTask* task) override;
    void DeleteOneCacheTask(uint32_t requestNumber) override;
    void TouchLastActiveTime() override;
    uint32_t GetNextRequestNumber() override;
    bool IsConnected() override;
    bool Connect() override;
    void Disconnect() override;

    // The request counter is one for the whole module; tests start it again from 0.
    static void ResetRequestNumberForTesting();

    int32_t StateForTesting() const { return m_state; }
    int32_t RetriesLeftForTesting() const { return m_retriesLeft; }
    int32_t LongLinkReferencesForTesting() const { return m_longLinkReferences; }
    void SetLongLinkReferencesForTesting(int32_t references) { m_longLinkReferences = references; }
    size_t CacheSizeForTesting() const { return m_cache.size(); }
    // Request numbers of the cached tasks, front first.
    std::vector<uint32_t> CachedNumbersForTesting() const;
    uint32_t RetryDelayForTesting() const { return m_retryDelaySeconds; }
    uint32_t LastActiveTimeForTesting() const { return m_lastActiveTime; }
    bool RebuildPendingForTesting() const { return m_rebuild; }
    IBaseProtocolHandler* BaseConnectionForTesting() const { return m_base.get(); }

private:
    class HelperSink : public Sink<IFrontSvrConnectHelperEvent> {
    public:
        using Sink::Sink;
        void OnConnectSuccess() override { owner().OnConnectSuccess(); }
        void OnConnectFail() override { owner().OnConnectFail(); }
        void OnDisconnect(int32_t code) override { owner().OnDisconnect(code); }
    };
    class IntervalSink : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnInterval(timerId); }
    };
    class TimeoutSink : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimeout(timerId); }
    };
    class LoginSink : public Sink<ILoginEvent> {
    public:
        using Sink::Sink;
        void OnRefreshLoginInfo() override { owner().OnRefreshLoginInfo(); }
    };

    // A cached request: the record with its own copy of the payload.
    struct KeptTask {
        CacheTask record;
        std::vector<uint8_t> payload;
    };

    void OnConnectSuccess();
    void OnConnectFail();
    void OnDisconnect(int32_t code);
    void OnInterval(uint32_t timerId);
    void OnTimeout(uint32_t timerId);
    void OnRefreshLoginInfo();

    void ReadSettings();
    int32_t ReadRetries();
    void ResetRetries();
    bool CreateTimers();
    // A new base connection initialised with a freshly filled record, or null (logged).
    IBaseProtocolHandler* MakeBaseConnection();
    bool FillInitRecord(QuilletLinkInitRecord* record);
    bool FillProxyParam(Sock5ProxyParam* param);
    bool RebuildBaseConnection();
    bool MakeConnection();
    void TryReconnect();
    void StartSendCache();
    // The number of tasks left after sending the front one, or -1 when nothing was sent.
    int32_t SendOneCacheTask();
    void ClearCacheTasks();
    void UnbindAllProtocolHandlers();
    const char16_t* StateName() const;

    HelperSink m_helperSink{this};
    IntervalSink m_intervalSink{this};
    TimeoutSink m_timeoutSink{this};
    LoginSink m_loginSink{this};

    int32_t m_state = ECS_DISCONNECTED;
    uint32_t m_retryDelaySeconds = kDefaultRetryDelaySeconds;
    int32_t m_retriesLeft = kDefaultRetries;
    uint32_t m_maxIdleSeconds = 0;
    uint32_t m_idleCheckIntervalSeconds = 0;
    uint32_t m_lastActiveTime = 0;  // tick count; 0: never
    int32_t m_longLinkReferences = 0;
    bool m_rebuild = false;
    std::deque<std::unique_ptr<KeptTask>> m_cache;     // oldest at the front
    std::vector<IQuilletProtocolHandler*> m_handlers;  // borrowed, registration order

    // Released from the last up: the login data loses its sink; the session and the shared
    // handlers' manager are finalised and go; the helper loses its sink and goes; both timers
    // stop and go; the base connection goes last, after everything that sends over it.
    ScopedBaseConnection<IBaseProtocolHandler> m_base;
    FactoryObject<IInterval2> m_sendCacheTimer{[](IInterval2* timer) { timer->Stop(); }};
    FactoryObject<ITimeout2> m_reconnectTimer{[](ITimeout2* timer) { timer->Stop(); }};
    SharedHostObject<IFrontSvrConnectHelper> m_helper;
    ScopedSink<> m_helperObservation{&m_helperSink};
    HostObject<IQuilletCommonProtocolMananger> m_common{[](IQuilletCommonProtocolMananger* m) { m->Finalize(); }};
    HostObject<IQuilletSession> m_session{[](IQuilletSession* s) { s->Finalize(); }};
    ScopedSink<> m_loginObservation{&m_loginSink};  // the login data is borrowed
};
