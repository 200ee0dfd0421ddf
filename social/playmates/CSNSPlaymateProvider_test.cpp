/*
 * Exercises a playmate group against real playmate and collection objects, with the own-player
 * manager mocked. A test builds a group record, starts the provider with it, adds members whose
 * nick and status are written into the collection's objects, and compares the UINs in list order.
 * Because the objects live in the collection, they keep nick, status and ranks when the group is
 * emptied and started again, and several tests build on that. The provider must let go of its
 * pointers before the collection is released, which the fixture does at the end.
 */
#include "social/playmates/CSNSPlaymateProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/testkit/HallTest.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Lies outside the small UINs the tests add in bulk, so the own player is a member only where a
// test lists it on purpose.
constexpr uint32_t kOwnUin = 10001;

// Builds a record whose count matches the UINs given; a test that wants a false count overwrites
// it afterwards. The id is stored unsigned, so -2 goes in as 65534.
GroupRecord Group(int16_t id, std::vector<uint32_t> uins = {}, std::u16string name = u"") {
    GroupRecord record;
    record.Set<GroupRecord::GroupId>(static_cast<uint16_t>(id));
    record.Set<GroupRecord::Count>(static_cast<int16_t>(uins.size()));
    for (size_t i = 0; i < uins.size(); ++i) record.SetAt<GroupRecord::Uins>(i, uins[i]);
    record.SetText<GroupRecord::Name>(name);
    return record;
}

class PlaymateProviderTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        RegisterModuleClass<CSNSPlaymate>(CSNSPlaymate::kClassId);
        RegisterModuleClass<CSNSPlaymateCollection>(CSNSPlaymateCollection::kClassId);
        RegisterModuleClass<CSNSPlaymateProvider>(CSNSPlaymateProvider::kClassId);
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        // Registered before a group starts, because Initialize reads the own UIN once and keeps
        // it.
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        collection = Create<CSNSPlaymateCollection>(CSNSPlaymateCollection::kClassId);
        provider = Create<CSNSPlaymateProvider>(CSNSPlaymateProvider::kClassId);
        ASSERT_NE(collection, nullptr);
        ASSERT_NE(provider, nullptr);
    }
    // The order matters: the group drops its borrowed pointers, then the collection releases the
    // playmates, and the manager goes last because playmates ask it for the own UIN.
    void TearDown() override {
        provider->Uninitialize();
        Release(provider);
        Release(collection);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        HallTest::TearDown();
    }
    // The record may be a local, since the provider copies the name and the UINs out of it. A
    // failed assertion here leaves this helper only, not the calling test.
    void Init(int16_t id, std::vector<uint32_t> uins = {}) {
        const GroupRecord record = Group(id, std::move(uins), u"Group");
        ASSERT_TRUE(provider->Initialize(collection, &record));
    }
    // Adds a member, then fills in the object the collection stored for it. With an empty nick the
    // playmate shows its UIN as text.
    ISNSPlaymate* Add(uint32_t uin, std::u16string nick = u"", uint16_t status = 0) {
        EXPECT_TRUE(provider->AddPlaymate(uin)) << uin;
        ISNSPlaymate* playmate = collection->FindPlaymate(uin);
        PlaymateInfo info;
        info.Set<PlaymateInfo::Uin>(uin);
        info.SetText<PlaymateInfo::SocialNick>(nick);
        playmate->SetPlaymateInfo(&info);
        // Every validity bit set, so the status word is taken as given.
        StatusRecord record;
        // For example, status 0x110 is sent as 0xE110, which sets both marks and clears the online
        // bits.
        record.Set<StatusRecord::Status>(static_cast<uint16_t>(0xE000 | status));
        playmate->UpdateStatus(&record);
        return playmate;
    }
    // Reads the list through the public index getter, so the result shows the order a caller sees.
    std::vector<uint32_t> Uins() {
        std::vector<uint32_t> uins;
        for (int32_t i = 0; i < provider->GetCount(); ++i) uins.push_back(provider->GetUinAt(i));
        return uins;
    }

    NiceMock<MockIdentoManager> manager;
    CSNSPlaymateCollection* collection = nullptr;
    CSNSPlaymateProvider* provider = nullptr;
};

