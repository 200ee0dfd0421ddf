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
    // 5 to 19 and 21 to 25: operations the module does not use; the count and its setter sit where
    // the hall numbers them.
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    virtual void Reserved19() = 0;
    virtual int32_t GetCount() = 0;
    virtual void Reserved21() = 0;
    virtual void Reserved22() = 0;
    virtual void Reserved23() = 0;
    virtual void Reserved24() = 0;
    virtual void Reserved25() = 0;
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
