/*
 * Sends quick-start lookups through a protocol handler and reports each outcome as an event. A
 * lookup is entered in m_pending first, then built as a wire request and handed to Send. A raw
 * answer is decoded in OnGetQuickGameInfo and passes through m_dataExchangeSink to
 * OnQuickGameAnswer, which drops the entry and fires success or failure. Entries without an answer
 * age in OnTick until they fail there. The tick timer is started by AddPending and stopped
 * wherever the list is found empty. Lookups are refused until Initialize has created the handler.
 */
#include "social/quickgame/CQuickGameQuery.h"

#include <algorithm>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "social/quickgame/QuickGameWire.h"

namespace {
constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kTimeoutKey = u"QuickGameQueryTimeout";
}  // namespace

CQuickGameQuery::~CQuickGameQuery() = default;

// --- Start and end -------------------------------------------------------------------------------

bool CQuickGameQuery::Initialize(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        LogError(u"QuickGameQuery::Initialize no handler host");
        return false;
    }
    m_pHost = host;
    // When creation fails m_handler is empty, and that is what later makes both lookup methods
    // return false.
    if (!CreateScopedHandler(kWendrop, kAppQuickGameHandlerClassId, m_handler)) {
        LogError(u"QuickGameQuery::Initialize the quick-game handler could not be created");
        return false;
    }
    // A handler that already sits in this host counts as registered and is not inserted again.
    const bool registered = m_handler.Host() == host || m_handler.InsertInto(host);
    if (!registered) LogError(u"QuickGameQuery::Initialize the host refused the quick-game handler");
    // Set before the store is asked, so that without a store the default holds and a value from an
    // earlier Initialize does not linger.
    m_timeoutMilliseconds = kDefaultTimeoutMilliseconds;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetInt(kSection, kTimeoutKey, &m_timeoutMilliseconds, kDefaultTimeoutMilliseconds);
    return registered;
}

void CQuickGameQuery::Finalize() {
    // From here on m_handler is empty, so new lookups are refused at their first check.
    m_handler.Reset();
    m_pHost = nullptr;
}

// --- Lookups -------------------------------------------------------------------------------------

bool CQuickGameQuery::GetQuickGameInfo(uint16_t gameId, uint16_t serverId, uint16_t roomId, uint32_t sceneId,
                                       uint32_t reserve, int32_t specifyAppId, int32_t expectAppId) {
    LogTrace(u"GetQuickGameInfo() specifyappid:%u expectappid:%u gameid:%d", static_cast<uint32_t>(specifyAppId),
             static_cast<uint32_t>(expectAppId), gameId);
    // This refusal fires no event. Only the game id is compared, so a pending node lookup of the
    // same game blocks this one too.
    if (!m_handler || IsPending(gameId)) return false;
    // Entered before the send, so an answer arriving inside SendRequest would already find its
    // entry. The reserve is kept as the caller word, to be handed back if the lookup times out.
    AddPending(gameId, reserve);
    // The own player must be known before anything goes out; without it the lookup runs into its
    // time-out like an unanswered one.
    if (!GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
        LogError(u"QuickGameQuery::GetQuickGameInfo no own-player manager");
        return false;
    }
    // The server id also steers the search type: server 12 with reserve 1 gives 3, server 12 with
    // reserve 0 gives 2.
    const QuickGameRequest request =
        quickgame::MakeGameRequest(gameId, serverId, roomId, sceneId, reserve, specifyAppId, expectAppId);
    LogTrace(
        u"ConvertReqQuickGameInfo appid:%d gameid:%d sceneid:0x%x srvid:%d roomid:%d 旧的arbyReserver:0x%x "
        u"新的searchType:%d",
        -1, gameId, sceneId, serverId, roomId, reserve, request.Get<QuickGameRequest::SearchType>());
    return Send(request, gameId);
}

bool CQuickGameQuery::QueryNodeQuickGame(uint16_t gameId, int16_t expectGameId, uint32_t nodeId, uint32_t callerWord,
                                         int32_t appId, int32_t expectAppId) {
    LogTrace(
        u"[NodeQuickGame] CQuickGameQuery 快速开始数据：appID:%u expectappid:%u gameid:%d nodeid:%d "
        u"ExpectGameid:%d",
        static_cast<uint32_t>(appId), static_cast<uint32_t>(expectAppId), gameId, nodeId, expectGameId);
    if (!m_handler || IsPending(gameId)) return false;
    // Shares the pending list with GetQuickGameInfo; the caller word stays local and is not part
    // of the request.
    AddPending(gameId, callerWord);
    if (!GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)) {
        LogError(u"QuickGameQuery::QueryNodeQuickGame no own-player manager");
        return false;
    }
    return Send(quickgame::MakeNodeRequest(gameId, expectGameId, nodeId, appId, expectAppId), gameId);
}

bool CQuickGameQuery::Send(const QuickGameRequest& request, uint16_t gameId) {
    if (m_handler->SendRequest(request.data(), kSendTimeoutMilliseconds)) return true;
    // Nothing went out, so no answer can come: the caller hears it now, not as a time-out later.
    LogError(u"QuickGameQuery::Send the handler refused the lookup of game %d", gameId);
    // IsPending let at most one entry per game in, so removing by game id takes out just this
    // lookup.
    RemovePending(gameId);
    // AddPending may have started the timer for this lookup alone; other pending games still need
    // it.
    if (m_pending.empty()) StopTimer();
    return false;
}

