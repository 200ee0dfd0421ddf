#pragma once
// The account menu on the own face: no class id, held by the hall UI manager as a member. The
// interface has only the framework operations; its events say when the pointer enters or leaves
// the account button.
#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ISelfFaceMenuController : public ILogicObject {
public:
    virtual ~ISelfFaceMenuController() = default;
    virtual int32_t OnRegister() = 0;
};

class ISelfFaceMenuControllerEvent : public IEvent {
public:
    virtual void OnMenuButtonMouseEnter() = 0;
    virtual void OnMenuButtonMouseLeave() = 0;

protected:
    ~ISelfFaceMenuControllerEvent() = default;
};
