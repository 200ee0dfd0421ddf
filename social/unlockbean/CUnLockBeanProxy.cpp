/*
 * Sends lock queries and unlock requests through two protocol handlers and reports their outcome
 * as events. Both run through the same code, each with its own Kind that holds the entries in
 * flight, the timer and the time-out. Send adds an entry, an answer with the same k5, k6 and k2
 * removes it through Settle, and OnTick ages the remaining ones until they time out. Initialize
 * has to bind the handlers first; without one, Send fails at once and leaves no entry.
 */
#include "social/unlockbean/CUnLockBeanProxy.h"

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "social/interfaces/LockInfo.h"
#include "social/unlockbean/LockedCurrencyWire.h"

namespace {

constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kQueryTimeoutKey = u"QueryLockInfoTimeout";
constexpr const char16_t* kUnlockTimeoutKey = u"ReqUnlockTimeout";
constexpr int32_t kTimedOut = -1;

}  // namespace

static_assert(sizeof(CUnLockBeanProxy::Pending) == 12, "an entry in flight is 12 bytes");

CUnLockBeanProxy::~CUnLockBeanProxy() = default;

// --- Start and end -------------------------------------------------------------------------------

bool CUnLockBeanProxy::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"UnLockBeanProxy::Initialize no handler host");
        return false;
    }
    m_host = host;
    // The time-outs are read here only, so a changed setting takes effect at the next Initialize.
    m_queries.timeoutTicks = ReadTimeout(kQueryTimeoutKey);
    m_unlocks.timeoutTicks = ReadTimeout(kUnlockTimeoutKey);

    auto bind = [&](auto& handler, uint32_t classId) {
        if (!CreateScopedHandler(kWendrop, classId, handler)) {
            LogError(u"UnLockBeanProxy::Initialize no handler 0x%x", classId);
            return false;
        }
        // A handler already at this host isn't inserted a second time.
        if (handler.Host() == host) return true;
        if (handler.InsertInto(host)) return true;
        LogError(u"UnLockBeanProxy::Initialize the host refused handler 0x%x", classId);
        return false;
    };
    // Both are bound before the results are combined, so a failure of the first doesn't keep the
    // second from being tried and logged.
    const bool query = bind(m_query, kQueryLockInfoHandlerClassId);
    const bool unlock = bind(m_unlock, kRequestUnlockHandlerClassId);
    return query && unlock;
}

void CUnLockBeanProxy::Finalize() {
    // The handlers leave the host while they are still held; after Reset there would be nothing
    // left to call LeaveHost on.
    m_query.LeaveHost();
    m_unlock.LeaveHost();
    m_query.Reset();
    m_unlock.Reset();
    m_host = nullptr;
}

int32_t CUnLockBeanProxy::ReadTimeout(const char16_t* key) {
    // Counted in timer ticks, not milliseconds. The default stands when there is no configuration
    // store.
    int32_t ticks = kDefaultTimeoutTicks;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetInt(kSection, key, &ticks, kDefaultTimeoutTicks);
    return ticks;
}

// --- Requests --------------------------------------------------------------------------------------

bool CUnLockBeanProxy::QueryLockInfo(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5, uint16_t k6) {
    return Send(m_queries, m_query, k1, k2, k3, k4, k5, k6);
}

bool CUnLockBeanProxy::RequestUnlock(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5, uint16_t k6) {
    return Send(m_unlocks, m_unlock, k1, k2, k3, k4, k5, k6);
}

template <class H>
bool CUnLockBeanProxy::Send(Kind& kind, ScopedHandler<H>& handler, uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4,
                            uint16_t k5, uint16_t k6) {
    if (!handler) {
        LogError(u"UnLockBeanProxy::%s no handler", kind.name);
        return false;
    }
    // k1, k3 and k4 aren't compared. While an entry with k2 = 2, k5 = 5, k6 = 6 is in flight, a
    // request that differs only in k3 returns true and sends nothing, and a time-out reports the
    // first one's k1.
    for (const Pending& entry : kind.pending)
        if (entry.k5 == k5 && entry.k6 == k6 && entry.k2 == k2) return true;  // the first one's answer serves both

    if (!kind.running) StartTimer(kind);
    Pending entry;
    entry.k1 = k1;
    entry.k5 = k5;
    entry.k6 = k6;
    entry.k2 = k2;
    // Entered before the send, so an answer that arrives during SendRequest finds its entry.
    kind.pending.push_back(entry);

    // Without the own player the entry stays and times out, so the caller hears of it either way.
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!manager) {
        LogError(u"UnLockBeanProxy::%s no own-player manager", kind.name);
        return false;
    }
    LockRequestRecord request;
    request.Set<LockRequestRecord::K5>(k5);
    request.Set<LockRequestRecord::K6>(k6);
    request.Set<LockRequestRecord::OwnUin>(manager->GetUin());
    request.Set<LockRequestRecord::K1>(k1);
    request.Set<LockRequestRecord::K2>(k2);
    request.Set<LockRequestRecord::K3>(k3);
    request.Set<LockRequestRecord::K4>(k4);
    if (!handler->SendRequest(request.data(), static_cast<uint32_t>(request.size()), kSendTimeoutMilliseconds)) {
        // A refused send is no success; the entry stays, as above, and times out.
        LogError(u"UnLockBeanProxy::%s the handler refused the request", kind.name);
        return false;
    }
    return true;
}

