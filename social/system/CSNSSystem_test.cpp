/*
 * Runs the social root on a real CSNSBuilder whose products are fakes, so the order in which
 * objects are made and taken down is checked through the production builder. The fakes write
 * creations and calls to a shared journal, which the tests clear before a step and compare after
 * it, and their flags make a chosen creation, Initialize or call fail. The fixture registers the
 * classes, creates the root but leaves Initialize to the test, and at the end checks that no fake
 * outlives the root. A separate test at the end pins the vtable positions of the interfaces.
 */
#include "social/system/CSNSSystem.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IOpenSNSSystemProxy.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/ISNSBuilder.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSSysMsgManager.h"
#include "social/interfaces/ISNSSystemEvent.h"
#include "social/interfaces/ISNSUIManager.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/IUnLockBeanProxy.h"
#include "social/system/CSNSBuilder.h"
#include "social/testing/FakeSocialObjects.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Stands in for a subscriber of the root and keeps each relayed move as (uin, from, to), in order
// of arrival.
class SystemEvents final : public IEventImpl<ISNSSystemEvent> {
public:
    void OnUpdateRelationshipSuccess(uint32_t uin, uint16_t fromGroup, uint16_t toGroup) override {
        moves.emplace_back(uin, fromGroup, toGroup);
    }
    std::vector<std::tuple<uint32_t, uint16_t, uint16_t>> moves;
};

// Leaves the root uninitialized after SetUp, so a test can set the failure flags first or check
// the answers given before Initialize.
class SNSSystemTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        // The flag is read when the builder is requested, not when the class is registered, so a
        // test may set it after SetUp. The refusal comes before the journal entry, which is why a
        // refused builder leaves the journal empty.
        RegisterModuleClass(kSNSBuilderClassId, [this]() -> IObject* {
            if (refuseBuilder) return nullptr;
            fakes.journal.Add("create SNSBuilder");
            return new CSNSBuilder;
        });
        RegisterModuleClass<CSNSSystem>(kSNSSystemClassId);
        root = Create<ISNSSystem>(kSNSSystemClassId);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        // The subscription has to end while the root still exists, since the root is the producer
        // it leaves.
        events.Reset();
        Release(root);
        // Many tests never call Finalize, so this also checks that releasing the root is enough to
        // take down the builder and its objects.
        EXPECT_FALSE(fakes.AnyLive());
        HallTest::TearDown();
    }

    // Creations only, in order. The Initialize and other calls in the journal are left out.
    std::vector<std::string> Created() { return fakes.journal.Starting("create "); }

    // What every getter answers, in slot order.
    std::vector<const void*> Getters() {
        return {root->GetQuilletProtocolHandlerHost(),
                root->GetSNSCrossQuery(),
                root->GetQuickGameQuery(),
                root->GetUnLockBeanProxy(),
                root->GetTelluTempCommunicateManager(),
                root->GetMissionSystemProxy(),
                root->GetOpenSNSSystemProxy(),
                root->GetCommonNotifyDispatcher(),
                root->GetChampionShipInfoAdapterProxy()};
    }

    socialtesting::SocialObjectFakes fakes;
    bool refuseBuilder = false;
    ISNSSystem* root = nullptr;
    SystemEvents sink;
    // Declared after sink and therefore destroyed before it, so the subscription does not outlast
    // the object it points to.
    ScopedSink<> events{&sink};
};

