#pragma once
// The social link in the stand-in hall program: once the own player is ready, the sample hall's
// social servers go into the hall's base data, the module's connect helper (0x90ab) is made on a
// stand-in base connection and asked to connect, and the address it tried and the outcome are
// told. Used by lumora-host and its scenario test.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/lumora/Hall.h"

namespace hallsvc {
class CBaseDataStandIn;
}

namespace link_host {

// Pumps the thread for up to `milliseconds`, or until `done` answers true.
using Pump = std::function<void(uint32_t milliseconds, const std::function<bool()>& done)>;

struct LinkRunResult {
    bool created = false;    // the module made the connect helper
    bool connected = false;  // the helper reported the link built
    std::string transcript;  // what the player's hall did, a line each (UTF-8)
};

// The hall folder's "Config\ServerList.ini" gives the base data's server lists; the hall's
// module entry and protocol-handler factory must be set.
LinkRunResult RunSocialLink(lumora::Hall& hall, hallsvc::CBaseDataStandIn& baseData, uint32_t runMilliseconds,
                            const Pump& pump);

}  // namespace link_host
