#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's state service (global 0x15001), as far as the module calls it.
class IHallStateService : public IObject {
public:
    // Fills the 8-byte state record; nonzero when it did. The u32 at byte 4, when not 0, is the
    // state the social login reports as flag 1.
    virtual int32_t GetStateRecord(void* record) = 0;

protected:
    ~IHallStateService() = default;
};

constexpr uint32_t kHallStateServiceGlobalId = 0x15001;
constexpr size_t kHallStateRecordSize = 8;
