#pragma once
#include <cstdint>

#include "platform/sdk/ILogin.h"
#include "platform/sdk/Record.h"

// The hall's base user record (ILogin::GetBaseUserInfo).
struct TelluBaseUserInfo : ByteRecord<96> {
    using SizeWord = RecordField<uint32_t, 0>;
    using Uin = RecordField<uint32_t, 4>;
    using FaceId = RecordField<uint32_t, 8>;
    using FlagByte = RecordField<uint8_t, 11>;  // overlaps the face word's top byte, as the hall lays it out
    using NickName = RecordText<14, 41>;        // to the record's end

    TelluBaseUserInfo() { Set<SizeWord>(kSize); }

    // 2 when the flag byte is 2, else 1.
    uint32_t Sex() const { return Get<FlagByte>() == 2 ? 2u : 1u; }
    // Bit 1 of the flag byte clear marks sex 1 in the brief record.
    bool IsSexOneFlag() const { return (Get<FlagByte>() & 0x02) == 0; }
};
static_assert(sizeof(TelluBaseUserInfo) == 96, "TelluBaseUserInfo is 96 bytes");

// The own UIN from the hall's login data; 0 without the service or its record.
inline uint32_t ReadLoginUin(ILogin* login) {
    TelluBaseUserInfo info;
    return login && login->GetBaseUserInfo(info.data()) == 1 ? info.Get<TelluBaseUserInfo::Uin>() : 0u;
}
