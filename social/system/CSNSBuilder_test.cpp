/*
 * Runs the real builder against fake social objects registered under the class ids it asks for.
 * The fakes write creation, initialisation, finalising and release into a shared journal, and most
 * checks compare that journal with an exact list. A table with one row for each create operation
 * drives the tests that cover all classes, while the others pick single classes for forwarded
 * arguments, failed initialisation and refused creation. The fixture releases the builder after
 * each test and then expects no fake to be left alive.
 */
#include "social/system/CSNSBuilder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/testkit/HallTest.h"
#include "social/testing/FakeSocialObjects.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Owns the fakes and one builder for each test, so slots filled in one test do not carry over to
// the next.
class SNSBuilderTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // The fakes know their ids and factories, and the lambda lends them the fixture's own
        // registration function.
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        // The builder is the real class; what it makes comes from the fakes registered above.
        RegisterModuleClass<CSNSBuilder>(kSNSBuilderClassId);
        builder = Create<ISNSBuilder>(kSNSBuilderClassId);
        // A fatal failure here makes GoogleTest skip the test body, so tests can use the builder
        // without checking it.
        ASSERT_NE(builder, nullptr);
    }
    void TearDown() override {
        Release(builder);
        // Has to follow the release, because the builder owns the objects it made until then.
        EXPECT_FALSE(fakes.AnyLive());
        HallTest::TearDown();
    }

    // This and the next three answer the addresses of the fakes whether or not the builder has
    // made them, so a test can create one class without first building what it depends on.
    IQuilletProtocolHandlerHost* Host() { return &fakes.host; }
    ISNSRelationshipManager* Relationships() { return &fakes.relationships; }
    ISNSCrossQuery* CrossQuery() { return &fakes.crossQuery; }
    ISNSTelluFriendProvider* Friends() { return &fakes.friends; }

    socialtesting::SocialObjectFakes fakes;
    ISNSBuilder* builder = nullptr;
};

// Every create operation with its arguments given or left null, and the fake it makes.
struct CreateCase {
    // Must match the name the fake writes to the journal: "QuickGameQuery" gives "create
    // QuickGameQuery" and "QuickGameQuery.Initialize".
    const char* name;
    // One signature for all rows lets a loop pass the same four arguments everywhere; each lambda
    // leaves out those its operation does not take.
    std::function<IObject*(ISNSBuilder*, IQuilletProtocolHandlerHost*, ISNSRelationshipManager*, ISNSCrossQuery*,
                           ISNSTelluFriendProvider*)>
        create;
    // The three flags mark the arguments whose absence the builder must refuse. An argument that
    // may be null, such as the two of the UI manager, is not marked.
    bool needsHost;
    bool needsRelationships;
    bool needsCrossQuery;
};

// Brings the different interfaces down to one base pointer, so that a row can return any of them
// and two answers can be compared for identity.
template <class T>
IObject* AsObject(T* object) {
    return object ? static_cast<IObject*>(object) : nullptr;
}

// The table is built on the first call and shared after that. A new create operation needs a row
// here, or the refusal and destruction tests pass it by.
const std::vector<CreateCase>& CreateCases() {
    using H = IQuilletProtocolHandlerHost*;
    using R = ISNSRelationshipManager*;
    using Q = ISNSCrossQuery*;
    using F = ISNSTelluFriendProvider*;
    // The flags stand in the order host, relationship manager, cross query: true, true, false for
    // TelluTempCommunicateManager means that it is refused without either of the first two.
    static const std::vector<CreateCase> cases = {
        {"QuilletProtocolHandlerHost",
         [](ISNSBuilder* b, H, R, Q, F) { return AsObject(b->CreateQuilletProtocolHandlerHost()); }, false, false,
         false},
        {"SNSRelationshipManager",
         [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateRelationshipManager(h)); }, true, false, false},
        {"SNSTelluFriendProvider",
         [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateTelluFriendProvider(h)); }, true, false, false},
        {"SNSSysMsgManager", [](ISNSBuilder* b, H, R, Q q, F) { return AsObject(b->CreateSNSSysMsgManager(q)); }, false,
         false, true},
        {"SNSUIManager", [](ISNSBuilder* b, H, R, Q q, F f) { return AsObject(b->CreateSNSUIManager(q, f)); }, false,
         false, false},
        {"SNSGameProxy", [](ISNSBuilder* b, H, R r, Q, F) { return AsObject(b->CreateSNSGameProxy(r)); }, false, true,
         false},
        {"SNSCrossQuery", [](ISNSBuilder* b, H h, R r, Q, F) { return AsObject(b->CreateSNSCrossQuery(h, r)); }, true,
         true, false},
        {"QuickGameQuery", [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateQuickGameQuery(h)); }, true,
         false, false},
        {"UnLockBeanProxy", [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateUnLockBeanProxy(h)); }, true,
         false, false},
        {"TelluTempCommunicateManager",
         [](ISNSBuilder* b, H h, R r, Q, F) { return AsObject(b->CreateTelluTempCommunicateManager(h, r)); }, true,
         true, false},
        {"MissionSystemProxy", [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateMissionSystemProxy(h)); },
         true, false, false},
        {"OpenSNSSystemProxy", [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateOpenSNSSystemProxy(h)); },
         true, false, false},
        {"CommonNotifyDispatcher",
         [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateCommonNotifyDispatcher(h)); }, true, false, false},
        {"ChampionShipInfoAdapterProxy",
         [](ISNSBuilder* b, H h, R, Q, F) { return AsObject(b->CreateChampionShipInfoAdapterProxy(h)); }, true, false,
         false},
    };
    return cases;
}

