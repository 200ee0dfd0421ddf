#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// The hall's base data (global 0x3004): tables and records received from the hall's servers.
// Both look-ups answer borrowed bytes, valid until the base data changes, or null; byteSize (when
// not null) receives the number of bytes that may be read there, so that callers check sizes
// before they read a field.
class IBaseDataProvider : public IObject {
public:
    static constexpr uint32_t kGlobalId = 0x3004;

    // 4: an operation the module does not use; the look-ups sit where the hall numbers them.
    virtual void Reserved4() = 0;
    // A whole table by id (17 family-fund minimum, 18 server lists, ...).
    virtual const void* GetTable(uint32_t tableId, uint32_t* byteSize) = 0;
    // One record of a kind by id (108 family-info server, 109 family unit server, ...).
    virtual const void* GetRecord(uint32_t kind, uint32_t id, uint32_t* byteSize) = 0;

protected:
    ~IBaseDataProvider() = default;
};
