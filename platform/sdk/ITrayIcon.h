#pragma once
// The hall's icon in the system tray (global 0x70011): it can flash between icons the caller
// hands it, and reports the player's actions on it (a click, a double click) on ITrayIconEvent.
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

constexpr uint32_t kTrayIconGlobalId = 0x70011;

class ITrayIcon : public IObject, public IEventProducer {
public:
    // The icons to flash between, borrowed until the next call or StopFlash.
    virtual void SetFlashIcons(const HICON* icons, int32_t count) = 0;
    virtual void StartFlash(uint32_t intervalMilliseconds) = 0;
    // Back to the hall's own icon.
    virtual void StopFlash() = 0;

protected:
    ~ITrayIcon() = default;
};

class ITrayIconEvent : public IEvent {
public:
    virtual void OnTrayAction1() = 0;
    virtual void OnTrayAction2() = 0;

protected:
    ~ITrayIconEvent() = default;
};
