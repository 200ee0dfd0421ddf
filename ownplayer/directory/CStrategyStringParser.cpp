/*
 * Cuts a strategy text such as "1:10000_20000;3:2_5" into numbered rules and tests those numbered
 * 1 to 6 against a UIN, a VIP level, the clock and the running version until one fails.
 * IsHitStrategy fetches the text from the configuration store, EvaluateStrategy adds the own
 * player's UIN and level, and CheckStrategy clears, parses and checks. CheckRules works on what
 * parsing left in m_rules and m_present, so ParseStrategy has to run before it. SplitReserveString
 * only extracts a rule text, for a caller to hand back.
 */
#include "ownplayer/directory/CStrategyStringParser.h"

#include <array>
#include <cstring>
#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/tessaly2/Clock.h"

namespace {

int32_t ReadVipLevel(ISelfVipInfoHelper* helper) { return helper->GetVipLevel(); }

CStrategyStringParser::VipLevelReader& Reader() {
    static CStrategyStringParser::VipLevelReader reader = ReadVipLevel;
    return reader;
}

}  // namespace

void CStrategyStringParser::SetVipLevelReader(VipLevelReader reader) {
    // Calling an empty std::function throws, so a null reader becomes the default here and
    // EvaluateStrategy can call the reader without a test.
    Reader() = reader ? std::move(reader) : VipLevelReader(ReadVipLevel);
}

void CStrategyStringParser::ClearState() {
    m_rules.Clear();
    m_reserveRule.clear();
    m_present.reset();
}

bool CStrategyStringParser::Initialize() {
    ClearState();
    return true;
}

void CStrategyStringParser::Finalize() { ClearState(); }

void CStrategyStringParser::ParseStrategy(const char16_t* strategy) {
    if (!strategy || !strategy[0]) return;
    const std::u16string copy(strategy);  // may be this parser's own answer of SplitReserveString
    m_rules.Assign(copy.c_str(), kMaxRuleText, u';', kMaxItems);
    for (int32_t rule = 1; rule <= 6; ++rule)
        if (m_rules.Find(rule, nullptr)) m_present.set(static_cast<size_t>(rule));
}

void CStrategyStringParser::Range(int32_t rule, size_t maxUnits, uint32_t* low, uint32_t* high) const {
    std::u16string_view value;
    // The result can be ignored: for an absent or overlong value the view stays empty and both
    // bounds become 0. "10000" gives 10000 and 0, "1_2_3" gives 1 and 2.
    m_rules.FindWithin(rule, maxUnits, &value);
    const auto parts = DirectoryText::SplitKeepEmpty(value, u'_', 2);
    *low = parts.size() > 0 ? DirectoryText::Number(parts[0]) : 0;
    *high = parts.size() > 1 ? DirectoryText::Number(parts[1]) : 0;
}

uint32_t CStrategyStringParser::RunningVersion() {
    auto* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby) return 0;
    std::array<uint8_t, kRunningLobbyVersionSize> record{};
    const uint16_t size = kRunningLobbyVersionSize;
    // The record carries its own size in the first two bytes, and the version is read at offset 4.
    // As the record starts zeroed, the version is 0 if the call writes nothing.
    std::memcpy(record.data(), &size, sizeof size);
    lobby->GetRunningLobbyVersion(record.data());
    uint32_t version = 0;
    std::memcpy(&version, record.data() + 4, sizeof version);
    return version;
}

