/*
 * Drives the client through its public interface against a fake social host, item data manager and
 * login service, on a clock that moves only when a test moves it. The fixture replaces the handler
 * factories so that it can reach each handler the client creates, feed it answers and read the
 * requests it was given. What the client reports comes back through a recording sink as an ordered
 * list of short strings. Each test starts the client, delivers answers or advances time, compares
 * the list and then calls Finish, which has to happen before the fixture's leak check.
 */
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ownplayer/records/BaseIdentoInfo.h"
#include "ownplayer/records/RegionInfo.h"
#include "ownplayer/records/TelluBaseUserInfo.h"
#include "platform/hallsvc/CDataManagerStandIn.h"
#include "platform/hallsvc/CItemDataManagerStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CProfileTextStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/hallsvc/PersonalResourceHandlers.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/Wendrop.h"

namespace {

constexpr uint32_t kUin = 10001;

// Turns each callback into a string of its name and value, so one comparison checks which events
// came, in what order and how often. An unexpected extra event fails the test as surely as a
// missing one.
struct RecordingSink : IPersonalResourceServerInfoManagerEvent {
    std::vector<std::string> events;
    uint32_t lastSaveMask = 0;
    bool lastSaveAnswerNull = false;
    BaseIdentoInfo lastDetail;
    virtual ~RecordingSink() = default;
    int32_t IsValid() override { return 1; }
    void OnStateValue(uint32_t v) override { events.push_back("state " + std::to_string(v)); }
    void OnDetailIdento(uint32_t result, const BaseIdentoInfo* record) override {
        events.push_back("detail " + std::to_string(result));
        // The bytes are copied so that a test can look at the record after the callback has
        // returned. A null record leaves the earlier copy in place.
        if (record) std::memcpy(lastDetail.data(), record->data(), BaseIdentoInfo::kSize);
    }
    void OnResourceInfoUpdated() override { events.push_back("items"); }
    void OnBaseInfo() override { events.push_back("baseinfo"); }
    void OnSaveAvatarInfo(uint32_t result, uint32_t mask, const AvatarChangeAnswer* answer) override {
        events.push_back("save " + std::to_string(result));
        // Mask and null answer are kept apart from the string, since only the save tests look at
        // them; they hold the values of the latest save.
        lastSaveMask = mask;
        lastSaveAnswerNull = answer == nullptr;
    }
    void OnResourceResult(uint32_t result) override { events.push_back("create " + std::to_string(result)); }
    void OnResourceInfoNotified(uint32_t sex) override { events.push_back("sex " + std::to_string(sex)); }
    void OnSystemMessages(const void*, uint32_t length) override {
        events.push_back("sysmsg " + std::to_string(length));
    }
    void OnOnlineState(uint32_t v) override { events.push_back("online " + std::to_string(v)); }
};

// Returns a copy, so a later change to the record does not reach the service that was given the
// bytes. The sex test therefore sets the base data again for each case.
std::vector<uint8_t> Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + size);
}

class PersonalResourceClientTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        hallsvc::RegisterPersonalResourceHandlers();
        // Keep every handler the factory makes, by class id.
        for (uint32_t id :
             {wendrop::kGetAllProfileClassId, wendrop::kListUserItemClassId, wendrop::kRequestAvatarProfileClassId,
              wendrop::kGetBaseIdentoClassId, wendrop::kCreateAvatarProfileClassId, wendrop::kSystemMessageClassId}) {
            // Registered after RegisterPersonalResourceHandlers so that these factories are the
            // ones used. The id is captured by value because the loop variable is gone by the time
            // a handler is made.
            wendrop::RegisterHandlerClass(wendrop::kWendropModule, id, [this, id](IObject*) -> IObject* {
                IObject* made = MakeById(id);
                // Does not own the handler: the client releases it, so the entry must not be used
                // after Finish. A second Start overwrites it with the new handler.
                handlers[id] = made;
                return made;
            });
        }
        login.Set<LoginInfo::Uin>(kUin);
        base.Set<TelluBaseUserInfo::Uin>(kUin);
        loginService.SetLoginInfo(Bytes(login.data(), login.size()));
        loginService.SetBaseUserInfo(Bytes(base.data(), base.size()));
        Hall().Objects().RegisterGlobalObject(kLoginGlobalId, &loginService);
        Hall().Objects().RegisterGlobalObject(kDataManagerGlobalId, &dataManager);
        Hall().Objects().RegisterGlobalObject(kItemDataManagerGlobalId, &itemData);
        Hall().Objects().RegisterGlobalObject(kProfileTextServiceGlobalId, &texts);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &sns);
        // The save handler is not made by a factory but found by this name in the social host, so
        // it has to be there before a client registers its handlers.
        sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", &saveHandler);
        RegisterModuleClass<CPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
        EnableLogging();
    }
    void TearDown() override {
        HallTest::TearDown();
        // Runs after the base class has torn down and fails if a handler is still alive. The
        // fixture does not release the client itself, so a test that forgets Finish is caught
        // here.
        EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
    }
    static IObject* MakeById(uint32_t id) {
        using namespace hallsvc;
        switch (id) {
            case wendrop::kGetAllProfileClassId:
                return new CGetAllProfileHandler;
            case wendrop::kListUserItemClassId:
                return new CListUserItemHandler;
            case wendrop::kRequestAvatarProfileClassId:
                return new CRequestAvatarProfileHandler;
            case wendrop::kGetBaseIdentoClassId:
                return new CGetBaseIdentoHandler;
            case wendrop::kCreateAvatarProfileClassId:
                return new CCreateAvatarProfileHandler;
            // Takes the sixth id, the system message class. An id added to the loop in SetUp
            // without its own case would also end up here.
            default:
                return new CSystemMessageHandler;
        }
    }
    template <class T>
    T* Handler(uint32_t id) {
        // Gives null when the class was never created, since the map then adds an empty entry, and
        // also when the handler is of another type.
        return dynamic_cast<T*>(handlers[id]);
    }

    IPersonalResourceServerInfoManager* Start() {
        client = Create<IPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
        EXPECT_NE(client, nullptr);
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return
        // void.
        EXPECT_TRUE(client->Initialize(&login, &sink));
        return client;
    }
    // Enough after Start alone: the sink is attached to the handler during Initialize, so an
    // answer arrives even if RegisterProtocolHandlers was not called.
    void DeliverDetail(const BaseIdentoInfo& record) {
        Handler<hallsvc::CGetBaseIdentoHandler>(wendrop::kGetBaseIdentoClassId)
            ->Answer([&](IGetBaseIdentoProtocolEvent& e) { e.OnResponseGetBaseIdento(&record); });
        // Runs the queued work before returning, while the record the lambda refers to is still
        // alive.
        clock->RunPending();
    }
    void DeliverProfile(const AvatarProfileInfo& record) {
        Handler<hallsvc::CRequestAvatarProfileHandler>(wendrop::kRequestAvatarProfileClassId)
            ->Answer([&](IRequestAvatarProfileProtocolEvent& e) { e.OnResponse(&record); });
        clock->RunPending();
    }
    // Answers through the shared handler, which the client hears only after
    // RegisterProtocolHandlers, so tests that use this call that first.
    void DeliverSave(const AvatarChangeAnswer& answer) {
        saveHandler.Answer([&](ISaveAvatarProfileProtocolEvent& e) { e.OnResponseSaveAvatar(&answer); });
        clock->RunPending();
    }

    // Must stay ahead of clock, which takes its address from this member while the fixture is
    // being built.
    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    LoginInfo login;
    TelluBaseUserInfo base;
    hallsvc::CLoginStandIn loginService;
    hallsvc::CDataManagerStandIn dataManager;
    hallsvc::CItemDataManagerStandIn itemData;
    hallsvc::CProfileTextStandIn texts;
    hallsvc::CSNSSystemStandIn sns;
    hallsvc::CSaveAvatarProfileHandler saveHandler;
    std::map<uint32_t, IObject*> handlers;
    RecordingSink sink;
    IPersonalResourceServerInfoManager* client = nullptr;

    // Releases the client inside the test body, so that tests can check what its release leaves
    // behind. Clearing the pointer keeps it from being used again.
    void Finish() {
        Release(client);
        client = nullptr;
    }
};

