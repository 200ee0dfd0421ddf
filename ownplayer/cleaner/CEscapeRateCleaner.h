#pragma once
// The escape-rate cleaner item: resets the own player's escape rate in a game by spending one
// escape-rate cleaner item. It asks the item server how many the player holds (under a 6 s
// guard), sends a player without one to the exchange shop, asks the others to confirm and then
// uses one (under a second 6 s guard). Every outcome is a message box over the game room's window.
#include <cstdint>
#include <string>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "core/ui/TMessageUsage.h"
#include "ownplayer/interfaces/IEscapeRateCleaner.h"
#include "ownplayer/interfaces/IEscapeRateCleanerEvent.h"
#include "platform/sdk/ICleanerProtocols.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"

class IQuilletProtocolHandlerHost;

class CEscapeRateCleaner final
    : public ILogicObjectImpl<kEscapeRateCleanerClassId, 1, CEscapeRateCleaner,
                              IEventProducerImpl<CEscapeRateCleaner, IEscapeRateCleanerEvent, IEscapeRateCleaner>>,
      public TMessageUsage<CEscapeRateCleaner>,
      public TBaseProtocolHandlerHelper<CEscapeRateCleaner> {
public:
    static constexpr uint32_t kCleanerItemId = 1100001013;
    static constexpr uint32_t kGuardMilliseconds = 6000;
    static constexpr uint32_t kRequestTimeoutMilliseconds = 60000;
    static constexpr uint32_t kQueryTimerId = 0;
    static constexpr uint32_t kUseTimerId = 1;
    static constexpr uint32_t kUnknown = 0xFFFFFFFF;

    static constexpr const char16_t* kLogSwitch = u"EscapeRateCleaner";
    static constexpr const char16_t* kLogCategory = u"EscapeRateCleaner";
    virtual ~CEscapeRateCleaner() = default;
    using ILogicObjectImpl::IsValid;

    bool Initialize() override;
    void Uninitialize() override {}
    int32_t UseEscapeRateCleaner(uint32_t gameId, uint32_t value, int32_t hasEscapeRate) override;
    int32_t OpenExchangeShop() override;
    void SetContext(uint32_t a, uint32_t b, uint32_t c) override;
    void IsSameContext(uint32_t a, uint32_t b, uint32_t c) override;
    int32_t IsEnabled() override;

    bool IsBusy() const { return m_busy != 0; }
    uint32_t Context(int index) const { return m_context[index % 3]; }

private:
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnTimeout(timerId); }
    };
    // The handlers' own 60 s time-out comes after the 6 s guard has ended the request.
    class QuerySink final : public Sink<IQueryItemInfoProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnResponseQueryItemInfo(const void* answer, uint32_t length) override {
            owner().OnQueryAnswer(answer, length);
        }
    };
    class UseSink final : public Sink<IUseEscapeRateCleanerItemProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnResponseUseEscapeRateCleanerItem(const void* answer, uint32_t length) override {
            owner().OnUseAnswer(answer, length);
        }
    };

    void SendQuery();
    void SendUse();
    void OnQueryAnswer(const void* answer, uint32_t length);
    void OnUseAnswer(const void* answer, uint32_t length);
    void OnTimeout(uint32_t timerId);

    // Creates the handler of a class on first use, subscribed and put into the social host.
    template <class H>
    bool EnsureHandler(ScopedHandler<H>& holder, uint32_t classId);
    void RestartTimer(ITimeout2* timer, uint32_t timerId);
    static void StopTimer(ITimeout2* timer);

    KIV::IRootView* RoomWindow();
    std::u16string Text(uint32_t stringId);
    // An information box over the room window; without one the request ends.
    void ShowMessage(uint32_t stringId);
    void ShowText(const std::u16string& text);

    int32_t m_busy = 0;
    uint32_t m_uin = 0;
    uint32_t m_gameId = 0;
    uint32_t m_value = 0;
    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed from the social system
    uint32_t m_context[3] = {kUnknown, kUnknown, kUnknown};

    TimerSink m_timerSink{this};
    QuerySink m_querySink{this};
    UseSink m_useSink{this};

    // Released from the last up: each handler loses its sink, leaves the social host while the
    // social system still hands it out, and is released; then both timers stop and go.
    FactoryObject<ITimeout2> m_useTimer{[](ITimeout2* timer) { timer->Stop(); }};
    FactoryObject<ITimeout2> m_queryTimer{[](ITimeout2* timer) { timer->Stop(); }};
    ScopedHandler<IUseEscapeRateCleanerItemProtocolHandler> m_use{&m_useSink, &SocialSystemHandsOut};
    ScopedHandler<IQueryItemInfoProtocolHandler> m_query{&m_querySink, &SocialSystemHandsOut};
};
