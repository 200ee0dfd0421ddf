#pragma once
// The missions subsystem's way to the mission server. Every login of the social session, and
// every failed one, starts a mission login guarded by a 10 s timer; a login success forgets the
// title and achievement requests still waiting and asks for the server's configuration version.
// Requests go out through nine handlers of their own in the social host; answers and pushes come
// back as IMissionSystemProxyEvent.
//
//   proxy->Initialize(host);                   // the social builder, with the handler host
//   proxy->AddEventSink(&missionSink, 0);      // IMissionSystemProxyEvent
//   proxy->FetchMissionTitle(uin, flag, game); // once while an equal one waits
//   proxy->Finalize();
#include <cstdint>
#include <vector>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/protocol/ScopedHandler.h"
#include "core/protocol/TBaseProtocolHandlerHelper.h"
#include "platform/sdk/IFetchMissionStatusProtocolHandler.h"
#include "platform/sdk/IFetchMissionStatusProtocolHandlerEvent.h"
#include "platform/sdk/IFetchTitleInfoProtocolHandler.h"
#include "platform/sdk/IFetchTitleInfoProtocolHandlerEvent.h"
#include "platform/sdk/IGetMissionVersionProtocolHandler.h"
#include "platform/sdk/IGetMissionVersionProtocolHandlerEvent.h"
#include "platform/sdk/IMissionFetchAchievementProtocol.h"
#include "platform/sdk/IMissionFetchAchievementProtocolEvent.h"
#include "platform/sdk/IMissionFetchTitleProtocolHandler.h"
#include "platform/sdk/IMissionFetchTitleProtocolHandlerEvent.h"
#include "platform/sdk/IMissionLoginProtocolHandler.h"
#include "platform/sdk/IMissionLoginProtocolHandlerEvent.h"
#include "platform/sdk/IMissionLogoutProtocolHandler.h"
#include "platform/sdk/IMissionLogoutProtocolHandlerEvent.h"
#include "platform/sdk/IMissionUseTitleProtocolHandler.h"
#include "platform/sdk/IMissionUseTitleProtocolHandlerEvent.h"
#include "platform/sdk/INotifyMissionCompleteProtocalHandler.h"
#include "platform/sdk/INotifyMissionCompleteProtocalHandlerEvent.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ITimeout2.h"
#include "platform/sdk/ITimeoutEvent2.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IMissionSystemProxyEvent.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/IQuilletSessionEvent.h"
#include "social/interfaces/ISNSDataExchangeToSvrEvent.h"

class CMissionSystemProxy final
    : public ILogicObjectImpl<kMissionSystemProxyClassId, 1, CMissionSystemProxy,
                              IEventProducerImpl<CMissionSystemProxy, IMissionSystemProxyEvent, IMissionSystemProxy>>,
      public TBaseProtocolHandlerHelper<CMissionSystemProxy> {
public:
    static constexpr uint32_t kRequestTimeoutMilliseconds = 60000;
    static constexpr uint32_t kLoginTimerMilliseconds = 10000;
    static constexpr uint32_t kLoginTimerId = 100;
    static constexpr uint32_t kVersionKind = 1;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"MissionSystem CMissionSystemProxy";
    ~CMissionSystemProxy() override;

    bool Initialize(IQuilletProtocolHandlerHost* host) override;
    void Finalize() override;
    void LoginMission() override;
    void LogoutMission() override;
    void FetchMissionStatus(uint32_t first, uint32_t second) override;
    void FetchMissionTitle(uint32_t uin, uint32_t flag, uint16_t gameId) override;
    void FetchAchievement(uint32_t uin, uint16_t gameId, uint32_t sceneId) override;
    void UseTitle(uint32_t gameId, uint32_t titleId) override;
    void GetSvrMissionCfgVersion() override;
    void FetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) override;

    size_t TitlesInFlightForTesting() const { return m_titles.size(); }
    size_t AchievementsInFlightForTesting() const { return m_achievements.size(); }