TEST_F(PersonalResourceClientTest, StartsWithSixHandlersAndInsertsFiveIntoTheSocialHost) {
    Start();
    EXPECT_EQ(handlers.size(), 6u);
    ASSERT_TRUE(client->RegisterProtocolHandlers());
    EXPECT_EQ(sns.Host().HandlerCount(), 5u);
    // The sixth handler, for system messages, is created but stays out of the social host, hence
    // five and not six.
    EXPECT_FALSE(sns.Host().Has(dynamic_cast<IQuilletProtocolHandler*>(handlers[wendrop::kSystemMessageClassId])));
    EXPECT_EQ(Handler<hallsvc::CRequestAvatarProfileHandler>(wendrop::kRequestAvatarProfileClassId)->TextService(),
              &texts);

    ASSERT_TRUE(client->RequestDetailIdento());
    auto* whole = Handler<hallsvc::CGetAllProfileHandler>(wendrop::kGetAllProfileClassId);
    ASSERT_EQ(whole->Requests().size(), 1u);
    const auto& request = whole->Requests()[0];
    EXPECT_EQ(request.timeoutMilliseconds, 6000u);
    uint32_t words[6];
    // Six 32-bit words, 24 bytes in all. Checking the size first keeps the copy below inside the
    // request.
    ASSERT_EQ(request.bytes.size(), sizeof words);
    std::memcpy(words, request.bytes.data(), sizeof words);
    // The second word is the clock's wall time, which is predictable because nothing has advanced
    // the clock yet.
    const uint32_t expected[6] = {kUin, static_cast<uint32_t>(tessaly2::ManualClock::kDefaultWallTime), 3, 0, 1, 1};
    EXPECT_EQ(std::vector<uint32_t>(words, words + 6), std::vector<uint32_t>(expected, expected + 6));
    Finish();
    EXPECT_EQ(sns.Host().HandlerCount(), 0u);  // out of the host before they are released
}

TEST_F(PersonalResourceClientTest, FailedHandlerCreationReleasesWhatWasMadeAndAnswersFalse) {
    // Only the creation of this one class fails, so other handlers can already exist when
    // Initialize gives up.
    wendrop::FailNextCreations(wendrop::kWendropModule, wendrop::kCreateAvatarProfileClassId, 1);
    client = Create<IPersonalResourceServerInfoManager>(kPersonalResourceClientClassId);
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->Initialize(&login, &sink));
    // Checked while the client is still alive: the clean-up has to come from the failing
    // Initialize, not from the destructor.
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());
    EXPECT_FALSE(client->Initialize(nullptr, &sink));
    Finish();
}

TEST_F(PersonalResourceClientTest, WholeProfileIsResentOnceAndTheWatchdogOnlyLogs) {
    Start();
    client->RegisterProtocolHandlers();
    client->RequestDetailIdento();
    auto* whole = Handler<hallsvc::CGetAllProfileHandler>(wendrop::kGetAllProfileClassId);
    // Reaches the 6000 ms request time-out exactly. The budget of 1 drops to 0, which is the
    // number in the log line, and a second request goes out.
    clock->Advance(6000);
    EXPECT_EQ(whole->Requests().size(), 2u);
    EXPECT_TRUE(Logged(u"ReSend the 177 protocol request, the resend num is 0"));
    // The resent request times out as well, at 12000 ms in total, and with the budget used up the
    // count stays at 2.
    clock->Advance(6000);
    EXPECT_EQ(whole->Requests().size(), 2u);
    // Takes the clock to 62000 ms, past the 50000 ms watchdog. No answer was delivered, so each of
    // the three states is logged as missing, and the sink still hears nothing.
    clock->Advance(50000);
    EXPECT_TRUE(Logged(u"Get BaseSelf Info ID:159 not response"));
    EXPECT_TRUE(Logged(u"List UserItem State ID:227 not response"));
    EXPECT_TRUE(Logged(u"Request Avatar ID: 167 not Response"));
    EXPECT_TRUE(sink.events.empty());
    Finish();
}

