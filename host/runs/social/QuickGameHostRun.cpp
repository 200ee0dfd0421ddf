/*
 * Runs one quick-game lookup and one avatar fetch against the module and notes each outcome in the
 * transcript. Start obtains the two module objects, attaches a sink to each and initialises what
 * it made; LookUpAndFetch sends both requests and pumps; Stop undoes Start. Answers come back
 * through the two sinks, which write a note and raise m_gameTold or m_avatarTold, the flags the
 * pump waits on. Calls into the module's objects go through m_hall.Deliver, apart from attaching
 * the sinks. A query handed in by the social root is borrowed, so it is neither initialised,
 * finalised nor released here.
 */
#include "host/runs/social/QuickGameHostRun.h"

#include <string>

#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/wendrop/QuickGameAvatarHandlers.h"
#include "social/interfaces/IGetOthersAvartarFromSvr.h"
#include "social/interfaces/IGetOthersAvartarFromSvrEvent.h"
#include "social/interfaces/IQuickGameQuery.h"
#include "social/interfaces/IQuickGameQueryEvent.h"
#include "social/interfaces/QuickGameAnswer.h"

namespace quickgame_host {

namespace {

constexpr uint16_t kAnyServer = 65535;

std::string Game(uint16_t gameId) { return "game " + std::to_string(gameId); }

// The player's name in a profile, or the UIN.
std::string NameOf(const AvatarProfileInfo& profile) {
    // Nick "Lin" with UIN 20002 gives "Lin (20002)"; an empty nick gives plain "20002".
    const std::u16string nick = profile.GetText<AvatarProfileInfo::NickName>();
    const std::string uin = std::to_string(profile.Get<AvatarProfileInfo::Uin>());
    return nick.empty() ? uin : win::Utf16ToUtf8(nick) + " (" + uin + ")";
}

}  // namespace

// Holds a plain reference to the run that owns it, and the producer gets a raw pointer to it. Stop
// must therefore take it off the producer before the run's members are destroyed.
struct QuickGameRun::QuickGameSink final : IQuickGameQueryEvent {
    explicit QuickGameSink(QuickGameRun& run) : run(run) {}
    virtual ~QuickGameSink() = default;
    int32_t IsValid() override { return 1; }
    void OnQuickGameQuerySuccess(const QuickGameAnswer* answer, uint32_t) override {
        // A failure raises the same flag below: it means the outcome is known, not that a place
        // was found.
        run.m_gameTold = true;
        run.Note(Game(answer->Get<QuickGameAnswer::GameId>()) + " can start at once: server " +
                 std::to_string(answer->Get<QuickGameAnswer::ServerId>()) + ", room " +
                 std::to_string(answer->Get<QuickGameAnswer::RoomId>()) + ", scene " +
                 std::to_string(answer->Get<QuickGameAnswer::SceneId>()));
    }
    void OnQuickGameQueryFail(uint32_t, uint16_t gameId, uint32_t, int32_t reason) override {
        run.m_gameTold = true;
        // Only the time-out has its own wording; every other reason is told as no free place.
        run.Note("no quick start for " + Game(gameId) +
                 (reason == kQuickGameTimedOut ? ": the server did not answer in time" : ": no place is free"));
    }
    QuickGameRun& run;
};

struct QuickGameRun::AvatarSink final : IGetOthersAvartarFromSvrEvent {
    explicit AvatarSink(QuickGameRun& run) : run(run) {}
    virtual ~AvatarSink() = default;
    int32_t IsValid() override { return 1; }
    void OnResponseAvatarProfile(const AvatarProfileInfo* profile) override {
        run.m_avatarTold = true;
        run.Note("the avatar of " + NameOf(*profile) + " arrived, age " +
                 std::to_string(profile->Get<AvatarProfileInfo::Age>()));
    }
    void OnResponseAvatarProfileFail(uint32_t uin, uint32_t result) override {
        run.m_avatarTold = true;
        run.Note("the avatar of " + std::to_string(uin) + " could not be fetched (result " + std::to_string(result) +
                 ")");
    }
    QuickGameRun& run;
};

QuickGameRun::QuickGameRun(lumora::Hall& hall)
    : Step("quick game"),
      m_hall(hall),
      m_quickGameSink(std::make_unique<QuickGameSink>(*this)),
      m_avatarSink(std::make_unique<AvatarSink>(*this)) {}

// Stop runs while the sinks still exist, since members go after this body. After an explicit Stop
// the pointers are null and it returns at once.
QuickGameRun::~QuickGameRun() { Stop(); }

void QuickGameRun::Start(IQuilletProtocolHandlerHost* host, IQuickGameQuery* fromRoot) {
    // Without a host nothing is created, so a later LookUpAndFetch finds both flags already raised
    // and Stop has nothing to undo.
    if (!host) {
        Note("no social handler host: no quick games and no avatars");
        return;
    }
    wendrop::RegisterQuickGameAvatarHandlers();
    m_hall.Deliver([&] {
        if (!fromRoot)
            m_quickGameObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kQuickGameQueryClassId);
        m_avatarObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kGetOthersAvartarFromSvrClassId);
    });
    m_quickGame =
        fromRoot ? fromRoot : tour::ModuleInterface<IQuickGameQuery>(m_quickGameObject, kQuickGameQueryClassId);
    m_avatars = tour::ModuleInterface<IGetOthersAvartarFromSvr>(m_avatarObject, kGetOthersAvartarFromSvrClassId);
    // Both sinks are attached before Initialize, so an event raised during it is not lost. The
    // cast also yields null for a null m_quickGame, which skips the call.
    if (auto* producer = dynamic_cast<IEventProducer*>(m_quickGame)) producer->AddEventSink(m_quickGameSink.get(), 0);
    if (auto* producer = dynamic_cast<IEventProducer*>(m_avatarObject)) producer->AddEventSink(m_avatarSink.get(), 0);
    bool quickGameReady = fromRoot != nullptr;
    bool avatarsReady = false;
    m_hall.Deliver([&] {
        if (!fromRoot) quickGameReady = m_quickGame && m_quickGame->Initialize(host);
        avatarsReady = m_avatars && m_avatars->Initialize();
    });
    if (!fromRoot)
        Note(quickGameReady ? "quick-game query initialised" : "the module made no working quick-game query");
    Note(avatarsReady ? "avatar fetcher initialised" : "the module made no working avatar fetcher");
}

