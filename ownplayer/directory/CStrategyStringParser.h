#pragma once
// Decides whether a player falls inside a grey-release strategy: a rule text limiting a feature
// by UIN range, UIN remainder, VIP level, local time of day, a switch and the hall's version.
#include <bitset>
#include <cstdint>
#include <functional>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/directory/DirectoryText.h"
#include "ownplayer/directory/IStrategyStringParser.h"

class ISelfVipInfoHelper;

class CStrategyStringParser
    : public ILogicObjectImpl<kStrategyStringParserClassId, 1, CStrategyStringParser, IStrategyStringParser> {
public:
    static constexpr size_t kMaxRuleText = 511;
    static constexpr size_t kMaxReserve = 519;  // the local buffer holds 520 characters
    static constexpr size_t kMaxItems = 24;
    static constexpr const char16_t* kSection = u"GrayStrategy";

    // How the own VIP level is read from the own VIP helper: ISelfVipInfoHelper::GetVipLevel,
    // unless a test installs another reader (null puts the default back).
    using VipLevelReader = std::function<int32_t(ISelfVipInfoHelper*)>;
    static void SetVipLevelReader(VipLevelReader reader);

    static constexpr const char16_t* kLogCategory = u"CStrategyStringParser";

    bool Initialize() override;
    void Finalize() override;
    bool CheckStrategy(uint32_t uin, int32_t vipLevel, const char16_t* strategy) override;
    bool EvaluateStrategy(const char16_t* strategy) override;
    bool IsHitStrategy(uint32_t strategyId, bool defaultValue) override;
    const char16_t* SplitReserveString(const char16_t* reserveString) override;
    void ParseStrategy(const char16_t* strategy) override;
    bool CheckRules(uint32_t uin, int32_t vipLevel) override;
    bool CheckRules2(uint32_t uin, int32_t vipLevel) override { return CheckRules(uin, vipLevel); }
    bool CheckRules3(uint32_t uin, int32_t vipLevel) override { return CheckRules(uin, vipLevel); }
    bool CheckRules4(uint32_t uin, int32_t vipLevel) override { return CheckRules(uin, vipLevel); }
    bool CheckRules5(uint32_t uin, int32_t vipLevel) override { return CheckRules(uin, vipLevel); }
    void GetRuleField(int32_t ruleNumber, int32_t* found, char16_t* buffer, uint32_t capacity) override;
    void HasRuleField(int32_t ruleNumber, int32_t* found) override;

private:
    void ClearState();
    bool RuleHolds(int32_t rule, uint32_t uin, int32_t vipLevel);
    // The two numbers of a "low_high" value (a missing part reads as 0).
    void Range(int32_t rule, size_t maxUnits, uint32_t* low, uint32_t* high) const;
    uint32_t RunningVersion();

    DirectoryText::FieldText m_rules;
    std::u16string m_reserveRule;  // the answer of SplitReserveString
    std::bitset<7> m_present;      // rules 1 to 6
};
