/*
 * Runs the mission and feed visit against a scripted peer and compares the whole transcript.
 * StartRoot builds the feed proxy and the notice dispatcher, which the feed entry looks for
 * through the social root in the global registry; the mission proxy is made by the run itself. A
 * manual clock moved by the pump gives the order of answers and pushes. The run has to end before
 * StopRoot takes its services away.
 */
#include "host/runs/social/MissionHostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/MissionFeedHandlers.h"
#include "platform/wendrop/NoticeHandlers.h"
#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "social/mission/CMissionSystemProxy.h"
#include "social/notice/CCommonNotifyDispatcher.h"
#include "social/opensns/COpenSNSSystem.h"
#include "social/opensns/COpenSNSSystemProxy.h"
#include "social/relationship/testing/RelationshipTestSupport.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The lines the sample hall's scenario carries for this run (push times here from the peer's start).
constexpr const char* kScenario =
    "answer Wendrop.dll 0x200201d 100 0000\n"
    "answer Wendrop.dll 0x2002027 100 0100 2a00\n"
    "answer Wendrop.dll 0x2002024 100 0000 0000 11270000 00000000 00000000 e903 0200"
    " e903 0c00 0300 0100 0100000000000000 00*24 e903 0d00 0100 0100 0300000000000000 00*24\n"
    "push Wendrop.dll 0x2002025 1500 0100 0000 11270000 e903 0d00 00f15365\n"
    "answer Wendrop.dll 0x200202c 100 0000 0000 11270000 4d000000 00000000\n"
    "push Wendrop.dll 0x200202d 2500 0000000000000000 0300 0500 6e65777321\n";

class MissionHostRunTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterMissionFeedHandlers();
        wendrop::RegisterNoticeHandlers();
        RegisterModuleClass<CMissionSystemProxy>(kMissionSystemProxyClassId);
        RegisterModuleClass<COpenSNSSystem>(kOpenSNSSystemClassId);
        RegisterModuleClass<COpenSNSSystemProxy>(kOpenSNSSystemProxyClassId);
        RegisterModuleClass<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        ON_CALL(idento, GetUin()).WillByDefault(Return(10001));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
    }
    void TearDown() override {
        // Registered by the tests, not by SetUp; taken out here, while the root member it points
        // to still exists.
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }
    // What the social builder makes of the feed side: the proxy and the dispatcher, in the root.
    void StartRoot() {
        feedProxy = Create<COpenSNSSystemProxy>(kOpenSNSSystemProxyClassId);
        dispatcher = Create<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        ASSERT_TRUE(feedProxy && dispatcher);
        ASSERT_TRUE(feedProxy->Initialize(&host));
        ASSERT_TRUE(dispatcher->Initialize(&host));
        root.SetOpenSNSSystemProxy(feedProxy);
        root.SetCommonNotifyDispatcher(dispatcher);
        // Registered last, so whoever finds the root through the registry finds both services in
        // it, already initialised.
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &root);
    }
    // Leaves the root in the registry until TearDown, so nothing may use its two services after
    // this.
    void StopRoot() {
        feedProxy->Finalize();
        dispatcher->Finalize();
        Release(feedProxy);
        Release(dispatcher);
    }

    // The order of these members matters: clock points into network, session writes to log, and
    // host takes both log and session, so each must come after what it refers to.
    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    NiceMock<MockIdentoManager> idento;
    hallsvc::CSNSSystemStandIn root;
    COpenSNSSystemProxy* feedProxy = nullptr;
    CCommonNotifyDispatcher* dispatcher = nullptr;
    tour::Pump pump = [this](uint32_t milliseconds, const std::function<bool()>& done) {
        // Moves the manual clock by 10 a step and asks done before each one: a limit of 3000 is at
        // most 300 steps, fewer once the flags are set.
        for (uint32_t passed = 0; passed < milliseconds && !done(); passed += 10) clock->Advance(10);
    };
};

TEST_F(MissionHostRunTest, TheScenarioLogsInListsTheMissionsAndConfirmsAFeedEntry) {
    wendrop::ScenarioPeer peer;
    std::string error;
    ASSERT_TRUE(peer.Load(kScenario, &error)) << error;
    StartRoot();
    // The push times count from here, so the root must be up and listening already.
    peer.Start();
    {
        // The inner block ends the run's life before the peer and the root are stopped.
        mission_host::MissionRun run(Hall());
        // No proxy from the root, so this goes through the branch in which the run makes its own
        // with the host.
        run.Start(nullptr, &host);
        run.PlayMissions(1001, 3000, pump);
        run.StartFeed();
        // The timing depends on the waits ending early. The completion is pushed at 1500, which
        // ends PlayMissions, and the notice comes at 2500, about 1000 later. Had PlayMissions used
        // its full 3000, the notice would have come before the feed entry listened.
        run.PlayFeed(10001, 77, 3000, pump);
        run.Stop();
        // An exact comparison, so it also checks the order and that no time-out line slipped in.
        EXPECT_EQ(run.Transcript(),
                  "missions: logged in to the mission server\n"
                  "missions: the mission server's configuration is version 42 (result 1)\n"
                  "missions: game 1001 has 2 missions (result 0)\n"
                  "missions:   mission 12: finished, counter 1\n"
                  "missions:   mission 13: in progress (state 1), counter 3\n"
                  "missions: player 10001 completed mission 13 of game 1001\n"
                  "missions: the player confirms feed entry 77\n"
                  "missions: the server added feed entry 77\n"
                  "missions: a feed notice arrived (5 bytes of news)\n");
    }
    peer.Stop();
    StopRoot();
}

TEST_F(MissionHostRunTest, WithoutTheRootsFeedProxyTheFeedSideSaysSo) {
    // The root is registered with neither a dispatcher nor a feed proxy, as StartRoot is not
    // called.
    root.SetCommonNotifyDispatcher(nullptr);
    Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &root);
    mission_host::MissionRun run(Hall());
    run.StartFeed();
    // Returns at once, since StartFeed gave the entry back; that is why the transcript has no
    // confirmation and no time-out line.
    run.PlayFeed(10001, 77, 100, pump);
    run.Stop();
    EXPECT_EQ(run.Transcript(),
              "missions: the feed entry found no feed proxy or notice dispatcher at the social root\n");
}

}  // namespace
