/*
 * Sends the player's invitations and announces the received ones. A push runs from OnInvitePush
 * through m_exchange into OnNotifyInvite, which either fires the event at once or lets Hold put a
 * copy into m_held and ask for the inviter's record. Records from the cross-server handler and
 * entries of report pushes both end in OnInviterRecord, which releases the matching copy. A
 * time-out of the cross-server handler drops the copies that have waited too long. Initialize has
 * to succeed before invitations can flow either way.
 */
#include "social/invite/CSNSInviteToPlayGame.h"

#include <algorithm>
#include <new>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/tessaly2/Clock.h"
#include "social/interfaces/CrossSvrQueryRequest.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/ProfileQueryMask.h"
#include "social/invite/InviteWire.h"
#include "social/status/StatusWire.h"

namespace {

constexpr const char16_t* kWendrop = u"Wendrop.dll";
constexpr const char16_t* kNotifyReportHandlerName = u"QUILLET_NOTIFY_REPORT_PROTOCOL";
constexpr const char16_t* kCrossSvrHandlerName = u"QUILLET_QUERY_CROSS_SVR_PROTOCOL";

}  // namespace

// Finalize does not touch m_held, so copies still waiting are given back to the memory factory
// here.
CSNSInviteToPlayGame::~CSNSInviteToPlayGame() { FreeHeld(); }

bool CSNSInviteToPlayGame::Initialize(IQuilletProtocolHandlerHost* host, ISNSRelationshipManager* relationshipManager,
                                      ISNSCrossQueryProxy* proxy) {
    if (!host || !relationshipManager || !proxy) return false;
    m_pHost = host;
    m_pRelationships = relationshipManager;
    m_pProxy = proxy;
    // A failure from here on returns with the earlier steps still in place; Finalize takes them
    // back.
    if (!CreateScopedHandler(kWendrop, kSNSInviteHandlerClassId, m_invite) ||
        !CreateScopedHandler(kWendrop, kSNSNotifyInviteHandlerClassId, m_notifyInvite)) {
        LogError(u"SNSInviteToPlayGame::Initialize its handlers could not be created");
        return false;
    }
    if (!m_invite.InsertInto(host) || !m_notifyInvite.InsertInto(host)) {
        LogError(u"SNSInviteToPlayGame::Initialize the handlers could not be put into the host");
        return false;
    }
    // These two handlers belong to the host and are only observed. Both are looked up before
    // either is observed, so a missing one leaves no sink on the other.
    IQuilletProtocolHandler* report = host->GetQuilletCommonProtocolHandler(kNotifyReportHandlerName);
    IQuilletProtocolHandler* crossSvr = host->GetQuilletCommonProtocolHandler(kCrossSvrHandlerName);
    if (!report || !crossSvr) {
        LogError(u"SNSInviteToPlayGame::Initialize a shared handler is missing");
        return false;
    }
    (void)m_report.Observe(ProducerOf(report));
    (void)m_crossSvr.Observe(ProducerOf(crossSvr));
    return true;
}

void CSNSInviteToPlayGame::Finalize() {
    // The sinks come off the shared handlers first, so no more records or reports come in. The own
    // handlers must leave the host while they are still referenced, hence LeaveHost before Reset.
    // Once m_invite is empty, InviteToPlay returns false.
    m_report.Reset();
    m_crossSvr.Reset();
    m_invite.LeaveHost();
    m_notifyInvite.LeaveHost();
    m_invite.Reset();
    m_notifyInvite.Reset();
}

// True means that the record was handed to the handler; the result of SendRequest is not looked
// at. Without an identity manager the record carries 0 as the own UIN.
bool CSNSInviteToPlayGame::InviteToPlay(const InviteRequest* request) {
    if (!request || !m_invite) return false;
    IIdentoManager* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    const invite::InviteRecord record = invite::MakeInviteRecord(
        manager ? manager->GetUin() : 0, static_cast<uint32_t>(tessaly2::GetWallTime()), *request);
    (void)m_invite->SendRequest(record.data(), static_cast<uint32_t>(record.size()), kInviteTimeoutMilliseconds);
    return true;
}

// --- Incoming invitations ------------------------------------------------------------------------------

void CSNSInviteToPlayGame::OnInvitePush(const void* push, uint32_t length) {
    // A null push is read with length 0, so the length check refuses it whatever length came with
    // it.
    const std::optional<InviteRequest> invitation = invite::ReadInvitePush(push, push ? length : 0);
    if (!invitation) {
        LogError(u"SNSInviteToPlayGame::OnNotifyInvite a push of %u bytes is too short", length);
        return;
    }
    m_exchange.OnNotifyInvite(&*invitation);
}

