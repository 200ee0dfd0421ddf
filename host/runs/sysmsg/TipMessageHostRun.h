#pragma once
// The tip messages in the stand-in hall program. Made before the system-message builder, the run
// puts the Bantry.dll controls, the user-interface object factory and the style manager (0xd001)
// in place where the hall has none, so that the tip the scenario's system-message list carries
// (type 15, text and picture) can show whenever it comes. Play then waits for the tip window,
// prints it (corner, size, display time, caption, title link, text, picture, buttons), presses
// the watch button and prints the usage report the statistics service got; the hall prints the
// command the button ran. Used by lumora-host.
//
//   sysmsg_host::TipMessageRun tips(hall);   // before the builder makes the display
//   ...
//   tips.Play(3000, pump);                    // once the scenario's list has come
#include <cstdint>
#include <memory>
#include <string>

#include "host/runs/TourStep.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/Types.h"

class ISkinADTip;
class ISkinWindow;

namespace bantry {
class CUIObjectFactory;
class SkinState;
}  // namespace bantry
namespace skenna {
class CUIStyleManager;
}

namespace sysmsg_host {

// What the stand-in factory made and shows, for the steps that print a tip window: the visible AD
// tip, a control of a class (and id, 0 for any), the window of a control's state, and the caption
// the tip paints (the text drawn into a memory context of the tip's size).
ISkinADTip* ShownTip(lumora::Hall& hall);
bantry::SkinState* Control(lumora::Hall& hall, uint32_t classId, uint32_t id = 0);
ISkinWindow* Window(lumora::Hall& hall, const bantry::SkinState* state);
std::u16string PaintedCaption(lumora::Hall& hall, ISkinADTip* tip);
// For hall windows with several tips up: a control of a class and id inside a window (its children
// and theirs), and the visible AD tip whose content holds one.
bantry::SkinState* ControlUnder(HWND window, uint32_t classId, uint32_t id);
ISkinADTip* ShownTipHolding(lumora::Hall& hall, uint32_t classId, uint32_t id);
// The own avatar a tip's content shows (Figurel.dll 0x24001 in its avatar box, a window of id 0):
// "of UIN n, flag f" as last drawn, or "(none)".
std::string AvatarShownIn(HWND content);

class TipMessageRun : public tour::Step {
public:
    explicit TipMessageRun(lumora::Hall& hall);
    ~TipMessageRun();
    TipMessageRun(const TipMessageRun&) = delete;
    TipMessageRun& operator=(const TipMessageRun&) = delete;

    void Play(uint32_t milliseconds, const tour::Pump& pump);

private:
    lumora::Hall& m_hall;
    std::unique_ptr<bantry::CUIObjectFactory> m_factory;  // when the hall had none
    std::unique_ptr<skenna::CUIStyleManager> m_styles;    // when the hall had none
};

}  // namespace sysmsg_host
