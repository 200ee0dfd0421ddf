#pragma once
// The VIP tip in the stand-in hall program. Once the own player is ready the program makes the
// module's VIP tip window (0x901d) with the hall's tip layout "UI\hallVipTip.kiv", shows it under
// a control of the main window through that window's bubble-tip manager, lets the missing icon
// packages come from the hall's download helper, and tells what the tip shows: its texts and its
// bar of membership icons. Used by lumora-host.
#include <cstdint>
#include <functional>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

class IObject;
class IVipTipUIController;

namespace viptip_host {

using Pump = tour::Pump;

class VipTipRun : public tour::Step {
public:
    explicit VipTipRun(lumora::Hall& hall);
    ~VipTipRun();
    VipTipRun(const VipTipRun&) = delete;
    VipTipRun& operator=(const VipTipRun&) = delete;

    // Shows the tip under `anchorName` of `mainView` and pumps up to `milliseconds` for its icons.
    void Show(KIV::IRootView* mainView, const char16_t* anchorName, uint32_t milliseconds, const Pump& pump);
    // Closes and releases the tip window.
    void Stop();

private:
    void Describe(KIV::IControl* control);

    lumora::Hall& m_hall;
    std::string m_shown;  // the texts Describe found, joined
    IObject* m_object = nullptr;
    IVipTipUIController* m_tip = nullptr;
};

}  // namespace viptip_host