// The record lists 7, 0, 8 and 7 again, and two members come out of it. That makes index 2 the
// first one out of range.
TEST_F(PlaymateProviderTest, InitializeTakesIdNameAndUinsAndNeedsBothArguments) {
    const GroupRecord record = Group(4, {7, 0, 8, 7}, u"黑名单");
    EXPECT_FALSE(provider->Initialize(nullptr, &record));
    EXPECT_FALSE(provider->Initialize(collection, nullptr));
    // The two failed calls returned before storing anything, so the id is still the default.
    EXPECT_EQ(provider->GetGroupId(), -1);
    EXPECT_EQ(provider->AddPlaymate(7), false);  // no collection yet

    ASSERT_TRUE(provider->Initialize(collection, &record));
    EXPECT_EQ(provider->GetGroupId(), 4);
    EXPECT_EQ(std::u16string(provider->GetName()), u"黑名单");
    EXPECT_EQ(Uins(), (std::vector<uint32_t>{7, 8}));  // UIN 0 and the repeat are refused
    EXPECT_EQ(provider->GetPlaymateAt(2), nullptr);
    EXPECT_EQ(provider->GetPlaymateAt(-1), nullptr);
    EXPECT_EQ(provider->GetUinAt(2), 0u);
    EXPECT_EQ(provider->FindPlaymate(8), collection->FindPlaymate(8));
    EXPECT_EQ(provider->FindPlaymate(0), nullptr);
    EXPECT_EQ(provider->FindPlaymate(9), nullptr);

    provider->Uninitialize();
    EXPECT_EQ(provider->GetCount(), 0);
    EXPECT_NE(collection->FindPlaymate(7), nullptr);  // the members stay in the collection
}

// A count of 1000 is cut to the 400 UINs a record holds, and -5 is raised to 0.
TEST_F(PlaymateProviderTest, HostileRecordCountsAreClamped) {
    GroupRecord record = Group(2);
    for (size_t i = 0; i < 400; ++i) record.SetAt<GroupRecord::Uins>(i, static_cast<uint32_t>(1000 + i));
    record.Set<GroupRecord::Count>(1000);
    ASSERT_TRUE(provider->Initialize(collection, &record));
    EXPECT_EQ(provider->GetCount(), 400);

    // A second provider is needed, because starting the first one again would keep its 400
    // members.
    CSNSPlaymateProvider* other = Create<CSNSPlaymateProvider>(CSNSPlaymateProvider::kClassId);
    record.Set<GroupRecord::Count>(-5);
    EXPECT_TRUE(other->Initialize(collection, &record));
    EXPECT_EQ(other->GetCount(), 0);
    Release(other);
}

// Fills a group to its limit, checks that one more is refused, and that a removal makes room for
// it.
TEST_F(PlaymateProviderTest, LimitsAre400AndForMessengerFriends1024) {
    struct Row {
        int16_t group;
        uint32_t limit;
    };
    for (const Row& row : {Row{1, 400}, Row{4, 400}, Row{-2, 1024}}) {
        CSNSPlaymateProvider* group = Create<CSNSPlaymateProvider>(CSNSPlaymateProvider::kClassId);
        // The own UIN is a member like any other and counts towards the limit.
        const GroupRecord record = Group(row.group, {kOwnUin});
        ASSERT_TRUE(group->Initialize(collection, &record));
        // The own UIN already takes one place, so UINs 1 to limit - 1 fill the rest: 1 + 399 =
        // 400. Later rows find most of these playmates in the collection already.
        for (uint32_t uin = 1; uin < row.limit; ++uin) ASSERT_TRUE(group->AddPlaymate(uin)) << row.group;
        EXPECT_EQ(group->GetCount(), static_cast<int32_t>(row.limit));
        EXPECT_FALSE(group->AddPlaymate(50000)) << row.group;
        group->RemovePlaymate(1);
        EXPECT_TRUE(group->AddPlaymate(50000)) << row.group;
        group->Uninitialize();
        Release(group);
    }
}

