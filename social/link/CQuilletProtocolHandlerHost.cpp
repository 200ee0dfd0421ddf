#include "social/link/CQuilletProtocolHandlerHost.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ownplayer/records/LoginInfo.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/ILogin.h"
#include "platform/tessaly2/Clock.h"

namespace {
constexpr const char16_t* kLinkModule = u"Ulvent.dll";
constexpr uint32_t kSocialLinkClassId = 0x2005003;
constexpr const char16_t* kSection = u"SNSSystem";
constexpr uint8_t kSessionKeyLength = 16;

// The running-hall version record; the link takes two of its bytes.
struct RunningVersionRecord : ByteRecord<kRunningLobbyVersionSize> {
    using SizeWord = RecordField<uint16_t, 0>;
    using Byte8 = RecordField<uint8_t, 8>;
    using Byte9 = RecordField<uint8_t, 9>;
    RunningVersionRecord() { Set<SizeWord>(kRunningLobbyVersionSize); }
};

// One counter for the whole module: every social request is numbered from it, whichever host
// (or test) asks.
uint32_t g_requestNumber = 0;

int32_t ForLog(const void* pointer) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// A delay the store sets too high must not wrap into a short one.
uint32_t SecondsToMilliseconds(uint32_t seconds) {
    const uint64_t milliseconds = static_cast<uint64_t>(seconds) * 1000u;
    return milliseconds > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(milliseconds);
}
}  // namespace

CQuilletProtocolHandlerHost::CQuilletProtocolHandlerHost() {
    // The sink comes off the login data only while the hall still hands that object out.
    m_loginObservation.RemoveOnlyIf(
        [this](IEventProducer* login) { return ProducerOf(GetGlobalObject<ILogin>(kLoginGlobalId)) == login; });
}

CQuilletProtocolHandlerHost::~CQuilletProtocolHandlerHost() = default;

void CQuilletProtocolHandlerHost::ResetRequestNumberForTesting() { g_requestNumber = 0; }

const char16_t* CQuilletProtocolHandlerHost::StateName() const {
    switch (m_state) {
        case ECS_DISCONNECTED:
            return u"ECS_DISCONNECTED";
        case ECS_CONNECTING:
            return u"ECS_CONNECTING";
        case ECS_CONNECTED:
            return u"ECS_CONNECTED";
        default:
            return u"Invalid";
    }
}

// --- Initialisation ------------------------------------------------------------------------------

void CQuilletProtocolHandlerHost::ReadSettings() {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return;
    int32_t delay = kDefaultRetryDelaySeconds;
    store->GetInt(kSection, u"ConnectQuilletSvrTimeout", &delay, kDefaultRetryDelaySeconds);
    m_retryDelaySeconds = static_cast<uint32_t>(delay);
    LogTrace(u"ConnectQuilletSvrTimeout = %ds", delay);
    m_retriesLeft = kDefaultRetries;
    store->GetInt(kSection, u"MaxConnectQuilletSvrFailTimes", &m_retriesLeft, kDefaultRetries);
    LogTrace(u"MaxConnectQuilletSvrFailTimes = %d", m_retriesLeft);
    int32_t maxIdle = kDefaultMaxIdleSeconds;
    store->GetInt(kSection, u"max_idel", &maxIdle, kDefaultMaxIdleSeconds);
    m_maxIdleSeconds = static_cast<uint32_t>(maxIdle);
    m_idleCheckIntervalSeconds = m_maxIdleSeconds / 5;
    LogTrace(u"AliveIdleTime = %ds AliveIdleInterval = %ds", m_maxIdleSeconds, m_idleCheckIntervalSeconds);
}

int32_t CQuilletProtocolHandlerHost::ReadRetries() {
    int32_t retries = kDefaultRetries;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetInt(kSection, u"MaxConnectQuilletSvrFailTimes", &retries, kDefaultRetries);
    return retries;
}

void CQuilletProtocolHandlerHost::ResetRetries() {
    LogTrace(u"ResetConnectFailTimes");
    m_retriesLeft = ReadRetries();
}

