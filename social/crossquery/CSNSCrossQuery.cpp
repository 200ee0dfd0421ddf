/*
 * Turns answers and pushes from the social server into changes on playmate and group objects, then
 * announces each change as an event. Initialize builds the query proxy and the objects that speak
 * through it, and starts the observations; from then on the sinks call the On... methods here,
 * which reach playmates through the borrowed relationship manager. The ranking has no table of its
 * own: it lives in each playmate's value and rank and in the group's count per game type.
 * PlaceLocally and RemoveRank must therefore keep all three in step, while MoveOwnRank changes
 * ranks and value but not the count.
 */
#include "social/crossquery/CSNSCrossQuery.h"

#include <vector>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/tessaly2/Clock.h"
#include "social/crossquery/CrossQueryWire.h"
#include "social/interfaces/CrossSvrQueryRequest.h"
#include "social/interfaces/CrossSvrRankRecord.h"
#include "social/interfaces/GroupCountRecord.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/ProfileQueryMask.h"
#include "social/interfaces/RelationshipRecords.h"

namespace {

constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kNotifyReportHandlerName = u"QUILLET_NOTIFY_REPORT_PROTOCOL";
constexpr const char16_t* kCrossSvrHandlerName = u"QUILLET_QUERY_CROSS_SVR_PROTOCOL";
// The own value-change event names no game type, so its value is ranked under this one.
constexpr uint16_t kOwnValueGameType = 1;

// Game values compare as the signed words they are.
bool ValueOf(ISNSPlaymate* playmate, uint16_t gameType, int32_t* value) {
    // The word arrives unsigned; 0xFFFFFFFF becomes -1 here and so ranks below 0. On false, *value
    // keeps what the caller put there.
    uint32_t word = 0;
    if (!playmate->GetExtraValue(gameType, &word)) return false;
    *value = static_cast<int32_t>(word);
    return true;
}

// Ranks count from 1, and writing 0 is how the code below clears a place. A false result can still
// leave the rejected number in *rank, so callers must not use it then.
bool RankOf(ISNSPlaymate* playmate, uint16_t gameType, int16_t* rank) {
    return playmate->GetRankValue(CSNSCrossQuery::kRankedGroup, gameType, rank) && *rank >= 1;
}

// The members of a group in its order.
template <class F>
void ForEachMember(ISNSPlaymateProvider* group, F&& visit) {
    // The count is read once, so a visitor must not change the membership; the ones below change
    // only rank values. The second bound keeps the index within the int16_t that GetPlaymateAt
    // takes: in a group of 40000, members 0 to 32767 are visited. Empty slots are skipped.
    const int32_t count = group->GetCount();
    for (int32_t i = 0; i < count && i <= INT16_MAX; ++i)
        if (ISNSPlaymate* member = group->GetPlaymateAt(static_cast<int16_t>(i))) visit(member);
}

}  // namespace

// Finalize runs here even if the owner has already called it, so it has to tolerate a repeated
// call.
CSNSCrossQuery::~CSNSCrossQuery() { Finalize(); }

// Looked up afresh on each call. It gives 0 while no own-player manager is registered;
// OnRankRecord then announces a record with a non-zero uin as a playmate's.
uint32_t CSNSCrossQuery::OwnUin() {
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    return manager ? manager->GetUin() : 0;
}

// --- Start and end -------------------------------------------------------------------------------

template <class T>
bool CSNSCrossQuery::CreateOwned(uint32_t classId, HostObject<T>& holder) {
    // An object created by an earlier Initialize is kept, so a repeated call does not replace it
    // under those that hold its raw pointer.
    if (holder) return true;
    T* object = nullptr;
    if (!CreateObjectFromDll(kModuleName, classId, object) || !object) {
        LogError(u"SNSCrossQuery::Initialize object 0x%x could not be created", classId);
        return false;
    }
    // The holder takes the object before the caller initializes it, so an object whose own
    // Initialize fails stays held until Finalize.
    holder.Reset(HostContext(), object);
    return true;
}

