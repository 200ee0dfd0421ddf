#include "socialui/game/CSNSGameProxy.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CGameEntryTaskManagerStandIn.h"
#include "platform/hallsvc/CGameInfoProviderStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/testing/FakeRelationships.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;
using Task = hallsvc::CGameEntryTaskManagerStandIn::Task;
using TaskKind = hallsvc::CGameEntryTaskManagerStandIn::Kind;

// Used for the login record, the manager and the own playmate alike. The proxy finds its playmate
// by the login's UIN, so these must agree.
constexpr uint32_t kOwnUin = 10001;
// Server 7 with room 21 is the one place SetUp gives a text; room 99 serves as an unknown one.
constexpr uint16_t kServer = 7;
constexpr uint16_t kRoom = 21;
// The one game SetUp names; 4242 serves as a game the hall does not know.
constexpr uint16_t kGame = 1001;

// The table is taken unsigned so that cases can be written as 0xFFFF or 0x8063; the cast stores
// the same 16 bits in the signed field.
GameStatusEntry Status(uint16_t server, uint16_t room, uint16_t table, uint8_t seat, uint8_t kind) {
    GameStatusEntry entry;
    entry.Set<GameStatusEntry::DirKey1>(server);
    entry.Set<GameStatusEntry::GameId>(static_cast<int16_t>(kGame));
    entry.Set<GameStatusEntry::DirKey2>(room);
    entry.Set<GameStatusEntry::TableNumber>(static_cast<int16_t>(table));
    entry.Set<GameStatusEntry::Byte10>(seat);
    entry.Set<GameStatusEntry::StateKind>(kind);
    return entry;
}

// Reads with the same offset and stride the proxy writes with. The index is not checked, so
// callers keep it below the list's count.
GameStatusDetail DetailAt(const GameStatusDetailList& list, int index) {
    GameStatusDetail detail;
    std::memcpy(detail.data(), list.data() + GameStatusDetailList::kDetailOffset + index * GameStatusDetail::kSize,
                GameStatusDetail::kSize);
    return detail;
}

// One entry as the tests compare it: the status's words and both texts.
struct Listed {
    uint16_t server, room, game;
    // Signed like the field in the entry, so a player without a table reads as -1.
    int16_t table;
    uint8_t seat, kind;
    std::u16string place, name;
    bool operator==(const Listed& o) const {
        return server == o.server && room == o.room && game == o.game && table == o.table && seat == o.seat &&
               kind == o.kind && place == o.place && name == o.name;
    }
    // Google Test prints a failed comparison through this. Seat and kind are cast to int because a
    // uint8_t would be streamed as a character.
    friend std::ostream& operator<<(std::ostream& out, const Listed& l) {
        return out << l.server << "/" << l.room << " game " << l.game << " table " << l.table << " seat " << int(l.seat)
                   << " kind " << int(l.kind) << " \"" << Narrow(l.place) << "\" \"" << Narrow(l.name) << "\"";
    }
};

Listed ListedOf(const GameStatusDetail& detail) {
    const auto entry = detail.GetRecord<GameStatusDetail::Entry, GameStatusEntry>();
    // The values are matched to Listed's members by position, so their order here must follow the
    // declaration: DirKey1 is the server, DirKey2 the room.
    return {entry.Get<GameStatusEntry::DirKey1>(),
            entry.Get<GameStatusEntry::DirKey2>(),
            static_cast<uint16_t>(entry.Get<GameStatusEntry::GameId>()),
            entry.Get<GameStatusEntry::TableNumber>(),
            entry.Get<GameStatusEntry::Byte10>(),
            entry.Get<GameStatusEntry::StateKind>(),
            detail.GetText<GameStatusDetail::PlaceText>(),
            detail.GetText<GameStatusDetail::GameName>()};
}

// A null list gives an empty vector, so a test can compare the result without a check of its own.
std::vector<Listed> ListOf(const GameStatusDetailList* list) {
    std::vector<Listed> out;
    for (int i = 0; list && i < list->Get<GameStatusDetailList::Count>(); ++i)
        out.push_back(ListedOf(DetailAt(*list, i)));
    return out;
}

// Counting is enough, since the event carries no data; the tests read the list itself from the
// proxy or the playmate.
class GameEvents final : public IEventImpl<ISNSGameProxyEvent> {
public:
    void OnGameInfoChanged() override { ++changes; }
    int changes = 0;
};