bool CQuilletProtocolHandlerHost::CreateTimers() {
    if (!m_sendCacheTimer) {
        IInterval2* interval = nullptr;
        if (!CreateInterval(interval) || !interval) {
            LogError(u"！CreateIntervals failed");
            return false;
        }
        m_sendCacheTimer.Reset(interval);
    }
    if (!m_reconnectTimer) {
        ITimeout2* timeout = nullptr;
        if (!CreateTimeout(timeout) || !timeout) {
            LogError(u"！CreateTimeouts failed");
            return false;
        }
        m_reconnectTimer.Reset(timeout);
    }
    return true;
}

bool CQuilletProtocolHandlerHost::Initialize() {
    ReadSettings();
    bool created = CreateTimers();
    if (created && !m_base) {
        IBaseProtocolHandler* base = MakeBaseConnection();
        if (base) m_base.Reset(HostContext(), base);
        created = base != nullptr;
    }
    if (created && !m_helper) {
        m_helper.Reset(CreateSharedObject<IFrontSvrConnectHelper>(kModuleName, kQuilletConnectHelperClassId));
        if (!m_helper) {
            LogError(u"QuilletProtocolHandlerHost::Initialize no connect helper");
            created = false;
        } else {
            if (!m_helperObservation.Observe(m_helper.get()))
                LogError(u"QuilletProtocolHandlerHost::Initialize the connect helper has no event producer");
            // A helper that cannot initialise (no IP-pair connector) never connects: it counts as
            // not made, so the host is refused instead of waiting for a link that cannot come while
            // kept requests pile up.
            if (!m_helper->Initialize(kSocialServerTable)) {
                LogError(u"QuilletProtocolHandlerHost::Initialize the connect helper did not initialise");
                m_helper->Finalize();
                m_helperObservation.Reset();
                m_helper.Reset();
                created = false;
            }
        }
    }
    if (created && !m_common) {
        IQuilletCommonProtocolMananger* common = nullptr;
        if (CreateModuleObject(kModuleName, kQuilletCommonProtocolManagerClassId, common)) {
            m_common.Reset(HostContext(), common);
            created = common->Initialize(this);  // kept when it fails: Finalize finalises it
        } else {
            created = false;
        }
        if (!created) LogError(u"！CreateQuilletCommonProtocolMgr failed");
    }
    if (created && !m_session) {
        IQuilletSession* session = nullptr;
        if (CreateModuleObject(kModuleName, kQuilletSessionClassId, session)) {
            if (session->Initialize(this)) {
                m_session.Reset(HostContext(), session);
            } else {
                (void)ReleaseObject(session);
                created = false;
            }
        } else {
            created = false;
        }
        if (!created) LogError(u"！CreateQuilletSession failed");
    }
    const bool succeeded = created && MakeConnection();
    if (succeeded && !m_loginObservation.IsObserving() &&
        !m_loginObservation.Observe(GetGlobalObject<ILogin>(kLoginGlobalId)))
        LogError(u"QuilletProtocolHandlerHost::Initialize no login data to hear of a new login key from");
    LogTrace(u"Initialize bSucc=%d", succeeded ? 1 : 0);
    return succeeded;
}

IBaseProtocolHandler* CQuilletProtocolHandlerHost::MakeBaseConnection() {
    IBaseProtocolHandler* base = nullptr;
    if (!CreateBaseProtocolHandler(kLinkModule, kSocialLinkClassId, base) || !base) {
        LogError(u"！CreateBaseProtocolHandler failed");
        return nullptr;
    }
    // The record holds the login's secrets: it lives only for this call and is wiped before it goes.
    auto record = std::make_unique<QuilletLinkInitRecord>();
    const bool initialised = FillInitRecord(record.get()) && base->Initialize(record->data());
    record->bytes.fill(0);
    if (!initialised) {
        (void)ReleaseBaseProtocolHandler(base);
        LogError(u"！CreateBaseProtocolHandler failed");
        return nullptr;
    }
    return base;
}

