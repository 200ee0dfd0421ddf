#pragma once
// Stand-in of the hall object (global 0x301E) that the whole-profile request carries to the
// handlers of Wendrop.dll. The module only passes it on, so it does nothing but be there.
#include <cstdint>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/sdk/IPersonalResourceProtocols.h"

namespace hallsvc {

using ::kHallObjectGlobalId;

class CHallObjectStandIn final : public TServiceObject<IObject> {
public:
    CHallObjectStandIn() : TServiceObject(kHallObjectGlobalId) {}
};

}  // namespace hallsvc
