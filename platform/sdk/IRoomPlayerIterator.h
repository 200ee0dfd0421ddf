#pragma once

class IRoomPlayer;

// A walk over a room's players, made by IRoomPlayerList::CreateIterator.
class IRoomPlayerIterator {
public:
    // The next player; null at the end.
    virtual IRoomPlayer* Next() = 0;
    virtual void Release() = 0;

protected:
    ~IRoomPlayerIterator() = default;
};
