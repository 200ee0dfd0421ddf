/*
 * Opens another player's detail panel, plays the hall's side by answering the panel's request
 * after a delay, and prints the window before and after the answer. Run prepares a data manager
 * and gives it an answering function before it asks for the panel, then waits for the nickname to
 * fill in. m_answering and m_registered record what has to be undone, and StopAnswering undoes it,
 * either fully or with the data manager left registered for a panel that is still open.
 */
#include "host/runs/profilepanels/OthersPanelHostRun.h"

#include <boost/shared_ptr.hpp>
#include <sstream>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/user32/Windows.h"

namespace detail_host {
namespace {

constexpr const char16_t* kLayoutFile = u"othersdetailpanel.kiv";

std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }

// A control missing from the layout and one that is merely hidden print differently; a visible
// empty one prints as "", the ending Run looks for when it counts empty fields.
std::string ControlText(KIV::IRootView* view, const char16_t* name) {
    KIV::IControl* control = view->FindControl(name);
    if (!control) return "(missing)";
    return "\"" + Utf8(control->GetText()) + "\"" + (control->IsVisible() ? "" : " (hidden)");
}

// A text field of the profile, terminated within its units.
template <size_t Offset, size_t Units>
void PutText(AvatarProfileInfo& record, const std::u16string& text) {
    record.SetText<RecordText<Offset, Units>>(text);
}

}  // namespace

AvatarProfileInfo OthersPanelRun::SampleProfile(uint32_t uin) {
    AvatarProfileInfo record;
    record.Set<AvatarProfileInfo::Uin>(uin);
    record.Set<AvatarProfileInfo::Sex>(1);
    record.Set<AvatarProfileInfo::Age>(int16_t{24});
    record.SetText<AvatarProfileInfo::NickName>(u"Wayfarer");
    PutText<8444, 51>(record, u"Plays for fun");
    PutText<8806, 64>(record, u"Sunport");
    PutText<9126, 16>(record, u"Leo");
    PutText<9158, 16>(record, u"Ox");
    PutText<9190, 16>(record, u"O");
    record.Set<AvatarProfileInfo::VipFlag>(1);
    record.Set<AvatarProfileInfo::VipStatusBits>(uint8_t{2});
    record.Set<AvatarProfileInfo::AnnualFlag>(1);
    record.Set<AvatarProfileInfo::VipLevel>(uint16_t{4});
    PlatLevelInfo level;
    level.Set<PlatLevelInfo::Level>(12);
    // The level is a record inside the profile: filled on its own, then put in as one block.
    record.SetBlock<RecordBlock<AvatarProfileInfo::kPlatLevelOffset, PlatLevelInfo::kSize>>(level.data());
    return record;
}

std::string OthersPanelRun::Describe(KIV::IRootView* view) {
    if (!view) return "  no window\n";
    std::string out = "  window title: \"" + win::Utf16ToUtf8(win::GetWindowText(view->GetHWND())) + "\"\n";
    const struct {
        const char* label;
        const char16_t* name;
    } rows[] = {
        {"title", u"PlayerDetailInfo_title"}, {"UIN", u"Label_UIN_Num"},
        {"nickname", u"Label_Nick_Text"},     {"game feeling", u"Label_GameFeeling_Text"},
        {"gender", u"Label_Gender_Text"},     {"age", u"Label_Age_Text"},
        {"region", u"Label_Region_Text"},     {"constellation", u"Label_Constellation_Text"},
        {"zodiac", u"Label_Zodiac_Text"},     {"blood type", u"Label_BloodType_Text"},
    };
    for (const auto& row : rows) out += std::string("  ") + row.label + ": " + ControlText(view, row.name) + "\n";
    // Goes by whether the box exists in the window, not by its visibility.
    out += std::string("  VIP buttons: ") + (view->FindControl(u"Box_VipBtn_Group") ? "shown" : "none") + "\n";
    return out;
}

hallsvc::CPlayerInfoDataManagerStandIn* OthersPanelRun::PrepareDataManager() {
    IObject* existing = m_hall.Objects().GetGlobalObject(kPlayerInfoDataManagerGlobalId);
    if (!existing) {
        m_hall.Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, &m_data);
        m_registered = true;
        return &m_data;
    }
    return dynamic_cast<hallsvc::CPlayerInfoDataManagerStandIn*>(existing);
}

