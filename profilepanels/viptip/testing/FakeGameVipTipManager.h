#pragma once
// The game VIP tip manager the VIP tip controller listens to, answering nothing; its producer
// holds the controller's sink, so a test or fuzz target can fire the games' requests itself.
#include <cstdint>

#include "ownplayer/interfaces/IGameVipTipManager.h"
#include "platform/testkit/FakeObject.h"

class FakeGameVipTipManager final : public testkit::FakeObject<IGameVipTipManager, kGameVipTipManagerClassId>,
                                    public testkit::FakeProducer<IEventProducer> {
public:
    bool Initialize() override { return true; }
    void Finalize() override {}
    void ShowVipTip(int32_t, int32_t, uint32_t) override {}
    void ShowAnnualFeeTip(int32_t, int32_t, uint32_t) override {}
    void HideVipTip(uint32_t) override {}
    void HideAnnualFeeTip(uint32_t) override {}
};