// The order has meaning: the handler host comes first because other objects are initialized with
// it, and the cross query comes before the social messages, which receive it.
TEST_F(SNSSystemTest, InitializeMakesTheSocialObjectsInOrderAndKeepsThem) {
    EXPECT_TRUE(root->Initialize());
    EXPECT_THAT(
        Created(),
        ElementsAreArray(std::vector<std::string>{
            "create SNSBuilder", "create QuilletProtocolHandlerHost", "create SNSRelationshipManager",
            "create SNSTelluFriendProvider", "create SNSCrossQuery", "create SNSSysMsgManager", "create QuickGameQuery",
            "create UnLockBeanProxy", "create TelluTempCommunicateManager", "create MissionSystemProxy",
            "create OpenSNSSystemProxy", "create CommonNotifyDispatcher", "create ChampionShipInfoAdapterProxy"}));
    // Each fake is cast to the interface its getter returns before it becomes a const void*. An
    // interface that is a base class may sit at another address than the whole object, so
    // comparing plain fake addresses could fail for the right object.
    EXPECT_EQ(
        Getters(),
        (std::vector<const void*>{
            static_cast<IQuilletProtocolHandlerHost*>(&fakes.host), static_cast<ISNSCrossQuery*>(&fakes.crossQuery),
            static_cast<IQuickGameQuery*>(&fakes.quickGame), static_cast<IUnLockBeanProxy*>(&fakes.lockedCurrency),
            static_cast<ITelluTempCommunicateManager*>(&fakes.tempChat),
            static_cast<IMissionSystemProxy*>(&fakes.mission), static_cast<IOpenSNSSystemProxy*>(&fakes.feed),
            static_cast<ICommonNotifyDispatcher*>(&fakes.notices),
            static_cast<IChampionShipInfoAdapterProxy*>(&fakes.championship)}));
    // The social messages must have been given the same cross query that the root hands out.
    EXPECT_EQ(fakes.sysMsg.crossQuery, &fakes.crossQuery);
    EXPECT_EQ(fakes.relationships.producer.SinkCount(), 1u);  // the relay's sink
    // The UI manager and the game proxy wait for their first use.
    EXPECT_EQ(fakes.uiManager.created + fakes.gameProxy.created, 0);
}

// Goes through the failures one at a time, each with its own fakes and its own root, so nothing
// kept from one case can change the answer of the next.
TEST_F(SNSSystemTest, InitializeAnswersWhetherEveryObjectTheSocialLogicNeedsExists) {
    using Fakes = socialtesting::SocialObjectFakes;
    struct Case {
        const char* failing;
        std::function<void(Fakes&)> fail;
        bool answer;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Fakes&) {}, true},
        // The temporary chat and the handler host are not asked about; without a host, though,
        // everything that needs one is refused.
        {"temporary chat", [](Fakes& f) { f.tempChat.initializeAnswer = false; }, true},
        {"temporary chat made", [](Fakes& f) { f.tempChat.refuseCreation = true; }, true},
        {"handler host", [](Fakes& f) { f.host.initializeAnswer = false; }, false},
        {"relationship manager", [](Fakes& f) { f.relationships.initializeAnswer = false; }, false},
        {"messenger friends", [](Fakes& f) { f.friends.initializeAnswer = false; }, false},
        {"cross query", [](Fakes& f) { f.crossQuery.initializeAnswer = false; }, false},
        {"social messages", [](Fakes& f) { f.sysMsg.initializeAnswer = false; }, false},
        {"social messages made", [](Fakes& f) { f.sysMsg.refuseCreation = true; }, false},
        {"quick game", [](Fakes& f) { f.quickGame.initializeAnswer = false; }, false},
        {"locked currency", [](Fakes& f) { f.lockedCurrency.initializeAnswer = false; }, false},
        {"mission", [](Fakes& f) { f.mission.initializeAnswer = false; }, false},
        {"feed", [](Fakes& f) { f.feed.initializeAnswer = false; }, false},
        {"notices", [](Fakes& f) { f.notices.initializeAnswer = false; }, false},
        {"championship", [](Fakes& f) { f.championship.initializeAnswer = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Fakes local;
        // Takes over the class ids from the fixture's fakes, so the root created below gets its
        // objects from this case's set.
        local.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
        // The flags take effect when an object is made or initialized, so setting them after
        // registration but before Initialize is early enough.
        c.fail(local);
        // A new root is needed for each case: a root that has run Initialize keeps what succeeded
        // and would retry only the rest.
        ISNSSystem* other = Create<ISNSSystem>(kSNSSystemClassId);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->Initialize(), c.answer);
        (void)other->Finalize();
        Release(other);
        // After a failed Initialize, the objects that did succeed must go as well.
        EXPECT_FALSE(local.AnyLive());
    }
    // The creation functions registered in the loop refer to fakes that no longer exist, so the
    // fixture's own are put back before anything else can be created.
    fakes.RegisterAll([this](uint32_t id, std::function<IObject*()> make) { RegisterModuleClass(id, make); });
}

