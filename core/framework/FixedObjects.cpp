#include "core/framework/FixedObjects.h"

#include <array>

#include "core/framework/ModuleName.h"

namespace {
constexpr size_t kCount = static_cast<size_t>(FixedObject::Count);

std::array<FixedPair, kCount> BuiltIn() {
    return {{
        {kModuleName, 0x9014},
        {kModuleName, 0x9028},
        {kModuleName, 0x9024},
        {kModuleName, 0x902b},
        {kModuleName, 0x902f},
        {kModuleName, 0x9032},
        {kModuleName, 0x9036},
        {kModuleName, 0x9038},
        {kModuleName, 0x903c},
        {kModuleName, 0x9082},
        {kModuleName, 0x907f},
        {kModuleName, 0x9081},
        {kModuleName, 0x9083},
        {u"Trindle.dll", 0x1e001},
        {u"Skenna.dll", 0xc001},
        {u"Tessaly2.dll", 0x4001001},
        {u"Tessaly2.dll", 0x4001002},
    }};
}

std::array<FixedPair, kCount>& Table() {
    static std::array<FixedPair, kCount> table = BuiltIn();
    return table;
}
}  // namespace

FixedPair& FixedObjectPair(FixedObject which) {
    size_t index = static_cast<size_t>(which);
    return Table()[index < kCount ? index : 0];
}

void ResetFixedObjectPairs() { Table() = BuiltIn(); }