TEST_F(PersonalResourceClientTest, OnlyTheFirstSuccessfulDetailIsDeliveredButEveryOneSetsTheState) {
    Start();
    BaseIdentoInfo failed;
    failed.Set<BaseIdentoInfo::SizeWord>(17088);
    // A non-zero result raises no event and does not use up the single delivery, so the next good
    // record still counts as the first.
    failed.Set<BaseIdentoInfo::Result>(3);
    DeliverDetail(failed);
    EXPECT_TRUE(sink.events.empty());

    BaseIdentoInfo ok;
    ok.Set<BaseIdentoInfo::SizeWord>(17088);
    ok.Set<BaseIdentoInfo::StateValue>(7);
    ok.Set<BaseIdentoInfo::NewbieWord>(0xFFFFFFFFu);
    DeliverDetail(ok);
    DeliverDetail(ok);
    // The first good record gives both events, the second only the state value.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"detail 0", "state 7", "state 7"}));
    // The all-ones newbie word ends up as 1 in the data manager, not as its raw value.
    EXPECT_EQ(dataManager.GetValue(u"DATAMANAGER_AM_I_NEWBIE"), 1u);
    Finish();
}

TEST_F(PersonalResourceClientTest, RefreshTimeOutReportsAnEmptyRecord) {
    Start();
    client->RequestRefreshMoney();
    auto* detail = Handler<hallsvc::CGetBaseIdentoHandler>(wendrop::kGetBaseIdentoClassId);
    // Refreshing sends its own request for the detail record, separate from the whole-profile one,
    // with the account number as its first argument.
    ASSERT_EQ(detail->Requests().size(), 1u);
    EXPECT_EQ(detail->Requests()[0].arguments[0], kUin);
    // An answer refused for its counts is taken as not arrived: the time-out still reports.
    BaseIdentoInfo refused;
    refused.Set<BaseIdentoInfo::SizeWord>(17088);
    // 0x7FFF is 32767 entries, more than the record can hold.
    refused.Set<BaseIdentoInfo::ItemCount>(0x7FFF);
    DeliverDetail(refused);
    // The refused answer must not stop the refresh timer either, or the caller would never hear
    // how the request ended.
    EXPECT_TRUE(sink.events.empty());
    clock->Advance(50000);
    // 65537 is 0x10001, the same result that a save or a creation reports on time-out. The record
    // that comes with it is an empty one.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"detail 65537"}));
    EXPECT_FALSE(sink.lastDetail.HasArrived());
    Finish();
}

