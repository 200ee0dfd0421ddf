/*
 * Waits for the common user tip, prints what it shows and closes it with its own button. One
 * search serves three times: as the wait's condition, to fetch the tip, and after the click to
 * tell whether it is gone. The description is built before the click, because the tip's window and
 * controls may not outlive it.
 */
#include "host/runs/sysmsg/ComUserTipMessageHostRun.h"

#include <string>

#include "host/runs/sysmsg/TipMessageHostRun.h"
#include "platform/bantry/SkinControls.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISkinControls.h"

namespace sysmsg_host {

namespace {

// The common user tip provider's controls by id: the link and the close button; the VIP tip's
// picture button tells the other tip apart.
constexpr uint32_t kLinkId = 4, kCloseId = 9, kVipPictureButtonId = 8;

std::string Quoted(const std::u16string& text) { return "\"" + win::Utf16ToUtf8(text) + "\""; }

}  // namespace

void ComUserTipMessageRun::Play(uint32_t milliseconds, const tour::Pump& pump) {
    // A tip with the close button is refused if it also holds the VIP picture button. Nothing is
    // cached, so each call tells the present state.
    const auto find = [&]() -> ISkinADTip* {
        ISkinADTip* tip = ShownTipHolding(m_hall, kSkinCloseButtonClassId, kCloseId);
        return tip && !ControlUnder(tip->GetContentWindow(), kSkinPicButtonClassId, kVipPictureButtonId) ? tip
                                                                                                         : nullptr;
    };
    pump(milliseconds, [&] { return find() != nullptr; });
    // The wait also ends when time runs out, so the search is made once more and may give null.
    ISkinADTip* tip = find();
    if (!tip) {
        CouldNotRun("no common user tip in time (Scenario/OwnPlayer.txt, OfflineMsg/Enable in Config/ClientData.ini)");
        return;
    }
    HWND content = tip->GetContentWindow();
    bantry::SkinState* window = bantry::StateOf(tip);
    bantry::SkinState* link = ControlUnder(content, kSkinHyperLinkClassId, kLinkId);
    std::string shown = "a common user tip shows at (" + std::to_string(window->rect.left) + ", " +
                        std::to_string(window->rect.top) + "), " + std::to_string(RectWidth(window->rect)) + " x " +
                        std::to_string(RectHeight(window->rect));
    // A tip without this option has no time limit, which is different from a time of 0 ms.
    const auto time = window->options.find(bantry::kDisplayTimeOption);
    shown +=
        time == window->options.end() ? std::string(", until closed") : ", for " + std::to_string(time->second) + " ms";
    shown += "\n  title " + Quoted(PaintedCaption(m_hall, tip));
    shown += "\n  avatar " + AvatarShownIn(content);
    shown += "\n  link " + (link ? Quoted(link->text) : std::string("(none)"));
    Note(shown);
    if (bantry::SkinState* close = ControlUnder(content, kSkinCloseButtonClassId, kCloseId)) {
        Note("the player closes it");
        ISkinWindow* button = Window(m_hall, close);
        m_hall.Deliver([&] { (void)bantry::Click(button); });
    }
    // Searches anew; the old tip pointer is not used after the click.
    Note(std::string("the tip ") + (find() ? "stays" : "closes"));
}

}  // namespace sysmsg_host
