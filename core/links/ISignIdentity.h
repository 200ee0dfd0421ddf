#pragma once
// What signing a link needs of the own player: its UIN and the login signature in hex. The
// own-player manager (global 0x9001) implements it beside its own interface, so the links layer
// reaches the manager without knowing it.
#include <cstdint>

constexpr uint32_t kSignIdentityGlobalId = 0x9001;  // the own-player manager

class ISignIdentity {
public:
    virtual uint32_t GetUin() = 0;
    // The signature as hex text into buffer (length units with the terminator); false when none.
    virtual bool GetSignatureHex(char16_t* buffer, int32_t length) = 0;

protected:
    ~ISignIdentity() = default;
};
