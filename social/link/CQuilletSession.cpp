#include "social/link/CQuilletSession.h"

#include <new>
#include <utility>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IQuilletSessionProtocolHandler.h"
#include "platform/tessaly2/Clock.h"

namespace {
constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kHeartIntervalKey = u"HeartIntervalToQuilletSvr";
constexpr const char16_t* kLoginTimeoutKey = u"LoginQuilletSvrTimeout";
constexpr const char16_t* kLoginTimesKey = u"MaxLoginQuilletSvrFailTimes";
constexpr uint32_t kMillisecondsPerSecond = 1000;

// The tick count wraps, so a stamp is compared by the unsigned difference; a stamp of 0 was
// never taken, which also lets a clock that starts at 0 through.
bool AtLeastPassed(uint32_t stamp, uint32_t now, uint32_t milliseconds) {
    return stamp == 0 || now - stamp >= milliseconds;
}
}  // namespace

CQuilletSession::~CQuilletSession() = default;

// --- Set-up ---------------------------------------------------------------------------------------

bool CQuilletSession::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"！Initialize Host NULL");
        return false;
    }
    m_pHost = host;
    if (!m_hostObservation.Observe(host))
        LogError(u"QuilletSession::Initialize the host has no event producer: no re-login after a reconnect");
    ReadSettings();
    if (!CreateIntervals()) {
        LogError(u"！CreateIntervals failed");
        return false;
    }
    return true;
}

void CQuilletSession::ReadSettings() {
    m_heartIntervalSeconds = static_cast<uint32_t>(
        ReadPeriod(kHeartIntervalKey, u"[SNSSystem].HeartIntervalToQuilletSvr = %d", kDefaultHeartIntervalSeconds));
    m_loginTimeoutSeconds = static_cast<uint32_t>(
        ReadPeriod(kLoginTimeoutKey, u"[SNSSystem].LoginQuilletSvrTimeout = %d", kDefaultLoginTimeoutSeconds));
    m_loginTimesLeft = ReadSetting(kLoginTimesKey, kDefaultLoginTimes);
    LogTrace(u"[SNSSystem].MaxLoginFailTimes = %d", m_loginTimesLeft);
    // Fewer than none is none: the first tick reports the failure.
    if (m_loginTimesLeft < 0) m_loginTimesLeft = 0;
}

int32_t CQuilletSession::ReadSetting(const char16_t* key, int32_t defaultValue) {
    int32_t value = defaultValue;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetInt(kSection, key, &value, defaultValue);
    return value;
}

int32_t CQuilletSession::ReadPeriod(const char16_t* key, const char16_t* logText, int32_t defaultValue) {
    const int32_t value = ReadSetting(key, defaultValue);
    LogTrace(logText, value);
    // A period of 0 would make a timer that never rests.
    if (value < 1) {
        LogError(u"QuilletSession::ReadSettings %s=%d is no period, %d seconds used", key, value, defaultValue);
        return defaultValue;
    }
    if (value > kMaxPeriodSeconds) {
        LogError(u"QuilletSession::ReadSettings %s=%d cut to %d seconds", key, value, kMaxPeriodSeconds);
        return kMaxPeriodSeconds;
    }
    return value;
}

bool CQuilletSession::CreateIntervals() {
    FactoryObject<IInterval2>* timers[] = {&m_heartTimer, &m_loginTimer, &m_pendingTimer};
    for (FactoryObject<IInterval2>* holder : timers) {
        if (*holder) continue;
        IInterval2* timer = nullptr;
        if (CreateInterval(timer) && timer) holder->Reset(timer);
    }
    return m_heartTimer && m_loginTimer && m_pendingTimer;
}

void CQuilletSession::Finalize() {
    m_hostObservation.Reset();
    LogTrace(u"Finalize");
    m_state = kLoggedOut;
    m_heartTimer.Reset();
    m_loginTimer.Reset();
    m_pendingTimer.Reset();
    m_heartTimerRunning = m_loginTimerRunning = m_pendingTimerRunning = false;
    m_pHost = nullptr;
}