// The refusals have to come before the successful call in each round, since a filled slot answers
// without checking its arguments.
TEST_F(SNSBuilderTest, EachCreateRefusesAMissingArgumentAndThenMakesItsClassOnce) {
    for (const CreateCase& c : CreateCases()) {
        SCOPED_TRACE(c.name);
        // One builder serves all rows, so the entries of the row before are dropped to keep the
        // exact lists below valid.
        fakes.journal.Clear();
        // Each required argument left out on its own: nothing is made.
        if (c.needsHost) {
            // The other arguments are all given, so a null answer can be put down to the missing
            // host.
            EXPECT_EQ(c.create(builder, nullptr, Relationships(), CrossQuery(), Friends()), nullptr);
        }
        if (c.needsRelationships) {
            EXPECT_EQ(c.create(builder, Host(), nullptr, CrossQuery(), Friends()), nullptr);
        }
        if (c.needsCrossQuery) {
            EXPECT_EQ(c.create(builder, Host(), Relationships(), nullptr, Friends()), nullptr);
        }
        // An empty journal shows that the refusal came before creation and not from a failing
        // Initialize.
        EXPECT_THAT(fakes.journal.Entries(), IsEmpty());

        IObject* made = c.create(builder, Host(), Relationships(), CrossQuery(), Friends());
        ASSERT_NE(made, nullptr);
        EXPECT_THAT(fakes.journal.Entries(),
                    ElementsAre(std::string("create ") + c.name, std::string(c.name) + ".Initialize"));
        // Asked again, with nothing given: the same object, not initialised again.
        EXPECT_EQ(c.create(builder, nullptr, nullptr, nullptr, nullptr), made);
        // The two entries are the creation and Initialize from the first call; a larger number
        // would mean that the repeated call did work again.
        EXPECT_EQ(fakes.journal.Entries().size(), 2u);
    }
}

// The fakes keep the pointers their Initialize received, which shows that each argument arrived in
// its proper place.
TEST_F(SNSBuilderTest, ObjectsAreInitialisedWithWhatTheyDependOn) {
    ASSERT_NE(builder->CreateTelluTempCommunicateManager(Host(), Relationships()), nullptr);
    EXPECT_EQ(fakes.tempChat.host, Host());
    EXPECT_EQ(fakes.tempChat.relationshipManager, Relationships());
    ASSERT_NE(builder->CreateSNSCrossQuery(Host(), Relationships()), nullptr);
    EXPECT_EQ(fakes.crossQuery.host, Host());
    EXPECT_EQ(fakes.crossQuery.relationshipManager, Relationships());
    ASSERT_NE(builder->CreateSNSSysMsgManager(CrossQuery()), nullptr);
    EXPECT_EQ(fakes.sysMsg.crossQuery, CrossQuery());
    ASSERT_NE(builder->CreateSNSGameProxy(Relationships()), nullptr);
    EXPECT_EQ(fakes.gameProxy.relationshipManager, Relationships());
    // The UI manager is never refused: null inputs reach its Initialize.
    ASSERT_NE(builder->CreateSNSUIManager(nullptr, Friends()), nullptr);
    // One null and one real input show that the two are passed on independently.
    EXPECT_EQ(fakes.uiManager.crossQuery, nullptr);
    EXPECT_EQ(fakes.uiManager.friendProvider, Friends());
}

