#include "social/avatar/CGetOthersAvartarFromSvr.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/QuickGameAvatarHandlers.h"
#include "platform/wendrop/Wendrop.h"
#include "social/testing/ProxyTest.h"

namespace {

constexpr uint32_t kFriend = 20002;
constexpr uint32_t kOther = 30003;
// Set as the wall time in SetUp, so the second word of a request is a fixed value to compare with.
constexpr uint32_t kNow = 1700000000;

// Turns each event into a string, so one vector shows both content and order. The pointers are
// kept as well, to check that the cache hands out the very block the listener was given.
class Listener final : public IEventImpl<IGetOthersAvartarFromSvrEvent> {
public:
    void OnResponseAvatarProfile(const AvatarProfileInfo* profile) override {
        profiles.push_back(profile);
        events.push_back("profile " + std::to_string(profile->Get<AvatarProfileInfo::Uin>()) + " " +
                         std::to_string(profile->Get<AvatarProfileInfo::Age>()));
    }
    void OnResponseAvatarProfileFail(uint32_t uin, uint32_t result) override {
        events.push_back("fail " + std::to_string(uin) + " " + std::to_string(result));
    }
    std::vector<std::string> events;
    std::vector<const AvatarProfileInfo*> profiles;
};

// Builds an answer of zeros with the result at 0, the responder at 4, the profile's UIN at 8 and
// the age at 9336. The default size is a whole profile record; a smaller one gives a cut-off
// answer.
std::vector<uint8_t> Answer(uint32_t result, uint32_t responder, uint32_t profileUin, int16_t age = 20,
                            size_t size = 9400) {
    std::vector<uint8_t> bytes(size, 0);
    auto put = [&](size_t offset, auto value) {
        // The width written follows the argument's type: four bytes for a uint32_t, two for the
        // age. A field that would run past the end is skipped; at 9399 bytes the age still fits,
        // since it ends at 9338.
        if (offset + sizeof value <= bytes.size()) std::memcpy(bytes.data() + offset, &value, sizeof value);
    };
    put(0, result);
    put(4, responder);
    put(8, profileUin);
    put(9336, age);
    return bytes;
}

// Has no behaviour of its own: the test only looks for its address in the handler.
class ProfileTextService final : public testkit::FakeObject<IObject, 0x30011> {};

class GetOthersAvartarTest : public socialtesting::ProxyTest<CGetOthersAvartarFromSvr, Listener> {
protected:
    void SetUp() override {
        ProxyTest::SetUp();
        EnableLogging();
        wendrop::RegisterQuickGameAvatarHandlers();
        // Must be registered before Initialize, which fails without the social system.
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        network.Clock().SetWallTime(kNow);
    }
    void TearDown() override {
        // The proxy stops while the social system is still registered, because its handler leaves
        // the host only as long as that system hands the host out.
        Stop();
        Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
        ProxyTest::TearDown();
    }

    // The config is loaded before the proxy is created, so Initialize finds its values. The
    // handler is fetched last, as it exists only once Initialize has made it.
    void Start(std::u16string_view config = u"") {
        LoadConfig(config);
        ASSERT_TRUE(CreateProxy());
        ASSERT_TRUE(proxy->Initialize());
        handler = Newest<wendrop::COthersAvatarHandler>(kRequestOthersAvatarProfileClassId);
        ASSERT_NE(handler, nullptr);
    }
    void Stop() {
        ProxyTest::Stop();
        // The handler is released along with the proxy, so the pointer must not outlive it.
        handler = nullptr;
    }
    void Deliver(const std::vector<uint8_t>& bytes) {
        handler->AnswerRecord(bytes);
        // Advancing by zero delivers what is already due without bringing any time-out nearer.
        network.Clock().Advance(0);
    }
    size_t Sent() const { return handler->Requests().size(); }

