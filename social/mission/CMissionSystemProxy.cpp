#include "social/mission/CMissionSystemProxy.h"

#include <algorithm>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/ILobbyController.h"
#include "platform/sdk/MissionRecords.h"
#include "platform/sdk/Record.h"

namespace {

constexpr const char16_t* kWendrop = u"Wendrop.dll";

struct RunningVersionRecord : ByteRecord<kRunningLobbyVersionSize> {
    using Size = RecordField<uint16_t, 0>;
    using Version = RecordField<uint32_t, 4>;
};

}  // namespace

CMissionSystemProxy::~CMissionSystemProxy() = default;

template <class H>
bool CMissionSystemProxy::Bind(ScopedHandler<H>& holder, uint32_t classId) {
    if (!CreateScopedHandler(kWendrop, classId, holder)) {
        LogError(u"MissionSystemProxy::Initialize no handler 0x%x", classId);
        return false;
    }
    if (holder.Host() == m_pHost) return true;
    if (holder.InsertInto(m_pHost)) return true;
    LogError(u"MissionSystemProxy::Initialize the host refused the handler 0x%x", classId);
    return false;
}

bool CMissionSystemProxy::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"MissionSystemProxy::Initialize no handler host");
        return false;
    }
    m_pHost = host;
    if (!Bind(m_held->login, kMissionLoginHandlerClassId) || !Bind(m_held->logout, kMissionLogoutHandlerClassId) ||
        !Bind(m_held->fetchTitle, kMissionFetchTitleHandlerClassId) ||
        !Bind(m_held->useTitle, kMissionUseTitleHandlerClassId) ||
        !Bind(m_held->status, kFetchMissionStatusHandlerClassId) ||
        !Bind(m_held->complete, kNotifyMissionCompleteHandlerClassId) ||
        !Bind(m_held->achievement, kMissionFetchAchievementHandlerClassId) ||
        !Bind(m_held->version, kGetMissionVersionHandlerClassId) ||
        !Bind(m_held->titleInfo, kFetchTitleInfoHandlerClassId))
        return false;
    m_pSession = host->GetQuilletSession();
    if (!m_pSession) {
        LogError(u"MissionSystemProxy::Initialize the host has no session");
        return false;
    }
    if (!m_held->session.IsObserving() && !m_held->session.Observe(ProducerOf(m_pSession))) {
        LogError(u"MissionSystemProxy::Initialize the session takes no listener");
        return false;
    }
    ITimeout2* timer = nullptr;
    if (!m_held->loginTimer && CreateTimeout(timer) && timer) m_held->loginTimer.Reset(timer);
    if (!m_held->loginTimer) LogError(u"MissionSystemProxy::Initialize no login timer; logins go unguarded");
    return true;
}

void CMissionSystemProxy::Finalize() {
    m_held.Reset();
    m_pSession = nullptr;
}

uint32_t CMissionSystemProxy::OwnUin() const {
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    return manager ? manager->GetUin() : 0;
}

uint32_t CMissionSystemProxy::HallVersion() const {
    ILobbyController* lobby = GetGlobalObject<ILobbyController>(kLobbyControllerGlobalId);
    if (!lobby) return 0;
    RunningVersionRecord record;
    record.Set<RunningVersionRecord::Size>(kRunningLobbyVersionSize);
    if (lobby->GetRunningLobbyVersion(record.data()) <= 0) return 0;
    return record.Get<RunningVersionRecord::Version>();
}

// --- Login -------------------------------------------------------------------------------------------

void CMissionSystemProxy::LoginMission() {
    if (!m_held->login) return;
    MissionLoginRecord record;
    record.Set<MissionLoginRecord::Uin>(OwnUin());
    record.Set<MissionLoginRecord::HallVersion>(HallVersion());
    (void)m_held->login->SendRequest(&record, kRequestTimeoutMilliseconds);
    StartLoginTimer();
}

void CMissionSystemProxy::StartLoginTimer() {
    LogTrace(u"CMissionSystemProxy: StartLoginTimer()");
    if (!m_held->loginTimer) return;
    m_held->loginTimer->Stop();
    (void)m_held->loginTimer->Start(kLoginTimerMilliseconds, &m_timerSink, kLoginTimerId, nullptr);
}

void CMissionSystemProxy::StopLoginTimer() {
    LogTrace(u"CMissionSystemProxy: StopLoginTimer()");
    if (m_held->loginTimer) m_held->loginTimer->Stop();
}

