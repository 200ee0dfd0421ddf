#pragma once
// The module's class-id table: one sorted list of {class id, constructor} rows (ClassTable.cpp).
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/sdk/IObject.h"

namespace entry {

using Constructor = IObject* (*)();

struct ClassRow {
    uint32_t classId;      // the id CreateObject takes (a class may answer another from GetClassID)
    Constructor create;
};

// Builds one object of C and answers its IObject part, which for a class whose first base is
// another interface lies inside the object; releasing through it destroys the whole object.
template <class C>
IObject* Construct() {
    C* object = new (std::nothrow) C;
    return object ? static_cast<IObject*>(object) : nullptr;
}

// The rows, sorted by class id.
const ClassRow* ClassRows();
size_t ClassRowCount();

// The object of a row of the table, or null: unknown id, exhausted memory or a constructor that
// threw. No exception leaves.
IObject* CreateFromTable(const ClassRow* rows, size_t count, uint32_t classId);
IObject* CreateClassObject(uint32_t classId);

}  // namespace entry