// Holds the hall objects as members, so a test can alter or unregister one of them before or
// between calls to the proxy.
class GameProxyTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        RegisterModuleClass<CSNSGameProxy>(kSNSGameProxyClassId);
        RegisterModuleClass<CSNSPlaymate>(kSNSPlaymateClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        // Copies brief at the time of the call, so a test that changes it later sees the new
        // values in the next push.
        ON_CALL(manager, GetBaseBlock128(::testing::_)).WillByDefault([this](void* out) {
            std::memcpy(out, brief.data(), brief.size());
        });
        brief.Set<IdentoBriefInfo::Uin>(kOwnUin);
        // Wider than 16 bits, so the tests can see that the record keeps only the low part, 5.
        brief.Set<IdentoBriefInfo::FaceId>(0x10005);
        // Longer than the 20 units the proxy takes, of which "SampleNicknameOfTwen" remains.
        brief.SetText<IdentoBriefInfo::NickName>(u"SampleNicknameOfTwentyFiveU");
        TelluBaseUserInfo base;
        base.Set<TelluBaseUserInfo::Uin>(kOwnUin);
        login.SetBaseUserInfo(std::vector<uint8_t>(base.bytes.begin(), base.bytes.end()));
        // Each service is registered under its own id, which lets a test remove a single one to
        // play its absence.
        for (auto [id, object] : std::vector<std::pair<uint32_t, IObject*>>{{kIdentoManagerGlobalId, &manager},
                                                                            {kLoginGlobalId, &login},
                                                                            {kMainServerRoomCollectionGlobalId, &rooms},
                                                                            {IDirTreeModel::kGlobalId, &dirs},
                                                                            {IGameInfoProvider::kGlobalId, &games},
                                                                            {kGameEntryTaskManagerGlobalId, &tasks}})
            Hall().Objects().RegisterGlobalObject(id, object);
        // The proxy subscribes to the manager's events by this id at the event centre, so the
        // manager is registered there as a producer besides being a global object.
        Hall().Events().RegisterProducer(kIdentoManagerGlobalId, static_cast<IEventProducer*>(&manager));
        // Fills text ids 37366 to 37371 with Kind1 to Kind6, one for each state kind the proxy
        // knows.
        for (uint32_t k = 0; k < 6; ++k) lmstring::SetString(37366 + k, u"Kind" + std::u16string(1, u'1' + k));
        lmstring::SetString(61019, u" table %d");
        dirs.SetPlaceText(kServer, kRoom, u"Spring Hall");
        games.SetGameName(kGame, u"Mahjong");

        relationships.collection = Create<ISNSPlaymateCollection>(kSNSPlaymateCollectionClassId);
        ASSERT_NE(relationships.collection, nullptr);
        // Made with the login's UIN; with another one the proxy would find no playmate, and
        // neither a record nor an event would follow.
        own = relationships.collection->CreatePlaymate(kOwnUin);
        ASSERT_TRUE(own && relationships.collection->AddPlaymate(own));
        proxy = Create<CSNSGameProxy>(kSNSGameProxyClassId);
        ASSERT_NE(proxy, nullptr);
        // Added before any Initialize, so the event of its first rebuild is counted too.
        proxy->AddEventSink(&events, 0);
    }
    void TearDown() override {
        // TearDown also runs when an assertion stopped SetUp early, and the proxy may then not
        // exist.
        if (proxy) {
            // Comes while the collection and the hall objects are still there. The sink is removed
            // before the proxy is released.
            proxy->Uninitialize();
            proxy->RemoveEventSink(&events);
            Release(proxy);
        }
        // Released after the proxy, which reaches the own playmate through it.
        Release(relationships.collection);
        Hall().Events().UnregisterProducer(kIdentoManagerGlobalId);
        for (uint32_t id : {kIdentoManagerGlobalId, kLoginGlobalId, kMainServerRoomCollectionGlobalId,
                            IDirTreeModel::kGlobalId, IGameInfoProvider::kGlobalId, kGameEntryTaskManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        lmstring::ClearStrings();
        HallTest::TearDown();
    }

    // A room the own player is in, at the given place of the directory, in game kGame.
    hallsvc::CRoomStandIn& AddRoom(uint16_t key, uint16_t server = kServer, uint16_t room = kRoom) {
        hallsvc::CRoomStandIn& added = rooms.AddRoom(key, key, 0);
        // Only the place is set: unless a test adds a table or calls SetSelfWithoutTable, the
        // proxy finds no table in this room and its entry fails.
        added.SetPlace(server, room, kGame);
        return added;
    }
    // The two middle arguments are always 0, since the proxy decides on the event id and c alone.
    void Broadcast(uint32_t eventId, uint32_t c = 0) {
        Deliver(
            [&] { Producer(kGlobalBroadcastId).Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, eventId, 0u, 0u, c); });
    }
    // Read from the playmate rather than from the proxy, so it shows what was really handed over.
    // Empty when the playmate gives no list.
    std::vector<Listed> OwnList() {
        GameStatusDetailList list;
        if (!own->GetGameStatusDetailList(&list)) return {};
        return ListOf(&list);
    }

    // Has an event producer besides the mocked methods, through which the avatar test fires its
    // event.
    ProducingIdentoManager manager;
    FakeSelfVipInfoHelper vip;
    IdentoBriefInfo brief;
    hallsvc::CLoginStandIn login;
    hallsvc::CRoomCollectionStandIn rooms;
    hallsvc::CDirTreeModelStandIn dirs;
    hallsvc::CGameInfoProviderStandIn games;
    hallsvc::CGameEntryTaskManagerStandIn tasks;
    socialtesting::FakeRelationships relationships;
    // Belongs to the collection once added; the test that takes it out releases it itself.
    ISNSPlaymate* own = nullptr;
    GameEvents events;
    CSNSGameProxy* proxy = nullptr;
};

