#pragma once
// The module's class-id table: the rows of every subsystem, merged and sorted once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/ClassRows.h"
#include "platform/sdk/IObject.h"

namespace module {

using classes::ClassRow;

// The subsystems' rows merged and sorted by class id. An id that two rows claim keeps the first
// and is described in duplicates ("0x9001 in ownplayer and social").
std::vector<ClassRow> MergeRows(const std::vector<classes::SubsystemRows>& subsystems,
                                std::vector<std::string>* duplicates);

// Every subsystem the module links, in building order.
const std::vector<classes::SubsystemRows>& Subsystems();

// The merged rows of the module, sorted by class id.
const ClassRow* ClassRows();
size_t ClassRowCount();

// The object of a row of the table, or null: unknown id, exhausted memory or a constructor that
// threw. No exception leaves.
IObject* CreateFromTable(const ClassRow* rows, size_t count, uint32_t classId);
IObject* CreateClassObject(uint32_t classId);

}  // namespace module
