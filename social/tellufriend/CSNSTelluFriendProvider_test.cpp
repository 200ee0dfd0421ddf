#include "social/tellufriend/CSNSTelluFriendProvider.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/NoticeHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

constexpr uint32_t kOwnUin = 10001;
// The host hands the shared group handler out under this name; with null set for it, Initialize
// fails.
constexpr const char16_t* kGroupHandlerName = u"QUILLET_REQUEST_TELLU_GROUP_PROTOCOL";

// Writes sizeof(T) bytes without a bounds check, so the type has to be spelled out at the call.
// Put<uint16_t>(answer, 12, 120) changes bytes 12 and 13, while a deduced int would also overwrite
// byte 14, the number of the first group.
template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
// Copies the units without a terminator. The records start zeroed, so a shorter text ends by
// itself, but one that fills its field does not, which the hostile test relies on.
void PutText(std::vector<uint8_t>& bytes, size_t offset, const std::u16string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size() * 2);
}

// The count is kept apart from the list so that a test can announce more memberships than it
// supplies, or a negative number.
struct FriendRow {
    uint32_t uin;
    int8_t groupCount;
    std::vector<uint8_t> groups;
};

// An answer record of the messenger-friend group handler.
std::vector<uint8_t> Answer(uint16_t kind, const std::vector<std::pair<uint8_t, std::u16string>>& groups,
                            const std::vector<FriendRow>& friends, int32_t friendCount = -1) {
    // Layout written here: kind at 8, group count at 12, then 100 groups of 132 bytes from 14,
    // each a number and, 4 bytes in, a name of 64 units. 14 + 100 * 132 = 13214 is the friend
    // count, followed from 13216 by 1024 friends of 16 bytes: UIN, membership count at 4, up to
    // ten group numbers from 5.
    std::vector<uint8_t> bytes(kTelluGroupAnswerSize, 0);
    Put<uint16_t>(bytes, 8, kind);
    Put<uint16_t>(bytes, 12, static_cast<uint16_t>(groups.size()));
    for (size_t i = 0; i < groups.size() && i < 100; ++i) {
        bytes[14 + 132 * i] = groups[i].first;
        PutText(bytes, 18 + 132 * i, groups[i].second);
    }
    // The default of -1 announces as many friends as there are rows; a count given by the caller
    // may lie about them.
    Put<int16_t>(bytes, 13214, static_cast<int16_t>(friendCount >= 0 ? friendCount : int32_t(friends.size())));
    for (size_t j = 0; j < friends.size() && j < 1024; ++j) {
        Put<uint32_t>(bytes, 13216 + 16 * j, friends[j].uin);
        Put<int8_t>(bytes, 13220 + 16 * j, friends[j].groupCount);
        for (size_t k = 0; k < friends[j].groups.size() && k < 10; ++k)
            bytes[13221 + 16 * j + k] = friends[j].groups[k];
    }
    return bytes;
}

struct NickRow {
    uint32_t uin;
    uint16_t face;
    std::u16string nick;
};
// Rows of 96 bytes start at 16: UIN, face at 4, nick at 10. That leaves 86 bytes or 43 units for a
// nick, more than the 40 the provider has room for. Neither the number of rows nor the length of a
// nick is checked here, so the caller must stay within the record.
std::vector<uint8_t> NickPush(const std::vector<NickRow>& rows, int32_t count = -1) {
    std::vector<uint8_t> bytes(kTelluFriendNickPushSize, 0);
    Put<int16_t>(bytes, 8, static_cast<int16_t>(count >= 0 ? count : int32_t(rows.size())));
    for (size_t j = 0; j < rows.size(); ++j) {
        Put<uint32_t>(bytes, 16 + 96 * j, rows[j].uin);
        Put<uint16_t>(bytes, 20 + 96 * j, rows[j].face);
        PutText(bytes, 26 + 96 * j, rows[j].nick);
    }
    return bytes;
}

