#pragma once
// Gets a base connection connected to a server taken from the hall's base data, and reports the
// outcome on IFrontSvrConnectHelperEvent through the producer part. Operations in slot order
// after ILogicObject's.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IBaseProtocolHandler;

constexpr uint32_t kFrontSvrConnectHelperClassId = 0x9078;
constexpr uint32_t kQuilletConnectHelperClassId = 0x90ab;

class IFrontSvrConnectHelper : public ILogicObject {
public:
    virtual bool Initialize(uint32_t frontType) = 0;
    // True when a connection is under way or waits for the server list or an address.
    virtual bool MakeConnection(IBaseProtocolHandler* base) = 0;
    virtual void Finalize() = 0;
    virtual ~IFrontSvrConnectHelper() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
