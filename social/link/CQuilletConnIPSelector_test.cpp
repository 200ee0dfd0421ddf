#include "social/link/CQuilletConnIPSelector.h"

#include <boost/make_shared.hpp>
#include <functional>
#include <string>
#include <vector>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/tessaly2/CHostLookUpStandIn.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/RandomSource.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"

namespace {

using Texts = std::vector<std::u16string>;
using tessaly2::CHostLookUpStandIn;

// An IPv4 value in network order, as lookups answer it.
constexpr uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a | b << 8 | c << 16 | d << 24; }

// The listener: the addresses it was given and "fail" for every OnGetIPFail.
struct Recorder final : IEventImpl<IConnectionIPSelectorEvent> {
    Texts events;
    std::function<void()> onFail;
    void OnGetOneIPSucc(const std::u16string* address) override { events.push_back(address ? *address : u"(null)"); }
    void OnGetIPFail() override {
        events.push_back(u"fail");
        if (onFail) onFail();
    }
};

// A lookup the test answers with anything, bad answers included.
class FakeLookUp final : public testkit::FakeProducerObject<IHostLookUp, kHostLookUpClassId> {
public:
    bool Resolve(const char16_t* hostName) override {
        names.emplace_back(hostName);
        return true;
    }
    Texts names;
};

class QuilletConnIPSelectorTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        RegisterModuleClass<CQuilletConnIPSelector>(kQuilletConnIPSelectorClassId);
        AddTeardownCheck([] {
            const size_t live = tessaly2::LiveObjectCount();
            return live ? std::to_string(live) + " Tessaly2 object(s) alive" : std::string();
        });
        selector = MakeSelector(listener);
        ASSERT_NE(selector, nullptr);
    }
    // No Finalize: releasing alone must leave nothing behind (lookup, subscription, timer).
    void TearDown() override {
        Drop(selector, listener);
        tessaly2::ClearHostAddresses();
        HallTest::TearDown();
        tessaly2::UnregisterClasses();
    }

    CQuilletConnIPSelector* MakeSelector(Recorder& to) {
        auto* made = Create<CQuilletConnIPSelector>(kQuilletConnIPSelectorClassId);
        if (made) made->AddEventSink(&to, 0);
        return made;
    }
    void Drop(CQuilletConnIPSelector*& s, Recorder& to) {
        if (!s) return;
        s->RemoveEventSink(&to);
        Release(s);
        s = nullptr;
    }
    // n requests; "-" for each that has to wait (or got nothing).
    static Texts HandOut(CQuilletConnIPSelector* s, int n) {
        Texts out;
        for (int i = 0; i < n; ++i) {
            std::u16string address;
            out.push_back(s->GetConnectIP(address) ? address : u"-");
        }
        return out;
    }

    tessaly2::ScopedManualClock clock;
    // Every draw 0: a shuffle of sorted [x0..xn-1] is known (two entries come reversed).
    tessaly2::ScriptedRandom zeros{{0}};
    tessaly2::ScopedRandomSource random{zeros};
    Recorder listener;
    CQuilletConnIPSelector* selector = nullptr;
};

