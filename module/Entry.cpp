#include <cstdint>

#include "module/ClassTable.h"
#include "platform/sdk/IObject.h"

// The module's single entry: the hall asks for objects by class id.
extern "C" __attribute__((visibility("default"))) IObject* CreateObject(uint32_t classId) {
    return module::CreateClassObject(classId);
}
