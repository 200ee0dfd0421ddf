/*
 * Drives the mission proxy and the feed entry through one scripted visit and writes down what
 * comes back. Each Play method sends a request inside Hall::Deliver, then pumps until flags in a
 * sink are set or the time is over, and notes what did not arrive. The sinks are the meeting
 * point: the callbacks set flags and write notes, the waits read the flags. A Start has to come
 * before its Play method, which otherwise returns at once, and Stop undoes both sides.
 */
#include "host/runs/social/MissionHostRun.h"

#include <algorithm>
#include <string>

#include "platform/sdk/FeedRecords.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/MissionRecords.h"
#include "social/interfaces/CommonNoticeInfo.h"
#include "social/interfaces/IMissionSystemProxy.h"
#include "social/interfaces/IMissionSystemProxyEvent.h"
#include "social/interfaces/IOpenSNSSystem.h"
#include "social/interfaces/IOpenSNSSystemEvent.h"

namespace mission_host {

namespace {

// Layout of the mission list: the entries follow a head of 16 and take 40 each, so entry 0 begins
// at 16 and entry 1 at 56.
constexpr size_t kMissionsAt = 16;
constexpr size_t kMissionSize = 40;
// Mission states 3 and 4 are the finished ones.
constexpr int16_t kFinished = 3;
constexpr int16_t kFinishedByPush = 4;

// States 3 and 4 give the same text; another state keeps its number, so 1 becomes "in progress
// (state 1)".
std::string StateText(int16_t state) {
    return state == kFinished || state == kFinishedByPush ? "finished"
                                                          : "in progress (state " + std::to_string(state) + ")";
}

}  // namespace

// Listens to the mission proxy. The four flags are what PlayMissions waits on; they stay set once
// set, for the life of the run.
struct MissionRun::MissionSink final : IMissionSystemProxyEvent {
    explicit MissionSink(MissionRun& run) : run(run) {}
    virtual ~MissionSink() = default;
    int32_t IsValid() override { return 1; }
    void OnLoginMissionSuccess() override {
        // The proxy logs in at every social login, so the reconnect brings a second one.
        run.Note(loggedIn ? "logged in to the mission server again, after the social link came back"
                          : "logged in to the mission server");
        // Set after the note, because the note's wording depends on whether an earlier login was
        // seen.
        loggedIn = true;
    }
    void OnLoginMissionFail(int16_t result) override {
        failed = true;
        run.Note(result == kMissionLoginTimedOut
                     ? "the mission server did not answer the login"
                     : "the mission server refused the login (" + std::to_string(result) + ")");
    }
    void OnLogoutMissionResult(int16_t, uint32_t) override {}
    void OnFetchMissionStatus(int16_t result, const MissionStatusList* list) override {
        status = true;
        const uint16_t count = list->Get<MissionStatusList::Num>();
        run.Note("game " + std::to_string(list->Get<MissionStatusList::GameId>()) + " has " + std::to_string(count) +
                 " missions (result " + std::to_string(result) + ")");
        // The count comes with the answer and is told as it is, but the reading stops at
        // kMaxMissions, so a larger count cannot lead past the room the list has for entries.
        for (size_t i = 0; i < count && i < MissionStatusList::kMaxMissions; ++i) {
            OneMissionStatus entry;
            // Copies the entry into a record of its own, so that its fields can be read by name
            // instead of by offset.
            std::copy_n(list->data() + kMissionsAt + i * kMissionSize, kMissionSize, entry.data());
            const uint16_t values = entry.Get<OneMissionStatus::CountValueNum>();
            std::string line = "  mission " + std::to_string(entry.Get<OneMissionStatus::MissionId>()) + ": " +
                               StateText(entry.Get<OneMissionStatus::Status>());
            // Tells the first condition value alone, and none when the entry counts zero of them.
            if (values > 0) line += ", counter " + std::to_string(entry.GetAt<OneMissionStatus::ConditionValues>(0));
            run.Note(line);
        }
    }
    void OnFetchMissionTitle(const TitleList*) override {}
    void OnUseMissionTitle(int16_t, uint32_t, int16_t, int16_t) override {}
    void OnGetSvrMissionCfgVersion(int16_t result, uint16_t version) override {
        run.Note("the mission server's configuration is version " + std::to_string(version) + " (result " +
                 std::to_string(result) + ")");
    }
    void OnNotifyMissionComplete(uint32_t uin, int16_t gameId, int16_t missionId, uint32_t) override {
        completed = true;
        run.Note("player " + std::to_string(uin) + " completed mission " + std::to_string(missionId) + " of game " +
                 std::to_string(gameId));
    }
    void OnNotifyAchievementComplete(uint32_t uin, int16_t gameId, int16_t id, uint32_t) override {
        // Shares the flag with a completed mission: an achievement ends the wait in PlayMissions
        // just as well.
        completed = true;
        run.Note("player " + std::to_string(uin) + " reached achievement " + std::to_string(id) + " of game " +
                 std::to_string(gameId));
    }
    void OnFetchAchievement(int16_t, const AchievementStatusList*) override {}
    void OnFetchTitleInfo(uint32_t, uint32_t, uint32_t) override {}

