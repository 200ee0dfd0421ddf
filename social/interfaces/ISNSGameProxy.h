#pragma once
// The social user interface's link between the games and the relationship manager (class
// 0x9085): game names, room descriptions and status texts, joining a playmate's game, entering an
// accepted invitation's room or table, and the own game list kept in the own playmate. The social
// builder makes one; the main panel and the tips make their own. Fires ISNSGameProxyEvent.
// Operations in slot order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISNSRelationshipManager;
struct GameStatusDetailList;
struct GameStatusEntry;
struct PlaymateInfo;
struct StatusRecord;

constexpr uint32_t kSNSGameProxyClassId = 0x9085;

class ISNSGameProxy : public ILogicObject {
public:
    // Keeps the manager (borrowed); true when it subscribed to the hall's broadcast and read the
    // own base user information. The own game list is rebuilt and pushed in every case.
    virtual bool Initialize(ISNSRelationshipManager* relationshipManager) = 0;
    // Leaves the events Initialize subscribed to; never touches the manager.
    virtual void Uninitialize() = 0;
    // The own UIN, face, nickname (20 characters) and status flags; false without the own player.
    virtual bool FillSelfGameInfo(PlaymateInfo* info) = 0;
    // The own game list's count, entries and the own UIN into the record; answers 1.
    virtual int32_t UpdateGameEntries(StatusRecord* record) = 0;
    // Joins a playmate's game through the hall's game-entry tasks; answers 0.
    virtual int32_t JoinGame(const GameStatusEntry* status) = 0;
    // Enters an accepted invitation's room (table 0xFFFF) or table; true when the task was added.
    virtual bool DoOnAcceptInvite(int32_t owner, uint16_t serverId, uint16_t roomId, uint16_t tableId,
                                  uint16_t gameId) = 0;
    // At most capacity - 1 characters and a terminator.
    virtual bool GetGameNameFromGameID(char16_t* buffer, int32_t capacity, uint16_t gameId) = 0;
    // The room's text, with the 1-based table number appended for a table.
    virtual bool GetRoomDescription(char16_t* buffer, int32_t capacity, uint16_t serverId, uint16_t roomId,
                                    uint16_t tableId) = 0;
    // Kinds 1 to 6 name the state in a room; any other kind answers false.
    virtual bool GetRoomGameStatus(uint8_t statusKind, char16_t* buffer, int32_t capacity) = 0;
    // The own game list (count, entries), owned by the proxy.
    virtual const GameStatusDetailList* GetSelfStatusRecord() = 0;
    virtual ~ISNSGameProxy() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
