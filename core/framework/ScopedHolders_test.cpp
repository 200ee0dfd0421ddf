#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/testing/TestClasses.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/testkit/HallTest.h"

namespace {

class ScopedHoldersTest : public HallTest {};

TEST_F(ScopedHoldersTest, ScopedSinkRemovesItselfAndMovesBetweenSources) {
    std::vector<std::string> journal;
    NamedSink sink("a", &journal);
    lumora::StandInProducer first, second;
    {
        ScopedSink<> scoped(&sink);
        EXPECT_FALSE(scoped.Observe(static_cast<IEventProducer*>(nullptr)));
        ASSERT_TRUE(scoped.Observe(&first));
        EXPECT_TRUE(first.HasSink(&sink));
        ASSERT_TRUE(scoped.Observe(&second));  // leaves the first
        EXPECT_FALSE(first.HasSink(&sink));
        EXPECT_TRUE(second.HasSink(&sink));
    }
    EXPECT_FALSE(second.HasSink(&sink));
}

TEST_F(ScopedHoldersTest, ScopedSinkFindsTheProducerPartOfAnObject) {
    std::vector<std::string> journal;
    NamedSink sink("a", &journal);
    CProbeProducer producer;
    IProbe* probe = &producer;
    {
        ScopedSink<> scoped(&sink);
        ASSERT_TRUE(scoped.Observe(probe));
        probe->Ping(1);
        EXPECT_EQ(journal, std::vector<std::string>{"a"});
    }
    probe->Ping(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ScopedHoldersTest, ScopedSinkAsksThePredicateBeforeRemoving) {
    std::vector<std::string> journal;
    NamedSink sink("a", &journal);
    lumora::StandInProducer producer;
    bool sourceStillHandedOut = false;
    {
        ScopedSink<> scoped(&sink);
        scoped.RemoveOnlyIf([&](IEventProducer*) { return sourceStillHandedOut; });
        scoped.Observe(&producer);
    }
    EXPECT_TRUE(producer.HasSink(&sink));  // the predicate said the source is gone: untouched
    producer.RemoveEventSink(&sink);
}

TEST_F(ScopedHoldersTest, GlobalSubscriptionUnsubscribesThroughTheContext) {
    std::vector<std::string> journal;
    NamedSink sink("g", &journal);
    {
        GlobalSubscription subscription(&sink);
        ASSERT_TRUE(subscription.Subscribe(Context(), 0x9f40));
        EXPECT_TRUE(subscription.IsSubscribed());
        EXPECT_FALSE(GlobalSubscription(&sink).Subscribe(nullptr, 0x9f40));
    }
    // HallTest's teardown fails on a subscription left behind.
}

class IFinishing : public ILogicObject {
public:
    virtual void Finish() = 0;

protected:
    ~IFinishing() = default;
};

class CFinishing : public ILogicObjectImpl<0x9f41, 1, CFinishing, IFinishing> {
public:
    static std::vector<std::string>* journal;
    void Finish() override { journal->push_back("finish"); }
    ~CFinishing() override { journal->push_back("released"); }
};
std::vector<std::string>* CFinishing::journal = nullptr;

TEST_F(ScopedHoldersTest, HostObjectFinishesThenReleasesInDeclarationOrder) {
    std::vector<std::string> journal;
    CFinishing::journal = &journal;
    RegisterModuleClass<CFinishing>(0x9f41);
    {
        HostObject<IFinishing> held([](IFinishing* o) { o->Finish(); });
        held.Reset(Context(), Create<IFinishing>(0x9f41));
        ASSERT_TRUE(held);
        held.Reset(Context(), Create<IFinishing>(0x9f41));  // the first goes
        EXPECT_EQ(journal, (std::vector<std::string>{"finish", "released"}));
    }
    EXPECT_EQ(journal.size(), 4u);

    HostObject<IFinishing> detached;
    detached.Reset(Context(), Create<IFinishing>(0x9f41));
    Release(detached.Detach());
    EXPECT_FALSE(detached);
}

// A Finalize that resets the group takes its holders down last declared first, and the group
// holds again afterwards.
TEST_F(ScopedHoldersTest, HolderGroupReleasesInReverseDeclarationOrderAndHoldsAgain) {
    struct Owner {
        std::vector<std::string> journal;
        NamedSink sink{"sink", &journal};
    } owner;
    class Step {
    public:
        Step(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
        ~Step() { m_journal.push_back(m_name); }

    private:
        std::vector<std::string>& m_journal;
        std::string m_name;
    };
    struct Held {
        explicit Held(Owner& o) : subscription(&o.sink), first(o.journal, "first"), second(o.journal, "second") {}
        ScopedSink<> subscription;
        Step first;
        Step second;
    };
    lumora::StandInProducer source;
    HolderGroup<Held, Owner> held(owner);
    ASSERT_TRUE(held->subscription.Observe(&source));
    held.Reset();
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(source.HasSink(&owner.sink));
    ASSERT_TRUE(held->subscription.Observe(&source));  // fresh holders for the next Initialize
    EXPECT_TRUE(source.HasSink(&owner.sink));
    held.Reset();
    EXPECT_FALSE(source.HasSink(&owner.sink));
}

}  // namespace
