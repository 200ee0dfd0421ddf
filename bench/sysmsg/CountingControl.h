#pragma once
// The controls both dispatch benchmarks offer their messages to. The handler lives in
// CountingControl.cpp, another translation unit, so neither contender's calls are inlined away.
#include <cstdint>

#include "sysmsg/interfaces/ISystemMessageController.h"

class CountingControl final : public ISystemMessageController {
public:
    virtual ~CountingControl() = default;
    void OnSystemMessage(const SystemMessageInfo* message) override;
    bool Initialize() override { return true; }
    void Finalize() override {}

    uint64_t offered = 0;
    uint64_t taken = 0;  // the messages of its type, as a real control filters
    uint32_t type = 0;
};
