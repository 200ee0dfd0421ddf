#pragma once
// The locked currency and the championships in the stand-in hall program. Once the social link is
// up, the run makes the locked-currency proxy (0x9095) and the championship proxy (0x90a7) by
// class id and initialises both with the handler host, as the social builder does (or borrows the
// social root's, with Attach), and puts a championship room (id 77) into the hall's room
// collection. It asks how much of the player's play currency is locked for game 1001; the
// scenario's answer (or the time-out) is told, and the scenario's championship notice push is told
// as the room's championship component receives it. Used by lumora-host.
//
//   lockedcurrency_host::LockedCurrencyRun locked(hall);
//   locked.Start(services.SNS().GetQuilletProtocolHandlerHost());   // or Attach(root's two proxies)
//   locked.Play(6000, runFor);
//   locked.Stop();                                                    // before the root goes
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IChampionShipInfoAdapterProxy;
class IObject;
class IQuilletProtocolHandlerHost;
class IUnLockBeanProxy;
namespace hallsvc {
class CRoomCollectionStandIn;
class CRoomStandIn;
}  // namespace hallsvc

namespace lockedcurrency_host {

using Pump = tour::Pump;

// The keys of the run's query: k1 .. k4 as the caller passes them, k5 and k6 the game's.
constexpr uint16_t kQueryK1 = 1;
constexpr uint16_t kQueryK2 = 1001;  // the sample game
constexpr uint16_t kQueryK5 = 5;
constexpr uint16_t kQueryK6 = 6;
constexpr uint32_t kChampionshipRoomId = 77;

class LockedCurrencyRun : public tour::Step {
public:
    explicit LockedCurrencyRun(lumora::Hall& hall);
    ~LockedCurrencyRun();
    LockedCurrencyRun(const LockedCurrencyRun&) = delete;
    LockedCurrencyRun& operator=(const LockedCurrencyRun&) = delete;

    // Makes and initialises both proxies with the host (borrowed until Stop), and the room.
    void Start(IQuilletProtocolHandlerHost* host);
    // Borrows the social root's proxies (either may be null) in place of making them, and the room.
    void Attach(IUnLockBeanProxy* unlock, IChampionShipInfoAdapterProxy* championship);
    // Sends the query, then pumps until its answer (or time-out) and the championship push were
    // told or `milliseconds` passed.
    void Play(uint32_t milliseconds, const Pump& pump);
    // Stops listening, finalises and releases what Start made, and takes the room away.
    void Stop();

private:
    struct Sink;
    void PutRoom();
    void Listen();
    size_t TellDeliveries();

    lumora::Hall& m_hall;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<hallsvc::CRoomCollectionStandIn> m_ownRooms;  // when the hall had none
    hallsvc::CRoomStandIn* m_room = nullptr;
    IObject* m_unlockObject = nullptr;  // made by Start
    IObject* m_championshipObject = nullptr;
    IUnLockBeanProxy* m_unlock = nullptr;
    IChampionShipInfoAdapterProxy* m_championship = nullptr;
    bool m_listening = false;
    bool m_queryTold = false;
    size_t m_deliveriesTold = 0;
};

}  // namespace lockedcurrency_host
