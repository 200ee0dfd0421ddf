/*
 * Builds the cross-server requests, sends them through one shared handler and remembers which rank
 * questions are still open. The query methods fill a request and pass it to SendKind, which stamps
 * its kind and hands it to SendCrossQuery, where the player's number and the face bit are added. A
 * request the handler accepts gets an entry at the back of m_inFlight; the end of an answer or a
 * timeout takes the front one, so that queue must keep the order of sending. Rank keys sit both in
 * a pending list, which stops repeated questions, and in the entry of their request, which lets a
 * timeout withdraw them. Initialize has to run first, since without a handler nothing is sent.
 */
#include "social/crossquery/CSNSCrossQueryProxy.h"

#include <algorithm>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "social/interfaces/CrossSvrRankRecord.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ProfileQueryMask.h"

namespace {

constexpr const char16_t* kCrossSvrHandlerName = u"QUILLET_QUERY_CROSS_SVR_PROTOCOL";
constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kOldTimerKey = u"CrossQueryUseOldTimer";
constexpr const char16_t* kIntervalKey = u"OnlineStatusInterval";
constexpr const char16_t* kTessaly = u"Tessaly2.dll";
constexpr uint32_t kOldIntervalClassId = 0x4001004;
constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr int16_t kTelluGroup = -2;
constexpr uint32_t kAllOnlineGroupMask = 0xb;  // groups 1, 2 and 4

// For kSelectRanksFrom the last two values are a start and a length, not a start and an end: 4 and
// 57 mean ranks 4 to 60. Queries for all members or for rank values pass 0 for both.
CrossSvrQuerySelector Selector(uint32_t selection, uint32_t mask, uint16_t first, uint16_t count) {
    CrossSvrQuerySelector selector;
    selector.Set<CrossSvrQuerySelector::Selection>(selection);
    selector.Set<CrossSvrQuerySelector::InfoMask>(mask);
    selector.Set<CrossSvrQuerySelector::FirstRank>(first);
    selector.Set<CrossSvrQuerySelector::RankCount>(count);
    return selector;
}

void SetOneGameType(CrossSvrQueryRequest& request, int16_t gameType) {
    request.Set<CrossSvrQueryRequest::GameTypeCount>(1);
    (void)request.SetAt<CrossSvrQueryRequest::GameTypes>(0, static_cast<uint16_t>(gameType));
}

// Fills the slots from 0 and writes the count afterwards, so the count matches the list passed in.
// SendCrossQuery relies on this count to know which masks to adjust.
void SetSelectors(CrossSvrQueryRequest& request, std::initializer_list<CrossSvrQuerySelector> selectors) {
    size_t index = 0;
    for (const CrossSvrQuerySelector& selector : selectors) (void)SetCrossSvrSelector(request, index++, selector);
    request.Set<CrossSvrQueryRequest::SelectorCount>(static_cast<uint16_t>(index));
}

// Group -2 needs a mask of its own; the tests expect 0x3f for it and 0x1f for group 1. Own-rank
// and range queries both take their mask from here so that they agree.
uint32_t RankHoldersMask(int16_t group) {
    return group == kTelluGroup ? kCrossInfoRankHoldersTellu : kCrossInfoRankHolders;
}

}  // namespace

// Covers a proxy destroyed without Finalize: the body runs before the members are torn down, so
// the timer is gone while the sinks still exist.
CSNSCrossQueryProxy::~CSNSCrossQueryProxy() { StopPollTimer(); }

// Groups 1, 2 and 4 take bit group - 1, so group 4 gives 0x8. Group 3 has no case and yields 0,
// which QueryOnlineCount, GetMyRank and RangeQuery take as a reason not to send.
uint32_t CSNSCrossQueryProxy::GroupMask(int16_t group) {
    switch (group) {
        case 1:
            return 0x1;
        case 2:
            return 0x2;
        case 4:
            return 0x8;
        case kTelluGroup:
            return 0x100;
        default:
            return 0;
    }
}

