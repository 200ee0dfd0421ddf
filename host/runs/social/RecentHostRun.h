#pragma once
// The recent playmates in the stand-in hall program. Once the own player is ready the program
// puts the sample hall's room ("Config\SampleRoom.ini") into the hall's room collection, makes the
// module's recent playmates (0x1203d) as the relationship manager will, and announces the hall
// ready; the file of the sample player is read. Then the own player's game starts in that room:
// the table mates are recorded and the events are told. At the end the object goes, which saves
// the file, and the saved file is described. Used by lumora-host and its test.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IObject;
class ISNSUpdateRecentPlaymate;
namespace hallsvc {
class CRoomCollectionStandIn;
}

namespace recent_host {

using Pump = tour::Pump;

class RecentPlaymatesRun : public tour::Step {
public:
    explicit RecentPlaymatesRun(lumora::Hall& hall);
    ~RecentPlaymatesRun();
    RecentPlaymatesRun(const RecentPlaymatesRun&) = delete;
    RecentPlaymatesRun& operator=(const RecentPlaymatesRun&) = delete;

    // Room, object and hall ready; pumps until the file was read or `milliseconds` passed (a VIP
    // whose level is not known yet makes the object wait for it).
    void Start(uint32_t milliseconds, const Pump& pump);
    // The own player's game start in the sample room, then the list.
    void PlayGame();
    // Releases the object (it saves its file), describes the file and takes the room away.
    void Stop();

private:
    struct Sink;
    bool ReadRoom();
    std::string ListText();

    lumora::Hall& m_hall;
    std::unique_ptr<hallsvc::CRoomCollectionStandIn> m_rooms;  // when the hall had none
    hallsvc::CRoomCollectionStandIn* m_roomCollection = nullptr;
    std::unique_ptr<Sink> m_sink;
    IObject* m_object = nullptr;
    ISNSUpdateRecentPlaymate* m_recent = nullptr;
    uint32_t m_value1 = 0;  // the game start's keys
    uint32_t m_value2 = 0;
    uint32_t m_ownUin = 0;
    bool m_loaded = false;
};

}  // namespace recent_host
