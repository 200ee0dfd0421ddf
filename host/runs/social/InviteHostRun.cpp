/*
 * Tells each invitation the cross query relays as one transcript line, with the inviter's nick
 * when a record has supplied it. Two sinks share the run's state: one files nicks by uin as
 * records arrive, the other looks the inviter up there and counts the invitation. Subscribing and
 * unsubscribing go through the hall's Deliver, and the wait only pumps until that count is above
 * zero. Both producers are borrowed, so the run has to be detached while they still exist.
 */
#include "host/runs/social/InviteHostRun.h"

#include <string>

#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IQuilletProtocolHandler.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/sdk/ISNSQueryCrossSvrProtocolHandlerEvent.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/PlaymateRecords.h"

namespace invite_host {

namespace {
constexpr uint32_t kCrossQueryClassId = 0x908d;
constexpr const char16_t* kCrossSvrHandlerName = u"QUILLET_QUERY_CROSS_SVR_PROTOCOL";
}  // namespace

struct InviteRun::InviteSink final : ISNSCrossQueryEvent {
    explicit InviteSink(InviteRun& run) : run(run) {}
    virtual ~InviteSink() = default;
    int32_t IsValid() override { return 1; }
    void OnNotifyInvite(const InviteRequest* invitation) override {
        if (!invitation) return;
        const uint32_t inviter = invitation->Get<InviteRequest::Uin>();
        auto name = run.m_names.find(inviter);
        std::string who = std::to_string(inviter);
        // Without a record, or with an empty nick, the bare number stands for the inviter: uin
        // 10001 gives "10001", and with the nick Ann "Ann (10001)".
        if (name != run.m_names.end() && !name->second.empty()) who = win::Utf16ToUtf8(name->second) + " (" + who + ")";
        std::string place;
        // Joins the parts of the place with slashes, so parts 7, 30 and 1001 would read
        // "7/30/1001".
        for (size_t i = 0; i < InviteRequest::Place::kCount; ++i)
            place += (i ? "/" : "") + std::to_string(invitation->GetAt<InviteRequest::Place>(i));
        ++run.m_invitations;
        run.Note(who + " invites you to play at game place " + place);
    }
    InviteRun& run;
};

// The hall's side of the shared handler: it hears the records every listener hears.
struct InviteRun::RecordSink final : ISNSQueryCrossSvrProtocolHandlerEvent {
    explicit RecordSink(InviteRun& run) : run(run) {}
    virtual ~RecordSink() = default;
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnGroupCountRecord(const GroupCountRecord*) override {}
    void OnQueryAnswerBegin() override {}
    void OnPlaymateRecord(const PlaymateInfo* record) override {
        // A later record for the same uin replaces the nick, so an invitation is told with the
        // latest one.
        if (record) run.m_names[record->Get<PlaymateInfo::Uin>()] = record->GetText<PlaymateInfo::SocialNick>();
    }
    void OnPlaymateStatus(const StatusRecord*) override {}
    void OnRankRecord(const CrossSvrRankRecord*) override {}
    void OnQueryAnswerEnd() override {}
    InviteRun& run;
};

InviteRun::InviteRun(lumora::Hall& hall)
    : Step("invitations"),
      m_hall(hall),
      m_inviteSink(std::make_unique<InviteSink>(*this)),
      m_recordSink(std::make_unique<RecordSink>(*this)) {}

InviteRun::~InviteRun() { Detach(); }

void InviteRun::Attach(IObject* crossQuery, IQuilletProtocolHandlerHost* host) {
    // Attaching again first drops the earlier subscriptions; if the checks below then fail, the
    // run stays detached and WaitForInvitation returns at once.
    Detach();
    // The typed interface is only tested for presence; the subscription itself goes through the
    // producer.
    auto* query = tour::ModuleInterface<ISNSCrossQuery>(crossQuery, kCrossQueryClassId);
    auto* producer = dynamic_cast<IEventProducer*>(crossQuery);
    if (!query || !producer || !host) {
        Note("no cross query: no invitations");
        return;
    }
    // The records first: a record and the invitation it releases come in one answer.
    if (IQuilletProtocolHandler* handler = host->GetQuilletCommonProtocolHandler(kCrossSvrHandlerName)) {
        m_crossSvr = handler;
        // Without this handler invitations are still told, but by number only.
        m_hall.Deliver([&] { m_crossSvr->AddEventSink(m_recordSink.get(), 0); });
    }
    m_crossQuery = producer;
    m_hall.Deliver([&] { m_crossQuery->AddEventSink(m_inviteSink.get(), 0); });
}

void InviteRun::WaitForInvitation(uint32_t milliseconds, const Pump& pump) {
    if (!m_crossQuery) return;
    // The invitation may already have come while other runs pumped.
    pump(milliseconds, [&] { return m_invitations > 0; });
    if (m_invitations == 0) Note("no invitation in time");
}

void InviteRun::Detach() {
    // The members are read inside the callables, so they are cleared only afterwards; a second
    // call, such as the destructor's, then finds null and does nothing.
    if (m_crossQuery) m_hall.Deliver([&] { m_crossQuery->RemoveEventSink(m_inviteSink.get()); });
    if (m_crossSvr) m_hall.Deliver([&] { m_crossSvr->RemoveEventSink(m_recordSink.get()); });
    m_crossQuery = nullptr;
    m_crossSvr = nullptr;
}

}  // namespace invite_host
