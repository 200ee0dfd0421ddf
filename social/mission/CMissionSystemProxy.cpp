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
    if (!Bind(m_login, kMissionLoginHandlerClassId) || !Bind(m_logout, kMissionLogoutHandlerClassId) ||
        !Bind(m_fetchTitle, kMissionFetchTitleHandlerClassId) || !Bind(m_useTitle, kMissionUseTitleHandlerClassId) ||
        !Bind(m_status, kFetchMissionStatusHandlerClassId) || !Bind(m_complete, kNotifyMissionCompleteHandlerClassId) ||
        !Bind(m_achievement, kMissionFetchAchievementHandlerClassId) ||
        !Bind(m_version, kGetMissionVersionHandlerClassId) || !Bind(m_titleInfo, kFetchTitleInfoHandlerClassId))
        return false;
    m_pSession = host->GetQuilletSession();
    if (!m_pSession) {
        LogError(u"MissionSystemProxy::Initialize the host has no session");
        return false;
    }
    if (!m_session.IsObserving() && !m_session.Observe(ProducerOf(m_pSession))) {
        LogError(u"MissionSystemProxy::Initialize the session takes no listener");
        return false;
    }
    ITimeout2* timer = nullptr;
    if (!m_loginTimer && CreateTimeout(timer) && timer) m_loginTimer.Reset(timer);
    if (!m_loginTimer) LogError(u"MissionSystemProxy::Initialize no login timer; logins go unguarded");
    return true;
}

void CMissionSystemProxy::Finalize() {
    m_session.Reset();
    m_pSession = nullptr;
    m_login.Reset();
    m_logout.Reset();
    m_fetchTitle.Reset();
    m_useTitle.Reset();
    m_status.Reset();
    m_complete.Reset();
    m_achievement.Reset();
    m_version.Reset();
    m_titleInfo.Reset();
    m_loginTimer.Reset();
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
    if (!m_login) return;
    MissionLoginRecord record;
    record.Set<MissionLoginRecord::Uin>(OwnUin());
    record.Set<MissionLoginRecord::HallVersion>(HallVersion());
    (void)m_login->SendRequest(&record, kRequestTimeoutMilliseconds);
    StartLoginTimer();
}

void CMissionSystemProxy::StartLoginTimer() {
    LogTrace(u"CMissionSystemProxy: StartLoginTimer()");
    if (!m_loginTimer) return;
    m_loginTimer->Stop();
    (void)m_loginTimer->Start(kLoginTimerMilliseconds, &m_timerSink, kLoginTimerId, nullptr);
}

void CMissionSystemProxy::StopLoginTimer() {
    LogTrace(u"CMissionSystemProxy: StopLoginTimer()");
    if (m_loginTimer) m_loginTimer->Stop();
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
    if (m_logout) (void)m_logout->SendRequest(OwnUin(), kRequestTimeoutMilliseconds);
}

// --- Requests ----------------------------------------------------------------------------------------

void CMissionSystemProxy::FetchMissionStatus(uint32_t first, uint32_t second) {
    if (m_status) (void)m_status->SendRequest(OwnUin(), first, second, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::FetchMissionTitle(uint32_t uin, uint32_t flag, uint16_t gameId) {
    if (!m_fetchTitle) return;
    const TitleKey key{uin, flag, gameId};
    if (std::find(m_titles.begin(), m_titles.end(), key) != m_titles.end()) return;
    m_titles.push_back(key);
    (void)m_fetchTitle->SendRequest(uin, flag, gameId, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::FetchAchievement(uint32_t uin, uint16_t gameId, uint32_t sceneId) {
    if (!m_achievement) return;
    const AchievementKey key{uin, gameId, sceneId};
    if (std::find(m_achievements.begin(), m_achievements.end(), key) != m_achievements.end()) return;
    m_achievements.push_back(key);
    (void)m_achievement->SendRequest(uin, gameId, sceneId, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::UseTitle(uint32_t gameId, uint32_t titleId) {
    if (m_useTitle) (void)m_useTitle->SendRequest(OwnUin(), gameId, titleId, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::GetSvrMissionCfgVersion() {
    if (!m_version) return;
    LogTrace(u"CMissionSystemProxy: DoGetSvrMissionCfgVersion() on interval");
    (void)m_version->SendRequest(OwnUin(), kVersionKind, kRequestTimeoutMilliseconds);
}

void CMissionSystemProxy::FetchTitleInfo(uint32_t first, uint32_t second, uint32_t third) {
    if (m_titleInfo) (void)m_titleInfo->SendRequest(first, second, third, kRequestTimeoutMilliseconds);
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