    MissionRun& run;
    bool loggedIn = false;
    bool failed = false;
    bool status = false;
    bool completed = false;
};

struct MissionRun::FeedSink final : IOpenSNSSystemEvent {
    explicit FeedSink(MissionRun& run) : run(run) {}
    virtual ~FeedSink() = default;
    int32_t IsValid() override { return 1; }
    void OnFeedNotice(const CommonNoticeInfo* notice) override {
        notices = true;
        run.Note("a feed notice arrived (" + std::to_string(notice->Get<CommonNoticeInfo::PayloadLength>()) +
                 " bytes of news)");
    }
    void OnConfirmAddFeedResult(const void* answer) override {
        answered = true;
        ConfirmAddFeedAnswer record;
        // The answer arrives untyped, so it must point to at least kSize bytes; the copy gives it
        // the record's field access.
        std::copy_n(static_cast<const uint8_t*>(answer), ConfirmAddFeedAnswer::kSize, record.data());
        const int16_t result = record.Get<ConfirmAddFeedAnswer::Result>();
        run.Note("the server " + std::string(result == 0 ? "added" : "did not add") + " feed entry " +
                 std::to_string(record.Get<ConfirmAddFeedAnswer::FeedId>()) +
                 (result == 0 ? "" : " (result " + std::to_string(result) + ")"));
    }
    MissionRun& run;
    bool answered = false;
    bool notices = false;
};

MissionRun::MissionRun(lumora::Hall& hall)
    : Step("missions"),
      m_hall(hall),
      m_missionSink(std::make_unique<MissionSink>(*this)),
      m_feedSink(std::make_unique<FeedSink>(*this)) {}

// Defined here because the unique_ptr members need the complete sink types to delete them. Stop
// runs first, so the producers let go of the sinks before these are freed.
MissionRun::~MissionRun() { Stop(); }

void MissionRun::Start(IMissionSystemProxy* fromRoot, IQuilletProtocolHandlerHost* host) {
    // The lambda works on locals and parameters by reference and m_proxy is read right after it,
    // so this relies on Deliver having run the step when it returns. The same holds for the other
    // Deliver calls here.
    m_hall.Deliver([&] {
        if (!fromRoot && host) {
            m_ownProxy = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kMissionSystemProxyClassId);
            auto* own = tour::ModuleInterface<IMissionSystemProxy>(m_ownProxy, kMissionSystemProxyClassId);
            // The new proxy is used only if it initialises. If not, m_ownProxy still holds the
            // object, and Stop releases it.
            if (own && own->Initialize(host)) fromRoot = own;
        }
        auto* producer = dynamic_cast<IEventProducer*>(fromRoot);
        // Covers two cases, since a dynamic_cast of null gives null: no proxy at all, and one that
        // produces no events. A set m_proxy therefore means that the sink was added to it.
        if (!producer) return;
        m_proxy = fromRoot;
        producer->AddEventSink(m_missionSink.get(), 0);
    });
    if (!m_proxy) Note("no mission proxy: no missions");
}