// The three adds get stamps 0, 1 and 2, and the move gives UIN 1 stamp 3.
TEST_F(PlaymateProviderTest, RecentGroupStampsAddsAndMovesAndADuplicateKeepsItsStamp) {
    Init(3);
    ISNSPlaymate* a = Add(1, u"a");
    ISNSPlaymate* b = Add(2, u"b");
    ISNSPlaymate* c = Add(3, u"c");
    EXPECT_EQ(a->GetRecentOrder(), 0u);
    EXPECT_EQ(c->GetRecentOrder(), 2u);
    EXPECT_FALSE(provider->AddPlaymate(2));
    EXPECT_EQ(b->GetRecentOrder(), 1u);  // unchanged, and the counter did not move

    provider->MoveToNewest(1);
    EXPECT_TRUE(Logged(u"最近玩伴：1的顺序：3"));
    EXPECT_EQ(a->GetRecentOrder(), 3u);
    EXPECT_EQ(Uins(), (std::vector<uint32_t>{1, 2, 3}));  // only Sort reorders
    provider->MoveToNewest(99);                           // not a member: nothing
    provider->Sort();
    // The stamps are now 3 for UIN 1, 2 for UIN 3 and 1 for UIN 2, and the largest goes first.
    EXPECT_EQ(Uins(), (std::vector<uint32_t>{1, 3, 2}));
    EXPECT_TRUE(provider->AddPlaymate(4));
    // The next stamp is 4, so the move of the unknown UIN 99 used none up.
    EXPECT_EQ(collection->FindPlaymate(4)->GetRecentOrder(), 4u);
}

// A stamp set by hand must survive a move and a return to the group. The pointer stays good after
// the removal because the collection still owns the object.
TEST_F(PlaymateProviderTest, OtherGroupsGiveNoStamps) {
    Init(1);
    ISNSPlaymate* a = Add(1);
    a->SetRecentOrder(77);
    provider->MoveToNewest(1);
    EXPECT_EQ(a->GetRecentOrder(), 77u);
    provider->RemovePlaymate(1);
    provider->AddPlaymate(1);
    EXPECT_EQ(a->GetRecentOrder(), 77u);
}

TEST_F(PlaymateProviderTest, RemoveLogsSuccessAndFailure) {
    Init(2, {5});
    provider->RemovePlaymate(5);
    EXPECT_TRUE(Logged(u"【RemovePlaymate】分组：2成功删除了成员：5"));
    provider->RemovePlaymate(5);
    EXPECT_TRUE(Logged(u"【RemovePlaymate】分组：2删除成员：5失败，因为成员：5不在分组内。"));
    EXPECT_EQ(provider->GetCount(), 0);
    EXPECT_NE(collection->FindPlaymate(5), nullptr);
}

// The table and the list must agree after the list has been reordered and thinned out. Nicks
// repeat every 26 UINs, so the sort really moves members.
TEST_F(PlaymateProviderTest, MembersAreFoundByUinAfterSortsRemovalsAndReturns) {
    Init(-2);
    for (uint32_t uin = 1; uin <= 300; ++uin)
        Add(uin, u"n" + std::u16string(1, static_cast<char16_t>(u'a' + uin % 26)));
    provider->Sort();
    for (uint32_t uin = 2; uin <= 300; uin += 2) provider->RemovePlaymate(uin);
    for (uint32_t uin = 1; uin <= 300; ++uin) {
        ISNSPlaymate* found = provider->FindPlaymate(uin);
        // Odd UINs are still members. Even ones are gone from the group although the collection
        // still has them.
        EXPECT_EQ(found, uin % 2 ? collection->FindPlaymate(uin) : nullptr) << uin;
    }
    EXPECT_EQ(provider->GetCount(), 150);
    EXPECT_TRUE(provider->AddPlaymate(4));
    EXPECT_EQ(provider->FindPlaymate(4), collection->FindPlaymate(4));
    EXPECT_FALSE(provider->AddPlaymate(4));
    EXPECT_EQ(provider->GetCount(), 151);
    provider->Uninitialize();
    Init(-2);
    // The collection still holds UIN 1, so null here shows that the group's own table was emptied.
    EXPECT_EQ(provider->FindPlaymate(1), nullptr);  // a new start forgets the old members
}

