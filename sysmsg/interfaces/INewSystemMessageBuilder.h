#pragma once
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kNewSystemMessageBuilderClassId = 0x9020;

namespace KIV {
class IRootView;
}

// The object through which the hall switches the whole system-message pipeline on and off: it
// makes the manager (global 0x70003), the message controls and their displays and wires them.
// Operations in slot order after ILogicObject's.
class INewSystemMessageBuilder : public ILogicObject {
public:
    // hallObject: the hall main window's root view (borrowed), whose window every display gets;
    // value: handed on to the offline-tip display untouched. False only for a null hallObject.
    virtual bool Initialize(KIV::IRootView* hallObject, void* value) = 0;
    // Unregisters the manager and finalises everything; the objects are released with the builder.
    virtual void Finalize() = 0;
    virtual ~INewSystemMessageBuilder() = default;
};