// Stops at the first required step that fails and undoes nothing; what was created up to then
// stays until Finalize. A repeated call skips what is already created or observed, but initializes
// the three owned objects again with the given host and manager.
bool CSNSCrossQuery::Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager) {
    if (!host || !relationshipManager) return false;
    m_pHost = host;
    m_pRelationships = relationshipManager;
    if (!m_held->relationshipObservation.IsObserving())
        (void)m_held->relationshipObservation.Observe(relationshipManager);
    // This subscription is optional: with no own-player manager registered, Initialize carries on,
    // and changes of the own value move no rank unless a later call subscribes.
    if (!m_held->identoObservation.IsSubscribed() && GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId))
        (void)m_held->identoObservation.Subscribe(HostContext(), kIdentoManagerGlobalId);

    // The proxy comes first because the invitation and status objects are given its raw pointer.
    // Held also declares it first, so that it is released after both.
    if (!CreateOwned(kSNSCrossQueryProxyClassId, m_held->proxy) ||
        !m_held->proxy->Initialize(host, relationshipManager))
        return false;
    if (!CreateOwned(kSNSInviteToPlayGameClassId, m_held->invite) ||
        !m_held->invite->Initialize(host, relationshipManager, m_held->proxy.get()))
        return false;
    if (!CreateOwned(kSNSStatusProxyClassId, m_held->status) ||
        !m_held->status->Initialize(host, relationshipManager, m_held->proxy.get()))
        return false;

    if (!m_held->gameList) {
        if (!CreateScopedHandler(kWendrop, kGetGameListHandlerClassId, m_held->gameList)) {
            LogError(u"SNSCrossQuery::Initialize the game-list handler could not be created");
            return false;
        }
        if (!m_held->gameList.InsertInto(host)) {
            LogError(u"SNSCrossQuery::Initialize the host refused the game-list handler");
            return false;
        }
    }

    // These two handlers belong to the host and are only observed, by name. Unlike the
    // relationship and own-player subscriptions, a failure here ends Initialize, since pushes and
    // cross-server answers arrive through them.
    if (!m_held->notifyReport.IsObserving() &&
        !m_held->notifyReport.Observe(host->GetQuilletCommonProtocolHandler(kNotifyReportHandlerName)))
        return false;
    if (!m_held->crossSvr.IsObserving() &&
        !m_held->crossSvr.Observe(host->GetQuilletCommonProtocolHandler(kCrossSvrHandlerName)))
        return false;

    m_pSession = host->GetQuilletSession();
    if (!m_pSession) {
        LogError(u"SNSCrossQuery::Initialize the host hands out no session");
        return false;
    }
    // The last observations start once their sources are initialized. Their results are dropped,
    // so Initialize returns true even if one of them is refused.
    if (!m_held->sessionObservation.IsObserving()) (void)m_held->sessionObservation.Observe(m_pSession);
    if (!m_held->inviteObservation.IsObserving()) (void)m_held->inviteObservation.Observe(m_held->invite.get());
    if (!m_held->statusObservation.IsObserving()) (void)m_held->statusObservation.Observe(m_held->status.get());
    return true;
}

void CSNSCrossQuery::Finalize() {
    // The held objects go while the borrowed pointers are still set, so a callback raised during
    // the release still finds the relationship manager. Clearing the pointers first would make the
    // handlers drop it.
    m_held.Reset();
    m_pSession = nullptr;
    m_pRelationships = nullptr;
    m_pHost = nullptr;
}

// --- Forwarding -------------------------------------------------------------------------------------

void CSNSCrossQuery::SetStatusFlag(uint32_t uin, uint32_t flag, bool add) {
    // The forwarding methods test their holder, so a call made before Initialize has created the
    // object does nothing or returns false.
    if (m_held->status) m_held->status->SetFlag(uin, flag, add);
}

bool CSNSCrossQuery::InviteToPlay(const InviteRequest* request) {
    if (!request || !m_held->invite) return false;
    return m_held->invite->InviteToPlay(request);
}

bool CSNSCrossQuery::QueryRank(int16_t group, int16_t gameType) {
    return m_held->proxy && m_held->proxy->QueryRank(group, gameType);
}

bool CSNSCrossQuery::QueryAllOnlineStatus() { return m_held->proxy && m_held->proxy->QueryAllOnlineStatus(); }

