#pragma once
// The common user tip display's own copy of one queued tip: its seconds and the eleven texts the
// window's provider takes (title, link text, link target; the rest stay empty).
#include <array>
#include <cstdint>
#include <string>

#include "sysmsg/interfaces/IComUserTipUIProvider.h"

struct ComUserTipInfo {
    int32_t nSeconds = 0;
    std::array<std::u16string, kComUserTipTextCount> texts;
};
