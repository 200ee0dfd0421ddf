#pragma once
#include "platform/sdk/IObject.h"

class IRoomPlayer;
class IRoomPlayerIterator;

// The players of a room (room component 1). Players are borrowed from the list.
class IRoomPlayerList : public IObject {
public:
    // A new iterator from the first player; give it back with ReleaseIterator.
    virtual IRoomPlayerIterator* CreateIterator() = 0;
    // The own player in this room; null when the own player is not in it.
    virtual IRoomPlayer* GetSelf() = 0;
    virtual void ReleaseIterator(IRoomPlayerIterator* iterator) = 0;

protected:
    ~IRoomPlayerList() = default;
};