// Only sends the request. The answer comes back through GameListSink to OnGetGameStatusList; a
// failed send or a timeout is dropped, so the caller must not count on an event following.
void CSNSCrossQuery::GetGameStatusList(uint32_t uin) {
    if (uin == 0 || !m_held->gameList) return;
    LogTrace(u"【GetGameStatusList】：请求获取Uin：%u的游戏状态列表。", uin);
    crossquery::GameListRequest request;
    request.Set<crossquery::GameListRequest::OwnUin>(OwnUin());
    request.Set<crossquery::GameListRequest::Time>(static_cast<uint32_t>(tessaly2::GetWallTime()));
    request.Set<crossquery::GameListRequest::Uin>(uin);
    (void)m_held->gameList->SendRequest(request.data(), kGameListTimeoutMilliseconds);
}

// --- Answer bodies ----------------------------------------------------------------------------------

void CSNSCrossQuery::OnGetGameStatusList(const GameStatusList* response) {
    if (!response || !m_pRelationships) return;
    const uint32_t uin = response->Get<GameStatusList::Uin>();
    // An answer for a uin the relationship manager does not know is dropped without an event.
    ISNSPlaymate* playmate = m_pRelationships->FindPlaymate(uin);
    if (!playmate) return;
    LogTrace(u"【OnGetGameStatusList】：返回Uin：%u的游戏状态列表。", uin);
    // The list is stored before the event, so a listener that reads it from the playmate finds the
    // new one.
    playmate->SetGameStatusList(response);
    FireEvent(&ISNSCrossQueryEvent::OnGetGameStatusList, static_cast<const void*>(response));
}

// Shared end point for records from report pushes, cross-server answers, the invitation object and
// the status proxy.
void CSNSCrossQuery::OnPlaymateRecord(const PlaymateInfo* record) {
    if (!record) return;
    const uint32_t uin = record->Get<PlaymateInfo::Uin>();
    ISNSPlaymate* playmate = m_pRelationships ? m_pRelationships->FindPlaymate(uin) : nullptr;
    if (playmate)
        playmate->SetPlaymateInfo(record);
    else
        LogWarning(u"Svr下发了一个不再任何分组的Uin：%u", uin);
    // Announced even when no playmate took the record, so a listener must be ready for a uin it
    // cannot look up.
    FireEvent(&ISNSCrossQueryEvent::OnPlaymateInfoUpdated, uin);
}

void CSNSCrossQuery::OnNotifyReport(void* push, uint32_t length) {
    crossquery::ReportFault fault = crossquery::ReportFault::kNone;
    // A null push counts as length 0 whatever length came with it, so the reader is not told of
    // bytes that do not exist. A refused push changes nothing and fires no begin or end event.
    std::optional<crossquery::ReportPush> report = crossquery::ReadReportPush(push, push ? length : 0, &fault);
    if (!report) {
        LogError(u"SNSCrossQuery::OnNotifyReport refused a push of %u bytes (fault %d)", length,
                 static_cast<int>(fault));
        return;
    }
    m_dataExchangeSink.OnReportBegin();
    // Faces have to be applied to the report before the loop, because OnPlaymateRecord hands each
    // entry to its playmate at once. The begin and end calls around it let listeners treat the
    // push as one batch.
    if (FaceSystemAssumedOn(GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId)))
        (void)crossquery::ApplyVipFaces(*report);
    for (const PlaymateInfo& entry : report->entries) m_dataExchangeSink.OnPlaymateRecord(&entry);
    m_dataExchangeSink.OnReportEnd();
    for (const PlaymateInfo& entry : report->entries)
        LogTrace(u"OnNotifyReport Uin：%u，FaceID：%d", entry.Get<PlaymateInfo::Uin>(),
                 static_cast<int>(entry.Get<PlaymateInfo::FaceCode>()));
    for (const crossquery::FacePair& pair : report->faces)
        LogTrace(u"OnNotifyReport VipFace Uin：%u，FaceID：%d", pair.uin, static_cast<int>(pair.faceId));
}

