/*
 * Sets up the clock, timer classes and handler factory for one test and takes them down again in
 * its destructor; LeftBehind lists what the test did not release. An installed context must
 * outlive the scope, since the destructor still calls it.
 */
#include "platform/wendrop/StandInNetworkScope.h"

#include <cstdio>

#include "platform/tessaly2/Tessaly2.h"
#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/Wendrop.h"

namespace wendrop {

StandInNetworkScope::StandInNetworkScope(uint32_t startTick) : m_clock(startTick) { tessaly2::RegisterClasses(); }

StandInNetworkScope::StandInNetworkScope(lumora::HostContext& context) : StandInNetworkScope() { Install(context); }

StandInNetworkScope::~StandInNetworkScope() {
    // Done first, so the context no longer has the factory when its catalogue is emptied.
    if (m_context) m_context->SetProtocolHandlerFactory(nullptr);
    SetRequestObserver({});
    SetConnectObserver({});
    ResetCatalogue();
    tessaly2::UnregisterClasses();
    TakeDiagnostics();
}

IProtocolHandlerFactory* StandInNetworkScope::Factory() { return GetProtocolHandlerFactory(); }

void StandInNetworkScope::Install(lumora::HostContext& context) {
    m_context = &context;
    context.SetProtocolHandlerFactory(Factory());
}

std::string LeftBehind() {
    std::string left;
    for (uint32_t classId : OutstandingClassIds()) {
        char line[64];
        // The longest line takes 43 characters with eight hex digits, so it fits the buffer.
        std::snprintf(line, sizeof line, "protocol object 0x%x never released; ", classId);
        left += line;
    }
    if (size_t timers = tessaly2::LiveTimerCount()) left += std::to_string(timers) + " timer(s) never released; ";
    return left;
}

}  // namespace wendrop
