#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's command executor: runs a "lumora://" command or opens a web address.
constexpr uint32_t kCommandExecutorGlobalId = 0x300B;

class ICommandExecutor : public IObject {
public:
    // 4: an operation the module does not use; Execute sits where the hall numbers it.
    virtual void Reserved4() = 0;
    virtual int32_t Execute(const char16_t* command, uint32_t a, uint32_t b, uint32_t c) = 0;

protected:
    ~ICommandExecutor() = default;
};
