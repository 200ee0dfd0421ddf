/*
 * Creates the module's VIP tip controller, shows it under a named control and tells the texts and
 * icons of the content view that reached the bubble-tip manager. Show runs in a fixed order:
 * create, initialise, show, wait for icons, describe. On success the controller is kept, and Stop
 * or the destructor uninitialises and releases it. Show overwrites the stored object, so Stop has
 * to come between two calls.
 */
#include "host/runs/profilepanels/VipTipHostRun.h"

#include <vector>

#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/KivControls.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/KIVControl.h"
#include "platform/winfile/FileSystem.h"
#include "profilepanels/viptip/IVipTipUIController.h"

namespace viptip_host {

namespace {

constexpr const char16_t* kTipLayout = u"UI\\hallVipTip.kiv";
constexpr int32_t kClickSourceHallArea = 6;  // the hall's own-player area

std::string Utf8(const char16_t* text) { return win::Utf16ToUtf8(text ? text : u""); }

// The icons of the first shown icon bar in the control; null when there is none.
const std::vector<kiv::IconBarIcon>* IconsIn(KIV::IControl* control) {
    if (!control || !control->IsVisible()) return nullptr;
    // The first visible icon bar settles the search even if its list is empty. Null makes the
    // caller's loop try the next child, so the two results are not the same, and Show tests for
    // both.
    if (dynamic_cast<KIV::IIconBar*>(control)) return kiv::IconBarIcons(dynamic_cast<kiv::ControlBase*>(control));
    for (uint32_t i = 0; i < control->GetChildCount(); ++i)
        if (const auto* icons = IconsIn(control->GetChild(i))) return icons;
    return nullptr;
}

}  // namespace

VipTipRun::VipTipRun(lumora::Hall& hall) : Step("VIP tip"), m_hall(hall) {}

// Stop does nothing without an object, so it may run here after an explicit Stop.
VipTipRun::~VipTipRun() { Stop(); }

// The texts of the shown controls, depth first.
void VipTipRun::Describe(KIV::IControl* control) {
    if (!control || !control->IsVisible()) return;
    const std::string text = Utf8(control->GetText());
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    // An icon bar's own text is left out because Show lists its icons separately; its children are
    // still walked.
    if (!blank && !dynamic_cast<KIV::IIconBar*>(control)) {
        Detail(Utf8(control->GetName()) + ": " + text);
        // This only appends, so Show clears m_shown before the walk.
        m_shown += (m_shown.empty() ? "" : " | ") + text;
    }
    for (uint32_t i = 0; i < control->GetChildCount(); ++i) Describe(control->GetChild(i));
}

void VipTipRun::Show(KIV::IRootView* mainView, const char16_t* anchorName, uint32_t milliseconds, const Pump& pump) {
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(mainView);
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    auto* bubbles = host ? dynamic_cast<kiv::CBubbleTipManager*>(host->GetBubbleTipManager()) : nullptr;
    boost::shared_ptr<KIV::IControl> anchor = mainView ? mainView->FindControlRef(anchorName) : nullptr;
    if (!bubbles || !anchor) {
        Note("the main window has no bubble tips or no " + Utf8(anchorName));
        return;
    }
    m_hall.Deliver(
        [&] { m_object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kVipTipUIControllerClassId); });
    m_tip = tour::ModuleInterface<IVipTipUIController>(m_object, kVipTipUIControllerClassId);
    // Each step depends on the one before: without the interface `initialised` stays 0, ShowUnder
    // is then not called, `shown` stays 0 and the search below does not start.
    int32_t initialised = 0;
    if (m_tip)
        m_hall.Deliver([&] { initialised = m_tip->Initialize(bubbles, kTipLayout, kTipLayout, kClickSourceHallArea); });
    int32_t shown = 0;
    if (initialised) m_hall.Deliver([&] { shown = m_tip->ShowUnder(anchor); });
    const auto& calls = bubbles->Calls();
    KIV::IControl* view = nullptr;
    // Searched from the newest call back, so that an older tip in the record is not taken for this
    // one. Entries without a content view are passed over.
    for (auto it = calls.rbegin(); shown && it != calls.rend() && !view; ++it)
        if (it->operation == u"ShowTipFor") view = it->info.contentView.get();
    if (!view) {
        Note("the module showed no VIP tip");
        // The object may exist although nothing was shown, so it is released here and not kept
        // until the destructor.
        Stop();
        return;
    }
    // The icons come once the missing packages have arrived.
    pump(milliseconds, [&] {
        // The tree is searched afresh at each check, and the wait may end as soon as the list has
        // one icon.
        const auto* icons = IconsIn(view);
        return icons && !icons->empty();
    });
    m_shown.clear();
    Describe(view);
    Note("shown under " + Utf8(anchorName) + ": " + m_shown);
    // Still null when the wait ran out without an icon bar; the loop below tests for it and the
    // note then says "none".
    const auto* icons = IconsIn(view);
    std::string list;
    for (size_t i = 0; icons && i < icons->size(); ++i) {
        const kiv::IconBarIcon& icon = (*icons)[i];
        list += (i ? ", " : "") + (icon.name.empty() ? std::string() : win::Utf16ToUtf8(icon.name) + " ") +
                win::Utf16ToUtf8(icon.imagePath);
        // A downloaded picture is named by its full path; say when it did not arrive.
        const bool downloaded = icon.imagePath.size() > 1 && icon.imagePath[1] == u':';
        if (downloaded && !win::FileExists(icon.imagePath)) list += " (not there)";
    }
    Note("membership icons: " + (list.empty() ? std::string("none") : list));
}

void VipTipRun::Stop() {
    if (!m_object) return;
    // Uninitialize comes before the release because m_tip is an interface of m_object. An object
    // that lacks the interface is still released.
    m_hall.Deliver([&] {
        if (m_tip) m_tip->Uninitialize();
        m_hall.Context().ReleaseObject(m_object, 0);
    });
    m_object = nullptr;
    m_tip = nullptr;
}

}  // namespace viptip_host