// Writes down every call as a line.
class RecordingIterator final : public ITelluFriendGroupIterator {
public:
    void BeginGroups() override { calls.push_back("BeginGroups"); }
    void AddGroup(uint8_t number, const char16_t* name) override {
        calls.push_back("AddGroup " + std::to_string(number) + " " + win::Utf16ToUtf8(name));
    }
    void EndGroups() override { calls.push_back("EndGroups"); }
    void BeginFriends() override { calls.push_back("BeginFriends"); }
    void AddFriend(uint32_t uin, uint8_t group) override {
        calls.push_back("AddFriend " + std::to_string(uin) + " " + std::to_string(group));
    }
    void EndFriends() override { calls.push_back("EndFriends"); }
    void BeginNicks() override { calls.push_back("BeginNicks"); }
    void SetFriendNick(uint32_t uin, const char16_t* nick, uint16_t face) override {
        calls.push_back("SetFriendNick " + std::to_string(uin) + " " + win::Utf16ToUtf8(nick) + " " +
                        std::to_string(face));
    }
    void EndNicks() override { calls.push_back("EndNicks"); }
    // Hands the lines over and leaves the list empty, so the next comparison sees only the calls
    // made since.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    std::vector<std::string> calls;
};

class TelluFriendProviderTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        Hall().Context().SetProtocolHandlerFactory(network.Factory());
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterSharedHandlers();
        wendrop::RegisterNoticeHandlers();
        // The provider's own group 0 gets its name from this string id, so the expected lines
        // begin with "AddGroup 0" and this text.
        lmstring::SetString(36930, u"我的好友");
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        groupObject =
            network.Factory()->CreateProtocolHandler(nullptr, u"Wendrop.dll", kRequestTelluGroupHandlerClassId);
        groups = dynamic_cast<wendrop::CRequestTelluGroupHandler*>(groupObject);
        ASSERT_NE(groups, nullptr);
        // Must be in place before a test calls Initialize, which fails when the host has no
        // handler under this name.
        social.Host().SetCommonHandler(kGroupHandlerName, groups);
        RegisterModuleClass<CSNSTelluFriendProvider>(kSNSTelluFriendProviderClassId);
        provider = Create<CSNSTelluFriendProvider>(kSNSTelluFriendProviderClassId);
        ASSERT_NE(provider, nullptr);
    }
    // Runs even when an ASSERT stopped SetUp, hence the null checks. The provider goes before the
    // group handler because it only borrows that handler and has a sink on it. Tests that finalize
    // the provider themselves make this a second Finalize, so the call has to be repeatable.
    void TearDown() override {
        if (provider) {
            provider->Finalize();
            Release(provider);
        }
        if (groupObject) network.Factory()->ReleaseProtocolHandler(groupObject, 0);
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        Hall().Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
        lmstring::ClearStrings();
        HallTest::TearDown();
    }
    void HallReady(uint32_t eventId = kGlobalEventHallReady) {
        Producer(0x3008).Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, eventId, 0u, 0u, 0u);
    }
    // Looks the handler up anew on each call, since it exists only between Initialize and
    // Finalize; null means there is none.
    wendrop::CNotifyTelluFriendNickHandler* Nicks() {
        return wendrop::FindLatest<wendrop::CNotifyTelluFriendNickHandler>(kNotifyTelluFriendNickHandlerClassId);
    }
    // Stepping the manual clock by zero lets the answer reach the provider without bringing the
    // 60000 ms request timeout any nearer.
    void AnswerWith(std::vector<uint8_t> bytes) {
        groups->AnswerFriendGroups(std::move(bytes));
        clock->Advance(0);
    }
    void PushNicks(std::vector<uint8_t> bytes) {
        Nicks()->PushFriendNick(std::move(bytes));
        clock->Advance(0);
    }
    // The kind of every request the provider sent.
    std::vector<uint16_t> RequestKinds() {
        std::vector<uint16_t> kinds;
        for (const auto& request : groups->Requests()) {
            EXPECT_EQ(request.bytes.size(), 8u);
            uint32_t uin = 0;
            // The last field starts at one so that the check for zero below cannot pass on the
            // variable's own initial value.
            uint16_t kind = 0, zero = 1;
            std::memcpy(&uin, request.bytes.data(), 4);
            std::memcpy(&kind, request.bytes.data() + 4, 2);
            std::memcpy(&zero, request.bytes.data() + 6, 2);
            EXPECT_EQ(uin, kOwnUin);
            EXPECT_EQ(zero, 0);
            EXPECT_EQ(request.timeoutMilliseconds, 60000u);
            kinds.push_back(kind);
        }
        return kinds;
    }
    std::vector<uint32_t> FriendUins() {
        // Room for 2000 is more than the 1024 friends the provider keeps, so the caller's limit
        // never shortens this list.
        std::vector<TelluFriendItem> items(2000);
        const int32_t n = provider->GetFriends(0, items.data(), 2000);
        std::vector<uint32_t> uins;
        for (int32_t i = 0; i < n; ++i) uins.push_back(items[size_t(i)].Get<TelluFriendItem::Uin>());
        return uins;
    }
    // Two messenger groups and three friends, one of them in three groups.
    std::vector<uint8_t> SampleGroups() {
        // Delivered to an iterator this makes 11 calls: 5 for the groups, with the default group
        // added in front, and 6 for the friends. Friend 501 gives one AddFriend, 502 gives three,
        // and 503, which is in no group, gives none, yet is still known when a nick arrives.
        return Answer(3, {{1, u"Family"}, {2, u"Work"}}, {{501, 1, {1}}, {502, 3, {0, 1, 2}}, {503, 0, {}}});
    }

    tessaly2::ScopedManualClock clock;
    wendrop::StandInNetworkScope network;
    hallsvc::CSNSSystemStandIn social;
    NiceMock<MockIdentoManager> manager;
    IObject* groupObject = nullptr;
    wendrop::CRequestTelluGroupHandler* groups = nullptr;
    CSNSTelluFriendProvider* provider = nullptr;
    RecordingIterator iterator;
};

