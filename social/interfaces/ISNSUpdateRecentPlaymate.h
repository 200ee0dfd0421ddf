#pragma once
// The recent playmates: players the user played with or watched, oldest first, kept across runs.
// Operations in slot order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSNSUpdateRecentPlaymateCreationId = 0x1203d;  // the id CreateObject takes
constexpr uint32_t kSNSUpdateRecentPlaymateClassId = 0x9086;      // the id the object answers

class ISNSUpdateRecentPlaymate : public ILogicObject {
public:
    virtual int16_t GetCount() = 0;
    // Copies min(max, count) UINs from the oldest on and answers that number; 0 for a null out
    // or max < 1.
    virtual int16_t GetRecentList(uint32_t* out, int16_t max) = 0;
    virtual ~ISNSUpdateRecentPlaymate() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
