#pragma once
// The social link's shared protocol handlers, made once and handed out by name. Operations in
// slot order after ILogicObject's.
#include <cstdint>
#include <string>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandler;
class IQuilletProtocolHandlerHost;

constexpr uint32_t kQuilletCommonProtocolManagerClassId = 0x90aa;

class IQuilletCommonProtocolMananger : public ILogicObject {
public:
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // The handler entered under exactly this name (case-sensitive), or null.
    virtual IQuilletProtocolHandler* GetHandlerByName(std::u16string name) = 0;
    virtual ~IQuilletCommonProtocolMananger() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
