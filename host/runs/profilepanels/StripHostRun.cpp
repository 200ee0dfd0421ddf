/*
 * Reads what the own-player strip shows out of the main window's controls, then drives it once by
 * script, returning both as UTF-8 text. Describe only looks controls up by name and reads them, so
 * it can be repeated while the strip changes. ScriptedHoverAndClick does act on the window: it
 * hovers, leaves and clicks, and ties each gesture to the commands added to the hall's list since
 * the last look and to the bubble attached to the level button. Both walk the same list of VIP
 * button names.
 */
#include "host/runs/profilepanels/StripHostRun.h"

#include <vector>

#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lumora/CommandExecutor.h"
#include "platform/sdk/IBubbleTipManager.h"

namespace strip_host {
namespace {

// The order decides the click: ScriptedHoverAndClick takes the first visible name, so with
// Btn_VipInfo_NotVip and Btn_VipInfo_OpenVip both showing it would click the former.
constexpr const char16_t* kVipButtons[] = {
    u"Btn_VipInfo_Vip",           u"Btn_VipInfo_AnnualFee", u"Btn_VipInfo_NotVip",    u"Btn_VipInfo_OpenVip",
    u"Btn_VipInfo_OpenAnnualFee", u"Btn_VipInfo_RenewVip",  u"Btn_VipInfo_UpgradeVip"};

// Null text becomes an empty string, so Quoted prints a pair of quotes for it.
std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }
std::string Quoted(const char16_t* text) { return "\"" + Utf8(text) + "\""; }

// A missing control and a failed GetRect both give 0, so a printed 0 need not be a measured width.
int32_t Width(KIV::IControl* control) {
    RECT r{};
    return control && control->GetRect(&r) ? r.right - r.left : 0;
}

// The indexes a multi-image shows, as "1 2 7".
std::string Shown(KIV::IControl* control) {
    auto* images = control ? control->GetInterface<KIV::IMultiImage>() : nullptr;
    // "(missing)" covers both an absent control and one without the multi-image interface;
    // "(none)" below means the multi-image is there but shows no index.
    if (!images) return "(missing)";
    std::string out;
    for (int32_t i = 0; i < images->GetShownCount(); ++i)
        out += (i ? " " : "") + std::to_string(images->GetShownIndex(i));
    return out.empty() ? "(none)" : out;
}

kiv::CBubbleTipManager* Bubbles(KIV::IRootView* view) {
    // The cast of a null view is null, so no view and a root view of another class end the same
    // way. The manager returned belongs to the view's tip host and must not be kept longer than
    // the view.
    auto* root = dynamic_cast<kiv::CRootView*>(view);
    return root ? &root->TipHost().Bubbles() : nullptr;
}

// What the level tip says: the level, the next one, the experience and the bar.
std::string LevelTipText(KIV::IRootView* tip) {
    // A label that is missing or hidden reads "-", which keeps the sentence below in one shape
    // whatever the tip shows.
    const auto text = [&](const char16_t* name) {
        KIV::IControl* control = tip->FindControl(name);
        return control && control->IsVisible() ? Utf8(control->GetText()) : std::string("-");
    };
    KIV::IControl* bar = tip->FindControl(u"ProcessBar_Level");
    auto* range = bar ? dynamic_cast<KIV::IRangeValue*>(bar) : nullptr;
    // The bar's position is printed as it stands, with no percentage worked out: position 40 gives
    // "bar 40%", and a missing bar gives "bar -%".
    return text(u"Label_CurrentLevel") + " -> " + text(u"Label_NextLevel") + ", experience " +
           text(u"Label_ObtainedExp") + ", " + text(u"Label_ExpToUpgrade") + " to go, bar " +
           (range ? std::to_string(range->GetPos()) : std::string("-")) + "%";
}

}  // namespace