// --- Handlers -------------------------------------------------------------------------------------

void CQuilletSession::SetHandler(HandlerSlot& slot, IQuilletProtocolHandler* handler) {
    if (!handler || slot.handler == handler) return;
    // A handler given in place of another takes over its place in the host too.
    if (slot.handler) (void)RemoveHandler(slot);
    slot.handler = handler;
    if (m_pHost)
        (void)m_pHost->InsertQuilletProtocolHandler(handler);  // the host logs its own refusals
    else
        LogError(u"QuilletSession::SetHandler no host yet: the handler is not bound to the link");
    if (!slot.observation.Observe(handler)) LogError(u"QuilletSession::SetHandler the handler has no event producer");
}

bool CQuilletSession::RemoveHandler(HandlerSlot& slot) {
    if (!slot.handler) return false;
    if (m_pHost) (void)m_pHost->RemoveQuilletProtocolHandler(slot.handler);
    const bool subscribed = slot.observation.IsObserving();
    slot.observation.Reset();
    slot.handler = nullptr;
    return subscribed;
}

bool CQuilletSession::AddProtocolHandler(IQuilletProtocolHandler* handler) {
    if (!handler || !m_pHost) return false;
    (void)m_pHost->InsertQuilletProtocolHandler(handler);  // already bound is fine
    handler->SetSession(this);
    return true;
}

void CQuilletSession::RemoveProtocolHandler(IQuilletProtocolHandler* handler) {
    if (!handler) return;
    if (m_pHost) (void)m_pHost->RemoveQuilletProtocolHandler(handler);
    handler->SetSession(nullptr);
}

bool CQuilletSession::SendAgain(IQuilletProtocolHandler* handler, const char16_t* what) {
    auto* session = dynamic_cast<IQuilletSessionProtocolHandler*>(handler);
    if (!session) {
        LogError(u"QuilletSession::%s the handler is no session handler, nothing sent", what);
        return false;
    }
    return session->SendRequest();
}

// --- Login and logout -----------------------------------------------------------------------------

bool CQuilletSession::Login() {
    if (!m_login.handler) {
        LogError(u"QuilletSession::Login no login handler");
        return false;
    }
    m_loginRequested = true;
    m_state = kLoggingIn;
    StartLoginTimer();
    LogTrace(u"Login times left %d", m_loginTimesLeft);
    if (m_loginTimesLeft > 0) --m_loginTimesLeft;
    return SendAgain(m_login.handler, u"Login");
}

void CQuilletSession::StopLogin() {
    if (!m_logout.handler) return;
    StopHeartTimer();
    // A login retry after the logout would log the player in again.
    StopLoginTimer();
    m_state = kLoggedOut;
    GiveBackLongLink();
    (void)SendAgain(m_logout.handler, u"StopLogin");
}

void CQuilletSession::ResetLoginTimes() {
    LogTrace(u"ResetLoginTimes DEFAULT_LOGIN_TIMES %d", kDefaultLoginTimes);
    m_loginTimesLeft = ReadSetting(kLoginTimesKey, kDefaultLoginTimes);
    if (m_loginTimesLeft < 0) m_loginTimesLeft = 0;
}

void CQuilletSession::OnLoginSucc() {
    LogTrace(u"OnLoginSucc");
    TakeLongLink();
    m_state = kLoggedIn;
    StopLoginTimer();
    ResetLoginTimes();
    StartHeartTimer();
    StartSendCacheTimer();
    FireEvent(&IQuilletSessionEvent::OnLoginSucc);
}

void CQuilletSession::OnLoginFail(int32_t result) {
    LogError(u"！OnLoginFail, Svr拒绝大厅登录");
    LogTrace(u"QuilletSession::OnLoginFail result=%d", result);
    // The login timer keeps running: its next tick tries again while tries are left.
    m_state = kLoggedOut;
}

