#include "social/relationship/CSNSRelationshipManager.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "platform/lmstring/LMString.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/RelationshipHandlers.h"
#include "platform/wendrop/SessionHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/relationship/testing/RelationshipTestSupport.h"

namespace {

using namespace relationship_test;
using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
// Comes back as the second argument of the notice subscription and as the third word of the
// heartbeat.
constexpr uint32_t kHallVersion = 0x30201;
// The manual clock's wall time; the login, update and acknowledgement records must carry exactly
// this value.
constexpr uint32_t kNow = 1700000000;

// Turns each event into a short text, so order and number can be compared in one step. The last
// info of each kind is copied, which lets a test read its fields after the callback has returned.
class Listener final : public IEventImpl<ISNSRelationshipManagerEvent> {
public:
    void OnFetchRelationshipSuccess() override { events.push_back("fetched"); }
    void OnUpdateRelationshipFail(const UpdateFailInfo* info) override {
        fail = *info;
        events.push_back("fail " + std::to_string(info->Get<UpdateFailInfo::Uin>()));
    }
    void OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) override {
        success = *info;
        events.push_back("success " + std::to_string(info->Get<UpdateSuccessInfo::Uin>()));
    }
    void OnNotifyAddFriend(const AddFriendRequestInfo* info) override {
        addFriend = *info;
        events.push_back("add friend " + std::to_string(info->Get<AddFriendRequestInfo::AskerUin>()));
    }
    void OnGroupChanged(uint32_t uin, bool added) override {
        // OnGroupChanged carries no group id; the text says recent because the recent list is what
        // raises it in these tests.
        events.push_back(std::string(added ? "recent + " : "recent - ") + std::to_string(uin));
    }
    void OnAddFromTelluFriendResult(int16_t succeeded, int16_t failed) override {
        events.push_back("tellu result " + std::to_string(succeeded) + " " + std::to_string(failed));
    }
    std::vector<std::string> events;
    UpdateFailInfo fail;
    UpdateSuccessInfo success;
    AddFriendRequestInfo addFriend;
};

