#pragma once
// Owner of every playmate object of the social system, one per UIN. Operations in slot order
// after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISNSPlaymate;

constexpr uint32_t kSNSPlaymateCollectionClassId = 0x9087;

class ISNSPlaymateCollection : public ILogicObject {
public:
    // A new playmate every call, not stored; null for UIN 0.
    virtual ISNSPlaymate* CreatePlaymate(uint32_t uin) = 0;
    virtual bool AddPlaymate(ISNSPlaymate* playmate) = 0;
    // Takes the playmate out without releasing it; null when absent.
    virtual ISNSPlaymate* RemovePlaymate(uint32_t uin) = 0;
    virtual void ReleasePlaymate(ISNSPlaymate* playmate) = 0;
    virtual ISNSPlaymate* FindPlaymate(uint32_t uin) = 0;
    virtual ~ISNSPlaymateCollection() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
