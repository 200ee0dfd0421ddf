#include "platform/lumora/StandInProducer.h"

#include <boost/make_shared.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class INoteEvent : public IEvent {
public:
    virtual void OnNote(int32_t value) = 0;

protected:
    ~INoteEvent() = default;
};

class IOtherEvent : public IEvent {
public:
    virtual void OnOther() = 0;

protected:
    ~IOtherEvent() = default;
};

// Writes "name:value" into the shared journal, then runs its hook (a sink acting mid-firing).
struct NoteSink : INoteEvent {
    NoteSink(std::string name, std::vector<std::string>* journal) : name(std::move(name)), journal(journal) {}
    virtual ~NoteSink() = default;
    int32_t IsValid() override { return 1; }
    void OnNote(int32_t value) override {
        journal->push_back(name + ":" + std::to_string(value));
        if (hook) hook();
    }
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> hook;
};

struct OtherSink : IOtherEvent {
    virtual ~OtherSink() = default;
    int32_t IsValid() override { return 1; }
    void OnOther() override { ++calls; }
    int calls = 0;
};

boost::weak_ptr<IEvent> WeakOf(const boost::shared_ptr<NoteSink>& sink) {
    return boost::shared_ptr<IEvent>(sink, sink.get());
}

class StandInProducerTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    NoteSink a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
};

TEST_F(StandInProducerTest, WeakSinksGoFirstThenPlainOnesNewestFirstAndOtherInterfacesAreSkipped) {
    lumora::StandInProducer producer;
    auto older = boost::make_shared<NoteSink>("w1", &journal);
    auto newer = boost::make_shared<NoteSink>("w2", &journal);
    OtherSink other;
    producer.AddEventSink(&a, 0);
    producer.AddWeakEventSink(WeakOf(older), 0);
    producer.AddEventSink(&other, 0);
    producer.AddEventSink(&b, 0);
    producer.AddWeakEventSink(WeakOf(newer), 0);
    producer.AddEventSink(&a, 0);  // added again: moves to the newest place, once
    producer.Fire(&INoteEvent::OnNote, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"w2:1", "w1:1", "a:1", "b:1"}));
    EXPECT_EQ(other.calls, 0);
    EXPECT_EQ(producer.SinkCount(), 5u);
    producer.Fire(&IOtherEvent::OnOther);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(StandInProducerTest, SinksAddedWhileFiringWaitAndPlainSinksRemovedWhileFiringAreSkipped) {
    lumora::StandInProducer producer;
    NoteSink late{"late", &journal};
    auto lateWeak = boost::make_shared<NoteSink>("lateWeak", &journal);
    producer.AddEventSink(&a, 0);
    producer.AddEventSink(&b, 0);
    bool acted = false;
    c.hook = [&] {
        if (acted) return;
        acted = true;
        producer.RemoveEventSink(&b);
        producer.AddEventSink(&late, 0);
        producer.AddWeakEventSink(WeakOf(lateWeak), 0);
    };
    producer.AddEventSink(&c, 0);
    producer.Fire(&INoteEvent::OnNote, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:1", "a:1"}));
    journal.clear();
    producer.Fire(&INoteEvent::OnNote, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"lateWeak:2", "late:2", "c:2", "a:2"}));
}

TEST_F(StandInProducerTest, ExpiredOrRemovedWeakSinksAreNeitherCalledNorCounted) {
    lumora::StandInProducer producer;
    auto kept = boost::make_shared<NoteSink>("kept", &journal);
    auto gone = boost::make_shared<NoteSink>("gone", &journal);
    auto removed = boost::make_shared<NoteSink>("removed", &journal);
    producer.AddWeakEventSink(WeakOf(kept), 0);
    producer.AddWeakEventSink(WeakOf(gone), 0);
    producer.AddWeakEventSink(WeakOf(removed), 0);
    producer.RemoveWeakEventSink(WeakOf(removed));
    gone.reset();
    producer.AddWeakEventSink(boost::weak_ptr<IEvent>(), 0);  // an expired sink is refused
    producer.AddEventSink(nullptr, 0);
    EXPECT_EQ(producer.SinkCount(), 1u);
    producer.Fire(&INoteEvent::OnNote, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:3"}));
    producer.Clear();
    EXPECT_EQ(producer.SinkCount(), 0u);
}

TEST_F(StandInProducerTest, EachHearsEverySinksOwnAnswerAndAProducerDestroyedMidFiringStopsIt) {
    auto producer = std::make_unique<lumora::StandInProducer>(0x5010);
    EXPECT_EQ(producer->Id(), 0x5010u);
    producer->AddEventSink(&a, 0);
    producer->AddEventSink(&b, 0);
    std::vector<std::string> asked;
    producer->Each<NoteSink>([&](NoteSink* sink) { asked.push_back(sink->name); });
    EXPECT_EQ(asked, (std::vector<std::string>{"b", "a"}));

    b.hook = [&] { producer.reset(); };
    producer->Fire(&INoteEvent::OnNote, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:4"})) << "a is not called by a producer that is gone";
}

}  // namespace
