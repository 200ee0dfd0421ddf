#pragma once
// The relationship-change tips' filter (class 0x9082): passes the social tip records of types 2 to
// 11 on to its event (IChangeRelationMagControlEvent), which the display listens to. Operations in
// slot order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

struct SNSSysMessageInfo;

constexpr uint32_t kChangeRelationshipMsgControlClassId = 0x9082;

class IChangeRelationMagControl : public ILogicObject {
public:
    virtual int32_t Initialize() = 0;  // answers 1
    // Fires a non-null record of type 2 to 11; ignores any other.
    virtual void OnSNSSysMessage(const SNSSysMessageInfo* record) = 0;
    virtual void Uninitialize() = 0;
    virtual ~IChangeRelationMagControl() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};

class IChangeRelationMagControlEvent : public IEvent {
public:
    // The record lives only for the call.
    virtual void OnChangeRelationshipMessage(const SNSSysMessageInfo* record) = 0;

protected:
    ~IChangeRelationMagControlEvent() = default;
};
