/*
 * Waits for a VIP tip, prints what its window, controls and painted caption hold, then clicks its
 * headline link and its close button and tells after each step whether the tip still shows. The
 * tip is recognised by a picture button in its content, and most of its controls are looked up
 * inside that content, so other tips may be up at the same time. Icons and avatar aren't read from
 * the window but from the calls that the resource manager and the avatar show recorded. The avatar
 * show's class stays registered from the run's construction to its destruction.
 */
#include "host/runs/sysmsg/VipTipMessageHostRun.h"

#include <string>
#include <vector>

#include "host/runs/sysmsg/TipMessageHostRun.h"
#include "platform/bantry/SkinControls.h"
#include "platform/figurel/GameShowWrapper.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISkinControls.h"

namespace sysmsg_host {

namespace {

// The VIP tip provider's controls by id: headline link, text-4 link, picture buttons (left to
// right) and the close button.
constexpr uint32_t kText1LinkId = 4, kText4LinkId = 5, kCloseId = 9;
// Play prints the buttons in this order and uses the first id to recognise a VIP tip.
constexpr uint32_t kPictureIds[] = {8, 7, 6};

std::string Quoted(const std::u16string& text) { return "\"" + win::Utf16ToUtf8(text) + "\""; }

// The part after the last backslash: "a\b.png" gives "b.png", and a path without a backslash comes
// back whole.
std::u16string FileName(const std::u16string& path) {
    const size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The VIP icons the tip loaded from the hall's skin (Common\icon\...): those loaded after the
// display's frame (Idento\TipBg\...), which the tip's window gets before its content is built.
std::string LoadedIcons(lumora::Hall& hall) {
    auto* resources = dynamic_cast<gdi::CGDIResourceManager*>(hall.Context().GetGDIResourceManager());
    if (!resources) return "(none)";
    const auto& journal = resources->Journal();
    // Starting at the end means that without a loaded frame the second loop has nothing to read,
    // and the answer is "(none)".
    size_t from = journal.size();
    // Runs from the newest entry down to index 0, so the latest frame counts. For a journal of
    // icon, frame, icon, icon it stops at index 1, and only the last two icons are listed. The
    // index is tested before it is lowered, which keeps the unsigned value from wrapping inside
    // the loop.
    for (size_t i = journal.size(); i-- > 0;)
        if (journal[i].load && journal[i].path.find(u"Idento\\TipBg\\") != std::u16string::npos) {
            from = i;
            break;
        }
    std::string icons;
    for (size_t i = from; i < journal.size(); ++i)
        if (journal[i].load && journal[i].path.find(u"Common\\icon\\") != std::u16string::npos)
            icons += (icons.empty() ? "" : ", ") + win::Utf16ToUtf8(journal[i].path);
    return icons.empty() ? "(none)" : icons;
}

}  // namespace

VipTipMessageRun::VipTipMessageRun(lumora::Hall& hall) : Step("VIP tip message"), m_hall(hall) {
    figurel::RegisterGameShowClass();
}

VipTipMessageRun::~VipTipMessageRun() { figurel::UnregisterGameShowClass(); }

// The search for the tip is repeated after the pump and after each click rather than trusting the
// first pointer, as each of these may change which windows show.
void VipTipMessageRun::Play(uint32_t milliseconds, const tour::Pump& pump) {
    // The VIP tip is the one with the picture buttons.
    const auto find = [&] { return ShownTipHolding(m_hall, kSkinPicButtonClassId, kPictureIds[0]); };
    pump(milliseconds, [&] { return find() != nullptr; });
    ISkinADTip* tip = find();
    if (!tip) {
        CouldNotRun("no VIP tip in time (Scenario/OwnPlayer.txt, OfflineMsg/Enable in Config/ClientData.ini)");
        return;
    }
    HWND content = tip->GetContentWindow();
    bantry::SkinState* window = bantry::StateOf(tip);
    bantry::SkinState* headline = ControlUnder(content, kSkinHyperLinkClassId, kText1LinkId);
    bantry::SkinState* text4 = ControlUnder(content, kSkinHyperLinkClassId, kText4LinkId);
    std::string shown = "a VIP tip shows at (" + std::to_string(window->rect.left) + ", " +
                        std::to_string(window->rect.top) + "), " + std::to_string(RectWidth(window->rect)) + " x " +
                        std::to_string(RectHeight(window->rect));
    shown += "\n  caption " + Quoted(PaintedCaption(m_hall, tip));
    shown += "\n  links " + (headline ? Quoted(headline->text) : std::string("(none)")) + " and " +
             (text4 ? Quoted(text4->text) : std::string("(none)"));
    std::string buttons;
    // A button that isn't there is left out without a gap: with only 8 and 6 present, two names
    // are printed with one comma between them.
    for (uint32_t id : kPictureIds)
        if (bantry::SkinState* button = ControlUnder(content, kSkinPicButtonClassId, id))
            buttons += (buttons.empty() ? "" : ", ") + win::Utf16ToUtf8(FileName(button->imagePath));
    shown += "\n  picture buttons " + (buttons.empty() ? std::string("(none)") : buttons);
    shown += "\n  VIP icons " + LoadedIcons(m_hall);
    shown += "\n  avatar " + AvatarShownIn(content);
    Note(shown);
    if (headline) {
        Note("the player clicks the link " + Quoted(headline->text));
        // The lookup gave the control's state, but Click takes the object, so Window maps one to
        // the other.
        ISkinWindow* link = Window(m_hall, headline);
        m_hall.Deliver([&] { (void)bantry::Click(link); });
    }
    Note(std::string("the tip ") + (find() ? "stays" : "closes"));
    // Without a close button this step is skipped, and the last note still tells whether the tip
    // shows.
    if (bantry::SkinState* close = ControlUnder(content, kSkinCloseButtonClassId, kCloseId)) {
        Note("the player closes it");
        ISkinWindow* button = Window(m_hall, close);
        m_hall.Deliver([&] { (void)bantry::Click(button); });
    }
    Note(std::string("the tip ") + (find() ? "stays" : "closes"));
}

}  // namespace sysmsg_host
