#pragma once
// The avatar panel of "Trindle.dll" (class 0x22004): another player's avatar drawn inside a window
// of the module's, by UIN. Made through IHostContext::CreateSharedObject; its producer part fires
// IAvatarShowPanelEvent when the user clicks the avatar.
//
//   auto panel = CreateSharedObject<IAvatarShowPanel>(kAvatarShowPanelModule, kAvatarShowPanelClassId);
//   panel->AddEventSink(&m_avatarSink, 0);
//   panel->CreatePanel(container->GetWindowHandle(), &rectAtOrigin);
//   panel->ShowAvatar(uin, 1, 0);
//   ...
//   panel->DestroyPanel();
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

constexpr const char16_t* kAvatarShowPanelModule = u"Trindle.dll";
constexpr uint32_t kAvatarShowPanelClassId = 0x22004;

class IAvatarShowPanel : public ILogicObject, public IEventProducer {
public:
    // 5: makes the panel's window inside parent at rect (parent coordinates). Answers 1 when made;
    // a second call moves the existing window.
    virtual int32_t CreatePanel(HWND parent, const RECT* rect) = 0;
    // 6: shows the avatar of uin. The two flags are the caller's drawing options (the card passes
    // male and VIP, the detail panel 1 and 0). Answers 1 when shown.
    virtual int32_t ShowAvatar(uint32_t uin, int32_t flagA, int32_t flagB) = 0;
    virtual void Reserved7() = 0;
    virtual void Reserved8() = 0;
    // 9: destroys the panel's window; safe when there is none. The object lives on until released.
    virtual void DestroyPanel() = 0;

protected:
    ~IAvatarShowPanel() = default;
};

// Fired by the avatar panel. Operation 0 is IEvent::IsValid.
class IAvatarShowPanelEvent : public IEvent {
public:
    // 1: the avatar was clicked: the shown UIN, the point in the panel, the mouse button and the
    // key-state flags.
    virtual void OnAvatarClicked(uint32_t uin, int32_t x, int32_t y, uint32_t button, uint32_t keys) = 0;
    // 2: the avatar of uin has been drawn (ok 1) or could not be drawn (ok 0).
    virtual void OnAvatarLoaded(uint32_t uin, int32_t ok) = 0;
    // 3: the avatar was double-clicked.
    virtual void OnAvatarDoubleClicked(uint32_t uin) = 0;

protected:
    ~IAvatarShowPanelEvent() = default;
};