// Announces the invitation directly only if the inviter is a playmate whose shown nick is the
// social one. A playmate with just a messenger nick takes the same way as a stranger: hold and
// ask. An inviter UIN of 0 is dropped without a log line.
void CSNSInviteToPlayGame::OnNotifyInvite(const InviteRequest* invitation) {
    if (!invitation) return;
    const uint32_t inviter = invitation->Get<InviteRequest::Uin>();
    if (inviter == 0 || !m_pRelationships) return;
    if (ISNSPlaymate* playmate = m_pRelationships->FindPlaymate(inviter)) {
        bool socialNick = false;
        (void)playmate->GetShowNick(&socialNick);
        if (socialNick) {
            FireEvent(&ISNSInviteToPlayGameEvent::OnNotifyInvite, invitation);
            return;
        }
    }
    // Checked only now, because an inviter with a social nick needs no query.
    if (!m_pProxy) return;
    // The first invitation wins, and a second one neither replaces it nor sends another query.
    // This check keeps m_held at one entry per inviter, which the search in OnInviterRecord relies
    // on.
    if (IsHeld(inviter)) {
        LogTrace(u"SNSInviteToPlayGame::OnNotifyInvite an invitation of %u is already held; this one is dropped",
                 inviter);
        return;
    }
    if (!Hold(*invitation))
        LogWarning(
            u"SNSInviteToPlayGame::OnNotifyInvite the info of %u could not be asked for; the invitation is dropped",
            inviter);
}

bool CSNSInviteToPlayGame::IsHeld(uint32_t inviter) const {
    return std::any_of(m_held.begin(), m_held.end(),
                       [inviter](const Held& held) { return held.copy->Get<InviteRequest::Uin>() == inviter; });
}

bool CSNSInviteToPlayGame::Hold(const InviteRequest& invitation) {
    void* block = nullptr;
    // The memory is taken before the query goes out, so a failed allocation costs no query. If the
    // query is refused, the block goes back without a destructor call, as no object has been built
    // in it yet.
    if (!AllocMemory(block, sizeof(InviteRequest)) || !block) return false;
    CrossSvrQueryRequest request = status::MakeProfileQuery(invitation.Get<InviteRequest::Uin>());
    if (!m_pProxy->SendCrossQuery(&request)) {
        (void)FreeMemory(block);
        return false;
    }
    // The entry owns the copy through a raw pointer. Code that removes an entry has to run the
    // destructor and then FreeMemory itself, since erasing from the vector does neither.
    m_held.push_back({new (block) InviteRequest(invitation), tessaly2::GetTickCount()});
    return true;
}

void CSNSInviteToPlayGame::OnInviterRecord(const PlaymateInfo* record) {
    if (!record) return;
    const uint32_t uin = record->Get<PlaymateInfo::Uin>();
    auto it = std::find_if(m_held.begin(), m_held.end(),
                           [uin](const Held& held) { return held.copy->Get<InviteRequest::Uin>() == uin; });
    // Records of other players pass through here too; without a held invitation they have no
    // effect.
    if (it == m_held.end()) return;
    // Out of the list first: a listener may start another invitation of this inviter meanwhile.
    InviteRequest* copy = it->copy;
    m_held.erase(it);
    // The record goes first, so that listeners know the inviter by the time the invitation
    // arrives. The copy is freed right after the second event, so a listener must not keep the
    // pointer.
    FireEvent(&ISNSInviteToPlayGameEvent::OnInviterInfo, record);
    FireEvent(&ISNSInviteToPlayGameEvent::OnNotifyInvite, static_cast<const InviteRequest*>(copy));
    copy->~InviteRequest();
    (void)FreeMemory(copy);
}

void CSNSInviteToPlayGame::OnNotifyReport(void* push, uint32_t length) {
    const bool faces = FaceSystemAssumedOn(GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId));
    crossquery::ReportFault fault = crossquery::ReportFault::kNone;
    const std::optional<std::vector<PlaymateInfo>> entries = status::ReadReportEntries(push, length, faces, &fault);
    if (!entries) {
        LogError(u"SNSInviteToPlayGame::OnNotifyReport refused a push of %u bytes (fault %d)", length,
                 static_cast<int>(fault));
        return;
    }
    // An entry counts like an answer to the info query, so a report can release a held invitation
    // before the query itself is answered. A refused push forwards none of its entries.
    for (const PlaymateInfo& entry : *entries) m_exchange.OnPlaymateRecord(&entry);
}

void CSNSInviteToPlayGame::OnCrossQueryTimeout() {
    // An info query of ours that has waited the whole time-out can no longer be answered: its
    // invitation is dropped, and the inviter's next invitation may ask again.
    const uint32_t now = tessaly2::GetTickCount();
    // Moves the lost entries to the tail and keeps the rest in arrival order. With queries sent at
    // 0 s and 20 s, a time-out at 60 s finds ages of 60 s and 40 s and drops only the first. The
    // tail's copies must be freed before the erase, which discards the last pointers to them.
    auto lost = std::stable_partition(m_held.begin(), m_held.end(),
                                      [now](const Held& held) { return !status::CrossQueryLost(held.sentTick, now); });
    for (auto it = lost; it != m_held.end(); ++it) {
        LogWarning(u"SNSInviteToPlayGame::OnRequestTimeout the info of %u got no answer; its invitation is dropped",
                   it->copy->Get<InviteRequest::Uin>());
        it->copy->~InviteRequest();
        (void)FreeMemory(it->copy);
    }
    m_held.erase(lost, m_held.end());
}

void CSNSInviteToPlayGame::FreeHeld() {
    for (const Held& held : m_held) {
        held.copy->~InviteRequest();
        (void)FreeMemory(held.copy);
    }
    m_held.clear();
}

std::vector<uint32_t> CSNSInviteToPlayGame::HeldForTesting() const {
    std::vector<uint32_t> inviters;
    for (const Held& held : m_held) inviters.push_back(held.copy->Get<InviteRequest::Uin>());
    return inviters;
}
