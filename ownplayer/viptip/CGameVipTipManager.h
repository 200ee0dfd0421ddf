#pragma once
#include <cstdint>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "ownplayer/interfaces/IGameVipTipManagerEvent.h"

// Relays the show and hide commands a game sends through the hall to whoever draws the tips.
// It keeps no state: a command that arrives before any listener subscribed is lost.
class CGameVipTipManager : public IEventProducerImpl<
                               CGameVipTipManager, IGameVipTipManagerEvent,
                               ILogicObjectImpl<kGameVipTipManagerClassId, 1, CGameVipTipManager, IGameVipTipManager>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CGameVipTipManager";
    ~CGameVipTipManager() override = default;

    // Initialize (answers true) and Finalize (does nothing) are the framework's defaults.
    void ShowVipTip(int32_t x, int32_t y, uint32_t cmd) override;
    void ShowAnnualFeeTip(int32_t x, int32_t y, uint32_t cmd) override;
    void HideVipTip(uint32_t cmd) override;
    void HideAnnualFeeTip(uint32_t cmd) override;
};
