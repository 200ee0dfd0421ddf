#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's protocol-handler factory (host context operation 5): base connections of Ulvent.dll
// and protocol handlers of Wendrop.dll / Ulvent.dll, made by module file name and class id.
// Objects made here are released here, never with IObject::Release directly.
class IProtocolHandlerFactory {
public:
    // 0 and 1: operations the module does not use.
    virtual void Reserved0() = 0;
    virtual void Reserved1() = 0;
    virtual IObject* CreateBaseProtocolHandler(IObject* owner, const char16_t* moduleName, uint32_t classId) = 0;
    // flag is 0 at every call site; answers 1 when the object was one of this factory's.
    virtual int32_t ReleaseBaseProtocolHandler(IObject* connection, uint32_t flag) = 0;
    virtual IObject* CreateProtocolHandler(IObject* owner, const char16_t* moduleName, uint32_t classId) = 0;
    virtual int32_t ReleaseProtocolHandler(IObject* handler, uint32_t flag) = 0;

protected:
    ~IProtocolHandlerFactory() = default;
};