TEST_F(PersonalResourceClientTest, SexIsSettledFromTheProfileOrTheLoginData) {
    struct Case {
        uint8_t baseFlag;
        int32_t profileSex;
        int expected;
    };
    // In {2, 1, 1} the profile's 1 beats the login flag 2; in {2, 0, 2} the profile has no usable
    // value and the flag decides; in {0, 9, 1} neither gives 1 or 2, so the answer is 1.
    const Case cases[] = {{0, 0, 1}, {2, 0, 2}, {0, 2, 2}, {2, 1, 1}, {0, 9, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        base.Set<TelluBaseUserInfo::FlagByte>(c.baseFlag);
        // Has to come before Start, because GetSex follows this flag as soon as Initialize has
        // returned, before a profile arrives.
        loginService.SetBaseUserInfo(Bytes(base.data(), base.size()));
        sink.events.clear();
        Start();
        EXPECT_EQ(client->GetSex(), c.baseFlag == 2 ? 2 : 1);
        AvatarProfileInfo profile;
        profile.Set<AvatarProfileInfo::Sex>(c.profileSex);
        DeliverProfile(profile);
        EXPECT_EQ(client->GetSex(), c.expected) << int(c.baseFlag) << " " << c.profileSex;
        const AvatarProfileInfo* kept = nullptr;
        ASSERT_EQ(client->GetAvatarProfile(&kept), 1);
        // The settled value is also written into the kept profile, so a delivered 9 reads back as
        // 1.
        EXPECT_EQ(kept->Get<AvatarProfileInfo::Sex>(), c.expected);
        EXPECT_EQ(sink.events, (std::vector<std::string>{"sex " + std::to_string(c.expected), "baseinfo"}));
        Finish();
    }
}

TEST_F(PersonalResourceClientTest, WornItemsOfTheOtherSexAreReplaced) {
    Start();
    AvatarProfileInfo profile;
    profile.Set<AvatarProfileInfo::Sex>(1);
    profile.Set<AvatarProfileInfo::WornCount>(3);
    const uint32_t ids[3] = {501, 502, 503};
    // Worn entries are 8 bytes apart from offset 20 with the id in the first four, so the ids go
    // to offsets 20, 28 and 36.
    for (int i = 0; i < 3; ++i) std::memcpy(profile.data() + 20 + i * 8, &ids[i], 4);
    DeliverProfile(profile);
    ASSERT_EQ(itemData.Queries().size(), 1u);
    EXPECT_EQ(itemData.Queries()[0].text, u"itemid=501|itemid=502|itemid=503");
    // The second number of each entry is compared with the profile's sex, here 1. Item 502 carries
    // 2 and does not fit; 0 and 1 both do.
    const ItemQueryEntry answer[3] = {{501, 0}, {502, 2}, {503, 1}};
    // A cookie one too high belongs to no open query, so the same items change nothing.
    itemData.Queries()[0].sink->OnItemQueryResponse(itemData.Queries()[0].cookie + 1, 0, 0, 3, answer);  // not ours
    EXPECT_EQ(itemData.ReplaceCalls(), 0);
    itemData.Queries()[0].sink->OnItemQueryResponse(itemData.Queries()[0].cookie, 0, 0, 3, answer);
    EXPECT_TRUE(itemData.Queries()[0].closed);
    // 502 is left out of the list handed over, and the order of the others is kept.
    EXPECT_EQ(itemData.Replaced(), (std::vector<uint32_t>{501, 503}));

    // Zero leaves nothing to ask about and 257 is refused, so the number of queries stays at 1.
    for (uint16_t count : {uint16_t(0), uint16_t(257)}) {
        profile.Set<AvatarProfileInfo::WornCount>(count);
        DeliverProfile(profile);
    }
    EXPECT_EQ(itemData.Queries().size(), 1u);
    Finish();
}

TEST_F(PersonalResourceClientTest, AProfileClaimingMoreWornItemsThanItHoldsChangesNothing) {
    Start();
    AvatarProfileInfo good;
    good.Set<AvatarProfileInfo::Sex>(2);
    good.SetText<AvatarProfileInfo::NickName>(u"Kept");
    DeliverProfile(good);
    // Drops the events of the good profile, so that the empty list below speaks only for the two
    // refused ones.
    sink.events.clear();
    // One step past what the record holds, and the largest value the 16-bit count can carry.
    for (uint16_t count : {uint16_t(257), uint16_t(0xFFFF)}) {
        AvatarProfileInfo hostile;
        hostile.Set<AvatarProfileInfo::Sex>(1);
        hostile.Set<AvatarProfileInfo::WornCount>(count);
        hostile.SetText<AvatarProfileInfo::NickName>(u"Hostile");
        DeliverProfile(hostile);
    }
    EXPECT_TRUE(Logged(u"answer dropped"));
    EXPECT_TRUE(sink.events.empty());
    const AvatarProfileInfo* kept = nullptr;
    ASSERT_EQ(client->GetAvatarProfile(&kept), 1);
    EXPECT_EQ(kept->GetText<AvatarProfileInfo::NickName>(), u"Kept");
    // Still 2, although both refused records said 1: the sex is not taken over before the count
    // has been checked.
    EXPECT_EQ(client->GetSex(), 2);
    Finish();
}

TEST_F(PersonalResourceClientTest, ItemListReportsOnlineStateAndRefusesCountsItCannotHold) {
    Start();
    EXPECT_EQ(client->GetUserItemList(nullptr), 0);
    UserItemList list;
    list.Set<UserItemList::EntryCount>(3);
    // Only the first row has both 202 and 0xFFFFFFFF. The second differs in its third word and the
    // third in its first, so the online state must be 5, not 6 or 8.
    const uint32_t entries[3][5] = {{202, 5, 0xFFFFFFFFu, 0, 0}, {202, 6, 100, 0, 0}, {7, 8, 0xFFFFFFFFu, 0, 0}};
    std::memcpy(list.data() + UserItemList::kEntriesOffset, entries, sizeof entries);
    auto* handler = Handler<hallsvc::CListUserItemHandler>(wendrop::kListUserItemClassId);
    handler->Answer([&](IListUserItemProtocolHandlerEvent& e) { e.OnResponse(&list); });
    clock->RunPending();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"online 5", "items"}));
    const UserItemList* kept = nullptr;
    ASSERT_EQ(client->GetUserItemList(&kept), 1);
    EXPECT_EQ(kept->Get<UserItemList::EntryCount>(), 3);

    // A copy of the good list with only the count changed, so the count alone causes the refusal.
    UserItemList hostile = list;
    hostile.Set<UserItemList::EntryCount>(300);
    handler->Answer([&](IListUserItemProtocolHandlerEvent& e) { e.OnResponse(&hostile); });
    clock->RunPending();
    // Still the two events from the good list.
    EXPECT_EQ(sink.events.size(), 2u);
    ASSERT_EQ(client->GetUserItemList(&kept), 1);
    EXPECT_EQ(kept->Get<UserItemList::EntryCount>(), 3);

    UserItemList failed;
    failed.Set<UserItemList::Result>(1);
    handler->Answer([&](IListUserItemProtocolHandlerEvent& e) { e.OnResponse(&failed); });
    clock->RunPending();
    // A failure reported by the server is treated differently from a refused count: the earlier
    // list is no longer handed out, and the pointer is set to null.
    EXPECT_EQ(client->GetUserItemList(&kept), -1);
    EXPECT_EQ(kept, nullptr);
    Finish();
}

