#pragma once
// The platform-level badge (class 0x90af): a player's level as digit images and rank icons in a
// box of its host's layout, with a tooltip or the level tip on the level button and a click that
// opens the my-level page. Operations in slot order.
//
//   auto badge = CreateSharedObject<IPlatLevelInfoUIController>(kModuleName, kPlatLevelInfoUIControllerClassId);
//   badge->Initialize(box, &record, 0, 0, 1, suffix, 1);   // the own-player strip's values
//   badge->SetPlatLevel(&record, 0, 0, 1, suffix);          // whenever the record changes
//   badge->Uninitialize();
#include <cstdint>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/KIVControl.h"

struct PlatLevelInfo;

constexpr uint32_t kPlatLevelInfoUIControllerClassId = 0x90af;

class IPlatLevelInfoUIController : public ILogicObject {
public:
    // tooltipMode 1: a plain tooltip on the level button; 0: the level tip as a bubble.
    // detailedText 1: the tooltip tells the experience; 0: the level only.
    // clickable 1: a click on the level button opens the my-level page.
    // suffix: appended to every control name (null or empty: none).
    // tracking 1: the strip's tracking tags; any other value the hall's.
    // The record is copied; null only subscribes. False without a host view or its root view,
    // else what SetPlatLevel answers (true without a record).
    virtual bool Initialize(KIV::IControl* hostView, const PlatLevelInfo* record, int32_t tooltipMode,
                            int32_t detailedText, int32_t clickable, const char16_t* suffix, int32_t tracking) = 0;
    // Unsubscribes everything and destroys the level tip.
    virtual void Uninitialize() = 0;
    // Redraws the badge; false without a host view or record, or when the badge box or the level
    // button is missing. True and nothing done while the host view is hidden.
    virtual bool SetPlatLevel(const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailedText, int32_t clickable,
                              const char16_t* suffix) = 0;

protected:
    ~IPlatLevelInfoUIController() = default;
};
