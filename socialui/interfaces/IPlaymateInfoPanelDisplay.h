#pragma once
// The playmate info pane (class 0x9088): shows a playmate of the social panel on the brief card,
// beside the panel's dialog, asks the hall for the playmate's full profile and refreshes the card
// when it arrives; clicks on the card's game status join the playmate's game. Made by the social
// main panel. Its event interface (IPlaymateInfoPanelDisplayEvent) is never fired. Operations in
// slot order after ILogicObject's; then the destructor and the register hook.
//
//   pane->Initialize(parent, dialog, gameProxy);       // all three borrowed
//   pane->ShowPlaymateInfo(playmate, -1, y, group);    // x -1: beside the dialog's right edge
//   pane->HideBriefPanelIfMouseAway();
//   pane->Uninitialize();                              // before the release
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class ISkinDlg;
class ISNSGameProxy;
class ISNSPlaymate;

constexpr uint32_t kPlaymateInfoPaneDisplayClassId = 0x9088;

class IPlaymateInfoPanelDisplay : public ILogicObject {
public:
    // Keeps the three (borrowed) and listens to the hall's player data; false when one is null or
    // the hall has no player-data service.
    virtual bool Initialize(HWND parent, ISkinDlg* dialog, ISNSGameProxy* gameProxy) = 0;
    // Stops listening and destroys the card.
    virtual void Uninitialize() = 0;
    // Shows the playmate at the screen point (x, y); a negative x places the card at the dialog's
    // right edge. The group index is the caller's and not used.
    virtual void ShowPlaymateInfo(ISNSPlaymate* playmate, int32_t x, int32_t y, int32_t groupIndex) = 0;
    // Shows the playmate's record again, in place, when the visible card shows that playmate.
    virtual void RefreshPlaymateInfo(ISNSPlaymate* playmate) = 0;
    virtual void HideBriefPanel() = 0;
    // The UIN of the playmate last shown; 0 before the first show.
    virtual uint32_t GetShownUin() = 0;
    virtual void HideBriefPanelIfMouseAway() = 0;
    virtual ~IPlaymateInfoPanelDisplay() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
