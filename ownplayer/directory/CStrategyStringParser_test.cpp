/*
 * Runs the strategy parser through its interface, with a manual clock, a fake lobby controller, a
 * mock manager and a loaded configuration around it. Each test gets a fresh parser from the
 * fixture, then feeds it strategy texts directly, through the store or by way of a reserve string.
 * TearDown also puts the level reader back, which is static and would otherwise stay installed for
 * the next test.
 */
#include "ownplayer/directory/CStrategyStringParser.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

class FakeLobbyController final : public testkit::FakeObject<ILobbyController, kLobbyControllerGlobalId> {
public:
    void Reserved4() override {}
    void Reserved6() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved11() override {}
    void Reserved13() override {}
    int32_t GetRunningLobbyVersion(void* record) override {
        // Keeps to the layout RunningVersion relies on: the caller's size in the first two bytes,
        // the version at offset 4. A record announced as too small is left unwritten.
        uint16_t size = 0;
        std::memcpy(&size, record, 2);
        if (size < kRunningLobbyVersionSize) return 0;
        std::memcpy(static_cast<uint8_t*>(record) + 4, &version, 4);
        return 1;
    }
    uint32_t version = 0;
};

class CStrategyStringParserTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CStrategyStringParser>(kStrategyStringParserClassId);
        m_parser = Create<IStrategyStringParser>(kStrategyStringParserClassId);
        ASSERT_NE(m_parser, nullptr);
        // With no bias the local time equals the wall time, which SetLocalTime counts on.
        m_clock->SetTimeZoneBias(0);
    }
    void TearDown() override {
        // The reader installed by a test captures that test's locals by reference, so it must not
        // be called after the test.
        CStrategyStringParser::SetVipLevelReader(nullptr);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
        Release(m_parser);
        HallTest::TearDown();
    }
    // The base is a multiple of 86400, so it falls on a midnight; 9:30 adds 32400 + 1800 seconds
    // to it.
    void SetLocalTime(int hour, int minute) { m_clock->SetWallTime(1577836800 + hour * 3600 + minute * 60); }

    tessaly2::ScopedManualClock m_clock;
    IStrategyStringParser* m_parser = nullptr;
};

TEST_F(CStrategyStringParserTest, RulesHoldInTheirRangesAndStopAtTheFirstThatFails) {
    SetLocalTime(12, 0);
    struct Case {
        const char16_t* strategy;
        uint32_t uin;
        int32_t vip;
        bool hit;
    };
    // Where only the low bound is given the high one is 0, so "1:10000" asks for 10000 <= uin <= 0
    // and fails even for 10000.
    const Case cases[] = {
        {u"1:10000_20000;3:2_5", 15000, 1, false},
        {u"1:10000_20000;3:2_5", 15000, 3, true},
        {u"1:10000_20000", 10000, 0, true},
        {u"1:10000_20000", 20001, 0, false},
        {u"1:_10", 5, 0, true},  // a missing part reads as 0
        {u"1:10000", 10000, 0, false},
        {u"2:10_3", 1233, 0, true},
        {u"2:10_3", 1234, 0, false},
        {u"2:0_0", 0, 0, false},   // divisor 0 never holds
        {u"3:-1_2", 0, -1, true},  // VIP levels compare signed
        {u"5:1", 0, 0, true},
        {u"5:0", 0, 0, false},
        {u"5:1x", 0, 0, true},
        {u"7:0;9:1", 0, 0, true},  // rule numbers outside 1 to 6 are never tested
        {u"", 0, 0, true},
        {u";;;", 0, 0, true},
        {u"1:0_99999999999999999999", 5, 0, true},  // a bound beyond 64 bits saturates
    };
    // One parser takes all cases in turn, so a rule left over from an earlier strategy would show,
    // for instance as a failing empty text.
    for (const Case& c : cases) {
        EXPECT_EQ(m_parser->CheckStrategy(c.uin, c.vip, c.strategy), c.hit)
            << std::string(c.strategy, c.strategy + std::char_traits<char16_t>::length(c.strategy));
    }
    EXPECT_TRUE(m_parser->CheckStrategy(1, 1, nullptr));
}