// The two handlers are held differently. The nick handler belongs to the provider, sits in the
// host and is gone after Finalize; the group handler is shared, so the provider only adds a sink
// and takes it off again, and the handler itself lives on.
TEST_F(TelluFriendProviderTest, InitializeBindsTheNickHandlerAndListensToTheSharedOne) {
    EXPECT_FALSE(provider->Initialize(nullptr));
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    ASSERT_NE(Nicks(), nullptr);
    EXPECT_TRUE(social.Host().Has(Nicks()));
    EXPECT_EQ(groups->SinkCount(), 1u);
    provider->Finalize();
    EXPECT_FALSE(social.Host().Has(Nicks()));
    EXPECT_EQ(Nicks(), nullptr) << "released";
    EXPECT_EQ(groups->SinkCount(), 0u);
}

// After the failed Initialize neither the hall event nor an enumeration may send anything, and the
// iterator must not even see BeginGroups.
TEST_F(TelluFriendProviderTest, WithoutTheSharedHandlerInitializeFailsAndNothingIsAsked) {
    social.Host().SetCommonHandler(kGroupHandlerName, nullptr);
    EXPECT_FALSE(provider->Initialize(&social.Host()));
    HallReady();
    provider->EnumerateGroups(&iterator);
    EXPECT_TRUE(groups->Requests().empty());
    EXPECT_TRUE(iterator.calls.empty());
}

