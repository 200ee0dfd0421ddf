#include "social/crossquery/CSNSCrossQuery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/CrossQueryHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"
#include "social/crossquery/CSNSCrossQueryProxy.h"
#include "social/crossquery/CrossQueryWire.h"
#include "social/crossquery/testing/CrossQueryTestSupport.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/relationship/testing/RelationshipTestSupport.h"
#include "social/testing/FakeRelationships.h"

namespace {

using namespace crossquery_test;
using socialtesting::FakeRelationships;
using socialtesting::MakeGroups;
using socialtesting::ReleaseGroups;
using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kNow = 1700000000;

// The cast to int32_t lets one helper print signed arguments too: a value of -7 arrives as
// 4294967289 and prints as "-7". Numbers from 2147483648 up would therefore print as negative, so
// the player numbers in the tests stay small.
std::string S(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

// Turns each event into one string in order of arrival, so that a single vector comparison checks
// the arguments, the order and the absence of extra events. Changing a string here means changing
// the expectations in the tests below.
class Listener final : public IEventImpl<ISNSCrossQueryEvent> {
public:
    void OnPlaymateInfoBegin() override { events.push_back("info begin"); }
    void OnPlaymateInfoUpdated(uint32_t uin) override { events.push_back("info " + S(uin)); }
    void OnPlaymateInfoEnd() override { events.push_back("info end"); }
    void OnNotifyInvite(const InviteRequest* invitation) override {
        events.push_back("invite " + S(invitation->Get<InviteRequest::Uin>()));
    }
    void OnStatusPlaymateUpdated(uint32_t uin) override { events.push_back("status playmate " + S(uin)); }
    void OnStatusFlagSet(uint32_t uin, uint32_t flag, uint32_t added) override {
        events.push_back("flag " + S(uin) + " " + S(flag) + " " + S(added));
    }
    void OnGetGameStatusList(const void* response) override {
        events.push_back("game list " + S(static_cast<const GameStatusList*>(response)->Get<GameStatusList::Uin>()));
    }
    void OnStatusReset(uint32_t word) override { events.push_back("reset " + S(word)); }
    void OnGroupCountChanged(int32_t group, int32_t type, int32_t oldCount, int32_t newCount) override {
        events.push_back("count " + S(group) + "/" + S(type) + " " + S(oldCount) + "->" + S(newCount));
    }
    void OnMyRankReceived(int32_t group, int32_t type, int32_t rank) override {
        events.push_back("my rank " + S(group) + "/" + S(type) + " " + S(rank));
    }
    void OnPlaymateRankReceived(int32_t group, int32_t type, int32_t rank, uint32_t uin) override {
        events.push_back("rank " + S(group) + "/" + S(type) + " " + S(rank) + " " + S(uin));
    }
    void OnMyRankChanged(int32_t group, int32_t type, int32_t oldRank, int32_t newRank) override {
        events.push_back("my rank moved " + S(group) + "/" + S(type) + " " + S(oldRank) + "->" + S(newRank));
    }
    void OnPlaymateRankRemoved(int32_t group, int32_t type, uint32_t uin, int32_t oldRank) override {
        events.push_back("rank removed " + S(group) + "/" + S(type) + " " + S(uin) + " " + S(oldRank));
    }
    void OnPlaymateRankComputed(int32_t group, int32_t type, uint32_t uin, int32_t rank) override {
        events.push_back("rank placed " + S(group) + "/" + S(type) + " " + S(uin) + " " + S(rank));
    }
    void OnNotifyStatus(uint32_t uin, uint32_t oldFlag, uint32_t newFlag) override {
        events.push_back("status " + S(uin) + " " + S(oldFlag) + "->" + S(newFlag));
    }
    void OnStatusUpdateBegin() override { events.push_back("status begin"); }
    void OnStatusUpdateEnd() override { events.push_back("status end"); }
    void OnCrossAnswerBegin() override { events.push_back("cross begin"); }
    void OnCrossAnswerEnd() override { events.push_back("cross end"); }
    std::vector<std::string> events;
};

// The report push as the server sends it: entries from 12, the face pairs from 176016.
std::vector<uint8_t> ReportPush(const std::vector<PlaymateInfo>& entries,
                                const std::vector<std::pair<uint32_t, uint16_t>>& faces,
                                int16_t entryCount = kValuesCount, int16_t faceCount = kValuesCount) {
    // The buffer is sized by the vectors handed in, not by the counts written into it. An explicit
    // count can therefore disagree with the bytes present, while kValuesCount means "use the real
    // size". The offsets fix the table at 1000 entries: (176012 - 12) / 176 = 1000.
    relationship_test::Bytes push(176016 + faces.size() * 8);
    push.At<int16_t>(8, entryCount != kValuesCount ? entryCount : static_cast<int16_t>(entries.size()));
    // Nothing limits the copy: a 1001st entry would land on the face count at 176012, so callers
    // must pass at most 1000 entries.
    for (size_t i = 0; i < entries.size(); ++i)
        std::copy(entries[i].bytes.begin(), entries[i].bytes.end(), push.data.begin() + 12 + i * 176);
    push.At<int16_t>(176012, faceCount != kValuesCount ? faceCount : static_cast<int16_t>(faces.size()));
    // Each pair takes 8 bytes, with the player number at +0 and the face at +4. The second pair
    // thus starts at 176024 and its face is at 176028.
    for (size_t i = 0; i < faces.size(); ++i)
        push.At<uint32_t>(176016 + i * 8, faces[i].first).At<uint16_t>(176020 + i * 8, faces[i].second);
    return push.data;
}

class CrossQueryTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterSharedHandlers();
        wendrop::RegisterCrossQueryHandlers();
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId);
        RegisterModuleClass<CSNSCrossQueryProxy>(kSNSCrossQueryProxyClassId);
        RegisterModuleClass<CSNSCrossQuery>(kSNSCrossQueryClassId);
        // These two class ids yield the address of a fixture member instead of a new object, so
        // the tests can inspect the fakes' calls and the proxy they were given even after the
        // query has released them.
        RegisterModuleClass(kSNSStatusProxyClassId, [this] { return static_cast<IObject*>(&status); });
        RegisterModuleClass(kSNSInviteToPlayGameClassId, [this] { return static_cast<IObject*>(&invite); });
        ON_CALL(idento, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(Return(true));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
        // A fixed wall time lets a request that carries the time be compared byte for byte.
        network.Clock().SetWallTime(kNow);
        factory = Context()->GetProtocolHandlerFactory();
        // The order of this list matters: sharedObjects is filled in the same order, and the casts
        // below rely on index 0 being the report handler and index 1 the cross-server one. The
        // host gets them by name, and must have them before Start passes it to the query.
        for (auto [name, classId] : {std::pair{u"QUILLET_NOTIFY_REPORT_PROTOCOL", kNotifyReportHandlerClassId},
                                     std::pair{u"QUILLET_QUERY_CROSS_SVR_PROTOCOL", kQueryCrossSvrHandlerClassId}}) {
            IObject* object = factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, classId);
            host.shared[name] = dynamic_cast<IQuilletProtocolHandler*>(object);
            sharedObjects.push_back(object);
        }
        report = dynamic_cast<wendrop::CNotifyReportHandler*>(sharedObjects[0]);
        cross = dynamic_cast<wendrop::CQueryCrossSvrHandler*>(sharedObjects[1]);
        // The groups are built from the module classes registered above, so this has to come after
        // the registrations.
        MakeGroups(
            relationships, [this] { return Create<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId); },
            [this] { return Create<CSNSPlaymateProvider>(kSNSPlaymateProviderClassId); });
        collection = relationships.collection;
    }
    // Takes things down in the reverse of their dependence: the query first, since it works on the
    // host, the groups and the handlers, then the groups, then the shared handlers. A test that
    // has already called Stop is fine, because Stop does nothing without a query.
    void TearDown() override {
        Stop();
        ReleaseGroups(relationships, [this](auto* object) { Release(object); });
        for (IObject* object : sharedObjects) factory->ReleaseProtocolHandler(object, 0);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }

    // Must run inside a test that has no query yet, as the pointer is overwritten. The ASSERT
    // macros leave only this helper on failure, not the calling test.
    void Start() {
        query = Create<CSNSCrossQuery>(kSNSCrossQueryClassId);
        ASSERT_NE(query, nullptr);
        // The listener is attached before Initialize, so an event raised during initialization
        // would show up in the recorded list as well.
        query->AddEventSink(&listener, 0);
        ASSERT_TRUE(query->Initialize(&host, &relationships));
        // The game list handler is not one of the shared ones: it belongs to the query, and is
        // looked up after Initialize as the latest of its class. Each Start therefore refreshes
        // this pointer, and it should not be used after Stop.
        gameList = wendrop::FindLatest<wendrop::CGetGameListHandler>(kGetGameListHandlerClassId);
        ASSERT_NE(gameList, nullptr);
    }
    void Stop() {
        if (!query) return;
        // Finalize runs while the listener is still attached, so events raised during shutdown are
        // recorded too; only then is the sink removed and the object released.
        query->Finalize();
        query->RemoveEventSink(&listener);
        Release(query);
        query = nullptr;
    }
    // Advancing by zero delivers what the handlers have queued without moving the clock away from
    // kNow.
    void Pump() { network.Clock().Advance(0); }
    ISNSPlaymateProvider* Group(int16_t id) { return relationships.GetProviderByGroupId(static_cast<uint16_t>(id)); }
    // A member of the group with, per game type, its {rank (0: none), value}.
    ISNSPlaymate* Member(int16_t group, uint32_t uin, std::map<uint16_t, std::pair<int16_t, int32_t>> ranks = {}) {
        EXPECT_TRUE(Group(group)->AddPlaymate(uin));
        ISNSPlaymate* playmate = collection->FindPlaymate(uin);
        // Rank and value are set independently: {0, 50} gives a value but no rank. The group's
        // count for the game type is left alone, so tests that depend on it set it with
        // SetGroupValue.
        for (const auto& [type, rankAndValue] : ranks) {
            playmate->SetExtraValue(type, static_cast<uint32_t>(rankAndValue.second));
            if (rankAndValue.first > 0) playmate->SetRankValue(static_cast<uint16_t>(group), type, rankAndValue.first);
        }
        return playmate;
    }
    uint16_t FaceOf(uint32_t uin) {
        return collection->FindPlaymate(uin)->GetBaseInfo()->Get<PlaymateInfo::FaceCode>();
    }
    // The face a playmate keeps for a face id (the playmate maps the ids it is given).
    uint16_t MappedFace(uint16_t face) {
        // Sends the face through a throwaway playmate, so expectations follow whatever mapping the
        // playmate class applies instead of repeating it. The number 29000 is not used for a
        // member in any test, and the playmate is released again so that it leaves no trace.
        ISNSPlaymate* reference = collection->CreatePlaymate(29000);
        const PlaymateInfo info = Info(29000, u"", 0, face);
        reference->SetPlaymateInfo(&info);
        const uint16_t mapped = reference->GetBaseInfo()->Get<PlaymateInfo::FaceCode>();
        collection->ReleasePlaymate(reference);
        return mapped;
    }
    int16_t RankOf(uint32_t uin, uint16_t type = 1) {
        // Folds "no rank" into 0, which works because Member treats 0 the same way. It looks in
        // group 1 only, and the player must already be in the collection.
        int16_t rank = 0;
        return collection->FindPlaymate(uin)->GetRankValue(1, type, &rank) ? rank : 0;
    }
    void Answer(std::function<void(ISNSQueryCrossSvrProtocolHandlerEvent&)> records) {
        // The callback runs only in Pump, so it holds its own copy of the function. What that
        // function captures by reference stays valid, because Pump is called before Answer
        // returns.
        cross->Push([records](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
            sink.OnQueryAnswerBegin();
            records(sink);
            sink.OnQueryAnswerEnd();
        });
        Pump();
    }
    void Rank(const CrossSvrRankRecord& record) {
        // Delivers a lone record without the begin and end calls that Answer adds, so no framing
        // events are expected from it. The record is copied into the callback because delivery
        // happens later, in Pump.
        cross->Push([record](ISNSQueryCrossSvrProtocolHandlerEvent& sink) { sink.OnRankRecord(&record); });
        Pump();
    }
    // Only announces a finished move; it does not itself take the player out of one group or put
    // it into the other. The event is fired directly, so its effects can be checked without Pump.
    void MoveDone(uint32_t uin, uint16_t from, uint16_t to) {
        UpdateSuccessInfo info;
        info.Set<UpdateSuccessInfo::Uin>(uin);
        info.Set<UpdateSuccessInfo::FromGroup>(from);
        info.Set<UpdateSuccessInfo::ToGroup>(to);
        relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess,
                                    static_cast<const UpdateSuccessInfo*>(&info));
    }
    std::vector<CrossSvrQueryRequest> CrossRequests() const {
        std::vector<CrossSvrQueryRequest> out;
        for (const wendrop::RecordedRequest& r : cross->Requests()) {
            CrossSvrQueryRequest request;
            // Gives the raw bytes their typed form back. A recorded request must not be longer
            // than CrossSvrQueryRequest, since the copy is bounded by the source alone.
            std::copy(r.bytes.begin(), r.bytes.end(), request.bytes.begin());
            out.push_back(request);
        }
        return out;
    }

    // Declaration order counts here: log comes before session and host because both are built on
    // it, and members are destroyed in reverse, so network outlives everything declared after it.
    wendrop::StandInNetworkScope network{Hall().Context()};
    std::vector<std::string> log;
    relationship_test::FakeSession session{log};
    relationship_test::FakeHost host{log, &session};
    NiceMock<MockIdentoManager> idento;
    FakeStatusProxy status;
    FakeInvite invite;
    IProtocolHandlerFactory* factory = nullptr;
    // Holds what must be handed back to the factory in TearDown. The report and cross pointers are
    // other views of these same objects and are not released separately.
    std::vector<IObject*> sharedObjects;
    wendrop::CNotifyReportHandler* report = nullptr;
    wendrop::CQueryCrossSvrHandler* cross = nullptr;
    wendrop::CGetGameListHandler* gameList = nullptr;
    FakeRelationships relationships;
    ISNSPlaymateCollection* collection = nullptr;
    Listener listener;
    // Null means that no query is running; Stop relies on this.
    CSNSCrossQuery* query = nullptr;
};

