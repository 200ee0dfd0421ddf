#pragma once
// The login session on the social link. The relationship manager gives it the login, heartbeat
// and logout handlers with their records; the session only asks them to send again: the login on
// Login and on each login-timer tick until the server answers or the tries run out, the heartbeat
// on the heartbeat timer while logged in, the logout on StopLogin. A server push that logs the own
// player out is a kick. Requests that need a logged-in session wait here and go to the host one
// per pending tick once logged in.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "platform/sdk/IInterval2.h"
#include "platform/sdk/IIntervalEvent2.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/IQuilletSessionHeartProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletSessionLoginProtocolHandlerEvent.h"
#include "platform/sdk/IQuilletSessionLogoutProtocolHandlerEvent.h"
#include "social/interfaces/IQuilletProtocolHandlerHostEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"

class CQuilletSession
    : public ILogicObjectImpl<kQuilletSessionClassId, 1, CQuilletSession,
                              IEventProducerImpl<CQuilletSession, IQuilletSessionEvent, IQuilletSession>> {
public:
    enum State : int32_t { kLoggedOut = 0, kLoggingIn = 1, kLoggedIn = 2 };
    static constexpr uint32_t kLoginTimerId = 2;
    static constexpr uint32_t kHeartTimerId = 3;
    static constexpr uint32_t kPendingTimerId = 4;
    static constexpr uint32_t kPendingPeriodMilliseconds = 20;
    static constexpr int32_t kDefaultHeartIntervalSeconds = 40;
    static constexpr int32_t kDefaultLoginTimeoutSeconds = 10;
    static constexpr int32_t kDefaultLoginTimes = 3;
    // A period beyond a day is a damaged setting (and would overflow in milliseconds).
    static constexpr int32_t kMaxPeriodSeconds = 86400;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CQuilletSession";
    virtual ~CQuilletSession();

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    bool Login() override;
    void StopLogin() override;
    bool IsLogined() override { return m_state == kLoggedIn; }
    void SetLoginHandler(IQuilletProtocolHandler* handler) override { SetHandler(m_login, handler); }
    bool RemoveLoginHandler() override { return RemoveHandler(m_login); }
    void SetHeartHandler(IQuilletProtocolHandler* handler) override { SetHandler(m_heart, handler); }
    bool RemoveHeartHandler() override { return RemoveHandler(m_heart); }
    void SetLogoutHandler(IQuilletProtocolHandler* handler) override { SetHandler(m_logout, handler); }
    bool RemoveLogoutHandler() override { return RemoveHandler(m_logout); }
    bool AddProtocolHandler(IQuilletProtocolHandler* handler) override;
    void RemoveProtocolHandler(IQuilletProtocolHandler* handler) override;
    void AddOneCacheTask(const CacheTask* task) override;

    int32_t StateForTesting() const { return m_state; }
    int32_t LoginTimesLeftForTesting() const { return m_loginTimesLeft; }
    size_t PendingCountForTesting() const { return m_pending.size(); }
    bool LoginTimerRunningForTesting() const { return m_loginTimerRunning; }
    bool HeartTimerRunningForTesting() const { return m_heartTimerRunning; }
    bool PendingTimerRunningForTesting() const { return m_pendingTimerRunning; }

private:
    class HostSink : public Sink<IQuilletProtocolHandlerHostEvent> {
    public:
        using Sink::Sink;
        void OnDisconnect() override { owner().OnDisconnect(); }
        void OnConnectSuccess() override { owner().OnConnectSuccess(); }
        void OnCacheTaskResult(const CacheTask*) override {}
    };
    // A request without answer needs nothing here: the login timer retries, the next beat follows.
    class LoginSink : public Sink<IQuilletSessionLoginProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnLoginSucc() override { owner().OnLoginSucc(); }
        void OnLoginFail(int32_t result) override { owner().OnLoginFail(result); }
    };
    class HeartSink : public Sink<IQuilletSessionHeartProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
    };
    class LogoutSink : public Sink<IQuilletSessionLogoutProtocolHandlerEvent> {
    public:
        using Sink::Sink;
        void OnRequestTimeout(uint32_t) override {}
        void OnNotifyLogout(uint32_t uin, uint32_t reason) override { owner().OnNotifyLogout(uin, reason); }
    };
    class TimerSink : public Sink<IIntervalEvent2> {
    public:
        using Sink::Sink;
        void OnInterval(uint32_t timerId) override { owner().OnInterval(timerId); }
    };

    // One of the three session handlers (borrowed) with its subscription.
    struct HandlerSlot {
        explicit HandlerSlot(IEvent* sink) : observation(sink) {}
        IQuilletProtocolHandler* handler = nullptr;
        ScopedSink<> observation;
    };
    // A request kept until the session is logged in: the record and its own copy of the payload.
    struct PendingTask {
        CacheTask record;
        std::vector<uint8_t> payload;
    };

    void OnDisconnect();
    void OnConnectSuccess();
    void OnLoginSucc();
    void OnLoginFail(int32_t result);
    void OnNotifyLogout(uint32_t uin, uint32_t reason);
    void OnInterval(uint32_t timerId);
    void OnLoginInterval();
    void OnHeartInterval();
    void OnSendCacheTimer();

    void SetHandler(HandlerSlot& slot, IQuilletProtocolHandler* handler);
    bool RemoveHandler(HandlerSlot& slot);
    // Asks a session handler to send its kept record again.
    bool SendAgain(IQuilletProtocolHandler* handler, const char16_t* what);
    void ReadSettings();
    int32_t ReadSetting(const char16_t* key, int32_t defaultValue);
    int32_t ReadPeriod(const char16_t* key, const char16_t* logText, int32_t defaultValue);
    void ResetLoginTimes();
    void StartLoginTimer();
    void StopLoginTimer();
    void StartHeartTimer();
    void StopHeartTimer();
    void StartSendCacheTimer();
    void StopSendCacheTimer();
    void TakeLongLink();
    void GiveBackLongLink();
    bool CreateIntervals();

    HostSink m_hostSink{this};
    LoginSink m_loginSink{this};
    HeartSink m_heartSink{this};
    LogoutSink m_logoutSink{this};
    TimerSink m_timerSink{this};

    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed
    int32_t m_state = kLoggedOut;
    bool m_loginRequested = false;
    bool m_holdsLongLink = false;  // the host's long-link reference taken at login success
    uint32_t m_heartIntervalSeconds = kDefaultHeartIntervalSeconds;
    uint32_t m_loginTimeoutSeconds = kDefaultLoginTimeoutSeconds;
    int32_t m_loginTimesLeft = kDefaultLoginTimes;
    // Tick counts; 0 is never.
    uint32_t m_lastHeartbeat = 0;
    uint32_t m_lastLoginAttempt = 0;
    bool m_loginTimerRunning = false;
    bool m_heartTimerRunning = false;
    bool m_pendingTimerRunning = false;
    std::deque<std::unique_ptr<PendingTask>> m_pending;  // oldest first

    // Released from the last up: the timers stop and go, then the handlers and the host lose their
    // sinks (the handlers belong to the relationship manager, which takes them back with the
    // Remove operations before it lets them go; the host owns this session).
    ScopedSink<> m_hostObservation{&m_hostSink};
    HandlerSlot m_login{&m_loginSink};
    HandlerSlot m_heart{&m_heartSink};
    HandlerSlot m_logout{&m_logoutSink};
    FactoryObject<IInterval2> m_heartTimer{[](IInterval2* timer) { timer->Stop(); }};
    FactoryObject<IInterval2> m_loginTimer{[](IInterval2* timer) { timer->Stop(); }};
    FactoryObject<IInterval2> m_pendingTimer{[](IInterval2* timer) { timer->Stop(); }};
};