void CSNSCrossQuery::OnGroupCountRecord(const GroupCountRecord* record) {
    if (!record || !m_pRelationships) return;
    const uint16_t group = record->Get<GroupCountRecord::GroupId>();
    ISNSPlaymateProvider* provider = m_pRelationships->GetProviderByGroupId(group);
    if (!provider) return;
    const uint16_t gameType = record->Get<GroupCountRecord::GameType>();
    const uint16_t count = record->Get<GroupCountRecord::Count>();
    const uint16_t old = provider->GetGroupValue(gameType);
    // A repeated count is swallowed here, so the event means a real change and can carry the old
    // count beside the new one.
    if (old == count) return;
    provider->SetGroupValue(gameType, count);
    // Group and game type pass through int16_t, so 0xFFFF is announced as -1; the counts stay
    // unsigned, so 65535 remains 65535.
    FireEvent(&ISNSCrossQueryEvent::OnGroupCountChanged, static_cast<int32_t>(static_cast<int16_t>(group)),
              static_cast<int32_t>(static_cast<int16_t>(gameType)), static_cast<int32_t>(old),
              static_cast<int32_t>(count));
}

// --- Ranks ------------------------------------------------------------------------------------------------

ISNSPlaymateProvider* CSNSCrossQuery::RankedGroup() {
    return m_pRelationships ? m_pRelationships->GetProviderByGroupId(kRankedGroup) : nullptr;
}

void CSNSCrossQuery::OnRankRecord(const CrossSvrRankRecord* record) {
    if (!record || !m_pRelationships) return;
    const size_t entries = CrossSvrRankEntryCount(*record);
    // Zero usable entries has two causes: the record has none, which is silent, or it states a
    // count that CrossSvrRankEntryCount does not accept, which is logged.
    if (entries < 1) {
        if (record->Get<CrossSvrRankRecord::EntryCount>() > 0)
            LogError(u"SNSCrossQuery::OnRankRecord refused %d game values",
                     static_cast<int>(record->Get<CrossSvrRankRecord::EntryCount>()));
        return;
    }
    const uint16_t group = record->Get<CrossSvrRankRecord::GroupId>();
    const uint32_t uin = record->Get<CrossSvrRankRecord::Uin>();
    ISNSPlaymateProvider* provider = m_pRelationships->GetProviderByGroupId(group);
    // The player is sought in the group the record names, not among all playmates, so a record for
    // someone who has left that group is ignored.
    ISNSPlaymate* player = provider ? provider->FindPlaymate(uin) : nullptr;
    if (!player) return;
    const int16_t rank = record->Get<CrossSvrRankRecord::Rank>();
    // Rankings are kept for group 1 only; a player of another group is not placed in it. A player
    // placed again first leaves the places it held, by the values it held them with, so that it
    // is counted once.
    const bool placeLocally = rank < 1 && group == kRankedGroup;
    // Must run before the loop below: RemoveRank finds the members behind by comparing with the
    // player's old value. It is silent because PlaceLocally announces the new place.
    if (placeLocally) ClearRanks(player, false);
    for (size_t i = 0; i < entries; ++i) {
        const CrossSvrRankEntry entry = CrossSvrRankEntryAt(*record, i);
        // An entry not marked present leaves the stored value as it was instead of overwriting it.
        if (!entry.Get<CrossSvrRankEntry::Present>()) continue;
        player->SetExtraValue(entry.Get<CrossSvrRankEntry::GameType>(),
                              static_cast<uint32_t>(entry.Get<CrossSvrRankEntry::Value>()));
    }
    // Without a server rank, a record for another group ends here with only its values stored and
    // no event.
    if (rank < 1) {
        if (placeLocally) PlaceLocally(player);
        return;
    }
    // The server's one rank is filed under the game type of entry 0; further entries only update
    // values. The group's count is left alone here, as it arrives separately in
    // OnGroupCountRecord.
    const uint16_t gameType = CrossSvrRankEntryAt(*record, 0).Get<CrossSvrRankEntry::GameType>();
    player->SetRankValue(group, gameType, rank);
    const int32_t groupWord = static_cast<int16_t>(group);
    const int32_t typeWord = static_cast<int16_t>(gameType);
    if (uin == OwnUin())
        FireEvent(&ISNSCrossQueryEvent::OnMyRankReceived, groupWord, typeWord, static_cast<int32_t>(rank));
    else
        FireEvent(&ISNSCrossQueryEvent::OnPlaymateRankReceived, groupWord, typeWord, static_cast<int32_t>(rank), uin);
}

