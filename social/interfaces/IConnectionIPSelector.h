#pragma once
// Which social-server address to try next. Addresses found by host-name lookup come first; the
// addresses of the hall's base data are handed out in a shuffled order, over and over. A request
// that has to wait for a lookup is answered later on IConnectionIPSelectorEvent, through the
// producer part. Operations in slot order after ILogicObject's.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kQuilletConnIPSelectorClassId = 0x90ad;

class IConnectionIPSelector : public ILogicObject {
public:
    // An address now (true), or false: the answer follows as an event.
    virtual bool GetConnectIP(std::u16string& address) = 0;
    // addresses: dotted IPv4 texts; hostNames: looked up one after another when lookupOn.
    // False when both lists are empty.
    virtual bool Initialize(const std::vector<std::u16string>& addresses, const std::vector<std::u16string>& hostNames,
                            bool lookupOn, uint32_t lookupTimeoutSeconds) = 0;
    virtual bool Finalize() = 0;
    virtual ~IConnectionIPSelector() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