    hallsvc::CSNSSystemStandIn social;
    wendrop::COthersAvatarHandler* handler = nullptr;
};

// Takes the causes of failure in turn on one proxy: no handler, no social system, a host that
// refuses. Finalize must cope with what those attempts left behind.
TEST_F(GetOthersAvartarTest, InitializeNeedsTheHandlerAndTheSocialSystemsHost) {
    proxy = Create<CGetOthersAvartarFromSvr>(kGetOthersAvartarFromSvrClassId);
    wendrop::FailNextCreations(wendrop::kWendropModule, kRequestOthersAvatarProfileClassId, 1);
    EXPECT_FALSE(proxy->Initialize());
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    EXPECT_FALSE(proxy->Initialize());
    Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
    social.Host().RefuseInserts(true);
    EXPECT_FALSE(proxy->Initialize());
    social.Host().RefuseInserts(false);
    proxy->Finalize();
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
    Release(proxy);
    proxy = nullptr;

    ProfileTextService texts;
    // Registered only around Start, so the handler has to pick the service up while it is being
    // set up. The later comparison reads the pointer it kept.
    Hall().Objects().RegisterGlobalObject(0x30011, &texts);
    // Sets the connect time-out only; the log must then show 4 from the config and the default 3
    // for the fail count.
    Start(u"[SNSSystem]\nRequestOthersAvartarConnectTimeout=4\n");
    Hall().Objects().UnregisterGlobalObject(0x30011);
    EXPECT_EQ(handler->ProfileTextService(), &texts);
    EXPECT_TRUE(social.Host().Has(handler));
    EXPECT_TRUE(Logged(u"[SNSSystem].RequestOthersAvartarConnectTimeout = 4"));
    EXPECT_TRUE(Logged(u"[SNSSystem].MaxRequestOthersAvartarConnectFailTimes = 3"));
    proxy->Finalize();
    EXPECT_EQ(social.Host().HandlerCount(), 0u);
    EXPECT_TRUE(wendrop::OutstandingClassIds().empty());  // torn down and released
}

// Follows one UIN from the first ask to Finalize. UIN 0 is turned away without a request, so three
// calls leave one request sent.
TEST_F(GetOthersAvartarTest, AProfileIsAskedForOnceAndThenAnsweredFromTheCache) {
    Start();
    EXPECT_EQ(proxy->GetOthersAvartarInfo(0), nullptr);
    EXPECT_EQ(proxy->GetOthersAvartarInfo(kFriend), nullptr);
    EXPECT_EQ(proxy->GetOthersAvartarInfo(kFriend), nullptr);  // pending: no second request
    ASSERT_EQ(Sent(), 1u);
    // The request is twelve bytes: the UIN, the wall time and a last word of 1.
    const std::vector<uint8_t> expected = [] {
        std::vector<uint8_t> bytes(12, 0);
        const uint32_t words[] = {kFriend, kNow, 1};
        std::memcpy(bytes.data(), words, sizeof words);
        return bytes;
    }();
    EXPECT_EQ(handler->Requests()[0].bytes, expected);
    EXPECT_EQ(handler->Requests()[0].timeoutMilliseconds, 6000u);

    std::vector<uint8_t> answer = Answer(0, kFriend, kFriend, 33);
    Deliver(answer);
    ASSERT_EQ(listener.events, (std::vector<std::string>{"profile 20002 33"}));
    const AvatarProfileInfo* cached = proxy->GetOthersAvartarInfo(kFriend);
    EXPECT_EQ(cached, listener.profiles[0]);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(cached->bytes.begin(), cached->bytes.end()), answer);  // the whole record
    EXPECT_EQ(Sent(), 1u);
    // The answer also clears the UIN held in the request record.
    EXPECT_EQ(proxy->RequestUinForTesting(), 0u);
    EXPECT_EQ(kelmar2::OutstandingBlockCount(), 1u);  // in a block of the memory factory
    EXPECT_TRUE(Logged(u"【GetOthersAvartarInfo】同步返回玩伴：20002的Avartar信息。"));

    // A second answer for the same player refreshes the block the listeners were given.
    Deliver(Answer(0, kFriend, kFriend, 34));
    // The address and the block count stay the same while the age turns from 33 to 34, so pointers
    // handed out earlier remain usable and show the new data.
    EXPECT_EQ(listener.profiles.back(), cached);
    EXPECT_EQ(cached->Get<AvatarProfileInfo::Age>(), 34);
    EXPECT_EQ(kelmar2::OutstandingBlockCount(), 1u);

