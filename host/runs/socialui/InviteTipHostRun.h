#pragma once
// The invitation tip in the stand-in hall program. Until the social tip manager hands its records
// on, the run makes the invite-to-game filter (0x907f) and display (0x9081) by class id, gives the
// filter the scenario's invitation as a type-0 tip record (Lin, 30303, place 1/2/3/4 read as server,
// game, room and table) and tells the tip as shown: title, texts, buttons and its corner. Then the
// player presses the first button and the game-entry task the hall was asked for is told. The run
// installs the hall's game-entry tasks (0x70029), the user-interface object factory with the
// Bantry.dll controls and the style manager (0xd001) while it runs, where the hall has none.
// Used by lumora-host.
#include <cstdint>
#include <memory>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"

class ISNSRelationshipManager;
namespace hallsvc {
class CGameEntryTaskManagerStandIn;
}
namespace bantry {
class CUIObjectFactory;
}
namespace skenna {
class CUIStyleManager;
}

namespace invitetip_host {

class InviteTipRun : public tour::Step {
public:
    explicit InviteTipRun(lumora::Hall& hall);
    ~InviteTipRun();
    InviteTipRun(const InviteTipRun&) = delete;
    InviteTipRun& operator=(const InviteTipRun&) = delete;

    void Run(HWND mainWindow, ISNSRelationshipManager* relationships);

private:
    lumora::Hall& m_hall;
    void Show(HWND mainWindow, ISNSRelationshipManager* relationships);

    std::unique_ptr<hallsvc::CGameEntryTaskManagerStandIn> m_tasks;  // when the hall had none
};

}  // namespace invitetip_host
