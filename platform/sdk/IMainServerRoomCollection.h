#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

class IGameRoom;

constexpr uint32_t kMainServerRoomCollectionGlobalId = 0x7003;

// The hall's rooms on the main server (global 0x7003): the rooms the user is in. Rooms are
// borrowed: the hall owns them.
class IMainServerRoomCollection : public IObject {
public:
    // 4 to 6: operations the module does not use.
    virtual void Reserved4() = 0;
    virtual void Reserved5() = 0;
    virtual void Reserved6() = 0;
    // 7: how many rooms GetRoomAt walks.
    virtual int32_t GetRoomCount() = 0;
    // 8: the room of the three keys the hall's game events carry; null when there is none.
    virtual IGameRoom* FindRoom(uint16_t key, uint32_t value1, uint32_t value2) = 0;
    // 9: the room at an index below GetRoomCount; null outside.
    virtual IGameRoom* GetRoomAt(int32_t index) = 0;
    // 10: the room of the id that server records about a room carry; null when the player is in no
    // such room.
    virtual IGameRoom* FindRoomById(uint32_t roomId) = 0;
    // 11 to 18: operations the module does not use.
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual void Reserved13() = 0;
    virtual void Reserved14() = 0;
    virtual void Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    virtual void Reserved18() = 0;
    // 19: the hall's second look-up of a room by the same three keys, asked when FindRoom has
    // none (the brief card's cleaners); null when there is none.
    virtual IGameRoom* FindRoomElsewhere(uint16_t key, uint32_t value1, uint32_t value2) = 0;

protected:
    ~IMainServerRoomCollection() = default;
};
