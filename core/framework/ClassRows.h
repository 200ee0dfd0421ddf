#pragma once
// Rows of the module's class-id table. Each subsystem lists its own classes; module/ merges the
// lists once and sorts them.
//
//   const std::vector<classes::ClassRow>& OwnPlayerClassRows() {
//       static const std::vector<classes::ClassRow> rows = {
//           classes::Row<CIdentoManager>(),          // id from CIdentoManager::kClassId
//           classes::RowAs<CPlain>(0x1203d),         // created by another id than it answers
//       };
//       return rows;
//   }
#include <cstdint>
#include <new>
#include <vector>

#include "platform/sdk/IObject.h"

namespace classes {

using Constructor = IObject* (*)();

struct ClassRow {
    uint32_t classId;  // the id CreateObject takes (a class may answer another from GetClassID)
    Constructor create;
};

// Builds one object of C and answers its IObject part, which for a class whose first base is
// another interface lies inside the object; releasing through it destroys the whole object.
template <class C>
IObject* Construct() {
    C* object = new (std::nothrow) C;
    return object ? static_cast<IObject*>(object) : nullptr;
}

template <class C>
constexpr ClassRow Row() {
    return ClassRow{C::kClassId, &Construct<C>};
}
template <class C>
constexpr ClassRow RowAs(uint32_t creationId) {
    return ClassRow{creationId, &Construct<C>};
}

// One subsystem's rows under its name, as module/ merges them.
struct SubsystemRows {
    const char* subsystem;
    const std::vector<ClassRow>& (*rows)();
};

}  // namespace classes
