#pragma once
// What the brief player card asks of whoever shows it for a player it does not know itself: the
// texts of the room's game and ranks, and joining or watching the player's game. The owner hands
// it to the card (IPlayerBriefPanelUIController::SetPlayerInfoDataProxy) and keeps it alive while
// the card lives. A plain interface: operations from slot 0.
//
//   const char16_t* name = proxy->GetGameName();   // null: no text
//   proxy->EnterPlayerGame(gameId, -1, u"");
#include <cstdint>

class IPlayerInfoDataProxy {
public:
    // 0: the name of the game the card's room plays; null when there is none.
    virtual const char16_t* GetGameName() = 0;
    // 1: the rank text of a score; null when there is none.
    virtual const char16_t* GetRankText(int32_t score) = 0;
    // 2 and 3: join or watch the player's game (game id, status detail or -1, extra text).
    virtual int32_t EnterPlayerGame(uint16_t gameId, int32_t detail, const char16_t* text) = 0;
    virtual int32_t WatchPlayerGame(uint16_t gameId, int32_t detail, const char16_t* text) = 0;
    // 4: asks the hall for the shown player's full data again.
    virtual int32_t RequestPlayerData(uint32_t uin) = 0;
    // 5: the rank text of an evaluation level; null when there is none.
    virtual const char16_t* GetEvaluationRankText(int16_t level) = 0;

protected:
    ~IPlayerInfoDataProxy() = default;
};
