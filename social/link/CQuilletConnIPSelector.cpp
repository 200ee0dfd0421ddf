#include "social/link/CQuilletConnIPSelector.h"

#include <algorithm>
#include <limits>

#include "social/link/AddressList.h"

namespace {
constexpr const char16_t* kLookupModule = u"Tessaly2.dll";
}  // namespace

// --- One listener ------------------------------------------------------------------------------------

bool CQuilletConnIPSelector::HasListener() const { return SinkCount() > 0 || !m_weakListener.expired(); }

void CQuilletConnIPSelector::AddEventSink(IEvent* sink, uint32_t cookie) {
    if (HasListener()) {
        LogError(u"QuilletConnIPSelector::AddEventSink a listener is registered already, ignored");
        return;
    }
    Producer::AddEventSink(sink, cookie);
}

void CQuilletConnIPSelector::RemoveEventSink(IEvent* sink) {
    if (!HasListener()) return;
    Producer::RemoveEventSink(sink);
}

void CQuilletConnIPSelector::AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) {
    if (HasListener()) {
        LogError(u"QuilletConnIPSelector::AddWeakEventSink a listener is registered already, ignored");
        return;
    }
    const size_t before = WeakSinkCount();
    Producer::AddWeakEventSink(sink, cookie);
    if (WeakSinkCount() > before) m_weakListener = sink;  // taken (of our event interface, alive)
}

void CQuilletConnIPSelector::RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) {
    if (!HasListener()) return;
    const boost::shared_ptr<IEvent> strong = sink.lock();
    Producer::RemoveWeakEventSink(sink);
    if (strong && strong == m_weakListener.lock()) m_weakListener.reset();
}

// --- Initialisation ----------------------------------------------------------------------------------

bool CQuilletConnIPSelector::Initialize(const std::vector<std::u16string>& addresses,
                                        const std::vector<std::u16string>& hostNames, bool lookupOn,
                                        uint32_t lookupTimeoutSeconds) {
    // Lookup states 1 and 2 are final for the object's life: a second set of lists would mix with
    // the first one's lookups. The connect helper makes a fresh selector instead.
    if (m_initialized) {
        LogError(u"QuilletConnIPSelector::Initialize called a second time, ignored");
        return false;
    }
    m_initialized = true;
    m_lookupTimeoutSeconds = lookupTimeoutSeconds;
    m_lookupOn = lookupOn;
    LogTrace(u"QuilletConnIPSelector::Initialize lookupOn=%d timeout=%u s", lookupOn ? 1 : 0, lookupTimeoutSeconds);

    StoreOriginalIPList(addresses);

    if (m_lookupOn && !hostNames.empty()) {
        m_hostNames = hostNames;
        social::ShuffleUniformly(m_hostNames);
        LogTrace(u"QuilletConnIPSelector::Initialize host names: %s", social::JoinForLog(m_hostNames).c_str());
        if (CreateLookupObjects()) (void)StartNextLookup();  // state 2 at once when no name can be asked
    }
    return !m_listedAddresses.empty() || !m_hostNames.empty();
}

void CQuilletConnIPSelector::StoreOriginalIPList(const std::vector<std::u16string>& addresses) {
    if (addresses.empty()) {
        LogError(u"StoreOriginalIPList 原始域名列表为空,请检查配置");  // text as the hall logs it
        return;
    }
    m_listedAddresses = addresses;
    social::SortUnique(m_listedAddresses);
    social::ShuffleUniformly(m_listedAddresses);
    LogTrace(u"QuilletConnIPSelector::StoreOriginalIPList listed addresses: %s",
             social::JoinForLog(m_listedAddresses).c_str());
}