TEST_F(CrossQueryTest, InitializeWiresItsThreeObjectsAndTheGameListHandlerAndFinalizeUndoesItInOrder) {
    Start();
    ASSERT_NE(query->ProxyForTesting(), nullptr);
    EXPECT_EQ(invite.givenProxy, query->ProxyForTesting());
    EXPECT_EQ(status.givenProxy, query->ProxyForTesting());
    EXPECT_EQ(log, std::vector<std::string>{"Insert 0x2002012"});
    EXPECT_EQ(gameList->Owner(), query->ObjectPart());
    Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"Insert 0x2002012", "Remove 0x2002012"}));
    // Each fake keeps its own call list, so this pins the order within each object but not which
    // of the two is finalized first.
    EXPECT_EQ(invite.calls, (std::vector<std::string>{"invite Initialize", "invite Finalize", "invite Release"}));
    EXPECT_EQ(status.calls, (std::vector<std::string>{"status Initialize", "status Finalize", "status Release"}));

    auto* another = Create<CSNSCrossQuery>(kSNSCrossQueryClassId);
    // One object is refused three times: for a null host, for null relationships and for a host
    // without a session. Finalize must then cope with an object that never got through Initialize.
    EXPECT_FALSE(another->Initialize(nullptr, &relationships));
    EXPECT_FALSE(another->Initialize(&host, nullptr));
    relationship_test::FakeHost noSession{log, nullptr};
    // The second host gets the same shared handlers, which leaves the absent session as the only
    // reason for the refusal.
    noSession.shared = host.shared;
    EXPECT_FALSE(another->Initialize(&noSession, &relationships));
    another->Finalize();
    Release(another);
}

