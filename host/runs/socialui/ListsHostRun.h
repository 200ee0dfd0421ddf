#pragma once
// The playmate lists in the stand-in hall program. Until the social main panel exists, the run
// stands in for it: on a frame window with a panel dialog and a multi-list of the hall's, it makes
// one module list view (0x9072) per playmate group over the social root's cross query, with a
// game-list tip (0x9073), a context menu (0x9076), an info pane (0x9088) and a game proxy (0x9085)
// of its own, tells each page's caption and its rows as drawn (nickname, status line, presence and
// VIP icons), then rests the pointer on one playmate's game area and tells the tip's links once
// the game list has come and the tip shows. The skinned controls, the cell renderer and the
// hall's face and icon lists are put in place for the step only, where the hall has none. Used by
// lumora-host.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"
#include "platform/skenna/CUIStyleManager.h"

class IObject;
class ISNSSystem;
class ISkinMultiList;
class ISNSRelationshipManager;
namespace hallsvc {
class CIconImageListStandIn;
class CLargeFaceImageListStandIn;
}  // namespace hallsvc

namespace lists_host {

class ListsRun : public tour::Step {
public:
    explicit ListsRun(lumora::Hall& hall);
    ~ListsRun();
    ListsRun(const ListsRun&) = delete;
    ListsRun& operator=(const ListsRun&) = delete;

    // The group pages, then a rest on uin's game area in the first group; everything made goes
    // again.
    void Run(ISNSSystem* sns, uint32_t uin, uint32_t milliseconds, const tour::Pump& pump);
    void Stop();

private:
    void PrepareHall();
    bool Make(ISNSSystem* sns);
    void TellPages();
    void RestOnGameArea(uint32_t uin, uint32_t milliseconds, const tour::Pump& pump);

    bantry::CUIObjectFactory m_factory;
    skenna::CUIStyleManager m_styles;
    std::unique_ptr<hallsvc::CLargeFaceImageListStandIn> m_faces;  // when the hall had none
    std::unique_ptr<hallsvc::CIconImageListStandIn> m_icons;
    bool m_factoryInstalled = false;
    bool m_stylesRegistered = false;
    bool m_controlsInstalled = false;
    bool m_rendererInstalled = false;

    lumora::Hall& m_hall;
    HWND m_frame = nullptr;
    IObject* m_panelDialog = nullptr;  // the panel's dialog and its multi-list, from the hall's factory
    IObject* m_multiListObject = nullptr;
    ISkinMultiList* m_multiList = nullptr;
    ISNSRelationshipManager* m_relationships = nullptr;
    IObject* m_gameProxy = nullptr;
    IObject* m_pane = nullptr;
    IObject* m_menu = nullptr;
    IObject* m_tips = nullptr;
    std::vector<IObject*> m_views;  // one per group, in the groups' order
};

}  // namespace lists_host