bool CQuilletConnIPSelector::CreateLookupObjects() {
    IHostLookUp* lookup = nullptr;
    if (!CreateObjectByFactory(kLookupModule, kHostLookUpClassId, lookup) || !lookup) {
        LogError(u"QuilletConnIPSelector::CreateLookupObjects the host-name lookup could not be created, lookups off");
        return false;
    }
    m_lookup.Reset(lookup);
    if (!m_lookupSubscription.Observe(m_lookup.get())) {
        LogError(u"QuilletConnIPSelector::CreateLookupObjects the host-name lookup has no event producer, lookups off");
        m_lookup.Reset();
        return false;
    }
    ITimeout2* timer = nullptr;
    if (!CreateTimeout(timer) || !timer) {
        LogError(u"QuilletConnIPSelector::CreateLookupObjects the lookup timer could not be created, lookups off");
        m_lookupSubscription.Reset();
        m_lookup.Reset();
        return false;
    }
    m_lookupTimer.Reset(timer);
    return true;
}

// --- Lookups -----------------------------------------------------------------------------------------

uint32_t CQuilletConnIPSelector::LookupTimeoutMilliseconds() const {
    const uint64_t milliseconds = static_cast<uint64_t>(m_lookupTimeoutSeconds) * 1000u;
    return static_cast<uint32_t>(std::min<uint64_t>(milliseconds, std::numeric_limits<uint32_t>::max()));
}

bool CQuilletConnIPSelector::StartNextLookup() {
    while (m_lookup && m_nextHostNameIndex < m_hostNames.size()) {
        const std::u16string name = m_hostNames[m_nextHostNameIndex++];
        LogTrace(u"QuilletConnIPSelector::StartNextLookup looking up %s", name.c_str());
        // A name the lookup refuses (an empty one) gets no event: the next is asked at once
        // rather than after a whole time-out.
        if (!m_lookup->Resolve(name.c_str())) {
            LogError(u"QuilletConnIPSelector::StartNextLookup the lookup refused \"%s\", next name", name.c_str());
            continue;
        }
        m_lookupState = kRunning;
        if (m_lookupTimer)
            (void)m_lookupTimer->Start(LookupTimeoutMilliseconds(), &m_timerSink, kLookupTimerId, nullptr);
        return true;
    }
    LogTrace(u"QuilletConnIPSelector::StartNextLookup no host name left");
    m_lookupState = kFailed;
    return false;
}

void CQuilletConnIPSelector::OnNameFailed() {
    if (!StartNextLookup()) AnswerWaitingRequests();
}

void CQuilletConnIPSelector::OnLookUpSuccess(const uint32_t* addresses, uint32_t count) {
    // Only the running lookup counts: the first answer wins and a failed selector stays failed.
    if (m_lookupState != kRunning) {
        LogTrace(u"QuilletConnIPSelector::OnLookUpSuccess state %d, answer ignored", m_lookupState);
        return;
    }
    if (!addresses || count == 0) {
        LogError(u"QuilletConnIPSelector::OnLookUpSuccess an answer without addresses (%u), taken as a failure", count);
        OnNameFailed();
        return;
    }
    m_lookupState = kAnswered;
    if (!m_lookedUpAddresses.empty()) return;
    for (uint32_t i = 0; i < count; ++i) m_lookedUpAddresses.push_back(social::Ipv4Text(addresses[i]));
    social::SortUnique(m_lookedUpAddresses);
    social::ShuffleUniformly(m_lookedUpAddresses);
    for (const std::u16string& address : m_lookedUpAddresses) {
        LogTrace(u"QuilletConnIPSelector::OnLookUpSuccess looked-up address %s", address.c_str());
        // No address is offered twice: the looked-up one is used, the listed one goes.
        auto listed = std::find(m_listedAddresses.begin(), m_listedAddresses.end(), address);
        if (listed != m_listedAddresses.end()) {
            m_listedAddresses.erase(listed);
            LogTrace(u"QuilletConnIPSelector::OnLookUpSuccess %s removed from the listed addresses", address.c_str());
        }
    }
    AnswerWaitingRequests();
}

