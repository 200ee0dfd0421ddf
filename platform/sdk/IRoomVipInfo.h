#pragma once
// The VIP figures of another player as a game room knows him (class 0x1000013 of
// "CAAddins\Dunvel.dll"): made for one player, handed the four values of his player record, it
// answers his VIP and annual-fee icons, tooltips and links, and runs a link through the hall.
//
//   IRoomVipInfo* vip = nullptr;
//   if (CreateModuleObject(kRoomVipInfoModule, kRoomVipInfoClassId, vip) && vip->Initialize())
//       vip->SetPlayerValues(a, b, c, d);
#include <cstdint>

#include "platform/sdk/IObject.h"

constexpr const char16_t* kRoomVipInfoModule = u"CAAddins\\Dunvel.dll";
constexpr uint32_t kRoomVipInfoClassId = 0x1000013;

class IRoomVipInfo : public IObject {
public:
    virtual int32_t Initialize() = 0;  // 1 on success
    virtual void SetPlayerValues(int32_t value1, int32_t value2, int32_t value3, int32_t value4) = 0;
    // Null or empty when the player shows no such icon; owned by the object until its next call.
    virtual const char16_t* GetVipIconPath() = 0;
    virtual const char16_t* GetAnnualIconPath() = 0;
    // Texts into buffer (size in characters, terminator included); answer the length written.
    virtual int32_t GetVipTooltip(char16_t* buffer, int32_t size) = 0;
    virtual int32_t GetAnnualTooltip(char16_t* buffer, int32_t size) = 0;
    virtual int32_t GetVipUrl(char16_t* buffer, int32_t size, int32_t kind) = 0;
    virtual int32_t GetAnnualUrl(char16_t* buffer, int32_t size, int32_t kind) = 0;
    // Runs a link through the hall's command executor; 0 for an empty one.
    virtual int32_t ExecuteUrl(const char16_t* url) = 0;

protected:
    ~IRoomVipInfo() = default;
};
