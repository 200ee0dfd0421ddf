#include "host/runs/social/LockedCurrencyHostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/LockedCurrencyChampionshipHandlers.h"
#include "platform/wendrop/ScenarioPeer.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "social/championship/CChampionShipInfoAdapterProxy.h"
#include "social/unlockbean/CUnLockBeanProxy.h"

namespace {

using ::testing::HasSubstr;
using ::testing::NiceMock;
using ::testing::Not;
using ::testing::Return;

// The lines the sample hall's scenario gets: the lock answer (500 locked, values 1 to 4) and a
// championship notice for room 77.
constexpr const char* kScenario =
    "answer Wendrop.dll 0x2002020 200 0500 0600 00*12 f4010000 00*4 0000 e903 0100 0200 0300 0400\n"
    "push Wendrop.dll 0x200c019 1500 4d000000 0100 0000 00*8\n";

class LockedCurrencyHostRunTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterLockedCurrencyChampionshipHandlers();
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        ON_CALL(idento, GetUin()).WillByDefault(Return(10001));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        RegisterModuleClass<CUnLockBeanProxy>(kUnLockBeanProxyClassId);
        RegisterModuleClass<CChampionShipInfoAdapterProxy>(kChampionShipInfoAdapterProxyClassId);
    }
    void TearDown() override {
        peer.Stop();
        // The registry holds pointers to members of this fixture, so both entries go before those
        // members are destroyed.
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        HallTest::TearDown();
    }
    lockedcurrency_host::Pump ManualPump() {
        return [this](uint32_t milliseconds, const std::function<bool()>& done) {
            // Asks done before each step, so a wait that is already over moves no time. The clock
            // moves in steps of 10: a limit of 5000 is at most 500 steps, and 25 would round up to
            // 30.
            for (uint32_t spent = 0; spent < milliseconds && !done(); spent += 10) network.Clock().Advance(10);
        };
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    hallsvc::CSNSSystemStandIn social;
    NiceMock<MockIdentoManager> idento;
    wendrop::ScenarioPeer peer;
};

TEST_F(LockedCurrencyHostRunTest, TheQueryAnswerAndTheChampionshipPushAreTold) {
    ASSERT_TRUE(peer.Load(kScenario));
    peer.Start();
    lockedcurrency_host::LockedCurrencyRun run(Hall());
    run.Start(&social.Host());
    run.Play(5000, ManualPump());
    run.Stop();
    const std::string& text = run.Transcript();
    EXPECT_THAT(text, HasSubstr("locked currency: asked how much of the player's beans is locked for game 1001"));
    EXPECT_THAT(text, HasSubstr("500 of the player's beans are locked for game 1001 (result 0, values 1, 2, 3, 4)"));
    EXPECT_THAT(text, HasSubstr("room 77 received the championship notice (16 bytes)"));
    // Both time-out lines contain "in time", as the next test shows, so this one check rules out
    // either of them.
    EXPECT_THAT(text, Not(HasSubstr("in time")));
    EXPECT_EQ(Hall().Objects().GetGlobalObject(kMainServerRoomCollectionGlobalId), nullptr) << "the room went";
}

TEST_F(LockedCurrencyHostRunTest, WithoutAnswersTheTimeOutIsTold) {
    // The peer is neither loaded nor started here, so both waits have to run out; TearDown still
    // stops it.
    lockedcurrency_host::LockedCurrencyRun run(Hall());
    run.Start(&social.Host());
    run.Play(7000, ManualPump());
    run.Stop();
    EXPECT_THAT(run.Transcript(), HasSubstr("the server did not say in time how much is locked for game 1001"));
    EXPECT_THAT(run.Transcript(), HasSubstr("no championship record reached the room in time"));
}

}  // namespace