// Puts the rank above the 32 bits of OwnRankKey: group 1, game type 1, rank 31 gives 0x1F00010001.
// The rank is widened to 64 bits before the shift, as shifting a 32-bit value by 32 would be
// undefined.
uint64_t CSNSCrossQueryProxy::RankKey(int16_t group, int16_t gameType, int16_t rank) {
    return static_cast<uint64_t>(static_cast<uint16_t>(rank)) << 32 | uint64_t{OwnRankKey(group, gameType)};
}

// Group in the upper half, game type in the lower: group -2 with type 7 gives 0xFFFE0007. The
// casts to uint16_t keep a negative game type from spreading its sign bits over the group.
uint32_t CSNSCrossQueryProxy::OwnRankKey(int16_t group, int16_t gameType) {
    return static_cast<uint32_t>(static_cast<uint16_t>(group)) << 16 | static_cast<uint16_t>(gameType);
}

// --- Start and end -------------------------------------------------------------------------------

bool CSNSCrossQueryProxy::Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) {
    // Refuses before touching any member, so a failed call with a null argument leaves an earlier
    // setup as it was.
    if (!host || !relationshipManager) return false;
    m_pHost = host;
    m_pRelationships = relationshipManager;
    // Detaches the sink from an earlier handler before the pointer is replaced, so a second
    // Initialize does not leave it listening to both.
    m_crossSvr.Reset();
    m_pCrossSvr =
        dynamic_cast<ISNSQueryCrossSvrProtocolHandler*>(host->GetQuilletCommonProtocolHandler(kCrossSvrHandlerName));
    if (m_pCrossSvr)
        (void)m_crossSvr.Observe(m_pCrossSvr);
    else
        LogError(u"SNSCrossQueryProxy::Initialize the host hands out no cross-server handler");
    // The poll starts whether or not a handler was found; without one, SendCrossQuery returns
    // false at each tick and the result tells the caller.
    StartPollTimer();
    return m_pCrossSvr != nullptr;
}

// The timer stops first so that no tick sends during the shutdown, and the sink is detached before
// the lists are emptied so that no answer works on them. With m_pCrossSvr null, later sends return
// false.
void CSNSCrossQueryProxy::Finalize() {
    StopPollTimer();
    m_crossSvr.Reset();
    m_pCrossSvr = nullptr;
    m_pendingRanks.clear();
    m_pendingOwnRanks.clear();
    m_inFlight.clear();
}

// The value starts as the default, so the default is returned when no configuration store is
// registered.
int32_t CSNSCrossQueryProxy::ReadSetting(const char16_t* key, int32_t defaultValue) {
    int32_t value = defaultValue;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        store->GetInt(kSection, key, &value, defaultValue);
    return value;
}

void CSNSCrossQueryProxy::StartPollTimer() {
    StopPollTimer();
    // Both settings are read here and nowhere else, so a changed interval takes effect at the next
    // Initialize.
    const int32_t useOld = ReadSetting(kOldTimerKey, 0);
    int32_t seconds = ReadSetting(kIntervalKey, kDefaultPollSeconds);
    // A period of 0 would make a timer that never rests; a huge one would wrap in milliseconds.
    if (seconds < 1 || seconds > kMaxPollSeconds) {
        LogError(u"SNSCrossQueryProxy::Initialize [SNSSystem].OnlineStatusInterval=%d is no period, %d seconds used",
                 seconds, kDefaultPollSeconds);
        seconds = kDefaultPollSeconds;
    }
    // The range check above keeps the product small: at most 86400 seconds, which is 86,400,000 ms
    // and fits in 32 bits.
    const uint32_t period = static_cast<uint32_t>(seconds) * kMillisecondsPerSecond;
    // Only the exact value 1 picks the old timer; 0, 2 or a missing key give the new one. One
    // timer exists at a time, and a failed creation leaves the proxy without a poll but otherwise
    // usable.
    if (useOld == 1) {
        IInterval* timer = nullptr;
        if (!CreateObjectByFactory(kTessaly, kOldIntervalClassId, timer) || !timer) {
            LogError(u"SNSCrossQueryProxy::Initialize the old-style interval could not be created");
            return;
        }
        // The member takes ownership before the start, so StopPollTimer can reach the timer from
        // its first tick on.
        m_oldInterval.Reset(timer);
        (void)timer->Start(period, &m_oldIntervalSink, kPollTimerId, this);
    } else {
        IInterval2* timer = nullptr;
        if (!CreateInterval(timer) || !timer) {
            LogError(u"SNSCrossQueryProxy::Initialize the interval could not be created");
            return;
        }
        m_interval.Reset(timer);
        (void)timer->Start(period, &m_intervalSink, kPollTimerId, this);
    }
}