// Inserts the player into the ranking of each game type it has a value for, and expects its old
// places to be cleared already by ClearRanks. Example: ranks 1, 2, 3 hold 50, 30, 10 and the
// player brings 40. The holders of 30 and 10 move to 3 and 4, the player takes rank 2, and the
// count goes from 3 to 4.
void CSNSCrossQuery::PlaceLocally(ISNSPlaymate* player) {
    ISNSPlaymateProvider* group = RankedGroup();
    if (!group) return;
    const uint32_t uin = player->GetUin();
    const int32_t values = player->GetExtraCount();
    for (int32_t index = 0; index < values && index <= INT16_MAX; ++index) {
        uint32_t word = 0;
        uint16_t gameType = 0;
        if (!player->GetExtraAt(static_cast<int16_t>(index), &word, &gameType)) continue;
        const int32_t value = static_cast<int32_t>(word);
        player->SetRankValue(kRankedGroup, gameType, 0);
        const uint16_t ranked = group->GetGroupValue(gameType);
        // With a count of 0 there is no ranking to join, so the player stays unranked for this
        // game type and no event is fired.
        if (ranked == 0) continue;
        int16_t rank = 0;
        ForEachMember(group, [&](ISNSPlaymate* member) {
            int16_t held = 0;
            int32_t other = 0;
            // Members with an equal or higher value keep their place, so a newcomer goes behind
            // those it ties with.
            if (member == player || !RankOf(member, gameType, &held) || !ValueOf(member, gameType, &other) ||
                other >= value)
                return;
            // Notes the best place among the beaten members, using the rank read before the shift
            // in the next line.
            if (rank < 1 || held < rank) rank = held;
            member->SetRankValue(kRankedGroup, gameType, static_cast<int16_t>(held + 1));
        });
        // Nobody was beaten, so no member has moved and the player goes behind. With up to 3
        // ranked, that is the count plus one: 2 ranked gives 3. Beyond that it is one past the
        // high end GetRankRange reports, but at least 3: high 7 gives 8, high 1 gives 3.
        if (rank < 1) {
            if (ranked <= 3) {
                rank = static_cast<int16_t>(ranked + 1);
            } else {
                uint16_t low = 0;
                uint16_t high = 0;
                group->GetRankRange(&low, &high, gameType);
                rank = static_cast<int16_t>(high + 1 < 3 ? 3 : high + 1);
            }
        }
        player->SetRankValue(kRankedGroup, gameType, rank);
        group->SetGroupValue(gameType, static_cast<uint16_t>(ranked + 1));
        FireEvent(&ISNSCrossQueryEvent::OnPlaymateRankComputed, static_cast<int32_t>(kRankedGroup),
                  static_cast<int32_t>(static_cast<int16_t>(gameType)), uin, static_cast<int32_t>(rank));
    }
}

// Closes the gap a player leaves in one game type. Example: ranks 1 to 4 hold 50, 30, 30, 10 and
// rank 2 leaves. The other 30 has an equal value but a larger rank, so it moves to 2, and 10 moves
// to 3.
void CSNSCrossQuery::RemoveRank(ISNSPlaymateProvider* group, ISNSPlaymate* player, uint16_t gameType, bool announce) {
    int16_t rank = 0;
    int32_t value = 0;
    // Leaving before the count is touched means that a second removal of the same player does not
    // lower it twice.
    if (!RankOf(player, gameType, &rank)) return;
    // Without a value nobody can be told to be behind, so no member moves; the count and the
    // player's own rank are still taken down.
    const bool hasValue = ValueOf(player, gameType, &value);
    ForEachMember(group, [&](ISNSPlaymate* member) {
        int16_t held = 0;
        int32_t other = 0;
        if (member == player || !hasValue || !RankOf(member, gameType, &held) || !ValueOf(member, gameType, &other))
            return;
        // The last condition stops a rank of 1 from becoming 0, which would read as unranked.
        if ((other < value || (other == value && held > rank)) && held > 1)
            member->SetRankValue(kRankedGroup, gameType, static_cast<int16_t>(held - 1));
    });
    const uint16_t ranked = group->GetGroupValue(gameType);
    // The test keeps an unsigned count of 0 from wrapping to 65535.
    if (ranked > 0) group->SetGroupValue(gameType, static_cast<uint16_t>(ranked - 1));
    player->SetRankValue(kRankedGroup, gameType, 0);
    if (!announce) return;
    const uint32_t uin = player->GetUin();
    LogTrace(u"删除了一个游戏好友：%u，他以前在游戏类型：%d中的排名是：%d。", uin, static_cast<int>(gameType),
             static_cast<int>(rank));
    FireEvent(&ISNSCrossQueryEvent::OnPlaymateRankRemoved, static_cast<int32_t>(kRankedGroup),
              static_cast<int32_t>(static_cast<int16_t>(gameType)), uin, static_cast<int32_t>(rank));
}

