#pragma once
// The avatar show of "Figurel.dll" (class 0x24001): a player's avatar drawn inside a window of the
// module's. Made and released through the host context; operations by the hall's slot numbers
// (the first five are the logic-object operations), slots the module never calls reserved.
//
//   IGameShowWrapper* show = nullptr;
//   if (CreateModuleObject(kGameShowWrapperModule, kGameShowWrapperClassId, show) &&
//       show->Attach(container->GetHWND(), 1, 0)) {
//       show->SetShowValue12(1);
//       show->SetShowValue28(1);
//       show->ShowAvatar(-13, -24, uin, flag);
//   }
//   ...
//   show->Close();
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/Types.h"

constexpr const char16_t* kGameShowWrapperModule = u"Figurel.dll";
constexpr uint32_t kGameShowWrapperClassId = 0x24001;

class IGameShowWrapper : public ILogicObject, public IEventProducer {
public:
    // 5: draws in the window (a container's handle); false for no window.
    virtual bool Attach(HWND window, int32_t a, int32_t b) = 0;
    virtual void Close() = 0;  // 6: stops drawing and lets the window go
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    // 9: shows the avatar of the player uin with its top left at (x, y) in the window; flag is
    // the caller's avatar flag.
    virtual bool ShowAvatar(int32_t x, int32_t y, uint32_t uin, int32_t flag) = 0;
    virtual void Reserved10() {}
    virtual void Reserved11() {}
    virtual void SetShowValue12(int32_t value) = 0;  // 12 (the hall's own meaning)
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    virtual void Reserved19() {}
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual void Reserved22() {}
    virtual void Reserved23() {}
    virtual void Reserved24() {}
    virtual void Reserved25() {}
    virtual void Reserved26() {}
    virtual void Reserved27() {}
    virtual void SetShowValue28(int32_t value) = 0;  // 28 (the hall's own meaning)
    virtual void Reserved29() {}
    virtual void Reserved30() {}
    virtual void SetShowSize(int32_t width, int32_t height) = 0;  // 31

protected:
    ~IGameShowWrapper() = default;
};

// The show's events; the module listens without a handler.
class IGameShowWrapperEvent : public IEvent {
protected:
    ~IGameShowWrapperEvent() = default;
};