// Resets both holders because the caller need not know which kind is running; their deleters call
// Stop.
void CSNSCrossQueryProxy::StopPollTimer() {
    m_interval.Reset();
    m_oldInterval.Reset();
}

// --- Sending ---------------------------------------------------------------------------------------

IIdentoManager* CSNSCrossQueryProxy::OwnPlayerManager() {
    return GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
}

uint32_t CSNSCrossQueryProxy::OwnUin() {
    IIdentoManager* manager = OwnPlayerManager();
    return manager ? manager->GetUin() : 0;
}

// Changes the caller's request in place: masks and own number are overwritten. Callers outside
// this class also get an entry in m_inFlight, which keeps the queue in step with the handler.
bool CSNSCrossQueryProxy::SendCrossQuery(CrossSvrQueryRequest* request) {
    if (!request) return false;
    IIdentoManager* manager = OwnPlayerManager();
    request->Set<CrossSvrQueryRequest::UinInfoMask>(
        WithFaceInfoBit(request->Get<CrossSvrQueryRequest::UinInfoMask>(), manager));
    // The count comes from the request itself, so it is capped at the number of slots before it
    // drives the loop.
    const size_t selectors =
        std::min<size_t>(request->Get<CrossSvrQueryRequest::SelectorCount>(), kMaxCrossSvrSelectors);
    // The selector is a local copy, so the new mask has to be written back into its slot. Slots
    // past the count keep their mask.
    for (size_t i = 0; i < selectors; ++i) {
        CrossSvrQuerySelector selector = GetCrossSvrSelector(*request, i);
        selector.Set<CrossSvrQuerySelector::InfoMask>(
            WithFaceInfoBit(selector.Get<CrossSvrQuerySelector::InfoMask>(), manager));
        (void)SetCrossSvrSelector(*request, i, selector);
    }
    if (!m_pCrossSvr) return false;
    request->Set<CrossSvrQueryRequest::OwnUin>(manager ? manager->GetUin() : 0);
    if (!m_pCrossSvr->SendRequest(request, kSendTimeoutMilliseconds)) return false;
    // Added after acceptance and even for requests without rank queries; otherwise the next answer
    // or timeout would remove the entry of a different request.
    m_inFlight.emplace_back();
    return true;
}

// When this returns true, m_inFlight.back() is the entry of this very request, and GetMyRank and
// RangeQuery attach their keys to it at once.
bool CSNSCrossQueryProxy::SendKind(CrossSvrQueryRequest& request, CrossSvrQueryKind kind) {
    request.Set<CrossSvrQueryRequest::QueryKind>(kind);
    return SendCrossQuery(&request);
}

// The result is dropped because the next tick asks again anyway.
void CSNSCrossQueryProxy::SendOnlinePoll() {
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(GroupMask(1));
    SetSelectors(request, {Selector(kSelectAllMembers, kCrossInfoOnline, 0, 0)});
    (void)SendKind(request, kCrossQueryOnlinePoll);
}

// Both timer sinks end here; the flag changes nothing but the trace text.
void CSNSCrossQueryProxy::OnPollTick(uint32_t timerId, bool oldTimer) {
    LogTrace(oldTimer ? u"OnInterval：%u，定时查询在线状态 OldTimer" : u"OnInterval：%u，定时查询在线状态", timerId);
    SendOnlinePoll();
}

