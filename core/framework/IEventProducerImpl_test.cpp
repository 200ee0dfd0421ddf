/*
 * Checks the delivery rules of IEventProducerImpl by firing into sinks that write their names to a
 * journal, whose order shows who was called and when. A sink can carry an action, run after its
 * name is written, that changes the sink lists, fires again or destroys the producer in
 * mid-firing. The lifetime tests build their own objects so that these can be dropped while in
 * use.
 */
#include "core/framework/IEventProducerImpl.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "core/framework/testing/TestClasses.h"
#include "platform/testkit/HallTest.h"

namespace {

using Journal = std::vector<std::string>;

// The fixture owns the plain sinks, as the producer keeps only raw pointers to them. At teardown
// m_sinks goes before producer, whose destructor walks its firings and not its sinks.
class EventFiring : public ::testing::Test {
protected:
    NamedSink* Sink(const std::string& name) {
        m_sinks.push_back(std::make_unique<NamedSink>(name, &journal));
        return m_sinks.back().get();
    }
    // The caller must keep the returned pointer: the producer holds a weak one, so a dropped
    // result is an expired sink at the next firing.
    boost::shared_ptr<NamedSink> WeakSink(const std::string& name) {
        return boost::make_shared<NamedSink>(name, &journal);
    }
    Journal Fire() {
        journal.clear();
        producer.Ping(1);
        return journal;
    }

    Journal journal;
    CProbeProducer producer;
    std::vector<std::unique_ptr<NamedSink>> m_sinks;
};

}  // namespace

TEST_F(EventFiring, PlainSinksNewestFirstAndAddingAgainMovesToTheBack) {
    NamedSink* a = Sink("A");
    producer.AddEventSink(a, 0);
    producer.AddEventSink(Sink("B"), 0);
    producer.AddEventSink(Sink("C"), 0);
    EXPECT_EQ(Fire(), (Journal{"C", "B", "A"}));
    // Adding A again erases its entry and appends a new one, so A, B, C becomes B, C, A, and the
    // walk from the end starts with A.
    producer.AddEventSink(a, 0);
    EXPECT_EQ(Fire(), (Journal{"A", "C", "B"}));
    EXPECT_EQ(producer.SinkCount(), 3u);
}

TEST_F(EventFiring, WeakSinksComeBeforePlainOnesEachNewestFirst) {
    auto w1 = WeakSink("W1");
    auto w2 = WeakSink("W2");
    producer.AddEventSink(Sink("P1"), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w1), 0);
    producer.AddEventSink(Sink("P2"), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w2), 0);
    EXPECT_EQ(Fire(), (Journal{"W2", "W1", "P2", "P1"}));
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w1), 0);  // again: moves to the back
    EXPECT_EQ(Fire(), (Journal{"W1", "W2", "P2", "P1"}));
    producer.RemoveWeakEventSink(boost::weak_ptr<IEvent>(w2));
    EXPECT_EQ(Fire(), (Journal{"W1", "P2", "P1"}));
}

TEST_F(EventFiring, RemovalDuringFiringSkipsPlainSinksButNotLiveWeakOnes) {
    NamedSink* a = Sink("A");
    NamedSink* b = Sink("B");
    NamedSink* c = Sink("C");
    auto w1 = WeakSink("W1");
    auto w2 = WeakSink("W2");
    for (NamedSink* s : {a, b, c}) producer.AddEventSink(s, 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w1), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w2), 0);
    w2->action = [&] { producer.RemoveWeakEventSink(boost::weak_ptr<IEvent>(w1)); };
    c->action = [&] { producer.RemoveEventSink(b); };
    // W2 removes W1 in the weak turn, but the list was copied before the erase, and a copied weak
    // entry is called if it can still be locked. C removes B in the plain turn, where a copied
    // entry must also pass HasSink, so B is skipped.
    EXPECT_EQ(Fire(), (Journal{"W2", "W1", "C", "A"}));
    EXPECT_EQ(Fire(), (Journal{"W2", "C", "A"}));
}

TEST_F(EventFiring, SinkAddedDuringFiringIsCalledFromTheNextFiringOn) {
    NamedSink* c = Sink("C");
    NamedSink* d = Sink("D");
    auto w = WeakSink("W");
    producer.AddEventSink(Sink("A"), 0);
    producer.AddEventSink(c, 0);
    c->action = [&] {
        producer.AddEventSink(d, 0);
        producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w), 0);
        c->action = nullptr;
    };
    // The list kept for this firing is A, C, without D, and W comes too late because the weak turn
    // is over.
    EXPECT_EQ(Fire(), (Journal{"C", "A"}));
    EXPECT_EQ(Fire(), (Journal{"W", "D", "C", "A"}));
}

