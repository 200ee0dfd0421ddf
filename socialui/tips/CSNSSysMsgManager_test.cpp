/*
 * These tests run the tip manager against a fake cross query, fake relationships and fake tip
 * pipelines, while the playmates and their collection are the real classes. Start creates and
 * initialises the manager, the Fire helpers send events through the fakes, and the Take helpers
 * return the records that reached each control. A shared journal notes the creation, start, stop
 * and release of the pipeline fakes, which lets the tests check order as well as content. TearDown
 * verifies after each test that nothing is left alive or still listening.
 */
#include "socialui/tips/CSNSSysMsgManager.h"

#include <algorithm>
#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/testkit/FakeRootView.h"
#include "platform/testkit/HallTest.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/testing/FakeRelationships.h"
#include "social/testing/FakeSocialObjects.h"
#include "socialui/testing/FakeTipPipelines.h"

namespace {

using ::testing::ElementsAre;

// kKnown and kOffline are put in the collection by SetUp; kStranger never is, so looking it up
// finds no playmate.
constexpr uint32_t kKnown = 20001, kOffline = 20002, kStranger = 30303;

class MainView final : public testkit::FakeRootView {
public:
    // An arbitrary value that is only compared, to show that the main view's handle reaches the
    // displays.
    HWND GetHWND() override { return reinterpret_cast<HWND>(0x5150); }
};

// The fakes are members of the fixture, so a test can change their answers before Start and read
// what they recorded afterwards.
class SysMsgManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CSNSSysMsgManager>(kSNSSysMsgManagerClassId);
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        // Each factory hands out the fixture's own fake, which is how the manager under test ends
        // up with objects the test can inspect.
        RegisterModuleClass(kChangeRelationshipMsgControlClassId, [this] { return relationshipControl.Create(); });
        RegisterModuleClass(kInviteToGameTipMsgControlClassId, [this] { return inviteControl.Create(); });
        RegisterModuleClass(kChangeRelationshipMsgDisplayClassId, [this] { return relationshipDisplay.Create(); });
        RegisterModuleClass(kInviteToGameTipMsgDisplayClassId, [this] { return inviteDisplay.Create(); });
        // The manager asks the hall for the main window during Initialize, so the lobby and its
        // view have to be registered before Start.
        lobby.SetMainRootView(&mainView);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);

        relationships.collection = Create<ISNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        ASSERT_NE(relationships.collection, nullptr);
        // A friend with a custom face, online at a table; another one offline.
        AddPlaymate(kKnown, u"Ming", 0x400000u, 3007);
        StatusRecord online;
        online.Set<StatusRecord::Status>(0x4000 | 0x1);
        // The count of 1 matches the single entry copied to the front of the zeroed block below.
        online.Set<StatusRecord::Count>(1);
        GameStatusEntry game;
        // The five values all differ, so a field copied to the wrong place in a tip shows up in
        // the checks.
        game.Set<GameStatusEntry::DirKey1>(3);
        game.Set<GameStatusEntry::GameId>(1001);
        game.Set<GameStatusEntry::DirKey2>(30);
        game.Set<GameStatusEntry::TableNumber>(5);
        game.Set<GameStatusEntry::StateKind>(2);
        std::array<uint8_t, StatusRecord::Entries::kSize> entries{};
        std::copy(game.bytes.begin(), game.bytes.end(), entries.begin());
        online.SetBlock<StatusRecord::Entries>(entries.data());
        // The status can be applied only once AddPlaymate has put the player in the collection,
        // since it is found there by UIN.
        relationships.collection->FindPlaymate(kKnown)->UpdateStatus(&online);
        // No status is applied to this one, so he has a name and a face but no game.
        AddPlaymate(kOffline, u"Lin", 0, 3004);
        crossQuery.relationshipManager = &relationships;
    }
    void TearDown() override {
        // The pointer is null when a test never started a manager or has released it itself.
        if (manager) {
            manager->Uninitialize();
            Release(manager);
        }
        // The checks come after the manager's release and before the collection goes, so a
        // pipeline object or sink left behind by the manager is reported in the test that caused
        // it.
        EXPECT_FALSE(relationshipControl.Live() || inviteControl.Live() || relationshipDisplay.Live() ||
                     inviteDisplay.Live())
            << "a pipeline object outlived the manager";
        EXPECT_EQ(crossQuery.SinkCount(), 0u);
        EXPECT_EQ(relationships.producer.SinkCount(), 0u);
        Release(relationships.collection);
        Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
        HallTest::TearDown();
    }

    // The face code is what tips later carry as FaceId, and flags of 0x400000 lead to FaceType 2
    // in them. The ASSERT ends only this helper, not the SetUp that called it.
    void AddPlaymate(uint32_t uin, const std::u16string& nick, uint32_t flags, uint16_t face) {
        ISNSPlaymate* playmate = relationships.collection->CreatePlaymate(uin);
        PlaymateInfo info;
        info.Set<PlaymateInfo::Uin>(uin);
        info.Set<PlaymateInfo::Flags>(flags);
        info.Set<PlaymateInfo::FaceCode>(face);
        info.SetText<PlaymateInfo::SocialNick>(nick);
        playmate->SetPlaymateInfo(&info);
        ASSERT_TRUE(relationships.collection->AddPlaymate(playmate));
    }
    // The manager stays in the member even when Initialize answers false, so TearDown still shuts
    // it down and releases it.
    bool Start(ISNSCrossQuery* query) {
        manager = Create<CSNSSysMsgManager>(kSNSSysMsgManagerClassId);
        return manager && manager->Initialize(query);
    }
    // What each control received since the last call.
    std::vector<SNSSysMessageInfo> TakeRelationshipTips() { return std::exchange(relationshipControl.records, {}); }
    // Taking the records empties the fake's list, so the next call returns only what arrived in
    // between.
    std::vector<SNSSysMessageInfo> TakeInviteTips() { return std::exchange(inviteControl.records, {}); }
    template <class H, class... A>
    void FireRelationship(H handler, A... args) {
        // Events are fired inside Deliver, as in FireCross, so the Take helpers can be read as
        // soon as the call returns.
        Deliver([&] { relationships.producer.Fire(handler, args...); });
    }
    template <class H, class... A>
    void FireCross(H handler, A... args) {
        Deliver([&] { crossQuery.Fire(handler, args...); });
    }

    // Declared before the fakes because they are constructed with a reference to it; it is also
    // destroyed after them.
    socialtesting::CallJournal journal;
    socialuitesting::FakeChangeRelationshipControl relationshipControl{journal, "RelationshipControl"};
    socialuitesting::FakeInviteTipControl inviteControl{journal, "InviteControl"};
    socialuitesting::FakeChangeRelationshipDisplay relationshipDisplay{journal, "RelationshipDisplay"};
    socialuitesting::FakeInviteTipDisplay inviteDisplay{journal, "InviteDisplay"};
    socialtesting::FakeCrossQuery crossQuery{journal};
    socialtesting::FakeRelationships relationships;
    MainView mainView;
    lumora::LobbyControllerStandIn lobby;
    CSNSSysMsgManager* manager = nullptr;
};

