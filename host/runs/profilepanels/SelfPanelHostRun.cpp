/*
 * Plays a player's edit of the own detail panel and writes down what the window and the own-player
 * manager show at each stage. Run opens the panel through the manager, finds its window by layout
 * file, types a longer nickname and presses OK. If the form answers with a tip instead of saving,
 * it picks a region and presses OK once more. Window actions go through the hall's Deliver, while
 * the waiting is left to the caller's pump. Describe turns the window into text and is used both
 * on opening and when the window stays open.
 */
#include "host/runs/profilepanels/SelfPanelHostRun.h"

#include <boost/shared_ptr.hpp>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/skenna/CMsgBoxHelper.h"

namespace detail_host {
namespace {

// The loader finds the open window under this file name, so it must match the layout the panel
// loads.
constexpr const char16_t* kLayoutFile = u"selfdetailpanel.kiv";
// The sample hall's region list: the home country first after "not set", then Southvale and
// Sunport in their lists.
constexpr int32_t kHomeCountry = 1;
constexpr int32_t kSampleProvince = 2;
constexpr int32_t kSampleCity = 1;

// A null text becomes an empty string, so a control without text prints as a pair of quotes.
std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }

// A combo box is told by its selected item, other controls by their text. A combo box that cannot
// be edited reads "Leo" (locked), a hidden label "5" (hidden), and a control the layout lacks
// (missing) without quotes. The view must not be null.
std::string ControlText(KIV::IRootView* view, const char16_t* name) {
    KIV::IControl* control = view->FindControl(name);
    if (!control) return "(missing)";
    if (auto* combo = control->GetInterface<KIV::INativeComboBox>()) {
        const char16_t* item = combo->GetItemText(combo->GetCurSel());
        return "\"" + Utf8(item) + "\"" + (combo->IsEditEnabled() ? "" : " (locked)");
    }
    return "\"" + Utf8(control->GetText()) + "\"" + (control->IsVisible() ? "" : " (hidden)");
}

}  // namespace

std::string SelfPanelRun::Describe(KIV::IRootView* view) {
    if (!view) return "  no window\n";
    std::string out;
    const struct {
        const char* label;
        const char16_t* name;
    } rows[] = {
        {"nickname", u"Edit_Nick"},
        {"UIN", u"Label_UIN_Num"},
        {"play currency", u"Label_GlimbitNum"},
        {"game feeling", u"Edit_GameFeeling"},
        {"gender", u"ComboBox_Gender"},
        {"age", u"Edit_Age"},
        {"country", u"ComboBox_Country"},
        {"province", u"ComboBox_Province"},
        {"city", u"ComboBox_City"},
        {"constellation", u"ComboBox_Constellation"},
        {"zodiac", u"ComboBox_Zodiac"},
        {"blood type", u"ComboBox_BloodType"},
        {"certification", u"HyperLink_VideoCertify"},
        {"coupons", u"Label_GlimbitNum_Tickets"},
        {"coupon link", u"HyperLink_UseGlimbit_Tickets"},
    };
    // Each row becomes one line, for example a nickname Ann gives two spaces and then nickname:
    // "Ann".
    for (const auto& row : rows) out += std::string("  ") + row.label + ": " + ControlText(view, row.name) + "\n";
    KIV::IControl* apply = view->FindControl(u"TextBtn_Apply");
    // A missing apply button is told as disabled too.
    out += std::string("  apply button: ") + (apply && apply->IsEnabled() ? "enabled" : "disabled") + "\n";
    return out;
}

