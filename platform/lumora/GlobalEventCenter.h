#pragma once
// The hall's global event centre: producers registered by id, sinks subscribed by producer id.
// A subscription made before its producer registers waits for it and is attached when it comes;
// unregistering a producer detaches its subscribers, who wait again.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IGlobalEventCenter.h"

namespace lumora {

class GlobalEventCenter : public IGlobalEventCenter {
public:
    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    int32_t Subscribe(uint32_t producerId, IEvent* sink, uint32_t parameter) override;
    int32_t Unsubscribe(uint32_t producerId, IEvent* sink) override;
    int32_t RegisterProducer(uint32_t producerId, IEventProducer* producer) override;
    int32_t UnregisterProducer(uint32_t producerId) override;
    virtual ~GlobalEventCenter() = default;

    struct Subscription { IEvent* sink; uint32_t parameter; };
    std::vector<Subscription> Subscriptions(uint32_t producerId) const;
    size_t SubscriptionCount() const;
    IEventProducer* Producer(uint32_t producerId) const;

private:
    std::map<uint32_t, std::vector<Subscription>> m_subscriptions;
    std::map<uint32_t, IEventProducer*> m_producers;
};

}  // namespace lumora