// Controls must exist before the displays that point to them, and must outlive them on the way
// down.
TEST_F(SysMsgManagerTest, MakesBothPipelinesInOrderAndTakesThemDownInReverse) {
    ASSERT_TRUE(Start(&crossQuery));
    EXPECT_THAT(journal.Entries(),
                ElementsAre("create RelationshipControl", "RelationshipControl.Initialize", "create InviteControl",
                            "InviteControl.Initialize", "create InviteDisplay", "InviteDisplay.Initialize",
                            "create RelationshipDisplay", "RelationshipDisplay.Initialize"));
    // The displays get the main window, their own control and the relationship manager; a swapped
    // pair of controls would fail here.
    EXPECT_EQ(inviteDisplay.mainWindow, mainView.GetHWND());
    EXPECT_EQ(inviteDisplay.control, static_cast<IInviteToGameTipMsgControl*>(&inviteControl));
    EXPECT_EQ(relationshipDisplay.control, static_cast<IChangeRelationMagControl*>(&relationshipControl));
    EXPECT_EQ(relationshipDisplay.relationshipManager, &relationships);
    EXPECT_EQ(crossQuery.SinkCount(), 1u);
    EXPECT_EQ(relationships.producer.SinkCount(), 1u);

    // Clearing the journal leaves only the takedown entries for the second list.
    journal.Clear();
    manager->Uninitialize();
    // Every object is shut down before its release, and the invite display, made before the
    // relationship display, still goes first because the holders' declaration order decides.
    EXPECT_THAT(journal.Entries(),
                ElementsAre("InviteDisplay.Finalize", "InviteDisplay.release", "RelationshipDisplay.Finalize",
                            "RelationshipDisplay.release", "RelationshipControl.Uninitialize",
                            "RelationshipControl.release", "InviteControl.Uninitialize", "InviteControl.release"));
    EXPECT_EQ(crossQuery.SinkCount(), 0u);
    EXPECT_EQ(relationships.producer.SinkCount(), 0u);
}