std::string StripRun::Describe(KIV::IRootView* mainView) const {
    std::string out;
    const auto line = [&](const std::string& text) { out += "  " + text + "\n"; };
    // Leaving here also guards the lookups below, which use mainView without a test.
    if (!mainView || !mainView->FindControl(u"Box_Idento")) return "  no strip box\n";
    KIV::IControl* name = mainView->FindControl(u"Static_SelfNickName");
    KIV::IControl* link = mainView->FindControl(u"HyperLink_SelfNickName");
    // The plain label and the link are tested separately, so whichever is visible gets its line,
    // and both do if both show.
    if (name && name->IsVisible()) line("nickname (before the own records): " + Quoted(name->GetText()));
    if (link && link->IsVisible())
        line("nickname link: " + Quoted(link->GetText()) + ", " + std::to_string(Width(link)) + " wide, tooltip " +
             Quoted(link->GetToolTipText()));
    std::string buttons;
    for (const char16_t* buttonName : kVipButtons) {
        KIV::IControl* button = mainView->FindControl(buttonName);
        if (!button || !button->IsVisible()) continue;
        boost::shared_ptr<KIV::IImage> image = button->GetImage();
        // One entry reads: name, image path in brackets, then the tooltip, the last two only when
        // present. Entries after the first are led by a comma.
        buttons +=
            std::string(buttons.empty() ? "" : ", ") + Utf8(buttonName) +
            (image ? " (" + Utf8(image->GetPath()) + ")" : "") +
            (button->GetToolTipText() && *button->GetToolTipText() ? " tip " + Quoted(button->GetToolTipText()) : "");
    }
    line("VIP buttons: " + (buttons.empty() ? std::string("(none)") : buttons));
    KIV::IControl* vipBox = mainView->FindControl(u"Box_Idento_VipInfo");
    KIV::LayoutParam param;
    // This comes from the layout parameters, not from the rectangle as in Width, and is told even
    // when the box is hidden.
    if (vipBox && vipBox->GetLayoutParam(&param)) line("VIP box fixed width: " + std::to_string(param.GetFixedWidth()));
    KIV::IControl* guide = mainView->FindControl(u"HyperLink_NotVipGuide");
    if (guide && guide->IsVisible()) line("not-VIP guide: " + Quoted(guide->GetText()));
    KIV::IControl* levelBox = mainView->FindControl(u"Box_PlatLevel");
    if (!levelBox || !levelBox->IsVisible()) {
        line("level badge: hidden");
    } else {
        line("level badge: digits " + Shown(mainView->FindControl(u"MultiImg_PlatLevel")) + ", rank icons " +
             Shown(mainView->FindControl(u"MultiImg_DecomposedIcon")) + ", " + std::to_string(Width(levelBox)) +
             " wide");
    }
    return out;
}

std::string StripRun::ScriptedHoverAndClick(KIV::IRootView* mainView, uint32_t milliseconds, const tour::Pump& pump) {
    std::string out;
    const auto line = [&](const std::string& text) { out += "  " + text + "\n"; };
    // The condition stays false, so the pump never gets an early end from it. An empty pump skips
    // the pause.
    const auto wait = [&] {
        if (pump) pump(milliseconds, [] { return false; });
    };
    // `seen` is a cursor into the hall's command list, taken by reference. With 3 commands at the
    // start and 5 now, entries 3 and 4 are told and `seen` becomes 5, so the next call begins
    // after them.
    const auto commandsSince = [&](size_t& seen) {
        const auto& commands = m_hall.Commands().Commands();
        for (; seen < commands.size(); ++seen) line("  command \"" + win::Utf16ToUtf8(commands[seen].printable) + "\"");
    };
    // Starting at the present size keeps commands that ran before the script out of the report.
    size_t seen = m_hall.Commands().Commands().size();
    kiv::CBubbleTipManager* bubbles = Bubbles(mainView);

    KIV::IControl* level = mainView ? mainView->FindControl(u"Btn_PlatLevel") : nullptr;
    if (!kiv::Hover(level, true)) {
        line("the level button cannot be hovered (hidden or missing)");
    } else {
        line("hovered the level button");
        wait();
        if (bubbles) {
            // Tips are matched by the anchor's pointer. They are read before the hover is left, so
            // "shown" or "hidden" is the state while the pointer is on the button.
            for (const auto& [anchor, tip] : bubbles->AttachedTips())
                if (anchor == level) {
                    line("  level tip bubble " + std::to_string(tip.info.Get<KIV::BubbleTipInfo::BubbleId>()) + " at " +
                         std::to_string(tip.x) + "," + std::to_string(tip.y) + (tip.visible ? ", shown" : ", hidden"));
                    if (tip.info.rootView) line("    " + LevelTipText(tip.info.rootView.get()));
                }
        }
        if (level->GetToolTipText() && *level->GetToolTipText()) line("  tooltip " + Quoted(level->GetToolTipText()));
        (void)kiv::Hover(level, false);
        line("left the level button");
        // Telling these now books the commands of entering, waiting and leaving to the hover, so
        // the click below is not credited with them.
        commandsSince(seen);
    }

    KIV::IControl* button = nullptr;
    for (const char16_t* name : kVipButtons) {
        KIV::IControl* candidate = mainView ? mainView->FindControl(name) : nullptr;
        if (candidate && candidate->IsVisible()) {
            button = candidate;
            break;
        }
    }
    // A click that kiv::Click refuses is reported like a missing button, and the script ends
    // there.
    if (!button || !kiv::Click(button)) {
        line("no VIP button to click");
        return out;
    }
    line("clicked " + Utf8(button->GetName()));
    wait();
    // commandsSince moves `seen` only when it tells a command, so an unchanged value means that
    // the click and the pause after it ran none.
    const size_t before = seen;
    commandsSince(seen);
    if (seen == before) line("  no command ran");
    return out;
}

}  // namespace strip_host
