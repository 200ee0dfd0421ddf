#pragma once
// The right-click menu of a playmate row (class 0x9076): fills the hall's menu with the commands
// of the row's group, grayed as the playmate's state and the own row require, and carries out the
// command chosen; deleting a playmate and blacklisting ask first. Made once by the social main
// panel and handed to every list view. Operations in slot order after ILogicObject's; then the
// destructor and the register hook.
//
//   menu->Initialize(frame, crossQuery, gameProxy, infoPane);   // all four borrowed
//   ISkinMenu* shown = nullptr;
//   if (menu->PrepareMenu(playmate, &shown, groupId)) shown->TrackPopup(0, x, y);
//   menu->ResponseContextMenuEvent(commandId, x);               // what the user chose
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class ISkinMenu;
class ISNSCrossQuery;
class ISNSGameProxy;
class ISNSPlaymate;
class IPlaymateInfoPanelDisplay;

constexpr uint32_t kSNSContextMenuClassId = 0x9076;

class ISNSContextMenu : public ILogicObject {
public:
    // The parent is the panel's frame window; true only when all four are given and the
    // relationship manager, the temporary chat, the menu and the invite dialog are there.
    virtual bool Initialize(HWND parent, ISNSCrossQuery* crossQuery, ISNSGameProxy* gameProxy,
                            IPlaymateInfoPanelDisplay* infoPane) = 0;
    // Fills the menu for the playmate of a row of the group; *menu is the menu (owned by this
    // object). False for a null playmate or without a menu.
    virtual bool PrepareMenu(ISNSPlaymate* playmate, ISkinMenu** menu, int32_t groupId) = 0;
    // Carries out a command id the menu answered; 0 and unknown ids do nothing.
    virtual void ResponseContextMenuEvent(uint32_t commandId, int32_t x) = 0;
    virtual ~ISNSContextMenu() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
