#pragma once
// A player-info proxy for the card's tests: answers the texts it was given (null when none) and
// records every game the card asked to enter or watch.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profilepanels/interfaces/IPlayerInfoDataProxy.h"

class FakePlayerInfoDataProxy final : public IPlayerInfoDataProxy {
public:
    struct GameCall {
        bool watch = false;
        uint16_t gameId = 0;
        int32_t detail = 0;
        std::u16string text;
    };

    virtual ~FakePlayerInfoDataProxy() = default;

    const char16_t* GetGameName() override { return Text(gameName); }
    const char16_t* GetRankText(int32_t score) override {
        rankScores.push_back(score);
        return Text(rankText);
    }
    int32_t EnterPlayerGame(uint16_t gameId, int32_t detail, const char16_t* text) override {
        games.push_back({false, gameId, detail, text ? text : u""});
        return 1;
    }
    int32_t WatchPlayerGame(uint16_t gameId, int32_t detail, const char16_t* text) override {
        games.push_back({true, gameId, detail, text ? text : u""});
        return 1;
    }
    int32_t RequestPlayerData(uint32_t uin) override {
        requests.push_back(uin);
        return 1;
    }
    const char16_t* GetEvaluationRankText(int16_t level) override {
        evaluationLevels.push_back(level);
        return Text(evaluationRankText);
    }

    std::optional<std::u16string> gameName;
    std::optional<std::u16string> rankText;
    std::optional<std::u16string> evaluationRankText;
    std::vector<int32_t> rankScores;
    std::vector<int16_t> evaluationLevels;
    std::vector<GameCall> games;
    std::vector<uint32_t> requests;

private:
    static const char16_t* Text(const std::optional<std::u16string>& text) { return text ? text->c_str() : nullptr; }
};
