#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSystemMessageManagerGlobalId = 0x70003;

// One item of a system message: a kind and two texts.
struct SystemMessageItem {
    int32_t kind = 0;
    std::u16string textA;
    std::u16string textB;
};

// A system message as the system-message pipeline takes it. Field names follow their places in
// the hall's record; the record holds strings, so it is a plain struct, not a byte image.
struct SystemMessageInfo {
    uint16_t word0 = 0;
    uint16_t word2 = 0;
    uint32_t value4 = 0;
    uint32_t value8 = 0;     // message type
    uint32_t value12 = 0;
    uint32_t value16 = 0;
    uint32_t value20 = 0;
    std::u16string text24;   // at most 256 characters
    std::u16string text536;  // at most 256 characters
    uint32_t value1048 = 0;
    uint32_t value1052 = 0xFFFFFFFFu;
    int16_t itemCount = 0;   // 0 to 6
    std::array<SystemMessageItem, 6> items;
    uint32_t value1420 = 0;
};

// The system-message manager (global 0x70003): the operation the own-player manager calls. The
// record is the caller's and valid during the call only.
class ISystemMessageManager : public ILogicObject {
public:
    virtual void ReceiveMessage(const SystemMessageInfo* message) = 0;
    virtual ~ISystemMessageManager() = default;
};