void CQuilletSession::OnNotifyLogout(uint32_t uin, uint32_t reason) {
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!manager) {
        LogError(u"QuilletSession::OnNotifyLogout no own-player manager to tell whose logout %u is, ignored", uin);
        return;
    }
    const uint32_t own = manager->GetUin();
    if (uin != own) {
        LogTrace(u"NotifyLogout 通知logout的对象不是我：%u，而是：%u", own, uin);
        return;
    }
    LogError(u"！NotifyLogout 我被T了");
    m_state = kLoggedOut;
    StopLoginTimer();
    ResetLoginTimes();
    StopHeartTimer();
    StopSendCacheTimer();
    GiveBackLongLink();
    FireEvent(&IQuilletSessionEvent::OnKicked, reason);
}

// The host counts its long-link users; the session is one of them while logged in.
void CQuilletSession::TakeLongLink() {
    if (!m_pHost) return;
    // The host clears every reference when its reconnect budget runs out, so one held from an
    // earlier login is given back and taken afresh rather than assumed or counted twice.
    if (m_holdsLongLink) m_pHost->ReduceLongLinkRefrence();
    (void)m_pHost->IncreaseLongLinkRefrence();  // the count it answers is the host's business
    m_holdsLongLink = true;
}

void CQuilletSession::GiveBackLongLink() {
    // Given back once: a second give-back would take another user's reference.
    if (!m_holdsLongLink || !m_pHost) return;
    m_pHost->ReduceLongLinkRefrence();
    m_holdsLongLink = false;
}

// --- The link -------------------------------------------------------------------------------------

void CQuilletSession::OnConnectSuccess() {
    LogTrace(u"OnConnectSuccess");
    if (m_loginRequested) (void)Login();
}

void CQuilletSession::OnDisconnect() {
    LogError(u"！OnDisconnect 服务器连接失败或断开");
    StopHeartTimer();
    StopLoginTimer();
    if (m_state == kLoggingIn || m_state == kLoggedIn) m_state = kLoggedOut;
}

// --- Pending requests -----------------------------------------------------------------------------

void CQuilletSession::AddOneCacheTask(const CacheTask* task) {
    if (!task) {
        LogError(u"！AddOneCacheTask, NULL");
        return;
    }
    if (!task->payload && task->length > 0) {
        LogError(u"QuilletSession::AddOneCacheTask msg:%d claims %u payload bytes but has none, dropped",
                 static_cast<int32_t>(task->messageId), task->length);
        return;
    }
    std::unique_ptr<PendingTask> copy(new (std::nothrow) PendingTask);
    if (!copy) {
        LogError(u"！AddOneCacheTask, out of memory");
        return;
    }
    copy->record = *task;
    copy->record.payload = nullptr;  // pointed at the copy when handed on
    try {
        const auto* bytes = static_cast<const uint8_t*>(task->payload);
        copy->payload.assign(bytes, bytes + task->length);
        m_pending.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return;  // dropped as the hall does
    }
    // Logged in with the timer resting (nothing waited at login), a new task would wait until the
    // next login; the timer takes it instead.
    if (m_state == kLoggedIn && !m_pendingTimerRunning) StartSendCacheTimer();
}

void CQuilletSession::OnSendCacheTimer() {
    if (!m_pHost || m_state != kLoggedIn) {
        LogError(u"！OnSendCacheTimer failed");
        // The next login success starts it again when tasks wait; meanwhile it would only log.
        StopSendCacheTimer();
        return;
    }
    if (m_pending.empty()) return;
    // Off the queue before the host sees it: the host may call back into the session.
    std::unique_ptr<PendingTask> task = std::move(m_pending.front());
    m_pending.pop_front();
    CacheTask record = task->record;
    record.payload = task->payload.empty() ? nullptr : task->payload.data();
    record.length = static_cast<uint32_t>(task->payload.size());
    m_pHost->AddOneCacheTask(&record);
}

// --- Timers ---------------------------------------------------------------------------------------