// --- Entering games -----------------------------------------------------------------------------------

TEST_F(GameProxyTest, JoinGameTakesTheTaskOfTheStatusKindWithTheTableModulo100) {
    struct Case {
        uint16_t table;
        uint8_t kind;
        TaskKind task;
        int32_t expectedTable;  // EnterTable's and WatchTable's
    };
    // 0x0165 is 357, and 357 % 100 is 57. Kinds 0, 1, 5 and 9 enter the room, where no table is
    // compared, so their expected 0 is only a filler.
    const Case cases[] = {
        {0x0165, 0, TaskKind::kEnterRoom, 0},       {0x0165, 1, TaskKind::kEnterRoom, 0},
        {0x0165, 2, TaskKind::kEnterTable, 57},     {0x0165, 3, TaskKind::kEnterTable, 57},
        {0x0165, 4, TaskKind::kWatchTable, 57},     {0x0165, 5, TaskKind::kEnterRoom, 0},
        {0x0165, 6, TaskKind::kWatchTable, 57},     {0x0165, 9, TaskKind::kEnterRoom, 0},
        {0xFFFF, 2, TaskKind::kEnterTable, 0xFFFF},                                           // no table stays no table
        {0xFFFF, 4, TaskKind::kWatchTable, 0xFFFF}, {0x8063, 2, TaskKind::kEnterTable, -69},  // signed: -32669 % 100
        {0x0063, 3, TaskKind::kEnterTable, 99},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the size check below counts this call alone.
        tasks.tasks.clear();
        // Seat 3 differs from the -1 that EnterTable gets, so a mix-up of the two calls would
        // show.
        const GameStatusEntry status = Status(kServer, kRoom, c.table, 3, c.kind);
        EXPECT_EQ(proxy->JoinGame(&status), 0);
        // An assertion rather than an expectation, because the first element is read right after
        // it.
        ASSERT_EQ(tasks.tasks.size(), 1u) << "kind " << int(c.kind);
        const Task& t = tasks.tasks[0];
        EXPECT_EQ(t.kind, c.task) << "kind " << int(c.kind);
        EXPECT_EQ(t.owner, -1);
        EXPECT_EQ(t.gameId, kGame);
        EXPECT_EQ(t.serverId, kServer);
        EXPECT_EQ(t.roomId, kRoom);
        if (c.task == TaskKind::kEnterRoom) {
            EXPECT_EQ(t.option, -1);
            EXPECT_EQ(t.flags, 0);
        } else {
            EXPECT_EQ(t.table, c.expectedTable) << "table 0x" << std::hex << c.table << " kind " << int(c.kind);
        }
        if (c.task == TaskKind::kEnterTable) {
            EXPECT_EQ(std::vector<int32_t>({t.seat, t.option, t.flags}), std::vector<int32_t>({-1, -1, 0}));
        }
        if (c.task == TaskKind::kWatchTable) {
            EXPECT_EQ(t.seat, 3) << "the status's position";
        }
    }
    tasks.tasks.clear();
    tasks.taskNumber = kGameEntryTaskFailed;  // not looked at
    const GameStatusEntry status = Status(kServer, kRoom, 5, 0, 2);
    EXPECT_EQ(proxy->JoinGame(&status), 0);
    EXPECT_EQ(proxy->JoinGame(nullptr), 0);
    // Only the call with a status reached the task manager; the null status stopped before it.
    EXPECT_EQ(tasks.tasks.size(), 1u);
}