TEST_F(CrossQueryTest, ItForwardsToItsObjectsAndRelaysTheirEvents) {
    Start();
    query->SetStatusFlag(20001, 1, false);
    InviteRequest request;
    request.Set<InviteRequest::Uin>(20002);
    EXPECT_TRUE(query->InviteToPlay(&request));
    EXPECT_FALSE(query->InviteToPlay(nullptr));
    EXPECT_EQ(status.calls.back(), "SetFlag 20001 1 clear");
    EXPECT_EQ(invite.calls.back(), "InviteToPlay 20002");
    EXPECT_EQ(query->ReservedQueryA(1, 2), -1);
    EXPECT_EQ(query->ReservedQueryB(1, 2, 3), 0);

    // The player has to be in a group for the nickname check at the end, which reads the stored
    // playmate rather than the event.
    Member(1, 20001);
    const PlaymateInfo inviter = Info(20001, u"Ming");
    status.producer.Fire(&ISNSStatusProxyEvent::OnStatusUpdateBegin);
    // 0x10008 is 65544, which is how the flag appears in the expected string.
    status.producer.Fire(&ISNSStatusProxyEvent::OnNotifyStatus, 20001u, 0u, 0x10008u);
    status.producer.Fire(&ISNSStatusProxyEvent::OnStatusUpdateEnd);
    status.producer.Fire(&ISNSStatusProxyEvent::OnSetFlagResult, 20001u, 1u, true);
    status.producer.Fire(&ISNSStatusProxyEvent::OnPlaymateInfoArrived, &inviter);
    status.producer.Fire(&ISNSStatusProxyEvent::OnPlaymateUpdated, 20001u);
    status.producer.Fire(&ISNSStatusProxyEvent::OnStatusReset, 7u);
    invite.producer.Fire(&ISNSInviteToPlayGameEvent::OnInviterInfo, &inviter);
    invite.producer.Fire(&ISNSInviteToPlayGameEvent::OnNotifyInvite, static_cast<const InviteRequest*>(&request));
    // Ten events are fired and nine strings expected: the null invitation must be dropped without
    // reaching the listener, which would dereference it. The player info from the status object
    // and from the invite object both come out as "info 20001".
    invite.producer.Fire(&ISNSInviteToPlayGameEvent::OnNotifyInvite, static_cast<const InviteRequest*>(nullptr));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"status begin", "status 20001 0->65544", "status end",
                                                         "flag 20001 1 1", "info 20001", "status playmate 20001",
                                                         "reset 7", "info 20001", "invite 20002"}));
    bool social = false;
    EXPECT_EQ(std::u16string(collection->FindPlaymate(20001)->GetShowNick(&social)), u"Ming");
}