void OthersPanelRun::Run(const AvatarProfileInfo& profile, uint32_t answerDelay, uint32_t milliseconds,
                         const tour::Pump& pump) {
    auto* manager = tour::ModuleInterface<IIdentoManager>(m_hall.Objects().GetGlobalObject(kIdentoManagerGlobalId),
                                                          kIdentoManagerClassId);
    auto* loader = dynamic_cast<kiv::CRootViewLoader*>(m_hall.Objects().GetGlobalObject(KIV::kRootViewLoaderId));
    if (!manager || !loader) {
        Note("no own-player manager or layout loader");
        return;
    }
    const uint32_t uin = profile.Get<AvatarProfileInfo::Uin>();
    // The answer is given later by pointer, so it points at this member copy and not at the
    // caller's record, which need not last as long.
    m_profile = profile;
    m_answering = PrepareDataManager();
    if (!m_answering) {
        Note("the hall's player-info data manager is not the stand-in: nobody answers");
    } else {
        // Set before the panel is opened, so its first request finds the function in place. A
        // request for another UIN gets null.
        m_answering->AnswerRequests(answerDelay, [this, uin](uint32_t asked) -> const AvatarProfileInfo* {
            return asked == uin ? &m_profile : nullptr;
        });
    }
    boost::shared_ptr<IPlayerDetailPanelManager> panels;
    m_hall.Deliver([&] {
        manager->GetPlayerDetailPanelManager(panels);
        if (panels) panels->ShowPlayerDetailPanel(uin);
    });
    boost::shared_ptr<KIV::IRootView> view = loader->LoadedView(kLayoutFile);
    if (!view) {
        Note(panels ? "the panel opened no window" : "the module gave no detail-panel manager");
        StopAnswering(false);
        return;
    }
    // Before the answer most fields are empty: those are counted, not listed.
    const std::string before = Describe(view.get());
    std::string shown;
    size_t empty = 0;
    std::istringstream lines(before);
    for (std::string line; std::getline(lines, line);) {
        // Matches lines that end in : "" and so counts visible empty fields; a field that ends in
        // (hidden) stays in the list.
        if (!Verbose() && line.size() > 4 && line.compare(line.size() - 4, 4, ": \"\"") == 0)
            ++empty;
        else
            shown += line + "\n";
    }
    if (empty) shown += "  (" + std::to_string(empty) + " fields still empty)\n";
    Note("opened for " + std::to_string(uin) + ", before the answer:\n" + shown);
    // A closed window also ends the wait. Otherwise a nickname that is no longer empty is taken as
    // the sign that the answer has been shown.
    auto filled = [&] {
        KIV::IControl* nick = view->FindControl(u"Label_Nick_Text");
        return view->IsClosed() || (nick && nick->GetText() && *nick->GetText());
    };
    if (pump) pump(milliseconds, filled);
    if (!filled())
        Note("no profile arrived in time");
    else
        Note("the profile arrived:\n" + tour::ChangedLines(before, Describe(view.get())));
    if (!view->IsClosed()) {
        bool clicked = false;
        m_hall.Deliver([&] { clicked = kiv::Click(view->FindControl(u"TextBtn_Close")); });
        // Closes the view directly when the button took no click.
        if (!clicked) m_hall.Deliver([&] { (void)view->CloseView(8); });
        Note(std::string(view->IsClosed() ? "closed the window" : "the window stayed open") +
             (clicked ? " with its close button" : ""));
    }
    // A panel still open keeps its sink on the stand-in: it stays in place until the run goes.
    StopAnswering(view->IsClosed());
}

// Takes out a registration that Run left in place, before m_data is destroyed with the other
// members.
OthersPanelRun::~OthersPanelRun() { StopAnswering(true); }

// The answering function captures this, so it is taken out first. Both markers are cleared, which
// makes a repeated call do nothing, and a data manager that this run did not register stays where
// it is.
void OthersPanelRun::StopAnswering(bool unregister) {
    if (m_answering) m_answering->AnswerRequests(0, nullptr);
    m_answering = nullptr;
    if (unregister && m_registered) {
        m_hall.Objects().UnregisterGlobalObject(kPlayerInfoDataManagerGlobalId);
        m_registered = false;
    }
}

}  // namespace detail_host
