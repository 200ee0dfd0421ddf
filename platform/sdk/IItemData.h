#pragma once
// Item objects of the hall's item data (global 0x1003): one object per item kind the player
// holds, firing IItemDataEvent when its count changes. The item data manager offers them through
// IItemDataObjects beside IItemDataManager.
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

class IItemData;

class IItemDataEvent : public IEvent {
public:
    virtual void OnItemDataChanged(IItemData* item) = 0;

protected:
    ~IItemDataEvent() = default;
};

class IItemData : public IObject, public IEventProducer {
public:
    virtual uint32_t GetItemId() = 0;
    virtual int32_t GetCount() = 0;
    // Tells the item its new count (flags 0); the item fires its change event.
    virtual void SetCount(int32_t count, uint32_t flags) = 0;

protected:
    ~IItemData() = default;
};

class IItemDataObjects {
public:
    // The item object of an item id the player holds (borrowed), or null.
    virtual IItemData* GetItemData(uint32_t itemId) = 0;

protected:
    ~IItemDataObjects() = default;
};