bool CStrategyStringParser::RuleHolds(int32_t rule, uint32_t uin, int32_t vipLevel) {
    uint32_t low = 0, high = 0;
    switch (rule) {
        case 1:
            Range(1, 48, &low, &high);
            return low <= uin && uin <= high;
        case 2:
            Range(2, 23, &low, &high);
            // The zero test must come first, since a modulo by zero is undefined. "10_3" holds for
            // UIN 1233, as 1233 % 10 is 3.
            return low != 0 && uin % low == high;
        case 3:
            Range(3, 48, &low, &high);
            // A bound of -1 arrives as 0xffffffff; the casts turn it back, where an unsigned
            // comparison would take it for a huge level.
            return static_cast<int32_t>(low) <= vipLevel && vipLevel <= static_cast<int32_t>(high);
        case 4: {
            // Hours times 100 plus minutes; a window across midnight never holds.
            Range(4, 48, &low, &high);
            const uint16_t start = static_cast<uint16_t>(low), end = static_cast<uint16_t>(high);
            const tessaly2::CalendarTime now = tessaly2::GetLocalTime();
            const auto key = [](uint32_t hour, uint32_t minute) { return hour * 100 + minute; };
            const uint32_t current = key(now.hour, now.minute);
            // Both ends count: "900_1800" holds at 18:00 (1800) but not at 8:59 (859).
            return key(start / 100u, start % 100u) <= current && current <= key(end / 100u, end % 100u);
        }
        case 5: {
            std::u16string_view value;
            m_rules.FindWithin(5, 23, &value);
            return DirectoryText::Number(value) == 1;
        }
        case 6: {
            Range(6, 48, &low, &high);
            const uint32_t version = RunningVersion();
            return low <= version && version <= high;
        }
        default:
            return true;
    }
}

bool CStrategyStringParser::CheckRules(uint32_t uin, int32_t vipLevel) {
    for (int32_t rule = 1; rule <= 6; ++rule)
        if (m_present.test(static_cast<size_t>(rule)) && !RuleHolds(rule, uin, vipLevel)) return false;
    return true;
}

bool CStrategyStringParser::CheckStrategy(uint32_t uin, int32_t vipLevel, const char16_t* strategy) {
    if (!strategy) return true;
    // The strategy may be the answer of SplitReserveString, which clearing the state empties.
    const std::u16string copy(strategy);
    // ParseStrategy only adds presence bits and changes nothing for an empty text, so without this
    // the previous strategy's rules would still be tested.
    ClearState();
    ParseStrategy(copy.c_str());
    LogTrace(u"UIN: %u, VipLevel:%d, Strategy: %s", uin, vipLevel, copy.c_str());
    return CheckRules(uin, vipLevel);
}

bool CStrategyStringParser::EvaluateStrategy(const char16_t* strategy) {
    if (!strategy) return true;
    uint32_t uin = 0;
    int32_t vipLevel = 0;
    if (auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
        uin = manager->GetUin();
        // Without this status, a manager or a helper the level stays 0, and a rule like "3:1_7"
        // fails.
        if (manager->IsLumoraSuperPlayer()) {
            ISelfVipInfoHelper* helper = manager->GetSelfVipInfoHelper();
            if (helper) vipLevel = Reader()(helper);
        }
    }
    return CheckStrategy(uin, vipLevel, strategy);
}

bool CStrategyStringParser::IsHitStrategy(uint32_t strategyId, bool defaultValue) {
    LogTrace(u"IsHitStrategy %d", static_cast<int32_t>(strategyId));
    const std::string digits = std::to_string(strategyId);
    const std::u16string key(digits.begin(), digits.end());
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) {
        LogError(u"Get IClientDataFileAdapter Failed");
        return false;
    }
    std::array<char16_t, 259> text{};
    const int32_t length = store->GetString(kSection, key.c_str(), text.data(), static_cast<uint32_t>(text.size()));
    text.back() = 0;
    // A missing or empty entry gives the default, while a missing store has already given false
    // even if the default is true.
    if (length <= 0 || text[0] == 0) return defaultValue;
    return EvaluateStrategy(text.data());
}

const char16_t* CStrategyStringParser::SplitReserveString(const char16_t* reserveString) {
    m_reserveRule.clear();
    if (!reserveString) return nullptr;
    size_t count = 0;
    m_reserveRule = DirectoryText::ReserveField(reserveString, kMaxReserve, kMaxItems, u"rule=", kMaxRuleText, &count);
    LogTrace(u"SplitReserveString Token Count = %d", static_cast<int32_t>(count));
    // The pointer leads into m_reserveRule and lasts only until that string changes, by the next
    // call here or by ClearState. An empty "rule=" counts as none.
    return m_reserveRule.empty() ? nullptr : m_reserveRule.c_str();
}

void CStrategyStringParser::GetRuleField(int32_t ruleNumber, int32_t* found, char16_t* buffer, uint32_t capacity) {
    m_rules.GetFieldText(ruleNumber, found, buffer, capacity);
}

void CStrategyStringParser::HasRuleField(int32_t ruleNumber, int32_t* found) { m_rules.HasField(ruleNumber, found); }