TEST_F(SysMsgManagerTest, FailingPiecesAreUndoneAndReleasedAndTheOthersStay) {
    // One control and the display of the other pipeline fail, so each pipeline loses a different
    // half.
    relationshipControl.initializeAnswer = false;
    inviteDisplay.initializeAnswer = false;
    ASSERT_TRUE(Start(&crossQuery));
    // A failed start is followed by the undo call and the release, both still during Initialize.
    EXPECT_THAT(journal.Starting("RelationshipControl."),
                ElementsAre("RelationshipControl.Initialize", "RelationshipControl.Uninitialize",
                            "RelationshipControl.release"));
    EXPECT_THAT(journal.Starting("InviteDisplay."),
                ElementsAre("InviteDisplay.Initialize", "InviteDisplay.Finalize", "InviteDisplay.release"));
    // The display is made and started all the same, with a null control.
    EXPECT_EQ(relationshipDisplay.control, nullptr) << "its control failed";
    EXPECT_EQ(manager->InviteControlForTesting(), static_cast<IInviteToGameTipMsgControl*>(&inviteControl));
    // Records still reach the control that stands.
    FireCross(&ISNSCrossQueryEvent::OnStatusReset, 0u);
    FireCross(&ISNSCrossQueryEvent::OnStatusPlaymateUpdated, kKnown);
    // Both events, the reset and the playmate update, reach the invite control although the
    // relationship control is gone.
    EXPECT_EQ(TakeInviteTips().size(), 2u);
}

TEST_F(SysMsgManagerTest, WithoutARelationshipManagerInitializeAnswersFalseAndNothingListens) {
    crossQuery.relationshipManager = nullptr;
    // The fakes accept a null relationship manager unless told otherwise, so their refusal is set
    // by hand.
    relationshipDisplay.initializeAnswer = inviteDisplay.initializeAnswer = false;  // as the real ones do
    EXPECT_FALSE(Start(&crossQuery));
    EXPECT_EQ(inviteDisplay.relationshipManager, nullptr);
    EXPECT_EQ(crossQuery.SinkCount(), 0u);
    EXPECT_EQ(journal.Starting("create ").size(), 4u) << "the controls and displays are made either way";
    // The controls do not depend on the relationship manager and stay, while the refusing displays
    // have been released.
    EXPECT_TRUE(relationshipControl.Live() && inviteControl.Live());
    EXPECT_FALSE(relationshipDisplay.Live() || inviteDisplay.Live());
    // The first manager is taken down here because the second Start overwrites the pointer and
    // uses the same fakes again. Setting it to null keeps TearDown from releasing it twice if
    // creation fails.
    manager->Uninitialize();
    Release(manager);
    manager = nullptr;
    // A null cross query gives no relationship manager either, and Initialize has to survive it.
    EXPECT_FALSE(Start(nullptr));
}