TEST_F(EventFiring, DeadWeakSinksAreSkippedAndPurged) {
    auto alive = WeakSink("alive");
    auto dead1 = WeakSink("dead1");
    auto dead2 = WeakSink("dead2");
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(dead1), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(alive), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(dead2), 0);
    dead1.reset();
    dead2.reset();
    EXPECT_EQ(producer.WeakSinkCount(), 3u);
    // The walk meets dead2 first and purges both dead entries at once. The list of three is kept
    // for this firing before that, so the next index, 1, still finds alive.
    EXPECT_EQ(Fire(), (Journal{"alive"}));
    EXPECT_EQ(producer.WeakSinkCount(), 1u);
    // An expired reference is not added at all.
    boost::weak_ptr<IEvent> gone;
    {
        auto shortLived = WeakSink("x");
        gone = shortLived;
    }
    producer.AddWeakEventSink(gone, 0);
    EXPECT_EQ(producer.WeakSinkCount(), 1u);
}

TEST_F(EventFiring, NoSinksUnknownRemovalsAndForeignInterfacesChangeNothing) {
    EXPECT_TRUE(Fire().empty());
    NamedSink* never = Sink("never");
    producer.RemoveEventSink(never);
    producer.RemoveWeakEventSink(boost::weak_ptr<IEvent>(WeakSink("none")));
    OtherSink other;
    producer.AddEventSink(&other, 0);  // another event interface: ignored
    producer.AddEventSink(nullptr, 0);
    EXPECT_EQ(producer.SinkCount(), 0u);
    EXPECT_TRUE(Fire().empty());
    EXPECT_EQ(other.calls, 0);
}

TEST_F(EventFiring, ArgumentsAreReadAgainForEachSink) {
    producer.AddEventSink(Sink("A"), 0);
    producer.AddEventSink(Sink("B"), 0);
    uint32_t a = 1;
    // Both sinks get the same variable by reference and each adds 10 to it: B sees 1 and leaves
    // 11, A sees 11 and leaves 21.
    producer.FireEvent2(&IProbeEvent::OnPair, a, 10u);
    EXPECT_EQ(journal, (Journal{"B:1", "A:11"}));
    EXPECT_EQ(a, 21u);
}

TEST_F(EventFiring, PlainSinkAddedWhileWeakSinksAreCalledIsInThatFiringsPlainTurn) {
    auto w = WeakSink("W");
    NamedSink* late = Sink("late");
    producer.AddEventSink(Sink("P"), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w), 0);
    w->action = [&] {
        // No copy is kept for this change, since plainTurn is still false; the size of m_sinks is
        // read after the weak sinks are done and so counts late.
        producer.AddEventSink(late, 0);
        w->action = nullptr;
    };
    // The plain list is taken when its turn begins, after the weak sinks.
    EXPECT_EQ(Fire(), (Journal{"W", "late", "P"}));
}

TEST_F(EventFiring, WeakSinkDestroyedByAnEarlierHandlerIsSkippedAndPurged) {
    auto w1 = WeakSink("W1");
    auto w2 = WeakSink("W2");
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w1), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w2), 0);
    producer.AddEventSink(Sink("P"), 0);
    w2->action = [&] { w1.reset(); };
    EXPECT_EQ(Fire(), (Journal{"W2", "P"}));
    EXPECT_EQ(producer.WeakSinkCount(), 1u);
}

// A handler that fires again: the inner firing delivers the lists as they are when it starts, and
// what it changes reaches the outer firing by the same rules as any handler's change.
TEST_F(EventFiring, NestedFiringStartsFromTheCurrentListsAndItsChangesReachTheOuterOne) {
    NamedSink* a = Sink("A");
    NamedSink* b = Sink("B");
    NamedSink* c = Sink("C");
    NamedSink* d = Sink("D");
    auto w1 = WeakSink("W1");
    auto w2 = WeakSink("W2");
    auto w3 = WeakSink("W3");
    for (NamedSink* s : {a, b, c}) producer.AddEventSink(s, 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w1), 0);
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w2), 0);
    // Each action runs once: only the first call of its sink acts.
    int cCalls = 0, bCalls = 0, w2Calls = 0;
    c->action = [&] {
        if (++cCalls > 1) return;
        producer.AddEventSink(d, 0);
        producer.Ping(2);
    };
    b->action = [&] {
        if (++bCalls == 1) producer.RemoveEventSink(a);
    };
    // C adds D and fires again while the outer firing keeps A, B, C. The inner firing calls W2,
    // W1, D, C, B, and B removes A. The outer one resumes with the second B, and A is skipped in
    // both, being no longer subscribed.
    EXPECT_EQ(Fire(), (Journal{"W2", "W1", "C", "W2", "W1", "D", "C", "B", "B"}));

    // In the weak turn: the inner firing adds W3 (called from the inner firing on) and removes W1
    // (still called by the outer firing, as it exists).
    w2->action = [&] {
        if (++w2Calls > 1) return;
        producer.AddWeakEventSink(boost::weak_ptr<IEvent>(w3), 0);
        producer.RemoveWeakEventSink(boost::weak_ptr<IEvent>(w1));
        producer.Ping(2);
    };
    // The outer firing keeps W1, W2 while the live list becomes W2, W3. The inner firing calls W3,
    // W2, D, C, B; the outer one then resumes with W1 and takes its own plain turn.
    EXPECT_EQ(Fire(), (Journal{"W2", "W3", "W2", "D", "C", "B", "W1", "D", "C", "B"}));
}

