#pragma once
// The social user interface's tip messages (class 0x907e): invitations and relationship changes
// shown to the player. Operations in slot order after ILogicObject's; later operations of the
// social user interface go after Uninitialize.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISNSCrossQuery;

constexpr uint32_t kSNSSysMsgManagerClassId = 0x907e;

class ISNSSysMsgManager : public ILogicObject {
public:
    // Keeps the cross query (borrowed) and its relationship manager; true when the cross query
    // gave one. The tip controls are made either way.
    virtual bool Initialize(ISNSCrossQuery* crossQuery) = 0;
    // Leaves the cross query's and the manager's events and releases the tip controls.
    virtual void Uninitialize() = 0;
    virtual ~ISNSSysMsgManager() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
