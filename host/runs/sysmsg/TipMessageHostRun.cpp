/*
 * Finds the controls that the hall's user-interface factory has handed out and reads their state,
 * so that a tip window can be printed and clicked the way a player would. The lookups walk either
 * the factory's outstanding objects or the controls below a window, and answer null for what isn't
 * there. TipMessageRun's constructor fills in the factory and the style manager where the hall
 * lacks them, Play waits for a tip and drives it, and the destructor takes back only what the
 * constructor put in. No lookup keeps its result: whether a tip still shows after a click is found
 * by searching again.
 */
#include "host/runs/sysmsg/TipMessageHostRun.h"

#include <string>
#include <vector>

#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/figurel/GameShowWrapper.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel32/CodePage.h"
#include "platform/skenna/CUIStyleManager.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/user32/Windows.h"

namespace sysmsg_host {

namespace {

// The provider's controls by id: close, watch, opt-out box, title link, picture.
constexpr uint32_t kWatchId = 2, kCheckBoxId = 3, kTitleLinkId = 4, kPictureId = 5;

std::string Quoted(const std::u16string& text) { return "\"" + win::Utf16ToUtf8(text) + "\""; }

}  // namespace

// Walks the outstanding objects and returns the first match that sits in the shown tip. A match
// elsewhere is only remembered and serves as the fallback, so a non-null answer doesn't prove that
// the control belongs to the tip. With no tip up, the first match in the factory's order is
// returned at once. An id of 0 matches any id.
bantry::SkinState* Control(lumora::Hall& hall, uint32_t classId, uint32_t id) {
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(hall.Context().GetUIObjectFactory());
    if (!factory) return nullptr;
    // The shown tip's own control first: other windows of the hall (the social panel) have theirs.
    ISkinADTip* tip = ShownTip(hall);
    bantry::SkinState* tipState = tip ? bantry::StateOf(tip) : nullptr;
    bantry::SkinState* first = nullptr;
    for (const auto& made : factory->Outstanding()) {
        bantry::SkinState* state = bantry::StateOf(made.object);
        if (made.classId != classId || !state || (id && state->controlId != id)) continue;
        // Only a direct child of the tip's window counts as the tip's own here; ControlUnder is
        // the lookup that goes deeper.
        if (!tipState || state->parent == tipState->window) return state;
        if (!first) first = state;
    }
    return first;
}

// Takes the first visible tip in the factory's order. Where several tips may be up,
// ShownTipHolding picks one by its content instead. An object without a state is passed over, so
// callers may use StateOf on the answer without a null check.
ISkinADTip* ShownTip(lumora::Hall& hall) {
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(hall.Context().GetUIObjectFactory());
    if (!factory) return nullptr;
    for (const auto& made : factory->Outstanding()) {
        bantry::SkinState* state = bantry::StateOf(made.object);
        if (made.classId == kSkinADTipClassId && state && state->visible) return dynamic_cast<ISkinADTip*>(made.object);
    }
    return nullptr;
}

// Paints the tip off screen and reads the caption back from the drawing calls recorded for the
// memory context. Each text replaces the one before it, so the last text drawn is the answer, and
// a tip that draws none gives an empty string. The tip must not be null, as its size is read
// first.
std::u16string PaintedCaption(lumora::Hall& hall, ISkinADTip* tip) {
    HDC dc = win::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = win::CreateCompatibleBitmap(nullptr, tip->GetWidth(), tip->GetHeight());
    // A new memory context starts with a bitmap of one pixel, so one of the tip's size has to be
    // selected before painting.
    HGDIOBJ old = win::SelectObject(dc, bitmap);
    hall.Deliver([&] { (void)bantry::PaintTip(tip, dc); });
    std::u16string caption;
    for (const gdi::Drawn& drawn : gdi::TakeDrawn(dc))
        if (drawn.kind == gdi::Drawn::Kind::Text) caption = drawn.text;
    // The former bitmap goes back in first, because GDI objects must not be deleted while they are
    // selected into a context.
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    return caption;
}

// Searches depth first: a control is tested before those inside it, and its whole subtree before
// its next sibling. The id has to match exactly, so 0 means a control whose id is 0, not any
// control as in Control; AvatarShownIn relies on that.
bantry::SkinState* ControlUnder(HWND window, uint32_t classId, uint32_t id) {
    if (!window) return nullptr;
    for (bantry::SkinState* state : bantry::ControlsUnder(window)) {
        if (state->classId == classId && state->controlId == id) return state;
        if (bantry::SkinState* inner = state->window ? ControlUnder(state->window, classId, id) : nullptr) return inner;
    }
    return nullptr;
}

// The content is searched at any depth. A tip without a content window is passed over, since
// ControlUnder answers null for a null window.
ISkinADTip* ShownTipHolding(lumora::Hall& hall, uint32_t classId, uint32_t id) {
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(hall.Context().GetUIObjectFactory());
    if (!factory) return nullptr;
    for (const auto& made : factory->Outstanding()) {
        bantry::SkinState* state = bantry::StateOf(made.object);
        auto* tip = dynamic_cast<ISkinADTip*>(made.object);
        if (made.classId == kSkinADTipClassId && state && state->visible && tip &&
            ControlUnder(tip->GetContentWindow(), classId, id))
            return tip;
    }
    return nullptr;
}

// Joins two lists of recorded calls: the Attach calls tell which show belongs to the avatar box's
// window, and the ShowAvatar calls of that show tell what it drew. If show 1 was attached to
// another window and show 2 to this box, calls on show 1 are ignored. In both loops a later entry
// replaces an earlier one. A show of 0 means none was attached, and the answer stays "(none)".
std::string AvatarShownIn(HWND content) {
    bantry::SkinState* box = ControlUnder(content, kSkinWndClassId, 0);
    if (!box || !box->window) return "(none)";
    size_t show = 0;
    for (const figurel::GameShowCall& call : figurel::GameShowCallsOf("Attach"))
        if (call.window == box->window) show = call.show;
    std::string shown = "(none)";
    for (const figurel::GameShowCall& call : figurel::GameShowCallsOf("ShowAvatar"))
        if (show && call.show == show)
            shown = "of UIN " + std::to_string(static_cast<uint32_t>(call.values[2])) + ", flag " +
                    std::to_string(call.values[3]);
    return shown;
}

// The way back from a state to its object: the factory's objects are compared by the address of
// their state. Click needs the object, while the control lookups give states.
ISkinWindow* Window(lumora::Hall& hall, const bantry::SkinState* state) {
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(hall.Context().GetUIObjectFactory());
    if (!factory || !state) return nullptr;
    for (const auto& made : factory->Outstanding())
        if (bantry::StateOf(made.object) == state) return dynamic_cast<ISkinWindow*>(made.object);
    return nullptr;
}

// The two parts are tested separately, so a hall that has one of them gets only the other. A
// filled m_factory or m_styles then tells the destructor that this run owns the part and has to
// remove it.
TipMessageRun::TipMessageRun(lumora::Hall& hall) : Step("tip message"), m_hall(hall) {
    if (!m_hall.Context().GetUIObjectFactory()) {
        bantry::Install();
        m_factory = std::make_unique<bantry::CUIObjectFactory>(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(m_factory.get());
    }
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        m_styles = std::make_unique<skenna::CUIStyleManager>();
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, m_styles.get());
    }
}