void CUnLockBeanProxy::StartTimer(Kind& kind) {
    // The interval is made once per kind and reused. If that fails, `running` stays false and the
    // next new request tries again.
    if (!kind.timer) {
        IInterval2* timer = nullptr;
        if (!CreateInterval(timer) || !timer) {
            LogError(u"UnLockBeanProxy::%s no interval: requests of this kind cannot time out", kind.name);
            return;
        }
        kind.timer.Reset(timer);
    }
    kind.timer->Stop();
    (void)kind.timer->Start(kTickMilliseconds, &m_intervalSink, kind.timerId, this);
    kind.running = true;
}

void CUnLockBeanProxy::StopTimerWhenIdle(Kind& kind) {
    if (!kind.pending.empty()) return;
    if (kind.timer) kind.timer->Stop();
    // Lets the next Send start the timer again, and makes OnTick ignore a tick that still comes
    // in.
    kind.running = false;
    LogTrace(kind.clearLine, 0);
}

// --- Answers and ticks -----------------------------------------------------------------------------

bool CUnLockBeanProxy::Settle(Kind& kind, uint16_t k5, uint16_t k6, uint16_t k2) {
    const size_t before = kind.pending.size();
    std::vector<Pending> kept;
    for (const Pending& entry : kind.pending)
        if (!(entry.k5 == k5 && entry.k6 == k6 && entry.k2 == k2)) kept.push_back(entry);
    kind.pending.swap(kept);
    // False means nothing was waiting for this answer, as when it comes after the time-out; the
    // callers then fire no event.
    return kind.pending.size() != before;
}

void CUnLockBeanProxy::OnQueryAnswer(const void* bytes, uint32_t length) {
    if (!bytes) return;
    LockAnswer answer;
    if (!ReadLockInfoAnswer(bytes, length, &answer)) {
        // The entry can't be identified from a short answer, so it stays in flight until it times
        // out.
        LogError(u"UnLockBeanProxy::OnQueryLockInfoResult an answer of %u bytes is too short", length);
        return;
    }
    if (Settle(m_queries, answer.k5, answer.k6, answer.k2)) {
        const LockInfo info = MakeLockInfo(answer);
        FireEvent(&IUnLockBeanProxyEvent::OnQueryLockInfoResult, &info);
    }
    // Runs after the event: if a listener sends a new query from it, the list is no longer empty
    // and the timer goes on.
    StopTimerWhenIdle(m_queries);
}

void CUnLockBeanProxy::OnUnlockAnswer(const void* bytes, uint32_t length) {
    if (!bytes) return;
    LockAnswer answer;
    if (!ReadUnlockAnswer(bytes, length, &answer)) {
        LogError(u"UnLockBeanProxy::OnRequestUnlockResult an answer of %u bytes is too short", length);
        return;
    }
    if (Settle(m_unlocks, answer.k5, answer.k6, answer.k2))
        FireEvent(&IUnLockBeanProxyEvent::OnRequestUnlockResult, answer.result, answer.k5, answer.k6, answer.k2,
                  answer.value);
    StopTimerWhenIdle(m_unlocks);
}

void CUnLockBeanProxy::OnTick(uint32_t timerId) {
    Kind* kind = timerId == kQueryTimerId ? &m_queries : timerId == kUnlockTimerId ? &m_unlocks : nullptr;
    if (!kind || !kind->running) return;
    std::vector<Pending> timedOut;
    std::vector<Pending> kept;
    for (Pending entry : kind->pending) {
        // With a time-out of 3, an entry starting at 0 is raised to 3 by three ticks and times out
        // on the fourth. The comparison is done in 64 bits, so a negative setting ends an entry on
        // its first tick.
        if (static_cast<int64_t>(entry.ticks) >= kind->timeoutTicks) {
            timedOut.push_back(entry);
        } else {
            ++entry.ticks;
            kept.push_back(entry);
        }
    }
    // The list and timer are settled before any event fires. A listener may then send the same
    // request again: it isn't taken for a duplicate, it restarts a stopped timer, and the loop
    // over `timedOut` isn't disturbed.
    kind->pending.swap(kept);
    StopTimerWhenIdle(*kind);
    auto event = kind == &m_queries ? &IUnLockBeanProxyEvent::OnQueryLockInfoTimeout
                                    : &IUnLockBeanProxyEvent::OnRequestUnlockTimeout;
    for (const Pending& entry : timedOut) FireEvent(event, entry.k1, entry.k5, entry.k6, entry.k2, kTimedOut);
}