TEST(EventProducerOutside, FiresLikeTheProducerInside) {
    Journal journal;
    CProbeProducerOutside producer;
    NamedSink a("A", &journal), b("B", &journal);
    producer.AddEventSink(&a, 0);
    producer.AddEventSink(&b, 0);
    producer.Ping(0);
    EXPECT_EQ(journal, (Journal{"B", "A"}));
}

// Producers whose lifetime is in the handlers' hands.
class EventProducerLifetime : public HallTest {};

TEST_F(EventProducerLifetime, SharedProducerDroppedByAHandlerLivesUntilTheFiringEnds) {
    RegisterModuleClass<CProbeProducer>(0x9f01);
    boost::shared_ptr<IObject> holder;
    ASSERT_EQ(Context()->CreateSharedObject(holder, nullptr, kModuleName, 0x9f01), 1);
    auto* producer = dynamic_cast<CProbeProducer*>(holder.get());
    ASSERT_NE(producer, nullptr);
    Journal journal;
    NamedSink first("first", &journal), second("second", &journal);
    producer->AddEventSink(&first, 0);
    producer->AddEventSink(&second, 0);
    boost::weak_ptr<IObject> watch = holder;
    second.action = [&] { holder.reset(); };
    // The reset leaves the self reference in FireEvent as the last owner, so first is still
    // called. The producer dies when that reference goes, and the raw pointer must not be used
    // after this call.
    producer->Ping(0);
    EXPECT_EQ(journal, (Journal{"second", "first"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventProducerLifetime, PlainProducerReleasedByAHandlerStopsDeliveringSafely) {
    Journal journal;
    auto* producer = new CProbeProducer;
    NamedSink first("first", &journal), second("second", &journal);
    producer->AddEventSink(&first, 0);
    producer->AddEventSink(&second, 0);
    second.action = [&] { producer->Release(); };
    // No shared pointer holds this producer, so Release destroys it at once. Its destructor marks
    // the Firing on the stack, and FireEvent returns on that mark before it reads a member again.
    producer->Ping(0);
    EXPECT_EQ(journal, (Journal{"second"}));
}

TEST_F(EventProducerLifetime, PlainProducerReleasedInANestedFiringStopsBothFirings) {
    Journal journal;
    auto* producer = new CProbeProducer;
    NamedSink first("first", &journal), second("second", &journal);
    producer->AddEventSink(&first, 0);
    producer->AddEventSink(&second, 0);
    int calls = 0;
    second.action = [&] {
        if (++calls == 1)
            producer->Ping(0);
        else
            producer->Release();
    };
    // The destructor follows the outer links and marks both firings. The inner one returns into
    // the outer one's handler, and the outer one then finds its own mark and stops before first.
    producer->Ping(0);
    EXPECT_EQ(journal, (Journal{"second", "second"}));
}

TEST_F(EventProducerLifetime, WeakSinkPartLivesAsLongAsItsSharedOwner) {
    struct CListener : ILogicObjectImpl<0x9f03, 1, CListener, IProbe> {
        struct Sink : TSinkPart<IDefaultEventImpl<IProbeEvent>, CListener> {
            using TSinkPart::TSinkPart;
            void OnPing(uint32_t value) override { owner().received += value; }
        } m_sink{this};
        void Ping(uint32_t) override {}
        uint32_t received = 0;
    };
    RegisterModuleClass<CListener>(0x9f03);
    boost::shared_ptr<IObject> listener;
    ASSERT_EQ(Context()->CreateSharedObject(listener, nullptr, kModuleName, 0x9f03), 1);
    auto* typed = dynamic_cast<CListener*>(listener.get());
    CProbeProducer producer;
    // WeakRef shares the owner's reference count but points at m_sink, so the entry can be locked
    // just as long as the listener lives.
    producer.AddWeakEventSink(typed->m_sink.WeakRef(), 0);
    producer.Ping(5);
    EXPECT_EQ(typed->received, 5u);
    listener.reset();  // the listener goes; its weak sink entry dies with it
    // This firing meets the expired entry and purges it; typed has been dangling since the reset.
    producer.Ping(1);
    EXPECT_EQ(producer.WeakSinkCount(), 0u);

    CListener plain;  // not held by a shared pointer: no weak reference to give
    EXPECT_TRUE(plain.m_sink.WeakRef().expired());
}
