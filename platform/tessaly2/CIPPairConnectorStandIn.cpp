#include "platform/tessaly2/CIPPairConnectorStandIn.h"

namespace tessaly2 {

namespace {
PairConnectObserver& Observer() {
    static PairConnectObserver observer;
    return observer;
}
PairConnectedHook& ConnectedHook() {
    static PairConnectedHook hook;
    return hook;
}
}  // namespace

void SetPairConnectObserver(PairConnectObserver observer) { Observer() = std::move(observer); }

void SetPairConnectedHook(PairConnectedHook hook) { ConnectedHook() = std::move(hook); }

uint32_t ParseDottedAddress(const std::u16string& text) {
    uint32_t value = 0;
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part && (at >= text.size() || text[at++] != u'.')) return 0;
        uint32_t number = 0;
        size_t digits = 0;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && digits < 4) {
            number = number * 10 + (text[at++] - u'0');
            ++digits;
        }
        if (!digits || number > 255) return 0;
        value |= number << (8 * part);  // the first part is the lowest byte: network order in memory
    }
    return at == text.size() ? value : 0;
}

uint32_t CIPPairConnectorStandIn::Connect(const char16_t* addressText, uint16_t port, IBaseProtocolHandler* base,
                                          uint32_t timeoutMilliseconds) {
    if (!addressText || !base) return 0;
    Attempt attempt;
    attempt.handle = ++m_lastHandle;
    attempt.addressText = addressText;
    attempt.port = port;
    attempt.base = base;
    attempt.timeoutMilliseconds = timeoutMilliseconds;
    m_attempts.push_back(attempt);
    return attempt.handle;
}

bool CIPPairConnectorStandIn::Start(int32_t mode, uint32_t handle) {
    for (Attempt& attempt : m_attempts) {
        if (attempt.handle != handle || attempt.started) continue;
        attempt.started = true;
        attempt.startMode = mode;
        if (Observer()) Observer()(*this, attempt);
        return true;
    }
    return false;
}

size_t CIPPairConnectorStandIn::StartedCount() const {
    size_t count = 0;
    for (const Attempt& attempt : m_attempts) count += attempt.started ? 1 : 0;
    return count;
}

const CIPPairConnectorStandIn::Attempt* CIPPairConnectorStandIn::NewestStarted() const {
    for (auto it = m_attempts.rbegin(); it != m_attempts.rend(); ++it)
        if (it->started) return &*it;
    return nullptr;
}

void CIPPairConnectorStandIn::Succeed(uint32_t delayMilliseconds) {
    const Attempt* started = NewestStarted();
    if (!started) return;
    Attempt attempt = *started;
    Schedule(delayMilliseconds, [this, attempt] {
        const uint16_t port = attempt.port ? attempt.port : kDefaultPort;
        const uint32_t ipv4 = ParseDottedAddress(attempt.addressText);
        if (ConnectedHook()) ConnectedHook()(attempt.base, ipv4, port);
        Producer().Fire(&IhostIPPairConnectorEvent::OnConnectSuccess, attempt.base, attempt.handle,
                        attempt.addressText.c_str(), ipv4, port);
    });
}

void CIPPairConnectorStandIn::Fail(int32_t errorCode, uint32_t delayMilliseconds) {
    const Attempt* started = NewestStarted();
    if (!started) return;
    Attempt attempt = *started;
    Schedule(delayMilliseconds, [this, attempt, errorCode] {
        Producer().Fire(&IhostIPPairConnectorEvent::OnConnectFail, attempt.base, attempt.handle, errorCode);
    });
}

}  // namespace tessaly2
