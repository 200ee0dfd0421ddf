#pragma once
// What the three network stand-ins of this library share: the IObject and producer parts, the
// live-object count, a list of the live instances of each class (tests and the hall program find
// "the newest connector" there), and events scheduled on the pump that die with the object.
#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/tessaly2/ObjectCounts.h"
#include "platform/tessaly2/TimerQueue.h"

namespace tessaly2 {

template <class Interface, class Derived, uint32_t ClassId>
class TNetworkStandIn : public lumora::TProducerPart<Interface> {
protected:
    using lumora::TProducerPart<Interface>::m_producer;

public:
    TNetworkStandIn() {
        detail::CountObject(1);
        Live().push_back(this);
    }
    virtual ~TNetworkStandIn() {
        CancelScheduled();
        auto& live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        detail::CountObject(-1);
    }
    TNetworkStandIn(const TNetworkStandIn&) = delete;
    TNetworkStandIn& operator=(const TNetworkStandIn&) = delete;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId; }
    void Release() override {
        if (m_delivering)
            m_released = true;
        else
            delete this;
    }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    // The live instances, oldest first; the newest or null.
    static std::vector<Derived*> Instances() {
        std::vector<Derived*> instances;
        for (TNetworkStandIn* object : Live()) instances.push_back(static_cast<Derived*>(object));
        return instances;
    }
    static Derived* Newest() { return Live().empty() ? nullptr : static_cast<Derived*>(Live().back()); }

protected:
    // Runs `event` from the pump after delayMilliseconds; dropped when the object goes first.
    void Schedule(uint32_t delayMilliseconds, std::function<void()> event) {
        auto id = std::make_shared<TaskId>(0);
        *id = TimerQueue::Instance().Post(delayMilliseconds, [this, id, event = std::move(event)] {
            m_scheduled.erase(std::remove(m_scheduled.begin(), m_scheduled.end(), *id), m_scheduled.end());
            ++m_delivering;
            event();
            --m_delivering;
            if (m_released && m_delivering == 0) delete this;
        });
        m_scheduled.push_back(*id);
    }
    void CancelScheduled() {
        for (TaskId id : m_scheduled) TimerQueue::Instance().Cancel(id);
        m_scheduled.clear();
    }

private:
    // Kept as the base: the list is filled while the derived part is not built yet.
    static std::vector<TNetworkStandIn*>& Live() {
        static std::vector<TNetworkStandIn*> live;
        return live;
    }

    std::vector<TaskId> m_scheduled;
    int m_delivering = 0;
    bool m_released = false;
    boost::weak_ptr<IObject> m_self;
};

}  // namespace tessaly2
