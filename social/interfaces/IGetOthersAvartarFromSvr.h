#pragma once
// Fetches other players' avatar profiles from the social server by UIN and keeps every profile
// received until Finalize. Made by class id by its user; it finds the social link through the
// social system root (global 0x301C). Answers come on IGetOthersAvartarFromSvrEvent through its
// producer part. Operations in slot order after ILogicObject's; then the destructor and the
// register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

struct AvatarProfileInfo;

constexpr uint32_t kGetOthersAvartarFromSvrClassId = 0x908b;

class IGetOthersAvartarFromSvr : public ILogicObject {
public:
    // Creates the avatar handler and registers it with the social link's handler host.
    virtual bool Initialize() = 0;
    // The cached profile (valid until Finalize), or null: then, unless uin is 0 or already asked
    // for, the request goes out and the profile comes as OnResponseAvatarProfile.
    virtual const AvatarProfileInfo* GetOthersAvartarInfo(uint32_t uin) = 0;
    virtual void Finalize() = 0;
    virtual ~IGetOthersAvartarFromSvr() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
