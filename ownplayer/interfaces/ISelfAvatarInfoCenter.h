#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSelfAvatarInfoCenterGlobalId = 0x70008;

// The own avatar info centre (global 0x70008).
class ISelfAvatarInfoCenter : public ILogicObject {
public:
    virtual int32_t Initialize() = 0;
    virtual void Finalize() = 0;
    // record: the 3668-byte avatar part of the avatar profile.
    virtual void SetAvatarInfo(const void* record) = 0;
    virtual int32_t GetAvatarInfo(const void** out) = 0;
    virtual ~ISelfAvatarInfoCenter() = default;
};