void CQuilletSession::OnInterval(uint32_t timerId) {
    switch (timerId) {
        case kLoginTimerId:
            OnLoginInterval();
            break;
        case kHeartTimerId:
            OnHeartInterval();
            break;
        case kPendingTimerId:
            OnSendCacheTimer();
            break;
        default:
            break;
    }
}

void CQuilletSession::OnLoginInterval() {
    const uint32_t now = tessaly2::GetTickCount();
    if (!AtLeastPassed(m_lastLoginAttempt, now, m_loginTimeoutSeconds * kMillisecondsPerSecond)) return;
    m_lastLoginAttempt = now;
    if (m_loginTimesLeft > 0) {
        (void)Login();
        return;
    }
    LogError(u"！OnLoginInterval LoginFailTimesLeft 0");
    m_state = kLoggedOut;
    StopLoginTimer();
    ResetLoginTimes();
    FireEvent(&IQuilletSessionEvent::OnLoginFail);
}

void CQuilletSession::OnHeartInterval() {
    if (!m_heart.handler || !m_pHost) return;
    const uint32_t now = tessaly2::GetTickCount();
    if (!AtLeastPassed(m_lastHeartbeat, now, m_heartIntervalSeconds * kMillisecondsPerSecond)) return;
    m_lastHeartbeat = now;
    LogTrace(u"<OnHeartInterval>发送心跳包：");
    (void)SendAgain(m_heart.handler, u"OnHeartInterval");
}

void CQuilletSession::StartLoginTimer() {
    if (!m_loginTimer) {
        LogError(u"！StartLoginTimer LoginInterval NULL");
        return;
    }
    const uint32_t now = tessaly2::GetTickCount();
    // A login soon after the previous attempt leaves a running timer alone; a stopped one (the
    // link dropped meanwhile) is started again, or that login would never be retried nor reported.
    if (m_loginTimerRunning && !AtLeastPassed(m_lastLoginAttempt, now, m_loginTimeoutSeconds * kMillisecondsPerSecond))
        return;
    LogTrace(u"<StartLoginTimer>启动Login定时器 time=%ds", m_loginTimeoutSeconds);
    m_lastLoginAttempt = now;
    m_loginTimerRunning =
        m_loginTimer->Start(m_loginTimeoutSeconds * kMillisecondsPerSecond, &m_timerSink, kLoginTimerId, nullptr) != 0;
}

void CQuilletSession::StopLoginTimer() {
    LogTrace(u"<StopLoginTimer>关闭登录Login定时器");
    if (m_loginTimer) m_loginTimer->Stop();
    m_loginTimerRunning = false;
}

void CQuilletSession::StartHeartTimer() {
    if (!m_heartTimer) {
        LogError(u"QuilletSession::StartHeartTimer no heartbeat timer");
        return;
    }
    LogTrace(u"<StartHeartTimer>time=%ds", m_heartIntervalSeconds);
    m_heartTimerRunning =
        m_heartTimer->Start(m_heartIntervalSeconds * kMillisecondsPerSecond, &m_timerSink, kHeartTimerId, nullptr) != 0;
}

void CQuilletSession::StopHeartTimer() {
    LogTrace(u"<StopHeartTimer>关闭Heart定时器");
    if (m_heartTimer) m_heartTimer->Stop();
    m_heartTimerRunning = false;
}

void CQuilletSession::StartSendCacheTimer() {
    if (!m_pendingTimer) {
        LogError(u"！StartSendCacheTimer SendCacheInterval NULL");
        return;
    }
    if (m_pending.empty()) {
        LogTrace(u"Have no cached proto");
        return;
    }
    m_pendingTimerRunning =
        m_pendingTimer->Start(kPendingPeriodMilliseconds, &m_timerSink, kPendingTimerId, nullptr) != 0;
}

void CQuilletSession::StopSendCacheTimer() {
    if (m_pendingTimer) m_pendingTimer->Stop();
    m_pendingTimerRunning = false;
}
