#pragma once
#include "platform/sdk/ILogicObject.h"

// A logic object that connects to other global objects after Init.
class IGlobalLogicObject : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Finalize() = 0;

protected:
    ~IGlobalLogicObject() = default;
};
