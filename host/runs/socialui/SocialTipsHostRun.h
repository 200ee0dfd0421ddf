#pragma once
// The social tips in the stand-in hall program: the module's social tip manager (made by the
// social root's builder) shows them; this run installs what the hall offers them and tells what
// the player sees and does. Prepare, before the social root starts: the tray icon (0x70011), the
// Vantor.dll VIP box, the Skenna.dll boxes, the Bantry.dll controls with the style manager
// (0xd001) and the game-entry tasks (0x70029), each where the hall has none. Play, once the
// scenario's friend request, a friend's removal and Lin's invitation have come: the tray flashes,
// the player clicks it and accepts the request in its box (the answer the server is sent is told),
// clicks again for the removal's box; then Lin's invitation tip in the screen's corner, whose
// first button asks the hall for a game-entry task. Used by lumora-host.
//
//   socialtips_host::SocialTipsRun tips(hall);
//   tips.Prepare();        // before the social root's Initialize
//   tips.Play(pump);       // after the requests and the invitation
//   tips.Stop();           // after the social root is released
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"

namespace socialtips_host {

class SocialTipsRun : public tour::Step {
public:
    explicit SocialTipsRun(lumora::Hall& hall);
    ~SocialTipsRun();
    SocialTipsRun(const SocialTipsRun&) = delete;
    SocialTipsRun& operator=(const SocialTipsRun&) = delete;

    void Prepare();
    void Play(const tour::Pump& pump);
    void Stop();

private:
    struct State;
    void PlayBoxes(const tour::Pump& pump);
    void PlayInvitation();
    std::string BoxSince(size_t from);

    lumora::Hall& m_hall;
    std::unique_ptr<State> m_state;
};

}  // namespace socialtips_host
