#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct BaseIdentoInfo;
struct AvatarChangeAnswer;

// The one sink of the personal-resource client; the client calls it directly.
class IPersonalResourceServerInfoManagerEvent : public IEvent {
public:
    virtual void OnStateValue(uint32_t value) = 0;
    // result 0 with the first successful detail answer; 0x10001 with an empty record on a refresh time-out.
    virtual void OnDetailIdento(uint32_t result, const BaseIdentoInfo* record) = 0;
    virtual void OnResourceInfoUpdated() = 0;
    virtual void OnBaseInfo() = 0;
    virtual void OnSaveAvatarInfo(uint32_t result, uint32_t sentMask, const AvatarChangeAnswer* answer) = 0;
    virtual void OnResourceResult(uint32_t result) = 0;
    virtual void OnResourceInfoNotified(uint32_t sex) = 0;
    // list of `length` bytes: count (i16) at 0, records of 7228 bytes from 4.
    virtual void OnSystemMessages(const void* list, uint32_t length) = 0;
    virtual void OnOnlineState(uint32_t value) = 0;

protected:
    ~IPersonalResourceServerInfoManagerEvent() = default;
};
