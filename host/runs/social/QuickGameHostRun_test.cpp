#include "host/runs/social/QuickGameHostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/QuickGameAvatarHandlers.h"
#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "social/avatar/CGetOthersAvartarFromSvr.h"
#include "social/quickgame/CQuickGameQuery.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The lines the sample hall's scenario carries for this run: game 1057 starts on server 12, room
// 34, scene 99; the avatar of 20002 (nick "Lin", age 20).
constexpr const char* kScenario =
    "answer Wendrop.dll 0x2002056 200 00*144 2104 0000 01000000 00000000 05000000 00*12 0000 0000"
    " 4600610073007400 00*504 63000000 07000000 0c00 2200\n"
    "answer Wendrop.dll 0x2002011 300 00000000 224e0000 224e0000 00*9236 4c0069006e00 00*82 1400\n";

class QuickGameHostRunTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        AddTeardownCheck(wendrop::LeftBehind);
        RegisterModuleClass<CQuickGameQuery>(kQuickGameQueryClassId);
        RegisterModuleClass<CGetOthersAvartarFromSvr>(kGetOthersAvartarFromSvrClassId);
        // The own player's UIN, kept different from the 20002 whose avatar is asked for.
        ON_CALL(idento, GetUin()).WillByDefault(Return(10001));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
    }
    void TearDown() override {
        // The globals point at members of this fixture, so they are taken out before those members
        // are destroyed and before the base class tears down.
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    // Points into network, which must stay declared above it so that it is constructed first.
    tessaly2::ManualClock* clock = &network.Clock();
    NiceMock<MockIdentoManager> idento;
    hallsvc::CSNSSystemStandIn social;
    tour::Pump pump = [this](uint32_t milliseconds, const std::function<bool()>& done) {
        // The done test runs before each step, so the clock stands still once both answers are in.
        // 3000 ms is at most 300 steps of 10 ms; a time that is not a multiple of 10 is rounded
        // up.
        for (uint32_t passed = 0; passed < milliseconds && !done(); passed += 10) clock->Advance(10);
    };
};

TEST_F(QuickGameHostRunTest, TheScenarioTellsWhereTheGameStartsAndWhoseAvatarArrived) {
    wendrop::ScenarioPeer peer;
    std::string error;
    ASSERT_TRUE(peer.Load(kScenario, &error)) << error;
    peer.Start();
    {
        quickgame_host::QuickGameRun run(Hall());
        run.Start(social.GetQuilletProtocolHandlerHost());
        run.LookUpAndFetch(1057, 20002, 3000, pump);
        run.Stop();
        // Both request lines precede both answers: LookUpAndFetch sends the two requests before it
        // starts to pump.
        EXPECT_EQ(run.Transcript(),
                  "quick game: quick-game query initialised\n"
                  "quick game: avatar fetcher initialised\n"
                  "quick game: you ask where game 1057 can start quickly\n"
                  "quick game: you open the card of player 20002\n"
                  "quick game: game 1057 can start at once: server 12, room 34, scene 99\n"
                  "quick game: the avatar of Lin (20002) arrived, age 20\n"
                  "quick game: quick-game query and avatar fetcher finalised\n");
    }
    peer.Stop();
    // The run is gone by now, so a handler still counted here would be one that its owner did not
    // take off the host.
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
}

TEST_F(QuickGameHostRunTest, WithoutAnswersBothSayNothingCameInTime) {
    quickgame_host::QuickGameRun run(Hall());
    run.Start(social.GetQuilletProtocolHandlerHost());
    // 3500 ms is 350 steps: enough for the lookup's time-out to reach the sink, too few for the
    // avatar request's. The avatar line therefore comes from the run's own check after pumping,
    // and that request is still open when Stop runs.
    run.LookUpAndFetch(1057, 20002, 3500, pump);
    run.Stop();
    EXPECT_EQ(run.Transcript(),
              "quick game: quick-game query initialised\n"
              "quick game: avatar fetcher initialised\n"
              "quick game: you ask where game 1057 can start quickly\n"
              "quick game: you open the card of player 20002\n"
              "quick game: no quick start for game 1057: the server did not answer in time\n"
              "quick game: no avatar of 20002 in time\n"
              "quick game: quick-game query and avatar fetcher finalised\n");
    clock->Advance(6000);  // the avatar request's own time-out in the released handler
}

}  // namespace