TEST_F(CrossQueryTest, AReportPushUpdatesEveryEntryAndGivesVipFacesByTheFaceRule) {
    struct Case {
        const char* what;
        bool withManager;
        bool faceSystem;
        uint16_t expectedFace;
    };
    // The expected faces go 77, 5, 77, so every case has to change the face the previous one left
    // on the same playmate; a push that did nothing would be noticed. Without a manager the
    // outcome is the same as with the face system on.
    const Case cases[] = {
        {"face system on", true, true, 77},
        {"face system off", true, false, 5},
        {"no own-player manager", false, false, 77},
    };
    Member(1, 20001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ON_CALL(idento, IsFaceSystemEnabled()).WillByDefault(Return(c.faceSystem));
        if (!c.withManager) Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        Start();
        // The second player is in no group: it still gets its "info" event, and a log line
        // besides.
        const std::vector<PlaymateInfo> entries = {Info(20001, u"Ming", 1u << 23, 5),
                                                   Info(29999, u"Nobody", 1u << 23, 5)};
        // The pairs are in a different order from the entries, so they must be matched by player
        // number and not by position. Player 20001 appears twice, and the first pair wins: 77, not
        // 88.
        report->PushReport(ReportPush(entries, {{29999, 66}, {20001, 77}, {20001, 88}}));
        Pump();
        EXPECT_EQ(listener.events, (std::vector<std::string>{"info begin", "info 20001", "info 29999", "info end"}));
        EXPECT_EQ(FaceOf(20001), MappedFace(c.expectedFace));
        EXPECT_TRUE(Logged(u"Svr下发了一个不再任何分组的Uin：29999"));
        Stop();
        listener.events.clear();
        // Put back for the next case, and because TearDown unregisters it.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &idento);
    }
}

