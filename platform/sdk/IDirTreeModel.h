#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// The hall's directory tree of games, zones and rooms (global 0xF010); fires IDirTreeModelEvent
// when its tree changes.
class IDirTreeModel : public IObject, public IEventProducer {
public:
    static constexpr uint32_t kGlobalId = 0xF010;

    // The place text of a room named by two directory keys, terminated and cut to length - 1;
    // false (and an empty buffer when one is given) when the place is unknown.
    virtual bool GetPlaceText(uint16_t key1, uint16_t key2, char16_t* buffer, int32_t length) = 0;
    virtual void Reserved5() {}
    // Whether the tree holds the room of a server (it may not have been fetched yet).
    virtual bool IsRoomKnown(uint16_t serverId, uint16_t roomId) = 0;

protected:
    ~IDirTreeModel() = default;
};

// The directory's events by the hall's numbers.
class IDirTreeModelEvent : public IEvent {
public:
    virtual void OnDirTreeUpdated() = 0;    // 1: part of the tree was fetched
    virtual void OnDirTreeRefreshed() = 0;  // 2: the whole tree was fetched again
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    // 5: the rooms' texts changed (the playmate lists and the game-list tip read them anew).
    virtual void OnRoomTextsChanged() {}

protected:
    ~IDirTreeModelEvent() = default;
};