TEST_F(GameProxyTest, AnAcceptedInvitationEntersTheRoomOrTheTableByItsRawId) {
    EXPECT_TRUE(proxy->DoOnAcceptInvite(-1, kServer, kRoom, 0xFFFF, kGame));
    // JoinGame would turn 357 into 57, but here it must arrive whole. Owner 42 shows that the
    // caller's owner is passed on and not replaced by -1.
    EXPECT_TRUE(proxy->DoOnAcceptInvite(42, kServer, kRoom, 357, kGame));
    ASSERT_EQ(tasks.tasks.size(), 2u);
    EXPECT_EQ(tasks.tasks[0].kind, TaskKind::kEnterRoom);
    EXPECT_EQ(std::vector<int32_t>({tasks.tasks[0].owner, tasks.tasks[0].gameId, tasks.tasks[0].serverId,
                                    tasks.tasks[0].roomId, tasks.tasks[0].option, tasks.tasks[0].flags}),
              std::vector<int32_t>({-1, kGame, kServer, kRoom, -1, 0}));
    EXPECT_EQ(tasks.tasks[1].kind, TaskKind::kEnterTable);
    EXPECT_EQ(std::vector<int32_t>({tasks.tasks[1].owner, tasks.tasks[1].table, tasks.tasks[1].seat,
                                    tasks.tasks[1].option, tasks.tasks[1].flags}),
              std::vector<int32_t>({42, 357, -1, -1, 0}));
}

TEST_F(GameProxyTest, AFailedInvitationIsRefusedWithItsIdsSigned) {
    struct Case {
        const char* what;
        uint16_t server, room, table;
        bool withTasks;
        uint32_t answer;
        size_t tasksAsked;
        const char16_t* line;
    };
    // The expected lines show the ids as signed 16-bit numbers: 40000 - 65536 is -25536, and
    // 0x8001 is 32769 - 65536 = -32767.
    const Case cases[] = {
        {"no server", 0xFFFF, kRoom, 0xFFFF, true, 1, 0,
         u"DoOnAcceptInvite(ServerID:-1, RoomID:21, TableID:-1) 添加任务失败"},
        {"no room", kServer, 0xFFFF, 40000, true, 1, 0,
         u"DoOnAcceptInvite(ServerID:7, RoomID:-1, TableID:-25536) 添加任务失败"},
        {"no task manager", kServer, kRoom, 3, false, 1, 0,
         u"DoOnAcceptInvite(ServerID:7, RoomID:21, TableID:3) 添加任务失败"},
        {"the hall refuses", 0x8001, kRoom, 3, true, kGameEntryTaskFailed, 1,
         u"DoOnAcceptInvite(ServerID:-32767, RoomID:21, TableID:3) 添加任务失败"},
    };
    for (const Case& c : cases) {
        tasks.tasks.clear();
        tasks.taskNumber = c.answer;
        if (!c.withTasks) Hall().Objects().UnregisterGlobalObject(kGameEntryTaskManagerGlobalId);
        // Without this a line logged by an earlier case could satisfy the check below.
        fennow2::ClearLines();
        EXPECT_FALSE(proxy->DoOnAcceptInvite(-1, c.server, c.room, c.table, kGame)) << c.what;
        EXPECT_EQ(tasks.tasks.size(), c.tasksAsked) << c.what;
        EXPECT_TRUE(Logged(c.line)) << c.what;
        // Runs after each case, so the one that took the task manager away does not affect the
        // next.
        Hall().Objects().RegisterGlobalObject(kGameEntryTaskManagerGlobalId, &tasks);
    }
}

// --- Initialize and the broadcasts ---------------------------------------------------------------------

TEST_F(GameProxyTest, InitializeAnswersWhetherItSubscribedAndReadTheLoginButRebuildsAndPushesAlways) {
    // One room is enough to tell a rebuilt list, with count 1, from one that was never built.
    AddRoom(1).SetSelfWithoutTable(true);
    // Without the login data: not subscribed, no UIN, so no own playmate to push to; the list is built.
    Hall().Objects().UnregisterGlobalObject(kLoginGlobalId);
    EXPECT_FALSE(proxy->Initialize(&relationships));
    EXPECT_EQ(proxy->GetSelfStatusRecord()->Get<GameStatusDetailList::Count>(), 1);
    // The list was built, but the event is fired only after an own playmate is found, and the UIN
    // is still 0 here.
    EXPECT_EQ(events.changes, 0);
    Broadcast(2);
    EXPECT_EQ(events.changes, 0) << "not subscribed";
    // Ends the subscriptions between the attempts, so each Initialize starts without those of the
    // one before.
    proxy->Uninitialize();

    // Login data whose base record cannot be read: subscribed, yet false.
    Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
    // Gets no base information, so the subscription succeeds and only the reading fails.
    hallsvc::CLoginStandIn unreadable;
    Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &unreadable);
    EXPECT_FALSE(proxy->Initialize(&relationships));
    proxy->Uninitialize();

    // No relationship manager: no subscription.
    Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &login);
    // The null pointer stops the chain of conditions before the subscription, so the login is not
    // read either, although it is registered.
    EXPECT_FALSE(proxy->Initialize(nullptr));
    proxy->Uninitialize();

    // Everything there: the own playmate gets the base record and the game list at once.
    EXPECT_TRUE(proxy->Initialize(&relationships));
    // One event in all: none of the three earlier attempts had an own playmate to hand the list
    // to.
    EXPECT_EQ(events.changes, 1);
    EXPECT_EQ(own->GetBaseInfo()->GetText<PlaymateInfo::SocialNick>(), u"SampleNicknameOfTwen");
    EXPECT_EQ(OwnList().size(), 1u);
    // A second event proves that this time the broadcast subscription is in place.
    Broadcast(2);
    EXPECT_EQ(events.changes, 2);
}