bool CQuilletProtocolHandlerHost::FillInitRecord(QuilletLinkInitRecord* record) {
    ILogin* login = GetGlobalObject<ILogin>(kLoginGlobalId);
    ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!login || !lobby || !record) {
        LogError(u"FillBaseProtocolHandlerParam Fail");
        LogError(u"pLogin=%p", static_cast<void*>(login));
        LogError(u"pLobbyController=%p", static_cast<void*>(lobby));
        LogError(u"pInitializeData=%p", static_cast<void*>(record));
        return false;
    }
    auto info = std::make_unique<LoginInfo>();
    const bool loginRead = login->GetLoginInfo(info->data()) != 0;
    if (!loginRead) LogError(u"Login::GetLoginInfo Fail");
    RunningVersionRecord version;
    if (!loginRead || lobby->GetRunningLobbyVersion(version.data()) == 0) {
        LogError(u"LobbyController::GetRunningLobbyVersion Fail");
        info->bytes.fill(0);
        return false;
    }
    *record = QuilletLinkInitRecord();
    record->Set<QuilletLinkInitRecord::VersionByte8>(version.Get<RunningVersionRecord::Byte8>());
    record->Set<QuilletLinkInitRecord::VersionByte9>(version.Get<RunningVersionRecord::Byte9>());
    record->Set<QuilletLinkInitRecord::Uin>(info->Get<LoginInfo::Uin>());
    record->Set<QuilletLinkInitRecord::KeyLength>(kSessionKeyLength);
    static_assert(QuilletLinkInitRecord::Key::kSize == LoginInfo::kSessionKeyBytes, "the whole session key");
    record->SetBlock<QuilletLinkInitRecord::Key>(info->SessionKeyData());
    static_assert(LoginInfo::kSignatureCapacity <= QuilletLinkInitRecord::kSignatureCapacity,
                  "every signature the login record can hold fits the link's record");
    const size_t signatureLength = info->SignatureLengthInRecord();
    record->Set<QuilletLinkInitRecord::SignatureLength>(static_cast<uint8_t>(signatureLength));
    for (size_t i = 0; i < signatureLength; ++i)
        (void)record->SetAt<QuilletLinkInitRecord::Signature>(i, info->GetAt<LoginInfo::Signature>(i));
    info->bytes.fill(0);
    auto proxy = std::make_unique<Sock5ProxyParam>();
    (void)FillProxyParam(proxy.get());  // without proxy parameters the link connects directly
    record->SetRecord<QuilletLinkInitRecord::ProxyBlock>(*proxy);
    return true;
}

bool CQuilletProtocolHandlerHost::FillProxyParam(Sock5ProxyParam* param) {
    ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby || !param) {
        LogError(u"FillSock5ProxyParam fail.");
        LogError(u"pLobbyController=%p", static_cast<void*>(lobby));
        LogError(u"pInitializeData=%p", static_cast<void*>(param));
        return false;
    }
    return lobby->GetProxyParam(param);
}

// --- Connecting ------------------------------------------------------------------------------------

bool CQuilletProtocolHandlerHost::Connect() {
    LogTrace(u"Connect");
    return MakeConnection();
}

bool CQuilletProtocolHandlerHost::MakeConnection() {
    LogTrace(u"MakeConncetion ConnStatus=%s", StateName());
    if (!m_base || !m_helper || m_state != ECS_DISCONNECTED) {
        LogError(u"！Can't make connnection");
        return false;
    }
    LogTrace(u"MakeConncetion retry times left %d", m_retriesLeft);
    if (m_rebuild && !RebuildBaseConnection()) return false;
    // The budget never goes below 0: a caller's own Connect with the budget used up still tries,
    // and an attempt the helper refuses at once costs nothing, as nothing was tried.
    const bool charged = m_retriesLeft > 0;
    if (charged) --m_retriesLeft;
    m_state = ECS_CONNECTING;
    if (!m_helper->MakeConnection(m_base.get())) {
        if (charged) ++m_retriesLeft;
        m_state = ECS_DISCONNECTED;
        LogError(u"！MakeConncetion Failed");
        return false;
    }
    // This attempt replaces one the reconnect timer would have started.
    if (m_reconnectTimer && m_state == ECS_CONNECTING) m_reconnectTimer->Stop();
    return true;
}

bool CQuilletProtocolHandlerHost::RebuildBaseConnection() {
    // The new connection is made before the old one goes, so that a failure leaves the old one
    // (and the handlers on it) in place for the next attempt.
    IBaseProtocolHandler* base = MakeBaseConnection();
    if (!base) return false;
    m_base.Reset(HostContext(), base);
    for (IQuilletProtocolHandler* handler : m_handlers) m_base->AttachProtocolHandler(handler);
    m_rebuild = false;
    return true;
}

