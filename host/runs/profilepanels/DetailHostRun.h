#pragma once
// The own detail panel's data side in the stand-in hall program. Once the own player is ready the
// program makes the module's detail logic (0x9046) as the detail panel will, prints its choice
// lists and the regions of "Config\Original\Region.xml" and imports the player's social-space
// profile (the URL request stand-in answers from "Scenario\SocialSpace.xml"), telling each step.
// Used by lumora-host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

class IObject;
class IPlayerDetailPanelMainLogic;

namespace detail_host {

using Pump = tour::Pump;

class DetailLogicRun : public tour::Step {
public:
    explicit DetailLogicRun(lumora::Hall& hall);
    ~DetailLogicRun();
    DetailLogicRun(const DetailLogicRun&) = delete;
    DetailLogicRun& operator=(const DetailLogicRun&) = delete;

    // The lists, then the import of the own player's page, waited for up to `milliseconds`.
    void Run(uint32_t milliseconds, const Pump& pump);

private:
    struct Sink;
    void Stop();

    lumora::Hall& m_hall;
    std::unique_ptr<Sink> m_sink;
    IObject* m_object = nullptr;
    IPlayerDetailPanelMainLogic* m_logic = nullptr;
};

}  // namespace detail_host