private:
    template <class E>
    class HandlerSink : public Sink<E> {
    public:
        using Sink<E>::Sink;
        // The login has its own 10 s guard; the other requests' callers wait for the answer alone.
        void OnRequestTimeout(uint32_t) override {}
    };
    class TimerSink final : public Sink<ITimeoutEvent2> {
    public:
        using Sink::Sink;
        void OnTimeout(uint32_t timerId) override { owner().OnLoginTimer(timerId); }
    };
    class SessionSink final : public Sink<IQuilletSessionEvent> {
    public:
        using Sink::Sink;
        void OnLoginSucc() override { owner().LoginMission(); }
        void OnLoginFail() override { owner().LoginMission(); }
        void OnKicked(uint32_t) override {}
    };
    // The answer bodies; the handler sinks below run them.
    class Exchange final : public Sink<ISNSDataExchangeToSvrEvent> {
    public:
        using Sink::Sink;
        void OnLoginMissionResult(int16_t result) override { owner().OnLoginAnswer(result); }
        void OnLogoutMissionResult(int16_t result, uint32_t uin) override {
            owner().FireEvent(&IMissionSystemProxyEvent::OnLogoutMissionResult, result, uin);
        }
        void OnFetchMissionTitle(const TitleList* list) override { owner().OnTitlesAnswer(list); }
        void OnUseMissionTitle(int16_t result, uint32_t uin, int16_t gameId, uint32_t titleId) override {
            owner().FireEvent(&IMissionSystemProxyEvent::OnUseMissionTitle, result, uin, gameId,
                              static_cast<int16_t>(titleId));
        }
        void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) override {
            if (list) owner().FireEvent(&IMissionSystemProxyEvent::OnFetchMissionStatus, result, list);
        }
        void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t finishTime) override {
            owner().FireEvent(&IMissionSystemProxyEvent::OnNotifyMissionComplete, uin, gameId, missionId, finishTime);
        }
        void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t achievementId,
                                         uint32_t finishTime) override {
            owner().FireEvent(&IMissionSystemProxyEvent::OnNotifyAchievementComplete, uin, gameId, achievementId,
                              finishTime);
        }
        void OnFetchAchievement(int16_t result, const AchievementStatusList* list) override {
            owner().OnAchievementsAnswer(result, list);
        }
        void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) override {
            owner().FireEvent(&IMissionSystemProxyEvent::OnGetSvrMissionCfgVersion, result, version);
        }
        void OnFetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) override {
            owner().FireEvent(&IMissionSystemProxyEvent::OnFetchTitleInfo, first, second, third);
        }
    };
    class LoginSink final : public HandlerSink<IMissionLoginProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnLoginMissionResult(int16_t result) override { owner().m_exchange.OnLoginMissionResult(result); }
    };
    class LogoutSink final : public HandlerSink<IMissionLogoutProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnLogoutMissionResult(int16_t result, uint32_t uin) override {
            owner().m_exchange.OnLogoutMissionResult(result, uin);
        }
    };
    class TitleSink final : public HandlerSink<IMissionFetchTitleProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnRequestTimeout(uint32_t) override { owner().OnTitleRequestLost(); }
        void OnFetchMissionTitle(const TitleList* list) override { owner().m_exchange.OnFetchMissionTitle(list); }
    };
    class UseTitleSink final : public HandlerSink<IMissionUseTitleProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnUseMissionTitle(int16_t result, uint32_t uin, int16_t gameId, uint32_t titleId) override {
            owner().m_exchange.OnUseMissionTitle(result, uin, gameId, titleId);
        }
    };
    class StatusSink final : public HandlerSink<IFetchMissionStatusProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) override {
            owner().m_exchange.OnFetchMissionStatus(result, list);
        }
    };
    class CompleteSink final : public HandlerSink<INotifyMissionCompleteProtocalHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t finishTime) override {
            owner().m_exchange.OnNotifyMissionComplete(uin, gameId, missionId, finishTime);
        }
        void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t achievementId,
                                         uint32_t finishTime) override {
            owner().m_exchange.OnNotifyAchievementComplete(uin, gameId, achievementId, finishTime);
        }
    };
    class AchievementSink final : public HandlerSink<IMissionFetchAchievementProtocolEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnRequestTimeout(uint32_t) override { owner().OnAchievementRequestLost(); }
        void OnFetchAchievement(int16_t result, const AchievementStatusList* list) override {
            owner().m_exchange.OnFetchAchievement(result, list);
        }
    };
    class VersionSink final : public HandlerSink<IGetMissionVersionProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) override {
            owner().m_exchange.OnGetSvrMissionCfgVersion(result, version);
        }
    };
    class TitleInfoSink final : public HandlerSink<IFetchTitleInfoProtocolHandlerEvent> {
    public:
        using HandlerSink::HandlerSink;
        void OnFetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) override {
            owner().m_exchange.OnFetchTitleInfo(first, second, third);
        }
    };

    // A request in flight, kept until its answer or the next login success.
    struct TitleKey {
        uint32_t uin;
        uint32_t flag;
        uint16_t gameId;
        bool operator==(const TitleKey& o) const { return uin == o.uin && flag == o.flag && gameId == o.gameId; }
    };
    struct AchievementKey {
        uint32_t uin;
        uint16_t gameId;
        uint32_t sceneId;
        bool operator==(const AchievementKey& o) const {
            return uin == o.uin && gameId == o.gameId && sceneId == o.sceneId;
        }
    };

    // Makes the handler (if not held yet) and puts it into the host (if not there yet).
    template <class H>
    bool Bind(ScopedHandler<H>& holder, uint32_t classId);
    void OnLoginAnswer(int16_t result);
    void OnLoginTimer(uint32_t timerId);
    void OnTitlesAnswer(const TitleList* list);
    void OnAchievementsAnswer(int16_t result, const AchievementStatusList* list);
    // A request that timed out is answered no more: it leaves the waiting list so that it may be
    // asked again. All go out with the same time-out, so the oldest one is the one lost.
    void OnTitleRequestLost();
    void OnAchievementRequestLost();
    void StartLoginTimer();
    void StopLoginTimer();
    uint32_t OwnUin() const;
    uint32_t HallVersion() const;

    IQuilletProtocolHandlerHost* m_pHost = nullptr;  // borrowed
    IQuilletSession* m_pSession = nullptr;           // borrowed from the host
    std::vector<TitleKey> m_titles;                  // in request order
    std::vector<AchievementKey> m_achievements;      // in request order

    Exchange m_exchange{this};
    TimerSink m_timerSink{this};
    SessionSink m_sessionSink{this};
    LoginSink m_loginSink{this};
    LogoutSink m_logoutSink{this};
    TitleSink m_titleSink{this};
    UseTitleSink m_useTitleSink{this};
    StatusSink m_statusSink{this};
    CompleteSink m_completeSink{this};
    AchievementSink m_achievementSink{this};
    VersionSink m_versionSink{this};
    TitleInfoSink m_titleInfoSink{this};

    // What Finalize takes down, released from the last up: the session loses its sink, the
    // handlers leave the host and go in the order they were made, the timer stops and goes.
    struct Held {
        explicit Held(CMissionSystemProxy& o)
            : titleInfo{&o.m_titleInfoSink},
              version{&o.m_versionSink},
              achievement{&o.m_achievementSink},
              complete{&o.m_completeSink},
              status{&o.m_statusSink},
              useTitle{&o.m_useTitleSink},
              fetchTitle{&o.m_titleSink},
              logout{&o.m_logoutSink},
              login{&o.m_loginSink},
              session{&o.m_sessionSink} {}
        FactoryObject<ITimeout2> loginTimer{[](ITimeout2* timer) { timer->Stop(); }};
        ScopedHandler<IFetchTitleInfoProtocolHandler> titleInfo;
        ScopedHandler<IGetMissionVersionProtocolHandler> version;
        ScopedHandler<IMissionFetchAchievementProtocol> achievement;
        ScopedHandler<INotifyMissionCompleteProtocalHandler> complete;
        ScopedHandler<IFetchMissionStatusProtocolHandler> status;
        ScopedHandler<IMissionUseTitleProtocolHandler> useTitle;
        ScopedHandler<IMissionFetchTitleProtocolHandler> fetchTitle;
        ScopedHandler<IMissionLogoutProtocolHandler> logout;
        ScopedHandler<IMissionLoginProtocolHandler> login;
        ScopedSink<> session;
    };
    HolderGroup<Held, CMissionSystemProxy> m_held{*this};
};