// Leaves no pending key behind, so repeated calls send repeated requests.
bool CSNSCrossQueryProxy::QueryRank(int16_t group, int16_t gameType) {
    if (!m_pCrossSvr) return false;
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(GroupMask(group));
    SetOneGameType(request, gameType);
    const uint32_t mask = group == kTelluGroup ? kCrossInfoRankValuesTellu : kCrossInfoRankValues;
    SetSelectors(request, {Selector(kSelectRankValues, mask, 0, 0)});
    LogTrace(u"查询分组：%d，游戏类型：%d，的排名信息", group, gameType);
    return SendKind(request, kCrossQueryRankValues);
}

// The handler is checked before the flag, so the result is false without one even if the question
// was asked earlier. The flag is set after a successful send, which lets a refused one be tried
// again.
bool CSNSCrossQueryProxy::QueryAllOnlineStatus() {
    if (!m_pCrossSvr) return false;
    if (m_allOnlineQueried) return true;
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(kAllOnlineGroupMask);
    SetSelectors(request, {Selector(kSelectAllMembers, kCrossInfoBaseAndOnline, 0, 0)});
    LogTrace(u"查询所有分组玩家的在线状态。");
    if (!SendKind(request, kCrossQueryAllOnline)) return false;
    m_allOnlineQueried = true;
    return true;
}

bool CSNSCrossQueryProxy::QueryOnlineCount(int16_t group) {
    LogTrace(u"查询分组：%d，的在线玩家总人数。", group);
    const uint32_t mask = GroupMask(group);
    if (!mask) return false;
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(mask);
    SetSelectors(request, {Selector(kSelectAllMembers, kCrossInfoOnline, 0, 0)});
    return SendKind(request, kCrossQueryOnlineCount);
}

// --- Ranks -------------------------------------------------------------------------------------------

int16_t CSNSCrossQueryProxy::GetMyRank(int16_t group, int16_t gameType) {
    ISNSPlaymateProvider* provider =
        m_pRelationships ? m_pRelationships->GetProviderByGroupId(static_cast<uint16_t>(group)) : nullptr;
    ISNSPlaymate* own = provider ? provider->FindPlaymate(OwnUin()) : nullptr;
    if (!own) {
        LogError(u"我不再分组：%d内", group);
        return 0;
    }
    const uint32_t key = OwnRankKey(group, gameType);
    if (std::find(m_pendingOwnRanks.begin(), m_pendingOwnRanks.end(), key) != m_pendingOwnRanks.end()) return -1;
    int16_t rank = 0;
    if (own->GetRankValue(static_cast<uint16_t>(group), static_cast<uint16_t>(gameType), &rank)) return rank;
    const uint32_t mask = GroupMask(group);
    if (!m_pCrossSvr || !mask) return -1;
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(mask);
    SetOneGameType(request, gameType);
    const uint32_t holders = RankHoldersMask(group);
    // Asks for ranks 1 to 3 and, in a second selector, for the players around the own position.
    SetSelectors(request, {Selector(kSelectRanksFrom, holders, 1, 3), Selector(kSelectOwnNeighbours, holders, 1, 30)});
    LogTrace(u"查询我在分组：%d，游戏类型：%d，的排名信息", group, gameType);
    if (!SendKind(request, kCrossQueryOwnRank)) return -1;
    m_pendingOwnRanks.push_back(key);
    // The pending list blocks a repeat, while this copy lets OnRequestTimeout find the key again.
    m_inFlight.back().ownRankKeys.push_back(key);
    LogTrace(u"按分组：%d，游戏类型：%d，查询我的排名位置。", group, gameType);
    return -1;
}

// Scans the members in order and returns the first one holding the rank, or null. The provider
// must not be null. The index is 32 bits wide and capped because GetPlaymateAt takes an int16_t.
ISNSPlaymate* CSNSCrossQueryProxy::FindByRank(ISNSPlaymateProvider* provider, int16_t group, int16_t gameType,
                                              int16_t rank) {
    const int32_t count = provider->GetCount();
    for (int32_t i = 0; i < count && i <= INT16_MAX; ++i) {
        ISNSPlaymate* member = provider->GetPlaymateAt(static_cast<int16_t>(i));
        int16_t held = 0;
        if (member && member->GetRankValue(static_cast<uint16_t>(group), static_cast<uint16_t>(gameType), &held) &&
            held == rank)
            return member;
    }
    return nullptr;
}