// Both parts are taken out of the hall here, before the members are destroyed, so the hall isn't
// left pointing at freed objects. The pending releases are flushed first, while the factory is
// still set and the controls are still installed.
TipMessageRun::~TipMessageRun() {
    if (m_styles) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    if (m_factory) {
        m_factory->FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        bantry::Uninstall();
    }
}

void TipMessageRun::Play(uint32_t milliseconds, const tour::Pump& pump) {
    pump(milliseconds, [&] { return ShownTip(m_hall) != nullptr; });
    ISkinADTip* tip = ShownTip(m_hall);
    if (!tip) {
        CouldNotRun("no tip message in time (Scenario/OwnPlayer.txt, OfflineMsg/Enable in Config/ClientData.ini)");
        return;
    }
    bantry::SkinState* window = bantry::StateOf(tip);
    // A tip without this option has no time limit and is printed as "until closed".
    const auto time = window->options.find(bantry::kDisplayTimeOption);
    bantry::SkinState* title = Control(m_hall, kSkinHyperLinkClassId, kTitleLinkId);
    // No id is given, so this is the first static control found in the tip.
    bantry::SkinState* text = Control(m_hall, kSkinStaticClassId);
    bantry::SkinState* picture = Control(m_hall, kSkinGifPlayerClassId, kPictureId);
    bantry::SkinState* watch = Control(m_hall, kSkinButtonClassId, kWatchId);
    bantry::SkinState* box = Control(m_hall, kSkinButtonClassId, kCheckBoxId);
    std::string shown = "a tip message shows at (" + std::to_string(window->rect.left) + ", " +
                        std::to_string(window->rect.top) + "), " + std::to_string(RectWidth(window->rect)) + " x " +
                        std::to_string(RectHeight(window->rect)) +
                        (time == window->options.end() ? std::string(", until closed")
                                                       : ", for " + std::to_string(time->second) + " ms");
    shown += "\n  caption " + Quoted(PaintedCaption(m_hall, tip));
    shown += "\n  title link " + (title ? Quoted(title->text) : std::string("(none)"));
    shown += "\n  text " + (text ? Quoted(text->text) : std::string("(none)"));
    shown += "\n  picture " +
             (picture ? std::to_string(RectWidth(picture->rect)) + " x " + std::to_string(RectHeight(picture->rect))
                      : std::string("(none)"));
    shown += "\n  buttons " + (watch ? Quoted(watch->text) : std::string("(none)")) +
             (box ? " and the box " + Quoted(box->text) : std::string(""));
    Note(shown);
    // The tip has been printed by now; without the watch button there is nothing to press and the
    // run ends here.
    if (!watch) return;
    Note("the player presses " + Quoted(watch->text));
    auto* stats =
        dynamic_cast<statreport::StatReportCenterStandIn*>(m_hall.Objects().GetGlobalObject(kStatReportCenterGlobalId));
    // Counted before the click, so that an older report isn't taken for the click's own. With 3
    // reports before and 4 after, the last one is printed; with 3 after, there was none.
    const size_t before = stats ? stats->DataReports().size() : 0;
    ISkinWindow* button = Window(m_hall, watch);
    m_hall.Deliver([&] { (void)bantry::Click(button); });
    if (!stats || stats->DataReports().size() == before) {
        Note("no usage report");
    } else {
        const std::vector<uint8_t>& report = stats->DataReports().back();
        Note("usage report " + std::to_string(statreport::WordAt(report, 4)) + ": " +
             std::to_string(statreport::WordAt(report, 20)) + " values, ending type " +
             std::to_string(statreport::WordAt(report, 24)) + " at time " +
             std::to_string(statreport::WordAt(report, 28)));
    }
    // The click may have closed the tip, so it is looked up afresh; the pointers taken before the
    // click are not used after it.
    Note(std::string("the tip ") + (ShownTip(m_hall) ? "stays" : "closes"));
}

}  // namespace sysmsg_host
