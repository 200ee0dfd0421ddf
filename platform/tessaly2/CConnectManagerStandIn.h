#pragma once
// Stand-in of the connect manager (class 0x400b00a). It keeps the server list it was given and
// picks its servers in turn; the outcome of a connect is given by the test (Succeed, Fail) or by
// the observer the hall program installs, and reaches the sinks from the pump.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/IConnectManager.h"
#include "platform/sdk/IConnectManagerEvent.h"
#include "platform/tessaly2/NetworkStandIn.h"

namespace tessaly2 {

class CConnectManagerStandIn final
    : public TNetworkStandIn<IConnectManager, CConnectManagerStandIn, kConnectManagerClassId> {
public:
    static constexpr uint16_t kPort = 443;

    struct ConnectCall {
        IBaseProtocolHandler* base = nullptr;
        ConnectServerEntry server;
    };

    bool SetServerList(const ConnectServerEntry* servers, int32_t count) override;
    void Prepare() override { ++m_prepares; }
    bool ConnectServer(IBaseProtocolHandler* base, uint16_t* serverId) override;
    void EndConnect() override { ++m_endConnects; }
    void DetachBase(IBaseProtocolHandler* base) override;

    const std::vector<ConnectServerEntry>& Servers() const { return m_servers; }
    const std::vector<ConnectCall>& Connects() const { return m_connects; }
    const std::vector<IBaseProtocolHandler*>& Detached() const { return m_detached; }
    int PrepareCount() const { return m_prepares; }
    int EndConnectCount() const { return m_endConnects; }
    // Reports the newest connect built or failed after the delay (nothing once its base was
    // detached).
    void Succeed(uint32_t delayMilliseconds = 0);
    void Fail(int32_t errorCode, uint32_t delayMilliseconds = 0);

private:
    std::vector<ConnectServerEntry> m_servers;
    std::vector<ConnectCall> m_connects;
    std::vector<IBaseProtocolHandler*> m_detached;
    size_t m_next = 0;
    int m_prepares = 0;
    int m_endConnects = 0;
};

// Told of every accepted ConnectServer (the hall program's scenario answers it); empty clears it.
using ManagerConnectObserver =
    std::function<void(CConnectManagerStandIn& manager, const CConnectManagerStandIn::ConnectCall&)>;
void SetManagerConnectObserver(ManagerConnectObserver observer);

}  // namespace tessaly2