// Answers from local members where possible, else asks and returns null, so the caller has to come
// back later. With 45 ranked players and local ranks 4 to 30, rank 9 is looked up, 46 is rejected
// and 31 starts a range query.
ISNSPlaymate* CSNSCrossQueryProxy::GetPlaymateByRank(int16_t group, int16_t gameType, int16_t rank) {
    ISNSPlaymateProvider* provider =
        m_pRelationships ? m_pRelationships->GetProviderByGroupId(static_cast<uint16_t>(group)) : nullptr;
    if (!provider) {
        LogError(u"不存在分组：%d", group);
        return nullptr;
    }
    const int32_t total = provider->GetGroupValue(static_cast<uint16_t>(gameType));
    uint16_t low = 0;
    uint16_t high = 0;
    provider->GetRankRange(&low, &high, static_cast<uint16_t>(gameType));
    if (total < 1 || rank < 1 || rank > total) {
        LogError(u"【GetPlaymateByRank】当前排名总人数：%d，查询第：%d名次人员信息", total, rank);
        return nullptr;
    }
    // Ranks up to 30 are looked up locally and end here, found or not; they do not start a query.
    if (rank <= kTopRanks || (rank >= low && rank <= high)) return FindByRank(provider, group, gameType, rank);
    if (IsRankPending(group, gameType, rank)) return nullptr;
    int32_t first = 0;
    int32_t last = 0;
    // Below the local range the request reaches 30 ranks further down: a range of 40 to 50 gives
    // 10 to 50. The floor is 4 because ranks 1 to 3 have their own selector; low = 32 would
    // otherwise give 2.
    if (rank < low) {
        first = std::max<int32_t>(low - kTopRanks, 4);
        last = high;
    } else {
        // Above the range it reaches 30 ranks further up but not past the total: high = 30 gives
        // 60, or 45 when only 45 are ranked.
        first = low;
        last = high + kTopRanks >= total ? total : high + kTopRanks;
    }
    LogTrace(u"按排名查询玩家详细信息，分组：%d，游戏类型：%d，排名起点：%d，排名终点：%d", group, gameType, first,
             last);
    RangeQuery(group, gameType, static_cast<int16_t>(first), static_cast<int16_t>(last));
    return nullptr;
}

void CSNSCrossQueryProxy::RangeQuery(int16_t group, int16_t gameType, int16_t first, int16_t last) {
    ISNSPlaymateProvider* provider =
        m_pRelationships ? m_pRelationships->GetProviderByGroupId(static_cast<uint16_t>(group)) : nullptr;
    if (!m_pCrossSvr || !provider) return;
    const int32_t count = provider->GetGroupValue(static_cast<uint16_t>(gameType));
    const uint32_t mask = GroupMask(group);
    if (count < 1 || !mask) return;
    if (last > count) last = static_cast<int16_t>(count);
    CrossSvrQueryRequest request;
    if (last >= first) {
        request.Set<CrossSvrQueryRequest::GroupMask>(mask);
        SetOneGameType(request, gameType);
        const uint32_t holders = RankHoldersMask(group);
        // The second selector wants a length, hence the + 1: ranks 4 to 45 are 42 ranks.
        SetSelectors(request, {Selector(kSelectRanksFrom, holders, 1, 3),
                               Selector(kSelectRanksFrom, holders, static_cast<uint16_t>(first),
                                        static_cast<uint16_t>(last - first + 1))});
    }
    LogTrace(u"请求游戏类型：%d在分组：%d中的排名在%d-%d之间的好友信息", gameType, group, first, last);
    if (!SendKind(request, kCrossQueryRankRange)) return;
    // Keys are queued after the send succeeded, so a refused request blocks nothing. The 32-bit
    // counter can step past INT16_MAX without wrapping.
    for (int32_t r = first; r <= last; ++r) {
        const int16_t rank = static_cast<int16_t>(r);
        // Skips ranks up to 30 and those another request already waits for: a request for 4 to 45
        // queues 31 to 45. A key therefore belongs to one in-flight entry.
        if (IsRankPending(group, gameType, rank)) continue;
        m_pendingRanks.push_back(RankKey(group, gameType, rank));
        m_inFlight.back().rankKeys.push_back(RankKey(group, gameType, rank));
        LogTrace(u"把分组：%d，游戏类型：%d，名次：%d，加入到查询队列", group, gameType, r);
    }
}