TEST_F(QuilletConnIPSelectorTest, ListedAddressesAreWalkedInOneShuffledOrderOverAndOver) {
    tessaly2::ScriptedRandom script({1, 0});
    tessaly2::ScopedRandomSource scoped(script);
    // Host names are ignored with lookups off.
    ASSERT_TRUE(
        selector->Initialize({u"10.0.0.2", u"10.0.0.1", u"10.0.0.2", u"10.0.0.3"}, {u"quillet.example"}, false, 20));
    // Sorted 1,2,3; draw 1 of 3 swaps the last two (1,3,2), draw 0 of 2 the first two (3,1,2).
    EXPECT_EQ(HandOut(selector, 7),
              (Texts{u"10.0.0.3", u"10.0.0.1", u"10.0.0.2", u"10.0.0.3", u"10.0.0.1", u"10.0.0.2", u"10.0.0.3"}));
    EXPECT_EQ(CHostLookUpStandIn::Newest(), nullptr);
    EXPECT_EQ(selector->LookupStateForTesting(), CQuilletConnIPSelector::kNotStarted);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(QuilletConnIPSelectorTest, LookedUpAddressesComeFirstAndAnswerTheWaitingRequestsOnce) {
    tessaly2::SetHostAddresses(u"b.example", {Ip(10, 0, 0, 9), Ip(10, 0, 0, 2), Ip(10, 0, 0, 9)}, 3000);
    // Listed 1,2,3 shuffle to 2,3,1; names a,b to b,a.
    ASSERT_TRUE(selector->Initialize({u"10.0.0.1", u"10.0.0.2", u"10.0.0.3"}, {u"a.example", u"b.example"}, true, 5));
    CHostLookUpStandIn* lookup = CHostLookUpStandIn::Newest();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->Names(), Texts{u"b.example"});
    EXPECT_EQ(HandOut(selector, 2), (Texts{u"-", u"-"}));
    EXPECT_EQ(selector->WaitingRequestsForTesting(), 2);

    clock->Advance(2999);
    EXPECT_TRUE(listener.events.empty());
    clock->Advance(1);
    // Looked up 2 and 9 (once), shuffled to 9,2: one event per waiting request.
    EXPECT_EQ(listener.events, (Texts{u"10.0.0.9", u"10.0.0.2"}));
    EXPECT_EQ(selector->WaitingRequestsForTesting(), 0);
    EXPECT_EQ(selector->LookupStateForTesting(), CQuilletConnIPSelector::kAnswered);
    EXPECT_EQ(selector->ListedAddressesForTesting(), (Texts{u"10.0.0.3", u"10.0.0.1"}));

    // Looked-up addresses used up: the listed ones, without the looked-up 10.0.0.2.
    EXPECT_EQ(HandOut(selector, 3), (Texts{u"10.0.0.3", u"10.0.0.1", u"10.0.0.3"}));

    // A later answer and the lookup timer's tick change nothing.
    lookup->Succeed({Ip(10, 0, 0, 7)});
    clock->Advance(5000);
    EXPECT_EQ(lookup->Names(), Texts{u"b.example"});
    EXPECT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(HandOut(selector, 1), Texts{u"10.0.0.1"});
}

class TwoFailingNamesTest : public QuilletConnIPSelectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoFailingNamesTest, NextNameAfterEachFailureThenTheListedAddresses) {
    const bool byTimer = GetParam();
    if (!byTimer) {
        tessaly2::SetHostAddresses(u"a.example", {}, 100);
        tessaly2::SetHostAddresses(u"b.example", {}, 100);
    }
    const uint32_t step = byTimer ? 2000 : 100;
    ASSERT_TRUE(selector->Initialize({u"10.0.0.1", u"10.0.0.2"}, {u"a.example", u"b.example"}, true, 2));
    CHostLookUpStandIn* lookup = CHostLookUpStandIn::Newest();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});

    clock->Advance(step - 1);
    EXPECT_EQ(lookup->Names(), Texts{u"b.example"});
    clock->Advance(1);
    EXPECT_EQ(lookup->Names(), (Texts{u"b.example", u"a.example"}));
    EXPECT_EQ(selector->LookupStateForTesting(), CQuilletConnIPSelector::kRunning);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});

    clock->Advance(step);
    EXPECT_EQ(selector->LookupStateForTesting(), CQuilletConnIPSelector::kFailed);
    EXPECT_EQ(listener.events, (Texts{u"10.0.0.2", u"10.0.0.1"}));
    EXPECT_EQ(selector->WaitingRequestsForTesting(), 0);
    EXPECT_EQ(HandOut(selector, 2), (Texts{u"10.0.0.2", u"10.0.0.1"}));

    // Failed is final: the first lookup's late timer and anything after start nothing.
    clock->Advance(10000);
    EXPECT_EQ(lookup->Names().size(), 2u);
    EXPECT_EQ(listener.events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ByEventAndByTimer, TwoFailingNamesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ByTimer" : "ByEvent"; });

TEST_F(QuilletConnIPSelectorTest, AnAnswerWithoutAddressesCountsAsAFailedName) {
    const uint32_t one = Ip(10, 0, 0, 8);
    struct Case {
        const uint32_t* addresses;
        uint32_t count;
    };
    for (const Case& c : {Case{nullptr, 0}, Case{&one, 0}, Case{nullptr, 3}}) {
        SCOPED_TRACE(c.count);
        FakeLookUp fake;
        kelmar2::RegisterClass(tessaly2::kModuleName, kHostLookUpClassId,
                               [&fake](IObject*) { return static_cast<IObject*>(&fake); });
        Recorder to;
        CQuilletConnIPSelector* s = MakeSelector(to);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->Initialize({u"10.0.0.1"}, {u"a.example", u"b.example"}, true, 20));
        EXPECT_EQ(HandOut(s, 1), Texts{u"-"});
        Deliver([&] { fake.producer.Fire(&IHostLookUpEvent::OnLookUpSuccess, c.addresses, c.count); });
        EXPECT_EQ(fake.names, (Texts{u"b.example", u"a.example"}));
        EXPECT_EQ(s->LookupStateForTesting(), CQuilletConnIPSelector::kRunning);
        Deliver([&] { fake.producer.Fire(&IHostLookUpEvent::OnLookUpSuccess, c.addresses, c.count); });
        EXPECT_EQ(s->LookupStateForTesting(), CQuilletConnIPSelector::kFailed);
        EXPECT_EQ(to.events, Texts{u"10.0.0.1"});
        Drop(s, to);
    }
}

