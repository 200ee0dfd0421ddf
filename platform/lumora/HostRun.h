#pragma once
// What the stand-in hall program's runs of module objects share (lumora-host and its tests).
#include <cstdint>
#include <functional>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IObject.h"

namespace lumora {

// Pumps the thread for up to `milliseconds`, or until `done` answers true.
using HostPump = std::function<void(uint32_t milliseconds, const std::function<bool()>& done)>;

// A logic object the module handed out, as its interface T; null for null or another class. The
// object part is the first part of each of the module's logic-object interfaces, and the module's
// types are not the program's to cast to dynamically.
template <class T>
T* ModuleInterface(IObject* object, uint32_t classId) {
    return object && object->GetClassID() == classId ? static_cast<T*>(static_cast<ILogicObject*>(object)) : nullptr;
}

}  // namespace lumora
