#pragma once
// The ranking chooser in the stand-in hall program. Until the social main panel exists, the run
// stands in for it: on a frame window with a multi-list of the hall's, it makes the module's
// chooser (0x908e) by class id over the social root's relationship manager, drops its menu, picks
// the second ranking and tells the label, the event and the friends group in its new order. The
// skinned controls and the style manager are put in place for the step only, where the hall has
// none. Used by lumora-host.
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/bantry/CUIObjectFactory.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"
#include "platform/skenna/CUIStyleManager.h"

class IObject;
class ISNSSystem;

namespace rank_host {

class RankRun : public tour::Step {
public:
    explicit RankRun(lumora::Hall& hall);
    ~RankRun();
    RankRun(const RankRun&) = delete;
    RankRun& operator=(const RankRun&) = delete;

    // Picks the menu's item `item` (1 to 3); everything made goes again.
    void Run(ISNSSystem* sns, size_t item);
    void Stop();

private:
    void PrepareHall();
    void Play(ISNSSystem* sns, size_t item);

    bantry::CUIObjectFactory m_factory;
    skenna::CUIStyleManager m_styles;
    bool m_factoryInstalled = false;
    bool m_stylesRegistered = false;
    bool m_controlsInstalled = false;

    lumora::Hall& m_hall;
    HWND m_frame = nullptr;
    IObject* m_multiList = nullptr;  // from the hall's factory
    IObject* m_rank = nullptr;
};

}  // namespace rank_host