// Statuses: 0x1 online, 0x10 and 0x100 the two marks.
TEST_F(PlaymateProviderTest, SortOrdersEachModeStably) {
    struct Member {
        uint32_t uin;
        std::u16string nick;
        uint16_t status;
        int16_t rank1;  // 0: none
        int16_t rank2;
    };
    const std::vector<Member> members = {
        {101, u"b", 0, 5, 0},    {102, u"", 0x100, 0, 9},  {103, u"b", 0x1, 7, 2}, {kOwnUin, u"a", 0, 5, 0},
        {104, u"c", 0x10, 0, 2}, {105, u"b", 0x110, 1, 0}, {106, u"", 0x1, 0, 0},
    };
    struct Row {
        uint32_t mode;
        std::vector<uint32_t> order;
    };
    // Nicks run downwards ("c" before "b" before "a"); an empty nick sorts by its UIN text, and
    // digits come below letters. Equal keys keep the order of addition.
    const Row rows[] = {
        {0, {103, kOwnUin, 106, 104, 101, 105, 102}},  // the own player counts as online
        {1, {kOwnUin, 103, 106, 105, 102, 104, 101}},
        {2, {105, 101, kOwnUin, 103, 104, 106, 102}},
        {3, {104, 103, 102, 101, 105, kOwnUin, 106}},
        {7, {103, kOwnUin, 106, 104, 101, 105, 102}},  // unknown modes sort as 0
    };
    Init(1);
    for (const Member& m : members) {
        ISNSPlaymate* playmate = Add(m.uin, m.nick, m.status);
        // Modes 2 and 3 read the values of group 1 with keys 1 and 2. A 0 in the table sets no
        // value, which puts the member behind those that have one.
        if (m.rank1) playmate->SetRankValue(1, 1, m.rank1);
        if (m.rank2) playmate->SetRankValue(1, 2, m.rank2);
    }
    const std::vector<uint32_t> added = Uins();
    // The playmates keep their nicks, statuses and ranks in the collection, so starting again
    // restores the order and nothing else.
    for (const Row& row : rows) {
        // Back to the order of addition, so stability shows.
        provider->Uninitialize();
        const GroupRecord record = Group(1, added);
        ASSERT_TRUE(provider->Initialize(collection, &record));
        provider->SetSortMode(row.mode);
        if (row.mode == 0) provider->Sort();  // unchanged mode: SetSortMode does not sort
        // In mode 2, UIN 105 leads with rank 1. UIN 101 and the own player tie at 5, where nick
        // "b" goes before "a", then comes 103 with 7. The members without a rank follow by nick:
        // "c", "106", "102".
        EXPECT_EQ(Uins(), row.order) << "mode " << row.mode;
        // The mode outlives Uninitialize, so each row puts it back to 0 and the next row starts
        // from the same state.
        provider->SetSortMode(0);
    }
}

// Mode 0 is already set, so the first call leaves the order of addition. The second is a change,
// and with the other keys equal nick "b" goes before "a".
TEST_F(PlaymateProviderTest, SetSortModeSortsOnlyOnAChange) {
    Init(1);
    Add(1, u"a");
    Add(2, u"b");
    provider->SetSortMode(0);
    EXPECT_EQ(Uins(), (std::vector<uint32_t>{1, 2}));
    provider->SetSortMode(1);
    EXPECT_EQ(Uins(), (std::vector<uint32_t>{2, 1}));
}

