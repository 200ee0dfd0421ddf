#include "social/status/CSNSStatusProxy.h"

#include <algorithm>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/tessaly2/Clock.h"
#include "social/interfaces/CrossSvrQueryRequest.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/ProfileQueryMask.h"
#include "social/status/StatusWire.h"

namespace {

constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kNotifyReportHandlerName = u"QUILLET_NOTIFY_REPORT_PROTOCOL";
constexpr const char16_t* kCrossSvrHandlerName = u"QUILLET_QUERY_CROSS_SVR_PROTOCOL";
constexpr uint16_t kOnlineAnnounceBit = 0x8;  // the push asks for the playmate's shown nick

}  // namespace

CSNSStatusProxy::~CSNSStatusProxy() { m_pending.clear(); }

bool CSNSStatusProxy::Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationships,
                                 ISNSCrossQueryProxy* crossQuery) {
    if (!host || !relationships || !crossQuery) return false;
    m_pHost = host;
    m_pRelationships = relationships;
    m_pCrossQuery = crossQuery;
    if (!CreateScopedHandler(kWendrop, kSNSSetFlagHandlerClassId, m_setFlag) ||
        !CreateScopedHandler(kWendrop, kSNSNotifyStatusHandlerClassId, m_status)) {
        LogError(u"SNSStatusProxy::Initialize its handlers could not be created");
        return false;
    }
    if (!m_setFlag.InsertInto(host) || !m_status.InsertInto(host)) {
        LogError(u"SNSStatusProxy::Initialize the handlers could not be put into the host");
        return false;
    }
    if (!m_report.IsObserving())
        (void)m_report.Observe(ProducerOf(host->GetQuilletCommonProtocolHandler(kNotifyReportHandlerName)));
    if (!m_crossSvr.IsObserving())
        (void)m_crossSvr.Observe(ProducerOf(host->GetQuilletCommonProtocolHandler(kCrossSvrHandlerName)));
    m_pSession = host->GetQuilletSession();
    if (!m_pSession || !m_session.Observe(ProducerOf(m_pSession))) {
        LogError(u"SNSStatusProxy::Initialize the host has no session");
        return false;
    }
    return true;
}

bool CSNSStatusProxy::Finalize() {
    m_session.Reset();
    m_report.Reset();
    m_crossSvr.Reset();
    // Both leave the host before either is released.
    m_setFlag.LeaveHost();
    m_status.LeaveHost();
    m_setFlag.Reset();
    m_status.Reset();
    m_pSession = nullptr;
    return true;
}

uint32_t CSNSStatusProxy::OwnUin() {
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    return manager ? manager->GetUin() : 0;
}

// --- Relation flags ----------------------------------------------------------------------------------

void CSNSStatusProxy::SetFlag(uint32_t uin, uint32_t flag, bool add) {
    if (!m_setFlag) return;
    const status::SetFlagRecord record =
        status::MakeSetFlagRecord(OwnUin(), static_cast<uint32_t>(tessaly2::GetWallTime()), uin, flag, add);
    (void)m_setFlag->SendRequest(record.data(), static_cast<uint32_t>(record.size()), kSetFlagTimeoutMilliseconds);
    LogTrace(u"【SetFlag】Uin：%u，ChangedFlag：%d，AddFlag：%s", uin, static_cast<int32_t>(flag),
             add ? u"添加" : u"删除");
}

void CSNSStatusProxy::OnSetFlagAnswer(const void* answer, uint32_t length) {
    if (!status::ReadSetFlagAnswer(answer, answer ? length : 0)) {
        LogError(u"SNSStatusProxy::OnSetFlagResult an answer of %u bytes is too short", length);
        return;
    }
    m_exchange.OnSetFlagResult(answer);
}

void CSNSStatusProxy::OnSetFlagResult(const void* record) {
    // The handler's sink checked the length.
    const std::optional<status::SetFlagAnswer> answer = status::ReadSetFlagAnswer(record, status::kSetFlagAnswerSize);
    if (!answer || !m_pRelationships) return;
    if (answer->operation != status::kClearFlag && answer->operation != status::kSetFlag) return;
    ISNSPlaymate* playmate = m_pRelationships->FindPlaymate(answer->uin);
    if (!playmate) return;
    const bool added = answer->operation == status::kSetFlag;
    const uint32_t old = playmate->GetRelationFlags();
    playmate->SetRelationFlags(added ? old | answer->flagWord : old & answer->flagWord);
    const uint32_t flag = added ? answer->flagWord : ~answer->flagWord;
    if (flag == kAnnouncedFlag) FireEvent(&ISNSStatusProxyEvent::OnSetFlagResult, answer->uin, flag, added);
}

// --- Status ------------------------------------------------------------------------------------------