// The fixture puts the classes, strings and global objects in place but does not create the
// manager. Tests call Start themselves, so they can change the fakes beforehand, for example
// refuse the hall state or fill the recent list.
class RelationshipManagerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        // Handlers still outstanding at the end are reported, so TearDown has to give back the
        // three shared ones made below.
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterSessionHandlers();
        wendrop::RegisterSharedHandlers();
        wendrop::RegisterRelationshipHandlers();
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        RegisterModuleClass<CSNSRelationshipManager>(kSNSRelationshipManagerClassId);
        // The creator hands out the fixture's own object instead of a new one, so tests can fill
        // its list and fire its events.
        RegisterModuleClass(kSNSUpdateRecentPlaymateCreationId, [this] { return static_cast<IObject*>(&recent); });
        const std::pair<uint32_t, const char16_t*> names[] = {
            {36931, u"我的好友"}, {36932, u"我的玩伴"}, {36933, u"黑名单"}, {36934, u"最近玩伴"}};
        // The string ids do not follow the group ids: 36933 names group 4, the blacklist, and
        // 36934 names group 3, the recent playmates.
        for (const auto& name : names) lmstring::SetString(name.first, name.second);
        ON_CALL(idento, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(Return(true));
        state.SetState(7);
        lobby.SetVersion(kHallVersion);
        // These must be registered before Start, since the manager looks for its services in the
        // global objects.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        Hall().Objects().RegisterGlobalObject(kHallStateServiceGlobalId, &state);
        Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
        Hall().Objects().RegisterGlobalObject(kStatReportCenterGlobalId, &stats);
        clock->SetWallTime(kNow);
        factory = Context()->GetProtocolHandlerFactory();
        for (auto [name, classId] :
             {std::pair{u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL", kRequestTelluGroupHandlerClassId},
              std::pair{u"QUILLET_NOTIFY_REPORT_PROTOCOL", kNotifyReportHandlerClassId},
              std::pair{u"QUILLET_QUERY_CROSS_SVR_PROTOCOL", kQueryCrossSvrHandlerClassId}}) {
            IObject* object = factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, classId);
            // The host map needs the handler interface, while the release needs the object
            // pointer, so both are kept. The manager borrows these handlers and must leave them
            // alive.
            host.shared[name] = dynamic_cast<IQuilletProtocolHandler*>(object);
            sharedObjects.push_back(object);
        }
        // Requests go into the same log as the calls on the host and the session, so their order
        // relative to each other is visible.
        wendrop::SetRequestObserver([this](wendrop::StandInHandlerCore& handler, const wendrop::RecordedRequest&) {
            log.push_back("send " + Hex(handler.ClassId()));
        });
    }
    void TearDown() override {
        // The manager goes first, while the factory, the shared handlers and the global objects it
        // works with still exist.
        Stop();
        // The observer captures this fixture, so it must be removed before the fixture is
        // destroyed.
        wendrop::SetRequestObserver({});
        for (IObject* object : sharedObjects) factory->ReleaseProtocolHandler(object, 0);
        for (uint32_t id :
             {kStatReportCenterGlobalId, kLobbyControllerGlobalId, kHallStateServiceGlobalId, kIdentoManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    void Start(IQuilletProtocolHandlerHost* with = nullptr) {
        manager = Create<CSNSRelationshipManager>(kSNSRelationshipManagerClassId);
        // A fatal check in a helper ends just the helper; the calling test would go on with a null
        // manager.
        ASSERT_NE(manager, nullptr);
        manager->AddEventSink(&listener, 0);
        // Kept instead of asserted, because one test expects Initialize to fail.
        started = manager->Initialize(with ? with : &host);
    }
    void Stop() {
        if (!manager) return;
        // Runs a second time in the test that has already called Finalize, so Finalize must bear
        // being repeated. The listener is removed afterwards and would still record events raised
        // during the tear-down.
        manager->Finalize();
        manager->RemoveEventSink(&listener);
        Release(manager);
        // The null pointer makes a further Stop, such as the one in TearDown, do nothing.
        manager = nullptr;
    }
    void Broadcast(uint32_t id) { Producer(0x3008).Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, id, 0u, 0u, 0u); }
    void LoginSucc() { session.producer.Fire(&IQuilletSessionEvent::OnLoginSucc); }
    template <class T>
    T* Latest(uint32_t classId) {
        // Picks the newest handler of the class, as several may have been created over the test's
        // life.
        return wendrop::FindLatest<T>(classId);
    }
    wendrop::StandInHandlerCore* Core(uint32_t classId) { return Latest<wendrop::StandInHandlerCore>(classId); }
    void Fetch(const std::vector<GroupSpec>& groups) {
        // The login success is what sends the fetch, so it has to come before the answer to it.
        LoginSucc();
        ASSERT_TRUE(Core(kSNSFetchHandlerClassId)->AnswerBytesAfter(0, FetchAnswer(groups)));
        // The answer is queued with a delay of 0 and is delivered by this call, although no time
        // passes.
        clock->Advance(0);
    }
    void PushTo(uint32_t classId, std::vector<uint8_t> bytes) {
        Core(classId)->PushBytesAfter(0, std::move(bytes));
        clock->Advance(0);
    }
    // The standard groups: 20001 in 1, 20002 in 2, 20004 in 4, 30001 and 30002 messenger friends.
    void StartWithGroups() {
        Start();
        Fetch({{1, {20001}, u""}, {2, {20002}, u""}, {4, {20004}, u""}, {kTelluFriendGroupId, {30001, 30002}, u""}});
        // Drops what start and fetch have recorded, so later checks see just the traffic of the
        // test itself. The timers and the groups are not touched.
        listener.events.clear();
        log.clear();
        stats.Clear();
    }
    // Lists the UINs in the provider's own order, so the checks also cover where a new member is
    // placed. An unknown group gives an empty list, the same as an empty group.
    std::vector<uint32_t> Members(uint16_t group) {
        std::vector<uint32_t> uins;
        ISNSPlaymateProvider* provider = manager->GetProviderByGroupId(group);
        for (int32_t i = 0; provider && i < provider->GetCount(); ++i) uins.push_back(provider->GetUinAt(i));
        return uins;
    }
    // "<id>/<value>" of each usage report, in order.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        // The two words are read at byte offsets 932 and 936; a request to move someone from group
        // 1 to group 2 reads as 103002/9.
        for (const auto& record : stats.ActionReports())
            out.push_back(std::to_string(statreport::WordAt(record, 932)) + "/" +
                          std::to_string(statreport::WordAt(record, 936)));
        return out;
    }
    static std::vector<uint32_t> WordsOf(const std::vector<uint8_t>& bytes) {
        // Bytes beyond the last full word are dropped: 18 bytes give 4 words. Copying instead of
        // casting avoids reading words from an unaligned buffer.
        std::vector<uint32_t> words(bytes.size() / 4);
        std::memcpy(words.data(), bytes.data(), words.size() * 4);
        return words;
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    // Declared before the session and the host because both are built with a reference to it.
    std::vector<std::string> log;
    FakeSession session{log};
    FakeHost host{log, &session};
    FakeRecent recent;
    NiceMock<MockIdentoManager> idento;
    hallsvc::CHallStateStandIn state;
    lumora::LobbyControllerStandIn lobby;
    statreport::StatReportCenterStandIn stats;
    IProtocolHandlerFactory* factory = nullptr;
    std::vector<IObject*> sharedObjects;
    Listener listener;
    CSNSRelationshipManager* manager = nullptr;
    bool started = false;
};

// Checks the state right after Initialize, before any login: four indexed groups, the messenger
// group beside them, and the exact order in which handlers are handed over.
TEST_F(RelationshipManagerTest, InitializeMakesTheFourGroupsTheMessengerGroupAndEveryHandler) {
    Start();
    EXPECT_TRUE(started);
    EXPECT_EQ(manager->GetGroupCount(), 4);
    const std::vector<std::pair<uint16_t, std::u16string>> groups = {
        {1, u"我的好友"}, {2, u"我的玩伴"}, {3, u"最近玩伴"}, {4, u"黑名单"}};
    for (uint16_t index = 0; index < 4; ++index) {
        ISNSPlaymateProvider* provider = manager->GetProviderByIndex(index);
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->GetGroupId(), groups[index].first);
        EXPECT_EQ(std::u16string(provider->GetName()), groups[index].second);
    }
    // With four groups the valid indexes are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(manager->GetProviderByIndex(4), nullptr) << "the messenger group has no index";
    ISNSPlaymateProvider* tellu = manager->GetProviderByGroupId(kTelluFriendGroupId);
    ASSERT_NE(tellu, nullptr);
    EXPECT_EQ(std::u16string(tellu->GetName()), u"Tellu好友");
    // The player's own UIN is in group 1 and in the messenger group from the start, before any
    // fetch. Later expectations for these two groups therefore begin with it.
    EXPECT_EQ(Members(1), std::vector<uint32_t>{kOwnUin});
    EXPECT_EQ(Members(kTelluFriendGroupId), std::vector<uint32_t>{kOwnUin});

    // Six handlers go into the host, three take the session's login, heartbeat and logout places,
    // and four more are added to the session. The comparison is exact, so a changed order of
    // creation shows up here.
    const std::vector<std::string> expected = {"Insert 0x200200b",
                                               "Insert 0x2002009",
                                               "Insert 0x2002007",
                                               "Insert 0x2002008",
                                               "Insert 0x200202e",
                                               "Insert 0x200202f",
                                               "SetLoginHandler 0x2002002",
                                               "SetHeartHandler 0x2002005",
                                               "SetLogoutHandler 0x2002003",
                                               "AddProtocolHandler 0x2002004",
                                               "AddProtocolHandler 0x2002006",
                                               "AddProtocolHandler 0x2002014",
                                               "AddProtocolHandler 0x200200a"};
    EXPECT_EQ(log, expected);
}

TEST_F(RelationshipManagerTest, HallReadyLogsInThenSubscribesNoticesOnce) {
    Start();
    log.clear();
    // Any id other than that of the hall event would do; it must not use up the one time the event
    // is handled.
    Broadcast(13);
    EXPECT_TRUE(log.empty()) << "other events are ignored";
    Broadcast(kGlobalEventHallReady);
    // The login record has to go out before the session's Login call, and the notice subscription
    // follows both.
    EXPECT_EQ(log, (std::vector<std::string>{"send 0x2002002", "Login", "send 0x200202e"}));
    const auto* login = Core(kSessionLoginHandlerClassId)->LastRequest();
    EXPECT_EQ(WordsOf(login->bytes), (std::vector<uint32_t>{kOwnUin, kNow, 1, 2})) << "state 7 gives flag 1";
    EXPECT_EQ(login->timeoutMilliseconds, 60000u);
    EXPECT_EQ(Core(kNoticeSubscribeHandlerClassId)->LastRequest()->arguments,
              (std::vector<uint64_t>{kOwnUin, kHallVersion}));
    log.clear();
    Broadcast(kGlobalEventHallReady);
    EXPECT_TRUE(log.empty()) << "handled once";
}