// Initialize does not stop at the first failure. Quick game and championship come after the cross
// query in the creation order and are still kept; only the social messages, which need the cross
// query, are skipped.
TEST_F(SNSSystemTest, AFailingCrossQueryLeavesTheOthersKeptAndSkipsTheSocialMessages) {
    fakes.crossQuery.initializeAnswer = false;
    EXPECT_FALSE(root->Initialize());
    EXPECT_EQ(root->GetSNSCrossQuery(), nullptr);
    // Zero creations, not a creation followed by a failed Initialize: the missing cross query is
    // noticed before the object is made.
    EXPECT_EQ(fakes.sysMsg.created, 0);
    EXPECT_EQ(root->GetQuickGameQuery(), &fakes.quickGame);
    EXPECT_EQ(root->GetChampionShipInfoAdapterProxy(), &fakes.championship);
    EXPECT_EQ(root->GetQuilletProtocolHandlerHost(), &fakes.host);
}

// A failed object is not kept, so the next Initialize makes it anew, while those that succeeded
// are neither made nor initialized again.
TEST_F(SNSSystemTest, ASecondInitializeRetriesOnlyWhatFailed) {
    fakes.quickGame.initializeAnswer = false;
    EXPECT_FALSE(root->Initialize());
    EXPECT_EQ(root->GetQuickGameQuery(), nullptr);

    fakes.quickGame.initializeAnswer = true;
    fakes.journal.Clear();
    EXPECT_TRUE(root->Initialize());
    EXPECT_EQ(root->GetQuickGameQuery(), &fakes.quickGame);
    // The whole journal is compared, so a repeated call on any of the kept objects would show up
    // here as an extra entry.
    EXPECT_THAT(fakes.journal.Entries(), ElementsAre("create QuickGameQuery", "QuickGameQuery.Initialize"));
    // Subscribed once, however often Initialize runs.
    EXPECT_EQ(fakes.relationships.producer.SinkCount(), 1u);
}

// Without the builder, Initialize fails and the two operations that make objects on first use
// answer false as well.
TEST_F(SNSSystemTest, WithoutABuilderNothingIsMade) {
    refuseBuilder = true;
    EXPECT_FALSE(root->Initialize());
    EXPECT_FALSE(root->ShowSNSMainPanel());
    EXPECT_FALSE(root->UpdateRelationship(7, 1, 2));
    EXPECT_THAT(fakes.journal.Entries(), IsEmpty());
}

// The first call makes, initializes and shows the UI manager, later calls only show it. A false
// answer from the manager reaches the caller but does not cause the manager to be dropped.
TEST_F(SNSSystemTest, TheMainPanelIsMadeOnFirstUseAndShownEachTime) {
    EXPECT_FALSE(root->ShowSNSMainPanel());  // before Initialize: no builder
    EXPECT_THAT(fakes.journal.Entries(), IsEmpty());

    ASSERT_TRUE(root->Initialize());
    fakes.journal.Clear();
    fakes.uiManager.showAnswer = false;
    EXPECT_FALSE(root->ShowSNSMainPanel());  // the manager's own answer
    EXPECT_THAT(fakes.journal.Entries(),
                ElementsAre("create SNSUIManager", "SNSUIManager.Initialize", "SNSUIManager.ShowMainPanel"));
    // The UI manager depends on objects made by Initialize: it receives the cross query and the
    // friend provider, the same ones the root uses.
    EXPECT_EQ(fakes.uiManager.crossQuery, &fakes.crossQuery);
    EXPECT_EQ(fakes.uiManager.friendProvider, &fakes.friends);

    fakes.journal.Clear();
    fakes.uiManager.showAnswer = true;
    EXPECT_TRUE(root->ShowSNSMainPanel());
    EXPECT_THAT(fakes.journal.Entries(), ElementsAre("SNSUIManager.ShowMainPanel"));
}

// Initialize succeeds because the UI manager is not made there. The refusal shows only on first
// use, and it is not remembered.
TEST_F(SNSSystemTest, WithoutTheSocialUserInterfaceTheMainPanelIsNotShown) {
    fakes.uiManager.refuseCreation = true;
    ASSERT_TRUE(root->Initialize());
    EXPECT_FALSE(root->ShowSNSMainPanel());
    fakes.uiManager.refuseCreation = false;
    EXPECT_TRUE(root->ShowSNSMainPanel());  // tried again
}