TEST_F(SNSBuilderTest, AFailedInitializeIsReleasedAtOnceAndTriedAgainNextTime) {
    fakes.quickGame.initializeAnswer = false;
    EXPECT_EQ(builder->CreateQuickGameQuery(Host()), nullptr);
    // The exact list also rules out a Finalize between the failed Initialize and the release.
    EXPECT_THAT(fakes.journal.Entries(),
                ElementsAre("create QuickGameQuery", "QuickGameQuery.Initialize", "QuickGameQuery.release"));

    fakes.journal.Clear();
    fakes.quickGame.initializeAnswer = true;
    EXPECT_EQ(builder->CreateQuickGameQuery(Host()), &fakes.quickGame);
    // A second "create" entry proves that the slot was emptied: a kept object would have been
    // answered with nothing written to the journal.
    EXPECT_THAT(fakes.journal.Entries(), ElementsAre("create QuickGameQuery", "QuickGameQuery.Initialize"));
}

TEST_F(SNSBuilderTest, AClassThatCannotBeMadeAnswersNull) {
    // The UI manager suits this test because the builder does not refuse it for its arguments, so
    // the null answer must come from creation.
    fakes.uiManager.refuseCreation = true;
    EXPECT_EQ(builder->CreateSNSUIManager(CrossQuery(), Friends()), nullptr);
    fakes.uiManager.refuseCreation = false;
    // Succeeds on the same builder, so the failed creation left nothing behind in the slot.
    EXPECT_EQ(builder->CreateSNSUIManager(CrossQuery(), Friends()), &fakes.uiManager);
}

TEST_F(SNSBuilderTest, DestructionFinalisesAndReleasesEveryObjectWithTheHandlerHostLast) {
    // Fills every slot, so that the destructor has all fourteen objects to take down.
    for (const CreateCase& c : CreateCases())
        ASSERT_NE(c.create(builder, Host(), Relationships(), CrossQuery(), Friends()), nullptr) << c.name;
    fakes.journal.Clear();

    Release(builder);
    // Keeps TearDown from releasing the same builder a second time.
    builder = nullptr;
    // Fourteen objects give 28 entries, each finalised directly before its release. The UI
    // manager, the system message manager and the game proxy are ended with Uninitialize, the rest
    // with Finalize. Moving a Reset in the builder's destructor changes this list.
    EXPECT_THAT(fakes.journal.Entries(),
                ElementsAreArray(std::vector<std::string>{"SNSUIManager.Uninitialize",
                                                          "SNSUIManager.release",  //
                                                          "SNSSysMsgManager.Uninitialize",
                                                          "SNSSysMsgManager.release",  //
                                                          "SNSCrossQuery.Finalize",
                                                          "SNSCrossQuery.release",  //
                                                          "TelluTempCommunicateManager.Finalize",
                                                          "TelluTempCommunicateManager.release",  //
                                                          "QuickGameQuery.Finalize",
                                                          "QuickGameQuery.release",  //
                                                          "UnLockBeanProxy.Finalize",
                                                          "UnLockBeanProxy.release",  //
                                                          "MissionSystemProxy.Finalize",
                                                          "MissionSystemProxy.release",  //
                                                          "OpenSNSSystemProxy.Finalize",
                                                          "OpenSNSSystemProxy.release",  //
                                                          "CommonNotifyDispatcher.Finalize",
                                                          "CommonNotifyDispatcher.release",  //
                                                          "SNSRelationshipManager.Finalize",
                                                          "SNSRelationshipManager.release",  //
                                                          "SNSTelluFriendProvider.Finalize",
                                                          "SNSTelluFriendProvider.release",  //
                                                          "ChampionShipInfoAdapterProxy.Finalize",
                                                          "ChampionShipInfoAdapterProxy.release",  //
                                                          "SNSGameProxy.Uninitialize",
                                                          "SNSGameProxy.release",  //
                                                          "QuilletProtocolHandlerHost.Finalize",
                                                          "QuilletProtocolHandlerHost.release"}));
}

}  // namespace