TEST_F(GameProxyTest, OnlyTheRoomBroadcastsRebuild) {
    ASSERT_TRUE(proxy->Initialize(&relationships));
    struct Case {
        uint32_t eventId, c;
        bool rebuilds;
    };
    // Event 7 with c = 5 shows that c does not matter there, and event 4 with c = 2 that only 1
    // counts. The events outside the five must do nothing even with c = 1.
    const Case cases[] = {{2, 0, true},  {6, 0, true},  {7, 5, true},  {3, 1, true},  {4, 1, true},   {3, 0, false},
                          {4, 2, false}, {1, 1, false}, {5, 1, false}, {8, 1, false}, {12, 0, false}, {0x1a, 1, false}};
    for (const Case& c : cases) {
        // Initialize has already fired once, so each case compares with the count just before its
        // broadcast.
        const int before = events.changes;
        Broadcast(c.eventId, c.c);
        EXPECT_EQ(events.changes - before, c.rebuilds ? 1 : 0) << "event " << c.eventId << " c " << c.c;
    }
}

TEST_F(GameProxyTest, AChangedAvatarPushesTheOwnRecordAgainWithoutARebuild) {
    ASSERT_TRUE(proxy->Initialize(&relationships));
    // Changes only the data behind the manager; the proxy learns of it through the event fired
    // next.
    brief.SetText<IdentoBriefInfo::NickName>(u"Renamed");
    Deliver([&] { manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, 0u, 0x4u); });
    EXPECT_EQ(own->GetBaseInfo()->GetText<PlaymateInfo::SocialNick>(), u"Renamed");
    EXPECT_EQ(events.changes, 1) << "only Initialize's rebuild";
}

// --- The own game list -------------------------------------------------------------------------------

TEST_F(GameProxyTest, TheRebuildListsEachRoomWithOrWithoutATable) {
    AddRoom(1).SetSelfWithoutTable(true);
    hallsvc::CRoomStandIn& seated = AddRoom(2, 8, 30);
    dirs.SetPlaceText(8, 30, u"Autumn Hall");
    seated.SetTableOf(kOwnUin, 0x50000 | 12, 3, 2);  // only the low 16 bits name the table
    // Number 12 leads to value 11. The entry must carry 11, and the place text 11 + 1 = 12, which
    // comes from the value and not from the number.
    seated.SetTableValue(12, 11);
    ASSERT_TRUE(proxy->Initialize(&relationships));

    // The first room has no table, hence -1, 0xFF and kind 1. In the second, seat 3 and kind 2
    // come from the table.
    const std::vector<Listed> expected = {
        {kServer, kRoom, kGame, -1, 0xFF, 1, u"Spring Hall", u"Mahjong"},
        {8, 30, kGame, 11, 3, 2, u"Autumn Hall table 12", u"Mahjong"},
    };
    EXPECT_EQ(ListOf(proxy->GetSelfStatusRecord()), expected);
    EXPECT_EQ(OwnList(), expected) << "the own playmate holds the same list";
    // The seated room is asked once, and by the own UIN.
    EXPECT_EQ(seated.tableLookups, std::vector<uint32_t>{kOwnUin});

    // The record the playmate was handed: the own UIN, the entries, the status word kept with 0x4000.
    StatusRecord record;
    // Called on a new record, it fills the UIN, the count and the entries but leaves the status
    // word at 0.
    EXPECT_EQ(proxy->UpdateGameEntries(&record), 1);
    EXPECT_EQ(record.Get<StatusRecord::Uin>(), kOwnUin);
    EXPECT_EQ(record.Get<StatusRecord::Count>(), 2);
    EXPECT_EQ(record.Get<StatusRecord::Status>(), 0) << "the status word is the caller's";
}

TEST_F(GameProxyTest, TheStatusWordOfTheOwnPlaymateIsKept) {
    StatusRecord online;
    // The bit 0x1 stands for status the playmate had before. The rebuild only adds 0x4000, so
    // 0x4001 must come through unchanged.
    online.Set<StatusRecord::Status>(0x4000 | 0x1);
    own->UpdateStatus(&online);
    AddRoom(1).SetSelfWithoutTable(true);
    ASSERT_TRUE(proxy->Initialize(&relationships));
    EXPECT_EQ(own->GetStatus() & 0x1, 0x1);
    EXPECT_EQ(OwnList().size(), 1u);
}

