/*
 * Runs the social root host run against a hall whose module classes are fakes, apart from the real
 * builder and root. SetUp registers those classes, then each test starts a run, reads its answers
 * and transcript, and stops it. One test takes two objects away and has another object standing at
 * the root's global id; the other leaves everything in place. Both end by checking that Stop left
 * no fake alive.
 */
#include "host/runs/social/SocialRootHostRun.h"

#include <functional>
#include <gtest/gtest.h>

#include "platform/sdk/ISNSSystem.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "social/system/CSNSBuilder.h"
#include "social/system/CSNSSystem.h"
#include "social/testing/FakeSocialObjects.h"

namespace {

class SocialRootRunTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // The fakes hand over id and maker pairs, so the fixture registers them without knowing
        // the list.
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        RegisterModuleClass<CSNSBuilder>(kSNSBuilderClassId);
        RegisterModuleClass<CSNSSystem>(kSNSSystemClassId);
    }

    socialtesting::SocialObjectFakes fakes;
    testkit::FakeObject<IObject, kSNSSystemClassId> standIn;
};

TEST_F(SocialRootRunTest, TheRootStandsInForTheStandInUntilStopAndSaysWhatIsMissing) {
    // Two kinds of failure: one object cannot be created, the other is created but its own
    // Initialize answers false. The expected transcript names just the second as missing.
    fakes.sysMsg.refuseCreation = true;
    fakes.quickGame.initializeAnswer = false;
    Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &standIn);
    {
        socialroot_host::SocialRootRun run(Hall());
        ISNSSystem* root = run.Start();
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(run.Initialized());
        EXPECT_EQ(run.Host(), &fakes.host);
        EXPECT_EQ(Hall().Objects().GetGlobalObject(kSNSSystemGlobalId), static_cast<IObject*>(root));
        EXPECT_EQ(run.Transcript(),
                  "social root: Initialize answered false\n"
                  "social root: made: handler host, cross query, locked-currency proxy, temporary chat, mission "
                  "proxy, feed proxy, common-notice dispatcher, championship proxy\n"
                  "social root: missing: quick-game query\n");
        run.Stop();
        // The run must still exist here, since this checks Stop and not the destructor.
        EXPECT_EQ(Hall().Objects().GetGlobalObject(kSNSSystemGlobalId), &standIn);
        EXPECT_FALSE(fakes.AnyLive());
    }
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
}

TEST_F(SocialRootRunTest, WithEveryObjectTheRootTellsItInitialized) {
    socialroot_host::SocialRootRun run(Hall());
    ASSERT_NE(run.Start(), nullptr);
    EXPECT_TRUE(run.Initialized());
    // Only the first line is compared, so the list of made objects may change without breaking
    // this test.
    EXPECT_EQ(run.Transcript().substr(0, run.Transcript().find('\n')), "social root: Initialize answered true");
    run.Stop();
    EXPECT_FALSE(fakes.AnyLive());
}

}  // namespace
