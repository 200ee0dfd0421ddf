#pragma once
#include <cstdint>

#include "platform/sdk/IObject.h"

// Component ids of a room.
constexpr uint32_t kRoomPlayerListComponent = 1;  // IRoomPlayerList
constexpr uint32_t kRoomStateComponent = 200003;  // IRoomStateComponent

class IGameTable;

// One room of the hall. Components and tables are borrowed from the room.
class IGameRoom : public IObject {
public:
    virtual IObject* GetComponent(uint32_t componentId) = 0;
    // 5 to 7: the room's place in the game directory (server and room keys) and the game the
    // directory files it under.
    virtual uint16_t GetServerId() = 0;
    virtual uint16_t GetRoomId() = 0;
    virtual uint16_t GetDirGameId() = 0;
    // 8: the id of the game the room plays.
    virtual uint32_t GetGameId() = 0;
    // 9 to 12: operations the module does not use.
    virtual void Reserved9() = 0;
    virtual void Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    // 13: the table the player of the UIN sits at or watches; null when he is at none.
    virtual IGameTable* FindTableOfPlayer(uint32_t uin) = 0;
    virtual void Reserved14() = 0;
    // 15: the room's table number for a number the hall's events and tables carry.
    virtual uint16_t GetTableValue(uint16_t number) = 0;
    virtual void Reserved16() = 0;
    virtual void Reserved17() = 0;
    // 18: non-zero while the own player is in the room but at no table.
    virtual int32_t IsSelfWithoutTable() = 0;

protected:
    ~IGameRoom() = default;
};

// One table of a room, as IGameRoom::FindTableOfPlayer hands it out.
class IGameTable : public IObject {
public:
    // 4 to 25: operations the module does not use.
    virtual void Reserved4() = 0;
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
    virtual void Reserved20() = 0;
    virtual void Reserved21() = 0;
    virtual void Reserved22() = 0;
    virtual void Reserved23() = 0;
    virtual void Reserved24() = 0;
    virtual void Reserved25() = 0;
    // 26: the table's number (its low 16 bits go through IGameRoom::GetTableValue).
    virtual uint32_t GetTableNumber() = 0;
    virtual void Reserved27() = 0;
    // 28: the player's seat at the table.
    virtual uint8_t GetPlayerSeat() = 0;
    virtual void Reserved29() = 0;
    // 30: what the player does there (SNS status kinds: 2 and 3 at a table, 4 and 6 watching).
    virtual uint8_t GetPlayerStateKind() = 0;

protected:
    ~IGameTable() = default;
};
