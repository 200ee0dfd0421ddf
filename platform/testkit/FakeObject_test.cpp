#include "platform/testkit/FakeObject.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <vector>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/ILogicObject.h"

namespace {

class ITickEvent : public IEvent {
public:
    virtual void OnTick(uint32_t value) = 0;

protected:
    ~ITickEvent() = default;
};

class ITicker : public IObject, public IEventProducer {
protected:
    ~ITicker() = default;
};

struct TickSink : ITickEvent {
    virtual ~TickSink() = default;
    int32_t IsValid() override { return 1; }
    void OnTick(uint32_t value) override { ticks.push_back(value); }
    std::vector<uint32_t> ticks;
};

TEST(FakeObject, AnswersItsClassIdAndInitialisesOnlyAsALogicObject) {
    testkit::FakeObject<IObject, 0x9abc> plain;
    testkit::FakeObject<ILogicObject, 0x9abd> logic;
    EXPECT_EQ(plain.IsValid(), 1);
    EXPECT_EQ(plain.GetClassID(), 0x9abcu);
    EXPECT_EQ(logic.GetClassID(), 0x9abdu);
    EXPECT_EQ(logic.Init(nullptr), 1);
    plain.Release();  // owned by the test: nothing happens
    plain.SetSelfReference(boost::shared_ptr<IObject>());
    EXPECT_EQ(plain.GetClassID(), 0x9abcu);
}

TEST(FakeProducerObject, SinksAddedThroughTheInterfaceAreFiredUntilRemoved) {
    testkit::FakeProducerObject<ITicker, 7> ticker;
    IEventProducer& asProducer = ticker;
    TickSink plain;
    auto weak = boost::make_shared<TickSink>();
    asProducer.AddEventSink(&plain, 0);
    asProducer.AddWeakEventSink(weak, 0);
    ticker.producer.Fire(&ITickEvent::OnTick, 1u);
    asProducer.RemoveEventSink(&plain);
    asProducer.RemoveWeakEventSink(weak);
    ticker.producer.Fire(&ITickEvent::OnTick, 2u);
    EXPECT_EQ(plain.ticks, std::vector<uint32_t>{1});
    EXPECT_EQ(weak->ticks, std::vector<uint32_t>{1});
    EXPECT_EQ(ticker.producer.SinkCount(), 0u);
}

}  // namespace
