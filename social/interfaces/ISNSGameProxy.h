#pragma once
// The social user interface's link between the games and the relationship manager (class
// 0x9085). The social builder makes it on the first relationship move the root is asked for.
// Operations in slot order after ILogicObject's; later operations of the social user interface
// go after Uninitialize.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISNSRelationshipManager;

constexpr uint32_t kSNSGameProxyClassId = 0x9085;

class ISNSGameProxy : public ILogicObject {
public:
    // Keeps the manager (borrowed); true when one was given and the own brief record was read.
    virtual bool Initialize(ISNSRelationshipManager* relationshipManager) = 0;
    // Leaves the events Initialize subscribed to.
    virtual void Uninitialize() = 0;
    virtual ~ISNSGameProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
