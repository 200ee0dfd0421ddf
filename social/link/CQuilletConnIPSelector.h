#pragma once
// Picks the social-server address the connect helper tries next. Addresses found by looking up
// the configured host names (one name after another, each under a time-out) are handed out first;
// the addresses of the hall's base data are handed out round-robin in one shuffled order. A request
// that comes while a lookup runs is counted and answered by OnGetOneIPSucc when the lookup ends.
// One listener at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IHostLookUp.h"
#include "platform/sdk/IHostLookUpEvent.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "social/interfaces/IConnectionIPSelector.h"
#include "social/interfaces/IConnectionIPSelectorEvent.h"

class CQuilletConnIPSelector final
    : public ILogicObjectImpl<
          kQuilletConnIPSelectorClassId, 1, CQuilletConnIPSelector,
          IEventProducerImpl<CQuilletConnIPSelector, IConnectionIPSelectorEvent, IConnectionIPSelector>> {
    using Producer = IEventProducerImpl<CQuilletConnIPSelector, IConnectionIPSelectorEvent, IConnectionIPSelector>;

public:
    // 1 and 2 are final.
    enum LookupState : int32_t { kNotStarted = 0, kAnswered = 1, kFailed = 2, kRunning = 3 };
    static constexpr uint32_t kLookupTimerId = 2;
    static constexpr uint32_t kDefaultLookupTimeoutSeconds = 20;
    // OnGetIPFail handlers that ask again from inside the event are answered this deep at most.
    static constexpr int32_t kMaxNestedFailEvents = 4;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CQuilletConnIPSelector";
    ~CQuilletConnIPSelector() override = default;

    // The producer takes one listener: a further one is ignored while one is registered.
    void AddEventSink(IEvent* sink, uint32_t cookie) override;
    void RemoveEventSink(IEvent* sink) override;
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override;
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override;

    bool GetConnectIP(std::u16string& address) override;
    bool Initialize(const std::vector<std::u16string>& addresses, const std::vector<std::u16string>& hostNames,
                    bool lookupOn, uint32_t lookupTimeoutSeconds) override;
    bool Finalize() override;

    int32_t LookupStateForTesting() const { return m_lookupState; }
    int32_t WaitingRequestsForTesting() const { return m_waitingRequests; }
    const std::vector<std::u16string>& ListedAddressesForTesting() const { return m_listedAddresses; }

private:
    class LookUpSink final : public Sink<IHostLookUpEvent> {
    public:
        using Sink::Sink;
        void OnLookUpSuccess(const uint32_t* addresses, uint32_t count) override {
            owner().OnLookUpSuccess(addresses, count);
        }
        void OnLookUpFail() override { owner().OnLookUpFail(); }
    };
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimeout(timerId); }
    };

    void OnLookUpSuccess(const uint32_t* addresses, uint32_t count);
    void OnLookUpFail();
    void OnTimeout(uint32_t timerId);

    bool HasListener() const;
    void StoreOriginalIPList(const std::vector<std::u16string>& addresses);
    bool CreateLookupObjects();
    // Starts looking up the next name; false (state 2) when none is left.
    bool StartNextLookup();
    // The running name gave nothing: the next one is tried, or the waiting requests are answered.
    void OnNameFailed();
    void AnswerWaitingRequests();
    uint32_t LookupTimeoutMilliseconds() const;

    LookUpSink m_lookUpSink{this};
    TimerSink m_timerSink{this};

    bool m_initialized = false;
    std::vector<std::u16string> m_listedAddresses;
    std::vector<std::u16string> m_hostNames;
    std::vector<std::u16string> m_lookedUpAddresses;
    int32_t m_lookupState = kNotStarted;
    int32_t m_waitingRequests = 0;
    uint32_t m_nextLookedUpIndex = 0;
    uint32_t m_handOutCounter = 0;
    uint32_t m_nextHostNameIndex = 0;
    bool m_lookupOn = false;
    uint32_t m_lookupTimeoutSeconds = kDefaultLookupTimeoutSeconds;
    bool m_answering = false;
    int32_t m_failEventDepth = 0;
    boost::weak_ptr<IEvent> m_weakListener;

    // Released from the last up: the lookup loses the sink and goes, then the timer stops and goes.
    FactoryObject<ITimeout2> m_lookupTimer{[](ITimeout2* timer) { timer->Stop(); }};
    FactoryObject<IHostLookUp> m_lookup;
    ScopedSink<> m_lookupSubscription{&m_lookUpSink};
};
