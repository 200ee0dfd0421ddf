#pragma once
// One playmate group (group ids 1 to 4, -2 messenger friends), as the social root hands it out
// with ISNSSystem::GetPlaymateProvider. Operations in slot order after ILogicObject's; then the
// destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISNSPlaymate;
class ISNSPlaymateCollection;
struct GroupRecord;

constexpr uint32_t kSNSPlaymateProviderClassId = 0x907d;

class ISNSPlaymateProvider : public ILogicObject {
public:
    virtual bool Initialize(ISNSPlaymateCollection* collection, const GroupRecord* record) = 0;
    virtual void Uninitialize() = 0;
    virtual int16_t GetGroupId() = 0;
    virtual int32_t GetCount() = 0;
    virtual uint32_t GetUinAt(int32_t index) = 0;
    virtual int16_t GetOnlineCount() = 0;
    virtual ISNSPlaymate* GetPlaymateAt(int16_t index) = 0;
    virtual ISNSPlaymate* FindPlaymate(uint32_t uin) = 0;
    virtual const char16_t* GetName() = 0;
    virtual void RemovePlaymate(uint32_t uin) = 0;
    virtual bool AddPlaymate(uint32_t uin) = 0;
    virtual void Sort() = 0;
    virtual void SetSortMode(uint32_t mode) = 0;
    virtual void MoveToNewest(uint32_t uin) = 0;
    virtual void GetRankRange(uint16_t* low, uint16_t* high, uint32_t kind) = 0;
    virtual void SetGroupValue(uint16_t key, uint16_t value) = 0;
    virtual uint16_t GetGroupValue(uint16_t key) = 0;
    virtual ~ISNSPlaymateProvider() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