TEST_F(GameProxyTest, AtMostTenRoomsAreListedAndADamagedCountIsClamped) {
    // The server ids run from 1 to 12, so both the order and the cut after ten can be read from
    // the server field.
    for (uint16_t key = 1; key <= 12; ++key) AddRoom(key, key, kRoom).SetSelfWithoutTable(true);
    ASSERT_TRUE(proxy->Initialize(&relationships));
    const std::vector<Listed> listed = ListOf(proxy->GetSelfStatusRecord());
    ASSERT_EQ(listed.size(), 10u);
    for (uint16_t i = 0; i < 10; ++i) EXPECT_EQ(listed[i].server, i + 1) << "in the order the hall added them";

    // A negative count is raised to 0, which empties the list instead of leaving the old one.
    rooms.SetRoomCount(-3);
    Broadcast(2);
    EXPECT_TRUE(ListOf(proxy->GetSelfStatusRecord()).empty());
    // Far more than the twelve rooms there are; the clamp brings it down to 10 before any room is
    // fetched.
    rooms.SetRoomCount(100000);
    Broadcast(2);
    EXPECT_EQ(ListOf(proxy->GetSelfStatusRecord()).size(), 10u);
}

TEST_F(GameProxyTest, AnEntryFailingMidwayKeepsWhatWasFilledAndTheNextRoomIsListed) {
    AddRoom(1);                                         // at no table the hall knows
    AddRoom(2, kServer, 99).SetSelfWithoutTable(true);  // a room the directory does not know
    hallsvc::CRoomStandIn& unknownGame = AddRoom(3);
    unknownGame.SetPlace(kServer, kRoom, 4242);
    unknownGame.SetSelfWithoutTable(true);
    AddRoom(4).SetSelfWithoutTable(true);
    ASSERT_TRUE(proxy->Initialize(&relationships));

    // The rows show how far each room got. The first stops at the table and the third at the game
    // name, so table, seat and kind stay 0. The second fails only at the place text, so its entry
    // is complete.
    const std::vector<Listed> expected = {
        {kServer, kRoom, kGame, 0, 0, 0, u"", u"Mahjong"},
        {kServer, 99, kGame, -1, 0xFF, 1, u"", u"Mahjong"},
        {kServer, kRoom, 4242, 0, 0, 0, u"", u""},
        {kServer, kRoom, kGame, -1, 0xFF, 1, u"Spring Hall", u"Mahjong"},
    };
    EXPECT_EQ(ListOf(proxy->GetSelfStatusRecord()), expected);
    int failures = 0;
    for (const auto& line : LogLines()) failures += line.text == u"GetRoomGameStatus() Failed";
    // Each of the three failing rooms logs one line, and the fourth logs none.
    EXPECT_EQ(failures, 3);
}

TEST_F(GameProxyTest, WithoutRoomsTheListStaysAndWithoutTheOwnPlaymateNothingIsFired) {
    AddRoom(1).SetSelfWithoutTable(true);
    ASSERT_TRUE(proxy->Initialize(&relationships));
    Hall().Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
    Broadcast(2);
    // The rebuild ended before it reset the list, so the room listed earlier is still there.
    EXPECT_EQ(ListOf(proxy->GetSelfStatusRecord()).size(), 1u);
    EXPECT_EQ(events.changes, 1);

    Hall().Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
    AddRoom(2).SetSelfWithoutTable(true);
    // The proxy looks the playmate up again at each rebuild, so taking it out here is enough to
    // leave the next list without a receiver.
    ASSERT_EQ(relationships.collection->RemovePlaymate(kOwnUin), own);
    Broadcast(2);
    EXPECT_EQ(ListOf(proxy->GetSelfStatusRecord()).size(), 2u) << "rebuilt all the same";
    // Still the event of Initialize alone, since neither broadcast got as far as firing one.
    EXPECT_EQ(events.changes, 1);
    // No longer in the collection, so the test has to release it.
    relationships.collection->ReleasePlaymate(own);
}

// --- The own base record ----------------------------------------------------------------------------