TEST_F(CrossQueryTest, AReportPushWhoseCountsDoNotFitChangesNothing) {
    Member(1, 20001);
    Start();
    const std::vector<PlaymateInfo> one = {Info(20001, u"Ming", 1u << 23, 5)};
    // One entry needs 12 + 176 = 188 bytes and this push keeps 112. The next one has exactly 188
    // bytes but claims two entries, which would need 364.
    std::vector<uint8_t> cut = ReportPush(one, {});
    cut.resize(12 + 100);  // the entry is cut short
    std::vector<uint8_t> tooMany = ReportPush(one, {}, 2);
    tooMany.resize(12 + 176);  // two entries said, one given
    // The fourth push has 176024 bytes, room for one face pair, while its two claimed pairs need
    // 176032. The last has 9 bytes, so even the two-byte entry count at offset 8 cannot be read in
    // full.
    const std::vector<std::vector<uint8_t>> pushes = {
        tooMany,
        ReportPush(one, {}, -1),              // negative
        ReportPush(one, {}, 1001),            // past the table
        ReportPush(one, {{20001, 9}}, 1, 2),  // more pairs than bytes
        ReportPush(one, {{20001, 9}}, 1, -3),
        cut,
        std::vector<uint8_t>(9, 0),
    };
    for (const std::vector<uint8_t>& push : pushes) report->PushReport(push);
    Pump();
    EXPECT_TRUE(listener.events.empty());
    // Most of these pushes contain a complete entry for 20001, so an unchanged face shows that a
    // bad count rejects the whole push instead of applying the part that fits.
    EXPECT_EQ(FaceOf(20001), MappedFace(0));
    EXPECT_TRUE(Logged(u"SNSCrossQuery::OnNotifyReport refused a push of 9 bytes"));
}

