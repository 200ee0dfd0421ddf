#include "social/playmates/CSNSPlaymate.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CGameInfoProviderStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/testkit/HallTest.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The mocked manager reports this UIN, so an info record with it turns the playmate into the own
// player.
constexpr uint32_t kOwnUin = 10001;
constexpr uint32_t kOtherUin = 20002;

// Leaves both nicks empty by default, which a playmate treats as "no new nick" and not as a
// request to clear the old one.
PlaymateInfo Info(uint32_t uin, uint32_t flags = 0, int16_t face = 0, std::u16string social = u"",
                  std::u16string tellu = u"") {
    PlaymateInfo info;
    info.Set<PlaymateInfo::Uin>(uin);
    info.Set<PlaymateInfo::Flags>(flags);
    info.Set<PlaymateInfo::FaceCode>(static_cast<uint16_t>(face));
    info.SetText<PlaymateInfo::SocialNick>(social);
    info.SetText<PlaymateInfo::TelluNick>(tellu);
    return info;
}

GameStatusEntry Entry(uint16_t key1, int16_t gameId, uint16_t key2, int16_t table, uint8_t kind) {
    GameStatusEntry entry;
    entry.Set<GameStatusEntry::DirKey1>(key1);
    entry.Set<GameStatusEntry::GameId>(gameId);
    entry.Set<GameStatusEntry::DirKey2>(key2);
    entry.Set<GameStatusEntry::TableNumber>(table);
    entry.Set<GameStatusEntry::StateKind>(kind);
    return entry;
}

// The count is given apart from the entries, so a test can claim more or fewer than it supplies.
// Nothing here limits the entries: pass no more than the record has room for.
StatusRecord Status(uint16_t word, int16_t count, std::initializer_list<GameStatusEntry> entries = {}) {
    StatusRecord record;
    record.Set<StatusRecord::Status>(word);
    record.Set<StatusRecord::Count>(count);
    size_t i = 0;
    // Entries lie back to back, 12 bytes each, so entry 2 starts 24 bytes after the first one.
    for (const GameStatusEntry& entry : entries)
        std::memcpy(record.data() + StatusRecord::Entries::kOffset + 12 * i++, entry.data(), 12);
    return record;
}

class PlaymateTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CSNSPlaymate>(CSNSPlaymate::kClassId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(IGameInfoProvider::kGlobalId, &games);
        Hall().Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, &dirs);
        // Gives texts 36937 to 36942 the values "State1" to "State6", so an entry of kind 3 should
        // read "State3".
        for (uint32_t k = 1; k <= 6; ++k) lmstring::SetString(36936 + k, u"State" + std::u16string(1, u'0' + k));
        // The leading space belongs to the text: it parts the table from the place name it is
        // appended to.
        lmstring::SetString(61019, u" Table %d");
        playmate = Create<CSNSPlaymate>(CSNSPlaymate::kClassId);
        ASSERT_NE(playmate, nullptr);
    }
    // The playmate goes first, while the globals it asks are still registered. The texts are
    // cleared so that they do not leak into other tests.
    void TearDown() override {
        Release(playmate);
        Hall().Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
        Hall().Objects().UnregisterGlobalObject(IGameInfoProvider::kGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    std::u16string ShowNick(bool* social = nullptr) { return playmate->GetShowNick(social); }
    void SetInfo(const PlaymateInfo& info) { playmate->SetPlaymateInfo(&info); }
    void Push(const StatusRecord& record) { playmate->UpdateStatus(&record); }

    NiceMock<MockIdentoManager> manager;
    hallsvc::CGameInfoProviderStandIn games;
    hallsvc::CDirTreeModelStandIn dirs;
    CSNSPlaymate* playmate = nullptr;
};

// The mapping is a static function, so this runs without the fixture. The rows include the edge
// between 3000, which gives 0, and 3001, which is passed through, and negative codes down to the
// lowest 16-bit value, which give 0.
TEST(PlaymateFaceTest, MapsFaceCodesByTheTable) {
    struct Row {
        int16_t code;
        uint16_t id;
    };
    const Row rows[] = {{4, 172}, {5, 87},  {6, 2},  {3001, 3001}, {3000, 0}, {520, 0},
                        {0, 0},   {1, 171}, {2, 86}, {-1, 0},      {-3, 0},   {-32768, 0}};
    for (const Row& row : rows) EXPECT_EQ(CSNSPlaymate::MapFaceCode(row.code), row.id) << "code " << row.code;
}

// Three records in turn: without nicks the UIN text is shown, then real nicks replace it, then
// empty nicks leave those in place.
TEST_F(PlaymateTest, InfoKeepsOldNicksWhenEmptyAndFallsBackToTheUinText) {
    SetInfo(Info(kOtherUin, 0, 5));
    bool social = true;
    EXPECT_EQ(ShowNick(&social), u"20002");
    // The flag tells whether the text is a social nick; for the UIN text it is false.
    EXPECT_FALSE(social);
    EXPECT_EQ(std::u16string(playmate->GetTelluNick()), u"20002");
    EXPECT_EQ(playmate->GetFaceId(), 87);
    // This compares pointers and not texts: repeated calls return the same buffer while the info
    // does not change.
    EXPECT_EQ(playmate->GetShowNick(nullptr), playmate->GetShowNick(nullptr));  // the flag may be null

    SetInfo(Info(kOtherUin, 0, 6, u"Snow", u"Frost"));
    EXPECT_EQ(ShowNick(&social), u"Snow");
    EXPECT_TRUE(social);
    EXPECT_EQ(std::u16string(playmate->GetTelluNick()), u"Frost");

    SetInfo(Info(kOtherUin, 0, 6, u"", u""));
    EXPECT_EQ(ShowNick(), u"Snow");
    EXPECT_EQ(std::u16string(playmate->GetTelluNick()), u"Frost");
    EXPECT_EQ(playmate->GetBaseInfo()->Get<PlaymateInfo::Uin>(), kOtherUin);
    // The kept nick is found in the stored record too, although the last record came with an empty
    // one.
    EXPECT_EQ(playmate->GetBaseInfo()->GetText<PlaymateInfo::SocialNick>(), u"Snow");
}

// A nick that fills its field has no terminator, so reading must stop at the field's 40 units and
// not run on into the next field.
TEST_F(PlaymateTest, UnterminatedNicksAreReadToFortyUnits) {
    PlaymateInfo info = Info(kOtherUin);
    for (size_t i = 0; i < 80; ++i) {  // both nick fields full, no terminator anywhere
        const char16_t unit = i < 40 ? u'a' : u'b';
        // The social nick starts at byte 14. Unit 40 lands at 14 + 80 = 94, where the other nick
        // begins, which is why the letter changes there.
        std::memcpy(info.data() + 14 + 2 * i, &unit, 2);
    }
    playmate->SetPlaymateInfo(&info);
    EXPECT_EQ(ShowNick(), std::u16string(40, u'a'));
    EXPECT_EQ(std::u16string(playmate->GetTelluNick()), std::u16string(40, u'b'));
}

// Bit 0x8000 makes 0x10 valid, 0x2000 makes 0x100 valid, and 0x4000 makes the low online bits and
// the game list valid. A part without its validity bit keeps its old value.
TEST_F(PlaymateTest, StatusBitsChangeOnlyWithTheirValidityBits) {
    SetInfo(Info(kOtherUin));
    Push(Status(0x4000 | 0x1 | 0x8, 1, {Entry(1, 7, 2, 3, 1)}));
    EXPECT_EQ(playmate->GetStatus(), 0x9);
    EXPECT_TRUE(playmate->IsOnline());

    struct Row {
        uint16_t word;
        int16_t status;
        int games;
    };
    // The rows build on each other and must stay in this order. From 0x9 the first adds 0x10 for
    // 0x19, the second adds 0x100 for 0x119, and the third takes 0x10 away again for 0x109.
    const Row rows[] = {
        {0x8000 | 0x10, 0x19, 1},          // bit 0x10 only; online bits and games stay
        {0x2000 | 0x100 | 0x4, 0x119, 1},  // 0x4 without 0x4000 is ignored
        {0x8000, 0x109, 1},                // bit 0x10 cleared
        {0x0004 | 0x10, 0x109, 1},         // nothing valid
        {0x4000 | 0x4, 0x104, 0},          // basic bits and the (empty) game list replaced
        {0x2000, 0x004, 0},
    };
    for (const Row& row : rows) {
        // Each push carries a count of 0, but the game list is emptied only by the row with
        // 0x4000.
        Push(Status(row.word, 0));
        EXPECT_EQ(playmate->GetStatus(), row.status) << std::hex << row.word;
        GameStatusEntry entry;
        EXPECT_EQ(playmate->GetGameStatus(&entry), row.games > 0) << std::hex << row.word;
    }
    // Status 0x4 is left at this point, and it counts as online just as 0x1 does.
    EXPECT_TRUE(playmate->IsOnline());
    EXPECT_FALSE(playmate->HasStatus10());
    playmate->ResetStatus();
    EXPECT_EQ(playmate->GetStatus(), 0);
    EXPECT_FALSE(playmate->IsOnline());
}

// No status is pushed, so the answer rests on the UIN alone and changes as soon as another UIN is
// set.
TEST_F(PlaymateTest, OwnPlayerIsAlwaysOnline) {
    SetInfo(Info(kOwnUin));
    EXPECT_TRUE(playmate->IsOnline());
    SetInfo(Info(kOtherUin));
    EXPECT_FALSE(playmate->IsOnline());
}

// A rank is stored per group and key, and a value below 1 removes it.
TEST_F(PlaymateTest, RanksEraseBelowOneAndExtrasKeepInsertionOrder) {
    int16_t value = 0;
    playmate->SetRankValue(1, 9, 5);
    playmate->SetRankValue(2, 9, 7);  // another group, another key
    ASSERT_TRUE(playmate->GetRankValue(1, 9, &value));
    EXPECT_EQ(value, 5);
    // The value pointer may be null when just the presence matters.
    EXPECT_TRUE(playmate->GetRankValue(2, 9, nullptr));
    playmate->SetRankValue(1, 9, 0);
    value = 42;
    EXPECT_FALSE(playmate->GetRankValue(1, 9, &value));
    // A failed read leaves the caller's variable alone.
    EXPECT_EQ(value, 42);
    playmate->SetRankValue(2, 9, -3);
    EXPECT_FALSE(playmate->GetRankValue(2, 9, &value));

    playmate->SetExtraValue(5, 50);
    playmate->SetExtraValue(3, 30);
    // Setting key 5 again replaces its value in place, so it stays at index 0 in front of key 3.
    playmate->SetExtraValue(5, 55);
    EXPECT_EQ(playmate->GetExtraCount(), 2);
    uint32_t extra = 0;
    uint16_t key = 0;
    ASSERT_TRUE(playmate->GetExtraAt(0, &extra, &key));
    EXPECT_EQ(key, 5);
    EXPECT_EQ(extra, 55u);
    ASSERT_TRUE(playmate->GetExtraAt(1, &extra, nullptr));
    EXPECT_EQ(extra, 30u);
    EXPECT_FALSE(playmate->GetExtraAt(2, &extra, &key));
    EXPECT_FALSE(playmate->GetExtraAt(-1, &extra, &key));
    EXPECT_TRUE(playmate->GetExtraValue(3, &extra));
    EXPECT_FALSE(playmate->GetExtraValue(4, &extra));
}

// Level, kind and marks are separate parts of the flag word. The level is held from bit 24 up, so
// 0x5000000 gives 5, and it is reported only when 0x80 is set.
TEST_F(PlaymateTest, VipOfOtherPlayersComesFromTheFlagWord) {
    SetInfo(Info(kOtherUin, 0x80 | 0x5000000 | 0x400000 | 0x200 | 0x8000));
    uint8_t level = 99;
    ASSERT_TRUE(playmate->GetVipLevel(&level));
    EXPECT_EQ(level, 5);
    EXPECT_EQ(playmate->GetVipKind(), 2);
    EXPECT_TRUE(playmate->HasVipMark200());
    EXPECT_FALSE(playmate->HasVipMark100());
    EXPECT_FALSE(playmate->HasVipMark400());
    EXPECT_TRUE(playmate->HasFlag8000());

    // Without 0x80 the level is refused and the variable keeps 99, while the kind and the marks
    // still answer.
    SetInfo(Info(kOtherUin, 0x5000000 | 0x200000 | 0x100 | 0x400));
    level = 99;
    EXPECT_FALSE(playmate->GetVipLevel(&level));
    EXPECT_EQ(level, 99);
    EXPECT_EQ(playmate->GetVipKind(), 1);
    EXPECT_TRUE(playmate->HasVipMark100());
    EXPECT_TRUE(playmate->HasVipMark400());
}

// The flag word here claims level 3 and all three marks, so an answer taken from it by mistake
// would show.
TEST_F(PlaymateTest, VipOfTheOwnPlayerComesFromTheOwnHelper) {
    SetInfo(Info(kOwnUin, 0x80 | 0x3000000 | 0x100 | 0x200 | 0x400));
    uint8_t level = 99;
    EXPECT_CALL(manager, GetSelfVipInfoHelper()).WillRepeatedly(Return(nullptr));
    EXPECT_FALSE(playmate->GetVipLevel(&level));  // no helper: the flag bits are not used
    EXPECT_EQ(level, 99);
    EXPECT_FALSE(playmate->HasVipMark100());

    FakeSelfVipInfoHelper helper;
    // In gmock a newer expectation is tried before an older one for the same call, so from here on
    // the manager hands out the helper.
    EXPECT_CALL(manager, GetSelfVipInfoHelper()).WillRepeatedly(Return(&helper));
    EXPECT_CALL(manager, IsLumoraSuperPlayer()).WillRepeatedly(Return(true));
    ASSERT_TRUE(playmate->GetVipLevel(&level));
    EXPECT_EQ(level, 0);  // the helper's level -1 before any record
    UserVipInfo record;
    record.Set<UserVipInfo::VipLevel>(6);
    helper.SetVipInfo(&record);
    ASSERT_TRUE(playmate->GetVipLevel(&level));
    EXPECT_EQ(level, 6);
    // The fake helper answers no active membership, whatever the flag word says.
    EXPECT_FALSE(playmate->HasVipMark100());
    EXPECT_FALSE(playmate->HasVipMark200());
    EXPECT_FALSE(playmate->HasVipMark400());

    EXPECT_CALL(manager, IsLumoraSuperPlayer()).WillRepeatedly(Return(false));
    // The helper still has level 6; it is the manager's answer alone that now withholds it.
    EXPECT_FALSE(playmate->GetVipLevel(&level));
}

// The readers for a single game use the first entry, and the list readers walk through them all.
// Games and places are known only as far as they are named here: game 8 has no name.
TEST_F(PlaymateTest, GameReadersUseTheStandInsAndTheStringTexts) {
    games.SetGameName(7, u"Mahjong");
    dirs.SetPlaceText(1, 2, u"Hall A");
    dirs.SetPlaceText(4, 5, u"Hall B");
    SetInfo(Info(kOtherUin));
    Push(Status(0x4000 | 0x1, 3, {Entry(1, 7, 2, 104, 3), Entry(4, 7, 5, -1, 9), Entry(1, 8, 2, 0, 1)}));

    char16_t text[300] = {};
    ASSERT_TRUE(playmate->GetGameStatusText(text, 300));
    EXPECT_EQ(std::u16string(text), u"State3");
    ASSERT_TRUE(playmate->GetGameName(text, 300));
    EXPECT_EQ(std::u16string(text), u"Mahjong");
    ASSERT_TRUE(playmate->GetGamePlaceText(text, 300));
    // Table number 104 in the entry is displayed as table 5.
    EXPECT_EQ(std::u16string(text), u"Hall A Table 5");
    ASSERT_TRUE(playmate->GetGamePlaceText(text, 5));
    // A buffer of 5 units takes four letters and the terminator, so the text is cut and not
    // refused.
    EXPECT_EQ(std::u16string(text), u"Hall");

    GameStatusDetailList list;
    ASSERT_TRUE(playmate->GetGameStatusDetailList(&list));
    // The third entry's game is unknown, so the list stops after two.
    EXPECT_EQ(list.Get<GameStatusDetailList::Count>(), 2);
    GameStatusDetail second;
    // The list starts with a 2-byte count and its details follow back to back, so the second one
    // begins at 2 + kSize.
    std::memcpy(second.data(), list.data() + 2 + GameStatusDetail::kSize, GameStatusDetail::kSize);
    EXPECT_EQ(second.GetText<GameStatusDetail::PlaceText>(), u"Hall B");  // table -1: no table text
    EXPECT_EQ(second.GetText<GameStatusDetail::StateText>(), u"");        // kind 9 has no text
    EXPECT_EQ(second.GetText<GameStatusDetail::GameName>(), u"Mahjong");
    const GameStatusEntry secondEntry = second.GetRecord<GameStatusDetail::Entry, GameStatusEntry>();
    EXPECT_EQ(secondEntry.Get<GameStatusEntry::DirKey1>(), 4);

    GameStatusDetail detail;
    ASSERT_TRUE(playmate->GetGameStatusDetail(&detail));
    EXPECT_EQ(detail.GetText<GameStatusDetail::PlaceText>(), u"Hall A Table 5");

    // Offline: no reader answers.
    Push(Status(0x4000, 1, {Entry(1, 7, 2, 0, 3)}));
    EXPECT_FALSE(playmate->GetGameName(text, 300));
    EXPECT_FALSE(playmate->GetGameStatusDetailList(&list));
}

// Status 0x4 keeps the playmate online, so the failures come from the entry itself: kind 0, a
// place with no text and game id -1.
TEST_F(PlaymateTest, GameReaderFailures) {
    SetInfo(Info(kOtherUin));
    Push(Status(0x4000 | 0x4, 1, {Entry(9, -1, 9, 0, 0)}));
    char16_t text[300] = {u'x'};
    EXPECT_FALSE(playmate->GetGameStatusText(text, 300));
    // A failed reader still empties the buffer, so old text cannot be shown by mistake.
    EXPECT_EQ(text[0], 0);
    text[0] = u'x';
    EXPECT_FALSE(playmate->GetGamePlaceText(text, 300));  // unknown place empties the buffer
    EXPECT_EQ(text[0], 0);
    const int calls = games.calls;
    EXPECT_FALSE(playmate->GetGameName(text, 300));
    EXPECT_EQ(games.calls, calls);  // a negative game id is not asked for
    GameStatusDetail detail;
    EXPECT_FALSE(playmate->GetGameStatusDetail(&detail));
}

// Counts come from the sender and may be false. A status count is held between 0 and 10 and
// replaces the list; a separate list is cut to ten as well, but a count of zero or less leaves the
// old list in place.
TEST_F(PlaymateTest, HostileRecords) {
    SetInfo(Info(kOtherUin));
    games.SetGameName(7, u"Go");
    struct Row {
        const char* what;
        bool viaList;
        int16_t count;
        uint16_t expectedDetails;
    };
    // The order matters: the list with count 11 refills what the status row before it emptied, and
    // the next two rows check that those ten stay.
    const Row rows[] = {
        {"status count above ten", false, 300, 10}, {"status negative count", false, -5, 0},
        {"list count above ten", true, 11, 10},     {"list negative count", true, -1, 10},  // ignored: keeps ten
        {"list zero count", true, 0, 10},           {"status zero count", false, 0, 0},
    };
    for (const Row& row : rows) {
        GameStatusEntry entry = Entry(1, 7, 2, 0, 1);
        // List rows carry no status and rely on the online bit of the status rows before them,
        // since an offline playmate reports no games.
        if (row.viaList) {
            GameStatusList list;
            list.Set<GameStatusList::Count>(static_cast<uint16_t>(row.count));
            // The entries begin at byte 6 in this record but at byte 8 in a status record. All ten
            // slots are filled, so the result depends on the count alone.
            for (size_t i = 0; i < 10; ++i) std::memcpy(list.data() + 6 + 12 * i, entry.data(), 12);
            playmate->SetGameStatusList(&list);
        } else {
            StatusRecord record = Status(0x4000 | 0x1, row.count);
            for (size_t i = 0; i < 10; ++i) std::memcpy(record.data() + 8 + 12 * i, entry.data(), 12);
            playmate->UpdateStatus(&record);
        }
        GameStatusDetailList details;
        const bool any = playmate->GetGameStatusDetailList(&details);
        EXPECT_EQ(any, row.expectedDetails > 0) << row.what;
        // The count is read only after a successful call, because a failed one may have left the
        // list unfilled.
        EXPECT_EQ(any ? details.Get<GameStatusDetailList::Count>() : 0, row.expectedDetails) << row.what;
    }
    // Null records are ignored, and the UIN checked at the end shows that the earlier info is
    // still there.
    playmate->SetPlaymateInfo(nullptr);
    playmate->UpdateStatus(nullptr);
    playmate->SetGameStatusList(nullptr);
    EXPECT_FALSE(playmate->GetGameStatus(nullptr));
    EXPECT_FALSE(playmate->GetGameStatusDetail(nullptr));
    EXPECT_FALSE(playmate->GetGameStatusDetailList(nullptr));
    EXPECT_FALSE(playmate->GetGameName(nullptr, 10));
    EXPECT_EQ(playmate->GetUin(), kOtherUin);
}

}  // namespace