TEST_F(PersonalResourceClientTest, SaveAnswersOfOtherSourcesAreIgnoredAndTheTimeOutReportsTheMask) {
    Start();
    client->RegisterProtocolHandlers();
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyNickName);
    client->SaveAvatarInfo(&change);
    ASSERT_EQ(saveHandler.Requests().size(), 1u);
    // The client marks its own request at this byte; the marker coming back in an answer shows
    // whose save it belongs to.
    EXPECT_EQ(saveHandler.Requests()[0].bytes[1972], 'P');
    AvatarChangeAnswer foreign;
    foreign.Set<AvatarChangeAnswer::SourceMarker>('X');
    DeliverSave(foreign);
    EXPECT_TRUE(sink.events.empty());
    // The foreign answer left the guard timer running, so the full 50000 ms still end in a
    // time-out.
    clock->Advance(50000);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"save 65537"}));
    EXPECT_EQ(sink.lastSaveMask, ChangeAvatarInfo::kModifyNickName);
    EXPECT_TRUE(sink.lastSaveAnswerNull);
    Finish();
}

TEST_F(PersonalResourceClientTest, SaveAnswerUpdatesTheProfileButNeverItsKeptBlock) {
    Start();
    client->RegisterProtocolHandlers();
    AvatarProfileInfo profile;
    profile.Set<AvatarProfileInfo::Sex>(1);
    // This word and the block below are filled with recognisable values that no save answer
    // carries, so an overwrite during the merge would show.
    profile.Set<AvatarProfileInfo::KeptWord>(0x1234);
    std::memset(profile.data() + AvatarProfileInfo::kKeptBlockOffset, 0xAB, AvatarProfileInfo::kKeptBlockSize);
    DeliverProfile(profile);
    // Has to be in place before the answer arrives, because the answer holds only the city id 77
    // and the name is looked up while it is applied.
    texts.SetText(IProfileTextService::City, 77, u"Harbour");

    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(0x100 | 0x10 | 0x4);
    // Asks for bit 27, while the answer below comes back with 0 in the same word.
    change.Set<ChangeAvatarInfo::PhotoWord>(1u << 27);
    client->SaveAvatarInfo(&change);
    AvatarChangeAnswer answer;
    answer.Set<AvatarChangeAnswer::SourceMarker>('P');
    answer.Set<AvatarChangeAnswer::ModifyFlags>(0x100 | 0x10 | 0x4);
    answer.Set<AvatarChangeAnswer::PhotoWord>(0);  // the server did not take the photo setting
    answer.Set<AvatarChangeAnswer::Sex>(2);
    answer.Set<AvatarChangeAnswer::CityId>(77);
    answer.Set<AvatarChangeAnswer::RegionFlags>(3);
    answer.SetText<AvatarChangeAnswer::NickName>(u"Newnick");
    sink.events.clear();
    DeliverSave(answer);
    // The new sex is announced before the save result, so the profile is already up to date when
    // the sink hears that the save ended.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"sex 2", "save 65553"}));
    const AvatarProfileInfo* kept = nullptr;
    ASSERT_EQ(client->GetAvatarProfile(&kept), 1);
    EXPECT_EQ(kept->Get<AvatarProfileInfo::KeptWord>(), 0x1234);
    // Samples one byte inside the block, not its edge, to show that the merge did not run across
    // it.
    EXPECT_EQ(kept->data()[AvatarProfileInfo::kKeptBlockOffset + 100], 0xAB);
    EXPECT_EQ(kept->Get<AvatarProfileInfo::Sex>(), 2);
    EXPECT_EQ(kept->GetText<AvatarProfileInfo::NickName>(), u"Newnick");
    RegionInfo region;
    std::memcpy(region.data(), kept->data() + AvatarProfileInfo::kRegionOffset, RegionInfo::kSize);
    EXPECT_EQ(region.GetText<RegionInfo::Text3>(), u"Harbour");
    EXPECT_TRUE(region.IsValid());
    Finish();
}