TEST_F(CrossQueryTest, ACrossServerAnswerIsFramedAndItsCountsAndRanksStored) {
    Member(1, 20001);
    Member(1, 20002);
    Member(1, kOwnUin);
    Start();
    const PlaymateInfo info = Info(20001, u"Ming");
    // Three count records give one event: the first changes 0 to 12, the second repeats 12 and is
    // silent, and the third names a group that does not exist.
    const GroupCountRecord changed = GroupCount(1, 2, 12);
    const GroupCountRecord again = GroupCount(1, 2, 12);
    const GroupCountRecord noGroup = GroupCount(9, 2, 12);
    // The rank 4 goes to the first listed game type, 2. The entry for type 1 only stores its
    // value, -7, and the one for type 3 is marked as not present and stores nothing.
    const CrossSvrRankRecord other = RankRecord(20002, 1, 4, {{2, 300}, {1, -7}, {3, 9, false}});
    const CrossSvrRankRecord own = RankRecord(kOwnUin, 1, 2, {{1, 500}});
    Answer([&](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
        sink.OnPlaymateRecord(&info);
        sink.OnPlaymateRecord(nullptr);
        sink.OnGroupCountRecord(&changed);
        sink.OnGroupCountRecord(&again);
        sink.OnGroupCountRecord(&noGroup);
        sink.OnRankRecord(&other);
        sink.OnRankRecord(&own);
    });
    // The two frames are not nested: "info" opens first and also closes first. The own player's
    // record is reported as "my rank", without a player number.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"info begin", "cross begin", "info 20001", "count 1/2 0->12",
                                        "rank 1/2 4 20002", "my rank 1/1 2", "info end", "cross end"}));
    EXPECT_EQ(Group(1)->GetGroupValue(2), 12);
    ISNSPlaymate* ranked = collection->FindPlaymate(20002);
    uint32_t value = 0;
    EXPECT_TRUE(ranked->GetExtraValue(1, &value));
    EXPECT_EQ(static_cast<int32_t>(value), -7);
    EXPECT_FALSE(ranked->GetExtraValue(3, &value));  // not present
    EXPECT_EQ(RankOf(20002, 2), 4);
    EXPECT_EQ(RankOf(kOwnUin), 2);

    listener.events.clear();
    Rank(RankRecord(20002, 1, 5, {{2, 1}}, 11));  // a hostile count: nothing changes
    Rank(RankRecord(29999, 1, 5, {{2, 1}}));      // no such member
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(RankOf(20002, 2), 4);
}

TEST_F(CrossQueryTest, APlayerWithoutARankIsPlacedLocallyAmongTheRankedMembers) {
    struct Case {
        const char* what;
        std::vector<std::pair<int16_t, int32_t>> others;  // {rank, value} of the other members
        int32_t value;
        int16_t expectedRank;
        std::vector<int16_t> expectedOthers;
    };
    // In the third case 50 falls between 90 and 40, so the new player gets rank 2, 40 moves from 2
    // to 3 and 30 from 3 to 4. In the first two cases everyone is ahead, so the player goes last
    // and nobody else moves.
    const Case cases[] = {
        {"two ahead", {{1, 90}, {2, 80}}, 50, 3, {1, 2}},
        {"five ahead", {{1, 90}, {2, 80}, {3, 70}, {4, 60}, {5, 55}}, 50, 6, {1, 2, 3, 4, 5}},
        {"takes the place of the best one below", {{1, 90}, {2, 40}, {3, 30}}, 50, 2, {1, 3, 4}},
        {"ahead of all", {{1, 40}, {2, 30}, {3, 20}, {4, 10}}, 50, 1, {2, 3, 4, 5}},
    };
    uint32_t base = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has players of its own: a playmate left in the collection keeps its values.
        base += 1000;
        const uint32_t placed = base + 100;
        Start();
        for (size_t i = 0; i < c.others.size(); ++i) Member(1, base + static_cast<uint32_t>(i), {{1, c.others[i]}});
        Member(1, placed);
        // Member does not maintain the count, so it is set to the number of ranked members;
        // placing the player must then raise it by exactly one.
        Group(1)->SetGroupValue(1, static_cast<uint16_t>(c.others.size()));
        // Rank 0 in the record means that the server gave no rank, which is what leads to local
        // placement.
        Rank(RankRecord(placed, 1, 0, {{1, c.value}}));
        EXPECT_EQ(RankOf(placed), c.expectedRank);
        std::vector<int16_t> others;
        for (size_t i = 0; i < c.others.size(); ++i) others.push_back(RankOf(base + static_cast<uint32_t>(i)));
        EXPECT_EQ(others, c.expectedOthers);
        EXPECT_EQ(Group(1)->GetGroupValue(1), c.others.size() + 1);
        EXPECT_EQ(listener.events.back(), "rank placed 1/1 " + S(placed) + " " + std::to_string(c.expectedRank));

        // Placed again with the same value: it keeps its place and is counted once.
        Rank(RankRecord(placed, 1, 0, {{1, c.value}}));
        EXPECT_EQ(RankOf(placed), c.expectedRank);
        EXPECT_EQ(Group(1)->GetGroupValue(1), c.others.size() + 1);
        Stop();
        // The groups outlive Stop, so members and count are cleared by hand to give the next case
        // an empty group 1.
        for (size_t i = 0; i < c.others.size(); ++i) Group(1)->RemovePlaymate(base + static_cast<uint32_t>(i));
        Group(1)->RemovePlaymate(placed);
        Group(1)->SetGroupValue(1, 0);
        listener.events.clear();
    }
}