void CMissionSystemProxy::OnLoginAnswer(int16_t result) {
    if (result != 0) {
        LogTrace(u"OnLoginMissionFail() resuldtid %d", static_cast<int32_t>(result));  // text as the hall logs it
        StopLoginTimer();
        FireEvent(&IMissionSystemProxyEvent::OnLoginMissionFail, result);
        return;
    }
    LogTrace(u"OnLoginMissionSuccess()");
    // Requests of an earlier login are answered no more; equal ones may be sent again.
    m_titles.clear();
    m_achievements.clear();
    StopLoginTimer();
    GetSvrMissionCfgVersion();
    FireEvent(&IMissionSystemProxyEvent::OnLoginMissionSuccess);
}

void CMissionSystemProxy::OnLoginTimer(uint32_t timerId) {
    if (timerId != kLoginTimerId) return;
    // The login stays in flight: a late answer still reports itself.
    FireEvent(&IMissionSystemProxyEvent::OnLoginMissionFail, kMissionLoginTimedOut);
}

void CMissionSystemProxy::LogoutMission() {
    if (m_held->logout) (void)m_held->logout->SendRequest(OwnUin(), kRequestTimeoutMilliseconds);
}

// --- Requests ----------------------------------------------------------------------------------------

void CMissionSystemProxy::FetchMissionStatus(uint32_t first, uint32_t second) {
    if (m_held->status) (void)m_held->status->SendRequest(OwnUin(), first, second, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::FetchMissionTitle(uint32_t uin, uint32_t flag, uint16_t gameId) {
    if (!m_held->fetchTitle) return;
    const TitleKey key{uin, flag, gameId};
    if (std::find(m_titles.begin(), m_titles.end(), key) != m_titles.end()) return;
    m_titles.push_back(key);
    (void)m_held->fetchTitle->SendRequest(uin, flag, gameId, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::FetchAchievement(uint32_t uin, uint16_t gameId, uint32_t sceneId) {
    if (!m_held->achievement) return;
    const AchievementKey key{uin, gameId, sceneId};
    if (std::find(m_achievements.begin(), m_achievements.end(), key) != m_achievements.end()) return;
    m_achievements.push_back(key);
    (void)m_held->achievement->SendRequest(uin, gameId, sceneId, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::UseTitle(uint32_t gameId, uint32_t titleId) {
    if (m_held->useTitle) (void)m_held->useTitle->SendRequest(OwnUin(), gameId, titleId, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::GetSvrMissionCfgVersion() {
    if (!m_held->version) return;
    LogTrace(u"CMissionSystemProxy: DoGetSvrMissionCfgVersion() on interval");
    (void)m_held->version->SendRequest(OwnUin(), kVersionKind, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::FetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) {
    if (m_held->titleInfo) (void)m_held->titleInfo->SendRequest(first, second, third, kRequestTimeoutMilliseconds);
}

// --- Answers -----------------------------------------------------------------------------------------

void CMissionSystemProxy::OnTitlesAnswer(const TitleList* list) {
    if (list) {
        const TitleKey key{list->Get<TitleList::Uin>(), list->Get<TitleList::Flag>(),
                           static_cast<uint16_t>(list->Get<TitleList::GameId>())};
        const auto it = std::find(m_titles.begin(), m_titles.end(), key);
        if (it != m_titles.end()) m_titles.erase(it);
    }
    FireEvent(&IMissionSystemProxyEvent::OnFetchMissionTitle, list);
}

void CMissionSystemProxy::OnAchievementsAnswer(int16_t result, const AchievementStatusList* list) {
    if (!list) return;
    const AchievementKey key{list->Get<AchievementStatusList::Uin>(),
                             static_cast<uint16_t>(list->Get<AchievementStatusList::GameId>()),
                             list->Get<AchievementStatusList::SceneId>()};
    const auto it = std::find(m_achievements.begin(), m_achievements.end(), key);
    if (it != m_achievements.end()) m_achievements.erase(it);
    FireEvent(&IMissionSystemProxyEvent::OnFetchAchievement, result, list);
}

void CMissionSystemProxy::OnTitleRequestLost() {
    if (m_titles.empty()) return;
    LogWarning(u"MissionSystemProxy::OnRequestTimeout the titles of %u got no answer", m_titles.front().uin);
    m_titles.erase(m_titles.begin());
}

void CMissionSystemProxy::OnAchievementRequestLost() {
    if (m_achievements.empty()) return;
    LogWarning(u"MissionSystemProxy::OnRequestTimeout the achievements of %u got no answer",
               m_achievements.front().uin);
    m_achievements.erase(m_achievements.begin());
}