bool CQuickGameQuery::IsPending(uint16_t gameId) const {
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [gameId](const PendingLookup& entry) { return entry.gameId == gameId; });
}

void CQuickGameQuery::AddPending(uint16_t gameId, uint32_t callerWord) {
    // If the interval cannot be created the flag stays false, and the next lookup tries again.
    if (!m_timerRunning) StartTimer();
    PendingLookup entry;
    entry.gameId = gameId;
    entry.callerWord = callerWord;
    m_pending.push_back(entry);
}

void CQuickGameQuery::RemovePending(uint16_t gameId) {
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [gameId](const PendingLookup& entry) { return entry.gameId == gameId; }),
                    m_pending.end());
}

// --- Answers and ticks ---------------------------------------------------------------------------

void CQuickGameQuery::OnGetQuickGameInfo(const void* answer, uint32_t length) {
    // Null and short answers name no game, so they touch no entry; the lookup they were meant for
    // stays pending until a real answer or its time-out.
    if (!answer) {
        LogTrace(u"OnGetQuickGameInfo() response NULL");
        return;
    }
    QuickGameAnswer built;
    if (!quickgame::ReadQuickGameAnswer(answer, length, &built)) {
        LogError(u"QuickGameQuery::OnGetQuickGameInfo an answer of %u bytes is too short", length);
        return;
    }
    // The record lives in this stack frame, so the pointer is good only until this call returns.
    m_dataExchangeSink.OnQuickGameAnswer(&built);
}

void CQuickGameQuery::OnQuickGameAnswer(const QuickGameAnswer* answer) {
    if (!answer) return;
    const uint16_t gameId = answer->Get<QuickGameAnswer::GameId>();
    if (!IsPending(gameId)) return;  // late: the lookup has failed already
    // Removed before the event fires, so a listener may ask for the same game again from inside
    // its callback.
    RemovePending(gameId);
    const uint32_t applicationId = answer->Get<QuickGameAnswer::ApplicationId>();
    const uint16_t serverId = answer->Get<QuickGameAnswer::ServerId>();
    // A result of 0 is not enough: an answer without a server is a failure too. The word reported
    // is then the answer's search flag, not the caller word that a time-out hands back.
    if (answer->Get<QuickGameAnswer::Result>() != 0 || serverId == kNoQuickGameServer) {
        LogError(u"Quick Game Query Info Fail appID:%u gaID:%d", applicationId, gameId);
        FireEvent(&IQuickGameQueryEvent::OnQuickGameQueryFail, applicationId, gameId,
                  answer->Get<QuickGameAnswer::SearchFlag>(), kQuickGameRefused);
    } else {
        LogTrace(u"Quick Game Query Info Success appID:%u gaID:%d, srvID:%d, roomID:%d, sceneID:%u", applicationId,
                 gameId, serverId, answer->Get<QuickGameAnswer::RoomId>(), answer->Get<QuickGameAnswer::SceneId>());
        FireEvent(&IQuickGameQueryEvent::OnQuickGameQuerySuccess, answer, uint32_t{0});
    }
    // Checked after the event, so a lookup begun by a listener keeps the timer running.
    if (m_pending.empty()) StopTimer();
}

void CQuickGameQuery::OnTick(uint32_t /*timerId*/) {
    std::vector<PendingLookup> expired;
    std::vector<PendingLookup> kept;
    for (PendingLookup entry : m_pending) {
        // Compared before the tick is added: with 250 ms the entry holds 0, 100, 200 and 300 on
        // successive ticks and fails on the fourth. The widening keeps the comparison signed, so a
        // negative time-out expires on the first tick instead of becoming a huge unsigned number.
        if (static_cast<int64_t>(entry.elapsedMilliseconds) >= m_timeoutMilliseconds) {
            expired.push_back(entry);
        } else {
            entry.elapsedMilliseconds += kTickMilliseconds;
            kept.push_back(entry);
        }
    }
    // The list and timer are settled before any event fires. A listener may then start a new
    // lookup, which changes m_pending but not the expired list being walked.
    m_pending.swap(kept);
    if (m_pending.empty()) StopTimer();
    // No answer supplied an application id, so 0 is reported; the caller word tells the lookups
    // apart.
    for (const PendingLookup& entry : expired)
        FireEvent(&IQuickGameQueryEvent::OnQuickGameQueryFail, uint32_t{0}, entry.gameId, entry.callerWord,
                  kQuickGameTimedOut);
}

void CQuickGameQuery::StartTimer() {
    // The interval is created once and kept; later starts after a stop reuse it.
    if (!m_timer) {
        IInterval2* timer = nullptr;
        if (!CreateInterval(timer) || !timer) {
            LogError(u"QuickGameQuery::StartTimer the interval could not be created");
            return;
        }
        m_timer.Reset(timer);
    }
    (void)m_timer->Start(kTickMilliseconds, &m_intervalSink, kTickTimerId, this);
    m_timerRunning = true;
}

void CQuickGameQuery::StopTimer() {
    if (m_timer) m_timer->Stop();
    m_timerRunning = false;
}
