/*
 * Runs RunTipCommand against the test hall's executor and checks the recorded commands, the
 * returned number and the log lines together. The first test walks a table of addresses; the
 * second covers the navigation kind and a null executor.
 */
#include "sysmsg/common/TipCommand.h"

#include <gtest/gtest.h>
#include <string>

#include "core/framework/LogHelpImpl.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/testkit/HallTest.h"

namespace {

class TipCommandTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        log.Initialize(u"DefaultSwitch");
    }
    ICommandExecutor* Executor() {
        return dynamic_cast<ICommandExecutor*>(Hall().Objects().GetGlobalObject(kCommandExecutorGlobalId));
    }
    LogHelper log;
};

// Which addresses reach the executor; a refusal names the scheme and never the address.
TEST_F(TipCommandTest, OnlyWebAndHallAddressesReachTheExecutor) {
    struct Case {
        const char16_t* address;
        bool runs;
        const char16_t* refusal;  // the scheme the log line names, when refused
    };
    // Mixed case is tried on both sides: LuMoRa passes, while JavaScript is refused and logged in
    // lower case.
    const Case cases[] = {
        {u"http://games.example/chess", true, nullptr},
        {u"HTTPS://Games.Example/Season?secret=k1", true, nullptr},
        {u"lumora://gotogame?gameid=1001", true, nullptr},
        {u"LuMoRa://selfsetting:1", true, nullptr},
        {u"file:///C:/Windows/system32/calc.exe", false, u"scheme file"},
        {u"javascript:alert('sig=k2')", false, u"scheme javascript"},
        {u"JavaScript:alert('sig=k3')", false, u"scheme javascript"},
        {u"games.example/no-scheme-k4", false, u"scheme (none)"},
        {u"httpx://games.example/k5", false, u"scheme httpx"},
        {u"", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.address));
        // Lines and commands of the previous case are cleared, so the count of 1 and the empty
        // check speak for this case alone.
        fennow2::ClearLines();
        Hall().Commands().ClearCommands();
        const int32_t answer = RunTipCommand(Executor(), c.address, log);
        if (c.runs) {
            ASSERT_EQ(Commands().size(), 1u);
            EXPECT_EQ(Commands()[0].command, c.address);
            EXPECT_EQ(Commands()[0].a, 1u);
            EXPECT_EQ(answer, 1);
            continue;
        }
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(answer, 0);
        if (c.refusal) {
            EXPECT_TRUE(Logged(c.refusal));
        }
        const std::u16string address = c.address;
        // The scheme may stand in the log, so the search is for the part from the colon on, such
        // as ":alert('sig=k2')". Without a colon it is the whole address. The empty address is
        // skipped below, because an empty string would be found in every line.
        const std::u16string rest = address.substr(address.find(u':') == std::u16string::npos ? 0 : address.find(u':'));
        for (const auto& line : LogLines()) {
            if (!rest.empty()) {
                EXPECT_EQ(line.text.find(rest), std::u16string::npos) << Narrow(line.text);
            }
        }
    }
    EXPECT_EQ(RunTipCommand(Executor(), nullptr, log), 0);
}

TEST_F(TipCommandTest, ANavigationPassesZeroAndNoExecutorRunsNothing) {
    EXPECT_EQ(RunTipCommand(Executor(), u"https://games.example/", log, TipCommandKind::kNavigation), 1);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].a, 0u);
    // The address is one that passes, as the scheme is checked before the executor; a refused one
    // would log its scheme instead of the missing executor.
    EXPECT_EQ(RunTipCommand(nullptr, u"https://games.example/", log), 0);
    EXPECT_TRUE(Logged(u"no command executor"));
}

}  // namespace