void CQuilletConnIPSelector::OnLookUpFail() {
    if (m_lookupState != kRunning) {
        LogTrace(u"QuilletConnIPSelector::OnLookUpFail state %d, ignored", m_lookupState);
        return;
    }
    LogError(u"QuilletConnIPSelector::OnLookUpFail host name %u of %u failed", m_nextHostNameIndex,
             static_cast<uint32_t>(m_hostNames.size()));
    OnNameFailed();
}

void CQuilletConnIPSelector::OnTimeout(uint32_t timerId) {
    // The timer is left running when an answer comes; that tick finds the state moved on.
    if (timerId != kLookupTimerId || m_lookupState != kRunning) return;
    LogError(u"QuilletConnIPSelector::OnTimeout host name %u of %u timed out", m_nextHostNameIndex,
             static_cast<uint32_t>(m_hostNames.size()));
    OnNameFailed();
}

// --- Handing out -------------------------------------------------------------------------------------

bool CQuilletConnIPSelector::GetConnectIP(std::u16string& address) {
    if (m_lookupState == kAnswered && m_nextLookedUpIndex < m_lookedUpAddresses.size()) {
        address = m_lookedUpAddresses[m_nextLookedUpIndex++];
        LogTrace(u"QuilletConnIPSelector::GetConnectIP looked-up address %s", address.c_str());
        return true;
    }
    if (m_lookupState == kRunning) {
        ++m_waitingRequests;
        LogTrace(u"QuilletConnIPSelector::GetConnectIP a lookup runs, %d request(s) waiting", m_waitingRequests);
        return false;
    }
    if (!m_listedAddresses.empty()) {
        address = m_listedAddresses[m_handOutCounter % m_listedAddresses.size()];
        ++m_handOutCounter;
        LogTrace(u"QuilletConnIPSelector::GetConnectIP listed address %s", address.c_str());
        return true;
    }
    LogError(u"IP选取流程：无法返回IP，原始IP列表初始化错误");
    // A listener that asks again from inside the event would otherwise recurse without end.
    if (m_failEventDepth >= kMaxNestedFailEvents) {
        LogError(u"QuilletConnIPSelector::GetConnectIP asked again inside OnGetIPFail %d times, no further event",
                 m_failEventDepth);
        return false;
    }
    const boost::shared_ptr<IObject> self = GetSelfRef();  // a shared selector outlives the handler
    ++m_failEventDepth;
    FireEvent(&IConnectionIPSelectorEvent::OnGetIPFail);
    --m_failEventDepth;
    return false;
}

void CQuilletConnIPSelector::AnswerWaitingRequests() {
    // An answer's handler may ask for addresses itself; the outer loop goes on with the count.
    if (m_answering) return;
    m_answering = true;
    const boost::shared_ptr<IObject> self = GetSelfRef();
    // Outside state 3 GetConnectIP never adds a waiting request, so each round takes one off; the
    // state check keeps the loop finite whatever a handler does.
    while (m_waitingRequests > 0 && m_lookupState != kRunning) {
        std::u16string address;
        const bool got = GetConnectIP(address);
        --m_waitingRequests;
        if (got) {
            const std::u16string* text = &address;
            FireEvent(&IConnectionIPSelectorEvent::OnGetOneIPSucc, text);
        }
    }
    m_answering = false;
}

// --- Finalisation ------------------------------------------------------------------------------------

bool CQuilletConnIPSelector::Finalize() {
    LogTrace(u"QuilletConnIPSelector::Finalize");
    m_lookupSubscription.Reset();
    m_lookup.Reset();
    m_lookupTimer.Reset();  // stopped first
    // A lookup cut off here never ends: later requests go to the listed addresses instead of
    // waiting for an answer that cannot come.
    if (m_lookupState == kRunning) {
        m_lookupState = kNotStarted;
        m_waitingRequests = 0;
    }
    return true;
}