// A hall event that cannot read the state must not count as handled, otherwise the player would
// not be logged in by the next one.
TEST_F(RelationshipManagerTest, HallReadyWithoutTheHallStateSendsNothing) {
    state.Refuse(true);
    Start();
    log.clear();
    Broadcast(kGlobalEventHallReady);
    EXPECT_TRUE(log.empty());
    state.Refuse(false);
    state.SetState(0);
    Broadcast(kGlobalEventHallReady);
    // Three entries are the full sequence of login record, Login and subscription, this time with
    // the state readable.
    ASSERT_EQ(log.size(), 3u) << "not handled before, so handled now";
    // Index 2 is the state flag; state 0 gives 0 where state 7 gave 1 in the test above.
    EXPECT_EQ(WordsOf(Core(kSessionLoginHandlerClassId)->LastRequest()->bytes)[2], 0u);
}

TEST_F(RelationshipManagerTest, LoginSuccessBeatsThenFetches) {
    Start();
    log.clear();
    LoginSucc();
    EXPECT_EQ(log, (std::vector<std::string>{"send 0x2002005", "send 0x2002004"}));
    // The words are the own UIN, 1, the hall version and 0. The heartbeat is sent at once on
    // login, without waiting for a timer.
    EXPECT_EQ(WordsOf(Core(kSessionHeartHandlerClassId)->LastRequest()->bytes),
              (std::vector<uint32_t>{kOwnUin, 1, kHallVersion, 0}));
    const auto* fetch = Core(kSNSFetchHandlerClassId)->LastRequest();
    EXPECT_EQ(fetch->arguments, std::vector<uint64_t>{kOwnUin});
    EXPECT_EQ(fetch->timeoutMilliseconds, 60000u);
}

TEST_F(RelationshipManagerTest, FetchFillsKnownGroupsAndMakesANewGroupWithTheNextIndex) {
    Start();
    // Three kinds of record in one answer: a known group with a different name, an unknown group,
    // and the messenger group. Each takes another path through the fetch.
    Fetch({{1, {20001, 20002}, u"ignored"}, {7, {20003}, u"牌友"}, {kTelluFriendGroupId, {30001}, u""}});
    EXPECT_EQ(listener.events, std::vector<std::string>{"fetched"});
    EXPECT_EQ(Members(1), (std::vector<uint32_t>{kOwnUin, 20001, 20002}));
    EXPECT_EQ(std::u16string(manager->GetProviderByGroupId(1)->GetName()), u"我的好友") << "the name stays";
    EXPECT_EQ(manager->GetGroupCount(), 5);
    // The fixed groups hold the indexes 0 to 3, so the first group the server adds gets 4.
    ISNSPlaymateProvider* club = manager->GetProviderByIndex(4);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->GetGroupId(), 7);
    EXPECT_EQ(std::u16string(club->GetName()), u"牌友");
    // A group made from the server's list holds just the reported UINs; the own UIN is not added
    // as in group 1.
    EXPECT_EQ(Members(7), std::vector<uint32_t>{20003});
    EXPECT_EQ(Members(kTelluFriendGroupId), (std::vector<uint32_t>{kOwnUin, 30001}));
    EXPECT_TRUE(manager->IsInGroup(7, 20003));
    EXPECT_NE(manager->FindPlaymate(20003), nullptr);
    EXPECT_EQ(manager->FindPlaymate(0), nullptr);
}

TEST_F(RelationshipManagerTest, UpdateRelationshipResultsRecordsAndUsageReports) {
    struct Case {
        uint32_t uin;
        uint16_t from, to;
        int32_t result;
        uint32_t handler;    // 0: nothing sent
        uint16_t sentFrom;   // the record's from group
        std::string report;  // "" for none
    };
    // The second row is refused but still reported, so the usage report does not depend on a send.
    // In the fourth row the recent group is no real origin, so the record carries group 2, where
    // the playmate is held. For a delete the report depends on the origin: 103006/21 from the
    // blacklist, 103004/15 from the friends. Deletes from the recent group and moves into the
    // messenger group report nothing.
    const Case cases[] = {
        {20003, 0, kRecentGroupId, 2, 0, 0, ""},
        {20001, 1, 1, 3, 0, 0, "103001/6"},
        {20001, 1, 2, -1, kSNSUpdateInitiateHandlerClassId, 1, "103002/9"},
        {20002, kRecentGroupId, 4, -1, kSNSUpdateInitiateHandlerClassId, 2, "103003/12"},
        {20009, kNoGroupId, 1, -1, kSNSUpdateInitiateHandlerClassId, kNoGroupId, "103001/6"},
        {30001, kTelluFriendGroupId, 1, -1, kSNSUpdateInitiateFromTelluHandlerClassId, kTelluFriendGroupId, "103001/6"},
        {20004, 4, kNoGroupId, -1, kSNSUpdateInitiateHandlerClassId, 4, "103006/21"},
        {20001, 1, kNoGroupId, -1, kSNSUpdateInitiateHandlerClassId, 1, "103004/15"},
        {20002, kRecentGroupId, kNoGroupId, -1, kSNSUpdateInitiateHandlerClassId, 2, ""},
        {20002, 2, kTelluFriendGroupId, -1, kSNSUpdateInitiateHandlerClassId, 2, ""},
    };
    StartWithGroups();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.uin) + " " + std::to_string(c.from) + " -> " + std::to_string(c.to));
        log.clear();
        stats.Clear();
        UpdateRelationshipRequest request;
        request.Set<UpdateRelationshipRequest::Uin>(c.uin);
        request.Set<UpdateRelationshipRequest::FromGroup>(c.from);
        request.Set<UpdateRelationshipRequest::ToGroup>(c.to);
        // 99 is none of the expected codes, so a result that was not written would be noticed.
        int32_t result = 99;
        // The return value is true exactly in the rows that name a handler.
        EXPECT_EQ(manager->UpdateRelationship(&request, &result), c.handler != 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Reports(), c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});
        if (c.handler == 0) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        ASSERT_EQ(log, std::vector<std::string>{"send " + Hex(c.handler)});
        const auto* sent = Core(c.handler)->LastRequest();
        relationship::UpdateRecord record;
        // The sizes must agree before the copy, since the copy takes its length from the record
        // and not from the bytes sent.
        ASSERT_EQ(sent->bytes.size(), record.size());
        std::memcpy(record.data(), sent->bytes.data(), record.size());
        EXPECT_EQ(record.Get<relationship::UpdateRecord::OwnUin>(), kOwnUin);
        EXPECT_EQ(record.Get<relationship::UpdateRecord::Time>(), kNow);
        EXPECT_EQ(record.Get<relationship::UpdateRecord::Uin>(), c.uin);
        EXPECT_EQ(record.Get<relationship::UpdateRecord::FromGroup>(), c.sentFrom);
        EXPECT_EQ(record.Get<relationship::UpdateRecord::ToGroup>(), c.to);
        EXPECT_EQ(sent->timeoutMilliseconds, 0u);
    }
    // No push was delivered, so the groups are the same for each row. That is why 20001 can leave
    // group 1 several times in the table.
    EXPECT_EQ(Members(2), std::vector<uint32_t>{20002}) << "groups change only with the server's push";
}