TEST_F(CrossQueryTest, NoOneIsPlacedWhereNoOneIsRankedNorOutsideGroupOne) {
    Start();
    Member(1, 20001);
    Member(2, 20002);
    // Group 2 is given a count of 3, so a missing count cannot be what stops the placement there.
    // In group 1 it is the other way round: right group, but nobody ranked.
    Group(2)->SetGroupValue(1, 3);
    Rank(RankRecord(20001, 1, 0, {{1, 50}}));
    Rank(RankRecord(20002, 2, 0, {{1, 50}}));
    EXPECT_EQ(RankOf(20001), 0);
    EXPECT_EQ(Group(2)->GetGroupValue(1), 3);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(CrossQueryTest, APlaymateLeavingGroupOneMovesTheOnesBehindUpAndANewFriendsValuesAreAsked) {
    Start();
    Member(1, 20001, {{1, {1, 90}}});
    ISNSPlaymate* leaving = Member(1, 20002, {{1, {2, 70}}, {2, {1, 5}}});
    // With both values at 70, only the ranks tell that 20003 stands behind 20002, so the shift has
    // to go by rank. Comparing values would leave 20003 at 3.
    Member(1, 20003, {{1, {3, 70}}});  // equal value, behind
    Member(1, 20004, {{1, {4, 20}}, {2, {2, 3}}});
    Group(1)->SetGroupValue(1, 4);
    Group(1)->SetGroupValue(2, 2);

    // Every game type in which the player was ranked closes up separately: for type 1, ranks 3 and
    // 4 become 2 and 3; for type 2, rank 2 becomes 1. Both counts drop by one, and each event
    // carries the rank that was lost.
    MoveDone(20002, 1, 2);
    EXPECT_EQ(RankOf(20001), 1);
    EXPECT_EQ(RankOf(20003), 2);
    EXPECT_EQ(RankOf(20004), 3);
    EXPECT_EQ(RankOf(20004, 2), 1);
    int16_t rank = 0;
    EXPECT_FALSE(leaving->GetRankValue(1, 1, &rank));
    EXPECT_EQ(Group(1)->GetGroupValue(1), 3);
    EXPECT_EQ(Group(1)->GetGroupValue(2), 1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"rank removed 1/1 20002 2", "rank removed 1/2 20002 1"}));
    // Leaving group 1 is settled locally; only the move into it below sends a request.
    EXPECT_TRUE(cross->Requests().empty());

    MoveDone(20005, 2, 1);
    ASSERT_EQ(cross->Requests().size(), 1u);
    // The whole request is compared as bytes, so a field that is not set here must also be left at
    // its default by the query.
    CrossSvrQueryRequest expected;
    expected.Set<CrossSvrQueryRequest::OwnUin>(kOwnUin);
    expected.Set<CrossSvrQueryRequest::GroupMask>(1);
    expected.Set<CrossSvrQueryRequest::GameTypeCount>(2);
    expected.SetAt<CrossSvrQueryRequest::GameTypes>(0, 1);
    expected.SetAt<CrossSvrQueryRequest::GameTypes>(1, 2);
    expected.Set<CrossSvrQueryRequest::UinInfoMask>(0x1d);
    expected.Set<CrossSvrQueryRequest::UinCount>(1);
    expected.SetAt<CrossSvrQueryRequest::Uins>(0, 20005);
    EXPECT_EQ(cross->LastRequest()->bytes, std::vector<uint8_t>(expected.bytes.begin(), expected.bytes.end()));
}

