#pragma once
// Another player's detail panel in the stand-in hall program. Once the own player is ready the
// run opens the panel as the card's nickname link will, through the own-player manager's
// detail-panel manager for another UIN, and finds its window through the layout loader. The hall's
// player-info data manager (a stand-in the run puts in place unless the hall has one) answers the
// panel's request with the profile handed in, on the hall's clock after a delay. The run tells
// what the window shows before and after the answer, then closes it with its close button. It
// looks only at the window and the hall's services, never at the panel object. Used by
// lumora-host.
//
//   detail_host::OthersPanelRun others(hall);
//   others.Run(detail_host::OthersPanelRun::SampleProfile(20002), 300, 3000, pump);
//   std::cout << others.Transcript();
#include <cstdint>
#include <string>

#include "host/runs/TourStep.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IRootView.h"

namespace detail_host {

class OthersPanelRun : public tour::Step {
public:
    explicit OthersPanelRun(lumora::Hall& hall) : Step("others' detail panel"), m_hall(hall) {}
    ~OthersPanelRun();
    OthersPanelRun(const OthersPanelRun&) = delete;
    OthersPanelRun& operator=(const OthersPanelRun&) = delete;

    // A profile of the sample hall's other player: a VIP with a nickname, game feeling, gender,
    // age, region and signs.
    static AvatarProfileInfo SampleProfile(uint32_t uin);

    // Opens the panel of profile's UIN, has the data manager answer `answerDelay` ms after the
    // request, pumps up to `milliseconds` for the labels to fill, tells them and closes the window.
    void Run(const AvatarProfileInfo& profile, uint32_t answerDelay, uint32_t milliseconds, const tour::Pump& pump);

    // What the window shows (UTF-8, a line each, indented by two).
    static std::string Describe(KIV::IRootView* view);

private:
    hallsvc::CPlayerInfoDataManagerStandIn* PrepareDataManager();
    // Stops the answers; takes the stand-in out again when the run put it in and `unregister`.
    void StopAnswering(bool unregister);

    lumora::Hall& m_hall;
    hallsvc::CPlayerInfoDataManagerStandIn m_data;
    hallsvc::CPlayerInfoDataManagerStandIn* m_answering = nullptr;
    bool m_registered = false;
    AvatarProfileInfo m_profile;
};

}  // namespace detail_host