// Covers a failed Initialize: calls on the manager must still return with a result instead of
// relying on a session.
TEST_F(RelationshipManagerTest, WithoutASessionAMoveIsNotSent) {
    FakeHost lonely{log, nullptr};
    Start(&lonely);
    EXPECT_FALSE(started);
    EXPECT_FALSE(manager->Initialize(nullptr));
    UpdateRelationshipRequest request;
    request.Set<UpdateRelationshipRequest::Uin>(20001);
    request.Set<UpdateRelationshipRequest::ToGroup>(2);
    int32_t result = 99;
    EXPECT_FALSE(manager->UpdateRelationship(&request, &result));
    // Code 1 stands for not sent, in contrast to the code for a handler that was there and
    // refused.
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(manager->UpdateRelationship(nullptr, &result));
}

// The messenger-friend move handler of a link that takes no send.
class RefusingUpdateHandler final : public wendrop::TStandInProtocolHandler<ISNSUpdateInitiateProtocolHandler,
                                                                            ISNSUpdateInitiateProtocolHandlerEvent> {
public:
    RefusingUpdateHandler() : TStandInProtocolHandler(kSNSUpdateInitiateFromTelluHandlerClassId, 0x2014) {}
    // A return of 0 means the request was not taken, and the manager turns it into
    // kUpdateRefusedByHandler.
    int32_t SendRequest(const void*, uint32_t, uint32_t) override { return 0; }
};

TEST_F(RelationshipManagerTest, AMoveTheHandlerRefusesHasItsOwnCodeAndStaysOutOfTheBatch) {
    // Replaces the class registered in SetUp. It has to happen before the start, because the
    // manager creates its handlers in Initialize.
    wendrop::RegisterHandlerClass(wendrop::kWendropModule, kSNSUpdateInitiateFromTelluHandlerClassId,
                                  wendrop::MakeHandler<RefusingUpdateHandler>);
    StartWithGroups();
    manager->BeginUpdateRelationship();
    UpdateRelationshipRequest request;
    request.Set<UpdateRelationshipRequest::Uin>(30001);
    request.Set<UpdateRelationshipRequest::FromGroup>(kTelluFriendGroupId);
    request.Set<UpdateRelationshipRequest::ToGroup>(1);
    int32_t result = 99;
    EXPECT_FALSE(manager->UpdateRelationship(&request, &result));
    EXPECT_EQ(result, kUpdateRefusedByHandler);
    EXPECT_NE(kUpdateRefusedByHandler, kUpdateNotSent) << "a session and a handler were there";
    EXPECT_TRUE(Logged(u"the handler refused the move of 30001"));

    // The refused move is no batch entry: the batch sums up only the move that went out.
    request.Set<UpdateRelationshipRequest::Uin>(20001);
    request.Set<UpdateRelationshipRequest::FromGroup>(1);
    request.Set<UpdateRelationshipRequest::ToGroup>(2);
    // An ordinary move from group 1 to 2 joins the open batch too; it goes through the other move
    // handler, which accepts it.
    EXPECT_TRUE(manager->UpdateRelationship(&request, &result));
    EXPECT_EQ(result, kUpdateSentInBatch);
    manager->EndUpdateRelationship();
    clock->Advance(5000);
    // The single entry is 20001, which got no answer within the 5000 ms and so counts as failed.
    // Had the refused move been kept, the result would read 0 2.
    EXPECT_EQ(listener.events, std::vector<std::string>{"tellu result 0 1"});
}

TEST_F(RelationshipManagerTest, UsageRecordHasItsFixedWords) {
    StartWithGroups();
    UpdateRelationshipRequest request;
    request.Set<UpdateRelationshipRequest::Uin>(20001);
    request.Set<UpdateRelationshipRequest::FromGroup>(1);
    request.Set<UpdateRelationshipRequest::ToGroup>(2);
    int32_t result = 0;
    (void)manager->UpdateRelationship(&request, &result);
    ASSERT_EQ(stats.ActionReports().size(), 1u);
    const auto& record = stats.ActionReports()[0];
    ASSERT_EQ(record.size(), 6068u);
    // Pairs of byte offset and expected word. The UIN stands at 132, and the words at 932 and 936
    // are the ones the Reports helper reads.
    const std::pair<size_t, uint32_t> words[] = {
        {0, 0xffffffff}, {132, 20001},      {136, 0xffffffff}, {144, 0xffffffff}, {788, 0xffffffff}, {920, 0xffffffff},
        {924, 50001},    {928, 2012090501}, {932, 103002},     {936, 9},          {1068, 0},         {4, 0}};
    for (const auto& [offset, value] : words) EXPECT_EQ(statreport::WordAt(record, offset), value) << offset;
}

