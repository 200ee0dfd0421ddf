#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

class IHostContext;

// An object that works against the hall: Init stores the host context and runs the register hook.
class ILogicObject : public IObject {
public:
    virtual int32_t Init(IHostContext* context) = 0;

protected:
    ~ILogicObject() = default;
};
