#include "host/runs/ownplayer/HallUiHostRun.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "host/runs/TourStep.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/figurel/AvatarShowView.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/kiv/KivDriver.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/HallNotifyServiceStandIn.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/lumora/PlatItemManagerStandIn.h"
#include "platform/lumora/PlatMissionManagerStandIn.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/lumora/SkinColorManagerStandIn.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/ostrel/StartupObject.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/trindle/AvatarShowPanel.h"
#include "platform/trindle/EmbedWebDialog.h"
#include "platform/trindle/GameScoreView.h"
#include "platform/winfile/FileSystem.h"

namespace hallui_host {
namespace {

using Journal = std::vector<std::string>;

std::string Utf8(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string(); }

// The hall's layout loader, which also keeps the sub-views it built by name, so the script can
// reach a menu the module built and popped up, as the user's pointer would.
class HostLoader final : public kiv::CRootViewLoader {
public:
    int32_t LoadSubView(const char16_t* path, KIV::IControl* parent, boost::shared_ptr<KIV::IControl>& out,
                        uint32_t flags, const char16_t* viewName, const char16_t* nameSuffix) override {
        // The base class does the loading; this override only watches the result, so the module
        // gets the same answer as from the plain loader. A second view of the same name takes the
        // place of the first.
        const int32_t result = CRootViewLoader::LoadSubView(path, parent, out, flags, viewName, nameSuffix);
        if (result > 0 && out && viewName) m_subViews[viewName] = out;
        return result;
    }
    // The latest sub-view of that name while it lives, else null.
    boost::shared_ptr<KIV::IControl> SubView(const std::u16string& viewName) const {
        auto found = m_subViews.find(viewName);
        return found == m_subViews.end() ? boost::shared_ptr<KIV::IControl>() : found->second.lock();
    }

private:
    // Weak, so that remembering a menu does not keep it alive after its owners let it go. Entries
    // of dead views stay in the map, and SubView answers null for them.
    std::map<std::u16string, boost::weak_ptr<KIV::IControl>> m_subViews;
};

constexpr size_t kMaxStringFileBytes = 1u << 20;

// "lines 3, 7 and 12", at most the first few numbers.
std::string LineList(const std::vector<size_t>& lines) {
    std::string out = lines.size() == 1 ? "line " : "lines ";
    const size_t shown = std::min<size_t>(lines.size(), 5);
    for (size_t i = 0; i < shown; ++i) {
        if (i) out += i + 1 == lines.size() ? " and " : ", ";
        out += std::to_string(lines[i]);
    }
    if (shown < lines.size()) out += " and " + std::to_string(lines.size() - shown) + " more";
    return out;
}

// The hall's texts; what went wrong goes to *problem, which stays empty when all went well.
void LoadStringFile(std::string* problem) {
    const char* const name = "Config\\LMString.ini";
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    // Each failure ends the load with its own message and leaves the string table as it was.
    // `size` is there for the TooLarge message, which tells the real size beside the limit.
    switch (win::ReadFileBytesLimited(win::GetModuleFolder() + u"Config\\LMString.ini", bytes, kMaxStringFileBytes,
                                      &size)) {
        case win::ReadResult::Ok:
            break;
        case win::ReadResult::Missing:
            *problem = std::string(name) + " is missing; the hall's texts are empty";
            return;
        case win::ReadResult::TooLarge:
            *problem = std::string(name) + " is too large (" + std::to_string(size) + " bytes, at most " +
                       std::to_string(kMaxStringFileBytes) + "); the hall's texts are empty";
            return;
        case win::ReadResult::Failed:
            *problem = std::string(name) + " cannot be read (a folder, or not readable); the hall's texts are empty";
            return;
    }
    std::vector<size_t> skipped;
    // Skipped lines do not undo the good ones: the remaining texts are in place, and the problem
    // only lists the line numbers.
    LoadStrings(std::string(bytes.begin(), bytes.end()), &skipped);
    if (!skipped.empty())
        *problem = std::string(name) + ": " + LineList(skipped) +
                   " skipped (not \"id=text\" with a decimal 32-bit id and at most 1024 units of text)";
}

}  // namespace

struct HallUiHost::State {
    lumora::Hall* hall = nullptr;
    HostLoader loader;
    boost::shared_ptr<KIV::IRootView> mainView;
    lumora::LobbyControllerStandIn lobby;
    lumora::PredefinedImageProviderStandIn images;
    lumora::SkinColorManagerStandIn colours;
    lumora::PlatMissionManagerStandIn missions;
    lumora::PlatItemManagerStandIn items;
    lumora::HallNotifyServiceStandIn hallNotify{kHallNotifyServiceGlobalId};
    lumora::HallNotifyServiceStandIn avatarNotify{kAvatarResultServiceGlobalId};
    statreport::StatReportCenterStandIn stats;
    Journal journal;
    std::vector<uint32_t> registered;