// Follows a move through its conditions in turn: a relationship manager, then a game proxy that
// initializes, and last the manager's own answer.
TEST_F(SNSSystemTest, AMoveGoesToTheRelationshipManagerOnceTheGameProxyExists) {
    EXPECT_FALSE(root->UpdateRelationship(7, 1, 2));  // no relationship manager yet
    ASSERT_TRUE(root->Initialize());
    fakes.journal.Clear();

    fakes.gameProxy.initializeAnswer = false;
    EXPECT_FALSE(root->UpdateRelationship(7, 1, 2));
    // The proxy failed to initialize, so the move must stop before any call reaches the
    // relationship manager.
    EXPECT_THAT(fakes.journal.Starting("SNSRelationshipManager."), IsEmpty());

    fakes.gameProxy.initializeAnswer = true;
    // With the proxy working, a false answer can come only from the relationship manager, which
    // shows that its result is passed on.
    fakes.relationships.updateAnswer = false;
    fakes.journal.Clear();
    EXPECT_FALSE(root->UpdateRelationship(0x01020304, 3, 0xffff));
    EXPECT_THAT(fakes.journal.Entries(), ElementsAre("create SNSGameProxy", "SNSGameProxy.Initialize",
                                                     "SNSRelationshipManager.UpdateRelationship"));
    // The proxy is handed the relationship manager, so the manager has to exist before the proxy
    // is made.
    EXPECT_EQ(fakes.gameProxy.relationshipManager, &fakes.relationships);
    EXPECT_EQ(fakes.relationships.resultOnEntry, -1);
    // The move takes the first 8 of 312 bytes in little-endian order: uin 0x01020304 as 04 03 02
    // 01, from group 3 as 03 00, to group 0xffff as ff ff. The remaining 304 bytes must be zero,
    // so the whole block is compared and not just its head.
    std::vector<uint8_t> expected(CSNSSystem::kUpdateRequestBlockSize, 0);
    const std::array<uint8_t, 8> head = {0x04, 0x03, 0x02, 0x01, 0x03, 0x00, 0xff, 0xff};
    std::copy(head.begin(), head.end(), expected.begin());
    EXPECT_EQ(fakes.relationships.moveBlock, expected);

    fakes.relationships.updateAnswer = true;
    EXPECT_TRUE(root->UpdateRelationship(9, 1, 2));
    EXPECT_EQ(fakes.gameProxy.created, 2);  // made once more after the refusal, then kept
}

// The relationship manager is checked before the game proxy is made, so a move that cannot succeed
// leaves no proxy behind.
TEST_F(SNSSystemTest, WithoutARelationshipManagerNoMoveIsTriedAndNoGameProxyMade) {
    fakes.relationships.initializeAnswer = false;
    EXPECT_FALSE(root->Initialize());
    EXPECT_FALSE(root->UpdateRelationship(7, 1, 2));
    EXPECT_EQ(fakes.gameProxy.created, 0);
}

// Before Initialize the queries answer false, null or 0 instead of failing. Afterwards they pass
// their arguments on and return what the object answers.
TEST_F(SNSSystemTest, QueriesGoToTheirObjectsAndAnswerNothingWithoutThem) {
    TelluFriendItem items[2] = {};
    EXPECT_FALSE(root->IsInGroup(1, 7));
    EXPECT_EQ(root->GetPlaymateProvider(1), nullptr);
    EXPECT_EQ(root->GetTelluFriendCount(), 0);
    EXPECT_EQ(root->GetTelluFriendByIndex(0, items, 2), 0);

    ASSERT_TRUE(root->Initialize());
    fakes.friends.friends = {11, 22, 33};
    auto* provider = reinterpret_cast<ISNSPlaymateProvider*>(&fakes);  // only compared
    fakes.relationships.provider = provider;
    EXPECT_TRUE(root->IsInGroup(4, 7));
    // Group first, then uin. Had the root swapped the two arguments, the pair would read (7, 4).
    EXPECT_EQ(fakes.relationships.inGroupAsked, std::make_pair(uint16_t{4}, uint32_t{7}));
    // A value near the top of the 16-bit range shows that the group id arrives unchanged and is
    // not cut or treated as negative.
    EXPECT_EQ(root->GetPlaymateProvider(0xfffe), provider);
    EXPECT_EQ(fakes.relationships.askedGroupId, 0xfffe);
    EXPECT_EQ(root->GetTelluFriendCount(), 3);
    // From {11, 22, 33}, index 1 with room for 2 gives 22 and 33. The return value is the number
    // of items written.
    EXPECT_EQ(root->GetTelluFriendByIndex(1, items, 2), 2);
    EXPECT_EQ(items[0].Get<TelluFriendItem::Uin>(), 22u);
    EXPECT_EQ(items[1].Get<TelluFriendItem::Uin>(), 33u);
}

