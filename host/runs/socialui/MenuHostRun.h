#pragma once
// The playmate context menu in the stand-in hall program. Until the social main panel exists,
// the run stands in for it: it makes the module's context menu (0x9076) by class id over the
// social root's cross query, with a game proxy (0x9085) and an info pane (0x9088) of its own and
// a frame window for the panel, right-clicks a friend, tells the menu's items (grayed ones
// marked), chooses the online reminder and tells the set-flag request that went out. The hall's
// skinned controls (a user-interface factory with Bantry.dll's classes, the style manager) are
// put in place for the step only, where the hall has none. Used by lumora-host.
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"
#include "platform/skenna/CUIStyleManager.h"

class IObject;
class ISNSSystem;
class ISkinMenu;

namespace menu_host {

class MenuRun : public tour::Step {
public:
    explicit MenuRun(lumora::Hall& hall);
    ~MenuRun();
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    // Right-clicks uin in group, then chooses the online reminder; everything made goes again.
    void Run(ISNSSystem* sns, uint32_t uin, int32_t group);
    void Stop();

private:
    void Play(ISNSSystem* sns, uint32_t uin, int32_t group);
    void PrepareHall();
    std::string Items(ISkinMenu* menu);

    bantry::CUIObjectFactory m_factory;
    skenna::CUIStyleManager m_styles;
    bool m_factoryInstalled = false;
    bool m_stylesRegistered = false;
    bool m_controlsInstalled = false;

    lumora::Hall& m_hall;
    HWND m_frame = nullptr;
    IObject* m_panelDialog = nullptr;  // the panel's dialog, from the hall's user-interface factory
    IObject* m_gameProxy = nullptr;
    IObject* m_pane = nullptr;
    IObject* m_menu = nullptr;
};

}  // namespace menu_host