// The push names group 9 as origin although the client holds the playmate in group 1. The event
// must tell 1, while the usage report is built from the 9 in the push.
TEST_F(RelationshipManagerTest, SuccessPushMovesThePlaymateAndTellsWhereFrom) {
    StartWithGroups();
    // Sets the two lowest bits, so the later value 2 shows that just the lowest one is cleared by
    // the move.
    manager->FindPlaymate(20001)->SetRelationFlags(3);
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(20001, 0x55, 9, 2, u"Ann"));
    EXPECT_EQ(Members(1), std::vector<uint32_t>{kOwnUin});
    // The moved playmate is appended behind the members already there.
    EXPECT_EQ(Members(2), (std::vector<uint32_t>{20002, 20001}));
    EXPECT_EQ(manager->FindPlaymate(20001)->GetRelationFlags(), 2u);
    EXPECT_EQ(listener.events, std::vector<std::string>{"success 20001"});
    EXPECT_EQ(listener.success.Get<UpdateSuccessInfo::Word>(), 0x55);
    EXPECT_EQ(listener.success.Get<UpdateSuccessInfo::FromGroup>(), 1) << "where the client had it";
    EXPECT_EQ(listener.success.Get<UpdateSuccessInfo::ToGroup>(), 2);
    EXPECT_EQ(listener.success.GetText<UpdateSuccessInfo::Nick>(), u"Ann");
    // The value ends in 10 for a success push, where the request for the same target gave 9 and a
    // fail push gives 11.
    EXPECT_EQ(Reports(), std::vector<std::string>{"103002/10"}) << "the push's own from group";

    // Delete, no nick in the push: the playmate's show nick (its UIN without a nick).
    listener.events.clear();
    // Target -1 is a delete: the playmate leaves group 2 and enters no other. The listener still
    // gets a success event with the target unchanged.
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(20001, 0, 2, kNoGroupId));
    EXPECT_EQ(Members(2), std::vector<uint32_t>{20002});
    EXPECT_EQ(listener.events, std::vector<std::string>{"success 20001"});
    EXPECT_EQ(listener.success.GetText<UpdateSuccessInfo::Nick>(), u"20001");
    EXPECT_EQ(listener.success.Get<UpdateSuccessInfo::ToGroup>(), kNoGroupId);

    // Ignored: already in the target, the recent group as target, a delete of a UIN in no group.
    listener.events.clear();
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(20002, 0, 1, 2));
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(20002, 0, 2, kRecentGroupId));
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(20009, 0, 1, kNoGroupId));
    // None of the three pushes may raise an event, and the next two checks show that they moved
    // nobody either.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(Members(2), std::vector<uint32_t>{20002});
    EXPECT_TRUE(Members(3).empty());
}

TEST_F(RelationshipManagerTest, FailPushTellsTheReasonAndTheTextsEndWithinTheirFields) {
    StartWithGroups();
    const std::u16string longText(300, u'x');
    auto push = FailPush(20001, 1, 2, 0x77, u"", u"满了");
    // 512 bytes are 256 characters of two bytes, so the field ends without a terminator. The text
    // read from it must stop after 255 characters and not run on into what follows.
    std::memcpy(push.data() + 610, longText.data(), 512);  // the second text fills its field
    PushTo(kSNSUpdateNotifyFailHandlerClassId, push);
    EXPECT_EQ(listener.events, std::vector<std::string>{"fail 20001"});
    EXPECT_EQ(listener.fail.Get<UpdateFailInfo::ToGroup>(), 2);
    EXPECT_EQ(listener.fail.Get<UpdateFailInfo::Reason>(), 0x77);
    EXPECT_EQ(listener.fail.GetText<UpdateFailInfo::Nick>(), u"20001");
    EXPECT_EQ(listener.fail.GetText<UpdateFailInfo::Text1>(), u"满了");
    EXPECT_EQ(listener.fail.GetText<UpdateFailInfo::Text2>(), std::u16string(255, u'x'));
    EXPECT_EQ(Reports(), std::vector<std::string>{"103002/11"});
    // A failed move leaves the playmate where it was.
    EXPECT_EQ(Members(1), (std::vector<uint32_t>{kOwnUin, 20001}));
}

class BatchTest : public RelationshipManagerTest {
protected:
    // Asks to move a messenger friend into the friends group and returns the result code: 0 when
    // it joined the batch, -1 when it went out as a single move.
    int32_t Move(uint32_t uin) {
        UpdateRelationshipRequest request;
        request.Set<UpdateRelationshipRequest::Uin>(uin);
        request.Set<UpdateRelationshipRequest::FromGroup>(kTelluFriendGroupId);
        request.Set<UpdateRelationshipRequest::ToGroup>(kFriendsGroupId);
        int32_t result = 99;
        EXPECT_TRUE(manager->UpdateRelationship(&request, &result));
        return result;
    }
    void BatchOfTwo() {
        StartWithGroups();
        manager->BeginUpdateRelationship();
        EXPECT_EQ(Move(30001), 0);
        EXPECT_EQ(Move(30002), 0);
        // The repeated move is still sent, but the batch keeps two entries; otherwise one answer
        // could not settle both of them.
        EXPECT_EQ(Move(30001), -1) << "batched again";
        EXPECT_EQ(manager->TelluAddCountForTesting(), 2u);
        manager->EndUpdateRelationship();
        // The flag falls as soon as the batch is closed, while the two entries stay and wait for
        // their answers.
        EXPECT_FALSE(manager->BatchFlagForTesting());
    }
};

TEST_F(BatchTest, OneAnswerInFiveSecondsCountsTheOtherAsFailed) {
    BatchOfTwo();
    clock->Advance(1000);
    // An answer in the middle of the wait must not restart the timer, which the times below would
    // show.
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(30001, 0, kTelluFriendGroupId, 1));
    EXPECT_TRUE(listener.events.empty()) << "a batched UIN fires no success";
    EXPECT_TRUE(manager->IsInGroup(1, 30001));
    // 1000 and 3999 make 4999 ms, one short of the limit; the next millisecond brings the result.
    clock->Advance(3999);
    EXPECT_TRUE(listener.events.empty());
    clock->Advance(1);
    // 30001 was answered and counts as succeeded, 30002 was still pending and counts as failed.
    EXPECT_EQ(listener.events, std::vector<std::string>{"tellu result 1 1"});
    EXPECT_EQ(manager->TelluAddCountForTesting(), 0u);
}

