#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IObject.h"

// One item answered by an item query.
struct ItemQueryEntry {
    uint32_t itemId;
    uint32_t sexRestriction;   // 0 = worn by either sex
};

class IItemDataManagerEvent : public IEvent {
public:
    virtual void OnItemQueryResponse(uint32_t cookie, int32_t error, uint32_t reserved, uint32_t count,
                                     const ItemQueryEntry* items) = 0;

protected:
    ~IItemDataManagerEvent() = default;
};

// The hall's item data manager (global 0x1003).
class IItemDataManager : public IObject {
public:
    // 4: an operation the module does not use; the query sits where the hall numbers it (5).
    virtual void Reserved4() = 0;
    // query: "itemid=%d|itemid=%d..."; answers 1 and the cookie when the query started.
    virtual int32_t Query(uint32_t* cookie, const char16_t* query, IItemDataManagerEvent* sink) = 0;
    virtual void CloseQuery(uint32_t cookie) = 0;
    virtual int32_t ReplaceWornItems(const uint32_t* itemIds, uint32_t count, IItemDataManagerEvent* sink) = 0;

protected:
    ~IItemDataManager() = default;
};

constexpr uint32_t kItemDataManagerGlobalId = 0x1003;
