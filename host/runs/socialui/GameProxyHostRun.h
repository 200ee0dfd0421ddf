#pragma once
// The own game list in the stand-in hall program. The run installs the hall's game directory
// (0xF010) and game information (0x3006) from the sample hall's "Config\SampleGames.ini" for the
// whole tour. Once the own player sits in the room of "Config\SampleRoom.ini" (put into the hall's
// rooms by the recent-playmates step), a move through the social root makes the module's game
// proxy (0x9085) and is told with its answer; then the hall broadcasts 2 for that room and the
// own game list is told as the own playmate holds it. Used by lumora-host.
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class ISNSSystem;
namespace hallsvc {
class CDirTreeModelStandIn;
class CGameInfoProviderStandIn;
}  // namespace hallsvc

namespace gameproxy_host {

class GameProxyRun : public tour::Step {
public:
    // Installs the directory and the game information (each only when the hall has none).
    explicit GameProxyRun(lumora::Hall& hall);
    ~GameProxyRun();
    GameProxyRun(const GameProxyRun&) = delete;
    GameProxyRun& operator=(const GameProxyRun&) = delete;

    // The move (uin from group `from` to `to`), the broadcast, then the own game list.
    void Run(ISNSSystem* sns, uint32_t ownUin, uint32_t uin, uint16_t from, uint16_t to);

private:
    void LoadSampleGames();
    // Seats the own player in the sample room as the hall's rooms know it; false without one.
    bool PlaceOwnPlayer(uint32_t ownUin, uint32_t* value1, uint32_t* value2);
    std::string OwnList(ISNSSystem* sns, uint32_t ownUin);

    lumora::Hall& m_hall;
    std::unique_ptr<hallsvc::CDirTreeModelStandIn> m_directory;  // when the hall had none
    std::unique_ptr<hallsvc::CGameInfoProviderStandIn> m_games;
};

}  // namespace gameproxy_host