TEST_F(BatchTest, EveryAnswerInTimeFinishesAtOnce) {
    BatchOfTwo();
    PushTo(kSNSUpdateNotifyFailHandlerClassId, FailPush(30002, kTelluFriendGroupId, 1, 1));
    // Counting this repeat would bring the answers to two and finish the batch as 0 2 before 30001
    // has its own.
    PushTo(kSNSUpdateNotifyFailHandlerClassId, FailPush(30002, kTelluFriendGroupId, 1, 1));
    EXPECT_TRUE(listener.events.empty()) << "a second answer for one move counts once";
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, SuccessPush(30001, 0, kTelluFriendGroupId, 1));
    EXPECT_EQ(listener.events, std::vector<std::string>{"tellu result 1 1"});
    // Twice the batch's limit, enough for a timer left running to raise a second result.
    clock->Advance(10000);
    EXPECT_EQ(listener.events.size(), 1u) << "the timer was stopped";
    // After the batch the same UIN's pushes are plain ones again.
    PushTo(kSNSUpdateNotifyFailHandlerClassId, FailPush(30002, kTelluFriendGroupId, 1, 1));
    // The UIN is no longer in the batch list, so its push raises the ordinary fail event again.
    EXPECT_EQ(listener.events.back(), "fail 30002");
}

TEST_F(RelationshipManagerTest, AddFriendPushesAreKeptPerAsker) {
    StartWithGroups();
    PushTo(kSNSUpdateNotifyWithVerifyHandlerClassId, AddFriendPush(40001, 0x1111, 1, u"小明", u"Ming"));
    EXPECT_EQ(listener.events, std::vector<std::string>{"add friend 40001"});
    EXPECT_EQ(listener.addFriend.GetText<AddFriendRequestInfo::Nick1>(), u"小明");
    EXPECT_EQ(listener.addFriend.GetText<AddFriendRequestInfo::Nick2>(), u"Ming");
    // The second push has another word, other data and other names. The word and the data are
    // taken over, but the listener is not told again.
    PushTo(kSNSUpdateNotifyWithVerifyHandlerClassId, AddFriendPush(40001, 0x2222, 9, u"x", u"y"));
    EXPECT_EQ(listener.events.size(), 1u) << "the second replaces the verification only";
    EXPECT_EQ(manager->PendingAddFriendCountForTesting(), 1u);

    AckAddFriendAnswer answer;
    answer.Set<AckAddFriendAnswer::AskerUin>(40001);
    answer.Set<AckAddFriendAnswer::Code>(AckAddFriendAnswer::kAccept);
    manager->AckAddFriend(&answer);
    const auto* sent = Core(kSNSUpdateAckWithVerifyHandlerClassId)->LastRequest();
    ASSERT_NE(sent, nullptr);
    relationship::AckRecord record;
    ASSERT_EQ(sent->bytes.size(), record.size());
    std::memcpy(record.data(), sent->bytes.data(), record.size());
    EXPECT_EQ(record.Get<relationship::AckRecord::OwnUin>(), kOwnUin);
    EXPECT_EQ(record.Get<relationship::AckRecord::Time>(), kNow);
    EXPECT_EQ(record.Get<relationship::AckRecord::AskerUin>(), 40001u);
    EXPECT_EQ(record.Get<relationship::AckRecord::Code>(), 1);
    // The word of the second push is expected, which proves that it replaced 0x1111 from the
    // first.
    EXPECT_EQ(record.Get<relationship::AckRecord::VerifyWord>(), 0x2222);
    EXPECT_EQ(record.BlockData<relationship::AckRecord::VerifyData>()[0], 9);
    // The data counts up from 9, so its last byte, at index 63, is 72. Checking both ends shows
    // that the full 64 bytes were copied.
    EXPECT_EQ(record.BlockData<relationship::AckRecord::VerifyData>()[63], 9 + 63);
    // The acknowledgement uses up the request, so the list is empty again.
    EXPECT_EQ(manager->PendingAddFriendCountForTesting(), 0u);
}

// Goes through the answer codes with a fresh request for each row and checks what is sent and
// whether the request stays pending.
TEST_F(RelationshipManagerTest, AckAddFriendTable) {
    struct Case {
        uint8_t answer;
        bool inBlacklist;
        std::vector<std::string> sends;
        int ackCode;  // -1: none sent
        bool pendingAfter;
    };
    // Code 3 appears twice because it sends a move to the blacklist just when the asker is not in
    // it yet. Codes 0 and 5 lie outside the known range and must leave the request pending.
    const Case cases[] = {
        {1, false, {"send 0x200200a"}, 1, false},
        {2, false, {"send 0x200200a"}, 0, false},
        {3, false, {"send 0x200200a", "send 0x2002006"}, 0, false},
        {3, true, {"send 0x200200a"}, 0, false},
        {4, false, {}, -1, false},
        {0, false, {}, -1, true},
        {5, false, {}, -1, true},
    };
    StartWithGroups();
    for (const Case& c : cases) {
        SCOPED_TRACE("answer " + std::to_string(c.answer) + (c.inBlacklist ? " in blacklist" : ""));
        // 20004 is in group 4 since the fetch, so it stands for the asker who is already in the
        // blacklist.
        const uint32_t asker = c.inBlacklist ? 20004 : 40001;
        PushTo(kSNSUpdateNotifyWithVerifyHandlerClassId, AddFriendPush(asker, 7, 0, u"", u""));
        log.clear();
        // The handler keeps its requests over the whole loop, so a row is judged by how many were
        // added.
        const size_t acksBefore = Core(kSNSUpdateAckWithVerifyHandlerClassId)->Requests().size();
        AckAddFriendAnswer answer;
        answer.Set<AckAddFriendAnswer::AskerUin>(asker);
        answer.Set<AckAddFriendAnswer::Code>(c.answer);
        manager->AckAddFriend(&answer);
        EXPECT_EQ(log, c.sends);
        const auto& acks = Core(kSNSUpdateAckWithVerifyHandlerClassId)->Requests();
        if (c.ackCode < 0) {
            EXPECT_EQ(acks.size(), acksBefore);
        } else {
            ASSERT_EQ(acks.size(), acksBefore + 1);
            // Own UIN, time and asker UIN take 4 bytes each, which puts the code at byte 12.
            EXPECT_EQ(acks.back().bytes[12], c.ackCode);
        }
        // Two sends mean that the acknowledgement was followed by a move request, which is then
        // checked as well.
        if (c.sends.size() == 2) {
            const auto words = WordsOf(Core(kSNSUpdateInitiateHandlerClassId)->LastRequest()->bytes);
            EXPECT_EQ(words[2], asker);
            // The fourth word holds two 16-bit groups, the origin in the low half and the target
            // in the high half.
            EXPECT_EQ(words[3] >> 16, kBlacklistGroupId) << "moved to the blacklist";
        }
        EXPECT_EQ(manager->PendingAddFriendCountForTesting(), c.pendingAfter ? 1u : 0u);
        answer.Set<AckAddFriendAnswer::Code>(AckAddFriendAnswer::kIgnore);
        // Without this, a request left by codes 0 or 5 would still be in the list and spoil the
        // count of the next row.
        manager->AckAddFriend(&answer);  // clears what is left
    }
}

