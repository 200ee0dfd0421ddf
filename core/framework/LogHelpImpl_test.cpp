#include "core/framework/LogHelpImpl.h"

#include <gtest/gtest.h>

#include "core/framework/testing/TestClasses.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/sdk/ILog.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"

namespace {
class CLogging : public ILogicObjectImpl<0x9f20, 1, CLogging, IProbe> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"Test CLogging";
    void Ping(uint32_t value) override { LogInfo(u"CLogging::Ping %u", value); }
};
class CUnnamed : public ILogicObjectImpl<0x9f21, 1, CUnnamed, IProbe> {
public:
    void Ping(uint32_t) override {}
};
class CCategoryOnly : public ILogicObjectImpl<0x9f22, 1, CCategoryOnly, IProbe> {
public:
    static constexpr const char16_t* kLogCategory = u"Category only";
    void Ping(uint32_t) override {}
};
}  // namespace

class Logging : public HallTest {};

TEST_F(Logging, FreshLoggerWritesNothingAtAnyLevel) {
    CLogging object;
    EXPECT_EQ(object.GetLogHelper().SwitchName(), u"Idento");
    EXPECT_EQ(object.LogTrace(u"t"), 0);
    EXPECT_EQ(object.LogInfo(u"i"), 0);
    EXPECT_EQ(object.LogWarning(u"w"), 0);
    EXPECT_EQ(object.LogError(u"e"), 0);
    fennow2::ClearLines();
    object.Ping(1);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(Logging, ClassConstantsNameTheLoggerAndWithoutThemItKeepsTheDefaults) {
    CLogging named;
    CUnnamed unnamed;
    CCategoryOnly categoryOnly;
    struct Case {
        LogHelper& log;
        const char16_t* switchName;
        const char16_t* category;
        bool registered;
    } cases[] = {{named.GetLogHelper(), u"Idento", u"Test CLogging", true},
                 {unnamed.GetLogHelper(), u"DefaultSwitch", u"", false},
                 {categoryOnly.GetLogHelper(), u"DefaultSwitch", u"Category only", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.log.SwitchName(), c.switchName);
        EXPECT_EQ(c.log.Category(), c.category);
        EXPECT_EQ(c.log.Handle() != 0, c.registered);
    }
}

TEST_F(Logging, ThresholdsDecideWhichLevelsAreWritten) {
    LogHelpImpl<CLogging> log;
    EXPECT_EQ(log.SwitchName(), u"DefaultSwitch");
    log.Initialize(u"Idento");
    EXPECT_EQ(log.OnLevelChange(1, 20), 1);
    EXPECT_EQ(log.OnLevelChange(2, 0), 2);  // no third threshold: nothing changes
    EXPECT_EQ(log.Threshold(0), 50);
    struct Case {
        int32_t level;
        bool written;
    } cases[] = {{10, false}, {20, true}, {30, true}, {40, true}};
    for (const Case& c : cases) EXPECT_EQ(log.IsLevelEnabled(c.level), c.written) << c.level;
    EXPECT_EQ(log.LogTrace(u"trace"), 0);
    EXPECT_EQ(log.LogInfo(u"info %d", 2), 1);
    EXPECT_EQ(log.LogWarning(u"warning"), 1);
    EXPECT_EQ(log.LogError(u"error"), 1);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, u"info 2");
    EXPECT_EQ(lines[0].level, 20);
    EXPECT_EQ(lines[0].switchName, u"Idento");
    EXPECT_EQ(lines[2].level, 40);
}

TEST_F(Logging, HallSwitchLevelsReachLoggersOfThatSwitch) {
    CLogging object;
    fennow2::SetLevel(u"OtherSwitch", 0, 10);
    object.Ping(1);
    EXPECT_TRUE(LogLines().empty());
    fennow2::SetLevel(u"Idento", 0, 20);
    object.Ping(7);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, u"CLogging::Ping 7");
    EXPECT_EQ(lines[0].category, u"Test CLogging");
    {
        CLogging late;  // registers after the level was set and is told it
        EXPECT_EQ(late.GetLogHelper().Threshold(0), 20);
    }
}

TEST_F(Logging, LongLinesAreCutTo1023Units) {
    EnableLogging();
    LogHelpImpl<CLogging> log;
    log.Initialize(u"Idento");
    std::u16string longText(3000, u'x');
    EXPECT_EQ(log.LogInfo(u"%s", longText.c_str()), 1);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, std::u16string(1023, u'x'));
}

TEST_F(Logging, WithoutTheLogLibraryNothingRegistersOrWrites) {
    fennow2::Uninstall();
    {
        LogHelpImpl<CLogging> log;
        log.Initialize(u"Idento");
        EXPECT_EQ(log.Handle(), 0u);
        log.OnLevelChange(0, 10);
        EXPECT_EQ(log.LogError(u"lost"), 0);
    }
    fennow2::Install();
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(Logging, DestroyedLoggerLeavesItsSwitch) {
    size_t before = fennow2::ListenerCount();
    {
        LogHelpImpl<CLogging> log;
        log.Initialize(u"First");
        log.Initialize(u"Second");  // moves, does not stay on the first switch
        EXPECT_EQ(fennow2::ListenerCount(), before + 1);
    }
    EXPECT_EQ(fennow2::ListenerCount(), before);
}

TEST(LogSlots, OperationsSitAtTheSlotsTheHallNumbers) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&ILog::GetHandle), 0);
    EXPECT_EQ(SlotOf(&ILog::AddLevelListener), 1);
    EXPECT_EQ(SlotOf(&ILog::RemoveLevelListener), 2);
    EXPECT_EQ(SlotOf(&ILog::Write), 8);
}