// Reports ranks up to 30 as pending although they are not in the list, which is what keeps
// RangeQuery from queuing them.
bool CSNSCrossQueryProxy::IsRankPending(int16_t group, int16_t gameType, int16_t rank) const {
    if (rank <= kTopRanks) return true;
    const uint64_t key = RankKey(group, gameType, rank);
    return std::find(m_pendingRanks.begin(), m_pendingRanks.end(), key) != m_pendingRanks.end();
}

// Returns whether the key was still waiting, which the callers use for logging and counting. One
// erase is enough because keys are not queued twice.
bool CSNSCrossQueryProxy::RemovePendingRank(uint64_t key) {
    auto it = std::find(m_pendingRanks.begin(), m_pendingRanks.end(), key);
    if (it == m_pendingRanks.end()) return false;
    m_pendingRanks.erase(it);
    return true;
}

bool CSNSCrossQueryProxy::RemovePendingOwnRank(uint32_t key) {
    auto it = std::find(m_pendingOwnRanks.begin(), m_pendingOwnRanks.end(), key);
    if (it == m_pendingOwnRanks.end()) return false;
    m_pendingOwnRanks.erase(it);
    return true;
}

// --- Answers -------------------------------------------------------------------------------------------

void CSNSCrossQueryProxy::OnRankRecord(const CrossSvrRankRecord* record) {
    if (!record) return;
    // Removes the waiting marks but stores no rank.
    const int16_t rank = record->Get<CrossSvrRankRecord::Rank>();
    // The rank is of the first entry's game type: without entries it names none.
    if (rank < 1 || CrossSvrRankEntryCount(*record) < 1) return;
    const int16_t group = static_cast<int16_t>(record->Get<CrossSvrRankRecord::GroupId>());
    const int16_t gameType = static_cast<int16_t>(CrossSvrRankEntryAt(*record, 0).Get<CrossSvrRankEntry::GameType>());
    // The uin is compared first, so another player's record cannot end the wait for the own rank.
    // The range key below is matched whoever holds the rank.
    if (record->Get<CrossSvrRankRecord::Uin>() == OwnUin() && RemovePendingOwnRank(OwnRankKey(group, gameType)))
        LogTrace(u"删除我在分组：%d，游戏类型：%d，中的排名请求。", group, gameType);
    if (RemovePendingRank(RankKey(group, gameType, rank)))
        LogTrace(u"把分组：%d，游戏类型：%d，名次：%d，从查询队列中删除", group, gameType, rank);
}

void CSNSCrossQueryProxy::OnQueryAnswerEnd() {
    // The check matters because pop_front on an empty deque is undefined.
    if (!m_inFlight.empty()) m_inFlight.pop_front();
}

// The handler gives up on its oldest request: the ranks it asked for would otherwise stay pending
// for the proxy's lifetime, never asked for again.
void CSNSCrossQueryProxy::OnRequestTimeout() {
    if (m_inFlight.empty()) return;
    // Moved out before the pop, which destroys the entry and its key lists.
    const InFlight lost = std::move(m_inFlight.front());
    m_inFlight.pop_front();
    size_t dropped = 0;
    // Keys whose record came in meanwhile are no longer found and do not count: of 30 ranks with
    // one answered, 29 are dropped.
    for (uint64_t key : lost.rankKeys) dropped += RemovePendingRank(key) ? 1 : 0;
    for (uint32_t key : lost.ownRankKeys) dropped += RemovePendingOwnRank(key) ? 1 : 0;
    if (dropped) LogWarning(u"跨服查询超时，%u个排名请求可以重新发送", static_cast<uint32_t>(dropped));
}
