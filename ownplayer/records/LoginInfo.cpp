#include "ownplayer/records/LoginInfo.h"

bool LoginInfo::IsFlagSet(uint32_t flag) const {
    if (flag >= 32) return false;
    return (bytes[kFlagsOffset + flag / 8] >> (7 - flag % 8)) & 1;
}

void LoginInfo::SetFlag(uint32_t flag, bool on) {
    if (flag >= 32) return;
    const uint8_t mask = static_cast<uint8_t>(1u << (7 - flag % 8));
    uint8_t& b = bytes[kFlagsOffset + flag / 8];
    b = on ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

size_t LoginInfo::KeyLengthInRecord() const {
    const size_t claimed = Get<KeyLength>();
    return claimed < kKeyCapacity ? claimed : kKeyCapacity;
}

size_t LoginInfo::SignatureLengthInRecord() const {
    const size_t claimed = Get<SignatureLength>();
    return claimed < kSignatureCapacity ? claimed : kSignatureCapacity;
}
