#include "platform/tessaly2/CConnectManagerStandIn.h"

#include <algorithm>

namespace tessaly2 {

namespace {
ManagerConnectObserver& Observer() {
    static ManagerConnectObserver observer;
    return observer;
}
}  // namespace

void SetManagerConnectObserver(ManagerConnectObserver observer) { Observer() = std::move(observer); }

bool CConnectManagerStandIn::SetServerList(const ConnectServerEntry* servers, int32_t count) {
    if (!servers || count < 1) return false;
    m_servers.assign(servers, servers + count);
    m_next = 0;
    return true;
}

bool CConnectManagerStandIn::ConnectServer(IBaseProtocolHandler* base, uint16_t* serverId) {
    if (!base || m_servers.empty()) return false;
    ConnectCall call{base, m_servers[m_next++ % m_servers.size()]};
    if (serverId) *serverId = call.server.serverId;
    m_detached.erase(std::remove(m_detached.begin(), m_detached.end(), base), m_detached.end());
    m_connects.push_back(call);
    if (Observer()) Observer()(*this, call);
    return true;
}

void CConnectManagerStandIn::DetachBase(IBaseProtocolHandler* base) {
    if (base) m_detached.push_back(base);
}

void CConnectManagerStandIn::Succeed(uint32_t delayMilliseconds) {
    if (m_connects.empty()) return;
    const ConnectCall call = m_connects.back();
    Schedule(delayMilliseconds, [this, call] {
        if (std::find(m_detached.begin(), m_detached.end(), call.base) != m_detached.end()) return;
        Producer().Fire(&IConnectManagerEvent::OnConnectSuccess, call.base, call.server.ipv4, kPort);
    });
}

void CConnectManagerStandIn::Fail(int32_t errorCode, uint32_t delayMilliseconds) {
    if (m_connects.empty()) return;
    const ConnectCall call = m_connects.back();
    Schedule(delayMilliseconds, [this, call, errorCode] {
        if (std::find(m_detached.begin(), m_detached.end(), call.base) != m_detached.end()) return;
        Producer().Fire(&IConnectManagerEvent::OnConnectFail, call.base, errorCode);
    });
}

}  // namespace tessaly2
