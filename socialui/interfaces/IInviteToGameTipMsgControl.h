#pragma once
// The invite-to-game tips' filter (class 0x907f): passes the social tip records of types 0 and 1
// on to its event (IInviteToGameTipMsgControlEvent), which the display listens to. Operations in
// slot order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

struct SNSSysMessageInfo;

constexpr uint32_t kInviteToGameTipMsgControlClassId = 0x907f;

class IInviteToGameTipMsgControl : public ILogicObject {
public:
    virtual int32_t Initialize() = 0;  // answers 1
    // Fires a non-null record of type 0 or 1; ignores any other.
    virtual void OnSNSSysMessage(const SNSSysMessageInfo* record) = 0;
    virtual void Uninitialize() = 0;
    virtual ~IInviteToGameTipMsgControl() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};

class IInviteToGameTipMsgControlEvent : public IEvent {
public:
    // The record lives only for the call.
    virtual void OnInviteToGameTipMessage(const SNSSysMessageInfo* record) = 0;

protected:
    ~IInviteToGameTipMsgControlEvent() = default;
};
