#pragma once
// What a test of module code that uses timers and servers sets up: a manual clock, the Tessaly2
// classes in the Kelmar2 catalogue, and the stand-in protocol-handler factory; and the check of
// what such a test left behind. With HallTest:
//
//   wendrop::StandInNetworkScope network;   // a fixture member
//   void SetUp() override {
//       HallTest::SetUp();
//       Hall().Context().SetProtocolHandlerFactory(network.Factory());
//       AddTeardownCheck(wendrop::LeftBehind);
//   }
#include <string>

#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/tessaly2/Clock.h"

namespace wendrop {

class StandInNetworkScope {
public:
    StandInNetworkScope();
    ~StandInNetworkScope();
    StandInNetworkScope(const StandInNetworkScope&) = delete;
    StandInNetworkScope& operator=(const StandInNetworkScope&) = delete;

    tessaly2::ManualClock& Clock() { return *m_clock; }
    IProtocolHandlerFactory* Factory();

private:
    tessaly2::ScopedManualClock m_clock;
};

// "" when every handler, connection and timer was given back; else what was not.
std::string LeftBehind();

}  // namespace wendrop