TEST_F(CStrategyStringParserTest, TimeWindowsCompareHoursAndMinutes) {
    struct Case {
        int hour, minute;
        const char16_t* strategy;
        bool hit;
    };
    // Both ends belong to the window. For "2200_600", 23:00 fails at the end (2300 <= 600) and
    // 3:00 at the start (2200 <= 300).
    const Case cases[] = {
        {9, 0, u"4:900_1800", true},    {18, 0, u"4:900_1800", true},  {8, 59, u"4:900_1800", false},
        {18, 1, u"4:900_1800", false},  {23, 0, u"4:2200_600", false}, {3, 0, u"4:2200_600", false},
        {12, 30, u"4:1230_1230", true},
    };
    for (const Case& c : cases) {
        SetLocalTime(c.hour, c.minute);
        EXPECT_EQ(m_parser->CheckStrategy(0, 0, c.strategy), c.hit) << c.hour << ":" << c.minute;
    }
}

TEST_F(CStrategyStringParserTest, VersionRuleReadsTheRunningHallVersion) {
    EXPECT_FALSE(m_parser->CheckStrategy(0, 0, u"6:100_200"));  // no lobby controller: version 0
    EXPECT_TRUE(m_parser->CheckStrategy(0, 0, u"6:0_200"));
    FakeLobbyController lobby;
    lobby.version = 150;
    Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
    EXPECT_TRUE(m_parser->CheckStrategy(0, 0, u"6:100_200"));
    // Changing the version between two checks shows that it is read anew for each one.
    lobby.version = 201;
    EXPECT_FALSE(m_parser->CheckStrategy(0, 0, u"6:100_200"));
}

TEST_F(CStrategyStringParserTest, EvaluatesForTheOwnPlayerAndTheStore) {
    NiceMock<MockIdentoManager> manager;
    int token = 0;  // the helper only passes through the parser to the test's level reader
    auto* helper = reinterpret_cast<ISelfVipInfoHelper*>(&token);
    ON_CALL(manager, GetUin()).WillByDefault(Return(15000u));
    ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(Return(true));
    ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(helper));
    Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
    // Level 3 comes back only for the registered helper; another pointer would give 0 and fail
    // rule 3 of strategy 7.
    CStrategyStringParser::SetVipLevelReader([&](ISelfVipInfoHelper* h) { return h == helper ? 3 : 0; });

    LoadConfig(u"[GrayStrategy]\n7=1:10000_20000;3:2_5\n8=3:4_7\n");
    EXPECT_TRUE(m_parser->IsHitStrategy(7, false));
    // Level 3 is below 4, and a stored strategy that fails wins over a default of true.
    EXPECT_FALSE(m_parser->IsHitStrategy(8, true));
    EXPECT_TRUE(m_parser->IsHitStrategy(9, true));  // no such key: the default
    EXPECT_FALSE(m_parser->IsHitStrategy(9, false));

    ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(Return(false));  // level 0 without game VIP
    EXPECT_FALSE(m_parser->EvaluateStrategy(u"3:1_7"));
    EXPECT_TRUE(m_parser->EvaluateStrategy(nullptr));
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    EXPECT_TRUE(m_parser->EvaluateStrategy(u"1:0_0"));  // no manager: UIN 0
}

TEST_F(CStrategyStringParserTest, ReserveStringRuleSurvivesBeingHandedBack) {
    EXPECT_EQ(m_parser->SplitReserveString(u"a$b"), nullptr);
    // Both prefixes match whatever their case, and the later field replaces the earlier one.
    const char16_t* rule = m_parser->SplitReserveString(u"appid=1$RULE=1:1_5$x$rule=1:10_20");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(std::u16string(rule), u"1:10_20");
    // Clearing the state empties the answer, but the strategy handed in was copied first.
    EXPECT_TRUE(m_parser->CheckStrategy(15, 0, rule));
    EXPECT_FALSE(m_parser->CheckStrategy(9, 0, m_parser->SplitReserveString(u"rule=1:10_20")));

    // UIN 2 lies within rule 1's range of 2 to 3, so the refusal below can only come from rule 2,
    // whose value has 24 characters.
    m_parser->ParseStrategy(
        u"1:2_3;2:"
        "123456789012345678901234");
    int32_t found = 0;
    char16_t value[8] = {};
    m_parser->GetRuleField(1, &found, value, 8);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(std::u16string(value), u"2_3");
    // Rule 2's value is longer than 23 characters: present and empty, so its divisor is 0.
    EXPECT_FALSE(m_parser->CheckRules(2, 0));
    // found still holds 1 here, so the 0 has to be written by this call.
    m_parser->HasRuleField(6, &found);
    EXPECT_EQ(found, 0);
}

}  // namespace
