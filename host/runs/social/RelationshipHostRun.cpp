/*
 * Watches the social root's relationship manager and tells its groups, friend requests and changes
 * of the recent list. Prepare supplies a state service if the hall has none, Start attaches the
 * sink and fires hall ready, and the two waits pump on flags that the sink raises. The manager is
 * borrowed: Stop only detaches from it, and has to run while the manager still exists.
 */
#include "host/runs/social/RelationshipHostRun.h"

#include <string>

#include "platform/hallsvc/CHallStateStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/RelationshipRecords.h"

namespace relationship_host {

struct RelationshipRun::Sink final : ISNSRelationshipManagerEvent {
    explicit Sink(RelationshipRun& run) : run(run) {}
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    void OnFetchRelationshipSuccess() override {
        // Also told after uploads of the recent list: the groups are told only when they changed.
        if (!run.m_fetched) run.Note("groups fetched");
        // Stays true for the rest of the run, so later fetches do not repeat the "groups fetched"
        // note, though their groups are still compared.
        run.m_fetched = true;
        run.TellGroups();
    }
    void OnUpdateRelationshipFail(const UpdateFailInfo*) override {}
    void OnUpdateRelationshipSuccess(const UpdateSuccessInfo*) override {}
    void OnNotifyAddFriend(const AddFriendRequestInfo* info) override {
        if (!info) return;
        run.m_friendRequest = true;
        run.Note("friend request from " + std::to_string(info->Get<AddFriendRequestInfo::AskerUin>()) + " (" +
                 win::Utf16ToUtf8(info->GetText<AddFriendRequestInfo::Nick1>()) + " / " +
                 win::Utf16ToUtf8(info->GetText<AddFriendRequestInfo::Nick2>()) + ")");
    }
    void OnGroupChanged(uint32_t uin, bool added) override {
        run.Note(std::to_string(uin) + (added ? " entered" : " left") + " the recent playmates");
    }
    void OnAddFromTelluFriendResult(int16_t, int16_t) override {}
    RelationshipRun& run;
};

RelationshipRun::RelationshipRun(lumora::Hall& hall)
    : Step("relationships"), m_hall(hall), m_sink(std::make_unique<Sink>(*this)) {}

RelationshipRun::~RelationshipRun() { Stop(); }

// m_state is set only when the service was made here, which is how Stop knows whether there is one
// to unregister.
void RelationshipRun::Prepare() {
    // The hall's state service: the sample hall is in state 0.
    if (m_hall.Objects().GetGlobalObject(kHallStateServiceGlobalId)) return;
    m_state = std::make_unique<hallsvc::CHallStateStandIn>();
    m_hall.Objects().RegisterGlobalObject(kHallStateServiceGlobalId, m_state.get());
}

void RelationshipRun::Start(ISNSRelationshipManager* manager) {
    // A null manager and one that produces no events end the same way: the cast gives null, and
    // the later calls see no m_manager and do nothing.
    auto* producer = dynamic_cast<IEventProducer*>(manager);
    if (!producer) {
        Note("the social root has no relationship manager");
        return;
    }
    // Set before the sink is attached and the event fired, because a fetch told in between goes to
    // TellGroups, which uses m_manager unchecked.
    m_manager = manager;
    producer->AddEventSink(m_sink.get(), 0);
    m_hall.Deliver([&] {
        m_hall.Producer(lumora::kGlobalBroadcastEvents)
            .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, kGlobalEventHallReady, 0u, 0u, 0u);
    });
}

void RelationshipRun::WaitForGroups(uint32_t milliseconds, const Pump& pump) {
    if (!m_manager) return;
    pump(milliseconds, [&] { return m_fetched; });
    // Missing groups are reported through CouldNotRun, while a missing friend request is just a
    // note.
    if (!m_fetched) CouldNotRun("no groups in time (no group reply in Scenario/OwnPlayer.txt)");
}

// Builds one line of text for each group and compares it with the line last told for that group
// id, so a new name, member or order counts as a change. A group that is no longer listed is not
// mentioned.
void RelationshipRun::TellGroups() {
    const uint16_t count = m_manager->GetGroupCount();
    for (uint16_t index = 0; index < count; ++index) {
        ISNSPlaymateProvider* provider = m_manager->GetProviderByIndex(index);
        if (!provider) continue;
        std::string members;
        for (int32_t i = 0; i < provider->GetCount(); ++i)
            members += (i ? " " : "") + tour::Player(provider->GetUinAt(i));
        // Only a group that changed is told again.
        const std::string line = "group " + std::to_string(provider->GetGroupId()) + " \"" +
                                 win::Utf16ToUtf8(provider->GetName()) +
                                 "\": " + (members.empty() ? std::string("nobody") : members);
        // A group seen for the first time gets an empty entry here. The built line is never empty,
        // so a new group is told even when it has nobody in it.
        std::string& told = m_groupsTold[provider->GetGroupId()];
        if (told == line) continue;
        told = line;
        Note(line);
    }
}

void RelationshipRun::WaitForFriendRequest(uint32_t milliseconds, const Pump& pump) {
    if (!m_manager) return;
    // A request that came during an earlier wait has already raised the flag, and its note was
    // written then.
    pump(milliseconds, [&] { return m_friendRequest; });
    if (!m_friendRequest) Note("no friend request in time");
}

void RelationshipRun::Stop() {
    if (m_manager) {
        if (auto* producer = dynamic_cast<IEventProducer*>(m_manager)) producer->RemoveEventSink(m_sink.get());
        m_manager = nullptr;
    }
    if (m_state) {
        // Unregistered before it is destroyed, so the hall is not left with a dangling service.
        m_hall.Objects().UnregisterGlobalObject(kHallStateServiceGlobalId);
        m_state.reset();
    }
}

}  // namespace relationship_host
