#include "social/playmates/CSNSUpdateRecentPlaymate.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/crt/WideFormat.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
// The keys of the sample game start: a >> 16 is the room's first key.
constexpr uint32_t kA = 0x00070015;
constexpr uint32_t kB = 0x2222;
constexpr uint16_t kTable = 12;

std::vector<uint8_t> Words(const std::vector<uint32_t>& words) {
    std::vector<uint8_t> out;
    for (uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(word >> shift));
    return out;
}

std::vector<uint32_t> Range(uint32_t first, uint32_t last) {
    std::vector<uint32_t> out;
    for (uint32_t uin = first; uin <= last; ++uin) out.push_back(uin);
    return out;
}

std::vector<uint32_t> FileOf(const std::vector<uint32_t>& uins) {
    std::vector<uint32_t> words = {2, static_cast<uint32_t>(uins.size())};
    words.insert(words.end(), uins.begin(), uins.end());
    return words;
}

class Listener final : public IEventImpl<ISNSUpdateRecentPlaymateEvent> {
public:
    void OnRecentPlaymateLoaded() override { events.push_back("loaded"); }
    void OnRecentPlaymateMoved(uint32_t uin) override { events.push_back("moved " + std::to_string(uin)); }
    void OnRecentPlaymateChanged(int16_t removedCount, const uint32_t* removed, int16_t addedCount,
                                 const uint32_t* added) override {
        std::string line = "changed -";
        for (int16_t i = 0; i < removedCount; ++i) line += " " + std::to_string(removed[i]);
        line += " +";
        for (int16_t i = 0; i < addedCount; ++i) line += " " + std::to_string(added[i]);
        events.push_back(line);
    }
    std::vector<std::string> events;
};

class RecentPlaymateTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        RegisterModuleClass<CSNSUpdateRecentPlaymate>(kSNSUpdateRecentPlaymateCreationId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(Return(false));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
        Make();
    }
    void TearDown() override {
        Destroy();
        Hall().Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }
    void Make() {
        recent = Create<CSNSUpdateRecentPlaymate>(kSNSUpdateRecentPlaymateCreationId);
        ASSERT_NE(recent, nullptr);
        EXPECT_EQ(recent->GetClassID(), kSNSUpdateRecentPlaymateClassId);
        recent->AddEventSink(&listener, 0);
    }
    // Releases the object, which saves the file.
    void Destroy() {
        if (!recent) return;
        recent->RemoveEventSink(&listener);
        Release(recent);
        recent = nullptr;
    }
    void Broadcast(uint32_t id, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0,
                   uint32_t producer = kGlobalBroadcastId) {
        Producer(producer).Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, id, a, b, c);
    }
    void HallReady() { Broadcast(kGlobalEventHallReady); }
    void GameStart() { Broadcast(kGlobalEventSelfGameStart, kA, kB, 0, kGlobalBroadcast2Id); }
    void SetVip(int level) {
        ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(Return(true));
        UserVipInfo record;
        record.Set<UserVipInfo::VipLevel>(static_cast<uint16_t>(level));
        vip.SetVipInfo(&record);
    }

    std::string FileHostPath() const { return drive.Root() + "/ProgramData/Zorvane/Lumora/RecentPlaymates/10001.ini"; }
    void WriteFile(const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(FileHostPath()).parent_path());
        std::ofstream(FileHostPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> ReadFile() const {
        std::ifstream in(FileHostPath(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    bool FileExists() const { return std::filesystem::exists(FileHostPath()); }

    std::vector<uint32_t> List() {
        std::vector<uint32_t> out(400);
        out.resize(static_cast<size_t>(recent->GetRecentList(out.data(), static_cast<int16_t>(out.size()))));
        EXPECT_EQ(out.size(), static_cast<size_t>(recent->GetCount()));
        return out;
    }

    // The own player at kTable, playing, with these players after it.
    hallsvc::CRoomStandIn& Room(const std::vector<hallsvc::RoomPlayerEntry>& others, int32_t ownState = 4) {
        hallsvc::CRoomStandIn& room = rooms.AddRoom(static_cast<uint16_t>(kA >> 16), kA, kB);
        room.SetOwnUin(kOwnUin);
        room.AddPlayer({kOwnUin, kTable, 0, ownState, false});
        for (const hallsvc::RoomPlayerEntry& entry : others) room.AddPlayer(entry);
        return room;
    }
    static std::vector<hallsvc::RoomPlayerEntry> Mates(const std::vector<uint32_t>& uins) {
        std::vector<hallsvc::RoomPlayerEntry> out;
        uint8_t seat = 1;
        for (uint32_t uin : uins) out.push_back({uin, kTable, seat++, 4, false});
        return out;
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    NiceMock<MockIdentoManager> manager;
    FakeSelfVipInfoHelper vip;
    hallsvc::CRoomCollectionStandIn rooms;
    Listener listener;
    CSNSUpdateRecentPlaymate* recent = nullptr;
};

// --- The file -------------------------------------------------------------------------------------

TEST_F(RecentPlaymateTest, AFileReadAtHallReadyIsSavedBackByteForByte) {
    const std::vector<uint8_t> original = Words(FileOf({501, 502, 503, 504, 505}));
    WriteFile(original);
    HallReady();
    EXPECT_EQ(listener.events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(List(), (std::vector<uint32_t>{501, 502, 503, 504, 505}));
    std::filesystem::remove(FileHostPath());  // the save writes it anew
    Destroy();
    EXPECT_EQ(ReadFile(), original);
    EXPECT_TRUE(Logged(
        u"创建文件进行写入, 没有同名文件, 新建一个:C:\\ProgramData\\Zorvane\\Lumora\\RecentPlaymates\\10001.ini"));
    EXPECT_TRUE(Logged(u"保存5个最近玩伴到文件中，第1个是最老的，最后一个是最新的"));
    EXPECT_TRUE(Logged(u"保存第5个最近玩伴：505"));
}

TEST_F(RecentPlaymateTest, TheSaveMakesTheFoldersAndPutsTheNewestLast) {
    std::filesystem::remove_all(drive.Root() + "/ProgramData");
    Room(Mates({701, 702, 703}));
    HallReady();
    GameStart();
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed - + 701 702 703"});
    Destroy();
    EXPECT_EQ(ReadFile(), Words(FileOf({701, 702, 703})));
}

TEST_F(RecentPlaymateTest, TheLoaderSkipsZeroAndRepeatsAndRefusesBadFiles) {
    WriteFile(Words(FileOf({5, 0, 6, 5, 7})));
    HallReady();
    EXPECT_EQ(List(), (std::vector<uint32_t>{5, 6, 7}));

    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> shortFile = Words(FileOf({1, 2, 3}));
    shortFile.resize(shortFile.size() - 2);
    const Row rows[] = {
        {"version 1", Words({1, 2, 8, 9})},    {"count 0", Words({2, 0})},      {"count 201", Words({2, 201, 1, 2})},
        {"shorter than its count", shortFile}, {"header cut", {2, 0, 0, 0, 1}},
    };
    for (const Row& row : rows) {
        Destroy();  // saves [5, 6, 7] over the file; the row's file replaces it
        listener.events.clear();
        WriteFile(row.bytes);
        Make();
        HallReady();
        EXPECT_TRUE(listener.events.empty()) << row.what;
        EXPECT_TRUE(List().empty()) << row.what;
        // Nothing listed, nothing saved: the refused file stays as it was.
        Destroy();
        EXPECT_EQ(ReadFile(), row.bytes) << row.what;
        Make();
    }
    // A refused file is replaced by the next save, in version 2.
    WriteFile(Words({1, 2, 8, 9}));
    Room(Mates({44}));
    HallReady();
    GameStart();
    Destroy();
    EXPECT_EQ(ReadFile(), Words(FileOf({44})));
}

TEST_F(RecentPlaymateTest, TheOwnUinAndTheNoPlayerUinOfAFileAreNeitherListedNorSavedBack) {
    WriteFile(Words(FileOf({5, kOwnUin, 6, 0xFFFFFFFF, 7})));
    HallReady();
    EXPECT_EQ(List(), (std::vector<uint32_t>{5, 6, 7}));
    EXPECT_TRUE(Logged(u"FireEvent：【OnRecentPlaymateLoaded】成功加载了3个最近玩伴"));
    Destroy();
    EXPECT_EQ(ReadFile(), Words(FileOf({5, 6, 7})));
}

TEST_F(RecentPlaymateTest, AFileThatCannotBeReadOrIsMissingLoadsNothing) {
    HallReady();  // no file
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(Logged(u"打开文件进行读取, 文件不存在:C:\\ProgramData\\Zorvane\\Lumora\\RecentPlaymates\\10001.ini"));
    Destroy();
    EXPECT_FALSE(FileExists());  // an empty list writes nothing

    std::filesystem::create_directories(FileHostPath());  // a folder where the file should be
    Make();
    HallReady();
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(RecentPlaymateTest, AFileTheFileLayerRefusesIsNamedForWhyAndWhatIsStoredStays) {
    namespace fs = std::filesystem;
    const std::u16string path = u"C:\\ProgramData\\Zorvane\\Lumora\\RecentPlaymates\\10001.ini";
    const std::string elsewhere = drive.Host("elsewhere.ini");
    const std::vector<uint8_t> stored = Words(FileOf({1, 2}));
    struct Case {
        const char* what;
        std::function<void()> make;
        std::u16string reason;
        std::vector<uint32_t> loaded;  // what the load lists; the game adds 3
        std::function<void()> check;   // what was stored is still there
    } const cases[] = {
        {"a link",
         [&] {
             drive.PutFile("elsewhere.ini", stored);
             fs::create_directories(fs::path(FileHostPath()).parent_path());
             fs::create_symlink(elsewhere, FileHostPath());
         },
         u"refused: a symbolic link",
         {},
         [&] {
             EXPECT_TRUE(fs::is_symlink(FileHostPath()));
             EXPECT_EQ(drive.FileBytes("elsewhere.ini"), std::string(stored.begin(), stored.end()));
         }},
        {"a folder",
         [&] {
             fs::create_directories(FileHostPath());
             drive.PutFile("ProgramData/Zorvane/Lumora/RecentPlaymates/10001.ini/kept", "k");
         },
         u"refused: a folder, not a file",
         {},
         [&] { EXPECT_EQ(drive.FileBytes("ProgramData/Zorvane/Lumora/RecentPlaymates/10001.ini/kept"), "k"); }},
        {"read-only",
         [&] {
             WriteFile(stored);
             fs::permissions(FileHostPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         u"refused: read-only",
         {1, 2},
         [&] { EXPECT_EQ(ReadFile(), stored); }},
    };
    Room(Mates({3}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Destroy();
        fs::remove_all(drive.Host("ProgramData"));
        c.make();
        fennow2::ClearLines();
        Make();
        HallReady();
        EXPECT_EQ(List(), c.loaded);
        if (c.loaded.empty()) {
            EXPECT_TRUE(listener.events.empty());
            EXPECT_TRUE(Logged(u"SNSUpdateRecentPlaymate::LoadFile the recent-playmates file " + path + u" " +
                               c.reason + u"; nothing loaded"));
        }
        GameStart();
        Destroy();
        EXPECT_TRUE(Logged(u"SNSUpdateRecentPlaymate::SaveFile the recent-playmates file " + path + u" " + c.reason +
                           u"; " + crt::Format(u"%d", static_cast<int32_t>(c.loaded.size() + 1)) +
                           u" playmates not saved"));
        EXPECT_FALSE(Logged(u"ErrorCode:"));
        c.check();
        listener.events.clear();
    }
    fs::permissions(FileHostPath(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(RecentPlaymateTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::vector<uint8_t> original = Words(FileOf({1, 2}));
    WriteFile(original);
    Room(Mates({3}));
    HallReady();
    GameStart();
    win::InjectWriteFault(win::WriteFault::ShortWrite);
    Destroy();
    EXPECT_EQ(ReadFile(), original);
    // The injected fault is a full disk: its own code, not one left over from an earlier call.
    EXPECT_TRUE(
        Logged(u"创建输出文件出错 FilePath:C:\\ProgramData\\Zorvane\\Lumora\\RecentPlaymates\\10001.ini ErrorCode:28"));
}

TEST_F(RecentPlaymateTest, ACommonFolderWithAForbiddenCharacterKeepsNoFile) {
    Destroy();
    win::SetSpecialFolder(win::CSIDL_COMMON_APPDATA, u"C:\\Data|Shared");
    Make();
    Room(Mates({3}));
    HallReady();
    GameStart();
    EXPECT_TRUE(recent->FilePathForTesting().empty());
    Destroy();
    EXPECT_FALSE(std::filesystem::exists(drive.Root() + "/Data|Shared/Zorvane"));
    EXPECT_TRUE(Logged(u"the recent playmates have no file: 1 not saved"));
}

// --- The limit ---------------------------------------------------------------------------------------

TEST_F(RecentPlaymateTest, TheLimitFollowsTheVipLevelAndTrimsTheOldestFromTheFile) {
    struct Row {
        int vipLevel;  // -1: no VIP
        const char16_t* config;
        int16_t limit;
    };
    const Row rows[] = {
        {-1, u"", 15},
        {1, u"", 50},
        {2, u"", 75},
        {3, u"", 100},
        {4, u"", 125},
        {5, u"", 150},
        {6, u"", 200},
        {-1, u"[SNSSystem]\nMaxNormalUserRecentPlaymateCount=4\n", 4},
        {2, u"[SNSSystem]\nMaxVipLevel2RecentPlaymateCount=9\n", 9},
        {6, u"[SNSSystem]\nMaxVipLevel6RecentPlaymateCount=500\n", 200},  // more cannot be saved
        {-1, u"[SNSSystem]\nMaxNormalUserRecentPlaymateCount=-3\n", 0},
    };
    for (const Row& row : rows) {
        Destroy();
        std::filesystem::remove(FileHostPath());
        Hall().Config().Clear();
        LoadConfig(row.config);
        if (row.vipLevel >= 0)
            SetVip(row.vipLevel);
        else
            ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault(Return(false));
        WriteFile(Words(FileOf(Range(1, 200))));
        Make();
        HallReady();
        EXPECT_EQ(recent->LimitForTesting(), row.limit) << "level " << row.vipLevel;
        EXPECT_EQ(List(), Range(201 - row.limit, 200)) << "level " << row.vipLevel;
        EXPECT_FALSE(recent->WaitingForVipLevelForTesting());
    }
    EXPECT_TRUE(Logged(u"[SNSSystem].MaxVipLevel3RecentPlaymateCount = 100"));
    EXPECT_TRUE(Logged(u"设置最近玩伴的上限为：100"));
}

TEST_F(RecentPlaymateTest, AVipWhoseLevelIsNotKnownWaitsForItThenAssumesLevelOne) {
    SetVip(0);
    WriteFile(Words(FileOf(Range(1, 200))));
    HallReady();
    EXPECT_TRUE(recent->WaitingForVipLevelForTesting());
    EXPECT_EQ(recent->LimitForTesting(), 0);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(Logged(u"读取[SNSSystem].WaitVipLevelReturnTimeout = 15"));
    clock->Advance(14999);
    EXPECT_TRUE(listener.events.empty());
    clock->Advance(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(recent->LimitForTesting(), 50);
    EXPECT_EQ(List().size(), 50u);
    EXPECT_FALSE(recent->WaitingForVipLevelForTesting());
    // No longer listening to the own player.
    Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnIdentoReady);
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(RecentPlaymateTest, TheReadyEventGivesTheLevelBeforeTheWaitEnds) {
    LoadConfig(u"[SNSSystem]\nWaitVipLevelReturnTimeout=2\nMaxVipLevel0RecentPlaymateCount=7\n");
    SetVip(0);
    WriteFile(Words(FileOf(Range(1, 200))));
    HallReady();
    clock->Advance(1000);
    SetVip(4);
    Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnIdentoReady);
    EXPECT_EQ(recent->LimitForTesting(), 125);
    EXPECT_EQ(List(), Range(76, 200));
    clock->Advance(5000);  // the wait timer was stopped
    EXPECT_EQ(recent->LimitForTesting(), 125);
    // A level outside 1 to 6 at a later ready event takes the level-0 limit; listed ones stay.
    SetVip(9);
    Producer(kIdentoManagerGlobalId).Fire(&IIdentoManagerEvent::OnIdentoReady);
    EXPECT_EQ(recent->LimitForTesting(), 7);
    EXPECT_EQ(List().size(), 125u);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"loaded", "loaded"}));
}

// --- Recording --------------------------------------------------------------------------------------

TEST_F(RecentPlaymateTest, AFullListDropsItsOldestForANewTableMate) {
    WriteFile(Words(FileOf(Range(1, 15))));
    Room(Mates({99}));
    HallReady();
    listener.events.clear();
    GameStart();
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed - 1 + 99"});
    EXPECT_EQ(List().front(), 2u);
    EXPECT_EQ(List().back(), 99u);
    EXPECT_TRUE(Logged(u"最近玩伴满员了，上限：15"));
    EXPECT_TRUE(Logged(u"删除了一个最近玩伴：1，她在链表的表头"));
}

TEST_F(RecentPlaymateTest, ASecondGameWithTheSameMatesOnlyMovesThem) {
    WriteFile(Words(FileOf({31, 32, 33, 34})));
    Room(Mates({32, 31, 35}));
    HallReady();
    listener.events.clear();
    GameStart();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"moved 32", "moved 31", "changed - + 35"}));
    EXPECT_EQ(List(), (std::vector<uint32_t>{33, 34, 32, 31, 35}));
    listener.events.clear();
    GameStart();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"moved 32", "moved 31", "moved 35"}));
    EXPECT_EQ(List(), (std::vector<uint32_t>{33, 34, 32, 31, 35}));
}

TEST_F(RecentPlaymateTest, UntilTheLimitIsSetOnlyTheLastAddedStaysAndIsAnnouncedAlone) {
    Room(Mates({61, 62, 63}));
    GameStart();  // before the hall is ready
    EXPECT_EQ(List(), std::vector<uint32_t>{63});
    // 61 and 62 came and went within the game: announcing them would leave them in a mirror.
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed - + 63"});
}

TEST_F(RecentPlaymateTest, TheGameStartScanKeepsTheTableMatesOnly) {
    hallsvc::CRoomStandIn& room = Room({
        {201, kTable, 1, 4, false},      // recorded
        {202, kTable + 1, 2, 4, false},  // another table
        {203, kTable, 3, 4, true},       // excluded
        {204, kTable, 4, 6, false},      // never recorded state
        {205, kTable, 5, 2, false},      // other states are recorded
        {0, kTable, 6, 4, false},        // no UIN
        {kOwnUin, kTable, 7, 4, false},  // the own UIN again
    });
    HallReady();
    GameStart();
    EXPECT_EQ(List(), (std::vector<uint32_t>{201, 205}));
    EXPECT_EQ(room.OpenIterators(), 0);
    ASSERT_EQ(rooms.lookups.size(), 1u);
    EXPECT_EQ(rooms.lookups[0].key, 7);
    EXPECT_EQ(rooms.lookups[0].value1, kA);
    EXPECT_EQ(rooms.lookups[0].value2, kB);
}

TEST_F(RecentPlaymateTest, TheRoomsStopFlagAndTheOwnStateEndTheScan) {
    struct Row {
        const char* what;
        int32_t ownState;
        int32_t stopAfter;
        bool stateComponent;
        std::vector<uint32_t> expected;
    };
    const Row rows[] = {
        {"no stop", 4, -1, true, {301, 302, 303}},
        {"stop at once", 4, 0, true, {}},
        {"stop once the second mate is reached", 4, 3, true, {301}},
        {"no component: no stop", 4, 0, false, {301, 302, 303}},
        {"not playing", 2, -1, true, {}},
    };
    for (const Row& row : rows) {
        Destroy();
        std::filesystem::remove(FileHostPath());
        rooms.Clear();
        hallsvc::CRoomStandIn& room = Room(Mates({301, 302, 303}), row.ownState);
        room.SetStopAfter(row.stopAfter);
        room.SetHasStateComponent(row.stateComponent);
        Make();
        HallReady();
        GameStart();
        EXPECT_EQ(List(), row.expected) << row.what;
        EXPECT_EQ(room.OpenIterators(), 0) << row.what;
    }
    EXPECT_TRUE(Logged(u"我的游戏状态不是正在玩游戏!"));
}

TEST_F(RecentPlaymateTest, WatchingRecordsThePlayersOfTheWatchedSeat) {
    constexpr uint32_t kC = 0x00010009;  // c >> 16 is not 0: a watch; c is the room's third key
    hallsvc::CRoomStandIn& room = rooms.AddRoom(static_cast<uint16_t>(kA >> 16), kA, kC);
    room.SetOwnUin(kOwnUin);
    room.SetTableValue(3, 40);
    room.AddPlayer({kOwnUin, 40, 2, 4, false});
    room.AddPlayer({401, 40, 2, 4, false});  // recorded
    room.AddPlayer({402, 40, 3, 4, false});  // another seat
    room.AddPlayer({403, 41, 2, 4, false});  // another table
    room.AddPlayer({404, 40, 2, 2, false});  // not playing
    room.AddPlayer({405, 40, 2, 4, true});   // excluded
    room.AddPlayer({406, 40, 2, 4, false});  // recorded
    HallReady();
    const uint32_t b = 3u << 16 | 0x0102;         // table number 3, seat byte 2
    Broadcast(kGlobalEventSpectate, kA, b, 0x9);  // c >> 16 == 0: ignored
    EXPECT_TRUE(List().empty());
    Broadcast(kGlobalEventSpectate, kA, b, kC);
    EXPECT_EQ(List(), (std::vector<uint32_t>{401, 406}));
    EXPECT_EQ(room.OpenIterators(), 0);
    EXPECT_TRUE(Logged(u"【GLOBALEVENTID_SPECTATE】玩家旁观他人，准备更新最近玩伴!"));
}

TEST_F(RecentPlaymateTest, MissingRoomsAndOtherEventsChangeNothing) {
    HallReady();
    GameStart();  // no such room
    Broadcast(99, kA, kB);
    Room(Mates({1}));
    Broadcast(kGlobalEventSelfGameStart, kA + 1, kB);
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(RecentPlaymateTest, GetRecentListCopiesFromTheOldest) {
    WriteFile(Words(FileOf({8, 9, 10})));
    HallReady();
    uint32_t out[3] = {0, 0, 0};
    EXPECT_EQ(recent->GetRecentList(nullptr, 3), 0);
    EXPECT_EQ(recent->GetRecentList(out, 0), 0);
    EXPECT_EQ(recent->GetRecentList(out, -1), 0);
    EXPECT_EQ(recent->GetRecentList(out, 2), 2);
    EXPECT_EQ(out[0], 8u);
    EXPECT_EQ(out[1], 9u);
    EXPECT_EQ(out[2], 0u);
}

}  // namespace