void SelfPanelRun::Run(const std::u16string& suffix, uint32_t milliseconds, const tour::Pump& pump) {
    auto* manager = tour::ModuleInterface<IIdentoManager>(m_hall.Objects().GetGlobalObject(kIdentoManagerGlobalId),
                                                          kIdentoManagerClassId);
    auto* loader = dynamic_cast<kiv::CRootViewLoader*>(m_hall.Objects().GetGlobalObject(KIV::kRootViewLoaderId));
    if (!manager || !loader) {
        Note("no own-player manager or layout loader");
        return;
    }
    const uint32_t uin = manager->GetUin();
    boost::shared_ptr<IPlayerDetailPanelManager> panels;
    // The code below reads panels and looks for the window straight away, so it relies on Deliver
    // having run the lambda before it returns.
    m_hall.Deliver([&] {
        manager->GetPlayerDetailPanelManager(panels);
        if (panels) panels->ShowPlayerDetailPanel(uin);
    });
    // Holding the shared pointer keeps the view object alive after its window closes, so IsClosed
    // can still be asked further down.
    boost::shared_ptr<KIV::IRootView> view = loader->LoadedView(kLayoutFile);
    if (!view) {
        Note(panels ? "the panel opened no window" : "the module gave no detail-panel manager");
        return;
    }
    Note("opened for " + std::to_string(uin) + ":\n" + Describe(view.get()));

    KIV::IControl* nick = view->FindControl(u"Edit_Nick");
    // The suffix goes after the name now in the edit field: "Ann" with suffix "2" becomes "Ann2".
    const std::u16string newName = (nick ? std::u16string(nick->GetText()) : std::u16string()) + suffix;
    // Old message boxes are dropped first, so that LastBox below can only mean one shown since
    // this point.
    skenna::ClearBoxes();
    auto* tips = dynamic_cast<kiv::CTipManager*>(view->GetTipManager());
    // The tip list may already hold entries; only growth beyond this count is taken as the form's
    // refusal.
    const size_t tipsBefore = tips ? tips->ControlTips().size() : 0;
    bool pressed = false;
    m_hall.Deliver([&] {
        // OK is clicked only when the typing succeeded, so pressed stays false if either step
        // fails.
        if (kiv::TypeText(nick, newName)) pressed = kiv::Click(view->FindControl(u"TextBtn_OK"));
    });
    if (!pressed) {
        Note("the nickname could not be edited or OK pressed");
        return;
    }
    Note("typed nickname \"" + win::Utf16ToUtf8(newName) + "\" and pressed OK");
    // The wait ends early when the window closes or a message appears. A tip does not end it, so a
    // refused form uses the full time. Without a pump there is no wait at all.
    if (pump) pump(milliseconds, [&] { return view->IsClosed() || skenna::LastBox(); });
    if (tips && tips->ControlTips().size() > tipsBefore && !view->IsClosed()) {
        // The form refused: the player reads the tip and picks a home region, as asked.
        const kiv::CTipManager::ControlTip& tip = tips->ControlTips().back();
        Note("a tip at " + win::Utf16ToUtf8(tip.control ? tip.control->GetName() : u"?") + " says \"" +
             win::Utf16ToUtf8(tip.text) + "\"");
        // The order matters: country, then province, then city. The chain stops at the first
        // choice that fails, and then OK is not pressed.
        m_hall.Deliver([&] {
            pressed = kiv::SelectItem(view->FindControl(u"ComboBox_Country"), kHomeCountry) &&
                      kiv::SelectItem(view->FindControl(u"ComboBox_Province"), kSampleProvince) &&
                      kiv::SelectItem(view->FindControl(u"ComboBox_City"), kSampleCity) &&
                      kiv::Click(view->FindControl(u"TextBtn_OK"));
        });
        Note(pressed ? "chose " + ControlText(view.get(), u"ComboBox_Country") + " / " +
                           ControlText(view.get(), u"ComboBox_Province") + " / " +
                           ControlText(view.get(), u"ComboBox_City") + " and pressed OK again"
                     : "the region could not be chosen");
        if (pressed && pump) pump(milliseconds, [&] { return view->IsClosed() || skenna::LastBox(); });
    }
    // Read from the manager and not from the window, so this tells what was stored rather than
    // what was typed. The city stays empty while the manager holds no valid region.
    Note(std::string("saved nickname: \"") + Utf8(manager->GetNickName()) + "\", city \"" +
         (manager->IsRegionValid() ? Utf8(manager->GetRegionText3()) : std::string()) + "\"");
    if (const skenna::BoxRecord* box = skenna::LastBox()) Note("message: \"" + win::Utf16ToUtf8(box->text) + "\"");
    if (view->IsClosed()) {
        Note("the window closed after the save");
    } else {
        Note("the window is still open:\n" + Describe(view.get()));
        // A window left open is described first and then closed, so the run does not leave it
        // behind.
        m_hall.Deliver([&] { (void)view->CloseView(8); });
    }
}

}  // namespace detail_host
