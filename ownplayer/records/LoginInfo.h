#pragma once
#include <cstdint>

#include "platform/sdk/Record.h"

// The hall's login record (ILogin::GetLoginInfo). Only these fields are read; the rest is carried.
struct LoginInfo : ByteRecord<300> {
    using SizeWord = RecordField<uint32_t, 0>;
    using Uin = RecordField<uint32_t, 4>;
    using KeyLength = RecordField<uint8_t, 169>;
    static constexpr size_t kFlagsOffset = 32;  // four bytes of login flags
    static constexpr size_t kKeyOffset = 170;
    static constexpr size_t kKeyCapacity = 300 - kKeyOffset;
    using Key = RecordArray<uint8_t, kKeyOffset, kKeyCapacity>;

    static constexpr uint32_t kFlagGameVip = 13;
    static constexpr uint32_t kFlagSecondMarker = 15;

    LoginInfo() { Set<SizeWord>(kSize); }

    // Flag n is bit (7 - n % 8) of byte n / 8: the most significant bit of each byte comes first.
    bool IsFlagSet(uint32_t flag) const;
    void SetFlag(uint32_t flag, bool on);

    // The key bytes the length byte claims, but never past the record's end. The key is a secret:
    // callers use it only to build the hexadecimal text of signed links.
    size_t KeyLengthInRecord() const;
    bool KeyLengthIsValid() const { return Get<KeyLength>() <= kKeyCapacity; }
};
static_assert(sizeof(LoginInfo) == 300, "LoginInfo is 300 bytes");