TEST_F(SysMsgManagerTest, RelationshipNoticesMapTheirKindsAndCopyGroupAndTexts) {
    ASSERT_TRUE(Start(&crossQuery));
    // Each pair is a notice kind and the tip type expected for it. Kinds 1 and 8 have a type each,
    // 5 and 6 share type 6, and all the others listed, 0 and 9 at the edges included, fall back to
    // type 8.
    const std::pair<uint16_t, uint32_t> kinds[] = {{1, 7}, {8, 11}, {5, 6}, {6, 6}, {0, 8},
                                                   {2, 8}, {3, 8},  {4, 8}, {7, 8}, {9, 8}};
    for (const auto& [kind, type] : kinds) {
        UpdateFailInfo notice;
        notice.Set<UpdateFailInfo::Uin>(kStranger);
        // The bits of 0xfffe read as a signed 16-bit number are -2, which is the group expected in
        // the tip.
        notice.Set<UpdateFailInfo::ToGroup>(0xfffe);
        notice.Set<UpdateFailInfo::Reason>(kind);
        // A long nickname, to show that all 39 characters arrive uncut.
        notice.SetText<UpdateFailInfo::Nick>(std::u16string(39, u'n'));
        notice.SetText<UpdateFailInfo::Text1>(u"message");
        notice.SetText<UpdateFailInfo::Text2>(u"link");
        notice.SetText<UpdateFailInfo::Text3>(u"lumora://openmyfriends:open");
        FireRelationship(&ISNSRelationshipManagerEvent::OnUpdateRelationshipFail,
                         static_cast<const UpdateFailInfo*>(&notice));
        const auto tips = TakeRelationshipTips();
        // The list was emptied in the previous round, so a size of 1 means exactly one tip for
        // this kind.
        ASSERT_EQ(tips.size(), 1u) << kind;
        EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::Type>(), type) << kind;
        EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::Group>(), -2);
        EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::NickName>(), std::u16string(39, u'n'));
        EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::MessageText>(), u"message");
        EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::LinkText>(), u"link");
        EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::LinkAddress>(), u"lumora://openmyfriends:open");
        // The manager does no filtering by type, so even a relationship notice is offered to the
        // invite control. Taking it also empties that list for the next round.
        EXPECT_EQ(TakeInviteTips().size(), 1u) << "every record goes to both controls";
    }
}

