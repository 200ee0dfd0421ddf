#pragma once
// The friends entry button of the hall main window (class 0x901b of "Idento.dll"). Operations in
// slot order after ILogicObject's, then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kGameFriendsEntryUIClassId = 0x901b;

class IGameFriendsEntryUI : public ILogicObject {
public:
    virtual int32_t Initialize() = 0;  // always 0
    virtual void Uninitialize() = 0;
    virtual void SetFriendCount(uint32_t count) = 0;
    virtual ~IGameFriendsEntryUI() = default;
    virtual int32_t OnRegister() = 0;
};
