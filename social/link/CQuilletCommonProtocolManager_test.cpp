#include "social/link/CQuilletCommonProtocolManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/sdk/IPersonalResourceProtocols.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"

namespace {

// Row i must match row i of the manager's own table, since HandlerForTesting(i) is compared with
// the handler found under kShared[i].name.
struct SharedRow {
    const char16_t* name;
    uint32_t classId;
};
// Creation order.
const SharedRow kShared[] = {
    {u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL", 0x2002010}, {u"QUILLET_QUERY_CROSS_SVR_PROTOCOL", 0x2002015},
    {u"QUILLET_NOTIFY_REPORT_PROTOCOL", 0x200200c},       {u"GAME_QUILLET_CHANNEL_PROTOCOL", 0x2002038},
    {u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", 0x2001005},
};

// Keeps the order LiveStandIns reports, so a comparison checks the creation order as well as the
// classes.
std::vector<uint32_t> LiveClassIds() {
    std::vector<uint32_t> ids;
    for (wendrop::StandInObject* object : wendrop::LiveStandIns()) ids.push_back(object->ClassId());
    return ids;
}

class QuilletCommonProtocolManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterSharedHandlers();
        hallsvc::RegisterPersonalResourceHandlers();
        RegisterModuleClass<CQuilletCommonProtocolManager>(CQuilletCommonProtocolManager::kClassId);
        manager = Create<CQuilletCommonProtocolManager>(CQuilletCommonProtocolManager::kClassId);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        if (manager) {
            // Finalize comes before Release because most tests never register social globally, and
            // the destructor alone would then leave the handlers in the host. The pointer is null
            // when a test has released the manager itself.
            manager->Finalize();
            Release(manager);
        }
        // The registered pointer is to the member social, so it must leave the registry before the
        // fixture is destroyed, even when a test stops halfway.
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        HallTest::TearDown();
    }
    hallsvc::CQuilletHostStandIn& Host() { return social.Host(); }
    void NamesAnswerNull() {
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(manager->GetHandlerByName(kShared[i].name), nullptr) << "row " << i;
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    hallsvc::CSNSSystemStandIn social;
    CQuilletCommonProtocolManager* manager = nullptr;
};

TEST_F(QuilletCommonProtocolManagerTest, MakesTheFiveInTableOrderBindsThemAndHandsThemOutByExactName) {
    NamesAnswerNull();  // nothing before Initialize
    ASSERT_TRUE(manager->Initialize(&Host()));

    EXPECT_EQ(LiveClassIds(), (std::vector<uint32_t>{0x2002010, 0x2002015, 0x200200c, 0x2002038, 0x2001005}));
    EXPECT_EQ(Host().HandlerCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        IQuilletProtocolHandler* handler = manager->GetHandlerByName(kShared[i].name);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler, manager->HandlerForTesting(i));
        EXPECT_EQ(handler->GetClassID(), kShared[i].classId);
        EXPECT_TRUE(Host().Has(handler));
        EXPECT_EQ(wendrop::FindStandIn(handler)->Owner(), manager->ObjectPart());
    }
    EXPECT_NE(dynamic_cast<ISaveAvatarProfileProtocol*>(manager->GetHandlerByName(kShared[4].name)), nullptr)
        << "the avatar save is the personal-resource handler";

    // The map is searched for the exact text, so another case, a trailing space, a prefix and an
    // empty name all miss.
    for (const char16_t* other :
         {u"quillet_query_cross_svr_protocol", u"QUILLET_QUERY_CROSS_SVR_PROTOCOL ", u"QUILLET_QUERY_CROSS_SVR", u""})
        EXPECT_EQ(manager->GetHandlerByName(other), nullptr);

    EXPECT_TRUE(manager->Initialize(&Host())) << "a second Initialize makes and binds nothing more";
    EXPECT_EQ(wendrop::LiveStandInCount(), 5u);
    EXPECT_EQ(Host().HandlerCount(), 5u);

    // Bound handlers are not left in a host the manager would forget.
    hallsvc::CQuilletHostStandIn other;
    // Initialize compares the host with m_host before storing it, so neither call replaces the
    // host that Finalize needs below.
    EXPECT_FALSE(manager->Initialize(&other));
    EXPECT_FALSE(manager->Initialize(nullptr));
    EXPECT_EQ(other.HandlerCount(), 0u);
    manager->Finalize();
    EXPECT_EQ(Host().HandlerCount(), 0u) << "still taken out of the host they were put in";
}

TEST_F(QuilletCommonProtocolManagerTest, WithoutHostOrFactoryNothingIsMade) {
    EXPECT_FALSE(manager->Initialize(nullptr));
    // With a host but no factory the first creation fails, and Initialize returns before the loop
    // that inserts and names.
    Hall().Context().SetProtocolHandlerFactory(nullptr);
    EXPECT_FALSE(manager->Initialize(&Host()));
    Hall().Context().SetProtocolHandlerFactory(network.Factory());
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    EXPECT_EQ(Host().HandlerCount(), 0u);
    NamesAnswerNull();
}

TEST_F(QuilletCommonProtocolManagerTest, ThirdCreationFailingKeepsTheTwoMadeAndInsertsNone) {
    // Only one creation of the third class is made to fail, so the retry below gets past it.
    wendrop::FailNextCreations(wendrop::kWendropModule, 0x200200c, 1);
    EXPECT_FALSE(manager->Initialize(&Host()));
    EXPECT_EQ(LiveClassIds(), (std::vector<uint32_t>{0x2002010, 0x2002015}));
    EXPECT_EQ(Host().HandlerCount(), 0u);
    NamesAnswerNull();

    // The next Initialize makes only the missing three and binds all five.
    IQuilletProtocolHandler* first = manager->HandlerForTesting(0);
    ASSERT_TRUE(manager->Initialize(&Host()));
    EXPECT_EQ(manager->GetHandlerByName(kShared[0].name), first);
    EXPECT_EQ(wendrop::LiveStandInCount(), 5u);
    EXPECT_EQ(Host().HandlerCount(), 5u);
}

TEST_F(QuilletCommonProtocolManagerTest, FinalizeAfterAPartialFailureReleasesWhatWasMade) {
    wendrop::FailNextCreations(wendrop::kWendropModule, 0x200200c, 1);
    EXPECT_FALSE(manager->Initialize(&Host()));
    // The two handlers were never inserted, so Finalize gives them back without asking the host to
    // remove them.
    manager->Finalize();
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    EXPECT_EQ(wendrop::LeftBehind(), "");
}

TEST_F(QuilletCommonProtocolManagerTest, FinalizeUnbindsAndReleasesEveryHandlerAndEveryNameAnswersNull) {
    ASSERT_TRUE(manager->Initialize(&Host()));
    manager->Finalize();
    EXPECT_EQ(Host().HandlerCount(), 0u);
    EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
    EXPECT_EQ(wendrop::LeftBehind(), "");
    NamesAnswerNull();
    manager->Finalize();  // twice does nothing

    // Finalize cleared the inserted flags and emptied the slots, so the check for another bound
    // host passes and all five are created anew.
    ASSERT_TRUE(manager->Initialize(&Host())) << "made again after Finalize";
    EXPECT_EQ(Host().HandlerCount(), 5u);
}

// Released without Finalize: the handlers go back to the factory; they leave the host while the
// social system still hands it out, and a host it no longer hands out is not touched.
TEST_F(QuilletCommonProtocolManagerTest, ReleasedWithoutFinalizeLeavesNothingBehind) {
    // The order matters: the second round leaves its five in the shared host, so running it first
    // would start the other round with handlers there already.
    for (bool handedOut : {true, false}) {
        SCOPED_TRACE(handedOut ? "host handed out" : "host no longer handed out");
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        if (handedOut) Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        if (!manager) manager = Create<CQuilletCommonProtocolManager>(CQuilletCommonProtocolManager::kClassId);
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->Initialize(&Host()));

        Release(manager);
        manager = nullptr;
        EXPECT_EQ(wendrop::LiveStandInCount(), 0u);
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
        // When the host is not handed out, the destructor passes false for leaveHost, so the
        // host's count stays at 5 although the handlers are gone.
        EXPECT_EQ(Host().HandlerCount(), handedOut ? 0u : 5u);
    }
}

}  // namespace