TEST_F(RelationshipManagerTest, MessengerAnswerOfKindZeroFillsTheMessengerGroup) {
    Start();
    auto* tellu = Latest<wendrop::CRequestTelluGroupHandler>(kRequestTelluGroupHandlerClassId);
    ASSERT_NE(tellu, nullptr);
    Bytes answer(13216 + 16 * 3);
    // The kind stands at byte 8 and the entry count at 13214, just before the entries. These are
    // 16 bytes each from 13216 on, so the third UIN is at 13248.
    answer.At<uint16_t>(8, 3).At<int16_t>(13214, 3);
    for (uint32_t j = 0; j < 3; ++j) answer.At<uint32_t>(13216 + 16 * j, 50001 + j);
    tellu->AnswerFriendGroups(answer.data);
    clock->Advance(0);
    EXPECT_EQ(Members(kTelluFriendGroupId), std::vector<uint32_t>{kOwnUin}) << "kind 3 is not for this group";
    answer.At<uint16_t>(8, 0).At<int16_t>(13214, 30000);  // far more than the answer holds
    tellu->AnswerFriendGroups(answer.data);
    clock->Advance(0);
    const std::vector<uint32_t> members = Members(kTelluFriendGroupId);
    // The next check copies four elements, so a shorter list must end the test here.
    ASSERT_GE(members.size(), 4u);
    // Just the own UIN and the three written entries are known, so the rest of the list is not
    // compared.
    EXPECT_EQ(std::vector<uint32_t>(members.begin(), members.begin() + 4),
              (std::vector<uint32_t>{kOwnUin, 50001, 50002, 50003}));
    // The claimed count of 30000 must not be followed; the group stays at 1024 members at most.
    EXPECT_LE(members.size(), 1024u);
}

TEST_F(RelationshipManagerTest, RecentListIsUploadedOnceReadyWithItsLimit) {
    // 250 UINs from 60001 to 60250, 50 more than the 200 a report takes.
    for (uint32_t i = 0; i < 250; ++i) recent.uins.push_back(60001 + i);
    Start();
    Fetch({{1, {20001}, u""}});
    // Fetch and recent list are both complete now, yet the upload has to wait for the server's
    // first report push.
    recent.producer.Fire(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateLoaded);
    EXPECT_EQ(Core(kSNSReportHandlerClassId)->Requests().size(), 0u) << "no report push yet";
    // Removes the event of the first fetch, so the one expected below must come from the report
    // push.
    listener.events.clear();
    auto* reports = Latest<wendrop::StandInHandlerCore>(kNotifyReportHandlerClassId);
    static_cast<wendrop::CNotifyReportHandler*>(reports)->Push([](ISNSNotifyReportProtocolHandlerEvent& sink) {
        std::vector<uint8_t> push(16, 0);
        sink.OnNotifyReport(push.data(), static_cast<uint32_t>(push.size()));
    });
    // Delivers the queued push; the upload happens inside this call.
    clock->Advance(0);
    ASSERT_EQ(Core(kSNSReportHandlerClassId)->Requests().size(), 1u);
    const auto& bytes = Core(kSNSReportHandlerClassId)->LastRequest()->bytes;
    RecentPlaymateReport report;
    ASSERT_EQ(bytes.size(), report.size());
    std::memcpy(report.data(), bytes.data(), report.size());
    EXPECT_EQ(report.Get<RecentPlaymateReport::OwnUin>(), kOwnUin);
    EXPECT_EQ(report.Get<RecentPlaymateReport::RemovedCount>(), 0);
    EXPECT_EQ(report.Get<RecentPlaymateReport::AddedCount>(), 200);
    EXPECT_EQ(report.GetAt<RecentPlaymateReport::Added>(0), 60001u);
    // The list is cut after the first 200, so the last UIN sent is 60200 and not 60250.
    EXPECT_EQ(report.GetAt<RecentPlaymateReport::Added>(199), 60200u);
    // The same limit holds for the group itself, not just for the report.
    EXPECT_EQ(Members(kRecentGroupId).size(), 200u);
    // Filling the group raises the fetch event once more instead of 200 single additions.
    EXPECT_EQ(listener.events, std::vector<std::string>{"fetched"});
    EXPECT_TRUE(manager->ReportReadyForTesting());

    // Later report pushes upload nothing; changes are reported with both lists.
    static_cast<wendrop::CNotifyReportHandler*>(reports)->Push(
        [](ISNSNotifyReportProtocolHandlerEvent& sink) { sink.OnNotifyReport(nullptr, 0); });
    clock->Advance(0);
    // The count stays at 1: once the list was uploaded, another push, even a null one, does not
    // send it again.
    EXPECT_EQ(Core(kSNSReportHandlerClassId)->Requests().size(), 1u);
    listener.events.clear();
    // 60001 is in the recent group and 99999 is not; below, 70001 is new and 60002 is already
    // there. This gives one real and one empty change in each list.
    const uint32_t removed[] = {60001, 99999};
    const uint32_t added[] = {70001, 60002};
    recent.producer.Fire(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateChanged, int16_t{2},
                         static_cast<const uint32_t*>(removed), int16_t{2}, static_cast<const uint32_t*>(added));
    // Listeners hear just of the two real changes, the removal before the addition.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"recent - 60001", "recent + 70001"}));
    ASSERT_EQ(Core(kSNSReportHandlerClassId)->Requests().size(), 2u);
    std::memcpy(report.data(), Core(kSNSReportHandlerClassId)->LastRequest()->bytes.data(), report.size());
    // The report repeats both lists in full, including the UINs that changed nothing here.
    EXPECT_EQ(report.Get<RecentPlaymateReport::RemovedCount>(), 2);
    EXPECT_EQ(report.GetAt<RecentPlaymateReport::Removed>(1), 99999u);
    EXPECT_EQ(report.Get<RecentPlaymateReport::AddedCount>(), 2);
    EXPECT_EQ(report.GetAt<RecentPlaymateReport::Added>(0), 70001u);
    // Just the first count is wrong, but the additions must be dropped with it.
    recent.producer.Fire(&ISNSUpdateRecentPlaymateEvent::OnRecentPlaymateChanged, int16_t{-1},
                         static_cast<const uint32_t*>(removed), int16_t{2}, static_cast<const uint32_t*>(added));
    EXPECT_EQ(Core(kSNSReportHandlerClassId)->Requests().size(), 2u) << "a negative count is ignored";
}