// Looks through the relationship manager rather than group 1, because the caller is reacting to a
// move out of that group.
void CSNSCrossQuery::RemoveRanks(uint32_t uin) {
    if (ISNSPlaymate* player = m_pRelationships ? m_pRelationships->FindPlaymate(uin) : nullptr)
        ClearRanks(player, true);
}

void CSNSCrossQuery::ClearRanks(ISNSPlaymate* player, bool announce) {
    ISNSPlaymateProvider* group = RankedGroup();
    if (!group) return;
    // The game types first: removing a rank changes nothing about the player's values.
    std::vector<uint16_t> gameTypes;
    const int32_t values = player->GetExtraCount();
    for (int32_t index = 0; index < values && index <= INT16_MAX; ++index) {
        uint32_t word = 0;
        uint16_t gameType = 0;
        if (player->GetExtraAt(static_cast<int16_t>(index), &word, &gameType)) gameTypes.push_back(gameType);
    }
    // Game types in which the player has a value but no rank are passed too; RemoveRank returns
    // early for them.
    for (uint16_t gameType : gameTypes) RemoveRank(group, player, gameType, announce);
}

// Re-ranks the own player in two passes, out of the old place and into the new one; the group's
// count stays, since the player remains ranked. Example: ranks 1 to 4 hold 50, 30, own 20, 10, and
// the own value becomes 40. First 10 moves up to 3; then 30 and 10 move down to 3 and 4, and the
// own player takes 2. The event reports 3 to 2.
void CSNSCrossQuery::MoveOwnRank(uint16_t gameType, int32_t value) {
    ISNSPlaymate* own = m_pRelationships ? m_pRelationships->FindPlaymate(OwnUin()) : nullptr;
    if (!own) return;
    int16_t oldRank = 0;
    // RankOf can leave a rejected number behind when it fails; 0 is what the tests below take as
    // unranked.
    if (!RankOf(own, gameType, &oldRank)) oldRank = 0;
    ISNSPlaymateProvider* group = RankedGroup();
    int32_t oldValue = 0;
    if (group && oldRank >= 1 && ValueOf(own, gameType, &oldValue)) {
        // Leave the old place: the members behind move up.
        ForEachMember(group, [&](ISNSPlaymate* member) {
            int16_t held = 0;
            int32_t other = 0;
            if (member == own || !RankOf(member, gameType, &held) || !ValueOf(member, gameType, &other) ||
                other > oldValue || held <= 1)
                return;
            member->SetRankValue(kRankedGroup, gameType, static_cast<int16_t>(held - 1));
        });
        const int16_t remembered = oldRank;
        own->SetRankValue(kRankedGroup, gameType, 0);
        // Take the place of the best member the new value reaches; it and those behind move down.
        int16_t rank = 0;
        // This pass relies on the first having closed the gap. An equal value counts as reached,
        // so the own player goes ahead of a tied member here, whereas PlaceLocally goes behind it.
        ForEachMember(group, [&](ISNSPlaymate* member) {
            int16_t held = 0;
            int32_t other = 0;
            if (member == own || !RankOf(member, gameType, &held) || !ValueOf(member, gameType, &other) ||
                other > value)
                return;
            if (rank < 1 || held < rank) rank = held;
            member->SetRankValue(kRankedGroup, gameType, static_cast<int16_t>(held + 1));
        });
        own->SetRankValue(kRankedGroup, gameType, rank >= 1 ? rank : remembered);
    }
    // Stored even when the player has no rank to move. Storing it before oldValue is read would
    // make the first pass compare with the new value.
    own->SetExtraValue(gameType, static_cast<uint32_t>(value));
    int16_t newRank = 0;
    // Needs a rank both before and after, so a first ranking is not announced here; an unchanged
    // rank is.
    if (oldRank > 0 && RankOf(own, gameType, &newRank))
        FireEvent(&ISNSCrossQueryEvent::OnMyRankChanged, static_cast<int32_t>(kRankedGroup),
                  static_cast<int32_t>(static_cast<int16_t>(gameType)), static_cast<int32_t>(oldRank),
                  static_cast<int32_t>(newRank));
}