// The change of mode does start a sort: UIN 3 is online and goes first, then nick "b" before "a".
TEST_F(PlaymateProviderTest, OtherGroupsIgnoreTheSortModeAndRecentUsesStamps) {
    Init(2);
    Add(1, u"a");
    Add(2, u"b", 0x100);
    Add(3, u"c", 0x1);
    provider->SetSortMode(1);  // group 2 sorts by mode 0 regardless
    EXPECT_EQ(Uins(), (std::vector<uint32_t>{3, 2, 1}));

    // A present member goes before a null one, and of two nulls neither goes first.
    EXPECT_TRUE(CSNSPlaymateProvider::Precedes(collection->FindPlaymate(1), nullptr, 0, 0));
    EXPECT_FALSE(CSNSPlaymateProvider::Precedes(nullptr, collection->FindPlaymate(1), 0, 0));
    EXPECT_FALSE(CSNSPlaymateProvider::Precedes(nullptr, nullptr, 4, 0));
}

// Statuses 0x1 and 0x4 both count as online, which makes 2 in group 2. Group 1 adds the members
// with 0x10 and 0x100, which makes 4.
TEST_F(PlaymateProviderTest, OnlineCountAddsTheMarksOnlyInGroupOne) {
    struct Row {
        int16_t group;
        int16_t online;
    };
    for (const Row& row : {Row{1, 4}, Row{2, 2}}) {
        // Without this the second row would still list the members of the first, and adding them
        // again would fail.
        provider->Uninitialize();
        Init(row.group);
        Add(1, u"", 0x1);
        Add(2, u"", 0x10);
        Add(3, u"", 0x100);
        Add(4, u"", 0x4);
        Add(5, u"", 0);
        EXPECT_EQ(provider->GetOnlineCount(), row.online) << row.group;
    }
}

// Ranks are looked up under the group's own id, here 2, and under the kind asked for. The results
// start at 9, so a written 0 is visible.
TEST_F(PlaymateProviderTest, RankRangeSkipsRanksUpToThree) {
    Init(2);
    uint16_t low = 9;
    uint16_t high = 9;
    provider->GetRankRange(&low, &high, 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);

    Add(1)->SetRankValue(2, 1, 3);
    Add(2)->SetRankValue(2, 1, 12);
    Add(3)->SetRankValue(2, 1, 5);
    Add(4)->SetRankValue(2, 1, -8);
    Add(5)->SetRankValue(2, 2, 40);  // another kind
    Add(6)->SetRankValue(1, 1, 90);  // another group
    provider->GetRankRange(&low, &high, 1);
    // Of 3, 12, 5 and -8 only 12 and 5 are above 3; the 40 and the 90 belong to another kind and
    // another group.
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 12);
    // Cleared so that the 12 from the call before cannot pass for a result.
    high = 0;
    provider->GetRankRange(nullptr, &high, 2);
    EXPECT_EQ(high, 40);
    provider->GetRankRange(nullptr, nullptr, 1);

    provider->RemovePlaymate(2);
    provider->RemovePlaymate(3);
    provider->GetRankRange(&low, &high, 1);  // only 3 and below left
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

// Group values work before Initialize, and storing a known key again replaces its value instead of
// adding a second entry.
TEST_F(PlaymateProviderTest, GroupValuesReplaceOrAppend) {
    EXPECT_EQ(provider->GetGroupValue(1), 0);
    provider->SetGroupValue(1, 10);
    provider->SetGroupValue(2, 20);
    provider->SetGroupValue(1, 11);
    EXPECT_EQ(provider->GetGroupValue(1), 11);
    EXPECT_EQ(provider->GetGroupValue(2), 20);
    EXPECT_EQ(provider->GetGroupValue(3), 0);
}

}  // namespace
