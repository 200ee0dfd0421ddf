#pragma once
// The social user interface's game proxy (0x9085) as the social root, the builder and the social
// panels see it: the journal records the calls, JoinGame keeps what it was given; the own game
// list, the own base record and the own games are what the test scripts (none by default), the
// rest answer 0.
#include <vector>

#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/testing/TJournalingFake.h"

namespace socialtesting {

class FakeSNSGameProxy final : public TJournalingFake<ISNSGameProxy, kSNSGameProxyClassId> {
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
        if (!selfEntries || !record) return 0;
        *record = *selfEntries;
        return 1;
    }
    int32_t JoinGame(const GameStatusEntry* status) override {
        Note("JoinGame");
        joined.push_back(status ? *status : GameStatusEntry{});
        return 0;
    }
    bool DoOnAcceptInvite(int32_t, uint16_t, uint16_t, uint16_t, uint16_t) override { return false; }
    bool GetGameNameFromGameID(char16_t*, int32_t, uint16_t) override { return false; }
    bool GetRoomDescription(char16_t*, int32_t, uint16_t, uint16_t, uint16_t) override { return false; }
    bool GetRoomGameStatus(uint8_t, char16_t*, int32_t) override { return false; }
    const GameStatusDetailList* GetSelfStatusRecord() override { return selfList; }

    ISNSRelationshipManager* relationshipManager = nullptr;  // as the last Initialize was given it
    std::vector<GameStatusEntry> joined;                     // each JoinGame's status, in order
    const GameStatusDetailList* selfList = nullptr;          // the own game list handed out
    const PlaymateInfo* selfInfo = nullptr;                  // copied by FillSelfGameInfo when set
    const StatusRecord* selfEntries = nullptr;               // copied by UpdateGameEntries when set
};

}  // namespace socialtesting
