#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's login data (global 0x3003). Each Get fills the caller's record, whose first word holds
// its size; answers 1 when filled, 0 when the record is not available or the size is too small.
class ILogin : public IObject {
public:
    virtual int32_t GetLoginInfo(void* loginInfo) = 0;          // LoginInfo, 300 bytes
    virtual int32_t GetBaseUserInfo(void* baseUserInfo) = 0;    // TelluBaseUserInfo, 96 bytes
    // The account text; answers 1 when it fitted the buffer.
    virtual int32_t GetAccount(char16_t* buffer, int32_t length) = 0;

protected:
    ~ILogin() = default;
};

constexpr uint32_t kLoginGlobalId = 0x3003;
constexpr uint32_t kBaseDataGlobalId = 0x3004;
