#include "core/framework/FixedObjects.h"

#include <array>

namespace {
constexpr size_t kCount = static_cast<size_t>(FixedObject::Count);

std::array<FixedPair, kCount> BuiltIn() {
    return {{
        {u"Idento.dll", 0x9014},
        {u"Idento.dll", 0x9028},
        {u"Idento.dll", 0x9024},
        {u"Idento.dll", 0x902b},
        {u"Idento.dll", 0x902f},
        {u"Idento.dll", 0x9032},
        {u"Idento.dll", 0x9036},
        {u"Idento.dll", 0x9038},
        {u"Idento.dll", 0x903c},
        {u"Idento.dll", 0x9082},
        {u"Idento.dll", 0x907f},
        {u"Idento.dll", 0x9081},
        {u"Idento.dll", 0x9083},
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
