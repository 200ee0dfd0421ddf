#pragma once
// Stand-in of the IP-pair connector (class 0x400b006). It records every prepared and started
// attempt; the outcome of a started one is given by the test (Succeed, Fail) or by the observer
// the hall program installs (its scenario), and reaches the sinks from the pump.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/IhostIPPairConnector.h"
#include "platform/sdk/IhostIPPairConnectorEvent.h"
#include "platform/tessaly2/NetworkStandIn.h"

namespace tessaly2 {

class CIPPairConnectorStandIn final
    : public TNetworkStandIn<IhostIPPairConnector, CIPPairConnectorStandIn, kHostIPPairConnectorClassId> {
public:
    // The port a connection gets when Connect names none.
    static constexpr uint16_t kDefaultPort = 443;

    struct Attempt {
        uint32_t handle = 0;
        std::u16string addressText;
        uint16_t port = 0;
        IBaseProtocolHandler* base = nullptr;
        uint32_t timeoutMilliseconds = 0;
        int32_t startMode = 0;
        bool started = false;
    };

    uint32_t Connect(const char16_t* addressText, uint16_t port, IBaseProtocolHandler* base,
                     uint32_t timeoutMilliseconds) override;
    bool Start(int32_t mode, uint32_t handle) override;

    const std::vector<Attempt>& Attempts() const { return m_attempts; }
    size_t StartedCount() const;
    // Reports the newest started attempt connected or failed after the delay.
    void Succeed(uint32_t delayMilliseconds = 0);
    void Fail(int32_t errorCode, uint32_t delayMilliseconds = 0);

private:
    const Attempt* NewestStarted() const;

    std::vector<Attempt> m_attempts;
    uint32_t m_lastHandle = 0;
};

// Told of every started attempt (the hall program's scenario answers it); empty clears it.
using PairConnectObserver =
    std::function<void(CIPPairConnectorStandIn& connector, const CIPPairConnectorStandIn::Attempt&)>;
void SetPairConnectObserver(PairConnectObserver observer);

// Told of each success just before the connector reports it, with the connection it built and the
// address it reached (the stand-in connections of Wendrop.dll then count as connected); empty
// clears it.
using PairConnectedHook = std::function<void(IBaseProtocolHandler* base, uint32_t ipv4, uint16_t port)>;
void SetPairConnectedHook(PairConnectedHook hook);

// The IPv4 value, in network order, of a dotted text; 0 when it is not one.
uint32_t ParseDottedAddress(const std::u16string& text);

}  // namespace tessaly2