// The event of the relationship manager carries a record; the root turns it into three plain
// values for its own subscribers.
TEST_F(SNSSystemTest, AConfirmedMoveIsRelayed) {
    ASSERT_TRUE(root->Initialize());
    ASSERT_TRUE(events.Observe(root));
    UpdateSuccessInfo info;
    info.Set<UpdateSuccessInfo::Uin>(77);
    // Word is not part of the relayed move. Its value differs from the others, so it would be
    // noticed if it were passed in place of one of them.
    info.Set<UpdateSuccessInfo::Word>(9);
    info.Set<UpdateSuccessInfo::FromGroup>(2);
    info.Set<UpdateSuccessInfo::ToGroup>(1);
    fakes.relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
                                      static_cast<const UpdateSuccessInfo*>(&info));
    // A confirmation without a record must be dropped, so one move is expected from two events.
    fakes.relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
                                      static_cast<const UpdateSuccessInfo*>(nullptr));
    EXPECT_THAT(sink.moves, ElementsAre(std::make_tuple(77u, uint16_t{2}, uint16_t{1})));
}

// Uses the panel and a move first, so that the two objects made on demand exist too and their
// place in the teardown is covered.
TEST_F(SNSSystemTest, FinalizeForgetsEverythingAndTheBuilderTakesItDownWithTheHostLast) {
    ASSERT_TRUE(root->Initialize());
    ASSERT_TRUE(root->ShowSNSMainPanel());
    ASSERT_TRUE(root->UpdateRelationship(7, 1, 2));
    // The root is registered as a global object because objects being taken down look it up there,
    // as the friend provider does before it leaves the shared handler.
    ASSERT_EQ(Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, root), 1);
    // While the objects are finalised the root still hands out the handler host, so the handlers
    // they hold leave it before they go.
    std::vector<std::string> hostSeenAt;
    // Runs as entries are added, so it sees the state of the root in the middle of the teardown,
    // which the checks after Finalize cannot.
    fakes.journal.onEntry = [&](const std::string& entry) {
        auto* social = Hall().Objects().GetGlobalObject(kSNSSystemGlobalId);
        auto* registered = dynamic_cast<ISNSSystem*>(social);
        if (entry.find(".Finalize") != std::string::npos && registered &&
            registered->GetQuilletProtocolHandlerHost() == &fakes.host)
            hostSeenAt.push_back(entry);
    };
    fakes.journal.Clear();

    EXPECT_TRUE(root->Finalize());
    // The callback refers to a local vector, so it is removed before later entries, such as those
    // from TearDown, could call it.
    fakes.journal.onEntry = nullptr;
    EXPECT_EQ(fakes.relationships.producer.SinkCount(), 0u);
    // One null for each of the nine getters listed in Getters().
    EXPECT_EQ(Getters(), std::vector<const void*>(9, nullptr));
    EXPECT_EQ(root->GetPlaymateProvider(1), nullptr);
    EXPECT_FALSE(root->ShowSNSMainPanel());
    EXPECT_FALSE(fakes.AnyLive());
    // The UI manager and the social messages go before the cross query they were given, and the
    // host goes last because the others may still have handlers in it. Each object is shut down
    // and released before the next one is touched.
    EXPECT_THAT(fakes.journal.Entries(),
                ElementsAreArray(std::vector<std::string>{"SNSUIManager.Uninitialize",
                                                          "SNSUIManager.release",
                                                          "SNSSysMsgManager.Uninitialize",
                                                          "SNSSysMsgManager.release",
                                                          "SNSCrossQuery.Finalize",
                                                          "SNSCrossQuery.release",
                                                          "TelluTempCommunicateManager.Finalize",
                                                          "TelluTempCommunicateManager.release",
                                                          "QuickGameQuery.Finalize",
                                                          "QuickGameQuery.release",
                                                          "UnLockBeanProxy.Finalize",
                                                          "UnLockBeanProxy.release",
                                                          "MissionSystemProxy.Finalize",
                                                          "MissionSystemProxy.release",
                                                          "OpenSNSSystemProxy.Finalize",
                                                          "OpenSNSSystemProxy.release",
                                                          "CommonNotifyDispatcher.Finalize",
                                                          "CommonNotifyDispatcher.release",
                                                          "SNSRelationshipManager.Finalize",
                                                          "SNSRelationshipManager.release",
                                                          "SNSTelluFriendProvider.Finalize",
                                                          "SNSTelluFriendProvider.release",
                                                          "ChampionShipInfoAdapterProxy.Finalize",
                                                          "ChampionShipInfoAdapterProxy.release",
                                                          "SNSGameProxy.Uninitialize",
                                                          "SNSGameProxy.release",
                                                          "QuilletProtocolHandlerHost.Finalize",
                                                          "QuilletProtocolHandlerHost.release"}));
    // Fourteen objects go, but the UI manager, the social messages and the game proxy log
    // Uninitialize, which does not match ".Finalize". That leaves 14 - 3 = 11.
    EXPECT_EQ(hostSeenAt.size(), 11u);  // every Finalize, the host's own included
    // The global entry has to go before TearDown releases the root.
    EXPECT_EQ(Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId), 1);

    // A new round after Finalize builds everything again.
    EXPECT_TRUE(root->Initialize());
    // Finalize also drops the builder, so this shows that a new one is obtained and that no old
    // state blocks the second round.
    EXPECT_EQ(root->GetQuickGameQuery(), &fakes.quickGame);
}

}  // namespace