void QuickGameRun::LookUpAndFetch(uint16_t gameId, uint32_t uin, uint32_t milliseconds, const Pump& pump) {
    // A missing object counts as told, so the pump does not wait for an answer nobody can give.
    // The flags are set before the requests go out, because an answer told during the call itself
    // must not be wiped.
    m_gameTold = !m_quickGame;
    m_avatarTold = !m_avatars;
    m_hall.Deliver([&] {
        if (m_quickGame) {
            Note("you ask where " + Game(gameId) + " can start quickly");
            if (!m_quickGame->GetQuickGameInfo(gameId, kAnyServer, kAnyServer, 0, 0, 0, -1)) {
                // No answer will follow a request that was not sent, so the flag is raised here to
                // keep the pump from running its full time.
                Note("the lookup of " + Game(gameId) + " could not be sent");
                m_gameTold = true;
            }
        }
        if (m_avatars) {
            Note("you open the card of player " + std::to_string(uin));
            // A profile returned at once settles the avatar part; on null the answer is left to
            // the avatar sink.
            if (const AvatarProfileInfo* cached = m_avatars->GetOthersAvartarInfo(uin)) {
                Note("the avatar of " + NameOf(*cached) + " is known already");
                m_avatarTold = true;
            }
        }
    });
    pump(milliseconds, [&] { return m_gameTold && m_avatarTold; });
    if (!m_gameTold) Note("no word on " + Game(gameId) + " in time");
    if (!m_avatarTold) Note("no avatar of " + std::to_string(uin) + " in time");
}

void QuickGameRun::Stop() {
    if (!m_quickGame && !m_avatarObject) return;
    // Taken now because the pointer is cleared before the closing note, which mentions the query
    // only when this run made it.
    const bool madeQuery = m_quickGameObject != nullptr;
    m_hall.Deliver([&] {
        // The root's query stays with the root, which finalises it.
        if (m_quickGameObject && m_quickGame) m_quickGame->Finalize();
        if (m_avatars) m_avatars->Finalize();
        if (auto* producer = dynamic_cast<IEventProducer*>(m_quickGame))
            producer->RemoveEventSink(m_quickGameSink.get());
        if (auto* producer = dynamic_cast<IEventProducer*>(m_avatarObject))
            producer->RemoveEventSink(m_avatarSink.get());
        // Release comes last: the finalising and sink removal above still use the objects.
        if (m_quickGameObject) m_hall.Context().ReleaseObject(m_quickGameObject, 0);
        if (m_avatarObject) m_hall.Context().ReleaseObject(m_avatarObject, 0);
    });
    m_quickGameObject = m_avatarObject = nullptr;
    m_quickGame = nullptr;
    m_avatars = nullptr;
    Note(madeQuery ? "quick-game query and avatar fetcher finalised" : "avatar fetcher finalised");
}

}  // namespace quickgame_host