void CQuilletProtocolHandlerHost::OnConnectSuccess() {
    LogTrace(u"OnConnectSuccess");
    m_state = ECS_CONNECTED;
    if (m_reconnectTimer) m_reconnectTimer->Stop();
    StartSendCache();
    ResetRetries();
    FireEvent(&IQuilletProtocolHandlerHostEvent::OnConnectSuccess);
}

void CQuilletProtocolHandlerHost::OnConnectFail() {
    LogError(u"！OnConnectFail");
    TryReconnect();
}

void CQuilletProtocolHandlerHost::OnDisconnect(int32_t /*code*/) {
    m_state = ECS_DISCONNECTED;
    if (m_cache.empty() && m_longLinkReferences < 1) {
        LogTrace(u"No cached proto, set retry 0");
        m_retriesLeft = 0;
    }
    // Set before the event: a listener that connects again from it gets a fresh connection.
    m_rebuild = true;
    FireEvent(&IQuilletProtocolHandlerHostEvent::OnDisconnect);
    TryReconnect();
}

void CQuilletProtocolHandlerHost::TryReconnect() {
    LogTrace(u"TryReconnect TryTimeLeft %d", m_retriesLeft);
    m_state = ECS_DISCONNECTED;
    // There is no idle-check timer to stop (see OnInterval).
    if (m_sendCacheTimer) m_sendCacheTimer->Stop();
    if (m_retriesLeft < 1) {
        LogError(u"！TryReconnect TryTimeLeft 0");
        m_longLinkReferences = 0;
        ResetRetries();
        return;
    }
    LogTrace(u"StartReConnectTimeout time=%ds", m_retryDelaySeconds);
    if (!m_reconnectTimer) {
        LogError(u"！ReconnTimeout NULL");
        return;
    }
    (void)m_reconnectTimer->Start(SecondsToMilliseconds(m_retryDelaySeconds), &m_timeoutSink, kReconnectTimerId,
                                  nullptr);
}

void CQuilletProtocolHandlerHost::OnTimeout(uint32_t timerId) {
    if (timerId != kReconnectTimerId) return;
    LogTrace(u"OnConnectTimeout TryTimeLeft %d", m_retriesLeft);
    m_state = ECS_DISCONNECTED;
    if (m_retriesLeft < 1) {
        LogError(u"！OnConnectTimeout TryTimeLeft 0");
        m_longLinkReferences = 0;
        return;
    }
    (void)MakeConnection();
}

bool CQuilletProtocolHandlerHost::IsConnected() {
    LogTrace(u"IsConnected status=%s", StateName());
    return m_state == ECS_CONNECTED;
}

void CQuilletProtocolHandlerHost::Disconnect() {
    LogError(u"！Disconnect");
    m_state = ECS_DISCONNECTED;
    if (m_base)
        m_base->Disconnect();
    else
        LogError(u"！BaseProto NULL");
}

void CQuilletProtocolHandlerHost::OnRefreshLoginInfo() {
    ILogin* login = GetGlobalObject<ILogin>(kLoginGlobalId);
    if (!login || !m_base) return;
    auto info = std::make_unique<LoginInfo>();
    if (login->GetLoginInfo(info->data()) != 0)
        m_base->UpdateLoginKey(info->SessionKeyData(), kSessionKeyLength, info->SignatureData(),
                               static_cast<uint32_t>(info->SignatureLengthInRecord()));
    info->bytes.fill(0);
}

// --- The send cache ----------------------------------------------------------------------------------

