#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

struct UserVipInfo;

constexpr uint32_t kSelfVipInfoHelperClassId = 0x1000012;

// The own VIP record helper (class 0x1000012): the operations the own-player manager calls, in
// slot order as far as they reach. The rest of the interface comes with the helper itself.
class ISelfVipInfoHelper : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void GetVipInfoHelperIcon() = 0;
    virtual int32_t IsOwnPlayer() = 0;
    virtual uint32_t GetVipStatus() = 0;
    virtual uint32_t GetAnnualStatus() = 0;
    // Null or empty when the own player shows no VIP icon.
    virtual const char16_t* GetVipIconPath() = 0;
    virtual const char16_t* GetAnnualIconPath() = 0;
    virtual const char16_t* GetVipURL() = 0;
    virtual const char16_t* GetYearVipURL() = 0;
    virtual void OpenVipURL() = 0;
    virtual void OpenYearVipURL() = 0;
    virtual void ExecuteCommand(const char16_t* command) = 0;
    virtual int32_t GetGrowthValue() = 0;
    virtual int32_t GetVipExtraValue() = 0;
    virtual void SetVipInfo(const UserVipInfo* record) = 0;
    virtual void SetVipPair(const uint32_t* pair) = 0;
    // Further along the table in the full interface.
    virtual int32_t GetVipLevel() = 0;
    virtual ~ISelfVipInfoHelper() = default;
};