TEST_F(GameProxyTest, OwnFlagsCarryTheFaceTypeAndTheVipLevel) {
    struct Case {
        int32_t faceType;
        bool vip;
        bool helper;
        int64_t level;
        uint32_t flags;
    };
    // Face type 2 with level 6 gives 6 << 24 | 0x400000 | 0x80 = 0x06400080. Levels 0, 7 and -1
    // and a missing helper all give 7 in the top byte. Without VIP level 3 leaves no trace, and
    // face types 0 and 3 set no bit.
    const Case cases[] = {
        {0, false, true, 3, 0},          {1, false, true, 3, 0x200000},  {2, false, true, 3, 0x400000},
        {3, false, true, 3, 0},          {0, true, true, 1, 0x01000080}, {2, true, true, 6, 0x06400080},
        {0, true, true, 0, 0x07000080},  {0, true, true, 7, 0x07000080}, {0, true, true, -1, 0x07000080},
        {1, true, false, 4, 0x07200080},
    };
    for (const Case& c : cases) {
        // In gMock a later ON_CALL takes precedence over an earlier one, so each case replaces the
        // fixture's defaults.
        ON_CALL(manager, GetFaceType()).WillByDefault(Return(c.faceType));
        ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(Return(c.vip));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(c.helper ? &vip : nullptr));
        // Also set for the case without a helper, where level 4 must not appear in the flags.
        vip.numbers["GetVipLevel"] = c.level;
        PlaymateInfo info;
        ASSERT_TRUE(proxy->FillSelfGameInfo(&info));
        EXPECT_EQ(info.Get<PlaymateInfo::Flags>(), c.flags)
            << "face " << c.faceType << " vip " << c.vip << " helper " << c.helper << " level " << c.level;
    }
}

TEST_F(GameProxyTest, TheOwnRecordTakesTwentyNicknameUnitsTheFaceAndTheUin) {
    PlaymateInfo info;
    // Works without Initialize, because the UIN comes from the manager's record and not from the
    // login.
    ASSERT_TRUE(proxy->FillSelfGameInfo(&info));
    EXPECT_EQ(info.Get<PlaymateInfo::Uin>(), kOwnUin);
    EXPECT_EQ(info.Get<PlaymateInfo::FaceCode>(), 5);
    EXPECT_EQ(info.GetText<PlaymateInfo::SocialNick>(), u"SampleNicknameOfTwen");
    // FillSelfGameInfo sets only the social nickname, so this one stays empty.
    EXPECT_EQ(info.GetText<PlaymateInfo::TelluNick>(), u"");
    EXPECT_FALSE(proxy->FillSelfGameInfo(nullptr));
    Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    EXPECT_FALSE(proxy->FillSelfGameInfo(&info));
}

// --- Texts -------------------------------------------------------------------------------------------

TEST_F(GameProxyTest, StatusTextsExistForKindsOneToSixOnly) {
    // Takes in one kind below the range and two above it, so both ends are covered.
    for (uint8_t kind = 0; kind <= 8; ++kind) {
        // The prepared text shows that a refused kind writes nothing, not even a terminator.
        char16_t buffer[12] = u"untouched";
        const bool known = kind >= 1 && kind <= 6;
        EXPECT_EQ(proxy->GetRoomGameStatus(kind, buffer, 12), known) << int(kind);
        EXPECT_EQ(std::u16string(buffer), known ? u"Kind" + std::u16string(1, u'0' + kind) : u"untouched");
    }
    lmstring::SetString(37366, u"A state text far longer than twelve");
    char16_t wide[64] = {};
    ASSERT_TRUE(proxy->GetRoomGameStatus(1, wide, 64));
    // 12 units with the terminator leave 11 for the text, although the buffer has room for 64.
    EXPECT_EQ(std::u16string(wide), u"A state tex") << "read into 12 units";
    char16_t small[4] = {};
    ASSERT_TRUE(proxy->GetRoomGameStatus(1, small, 4));
    // The smaller of 4 and 12 applies, which leaves 3 units and the terminator.
    EXPECT_EQ(std::u16string(small), u"A s") << "never past the caller's buffer";
    EXPECT_FALSE(proxy->GetRoomGameStatus(1, nullptr, 12));
}

TEST_F(GameProxyTest, RoomDescriptionsAppendTheOneBasedTableBounded) {
    struct Case {
        uint16_t table;
        int32_t capacity;
        const char16_t* text;
    };
    // 0xFFFD is 65533, so 65534 is the highest table number shown. The last case has room for 7
    // units and the terminator, which cuts the text before the table number.
    const Case cases[] = {
        {0xFFFF, 260, u"Spring Hall"},
        {0, 260, u"Spring Hall table 1"},
        {56, 260, u"Spring Hall table 57"},
        {0xFFFD, 260, u"Spring Hall table 65534"},
        {0xFFFE, 260, u"Spring Hall"},  // table id + 1 would be 0xFFFF
        {56, 8, u"Spring "},
    };
    for (const Case& c : cases) {
        // Filled with a visible character, so the comparison holds only if the proxy wrote the
        // terminator itself.
        std::vector<char16_t> buffer(static_cast<size_t>(c.capacity), u'#');
        ASSERT_TRUE(proxy->GetRoomDescription(buffer.data(), c.capacity, kServer, kRoom, c.table)) << c.table;
        EXPECT_EQ(std::u16string(buffer.data()), c.text) << c.table;
    }
    char16_t buffer[16];
    EXPECT_FALSE(proxy->GetRoomDescription(buffer, 16, kServer, 99, 0)) << "unknown room";
    EXPECT_FALSE(proxy->GetRoomDescription(nullptr, 16, kServer, kRoom, 0));
    EXPECT_FALSE(proxy->GetRoomDescription(buffer, 0, kServer, kRoom, 0));
}

