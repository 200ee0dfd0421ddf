#pragma once
// Grey-release strategies: whether the player falls inside a rule text's range of players.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kStrategyStringParserClassId = 0x9042;

class IStrategyStringParser : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    virtual void Finalize() = 0;
    virtual bool CheckStrategy(uint32_t uin, int32_t vipLevel, const char16_t* strategy) = 0;
    virtual bool EvaluateStrategy(const char16_t* strategy) = 0;  // for the own player
    virtual bool IsHitStrategy(uint32_t strategyId, bool defaultValue) = 0;
    virtual const char16_t* SplitReserveString(const char16_t* reserveString) = 0;
    virtual void ParseStrategy(const char16_t* strategy) = 0;
    // Five slots of the same operation: evaluates what was parsed last.
    virtual bool CheckRules(uint32_t uin, int32_t vipLevel) = 0;
    virtual bool CheckRules2(uint32_t uin, int32_t vipLevel) = 0;
    virtual bool CheckRules3(uint32_t uin, int32_t vipLevel) = 0;
    virtual bool CheckRules4(uint32_t uin, int32_t vipLevel) = 0;
    virtual bool CheckRules5(uint32_t uin, int32_t vipLevel) = 0;
    virtual void GetRuleField(int32_t ruleNumber, int32_t* found, char16_t* buffer, uint32_t capacity) = 0;
    virtual void HasRuleField(int32_t ruleNumber, int32_t* found) = 0;

protected:
    ~IStrategyStringParser() = default;
};
