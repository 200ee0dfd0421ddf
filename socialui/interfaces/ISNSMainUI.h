#pragma once
// The social main panel (class 0x9071): the hall's floating friends window with one page per
// playmate group, the ranking chooser in the page header, the VIP bar and the helpers that float
// beside it. The social UI manager makes it on the first show. Operations in slot order after
// ILogicObject's; then the destructor and the register hook.
//
//   panel->Initialize(hallWindow, crossQuery, friendProvider);   // all borrowed
//   panel->ShowPanel(true);                                      // the pages are built on the first show
//   panel->ClosePanel();                                         // hides it and what floats beside it
//   panel->Uninitialize();
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

class ISNSCrossQuery;
class ISNSTelluFriendProvider;

constexpr uint32_t kSNSMainUIClassId = 0x9071;

class ISNSMainUI : public ILogicObject {
public:
    // True only when every control and companion was made; the relationship sink is added in any
    // case once the cross query gives a relationship manager.
    virtual bool Initialize(HWND parent, ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) = 0;
    virtual void Uninitialize() = 0;
    // Shows the panel (the argument is not read).
    virtual void ShowPanel(bool show) = 0;
    virtual void ClosePanel() = 0;
    virtual ~ISNSMainUI() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