// The hall and the other subsystems call the root and the objects it hands out by slot; the builder
// calls each object's Initialize and Finalize as its first two own operations.
TEST(SocialRootSlots, OperationsSitInTheirSlots) {
    // The slot is read from the representation of a member pointer, which only some ABIs lay out
    // in the expected way.
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    // The root's own operations start at slot 5 and follow the declaration order: ShowSNSMainPanel
    // takes 7 between Initialize at 6 and Finalize at 8. Adding, removing or moving a virtual
    // function shifts those after it, and callers that use the old slot would then reach a
    // different function.
    EXPECT_EQ(SlotOf(&ISNSSystem::GetQuilletProtocolHandlerHost), 5);
    EXPECT_EQ(SlotOf(&ISNSSystem::Initialize), 6);
    EXPECT_EQ(SlotOf(&ISNSSystem::Finalize), 8);
    EXPECT_EQ(SlotOf(&ISNSSystem::GetPlaymateProvider), 11);
    EXPECT_EQ(SlotOf(&ISNSSystem::GetSNSCrossQuery), 14);
    EXPECT_EQ(SlotOf(&ISNSSystem::GetCommonNotifyDispatcher), 20);
    EXPECT_EQ(SlotOf(&ISNSSystem::GetChampionShipInfoAdapterProxy), 21);
    EXPECT_EQ(SlotOf(&ISNSSystemEvent::OnUpdateRelationshipSuccess), 1);
    // The first and the last create operation are checked; as slots are consecutive, an operation
    // added or removed between them would move the last one away from 18.
    EXPECT_EQ(SlotOf(&ISNSBuilder::CreateQuilletProtocolHandlerHost), 5);
    EXPECT_EQ(SlotOf(&ISNSBuilder::CreateChampionShipInfoAdapterProxy), 18);
    EXPECT_EQ(SlotOf(&IQuickGameQuery::Initialize), 5);
    EXPECT_EQ(SlotOf(&IQuickGameQuery::Finalize), 6);
    EXPECT_EQ(SlotOf(&IUnLockBeanProxy::Initialize), 5);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManager::Initialize), 5);
    EXPECT_EQ(SlotOf(&ITelluTempCommunicateManager::Finalize), 6);
    EXPECT_EQ(SlotOf(&IMissionSystemProxy::Initialize), 5);
    EXPECT_EQ(SlotOf(&IMissionSystemProxy::Finalize), 6);
    EXPECT_EQ(SlotOf(&IOpenSNSSystemProxy::Initialize), 5);
    EXPECT_EQ(SlotOf(&IOpenSNSSystemProxy::Finalize), 6);
    EXPECT_EQ(SlotOf(&IChampionShipInfoAdapterProxy::Finalize), 6);
    // This interface names its shutdown Uninitialize, but it occupies the same slot 6 as Finalize
    // elsewhere.
    EXPECT_EQ(SlotOf(&ISNSSysMsgManager::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&ISNSUIManager::ShowMainPanel), 7);
    EXPECT_EQ(SlotOf(&ISNSUIManager::CloseMainPanel), 8);
    EXPECT_EQ(SlotOf(&ISNSGameProxy::Uninitialize), 6);
    EXPECT_EQ(SlotOf(&ISNSGameProxy::FillSelfGameInfo), 7);
    EXPECT_EQ(SlotOf(&ISNSGameProxy::GetSelfStatusRecord), 14);
}