TEST_F(SysMsgManagerTest, MovesMapByBothTestsAndFillFromThePlaymate) {
    ASSERT_TRUE(Start(&crossQuery));
    struct Case {
        uint16_t from, to;
        uint8_t kind;
        std::vector<uint32_t> types;
    };
    // Each case gives the source group, the target group, the change kind and the tip types
    // expected; an empty list means that the move must stay silent. Group 1 is the friends group
    // and 0xffff is no group, so the third case fails on the kind alone and the last one on the
    // groups.
    const Case cases[] = {{1, 0xffff, 1, {5}}, {1, 0xffff, 2, {4}}, {1, 0xffff, 3, {}}, {2, 1, 1, {2}},
                          {2, 1, 3, {2}},      {2, 1, 2, {}},       {3, 4, 1, {}}};
    for (const Case& c : cases) {
        UpdateSuccessInfo move;
        move.Set<UpdateSuccessInfo::Uin>(kKnown);
        // With kind 1 the word is 0x7701; a manager that compared the whole word would find no
        // match.
        move.Set<UpdateSuccessInfo::Word>(static_cast<uint16_t>(0x7700 | c.kind));  // the high byte is not the kind
        move.Set<UpdateSuccessInfo::FromGroup>(c.from);
        move.Set<UpdateSuccessInfo::ToGroup>(c.to);
        FireRelationship(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
                         static_cast<const UpdateSuccessInfo*>(&move));
        // The types are collected and compared after the loop, so a case that expects no tip is
        // checked too.
        std::vector<uint32_t> types;
        for (const auto& tip : TakeRelationshipTips()) {
            types.push_back(tip.Get<SNSSysMessageInfo::Type>());
            EXPECT_EQ(tip.GetText<SNSSysMessageInfo::NickName>(), u"Ming") << "empty, so the playmate's";
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::FaceType>(), 2u);
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::FaceId>(), 3007);
            // The game fields come from the status applied in SetUp, since the move itself carries
            // no place.
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::ServerId>(), 3);
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::GameId>(), 1001);
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::RoomId>(), 30);
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::TableId>(), 5);
            EXPECT_EQ(tip.Get<SNSSysMessageInfo::GameStatusKind>(), 2);
        }
        EXPECT_EQ(types, c.types) << c.from << "->" << c.to << " kind " << int(c.kind);
    }
    // The event's nickname stands; an offline playmate leaves the game fields 0.
    UpdateSuccessInfo move;
    move.Set<UpdateSuccessInfo::Uin>(kOffline);
    // A word of 1 with friends to no group is the first case again, now for the offline player and
    // with a nickname of its own.
    move.Set<UpdateSuccessInfo::Word>(1);
    move.Set<UpdateSuccessInfo::FromGroup>(1);
    move.Set<UpdateSuccessInfo::ToGroup>(0xffff);
    move.SetText<UpdateSuccessInfo::Nick>(u"Lin the elder");
    FireRelationship(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
                     static_cast<const UpdateSuccessInfo*>(&move));
    const auto tips = TakeRelationshipTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::NickName>(), u"Lin the elder");
    // The face is still filled in from the playmate; only the game part is skipped when there is
    // no status.
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::FaceId>(), 3004);
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::ServerId>(), 0);
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::TableId>(), 0);
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::GameStatusKind>(), 0);
}

TEST_F(SysMsgManagerTest, RequestsBatchesGameNoticesAndSecurityNotices) {
    ASSERT_TRUE(Start(&crossQuery));
    AddFriendRequestInfo request;
    request.Set<AddFriendRequestInfo::AskerUin>(kKnown);
    request.SetText<AddFriendRequestInfo::Nick1>(u"Asker");
    // A second nickname that differs from the first shows which of the two the tip takes.
    request.SetText<AddFriendRequestInfo::Nick2>(u"Other");
    FireRelationship(&ISNSRelationshipManagerEvent::OnNotifyAddFriend,
                     static_cast<const AddFriendRequestInfo*>(&request));
    // Different counts, so that swapping succeeded and failed would be noticed.
    FireRelationship(&ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult, int16_t{3}, int16_t{2});
    FireCross(&ISNSCrossQueryEvent::OnStatusPlaymateUpdated, kKnown);
    FireCross(&ISNSCrossQueryEvent::OnStatusPlaymateUpdated, kStranger);
    // The event's number must not turn up in the tip, which the byte comparison at the end proves.
    FireCross(&ISNSCrossQueryEvent::OnStatusReset, 0x1234u);
    const auto tips = TakeRelationshipTips();
    // Five events, five tips, in the order fired; the indexes below depend on it.
    ASSERT_EQ(tips.size(), 5u);
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::Type>(), 9u);
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::Uin>(), kKnown);
    EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::NickName>(), u"Asker");
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::FaceId>(), 0) << "a friend request is not filled from the playmate";
    EXPECT_EQ(tips[1].Get<SNSSysMessageInfo::Type>(), 3u);
    // The batch counts travel in the server and game fields, 3 succeeded and 2 failed.
    EXPECT_EQ(tips[1].Get<SNSSysMessageInfo::ServerId>(), 3);
    EXPECT_EQ(tips[1].Get<SNSSysMessageInfo::GameId>(), 2);
    EXPECT_EQ(tips[2].Get<SNSSysMessageInfo::Type>(), 1u);
    // The same event for a known player is completed from his playmate, room and nickname
    // included.
    EXPECT_EQ(tips[2].Get<SNSSysMessageInfo::RoomId>(), 30);
    EXPECT_EQ(tips[2].GetText<SNSSysMessageInfo::NickName>(), u"Ming");
    // An unknown player: the type and the UIN only.
    SNSSysMessageInfo bare;
    bare.Set<SNSSysMessageInfo::Type>(1);
    bare.Set<SNSSysMessageInfo::Uin>(kStranger);
    // Comparing all bytes with a record that has two fields set catches anything else the manager
    // might write for a stranger.
    EXPECT_EQ(tips[3].bytes, bare.bytes);
    SNSSysMessageInfo security;
    security.Set<SNSSysMessageInfo::Type>(10);
    // A security notice has a type and nothing more, not even a UIN.
    EXPECT_EQ(tips[4].bytes, security.bytes);
}