TEST_F(PersonalResourceClientTest, WithoutASharedSaveHandlerNothingIsSentAndTheSaveFailsAtOnce) {
    // Done before Start, so the client finds no handler under this name when it registers.
    sns.Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", nullptr);
    Start();
    client->RegisterProtocolHandlers();
    ChangeAvatarInfo change;
    change.Set<ChangeAvatarInfo::ModifyMask>(ChangeAvatarInfo::kModifyAge);
    client->SaveAvatarInfo(&change);
    // Checked without moving the clock: the failure is reported within SaveAvatarInfo itself.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"save 65540"}));
    EXPECT_EQ(sink.lastSaveMask, ChangeAvatarInfo::kModifyAge);
    EXPECT_TRUE(sink.lastSaveAnswerNull);
    // No guard timer was started, so no time-out follows.
    clock->Advance(60000);
    EXPECT_EQ(sink.events.size(), 1u);
    // The caller's record was not marked, since nothing was sent.
    EXPECT_EQ(change.Get<ChangeAvatarInfo::SourceMarker>(), 0);
    EXPECT_TRUE(saveHandler.Requests().empty());
    Finish();
}

TEST_F(PersonalResourceClientTest, TheSharedSaveHandlerIsNotTouchedAtTheEndOnceTheSocialSystemIsGone) {
    auto social = std::make_unique<hallsvc::CSNSSystemStandIn>();
    auto shared = std::make_unique<hallsvc::CSaveAvatarProfileHandler>();
    social->Host().SetCommonHandler(u"QUILLET_REQUEST_SAVEAVATAR_PROTOCOL", shared.get());
    // The fixture's own social system holds this id already, so it is taken out before the local
    // one goes in.
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, social.get());
    Start();
    ASSERT_TRUE(client->RegisterProtocolHandlers());
    ChangeAvatarInfo change;
    client->SaveAvatarInfo(&change);
    ASSERT_EQ(shared->Requests().size(), 1u);
    // The hall releases the social system and the handlers of its host before the client.
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    // The host still refers to this handler by a plain pointer, but by now the social system is no
    // longer handed out, which is what tells the client to leave both alone.
    shared.reset();
    social.reset();
    // No expectation follows: the check is that releasing the client does not reach into the
    // destroyed host or handler, neither to remove the five inserted handlers nor to detach the
    // save sink.
    Finish();
}

TEST_F(PersonalResourceClientTest, CreationAnswerAndTimeOut) {
    Start();
    CreateAvatarInfo record;
    client->CreateAvatarInfo(&record);
    auto* create = Handler<hallsvc::CCreateAvatarProfileHandler>(wendrop::kCreateAvatarProfileClassId);
    ASSERT_EQ(create->Requests().size(), 1u);
    EXPECT_EQ(create->Requests()[0].bytes.size(), 1236u);
    AvatarChangeAnswer answer;
    answer.Set<AvatarChangeAnswer::Result>(0);
    create->Answer([&](ICreateAvatarProfileProtocolEvent& e) { e.OnResponseCreateAvatar(&answer); });
    clock->RunPending();
    // The answer stopped the creation timer, so these 50000 ms pass without an event. If it still
    // ran, a time-out would stand between the two expected entries.
    clock->Advance(50000);
    // The same client can create again after an answer; this request stays unanswered and so ends
    // in 65537.
    client->CreateAvatarInfo(&record);
    clock->Advance(50000);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"create 0", "create 65537"}));
    Finish();
}

}  // namespace
