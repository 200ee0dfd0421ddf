#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One button, link or picture of a system message; the meaning of the kind is per message type.
struct SystemMessageItem {
    int32_t nKind = 0;
    std::u16string strText1;
    std::u16string strText2;
};

// The one message record of the system-message pipeline. The fields from shParam1 to shItemCount
// keep the order and widths of the server's system-message record, so converters copy them one by
// one. It holds strings and a pointer, so it is a plain struct copied by value.
struct SystemMessageInfo {
    static constexpr size_t kTextUnits = 256;  // terminator included
    static constexpr size_t kMaxItems = 6;

    int16_t shParam1 = -1;
    int16_t shParam2 = -1;
    uint32_t nInfoID = 0;
    uint32_t nType = 0;
    uint32_t nReserved1 = 0;
    uint32_t nReserved2 = 0;
    uint32_t nSubType = 0;
    char16_t szTitle[kTextUnits] = {};
    char16_t szContent[kTextUnits] = {};
    uint32_t nStyle = 0;
    int32_t nParam = -1;
    int16_t shItemCount = 0;
    std::array<SystemMessageItem, kMaxItems> items;
    // Offline-message kinds only: the raw record the message wraps, borrowed for the call, and
    // how many bytes of it were delivered (its readers stay within them).
    const void* pRawRecord = nullptr;
    uint32_t nRawLength = 0;

    // Texts are cut to 255 units and always terminated.
    static void CopyText(char16_t (&field)[kTextUnits], std::u16string_view text) {
        const size_t n = text.size() < kTextUnits - 1 ? text.size() : kTextUnits - 1;
        for (size_t i = 0; i < n; ++i) field[i] = text[i];
        for (size_t i = n; i < kTextUnits; ++i) field[i] = 0;
    }
};