void CQuilletProtocolHandlerHost::AddOneCacheTask(const CacheTask* task) {
    if (!task) return;
    if (!task->payload && task->length > 0) {
        LogError(u"QuilletProtocolHandlerHost::AddOneCacheTask refused msg:%d num:%u, no payload for %u bytes",
                 task->messageId, task->requestNumber, task->length);
        return;
    }
    if (IsConnected()) {
        if (!m_base) return;
        if (m_base->SendData(task->payload, task->length, task->param1, task->param2) != 0)
            FireEvent(&IQuilletProtocolHandlerHostEvent::OnCacheTaskResult, task);
        else
            LogError(u"QuilletProtocolHandlerHost::AddOneCacheTask the link refused msg:%d num:%u, dropped",
                     task->messageId, task->requestNumber);
        return;
    }
    LogError(u"！AddOneCacheTask Not connected, bCached=%d,msg=%d", task->cacheFlag, task->messageId);
    if (task->cacheFlag == 0) return;
    if (!m_base || !m_helper) {
        // Not made or finalised: no link will come to send a kept request over.
        LogError(u"QuilletProtocolHandlerHost::AddOneCacheTask msg:%d num:%u dropped, the link cannot be made",
                 task->messageId, task->requestNumber);
        return;
    }
    std::unique_ptr<KeptTask> kept(new (std::nothrow) KeptTask);
    if (!kept) {
        LogError(u"！AddOneCacheTask Failure, out of memory");
        return;
    }
    kept->record = *task;
    try {
        if (task->length) {
            const auto* bytes = static_cast<const uint8_t*>(task->payload);
            kept->payload.assign(bytes, bytes + task->length);
        }
    } catch (const std::bad_alloc&) {
        return;  // a payload that cannot be kept is dropped
    }
    kept->record.payload = kept->payload.empty() ? nullptr : kept->payload.data();
    m_cache.push_back(std::move(kept));
    if (m_retriesLeft < INT32_MAX) ++m_retriesLeft;
    (void)Connect();
}

void CQuilletProtocolHandlerHost::StartSendCache() {
    LogTrace(u"StartSendCacheTask");
    if (!m_sendCacheTimer) {
        LogError(u"！SendCacheTimer NULL");
        return;
    }
    if (m_cache.empty()) {
        LogTrace(u"Have no cached proto");
        return;
    }
    (void)m_sendCacheTimer->Start(kSendCachePeriodMilliseconds, &m_intervalSink, kSendCacheTimerId, nullptr);
}

void CQuilletProtocolHandlerHost::OnInterval(uint32_t timerId) {
    // The idle check (timer id 3) stays off and no timer is made for it: a link nobody needs is
    // already left down after its next disconnect (nothing cached, no long-link user), and closing
    // a live link for idleness would only add drops for the session to undo.
    if (timerId != kSendCacheTimerId) return;
    if (!m_sendCacheTimer) {
        LogError(u"！SendCacheTimer NULL");
        return;
    }
    const int32_t left = SendOneCacheTask();
    if (left == 0 || left == -1) {
        LogError(u"！SendCacheTimer will clear ret = %d", left);
        m_sendCacheTimer->Stop();
    }
}

int32_t CQuilletProtocolHandlerHost::SendOneCacheTask() {
    LogTrace(u"SendOneCacheTask cache size=%d", static_cast<int32_t>(m_cache.size()));
    if (!m_base || m_state != ECS_CONNECTED || m_cache.empty()) {
        LogError(u"！SendOneCacheTask failed");
        return -1;
    }
    const CacheTask& front = m_cache.front()->record;
    if (m_base->SendData(front.payload, front.length, front.param1, front.param2) == 0) return -1;
    // Out of the cache before anyone hears of it: a listener may change the cache meanwhile.
    std::unique_ptr<KeptTask> sent = std::move(m_cache.front());
    m_cache.pop_front();
    LogTrace(u"send msg:%d num:%u", sent->record.messageId, sent->record.requestNumber);
    const CacheTask* record = &sent->record;
    FireEvent(&IQuilletProtocolHandlerHostEvent::OnCacheTaskResult, record);
    return static_cast<int32_t>(std::min<size_t>(m_cache.size(), INT32_MAX));
}

void CQuilletProtocolHandlerHost::DeleteOneCacheTask(uint32_t requestNumber) {
    LogError(u"！DeleteOneCacheTask msgnum=%d", requestNumber);
    auto it = std::find_if(m_cache.begin(), m_cache.end(), [requestNumber](const std::unique_ptr<KeptTask>& kept) {
        return kept->record.requestNumber == requestNumber;
    });
    if (it == m_cache.end()) return;
    LogTrace(u"DeleteOneCacheTask success msg:%d num:%u", (*it)->record.messageId, (*it)->record.requestNumber);
    m_cache.erase(it);
}

void CQuilletProtocolHandlerHost::ClearCacheTasks() {
    LogError(u"！ClearCacheTasks size=%d", static_cast<int32_t>(m_cache.size()));
    while (!m_cache.empty()) {
        LogTrace(u"Clear msg:%d num:%u", m_cache.front()->record.messageId, m_cache.front()->record.requestNumber);
        m_cache.pop_front();
    }
}