TEST_F(GameProxyTest, AHugeCapacityIsHeldToTheRoomText) {
    // Longer than the 512 units of the proxy's own text, while the caller offers 4096, so the
    // proxy's limit is what decides.
    dirs.SetPlaceText(kServer, kRoom, std::u16string(2000, u'r'));
    lmstring::SetString(61019, u" table %d" + std::u16string(300, u't'));
    std::vector<char16_t> buffer(4096, u'#');
    ASSERT_TRUE(proxy->GetRoomDescription(buffer.data(), 4096, kServer, kRoom, 3));
    // The room text already takes all 511 units, so nothing of the table suffix is left.
    EXPECT_EQ(std::u16string(buffer.data()), std::u16string(511, u'r')) << "the directory's text fills 511 units";

    dirs.SetPlaceText(kServer, kRoom, std::u16string(500, u'r'));
    ASSERT_TRUE(proxy->GetRoomDescription(buffer.data(), 4096, kServer, kRoom, 3));
    // 511 - 500 leaves 11 units: the 8 of " table 4" and three of the t's that follow.
    const std::u16string suffix = (u" table 4" + std::u16string(300, u't')).substr(0, 11);
    EXPECT_EQ(std::u16string(buffer.data()), std::u16string(500, u'r') + suffix) << "the suffix is cut at 511";
}

TEST_F(GameProxyTest, GameNamesComeFromTheHallsGameInformation) {
    char16_t name[5] = u"old";
    EXPECT_TRUE(proxy->GetGameNameFromGameID(name, 5, kGame));
    // Five units hold four characters and the terminator, so the name is cut and the call still
    // succeeds.
    EXPECT_EQ(std::u16string(name), u"Mahj");
    EXPECT_FALSE(proxy->GetGameNameFromGameID(name, 5, 4242));
    EXPECT_TRUE(Logged(u"GetGameNameFromGameID(gameid:4242) failed"));
    EXPECT_FALSE(proxy->GetGameNameFromGameID(nullptr, 5, kGame));
}

TEST(GameProxySlots, OperationsSitWhereTheHallCallsThem) {
    using testkit::SlotOf;
    // A slot is the method's position in the interface's table of virtual functions. Adding,
    // removing or reordering virtual methods moves it, and a caller built for the old order would
    // then reach a different method.
    EXPECT_EQ(SlotOf(&ISNSGameProxy::Initialize), 5);
    EXPECT_EQ(SlotOf(&ISNSGameProxy::JoinGame), 9);
    EXPECT_EQ(SlotOf(&ISNSGameProxy::DoOnAcceptInvite), 10);
    EXPECT_EQ(SlotOf(&ISNSGameProxy::GetRoomGameStatus), 13);
    EXPECT_EQ(SlotOf(&ISNSGameProxyEvent::OnGameInfoChanged), 1);
    // The same holds for the hall's interfaces that the proxy calls: their declarations must keep
    // these positions for RebuildGameList and FillEntry to reach the intended methods.
    EXPECT_EQ(SlotOf(&IMainServerRoomCollection::GetRoomCount), 7);
    EXPECT_EQ(SlotOf(&IMainServerRoomCollection::GetRoomAt), 9);
    EXPECT_EQ(SlotOf(&IGameRoom::GetServerId), 5);
    EXPECT_EQ(SlotOf(&IGameRoom::GetRoomId), 6);
    EXPECT_EQ(SlotOf(&IGameRoom::GetDirGameId), 7);
    EXPECT_EQ(SlotOf(&IGameRoom::FindTableOfPlayer), 13);
    EXPECT_EQ(SlotOf(&IGameRoom::GetTableValue), 15);
    EXPECT_EQ(SlotOf(&IGameRoom::IsSelfWithoutTable), 18);
    EXPECT_EQ(SlotOf(&IGameTable::GetTableNumber), 26);
    EXPECT_EQ(SlotOf(&IGameTable::GetPlayerSeat), 28);
    EXPECT_EQ(SlotOf(&IGameTable::GetPlayerStateKind), 30);
}

}  // namespace