    // Every global object goes in through here, so that Uninstall can remove exactly the ids that
    // were added.
    void Register(uint32_t id, IObject* object) {
        hall->Objects().RegisterGlobalObject(id, object);
        registered.push_back(id);
    }
    // Null without a main window as well as for an unknown name, so Transcript can report on a
    // host that was never installed.
    KIV::IControl* Find(const char16_t* name) { return mainView ? mainView->FindControl(name) : nullptr; }
};

HallUiHost::HallUiHost() : m_state(std::make_unique<State>()) {}
HallUiHost::~HallUiHost() { Uninstall(); }

// Reads "id=text" lines into the string table and returns how many were refused. Blank lines and
// those starting with '#' or ';' are passed over without counting as refused. For example,
// "12=Hello" sets string 12 to "Hello", while "x=Hello" is skipped.
size_t LoadStrings(const std::string& bytes, std::vector<size_t>* skippedLines) {
    constexpr size_t kMaxTextUnits = 1024;
    // Here the 1 stands for the whole input, not for a line, and skippedLines gets no entry.
    // LoadStringFile already reads under the same limit.
    if (bytes.size() > kMaxStringFileBytes) return 1;
    const std::u16string text = win::Utf8ToUtf16(bytes);
    size_t skipped = 0;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        // A last line without a line break still counts; `start` then lands past the end of the
        // text and the loop stops.
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are numbered too, so a reported number matches the one an editor
        // shows.
        ++lineNumber;
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        // A byte order mark would otherwise sit in front of the first id and make it fail the
        // digit check.
        if (!line.empty() && line[0] == 0xFEFF) line.erase(0, 1);
        if (line.empty() || line[0] == u'#' || line[0] == u';') continue;
        const size_t equals = line.find(u'=');
        // Ten digits may still name more than 32 bits: summed wide, and refused above 0xFFFFFFFF.
        uint64_t id = 0;
        // One to ten characters may stand before the '='. This bound also keeps the sum within 64
        // bits, as ten digits reach 9999999999 at most.
        bool digits = equals != std::u16string::npos && equals > 0 && equals <= 10;
        for (size_t i = 0; digits && i < equals; ++i) {
            if (line[i] < u'0' || line[i] > u'9')
                digits = false;
            else
                id = id * 10 + static_cast<uint64_t>(line[i] - u'0');
        }
        // "4294967295=x" passes and "4294967296=x" is refused. The digit test has to stand first:
        // it is false when there is no '=', and only then is `equals` unfit for the length sum.
        // The length is that of the raw text, where a written "\n" still counts as two units.
        if (!digits || id > 0xFFFFFFFFull || line.size() - equals - 1 > kMaxTextUnits) {
            ++skipped;
            if (skippedLines) skippedLines->push_back(lineNumber);
            continue;
        }
        // "\n" in a text is a line break.
        std::u16string value;
        for (size_t i = equals + 1; i < line.size(); ++i) {
            // Only a backslash directly followed by 'n' is folded, and the 'n' is stepped over;
            // any other backslash stays in the text as it is.
            if (line[i] == u'\\' && i + 1 < line.size() && line[i + 1] == u'n') {
                value.push_back(u'\n');
                ++i;
            } else {
                value.push_back(line[i]);
            }
        }
        lmstring::SetString(static_cast<uint32_t>(id), value);
    }
    return skipped;
}

// Answers false only when the main window cannot be built. A problem with the texts alone still
// gives true, with *error filled, so a caller has to look at both. `error` may be null.
bool HallUiHost::Install(lumora::Hall& hall, std::string* error) {
    State& s = *m_state;
    s.hall = &hall;
    // The texts' problem and the main window's are joined only when both are there.
    std::string texts;
    LoadStringFile(&texts);
    if (error) *error = texts;
    // The window comes before any registration, so a false return leaves no global object or
    // control class of this host registered.
    s.mainView = s.loader.LoadRootView(u"UI\\LumoraMainUI.kiv", HWND{}, 0, 0);
    if (!s.mainView) {
        if (error)
            *error +=
                (texts.empty() ? "" : "; ") + std::string("main window: ") + win::Utf16ToUtf8(s.loader.LastError());
        return false;
    }
    s.mainView->CreateViewWindow(HWND{});
    s.mainView->ShowView(5);
    // The lobby gets a bare pointer, while mainView keeps the ownership; Uninstall therefore
    // clears it before the view is destroyed.
    s.lobby.SetMainRootView(s.mainView.get());
    s.lobby.SetVersion(0x07010203);
    s.images.Source(0).AnswerEveryId(48, 48);
    s.missions.SetCounts(2, 1);
    s.Register(KIV::kRootViewLoaderId, &s.loader);
    s.Register(kLobbyControllerGlobalId, &s.lobby);
    s.Register(kPredefinedImageProviderGlobalId, &s.images);
    s.Register(kSkinColorManagerGlobalId, &s.colours);
    s.Register(kPlatMissionManagerGlobalId, &s.missions);
    s.Register(kPlatItemManagerGlobalId, &s.items);
    s.Register(kHallNotifyServiceGlobalId, &s.hallNotify);
    s.Register(kAvatarResultServiceGlobalId, &s.avatarNotify);
    s.Register(kStatReportCenterGlobalId, &s.stats);
    dunvel::RegisterClasses();
    ostrel::RegisterClasses();
    figurel::RegisterClasses();
    trindle::RegisterClasses();
    // The brief card's avatar panel and game-score view.
    trindle::RegisterAvatarPanelClass();
    trindle::RegisterGameScoreView();
    return true;
}

