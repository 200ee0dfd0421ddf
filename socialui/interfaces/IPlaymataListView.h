#pragma once
// One playmate group of the social main panel as a page of its multi-list (class 0x9072, named
// as the hall names it): captioned "name[online/count]", one owner-drawn row per member in the
// group's order, refreshed on the social events that touch the group; a row opens the card, joins
// the game, lists the games or opens the context menu. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
//
//   view->Initialize(multiList, groupIndex, crossQuery, menu, tips, pane, proxy);   // all borrowed
//   view->SetRankType(2);   // ranking of game kind 1
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

class ISkinList;
class ISkinMultiList;
class ISNSCrossQuery;
class ISNSContextMenu;
class ISNSGameListTips;
class IPlaymateInfoPanelDisplay;
class ISNSGameProxy;

constexpr uint32_t kPlaymataListViewClassId = 0x9072;

class IPlaymataListView : public ILogicObject {
public:
    virtual bool Initialize(ISkinMultiList* multiList, int32_t groupIndex, ISNSCrossQuery* crossQuery,
                            ISNSContextMenu* menu, ISNSGameListTips* tips, IPlaymateInfoPanelDisplay* pane,
                            ISNSGameProxy* proxy) = 0;
    virtual void Refresh() = 0;
    virtual ISkinList* GetListControl() = 0;
    // 1: own first, then presence; 2 and 3: the ranking of game kind 1 or 2; others: presence.
    virtual void SetRankType(int32_t kind) = 0;
    virtual ~IPlaymataListView() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
