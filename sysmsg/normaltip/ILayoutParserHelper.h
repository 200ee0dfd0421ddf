#pragma once
// The offline-tip window as the bubble-tip display holds it: a logic object of its own (no class
// id, a member of the display) with no operations beyond the framework's, and the event through
// which it tells the display that its tip showed or ended.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

class ILayoutParserHelperEvent : public IEvent {
public:
    virtual void OnTipShown(int32_t kind) = 0;  // 1: the tip became visible; kind is its MsgKind
    virtual void OnTipEnded(int32_t kind) = 0;  // 2: the tip ended, failed or will not show

protected:
    ~ILayoutParserHelperEvent() = default;
};

class ILayoutParserHelper : public ILogicObject {
protected:
    ~ILayoutParserHelper() = default;
};