void MissionRun::PlayMissions(uint16_t gameId, uint32_t milliseconds, const Pump& pump) {
    if (!m_proxy) return;
    MissionSink& sink = *m_missionSink;
    m_hall.Deliver([&] { m_proxy->LoginMission(); });
    // A refusal ends the wait as well as a success, so a failed login does not use up the whole
    // time.
    pump(milliseconds, [&] { return sink.loggedIn || sink.failed; });
    if (!sink.loggedIn) {
        // On a refusal the sink has already told the reason; this line is for silence alone.
        if (!sink.failed) Note("no answer to the mission login in time");
        return;
    }
    m_hall.Deliver([&] { m_proxy->FetchMissionStatus(0, gameId); });
    // Needs both, in either order: a completion pushed before the list arrives counts too. With
    // one of them missing the wait lasts the full time.
    pump(milliseconds, [&] { return sink.status && sink.completed; });
    if (!sink.status) Note("no mission list in time");
    if (!sink.completed) Note("no completed mission in time");
}

void MissionRun::StartFeed() {
    bool up = false;
    m_hall.Deliver([&] {
        m_feedObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kOpenSNSSystemClassId);
        m_feed = tour::ModuleInterface<IOpenSNSSystem>(m_feedObject, kOpenSNSSystemClassId);
        up = m_feed && m_feed->Initialize();
        // The producer is null unless Initialize succeeded, so the sink is added to a working feed
        // entry or not at all.
        if (auto* producer = up ? dynamic_cast<IEventProducer*>(m_feed) : nullptr)
            producer->AddEventSink(m_feedSink.get(), 0);
    });
    if (!m_feed)
        Note("the module made no feed entry");
    else if (!up)
        Note("the feed entry found no feed proxy or notice dispatcher at the social root");
    // A feed entry that did not start is given back at once. With m_feed null again, PlayFeed
    // returns without a word and Stop skips the feed side.
    if (!up) {
        m_hall.Deliver([&] {
            if (m_feedObject) m_hall.Context().ReleaseObject(m_feedObject, 0);
        });
        m_feedObject = nullptr;
        m_feed = nullptr;
    }
}

void MissionRun::PlayFeed(uint32_t uin, uint32_t feedId, uint32_t milliseconds, const Pump& pump) {
    if (!m_feed) return;
    ConfirmAddFeedRequest request;
    request.Set<ConfirmAddFeedRequest::Uin>(uin);
    request.Set<ConfirmAddFeedRequest::FeedId>(feedId);
    request.Set<ConfirmAddFeedRequest::Confirm>(1);
    // Noted before the request goes out, so the transcript has the question ahead of an answer
    // that comes during the call.
    Note("the player confirms feed entry " + std::to_string(feedId));
    m_hall.Deliver([&] { m_feed->ConfirmAddFeed(request.data()); });
    FeedSink& sink = *m_feedSink;
    pump(milliseconds, [&] { return sink.answered && sink.notices; });
    if (!sink.answered) Note("no answer to the feed confirmation in time");
    if (!sink.notices) Note("no feed notice in time");
}

// Takes the sinks off before finalising, and finalises before releasing, so no event reaches a
// sink during the teardown and nothing is called on a released object.
void MissionRun::Stop() {
    m_hall.Deliver([&] {
        if (m_feed) {
            if (auto* producer = dynamic_cast<IEventProducer*>(m_feed)) producer->RemoveEventSink(m_feedSink.get());
            m_feed->Finalize();
        }
        if (m_feedObject) m_hall.Context().ReleaseObject(m_feedObject, 0);
        // m_proxy may be the root's or the one made here. The sink comes off in both cases;
        // finalising and releasing below go through m_ownProxy, so the root's proxy stays up for
        // its owner.
        if (auto* producer = dynamic_cast<IEventProducer*>(m_proxy)) producer->RemoveEventSink(m_missionSink.get());
        auto* own = tour::ModuleInterface<IMissionSystemProxy>(m_ownProxy, kMissionSystemProxyClassId);
        if (own) own->Finalize();
        if (m_ownProxy) m_hall.Context().ReleaseObject(m_ownProxy, 0);
    });
    // With these null the Play methods do nothing, and the Stop in the destructor finds no feed
    // entry or proxy left to undo.
    m_feedObject = nullptr;
    m_feed = nullptr;
    m_proxy = nullptr;
    m_ownProxy = nullptr;
}

}  // namespace mission_host