    proxy->Finalize();
    // The block behind the cached pointer is freed by now, so nothing below may read through it.
    EXPECT_EQ(kelmar2::OutstandingBlockCount(), 0u);
    EXPECT_TRUE(Logged(u"删除了20002的Avartar对象"));
    EXPECT_EQ(proxy->GetOthersAvartarInfo(kFriend), nullptr);  // the cache went with Finalize
}

// Who is freed depends on the responder's UIN, not on the profile's: the first answer holds
// profile UIN 20002, yet 20002 stays pending.
TEST_F(GetOthersAvartarTest, AFailureFreesOnlyTheRespondingUin) {
    Start();
    (void)proxy->GetOthersAvartarInfo(kFriend);
    Deliver(Answer(5, kOther, kFriend));  // names another responder: the UIN asked for stays pending
    EXPECT_EQ(proxy->PendingForTesting(), (std::vector<uint32_t>{kFriend}));
    Deliver(Answer(0, kFriend, 0));  // found, but for nobody: a failure too
    // The second event carries result 0, so a listener must not read the code alone as success.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"fail 30003 5", "fail 20002 0"}));
    EXPECT_TRUE(proxy->PendingForTesting().empty());
    EXPECT_EQ(proxy->GetOthersAvartarInfo(kFriend), nullptr);
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(proxy->CachedCountForTesting(), 0u);
    EXPECT_TRUE(Logged(u"【OnResponseAvatarProfile】失败了, ResponseUIN:30003, ResultID:5, GameShowUIN:20002"));
}

// With a limit of 6000 ms, kFriend is asked for at 0 and kOther at 3000. Both are pending at 5999,
// and at 6000 only kOther is left.
TEST_F(GetOthersAvartarTest, AnUnansweredRequestGivesItsUinUpAtItsTimeout) {
    Start();
    (void)proxy->GetOthersAvartarInfo(kFriend);
    network.Clock().Advance(3000);
    (void)proxy->GetOthersAvartarInfo(kOther);
    network.Clock().Advance(2999);
    EXPECT_EQ(proxy->PendingForTesting(), (std::vector<uint32_t>{kFriend, kOther}));
    network.Clock().Advance(1);  // the first request times out in the handler
    EXPECT_EQ(proxy->PendingForTesting(), (std::vector<uint32_t>{kOther}));
    EXPECT_EQ(proxy->GetOthersAvartarInfo(kFriend), nullptr);
    EXPECT_EQ(Sent(), 3u);  // asked again
    // The request record holds the latest UIN asked for; this second ask, made at 6000, runs until
    // 12000.
    EXPECT_EQ(proxy->RequestUinForTesting(), kFriend);
    network.Clock().Advance(3000);
    // At 9000 kOther's time is up, while the second ask for kFriend is halfway through.
    EXPECT_EQ(proxy->PendingForTesting(), (std::vector<uint32_t>{kFriend}));
    // A time-out raises no failure event; listeners hear nothing of it.
    EXPECT_TRUE(listener.events.empty());
    network.Clock().Advance(3000);
    EXPECT_TRUE(proxy->PendingForTesting().empty());
    EXPECT_EQ(proxy->RequestUinForTesting(), 0u);
}

TEST_F(GetOthersAvartarTest, NullShortAndUnstorableAnswersAreDropped) {
    Start();
    (void)proxy->GetOthersAvartarInfo(kFriend);
    Deliver({});
    // One byte under the 9400 of a whole record, the largest size that must still be refused.
    Deliver(Answer(0, kFriend, kFriend, 20, 9399));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(Logged(u"an answer of 9399 bytes is too short"));
    // The next answer is well formed, but no block can be had for it: nothing is cached and no
    // event is raised.
    kelmar2::FailNextAllocations(1);
    Deliver(Answer(0, kFriend, kFriend));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(proxy->CachedCountForTesting(), 0u);
    EXPECT_TRUE(proxy->PendingForTesting().empty());  // the answer came: the UIN may be asked for again
}

}  // namespace
