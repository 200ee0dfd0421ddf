#pragma once
// The social user interface's game proxy (0x9085) as the social root, the builder and the social
// panels see it: the journal records the calls, JoinGame and DoOnAcceptInvite keep what they were
// given; the texts, the own game list, the own base record and the own games are what the test
// scripts (nothing scripted: 0 or null).
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/testing/TJournalingFake.h"

namespace socialtesting {

// The proxy fires OnGameInfoChanged through its producer part, as the real one does.
class IGameProxyWithProducer : public ISNSGameProxy, public IEventProducer {};

class FakeSNSGameProxy final : public TJournalingFake<IGameProxyWithProducer, kSNSGameProxyClassId, true> {
public:
    explicit FakeSNSGameProxy(CallJournal& journal, std::string name = "SNSGameProxy")
        : TJournalingFake(journal, std::move(name)) {}

    bool Initialize(ISNSRelationshipManager* relationshipManager) override {
        this->relationshipManager = relationshipManager;
        return Initialized();
    }
    void Uninitialize() override { Note("Uninitialize"); }
    bool FillSelfGameInfo(PlaymateInfo* info) override {
        if (!selfInfo || !info) return false;
        *info = *selfInfo;
        return true;
    }
    int32_t UpdateGameEntries(StatusRecord* record) override {
        if (!selfStatus || !record) return 0;
        *record = *selfStatus;
        return 1;
    }
    int32_t JoinGame(const GameStatusEntry* status) override {
        Note("JoinGame");
        joined.push_back(status ? *status : GameStatusEntry{});
        return 0;
    }
    bool DoOnAcceptInvite(int32_t owner, uint16_t serverId, uint16_t roomId, uint16_t tableId,
                          uint16_t gameId) override {
        Note("DoOnAcceptInvite");
        accepted.push_back({owner, serverId, roomId, tableId, gameId});
        return acceptAnswer;
    }
    bool GetGameNameFromGameID(char16_t* buffer, int32_t capacity, uint16_t gameId) override {
        auto it = gameNames.find(gameId);
        return it != gameNames.end() && Put(buffer, capacity, it->second);
    }
    bool GetRoomDescription(char16_t* buffer, int32_t capacity, uint16_t serverId, uint16_t roomId,
                            uint16_t tableId) override {
        auto it = rooms.find({serverId, roomId});
        if (it == rooms.end()) return false;
        return Put(buffer, capacity, tableId == 0xFFFF ? it->second : it->second + u" T" + Digits(tableId + 1));
    }
    bool GetRoomGameStatus(uint8_t statusKind, char16_t* buffer, int32_t capacity) override {
        auto it = statusTexts.find(statusKind);
        return it != statusTexts.end() && Put(buffer, capacity, it->second);
    }
    const GameStatusDetailList* GetSelfStatusRecord() override { return selfList; }

    struct Accept {
        int32_t owner;
        uint16_t serverId, roomId, tableId, gameId;
    };

    ISNSRelationshipManager* relationshipManager = nullptr;  // as the last Initialize was given it
    std::vector<GameStatusEntry> joined;                     // each JoinGame's status, in order
    std::vector<Accept> accepted;                            // each DoOnAcceptInvite, in order
    bool acceptAnswer = true;
    // Scripted texts: a game's name, a room's description by (server, room) (" T" and the 1-based
    // table number appended for a table), a status kind's text.
    std::map<uint16_t, std::u16string> gameNames;
    std::map<std::pair<uint16_t, uint16_t>, std::u16string> rooms;
    std::map<uint8_t, std::u16string> statusTexts;
    const GameStatusDetailList* selfList = nullptr;  // the own game list handed out
    std::optional<PlaymateInfo> selfInfo;            // copied by FillSelfGameInfo when set
    std::optional<StatusRecord> selfStatus;          // copied by UpdateGameEntries when set

private:
    static bool Put(char16_t* buffer, int32_t capacity, const std::u16string& text) {
        if (!buffer || capacity < 1) return false;
        const size_t n = std::min(text.size(), static_cast<size_t>(capacity) - 1);
        text.copy(buffer, n);
        buffer[n] = 0;
        return true;
    }
    static std::u16string Digits(uint32_t value) {
        const std::string narrow = std::to_string(value);
        return std::u16string(narrow.begin(), narrow.end());
    }
};

}  // namespace socialtesting
