// The hall may release the social system before the cleaners: their handlers sit in its
// protocol host, which then is gone or no longer the social system's.
#include <memory>

#include "ownplayer/cleaner/CEscapeRateCleaner.h"
#include "ownplayer/cleaner/CScoreCleaner.h"
#include "ownplayer/cleaner/testing/CleanerTestSupport.h"

namespace cleanertest {
namespace {

class CleanerReleaseOrderTest : public CleanerTest {
protected:
    void SetUp() override {
        CleanerTest::SetUp();
        RegisterModuleClass<CScoreCleaner>(kScoreCleanerClassId);
        RegisterModuleClass<CEscapeRateCleaner>(kEscapeRateCleanerClassId);
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        social = std::make_unique<hallsvc::CSNSSystemStandIn>();
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, social.get());
    }
    void TearDown() override {
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        social.reset();
        CleanerTest::TearDown();  // every handler and timer released
    }

    std::unique_ptr<hallsvc::CSNSSystemStandIn> social;
};

TEST_F(CleanerReleaseOrderTest, CleanersOutlivingTheSocialSystemLeaveItsHostAlone) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "social system destroyed" : "social system only unregistered");
        if (!social) {
            social = std::make_unique<hallsvc::CSNSSystemStandIn>();
            Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, social.get());
        }
        auto* score = Create<CScoreCleaner>(kScoreCleanerClassId);
        auto* escape = Create<CEscapeRateCleaner>(kEscapeRateCleanerClassId);
        ASSERT_NE(score, nullptr);
        ASSERT_NE(escape, nullptr);
        ASSERT_TRUE(score->Initialize(kUin));  // the free-cleaning query puts its handler in the host
        ASSERT_TRUE(escape->Initialize());
        ASSERT_EQ(escape->UseEscapeRateCleaner(kGameId, 9, 1), 1);
        ASSERT_EQ(social->Host().HandlerCount(), 2u);

        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        if (destroyed) social.reset();
        Release(score);
        Release(escape);
        // A host that the social system no longer hands out is not touched.
        if (!destroyed) {
            EXPECT_EQ(social->Host().HandlerCount(), 2u);
        }
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        EXPECT_EQ(tessaly2::LiveTimerCount(), 0u);
        social.reset();
    }
}

}  // namespace
}  // namespace cleanertest