// Undoes Install and can be called again at will: `hall` is cleared at the end, and the next call,
// such as the destructor's, returns at once.
void HallUiHost::Uninstall() {
    State& s = *m_state;
    if (!s.hall) return;
    for (uint32_t id : s.registered) s.hall->Objects().UnregisterGlobalObject(id);
    s.registered.clear();
    dunvel::UnregisterClasses();
    ostrel::UnregisterClasses();
    figurel::UnregisterClasses();
    trindle::UnregisterClasses();
    trindle::UnregisterAvatarPanelClass();
    trindle::UnregisterGameScoreView();
    s.lobby.SetMainRootView(nullptr);
    if (s.mainView) s.mainView->DestroyView();
    s.mainView.reset();
    s.hall = nullptr;
}

// Null before Install and after Uninstall. The State owns the view, so the pointer is good only
// until Uninstall.
KIV::IRootView* HallUiHost::MainView() { return m_state->mainView.get(); }

ModuleEntry HallUiHost::WrapEntry(ModuleEntry module) { return module; }

// Reads the window's present state, one "  name: value" line each. A control that is not found is
// told as missing, which keeps it apart from an empty text or a hidden control. Not a pure read:
// journal entries left over are told here and then cleared.
std::string HallUiHost::Transcript() {
    State& s = *m_state;
    std::string out;
    const auto line = [&](const std::string& name, const std::string& value) {
        out += "  " + name + ": " + value + "\n";
    };
    KIV::IControl* face = s.Find(u"Image_Self_Face");
    boost::shared_ptr<KIV::IImage> image = face ? face->GetImage() : boost::shared_ptr<KIV::IImage>();
    line("face image", image ? Utf8(image->GetPath()) + " " + std::to_string(image->GetWidth()) + "x" +
                                   std::to_string(image->GetHeight())
                             : std::string("(none)"));
    line("face reports hover", face && face->IsHoverNotify() ? "yes" : "no");
    for (const char16_t* name : {u"MyFriendCount", u"Label_Mission", u"Label_ExchangeShop"}) {
        KIV::IControl* control = s.Find(name);
        line(Utf8(name), control ? "\"" + Utf8(control->GetText()) + "\"" : std::string("(missing)"));
    }
    for (const char16_t* name : {u"Box_Plat", u"Mission_Reddot"}) {
        KIV::IControl* control = s.Find(name);
        line(Utf8(name), control ? (control->IsVisible() ? "shown" : "hidden") : "(missing)");
    }
    // Without a main window, or with another kind of tooltip manager, the cast gives null and the
    // tooltips are simply left out.
    if (auto* tips = dynamic_cast<kiv::CToolTipManager*>(s.mainView ? s.mainView->GetToolTipManager() : nullptr)) {
        for (const auto& [id, tip] : tips->Tips()) {
            std::string text = Utf8(tip.info.text);
            // Keeps each tooltip on one line: "Level 3\nGold" reads "Level 3 / Gold". The search
            // can go on from the same place because the replacement holds no line break.
            for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
                text.replace(at, 1, " / ");
            line("tooltip " + std::to_string(id) + " on " + Utf8(tip.control ? tip.control->GetName() : u""),
                 "\"" + text + "\"" +
                     (tour::Step::Verbose() ? " (mask " + std::to_string(tip.info.flags) + ")" : std::string()));
        }
    }
    for (const std::string& entry : s.journal) line("sub-object", entry);
    s.journal.clear();
    return out;
}

