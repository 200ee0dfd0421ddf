/*
 * Asks how much play currency is locked for the sample game and tells the championship records
 * that reach a room placed in the hall for them. The two proxies are either made here or borrowed
 * from the social root, and after that both ways share the same listening, room and waiting code.
 * Answers arrive through the sink, while room deliveries are read from the room as the pump runs.
 * Either half may be missing, and the other still works. Stop undoes the steps in an order that
 * keeps each object alive until its last use.
 */
#include "host/runs/social/LockedCurrencyHostRun.h"

#include <string>

#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IMainServerRoomCollection.h"
#include "social/interfaces/IChampionShipInfoAdapterProxy.h"
#include "social/interfaces/IUnLockBeanProxy.h"
#include "social/interfaces/IUnLockBeanProxyEvent.h"
#include "social/interfaces/LockInfo.h"

namespace lockedcurrency_host {

namespace {
// The room's keys in the collection: apart from the sample room of the recent playmates.
constexpr uint16_t kRoomKey = 0x4c43;
// Where the game directory files the championship room (Config\SampleGames.ini names the place).
constexpr uint16_t kRoomServer = 7;
constexpr uint16_t kRoomDirId = 30;
constexpr uint16_t kRoomGame = 1001;
// Indexed by a delivery's kind, so the order matters: 0 is the information, 1 the notice, 2 the
// match information.
constexpr const char* kKindNames[] = {"championship information", "championship notice", "match information"};
}  // namespace

// Passes the proxy's events to the run. Only the two query callbacks set m_queryTold; the unlock
// callbacks just tell their line, as Play sends no unlock request and waits for none.
struct LockedCurrencyRun::Sink final : IUnLockBeanProxyEvent {
    explicit Sink(LockedCurrencyRun& run) : run(run) {}
    virtual ~Sink() = default;
    int32_t IsValid() override { return 1; }
    void OnQueryLockInfoResult(const LockInfo* info) override {
        if (!info) return;
        run.m_queryTold = true;
        run.Note(
            std::to_string(info->Get<LockInfo::Value>()) + " of the player's beans are locked for game " +
            std::to_string(info->Get<LockInfo::K2>()) + " (result " + std::to_string(info->Get<LockInfo::Result>()) +
            ", values " + std::to_string(info->GetAt<LockInfo::Values>(0)) + ", " +
            std::to_string(info->GetAt<LockInfo::Values>(1)) + ", " + std::to_string(info->GetAt<LockInfo::Values>(2)) +
            ", " + std::to_string(info->GetAt<LockInfo::Values>(3)) + ")");
    }
    void OnQueryLockInfoTimeout(uint16_t, uint16_t, uint16_t, uint16_t k2, int32_t) override {
        // A time-out is an outcome as well: it ends the wait in Play and keeps Play from adding
        // its own line about a missing answer.
        run.m_queryTold = true;
        run.Note("the server did not say in time how much is locked for game " + std::to_string(k2));
    }
    void OnRequestUnlockResult(uint16_t result, uint16_t, uint16_t, uint16_t k2, uint32_t value) override {
        run.Note(std::to_string(value) + " beans of game " + std::to_string(k2) + " unlocked (result " +
                 std::to_string(result) + ")");
    }
    void OnRequestUnlockTimeout(uint16_t, uint16_t, uint16_t, uint16_t k2, int32_t) override {
        run.Note("the server did not unlock the beans of game " + std::to_string(k2) + " in time");
    }
    LockedCurrencyRun& run;
};

LockedCurrencyRun::LockedCurrencyRun(lumora::Hall& hall)
    : Step("locked currency"), m_hall(hall), m_sink(std::make_unique<Sink>(*this)) {}

// Runs while m_sink and m_ownRooms still exist, as members are destroyed after this body. After an
// explicit Stop it finds nothing left to do.
LockedCurrencyRun::~LockedCurrencyRun() { Stop(); }

void LockedCurrencyRun::Start(IQuilletProtocolHandlerHost* host) {
    if (!host) {
        Note("no social handler host: no locked currency and no championships");
        return;
    }
    bool unlockUp = false;
    bool championshipUp = false;
    // The two flags are captured by reference and read right after the call, so this relies on
    // Deliver having run the callable before it returns.
    m_hall.Deliver([&] {
        m_unlockObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kUnLockBeanProxyClassId);
        m_unlock = tour::ModuleInterface<IUnLockBeanProxy>(m_unlockObject, kUnLockBeanProxyClassId);
        // Initialize is tried only if the object gave the interface. The championship proxy below
        // is made whatever happened here, so one failure does not stop the other.
        unlockUp = m_unlock && m_unlock->Initialize(host);
        m_championshipObject =
            m_hall.Context().CreateObject(nullptr, u"Idento.dll", kChampionShipInfoAdapterProxyClassId);
        m_championship = tour::ModuleInterface<IChampionShipInfoAdapterProxy>(m_championshipObject,
                                                                              kChampionShipInfoAdapterProxyClassId);
        championshipUp = m_championship && m_championship->Initialize(host);
    });
    // Three outcomes are kept apart: not made, started, and made but not started. In the last case
    // m_unlock stays set, so the run still listens to the proxy and queries it.
    Note(!m_unlock  ? "the module made no locked-currency proxy"
         : unlockUp ? "the locked-currency proxy is on the social link"
                    : "the locked-currency proxy did not start");
    Note(!m_championship  ? "the module made no championship proxy"
         : championshipUp ? "the championship proxy is on the social link"
                          : "the championship proxy did not start");
    Listen();
    PutRoom();
}

