#pragma once
// Events of the locked-currency proxy (IUnLockBeanProxy), in slot order. Keys are the request's
// own words; a time-out's last argument is always -1. The record is valid during the call.
#include <cstdint>

#include "platform/sdk/IEvent.h"

struct LockInfo;

class IUnLockBeanProxyEvent : public IEvent {
public:
    virtual void OnQueryLockInfoResult(const LockInfo* info) = 0;
    virtual void OnQueryLockInfoTimeout(uint16_t k1, uint16_t k5, uint16_t k6, uint16_t k2, int32_t minusOne) = 0;
    virtual void OnRequestUnlockResult(uint16_t result, uint16_t k5, uint16_t k6, uint16_t k2, uint32_t value) = 0;
    virtual void OnRequestUnlockTimeout(uint16_t k1, uint16_t k5, uint16_t k6, uint16_t k2, int32_t minusOne) = 0;

protected:
    ~IUnLockBeanProxyEvent() = default;
};