TEST_F(QuilletConnIPSelectorTest, EmptyListWithLookupsOffFailsAndARetryingListenerCannotLoop) {
    EXPECT_FALSE(selector->Initialize({}, {u"a.example"}, false, 20));
    EXPECT_TRUE(Logged(u"StoreOriginalIPList 原始域名列表为空,请检查配置"));
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});
    EXPECT_EQ(listener.events, Texts{u"fail"});
    EXPECT_TRUE(Logged(u"IP选取流程：无法返回IP，原始IP列表初始化错误"));
    EXPECT_EQ(CHostLookUpStandIn::Newest(), nullptr);

    // A listener that asks again from inside OnGetIPFail is answered a few levels deep, not forever.
    listener.events.clear();
    listener.onFail = [this] { (void)HandOut(selector, 1); };
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});
    EXPECT_EQ(listener.events.size(), static_cast<size_t>(CQuilletConnIPSelector::kMaxNestedFailEvents));
    listener.onFail = nullptr;
    EXPECT_TRUE(selector->Finalize());
}

TEST_F(QuilletConnIPSelectorTest, ASecondListenerIsRefusedWhileOneIsRegistered) {
    Recorder other;
    auto weak = boost::make_shared<Recorder>();
    const boost::weak_ptr<IEvent> weakSink = boost::shared_ptr<IEvent>(weak);
    selector->AddEventSink(&other, 0);
    selector->AddWeakEventSink(weakSink, 0);
    ASSERT_FALSE(selector->Initialize({}, {}, false, 20));
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});
    EXPECT_EQ(listener.events, Texts{u"fail"});
    EXPECT_TRUE(other.events.empty());
    EXPECT_TRUE(weak->events.empty());

    // Once it goes, a weak listener takes the place and then keeps the plain one out.
    selector->RemoveEventSink(&listener);
    selector->AddWeakEventSink(weakSink, 0);
    selector->AddEventSink(&other, 0);
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});
    EXPECT_EQ(weak->events, Texts{u"fail"});
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(listener.events.size(), 1u);

    selector->RemoveWeakEventSink(weakSink);
    selector->AddEventSink(&listener, 0);
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});
    EXPECT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(weak->events.size(), 1u);
}

TEST_F(QuilletConnIPSelectorTest, FinalizeReleasesTheLookupAndLaterRequestsUseTheList) {
    // No rule: the lookup never answers.
    ASSERT_TRUE(selector->Initialize({u"10.0.0.1"}, {u"a.example"}, true, 20));
    ASSERT_NE(CHostLookUpStandIn::Newest(), nullptr);
    EXPECT_EQ(HandOut(selector, 1), Texts{u"-"});
    EXPECT_TRUE(selector->Finalize());
    EXPECT_EQ(CHostLookUpStandIn::Newest(), nullptr);
    EXPECT_EQ(tessaly2::LiveObjectCount(), 0u);
    EXPECT_TRUE(kelmar2::OutstandingObjectClassIds().empty());
    EXPECT_EQ(HandOut(selector, 1), Texts{u"10.0.0.1"});
    clock->Advance(60000);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(QuilletConnIPSelectorTest, WithoutTheLookupOrItsTimerLookupsStayOff) {
    for (uint32_t missing : {kHostLookUpClassId, tessaly2::kTimeoutClassId}) {
        SCOPED_TRACE(missing);
        kelmar2::UnregisterClass(tessaly2::kModuleName, missing);
        Recorder to;
        CQuilletConnIPSelector* s = MakeSelector(to);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->Initialize({u"10.0.0.1"}, {u"a.example"}, true, 20));
        EXPECT_EQ(s->LookupStateForTesting(), CQuilletConnIPSelector::kNotStarted);
        EXPECT_EQ(CHostLookUpStandIn::Newest(), nullptr);
        EXPECT_EQ(HandOut(s, 1), Texts{u"10.0.0.1"});
        EXPECT_TRUE(to.events.empty());
        Drop(s, to);
        tessaly2::RegisterClasses();
    }
}

}  // namespace