// --- Other events ------------------------------------------------------------------------------------------

// The own-player manager reports a failed detail request with its failure code and value 0: only
// a success (code 0) carries a game value.
void CSNSCrossQuery::OnValue64Changed(uint32_t code, uint32_t low, uint32_t) {
    if (code != 0) {
        LogTrace(u"OnValue64Changed code：0x%x，不是新的游戏值，排名不变", code);
        return;
    }
    // Only the low word is used, read as signed; the third argument plays no part in the ranking.
    MoveOwnRank(kOwnValueGameType, static_cast<int32_t>(low));
}

// Asks for one player's values in game types 1 and 2. A rank record that comes back reaches
// OnRankRecord through CrossSvrSink, and that is where the player gets placed.
void CSNSCrossQuery::AskNewPlaymateValues(uint32_t uin) {
    if (!m_held->proxy) return;
    CrossSvrQueryRequest request;
    request.Set<CrossSvrQueryRequest::GroupMask>(0x1);
    // The two counts must match the entries written by SetAt: two game types at index 0 and 1, and
    // one uin at index 0.
    request.Set<CrossSvrQueryRequest::GameTypeCount>(2);
    (void)request.SetAt<CrossSvrQueryRequest::GameTypes>(0, 1);
    (void)request.SetAt<CrossSvrQueryRequest::GameTypes>(1, 2);
    request.Set<CrossSvrQueryRequest::UinInfoMask>(kCrossInfoGameValues);
    request.Set<CrossSvrQueryRequest::UinCount>(1);
    (void)request.SetAt<CrossSvrQueryRequest::Uins>(0, uin);
    request.Set<CrossSvrQueryRequest::QueryKind>(kCrossQueryNewPlaymate);
    (void)m_held->proxy->SendCrossQuery(&request);
}

void CSNSCrossQuery::OnUpdateRelationshipSuccess(const UpdateSuccessInfo* info) {
    if (!info) return;
    const uint32_t uin = info->Get<UpdateSuccessInfo::Uin>();
    // The target group is tested first, so an update naming group 1 on both sides asks for values
    // and removes no rank. Moves that do not touch group 1 are ignored.
    if (info->Get<UpdateSuccessInfo::ToGroup>() == kRankedGroup) {
        LogTrace(u"添加了一个好友%u，向服务器要他的游戏值", uin);
        AskNewPlaymateValues(uin);
    } else if (info->Get<UpdateSuccessInfo::FromGroup>() == kRankedGroup) {
        LogTrace(u"删除了一个好友%u，重新排名", uin);
        RemoveRanks(uin);
    }
}

void CSNSCrossQuery::OnAddFromTelluFriendResult(int16_t succeeded, int16_t) {
    // One success is enough: the ranks of the whole group are asked for again, one query per game
    // type, for the same two types AskNewPlaymateValues uses.
    if (succeeded < 1 || !m_held->proxy) return;
    (void)m_held->proxy->QueryRank(1, 1);
    (void)m_held->proxy->QueryRank(1, 2);
}

// Runs on each login the session reports; the query's result is dropped, and nothing here repeats
// it.
void CSNSCrossQuery::OnLoginSucc() {
    if (m_held->proxy) (void)m_held->proxy->QueryOnlineCount(1);
}