// Both ready events come before any answer, so the single request shows that the second event is
// ignored while the first request is still open. Of the two answers the later one, with friend
// 601, must leave the list as it was.
TEST_F(TelluFriendProviderTest, HallReadyAsksForThePlainListOnceAndOnlyTheFirstAnswerFillsIt) {
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    HallReady(11);
    EXPECT_TRUE(groups->Requests().empty()) << "other events are ignored";
    HallReady();
    HallReady();
    EXPECT_EQ(RequestKinds(), (std::vector<uint16_t>{0})) << "the hall is ready once";

    AnswerWith(Answer(0, {}, {{501, 0, {}}, {502, 0, {}}}));
    AnswerWith(Answer(0, {}, {{601, 0, {}}}));
    EXPECT_EQ(FriendUins(), (std::vector<uint32_t>{501, 502}));
    EXPECT_EQ(provider->GetFriendCount(), 2);

    // GetFriends: bounds, and the caller's last two bytes stay.
    TelluFriendItem items[3];
    // The filler shows which bytes GetFriends writes: the first six of an item, the UIN and two
    // zero bytes, and none of the items beyond those it returned.
    for (auto& item : items) std::memset(item.data(), 0xAB, 8);
    // Two friends are known, so from index 1 just one is left although there is room for ten. An
    // index equal to the count, a negative index, a null array and a room of zero all give 0.
    EXPECT_EQ(provider->GetFriends(1, items, 10), 1);
    EXPECT_EQ(items[0].Get<TelluFriendItem::Uin>(), 502u);
    EXPECT_EQ(items[0].data()[4], 0);
    EXPECT_EQ(items[0].data()[5], 0);
    EXPECT_EQ(items[0].data()[6], 0xAB);
    EXPECT_EQ(items[1].data()[0], 0xAB) << "only n items written";
    EXPECT_EQ(provider->GetFriends(2, items, 10), 0);
    EXPECT_EQ(provider->GetFriends(-1, items, 10), 0);
    EXPECT_EQ(provider->GetFriends(0, nullptr, 10), 0);
    EXPECT_EQ(provider->GetFriends(0, items, 0), 0);

    provider->Finalize();
    EXPECT_EQ(provider->GetFriendCount(), 0) << "the list goes at Finalize";
}

TEST_F(TelluFriendProviderTest, NoPlainRequestWithoutTheOwnUin) {
    // The UIN is taken away before Initialize, so the outcome is the same whether the provider
    // reads it there or when the hall becomes ready.
    ON_CALL(manager, GetUin()).WillByDefault(Return(0u));
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    HallReady();
    EXPECT_TRUE(groups->Requests().empty());
}

// Follows one provider through its states: no groups known, request waiting, groups known, nicks
// known. A null iterator must not start a request, and the second enumeration must not send
// another while the first one waits.
TEST_F(TelluFriendProviderTest, GroupsComeAfterTheFirstEnumerationsAnswerThenAtOnceWithTheNicks) {
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    provider->EnumerateGroups(nullptr);
    EXPECT_TRUE(groups->Requests().empty());
    provider->EnumerateGroups(&iterator);
    provider->EnumerateGroups(&iterator);
    EXPECT_EQ(RequestKinds(), (std::vector<uint16_t>{3})) << "one request while it waits";
    EXPECT_TRUE(iterator.calls.empty()) << "nothing before the answer";

    AnswerWith(SampleGroups());
    EXPECT_EQ(iterator.Take(),
              (std::vector<std::string>{"BeginGroups", "AddGroup 0 我的好友", "AddGroup 1 Family", "AddGroup 2 Work",
                                        "EndGroups", "BeginFriends", "AddFriend 501 1", "AddFriend 502 0",
                                        "AddFriend 502 1", "AddFriend 502 2", "EndFriends"}));

    // A second groups answer changes nothing: the first one is kept.
    AnswerWith(Answer(3, {{9, u"Other"}}, {{900, 1, {9}}}));
    EXPECT_TRUE(iterator.calls.empty());

    // Nicks of friends only, delivered to the last iterator given.
    RecordingIterator later;
    // The groups are known now, so this iterator is served inside the call. It gets the nick block
    // too, empty so far, whereas the delivery that followed the answer ended at EndFriends.
    provider->EnumerateGroups(&later);
    EXPECT_EQ(RequestKinds().size(), 1u) << "known: no request";
    EXPECT_EQ(later.Take().back(), "EndNicks");
    // Pushed as 503, 777, 501 but delivered as 501, 503: the nicks come out in the order of the
    // friend table, and 777 is dropped because it is no friend.
    PushNicks(NickPush({{503, 7, u"Carol"}, {777, 1, u"Stranger"}, {501, 3, u"Ann"}}));
    EXPECT_TRUE(iterator.calls.empty());
    EXPECT_EQ(later.Take(), (std::vector<std::string>{"BeginNicks", "SetFriendNick 501 Ann 3",
                                                      "SetFriendNick 503 Carol 7", "EndNicks"}));
    provider->EnumerateGroups(&later);
    const std::vector<std::string> again = later.Take();
    // 11 calls for groups and friends, then BeginNicks, two nicks and EndNicks: 15 in all, with
    // the nick block starting at index 11.
    ASSERT_EQ(again.size(), 15u) << "groups, friends and the nicks so far";
    EXPECT_EQ(again[11], "BeginNicks");
}

