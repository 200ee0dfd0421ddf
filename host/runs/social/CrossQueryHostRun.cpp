/*
 * Listens to the social module's cross query and turns its events into notes on presence and
 * ranks. Start attaches the sink, its callbacks set m_presence and m_ownRank, and
 * WaitForPresenceAndRank pumps until both are set or the time is up. The query and its
 * relationship manager are borrowed from Start to Stop, so Stop must run while the query still
 * exists, since it calls it to remove the sink.
 */
#include "host/runs/social/CrossQueryHostRun.h"

#include <string>

#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSCrossQueryEvent.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/PlaymateRecords.h"

namespace crossquery_host {

namespace {

// The playmate's online bits of its status word (the low 16 bits of a push's word at byte 4).
constexpr uint32_t kOnlineBits = 0x1 | 0x4;

std::string GameTypeText(int32_t gameType) { return "game type " + std::to_string(gameType); }

}  // namespace

// Nested in CrossQueryRun so that it can set the run's private flags. The run owns the sink, so
// the reference stays valid for the sink's whole life.
struct CrossQueryRun::Sink final : ISNSCrossQueryEvent {
    explicit Sink(CrossQueryRun& run) : run(run) {}
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    void OnNotifyStatus(uint32_t uin, uint32_t oldFlag, uint32_t newFlag) override {
        run.TellPresence(uin, oldFlag, newFlag);
    }
    void OnStatusReset(uint32_t) override { run.Note("every friend shows offline: the social server logged us out"); }
    void OnMyRankReceived(int32_t group, int32_t gameType, int32_t rank) override {
        // Set here only: a mere change of rank, reported by the next callback, does not end the
        // wait for the own rank.
        run.m_ownRank = true;
        run.Note("you are number " + std::to_string(rank) + " among the players of group " + std::to_string(group) +
                 " in " + GameTypeText(gameType));
    }
    void OnMyRankChanged(int32_t group, int32_t gameType, int32_t oldRank, int32_t newRank) override {
        run.Note("your rank in group " + std::to_string(group) + " (" + GameTypeText(gameType) + ") moved from " +
                 std::to_string(oldRank) + " to " + std::to_string(newRank));
    }
    void OnPlaymateRankReceived(int32_t, int32_t gameType, int32_t rank, uint32_t uin) override {
        run.Note(run.NameOf(uin) + " is number " + std::to_string(rank) + " in " + GameTypeText(gameType));
    }
    CrossQueryRun& run;
};

CrossQueryRun::CrossQueryRun() : Step("friends"), m_sink(std::make_unique<Sink>(*this)) {}

CrossQueryRun::~CrossQueryRun() { Stop(); }

// The query being listened to; null before a successful Start and after Stop.
IObject* CrossQueryRun::Object() const { return m_query; }

std::string CrossQueryRun::NameOf(uint32_t uin) {
    ISNSPlaymate* playmate = m_relationships ? m_relationships->FindPlaymate(uin) : nullptr;
    bool social = false;
    const char16_t* nick = playmate ? playmate->GetShowNick(&social) : nullptr;
    const std::string text = nick ? win::Utf16ToUtf8(nick) : std::string();
    // Nickname "Sample" of 10001 gives "Sample (10001)". An unknown playmate, an empty nickname or
    // one equal to the number gives just "10001", so the number is not printed twice.
    return text.empty() || text == std::to_string(uin) ? std::to_string(uin) : text + " (" + std::to_string(uin) + ")";
}

void CrossQueryRun::TellPresence(uint32_t uin, uint32_t oldStatus, uint32_t newWord) {
    m_presence = true;
    const bool wasOnline = (oldStatus & kOnlineBits) != 0;
    ISNSPlaymate* playmate = m_relationships ? m_relationships->FindPlaymate(uin) : nullptr;
    // A known playmate's own state wins over the pushed word, whose bits serve only when the
    // playmate is not found. For an unknown one, old 0x1 and new 0x4 give "is online", old 0 and
    // new 0x4 "came online", and new 0x2 "went offline".
    const bool online = playmate ? playmate->IsOnline() : (newWord & kOnlineBits) != 0;
    std::string line = NameOf(uin) + (online ? (wasOnline ? " is online" : " came online") : " went offline");
    GameStatusEntry entry;
    if (online && playmate && playmate->GetGameStatus(&entry)) {
        char16_t name[256] = {};
        // A failed lookup or an empty name falls back to the game's id from the status entry.
        line += playmate->GetGameName(name, 256) && name[0]
                    ? ", playing " + win::Utf16ToUtf8(name)
                    : ", in game " + std::to_string(entry.Get<GameStatusEntry::GameId>());
    }
    Note(line);
}

void CrossQueryRun::Start(ISNSCrossQuery* query) {
    auto* producer = dynamic_cast<IEventProducer*>(query);
    // The cast of a null query is null too, so this covers both cases. m_query then stays unset,
    // and the wait and Stop do nothing.
    if (!producer) {
        Note("the social root has no cross query: no presence and no ranks");
        return;
    }
    m_query = query;
    m_relationships = query->GetRelationshipManager();
    // Attached last, so that an event arriving during this call already finds m_relationships for
    // its names.
    producer->AddEventSink(m_sink.get(), 0);
}

void CrossQueryRun::WaitForPresenceAndRank(uint32_t milliseconds, const Pump& pump) {
    if (!m_query) return;
    // The flags are not reset here, so events that came between Start and this call count as well.
    pump(milliseconds, [&] { return m_presence && m_ownRank; });
    if (!m_presence) Note("no presence change in time");
    if (!m_ownRank) Note("no own rank in time");
}

void CrossQueryRun::Stop() {
    if (!m_query) return;
    // The sink is removed before the pointers are dropped; left attached, the query would go on
    // calling a sink that dies with this run.
    if (auto* producer = dynamic_cast<IEventProducer*>(m_query)) producer->RemoveEventSink(m_sink.get());
    m_query = nullptr;
    m_relationships = nullptr;
}

}  // namespace crossquery_host