void LockedCurrencyRun::Attach(IUnLockBeanProxy* unlock, IChampionShipInfoAdapterProxy* championship) {
    // The object pointers stay null on this path, which is how Stop knows not to finalise or
    // release proxies that belong to the root.
    m_unlock = unlock;
    m_championship = championship;
    if (!m_unlock) Note("the social root has no locked-currency proxy");
    if (!m_championship) Note("the social root has no championship proxy");
    Listen();
    PutRoom();
}

void LockedCurrencyRun::Listen() {
    // A null proxy casts to null, so no test is needed before; m_listening then stays false and
    // Stop removes nothing.
    auto* producer = dynamic_cast<IEventProducer*>(m_unlock);
    if (!producer) return;
    producer->AddEventSink(m_sink.get(), 0);
    m_listening = true;
}

// The hall's rooms: the program's own collection when there is one (the recent playmates' run
// puts its sample room there), else one of this run's.
void LockedCurrencyRun::PutRoom() {
    // Without the proxy no room is made, and the null m_room tells Play not to wait for
    // deliveries.
    if (!m_championship) return;
    hallsvc::CRoomCollectionStandIn* rooms = hallsvc::CRoomCollectionStandIn::InHall(m_hall, m_ownRooms);
    if (!rooms) {
        Note("the hall's room collection is not the program's: no championship room");
        return;
    }
    // The collection owns the room and this is only a borrowed address, valid as long as the
    // collection keeps the room.
    m_room = &rooms->AddRoom(kRoomKey, kChampionshipRoomId, 0);
    m_room->SetRoomId(kChampionshipRoomId);
    m_room->SetPlace(kRoomServer, kRoomDirId, kRoomGame);
    m_room->SetSelfWithoutTable(true);  // in the room, at no table
    Detail("the player sits in championship room " + std::to_string(kChampionshipRoomId));
}

size_t LockedCurrencyRun::TellDeliveries() {
    if (!m_room) return 0;
    const auto& deliveries = m_room->ChampionshipDeliveries();
    // m_deliveriesTold is both the count and the place to resume: with 2 told and 3 in the list,
    // only index 2 is told now. Repeated calls therefore repeat no line, provided the list only
    // grows.
    for (; m_deliveriesTold < deliveries.size(); ++m_deliveriesTold) {
        const hallsvc::ChampionshipDelivery& delivery = deliveries[m_deliveriesTold];
        Note("room " + std::to_string(kChampionshipRoomId) + " received the " + kKindNames[delivery.kind] + " (" +
             std::to_string(delivery.bytes.size()) + " bytes)");
    }
    return m_deliveriesTold;
}

void LockedCurrencyRun::Play(uint32_t milliseconds, const Pump& pump) {
    if (m_unlock) {
        bool sent = false;
        m_hall.Deliver([&] { sent = m_unlock->QueryLockInfo(kQueryK1, kQueryK2, 0, 0, kQueryK5, kQueryK6); });
        Note(sent ? "asked how much of the player's beans is locked for game " + std::to_string(kQueryK2)
                  : "the lock query for game " + std::to_string(kQueryK2) + " was not sent");
    }
    // A missing proxy or room counts as done, so the wait covers just what exists. The condition
    // also tells deliveries as a side effect, but only once the query is settled, because && stops
    // at an unanswered one. The call after the pump tells records that came in while the query
    // stayed open.
    pump(milliseconds, [&] { return (!m_unlock || m_queryTold) && (!m_room || TellDeliveries() > 0); });
    (void)TellDeliveries();
    if (m_unlock && !m_queryTold) Note("no answer to the lock query in time");
    if (m_room && m_deliveriesTold == 0) Note("no championship record reached the room in time");
}

void LockedCurrencyRun::Stop() {
    if (m_listening) {
        // Unsubscribes first, while m_unlock is still set and the proxy not yet finalised, so the
        // sink hears nothing from the teardown.
        if (auto* producer = dynamic_cast<IEventProducer*>(m_unlock)) producer->RemoveEventSink(m_sink.get());
        m_listening = false;
    }
    if (m_unlockObject || m_championshipObject) {
        m_hall.Deliver([&] {
            // Finalize goes through interfaces of the made objects, so both calls come before the
            // releases. The object pointers are tested too, which leaves out borrowed proxies.
            if (m_unlockObject && m_unlock) m_unlock->Finalize();
            if (m_championshipObject && m_championship) m_championship->Finalize();
            if (m_unlockObject) m_hall.Context().ReleaseObject(m_unlockObject, 0);
            if (m_championshipObject) m_hall.Context().ReleaseObject(m_championshipObject, 0);
        });
    }
    m_unlockObject = nullptr;
    m_championshipObject = nullptr;
    m_unlock = nullptr;
    m_championship = nullptr;
    // Dropped before the run's own collection is destroyed below, since the room may live in it.
    m_room = nullptr;
    if (m_ownRooms) {
        // The hall's entry goes before the collection itself, so the hall cannot hand out a
        // destroyed object. A collection that the hall already had is left registered.
        m_hall.Objects().UnregisterGlobalObject(kMainServerRoomCollectionGlobalId);
        m_ownRooms.reset();
    }
}

}  // namespace lockedcurrency_host