// The picker lets go of itself before it goes; nicks arriving later reach nobody, and another
// iterator's forget leaves the kept one alone.
TEST_F(TelluFriendProviderTest, AForgottenIteratorGetsNoLaterNicks) {
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    provider->EnumerateGroups(&iterator);
    AnswerWith(SampleGroups());
    iterator.Take();
    RecordingIterator other;
    // Forgetting an iterator that is not the kept one, or null, must do nothing; the push below
    // still reaches the first iterator as BeginNicks, one nick and EndNicks.
    provider->ForgetIterator(&other);
    provider->ForgetIterator(nullptr);
    PushNicks(NickPush({{501, 3, u"Ann"}}));
    EXPECT_EQ(iterator.Take().size(), 3u) << "still kept";

    provider->ForgetIterator(&iterator);
    PushNicks(NickPush({{501, 3, u"Ann"}}));
    EXPECT_TRUE(iterator.calls.empty());
    EXPECT_TRUE(other.calls.empty());
    provider->EnumerateGroups(&other);
    // 11 calls for groups and friends and 3 for the nick block, which holds the nick of 501.
    EXPECT_EQ(other.Take().size(), 14u) << "given again, it is served again";
}

TEST_F(TelluFriendProviderTest, ATimedOutGroupsRequestMayBeAskedAgain) {
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    provider->EnumerateGroups(&iterator);
    // True only if a request was waiting. The timeout clears the mark that a groups request is
    // open; without that the next enumeration would wait for an answer that never comes.
    ASSERT_TRUE(groups->TimeOut());
    clock->Advance(0);
    provider->EnumerateGroups(&iterator);
    EXPECT_EQ(RequestKinds(), (std::vector<uint16_t>{3, 3}));
}

TEST_F(TelluFriendProviderTest, NicksBeforeAnyFriendAndLongNicksAreNotTaken) {
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    provider->EnumerateGroups(&iterator);
    // The iterator was given just before, so its silence comes from the empty friend table and not
    // from a missing receiver.
    PushNicks(NickPush({{501, 3, u"Early"}}));
    EXPECT_TRUE(iterator.calls.empty()) << "no friend known yet";
    AnswerWith(SampleGroups());
    iterator.Take();

    PushNicks(NickPush({{501, 3, u"Ann"}}));
    iterator.Take();
    // 40 units or more: the face and the mark are taken, the nick stays.
    PushNicks(NickPush({{501, 4, std::u16string(40, u'x')}, {502, 5, std::u16string(39, u'y')}}));
    EXPECT_EQ(iterator.Take(),
              (std::vector<std::string>{"BeginNicks", "SetFriendNick 501 Ann 4",
                                        "SetFriendNick 502 " + std::string(39, 'y') + " 5", "EndNicks"}));
}