// Finalizes while a batched move is still unanswered, so the tear-down also has to clear the batch
// list.
TEST_F(RelationshipManagerTest, FinalizeLogsOutThenLetsEverythingGo) {
    StartWithGroups();
    UpdateRelationshipRequest request;
    request.Set<UpdateRelationshipRequest::Uin>(30001);
    request.Set<UpdateRelationshipRequest::FromGroup>(kTelluFriendGroupId);
    request.Set<UpdateRelationshipRequest::ToGroup>(1);
    int32_t result = 0;
    manager->BeginUpdateRelationship();
    (void)manager->UpdateRelationship(&request, &result);
    // Drops the entry of the move, so the log starts with the first step of Finalize.
    log.clear();
    manager->Finalize();
    // Logout, StopLogin and unsubscription come first, while their handlers are still in place.
    // The removals then follow the members of Held from the last up: the session's four handlers,
    // login, heartbeat and logout, and at the end those of the host. Reordering these members
    // changes this list.
    const std::vector<std::string> expected = {"send 0x2002003",
                                               "StopLogin",
                                               "send 0x200202f",
                                               "RemoveProtocolHandler 0x2002004",
                                               "RemoveProtocolHandler 0x2002006",
                                               "RemoveProtocolHandler 0x2002014",
                                               "RemoveProtocolHandler 0x200200a",
                                               "RemoveLoginHandler",
                                               "RemoveHeartHandler",
                                               "RemoveLogoutHandler",
                                               "Remove 0x200200b",
                                               "Remove 0x2002009",
                                               "Remove 0x2002007",
                                               "Remove 0x2002008",
                                               "Remove 0x200202e",
                                               "Remove 0x200202f"};
    EXPECT_EQ(log, expected);
    // The unanswered move is written to the log by UIN before the list is cleared.
    EXPECT_EQ(Logged(u"【ClearAddFromTelluFriendList】未处理的Tellu好友：30001"), true);
    EXPECT_EQ(Logged(u"删除了分组-2的Provider对象!"), true);
    EXPECT_EQ(manager->GetGroupCount(), 0);
    EXPECT_EQ(manager->FindPlaymate(20001), nullptr);
    std::vector<uint32_t> live = wendrop::OutstandingClassIds();
    // The order in which the ids are listed does not matter here; after the sort the three
    // expected ones have to stand in ascending order.
    std::sort(live.begin(), live.end());
    EXPECT_EQ(live, (std::vector<uint32_t>{kNotifyReportHandlerClassId, kRequestTelluGroupHandlerClassId,
                                           kQueryCrossSvrHandlerClassId}))
        << "only the shared handlers stay";
}

// Feeds records that are too short or whose counts are larger than their content. The first part
// must change nothing, the second must be cut to what the records can hold.
TEST_F(RelationshipManagerTest, HostileRecordsChangeNothing) {
    StartWithGroups();
    // Short pushes and answers.
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, std::vector<uint8_t>(97, 0));
    PushTo(kSNSUpdateNotifyFailHandlerClassId, std::vector<uint8_t>(1633, 0));
    PushTo(kSNSUpdateNotifyWithVerifyHandlerClassId, std::vector<uint8_t>(237, 0));
    // An empty push is the extreme case, with not a single byte to read.
    PushTo(kSNSUpdateNotifySuccessHandlerClassId, {});
    LoginSucc();
    // One byte is too little even for the 4 bytes in front of the first record, so no fetch event
    // may follow.
    ASSERT_TRUE(Core(kSNSFetchHandlerClassId)->AnswerBytesAfter(0, {1}));
    clock->Advance(0);
    // Covers the four short pushes and the short answer together.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(manager->PendingAddFriendCountForTesting(), 0u);
    // A count far beyond the records given, a record's count beyond its 400 UINs, group -1.
    std::vector<uint8_t> answer =
        FetchAnswer({{kNoGroupId, {20009}, u""}, {9, std::vector<uint32_t>(400, 0), u"", 30000}}, 30000);
    for (uint32_t j = 0; j < 400; ++j) {
        const uint32_t uin = 80001 + j;
        // The second record starts at 4 + 1704 = 1708 and its UINs 4 bytes later, at 1712. The
        // last of the 400 is written at 3308.
        std::memcpy(answer.data() + 4 + 1704 + 4 + j * 4, &uin, 4);
    }
    std::vector<char16_t> name(50, u'n');  // no terminator in the field
    // The name follows the 400 UINs: 4 + 400 * 4 = 1604 bytes into the record. Its 100 bytes fill
    // the record up to 1704.
    std::memcpy(answer.data() + 4 + 1704 + 1604, name.data(), 100);
    LoginSucc();
    ASSERT_TRUE(Core(kSNSFetchHandlerClassId)->AnswerBytesAfter(0, answer));
    clock->Advance(0);
    EXPECT_EQ(listener.events, std::vector<std::string>{"fetched"});
    EXPECT_EQ(manager->GetProviderByGroupId(kNoGroupId), nullptr);
    // The record claims 30000 UINs, but it has room for 400 and no more are taken.
    EXPECT_EQ(Members(9).size(), 400u);
    // Of the 50 characters 49 are kept, as the last place belongs to the terminator.
    EXPECT_EQ(std::u16string(manager->GetProviderByGroupId(9)->GetName()), std::u16string(49, u'n'));
    // Four fixed groups and group 9; the record with group -1 added none.
    EXPECT_EQ(manager->GetGroupCount(), 5);
}

}  // namespace