TEST_F(SysMsgManagerTest, InvitationsTakeFaceAndNameButNoGameStatusAndNullRecordsAreIgnored) {
    ASSERT_TRUE(Start(&crossQuery));
    // The same invitation is sent by a known player, who has a game status that must not be used,
    // and by a stranger.
    for (uint32_t inviter : {kKnown, kStranger}) {
        InviteRequest invitation;
        invitation.Set<InviteRequest::Uin>(inviter);
        // Places 0 to 3 hold 1 to 4, so each expected field below has a number of its own. They
        // also differ from the inviter's current game at server 3, table 5.
        for (size_t i = 0; i < 4; ++i) (void)invitation.SetAt<InviteRequest::Place>(i, static_cast<uint16_t>(i + 1));
        FireCross(&ISNSCrossQueryEvent::OnNotifyInvite, static_cast<const InviteRequest*>(&invitation));
    }
    const auto tips = TakeInviteTips();
    ASSERT_EQ(tips.size(), 2u);
    for (const auto& tip : tips) {
        EXPECT_EQ(tip.Get<SNSSysMessageInfo::Type>(), 0u);
        EXPECT_EQ(tip.Get<SNSSysMessageInfo::ServerId>(), 1);
        EXPECT_EQ(tip.Get<SNSSysMessageInfo::GameId>(), 2);
        EXPECT_EQ(tip.Get<SNSSysMessageInfo::RoomId>(), 3);
        EXPECT_EQ(tip.Get<SNSSysMessageInfo::TableId>(), 4);
        EXPECT_EQ(tip.Get<SNSSysMessageInfo::GameStatusKind>(), 0) << "the invitation's place, not his game";
    }
    EXPECT_EQ(tips[0].GetText<SNSSysMessageInfo::NickName>(), u"Ming");
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::FaceType>(), 2u);
    EXPECT_EQ(tips[0].Get<SNSSysMessageInfo::FaceId>(), 3007);
    // The stranger's invitation still produces a tip with its place; only name and face stay
    // empty.
    EXPECT_EQ(tips[1].GetText<SNSSysMessageInfo::NickName>(), u"");
    EXPECT_EQ(tips[1].Get<SNSSysMessageInfo::FaceType>(), 0u);
    EXPECT_EQ(tips[1].Get<SNSSysMessageInfo::FaceId>(), 0);
    // The relationship control received both invitations as well. Discarding them here is what
    // makes the final emptiness check meaningful.
    TakeRelationshipTips();

    // Every event that carries a record pointer is fired with null; each must return before
    // building a tip, so neither control sees anything.
    FireCross(&ISNSCrossQueryEvent::OnNotifyInvite, static_cast<const InviteRequest*>(nullptr));
    FireRelationship(&ISNSRelationshipManagerEvent::OnUpdateRelationshipFail,
                     static_cast<const UpdateFailInfo*>(nullptr));
    FireRelationship(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
                     static_cast<const UpdateSuccessInfo*>(nullptr));
    FireRelationship(&ISNSRelationshipManagerEvent::OnNotifyAddFriend,
                     static_cast<const AddFriendRequestInfo*>(nullptr));
    EXPECT_TRUE(TakeInviteTips().empty());
    EXPECT_TRUE(TakeRelationshipTips().empty());
}

}  // namespace
