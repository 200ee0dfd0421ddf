#pragma once
// Stand-in of the host-name lookup (class 0x4009001). What a name resolves to is a rule of the
// process (SetHostAddresses), set by the test or the hall program; a name without a rule gets no
// answer, as a lookup that hangs. A test may also answer the running lookup itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/IHostLookUp.h"
#include "platform/sdk/IHostLookUpEvent.h"
#include "platform/tessaly2/NetworkStandIn.h"

namespace tessaly2 {

class CHostLookUpStandIn final : public TNetworkStandIn<IHostLookUp, CHostLookUpStandIn, kHostLookUpClassId> {
public:
    bool Resolve(const char16_t* hostName) override;

    // Every name asked for, in order.
    const std::vector<std::u16string>& Names() const { return m_names; }
    // Answers the running lookup (addresses in network order; none is a failure) after delay.
    void Succeed(std::vector<uint32_t> addresses, uint32_t delayMilliseconds = 0);
    void Fail(uint32_t delayMilliseconds = 0);

private:
    std::vector<std::u16string> m_names;
};

// The answer to a host name, compared without regard to case: its addresses (none: the lookup
// fails) after a delay. Replaces an earlier rule of the name.
void SetHostAddresses(const std::u16string& hostName, std::vector<uint32_t> addresses, uint32_t delayMilliseconds = 0);
void ClearHostAddresses();

}  // namespace tessaly2
