#pragma once
// Asks the social server how much of the player's play currency is locked for a game and asks
// for it to be unlocked. Each kind of request has its own handler, its own list in flight keyed by
// (k5, k6, k2) and its own 100 ms tick that turns an unanswered request into a time-out event.
// Fires IUnLockBeanProxyEvent through its producer part. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class IQuilletProtocolHandlerHost;

constexpr uint32_t kUnLockBeanProxyClassId = 0x9095;

class IUnLockBeanProxy : public ILogicObject {
public:
    // The host is borrowed and must outlive Finalize; answers whether both handlers were
    // registered with it (false for a null host).
    virtual bool Initialize(IQuilletProtocolHandlerHost* host) = 0;
    virtual void Finalize() = 0;
    // True when the query went out or the same (k5, k6, k2) is already in flight; false without
    // the handler or without the own-player manager (the entry then times out).
    virtual bool QueryLockInfo(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5, uint16_t k6) = 0;
    // As QueryLockInfo, with the unlock handler and the unlock list.
    virtual bool RequestUnlock(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5, uint16_t k6) = 0;
    virtual ~IUnLockBeanProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