TEST_F(TelluFriendProviderTest, HostileCountsAreKeptWithinTheTablesAndTextsTerminated) {
    ASSERT_TRUE(provider->Initialize(&social.Host()));
    provider->EnumerateGroups(&iterator);

    // 120 groups announced (the record has room for 100), names without terminators, 5000
    // friends announced with membership counts of 200 and -3.
    std::vector<std::pair<uint8_t, std::u16string>> many;
    // A name of 64 units fills its field to the last byte, so the next group's number follows
    // directly and nothing in the record ends the text.
    for (int i = 1; i <= 100; ++i) many.emplace_back(uint8_t(i), std::u16string(64, u'n'));
    std::vector<FriendRow> friends;
    // Friend 0 claims 127 memberships, the most an int8_t can hold, and the rest claim -3. The
    // first must be cut to the 10 a friend entry has room for, the others must count as none.
    for (uint32_t j = 0; j < 1024; ++j) friends.push_back({1000 + j, int8_t(j == 0 ? 127 : -3), {1, 2}});
    std::vector<uint8_t> answer = Answer(3, many, friends, 5000);
    // Written over the finished record because Answer would announce only the 100 rows it was
    // given.
    Put<uint16_t>(answer, 12, 120);
    AnswerWith(answer);

    EXPECT_EQ(provider->GroupCountForTesting(), 100) << "the default group and 99";
    EXPECT_EQ(provider->FriendCountForTesting(), 1024);
    const std::vector<std::string> calls = iterator.Take();
    // BeginGroups and EndGroups, 100 groups, BeginFriends and EndFriends, 10 memberships of friend
    // 0: 114 calls. The default group is at index 1, so server group 1 is at index 2 and group 99
    // at index 100.
    ASSERT_EQ(calls.size(), 2u + 100 + 2 + 10) << "friend 0 in 10 groups, the others in none";
    EXPECT_EQ(calls[2], "AddGroup 1 " + std::string(63, 'n')) << "terminated within its 64 units";
    EXPECT_EQ(calls[100], "AddGroup 99 " + std::string(63, 'n'));

    // A nick push announcing more entries than the record holds, and a nick filling its room.
    std::vector<uint8_t> push = NickPush({{1000, 1, std::u16string(43, u'z')}, {1001, 2, u"Bo"}}, 32767);
    PushNicks(push);
    EXPECT_EQ(iterator.Take(),
              (std::vector<std::string>{"BeginNicks", "SetFriendNick 1000  1", "SetFriendNick 1001 Bo 2", "EndNicks"}));

    // The plain list is bounded the same way.
    AnswerWith(Answer(0, {}, friends, -1));
    EXPECT_EQ(provider->GetFriendCount(), 1024);
}

// Code built against these interfaces calls by position in the table, so a virtual function
// inserted or moved would send its calls to the wrong one. Slots 0 to 4 of the provider interface
// come from its bases, while the iterator interface starts at 0.
TEST(TelluFriendProviderSlots, OperationsSitInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    using testkit::SlotOf;
    EXPECT_EQ(SlotOf(&ISNSTelluFriendProvider::Initialize), 5);
    EXPECT_EQ(SlotOf(&ISNSTelluFriendProvider::Finalize), 6);
    EXPECT_EQ(SlotOf(&ISNSTelluFriendProvider::GetFriendCount), 7);
    EXPECT_EQ(SlotOf(&ISNSTelluFriendProvider::GetFriends), 8);
    EXPECT_EQ(SlotOf(&ISNSTelluFriendProvider::EnumerateGroups), 9);
    EXPECT_EQ(SlotOf(&ISNSTelluFriendProvider::ForgetIterator), 10);
    EXPECT_EQ(SlotOf(&ITelluFriendGroupIterator::BeginGroups), 0);
    EXPECT_EQ(SlotOf(&ITelluFriendGroupIterator::SetFriendNick), 7);
    EXPECT_EQ(SlotOf(&ITelluFriendGroupIterator::EndNicks), 8);
}

}  // namespace