void CSNSStatusProxy::OnStatusPush(const void* record, uint32_t length) {
    bool cut = false;
    const std::optional<StatusRecord> status = status::ReadStatusPush(record, record ? length : 0, &cut);
    if (!status) {
        LogError(u"SNSStatusProxy::OnNotifyStatus a push of %u bytes is too short", length);
        return;
    }
    if (cut)
        LogWarning(u"SNSStatusProxy::OnNotifyStatus the game count is more than the push holds; %d read",
                   static_cast<int32_t>(status->Get<StatusRecord::Count>()));
    m_exchange.OnNotifyStatus(&*status);
}

void CSNSStatusProxy::OnNotifyStatus(const StatusRecord* record) {
    if (!record) return;
    const uint32_t uin = record->Get<StatusRecord::Uin>();
    const uint16_t word = record->Get<StatusRecord::Status>();
    LogTrace(u"CSNSStatusProxy::OnNotifyStatus uin:%u flag:%x", uin, static_cast<uint32_t>(word));
    ISNSPlaymate* playmate = m_pRelationships ? m_pRelationships->FindPlaymate(uin) : nullptr;
    if (!playmate) return;
    const uint32_t oldStatus = static_cast<uint16_t>(playmate->GetStatus());
    playmate->UpdateStatus(record);
    FireEvent(&ISNSStatusProxyEvent::OnNotifyStatus, uin, oldStatus, status::StatusPushWord(*record));
    if (!playmate->IsOnline() || !(word & kOnlineAnnounceBit)) return;
    bool socialNick = false;
    (void)playmate->GetShowNick(&socialNick);
    if (socialNick)
        FireEvent(&ISNSStatusProxyEvent::OnPlaymateUpdated, uin);
    else if (!IsPending(uin))
        QueryProfile(uin);
}

bool CSNSStatusProxy::IsPending(uint32_t uin) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [uin](const PendingQuery& q) { return q.uin == uin; });
}

void CSNSStatusProxy::QueryProfile(uint32_t uin) {
    if (!m_pCrossQuery) return;
    CrossSvrQueryRequest request = status::MakeProfileQuery(uin);
    if (m_pCrossQuery->SendCrossQuery(&request)) m_pending.push_back({uin, tessaly2::GetTickCount()});
}

void CSNSStatusProxy::OnPlaymateRecord(const PlaymateInfo* record) {
    if (!record) return;
    const uint32_t uin = record->Get<PlaymateInfo::Uin>();
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [uin](const PendingQuery& q) { return q.uin == uin; });
    if (it == m_pending.end()) return;
    m_pending.erase(it);
    FireEvent(&ISNSStatusProxyEvent::OnPlaymateInfoArrived, record);
    FireEvent(&ISNSStatusProxyEvent::OnPlaymateUpdated, uin);
}

void CSNSStatusProxy::OnNotifyReport(void* push, uint32_t length) {
    const bool faces = FaceSystemAssumedOn(GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId));
    crossquery::ReportFault fault = crossquery::ReportFault::kNone;
    const std::optional<std::vector<PlaymateInfo>> entries = status::ReadReportEntries(push, length, faces, &fault);
    if (!entries) {
        LogError(u"SNSStatusProxy::OnNotifyReport refused a push of %u bytes (fault %d)", length,
                 static_cast<int>(fault));
        return;
    }
    for (const PlaymateInfo& entry : *entries) m_exchange.OnPlaymateRecord(&entry);
}

void CSNSStatusProxy::OnCrossQueryTimeout() {
    // A query of ours that has waited the whole time-out can no longer be answered: its UIN may be
    // asked for again.
    const uint32_t now = tessaly2::GetTickCount();
    const auto lost = [now](const PendingQuery& q) { return status::CrossQueryLost(q.sentTick, now); };
    const auto first = std::remove_if(m_pending.begin(), m_pending.end(), lost);
    for (auto it = first; it != m_pending.end(); ++it)
        LogWarning(u"SNSStatusProxy::OnRequestTimeout the profile query of %u got no answer", it->uin);
    m_pending.erase(first, m_pending.end());
}

// --- Kick --------------------------------------------------------------------------------------------

void CSNSStatusProxy::OnKicked(uint32_t word) {
    if (m_pRelationships) {
        const uint32_t ownUin = OwnUin();
        const uint16_t groups = m_pRelationships->GetGroupCount();
        for (uint16_t index = 0; index < groups; ++index) {
            ISNSPlaymateProvider* provider = m_pRelationships->GetProviderByIndex(index);
            const int32_t count = provider ? provider->GetCount() : 0;
            for (int32_t i = 0; i < count; ++i) {
                ISNSPlaymate* member = provider->GetPlaymateAt(static_cast<int16_t>(i));
                if (!member || member->GetUin() == ownUin) continue;
                if (member->IsOnline() || member->HasStatus10() || member->HasStatus100()) member->ResetStatus();
            }
        }
    }
    FireEvent(&ISNSStatusProxyEvent::OnStatusReset, word);
}

std::vector<uint32_t> CSNSStatusProxy::PendingForTesting() const {
    std::vector<uint32_t> uins;
    for (const PendingQuery& q : m_pending) uins.push_back(q.uin);
    return uins;
}
