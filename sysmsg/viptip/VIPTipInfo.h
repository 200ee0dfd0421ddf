#pragma once
// The VIP tip display's own copy of one queued tip: its duration and its eleven texts in the
// order of the record (caption, text 1, URL 1, text 2, URL 2, text 3, URL 3, text 5, URL 5,
// text 4, URL 4).
#include <array>
#include <cstdint>
#include <string>

#include "sysmsg/interfaces/IVIPTipUIProvider.h"

struct VIPTipInfo {
    int32_t nDuration = 0;
    std::array<std::u16string, kVIPTipTextCount> texts;
};
