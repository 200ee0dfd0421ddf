#pragma once
// The game VIP and annual-fee tips in the stand-in hall program. The program's download centre
// (global 0x2100A) serves the files of the hall's download folder; a game then asks the own
// player's game VIP tip manager for the VIP tip and for the annual-fee tip at points of its own.
// The module's tip controller, made by the hall UI manager of the own-player area, resolves the
// configured layout ([VipTipFileDownload] of the hall's configuration), waits for its download
// and shows the tips through the main window's bubble-tip manager. The run tells the download,
// the resolved path and the bubble records shown. Used by lumora-host.
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

namespace dlcentre {
class CDownloadCenter;
}

namespace viptip_host {

class VipTipControllerRun : public tour::Step {
public:
    // Registers the download centre over the download folder (Windows form).
    VipTipControllerRun(lumora::Hall& hall, const char16_t* downloadFolder);
    ~VipTipControllerRun();
    VipTipControllerRun(const VipTipControllerRun&) = delete;
    VipTipControllerRun& operator=(const VipTipControllerRun&) = delete;

    // The game's two requests, each pumped for up to `milliseconds` until its tip shows.
    void PlayGameTips(KIV::IRootView* mainView, int32_t gameId, uint32_t milliseconds, const tour::Pump& pump);
    // Hides what the game showed (its hide commands) and unregisters the download centre.
    void Stop();

private:
    lumora::Hall& m_hall;
    std::unique_ptr<dlcentre::CDownloadCenter> m_centre;
    size_t m_downloadsTold = 0;
};

}  // namespace viptip_host
