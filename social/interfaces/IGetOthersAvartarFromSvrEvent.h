#pragma once
// Events of IGetOthersAvartarFromSvr, in slot order.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct AvatarProfileInfo;

class IGetOthersAvartarFromSvrEvent : public IEvent {
public:
    // profile: the cached copy, valid until the object's Finalize.
    virtual void OnResponseAvatarProfile(const AvatarProfileInfo* profile) = 0;
    // uin: the answer's responding UIN; result: the server's result word.
    virtual void OnResponseAvatarProfileFail(uint32_t uin, uint32_t result) = 0;

protected:
    ~IGetOthersAvartarFromSvrEvent() = default;
};