// Plays a fixed series of pointer moves and clicks. Each step is told as a line, followed by "
// -> " lines for what it caused. The order matters, since a later step may need what an earlier
// one opened.
std::string HallUiHost::ScriptedHoverAndClick(const Pump& pump) {
    State& s = *m_state;
    std::string out;
    // Empties the journal after telling it, so each entry appears under one step only. Entries
    // have to be added before this call, or they fall under the next step.
    const auto step = [&](const std::string& what) {
        out += "  " + what + "\n";
        for (const std::string& entry : s.journal) out += "    -> " + entry + "\n";
        s.journal.clear();
    };
    const auto deliver = [&](const std::function<void()>& action) { s.hall->Deliver(action); };
    // The module's brief card, as the player sees it: where it is and whose name it shows.
    bool cardShown = false;
    // Tells changes only: a card that stays shown or stays hidden between two looks adds nothing.
    // The position and name are read at the moment it is first seen.
    const auto lookAtCard = [&] {
        const boost::shared_ptr<KIV::IRootView> card = s.loader.LoadedView(u"PlayerBriefPanel.kiv");
        const bool shown = card && card->IsViewVisible();
        if (shown && !cardShown) {
            RECT rect{};
            card->GetViewRect(&rect);
            KIV::IControl* nick = card->FindControl(u"HyperLink_NickName");
            s.journal.push_back("the brief card shows \"" + Utf8(nick ? nick->GetText() : nullptr) + "\" at " +
                                std::to_string(rect.left) + "," + std::to_string(rect.top));
        } else if (!shown && cardShown) {
            s.journal.push_back("the brief card is hidden");
        }
        cardShown = shown;
    };
    KIV::IControl* face = s.Find(u"Image_Self_Face");
    deliver([&] { kiv::Hover(face, true); });
    pump(300);
    lookAtCard();
    step("pointer rests on the face for 300 ms");
    deliver([&] { kiv::Hover(face, false); });
    pump(200);
    lookAtCard();
    step("pointer leaves the face for 200 ms");
    // What the hall's services saw since the last look: commands, notifications, mission calls,
    // click reports.
    size_t commandsSeen = s.hall->Commands().Commands().size();
    size_t notesSeen = s.hallNotify.Values().size();
    size_t missionCallsSeen = s.missions.Calls().size();
    size_t clicksSeen = s.stats.Clicks().size();
    const auto collect = [&] {
        const auto& commands = s.hall->Commands().Commands();
        for (; commandsSeen < commands.size(); ++commandsSeen)
            s.journal.push_back("command " + win::Utf16ToUtf8(commands[commandsSeen].printable));
        // The hall's notifications and the click reports are words for the hall, not the player.
        const bool verbose = tour::Step::Verbose();
        // The count moves on even when nothing is told, here and for the click reports below, so
        // quiet entries are passed over for good instead of piling up.
        for (; notesSeen < s.hallNotify.Values().size(); ++notesSeen)
            if (verbose) s.journal.push_back("hall told " + std::to_string(s.hallNotify.Values()[notesSeen]));
        for (; missionCallsSeen < s.missions.Calls().size(); ++missionCallsSeen)
            s.journal.push_back("mission service: " + s.missions.Calls()[missionCallsSeen]);
        for (; clicksSeen < s.stats.Clicks().size(); ++clicksSeen) {
            if (!verbose) continue;
            const auto& click = s.stats.Clicks()[clicksSeen];
            s.journal.push_back("click report " + std::to_string(statreport::WordAt(click, 144)) + "/" +
                                std::to_string(statreport::WordAt(click, 156)));
        }
    };
    // The 50 ms let timers set off by the action run before the services are looked at; collect
    // then has to come before step, which empties the journal.
    const auto act = [&](const std::string& what, const std::function<void()>& action) {
        deliver(action);
        pump(50);
        collect();
        step(what);
    };
    act("click on the face", [&] { kiv::Click(face); });
    act("click on the account button", [&] { kiv::Click(s.Find(u"BtnAccountMenu")); });
    act("pick \"show my details\" in the account menu", [&] {
        // Found by the name it was built under, so this relies on the account button click just
        // before. The two ways to fail are told apart: no living menu of that name, or a menu
        // whose item could not be chosen.
        const boost::shared_ptr<KIV::IControl> menu = s.loader.SubView(u"AccountMenuCtrl");
        if (!menu)
            s.journal.push_back("the module built no account menu");
        else if (!kiv::ChooseMenuItem(menu.get(), u"MenuItemShowDetail"))
            s.journal.push_back("the menu is not shown");
    });
    act("click on the friends button", [&] { kiv::Click(s.Find(u"BtnMyFriends")); });
    act("click on the mission button", [&] { kiv::Click(s.Find(u"BoxBtn_Mission")); });
    return out;
}

}  // namespace hallui_host
