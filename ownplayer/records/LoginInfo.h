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

    // The social link's session key and signature, handed to the link's base connection. Both
    // are secrets: copied for the link, never kept or logged. The signature's room overlaps the
    // login key's (from 170); each is read only as far as its own length byte says.
    static constexpr size_t kSessionKeyBytes = 16;
    using SessionKey = RecordArray<uint8_t, 8, kSessionKeyBytes>;
    using SignatureLength = RecordField<uint8_t, 40>;
    static constexpr size_t kSignatureOffset = 41;
    static constexpr size_t kSignatureCapacity = 258;
    using Signature = RecordArray<uint8_t, kSignatureOffset, kSignatureCapacity>;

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

    // The signature bytes the length byte claims, but never more than its room (a length byte
    // cannot claim more today; the bound keeps it so if the field ever widens).
    size_t SignatureLengthInRecord() const;
    const uint8_t* SessionKeyData() const { return BlockData<RecordBlock<SessionKey::kOffset, kSessionKeyBytes>>(); }
    const uint8_t* SignatureData() const { return BlockData<RecordBlock<kSignatureOffset, kSignatureCapacity>>(); }
};
static_assert(sizeof(LoginInfo) == 300, "LoginInfo is 300 bytes");
