#pragma once
// The avatar-show view of "Figurel.dll" (class 0x24005): the own player's avatar or picture drawn
// inside a window of the module's. Made and released through the host context.
//
//   IAvatarShowView* view = nullptr;
//   if (CreateModuleObject(kAvatarShowViewModule, kAvatarShowViewClassId, view)) {
//       view->SetParentWindow(container->GetWindowHandle());
//       view->ShowPicture(0, 0, kind, 1);
//   }
//   ...
//   view->Stop();
//   (void)ReleaseObjectAndClear(&view);
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

constexpr const char16_t* kAvatarShowViewModule = u"Figurel.dll";
constexpr uint32_t kAvatarShowViewClassId = 0x24005;

// Picture kinds of ShowPicture.
constexpr int32_t kAvatarShowKindAvatar = 0;
constexpr int32_t kAvatarShowKindPhoto = 1;
constexpr int32_t kAvatarShowKindCertifiedPhoto = 2;

class IAvatarShowView : public ILogicObject {
public:
    // Places the view in the window (a container's window handle); 0 for no window.
    virtual int32_t SetParentWindow(HWND parent) = 0;
    // Stops drawing; the view shows nothing until the next ShowPicture.
    virtual void Stop() = 0;
    // Shows the own player's picture of that kind. uin and zone 0 name the own player; option is
    // the caller's display option (the detail panel passes 1, the picture-setting panel 0).
    virtual int32_t ShowPicture(uint32_t uin, uint32_t zone, int32_t kind, int32_t option) = 0;

protected:
    ~IAvatarShowView() = default;
};