TEST_F(CrossQueryTest, ANewOwnGameValueMovesTheOwnRankButAFailedDetailRequestDoesNot) {
    Start();
    Member(1, 20001, {{1, {1, 100}}});
    Member(1, 20002, {{1, {2, 80}}});
    Member(1, kOwnUin, {{1, {3, 50}}});
    Member(1, 20004, {{1, {4, 40}}});
    Member(1, 20005, {{1, {5, 10}}});
    Group(1)->SetGroupValue(1, 5);
    // Returns -1 when no value is stored, which differs from both values expected below.
    auto value = [&] {
        uint32_t word = 0;
        return collection->FindPlaymate(kOwnUin)->GetExtraValue(1, &word) ? static_cast<int32_t>(word) : -1;
    };

    // The detail request failed: code 0x10001, value 0. Nothing may move.
    Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnValue64Changed, 0x10001u, 0u, 0u);
    // Had the 0 been taken as a new value, the own player would have dropped behind the member
    // with 10, to rank 5.
    EXPECT_EQ(RankOf(kOwnUin), 3);
    EXPECT_EQ(RankOf(20004), 4);
    EXPECT_EQ(value(), 50);
    EXPECT_TRUE(listener.events.empty());

    Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnValue64Changed, 0u, 90u, 0u);
    EXPECT_EQ(RankOf(kOwnUin), 2);
    // 90 lies between 100 and 80, so the own player goes from 3 to 2. Only the member it passes
    // moves, from 2 to 3; those already behind the old place keep 4 and 5.
    EXPECT_EQ((std::vector<int16_t>{RankOf(20001), RankOf(20002), RankOf(20004), RankOf(20005)}),
              (std::vector<int16_t>{1, 3, 4, 5}));
    EXPECT_EQ(value(), 90);
    EXPECT_EQ(listener.events, std::vector<std::string>{"my rank moved 1/1 3->2"});
}

TEST_F(CrossQueryTest, TheLoginAndTheMessengerAddsAskForCountsAndRanks) {
    Start();
    session.producer.Fire(&IQuilletSessionEvent::OnLoginSucc);
    relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult, int16_t{0}, int16_t{3});
    relationships.producer.Fire(&ISNSRelationshipManagerEvent::OnAddFromTelluFriendResult, int16_t{2}, int16_t{0});
    std::vector<std::string> sent;
    for (const CrossSvrQueryRequest& r : CrossRequests())
        sent.push_back(S(r.Get<CrossSvrQueryRequest::QueryKind>()) + " " + S(r.Get<CrossSvrQueryRequest::GroupMask>()) +
                       " " + S(r.GetAt<CrossSvrQueryRequest::GameTypes>(0)));
    // The login and the two add results together give three requests, written as query kind, group
    // mask and first game type. The two explicit queries that follow bring the total to five.
    EXPECT_EQ(sent, (std::vector<std::string>{"2 1 0", "5 1 1", "5 1 2"}));
    EXPECT_TRUE(query->QueryRank(2, 1));
    EXPECT_TRUE(query->QueryAllOnlineStatus());
    EXPECT_EQ(cross->Requests().size(), 5u);
}

TEST_F(CrossQueryTest, AGameStatusListIsAskedForAndStoredForAKnownPlaymate) {
    Start();
    StatusRecord online;
    online.Set<StatusRecord::Status>(0x4000 | 0x1);
    Member(2, 20002)->UpdateStatus(&online);
    // Player number 0 must not cause a request.
    query->GetGameStatusList(0);
    EXPECT_TRUE(gameList->Requests().empty());
    query->GetGameStatusList(20002);
    ASSERT_EQ(gameList->Requests().size(), 1u);
    crossquery::GameListRequest expected;
    expected.Set<crossquery::GameListRequest::OwnUin>(kOwnUin);
    expected.Set<crossquery::GameListRequest::Time>(kNow);
    expected.Set<crossquery::GameListRequest::Uin>(20002);
    EXPECT_EQ(gameList->LastRequest()->bytes, std::vector<uint8_t>(expected.bytes.begin(), expected.bytes.end()));
    EXPECT_EQ(gameList->LastRequest()->timeoutMilliseconds, 60000u);

    auto list = [](uint32_t uin) {
        relationship_test::Bytes bytes(126);
        bytes.At<uint32_t>(0, uin).At<uint16_t>(4, 1).At<int16_t>(8, 1001);  // one game: id 1001
        return bytes.data;
    };
    // Both answers are queued before one Pump, so the single expected event also shows that the
    // unknown player's list raises none.
    gameList->AnswerGameStatusList(list(20002));
    gameList->AnswerGameStatusList(list(29999));  // no such playmate: dropped
    Pump();
    EXPECT_EQ(listener.events, std::vector<std::string>{"game list 20002"});
    GameStatusEntry entry;
    ASSERT_TRUE(collection->FindPlaymate(20002)->GetGameStatus(&entry));
    EXPECT_EQ(entry.Get<GameStatusEntry::GameId>(), 1001);
}

}  // namespace
