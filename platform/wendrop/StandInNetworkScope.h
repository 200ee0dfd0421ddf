#pragma once
// What a test of module code that uses timers and servers sets up: a manual clock, the Tessaly2
// classes in the Kelmar2 catalogue, and the stand-in protocol-handler factory in the hall's host
// context; and the check of what such a test left behind. When the scope goes, the factory leaves
// the context and the catalogue, the observers and the diagnostics are back as they were. With
// HallTest:
//
//   wendrop::StandInNetworkScope network{Hall().Context()};   // a fixture member
//   void SetUp() override {
//       HallTest::SetUp();
//       AddTeardownCheck(wendrop::LeftBehind);
//   }
//
// Without a hall (the stand-ins' own tests), or to install the factory later: the default scope
// and Install.
#include <cstdint>
#include <string>

#include "platform/lumora/HostContext.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/tessaly2/Clock.h"

namespace wendrop {

class StandInNetworkScope {
public:
    explicit StandInNetworkScope(uint32_t startTick = static_cast<uint32_t>(tessaly2::ManualClock::kDefaultStartTick));
    explicit StandInNetworkScope(lumora::HostContext& context);
    ~StandInNetworkScope();
    StandInNetworkScope(const StandInNetworkScope&) = delete;
    StandInNetworkScope& operator=(const StandInNetworkScope&) = delete;

    tessaly2::ManualClock& Clock() { return *m_clock; }
    IProtocolHandlerFactory* Factory();
    // Hands the factory to the context until the scope goes.
    void Install(lumora::HostContext& context);

private:
    tessaly2::ScopedManualClock m_clock;
    lumora::HostContext* m_context = nullptr;
};

// "" when every handler, connection and timer was given back; else what was not.
std::string LeftBehind();

}  // namespace wendrop
