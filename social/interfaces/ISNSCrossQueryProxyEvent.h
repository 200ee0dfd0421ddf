#pragma once
#include "platform/sdk/IEvent.h"

// Events of the cross-server query proxy: none yet. The proxy's answers reach the cross query
// through the shared cross-server handler, not through the proxy.
class ISNSCrossQueryProxyEvent : public IEvent {
protected:
    ~ISNSCrossQueryProxyEvent() = default;
};