std::vector<uint32_t> CQuilletProtocolHandlerHost::CachedNumbersForTesting() const {
    std::vector<uint32_t> numbers;
    for (const auto& kept : m_cache) numbers.push_back(kept->record.requestNumber);
    return numbers;
}

// --- Handlers, references, numbers -------------------------------------------------------------------

bool CQuilletProtocolHandlerHost::InsertQuilletProtocolHandler(IQuilletProtocolHandler* handler) {
    LogTrace(u"InsertQuilletProtocolHandler handler=%d", ForLog(handler));
    if (!handler || !m_base) {
        LogError(u"！InsertQuilletProtocolHandler failed");
        return false;
    }
    if (std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end()) {
        LogError(u"！InsertQuilletProtocolHandler find the same proto             in vec");  // text as the hall logs it
        return false;
    }
    m_base->AttachProtocolHandler(handler);
    handler->SetHandlerHost(this);
    m_handlers.push_back(handler);
    return true;
}

bool CQuilletProtocolHandlerHost::RemoveQuilletProtocolHandler(IQuilletProtocolHandler* handler) {
    LogTrace(u"RemoveQuilletProtocolHandler handler=%d", ForLog(handler));
    if (!handler) return false;
    if (!m_base) {
        LogError(u"！RemoveQuilletProtocolHandler failed");
        return false;
    }
    auto it = std::find(m_handlers.begin(), m_handlers.end(), handler);
    if (it == m_handlers.end()) {
        LogError(u"！RemoveQuilletProtocolHandler can't find proto in             vec");  // text as the hall logs it
        return false;
    }
    m_handlers.erase(it);
    m_base->DetachProtocolHandler(handler);
    handler->ResetHandlerHost();
    return true;
}

void CQuilletProtocolHandlerHost::UnbindAllProtocolHandlers() {
    LogTrace(u"UnbindAllProtocolHandler");
    for (IQuilletProtocolHandler* handler : m_handlers) {
        if (m_base) m_base->DetachProtocolHandler(handler);
        handler->ResetHandlerHost();
    }
}

IQuilletProtocolHandler* CQuilletProtocolHandlerHost::GetQuilletCommonProtocolHandler(const char16_t* name) {
    if (!m_common) {
        LogError(u"！GetQuilletCommonProtocolHandler NULL");
        return nullptr;
    }
    if (!name) return nullptr;
    return m_common->GetHandlerByName(name);
}

IQuilletSession* CQuilletProtocolHandlerHost::GetQuilletSession() {
    if (!m_session) LogError(u"！GetQuilletSession NULL");
    return m_session.get();
}

int32_t CQuilletProtocolHandlerHost::IncreaseLongLinkRefrence() {
    LogTrace(u"IncreaseLongLinkRefrence current ref=%d", m_longLinkReferences);
    if (m_longLinkReferences >= kMaxLongLinkReferences) return m_longLinkReferences;
    return ++m_longLinkReferences;
}

void CQuilletProtocolHandlerHost::ReduceLongLinkRefrence() {
    LogTrace(u"ReduceLongLinkRefrence current ref=%d", m_longLinkReferences);
    if (m_longLinkReferences > 0) --m_longLinkReferences;
}

void CQuilletProtocolHandlerHost::TouchLastActiveTime() {
    // A stamp of 0 means "never"; a touch at tick 0 counts as tick 1.
    const uint32_t now = tessaly2::GetTickCount();
    m_lastActiveTime = now ? now : 1;
}

uint32_t CQuilletProtocolHandlerHost::GetNextRequestNumber() { return ++g_requestNumber; }

// --- Finalize ----------------------------------------------------------------------------------------

void CQuilletProtocolHandlerHost::Finalize() {
    m_session.Reset();
    ClearCacheTasks();
    m_longLinkReferences = 0;
    Disconnect();
    UnbindAllProtocolHandlers();
    m_sendCacheTimer.Reset();
    m_reconnectTimer.Reset();
    m_common.Reset();
    if (m_helper) m_helper->Finalize();
    m_helperObservation.Reset();
    m_helper.Reset();
    m_base.Reset();
    m_rebuild = false;  // nothing left to rebuild
    m_handlers.clear();
    LogTrace(u"Finalize");
    m_loginObservation.Reset();
}
