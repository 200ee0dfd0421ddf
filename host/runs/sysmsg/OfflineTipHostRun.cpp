/*
 * Follows the offline text tip, the web tip and the bubble tip through their lives and prints what
 * the player sees and what the statistics service receives. Start hooks a watcher to the main
 * window's tool-tip manager; OnShown and OnHidden then keep a record for each tip, and Play waits
 * on these records. Start must come before Play, which otherwise has no tool-tip manager to work
 * with. The offline tip has to show before the web tip, because the two are told apart by their
 * order. The bubble tip shows only after its turn at the action manager is called.
 */
#include "host/runs/sysmsg/OfflineTipHostRun.h"

#include <algorithm>
#include <set>

#include "platform/figurel/GameShowWrapper.h"
#include "platform/hallsvc/CActionManagerStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"
#include "platform/kiv/KivDriver.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/user32/Windows.h"

namespace sysmsg_host {

namespace {

constexpr int32_t kBubbleNumber = 5;  // the bubble tip's turn at the action manager
constexpr const char16_t* kLinkControl = u"HyperLink_More";
constexpr const char16_t* kAvatarHolder = u"Imagebtn_Avatar";

// Where the click record keeps its report ids and texts (a ClickReportInfo), and where the usage
// record keeps its id and values (a StatReportInfo).
constexpr size_t kClickIdsAt = 144, kClickTextsAt = 172, kClickTextStride = 128, kClickTextUnits = 64;
// Values are four bytes each, so thirty of them from offset 24 fill bytes 24 to 143.
constexpr size_t kDataIdAt = 4, kDataCountAt = 20, kDataValuesAt = 24, kMaxDataValues = 30;

// The offline tips' reports among what the statistics service took: the click records of a tip's
// show, of its bubble and of a clicked control, and the usage records of a clicked game link and
// of a static-info tip's click.
bool IsTipClick(const std::vector<uint8_t>& record) {
    // All three ids of a row must match, read from offsets 144, 148 and 152. A record that shares
    // only the first id, as two rows here do, belongs to something else.
    static constexpr uint32_t kTipIds[][3] = {
        {50001, 2012070602, 30002}, {50001, 2013012901, 30030}, {40007, 2013060402, 42}};
    for (const auto& ids : kTipIds)
        if (statreport::WordAt(record, kClickIdsAt) == ids[0] &&
            statreport::WordAt(record, kClickIdsAt + 4) == ids[1] &&
            statreport::WordAt(record, kClickIdsAt + 8) == ids[2])
            return true;
    return false;
}
// One id is enough to tell usage records apart, where click records need three.
bool IsTipData(const std::vector<uint8_t>& record) {
    static constexpr uint32_t kLinkDataReport = 85, kStaticInfoReport = 95;
    const uint32_t id = statreport::WordAt(record, kDataIdAt);
    return id == kLinkDataReport || id == kStaticInfoReport;
}

// The text of a recorded record at offset, of at most units UTF-16 units.
std::string TextAt(const std::vector<uint8_t>& record, size_t offset, size_t units) {
    std::u16string text;
    // Both bytes of a unit must lie inside the record, so a short record ends the text instead of
    // being read past its end. Bytes 41 00 (hexadecimal) give the unit 0x0041, the letter A; a
    // zero unit ends the text early.
    for (size_t i = 0; i < units && offset + 2 * i + 1 < record.size(); ++i) {
        const auto unit = static_cast<char16_t>(record[offset + 2 * i] | record[offset + 2 * i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return win::Utf16ToUtf8(text);
}

// "click report 1250001 (40007, 2013060402, 42): "2101", "100", ...": the clicked thing's ids, the
// last first, and the texts it carries.
std::string ClickReport(const std::vector<uint8_t>& record) {
    // The id printed first is stored last, at 144 + 12 = 156, right behind the three in brackets.
    std::string line = "click report " + std::to_string(statreport::WordAt(record, kClickIdsAt + 12)) + " (";
    for (size_t i = 0; i < 3; ++i)
        line += (i ? ", " : "") + std::to_string(statreport::WordAt(record, kClickIdsAt + 4 * i));
    line += ")";
    std::string texts;
    // The four texts start at 172, 300, 428 and 556; 64 units of two bytes fill one stride of 128.
    // Empty ones are left out, so a printed text's place does not tell its slot.
    for (size_t i = 0; i < 4; ++i) {
        const std::string text = TextAt(record, kClickTextsAt + kClickTextStride * i, kClickTextUnits);
        if (!text.empty()) texts += (texts.empty() ? ": \"" : ", \"") + text + "\"";
    }
    return line + texts;
}

// "usage report 85: values 21, 1, 100, 1, 1001".
std::string DataReport(const std::vector<uint8_t>& record) {
    std::string line = "usage report " + std::to_string(statreport::WordAt(record, kDataIdAt));
    // The count comes from the record itself, so it is capped at the 30 values there is room for.
    // Values are printed as signed numbers: 0xFFFFFFFF reads -1.
    const uint32_t count = std::min<uint32_t>(statreport::WordAt(record, kDataCountAt), kMaxDataValues);
    for (uint32_t i = 0; i < count; ++i)
        line += (i ? ", " : ": values ") +
                std::to_string(static_cast<int32_t>(statreport::WordAt(record, kDataValuesAt + 4 * i)));
    return line;
}

// The first control of the tree that is a web view with a page loaded, or null.
KIV::IControl* LoadedWebView(KIV::IControl* control) {
    // Goes depth first, the control itself before its children. A web view that has not navigated
    // yet does not count, but its children are still searched.
    if (!control) return nullptr;
    const kiv::BrowserRecord* record = kiv::BrowserRecordOf(control);
    if (record && !record->Navigations().empty()) return control;
    for (uint32_t i = 0; i < control->GetChildCount(); ++i)
        if (KIV::IControl* found = LoadedWebView(control->GetChild(i))) return found;
    return nullptr;
}

std::string Quoted(const char16_t* text) { return "\"" + win::Utf16ToUtf8(text ? text : u"") + "\""; }

// The visible controls of a tip as the player reads them: texts, links, the box and the buttons.
void Shown(KIV::IControl* control, std::vector<std::string>& lines, std::vector<std::string>& details) {
    // A hidden control ends the descent, so its children are left out even if they are marked
    // visible themselves.
    if (!control || !control->IsVisible()) return;
    const std::u16string kind = control->GetKind();
    const char16_t* text = control->GetText();
    // A button without a text, such as one that is only a picture, is told by its control name.
    // The text of a plain view is left out.
    const bool hasText = text && *text;
    std::string line;
    if (kind == u"imagebtn" || kind == u"textbtn")
        line = "button " + Quoted(hasText ? text : control->GetName());
    else if (kind == u"checkbox")
        line = std::string(control->GetCheck() ? "[x] " : "[ ] ") + win::Utf16ToUtf8(text ? text : u"");
    else if (kind == u"hyperlink")
        line = "link " + Quoted(text);
    else if (kind == u"browser")
        line = "web page";
    else if (hasText && kind != u"view")
        line = Quoted(text);
    // Each control goes to both lists, so they stay in step: lines is for the note, details adds
    // the control's name.
    if (!line.empty()) {
        lines.push_back("  " + line);
        details.push_back("  " + win::Utf16ToUtf8(control->GetName()) + ": " + line);
    }
    for (uint32_t i = 0; i < control->GetChildCount(); ++i) Shown(control->GetChild(i), lines, details);
}

}  // namespace

OfflineTipRun::OfflineTipRun(lumora::Hall& hall) : Step("offline tips"), m_hall(hall) {
    IObject* existing = m_hall.Objects().GetGlobalObject(kActionManagerGlobalId);
    m_actionManager = dynamic_cast<hallsvc::CActionManagerStandIn*>(existing);
    if (!existing) {
        m_actions = std::make_unique<hallsvc::CActionManagerStandIn>();
        m_actionManager = m_actions.get();
        m_hall.Objects().RegisterGlobalObject(kActionManagerGlobalId, m_actions.get());
    }
    // The run gives the call-backs, so that the player's window is as the run says.
    if (m_actionManager) m_actionManager->SetHoldCalls(true);
}

// The watcher is taken off the tool-tip manager before the members go. The action manager is
// unregistered only if this run made it.
OfflineTipRun::~OfflineTipRun() {
    Stop();
    if (m_actions) m_hall.Objects().UnregisterGlobalObject(kActionManagerGlobalId);
}

void OfflineTipRun::Start(KIV::IRootView* mainView) {
    // A second Start would add the same sink twice and move the report marks, so it is ignored
    // once a tool-tip manager is held.
    if (m_toolTips || !mainView) return;
    m_mainView = mainView;
    KIV::IKivTipManager* tips = mainView->GetTipManager();
    m_toolTips = tips ? tips->GetToolTipManager() : nullptr;
    if (m_toolTips) m_toolTips->AddEventSink(&m_watch, 0);
    // Only the reports sent from now on are the tips'.
    if (auto* stats = dynamic_cast<statreport::StatReportCenterStandIn*>(
            m_hall.Objects().GetGlobalObject(kStatReportCenterGlobalId))) {
        // These two marks are positions in the service's lists. TellReports starts from them and
        // moves them on.
        m_clicksTold = stats->Clicks().size();
        m_dataTold = stats->DataReports().size();
    }
}

void OfflineTipRun::Stop() {
    if (m_toolTips) m_toolTips->RemoveEventSink(&m_watch);
    m_toolTips = nullptr;
}

// Copies everything worth telling while the tip is up, because its view is gone by the time a
// later step may print it.
void OfflineTipRun::OnShown(uint32_t tipHandle) {
    auto* tips = dynamic_cast<kiv::CToolTipManager*>(m_toolTips);
    if (!tips) return;
    const auto it = tips->BubbleTips().find(static_cast<int32_t>(tipHandle));
    if (it == tips->BubbleTips().end() || !it->second.info.rootView) return;
    KIV::IRootView* view = it->second.info.rootView.get();
    // Play holds pointers to these entries while further tips are added, so the container must
    // keep its elements at fixed addresses.
    Seen& seen = m_seen[tipHandle];
    m_order.push_back(tipHandle);
    seen.view = view;
    // The kind is told by the window's parent: a bubble tip hangs on the main window, the offline
    // and web tips do not.
    seen.bubbleTip = m_mainView && view->GetParentWindow() == m_mainView->GetHWND();
    RECT rect{};
    (void)view->GetViewRect(&rect);
    // Milliseconds become whole seconds, with any rest dropped: 15000 gives 15 and 1500 gives 1.
    const uint32_t seconds = it->second.info.Get<KIV::BubbleTipInfo::ShowDuration>() / 1000;
    std::string place = "at (" + std::to_string(it->second.x) + ", " + std::to_string(it->second.y) + "), " +
                        std::to_string(RectWidth(rect)) + " x " + std::to_string(RectHeight(rect));
    place += seen.bubbleTip ? ", over the main window" : win::IsWindowTopMost(view->GetHWND()) ? ", top-most" : "";
    seen.lines.push_back(place + ", for " + std::to_string(seconds) + " s:");
    seen.details.push_back("  bubble " + std::to_string(tipHandle) + ", layout " +
                           win::Utf16ToUtf8(view->GetLayoutPath()));
    Shown(view->GetRootControl(), seen.lines, seen.details);
}

// The entry stays, so the text can still be told and the counting in First does not shift. The
// view pointer is cleared because it must not be used from here on.
void OfflineTipRun::OnHidden(uint32_t tipHandle) {
    auto it = m_seen.find(tipHandle);
    if (it == m_seen.end()) return;
    it->second.ended = true;
    it->second.view = nullptr;
}

// Answers the tip number n of one kind in the order shown, counting from 0. The count goes down
// only on tips of that kind: after an offline, a bubble and a web tip, First(false, 1) passes the
// first, ignores the bubble and answers the web tip.
OfflineTipRun::Seen* OfflineTipRun::First(bool bubbleTip, size_t n) {
    for (uint32_t handle : m_order) {
        Seen& seen = m_seen[handle];
        if (seen.bubbleTip == bubbleTip && n-- == 0) return &seen;
    }
    return nullptr;
}

// Works from the recorded calls in two passes: Attach gives the show whose window sits in this
// tip's window, then ShowAvatar gives the UIN that show was told. Where several calls match, the
// last one counts.
std::string OfflineTipRun::AvatarOf(const Seen& seen) {
    KIV::IControl* holder = seen.view ? seen.view->FindControl(kAvatarHolder) : nullptr;
    if (!holder) return "no avatar place holder";
    RECT place{};
    (void)holder->GetRect(&place);
    size_t show = 0;
    for (const figurel::GameShowCall& call : figurel::GameShowCallsOf("Attach"))
        if (call.window && win::GetParent(call.window) == seen.view->GetHWND()) show = call.show;
    std::string shown;
    for (const figurel::GameShowCall& call : figurel::GameShowCallsOf("ShowAvatar"))
        if (show && call.show == show) shown = "of UIN " + std::to_string(static_cast<uint32_t>(call.values[2]));
    // No recorded avatar leaves two cases: the place holder is still visible in its stead, or
    // nothing is.
    if (shown.empty()) return holder->IsVisible() ? "the avatar place holder shows, no avatar" : "no avatar";
    return std::string("the own avatar ") + shown + " in the place holder's place (" + std::to_string(place.left) +
           ", " + std::to_string(place.top) + "), " + std::to_string(RectWidth(place)) + " x " +
           std::to_string(RectHeight(place)) + (holder->IsVisible() ? ", the place holder still showing" : "");
}

// Tells the tip reports that came since the last call, each of them once. With evenNone an empty
// result is noted too, for steps where a missing report is itself worth seeing.
void OfflineTipRun::TellReports(const std::string& what, bool evenNone) {
    auto* stats =
        dynamic_cast<statreport::StatReportCenterStandIn*>(m_hall.Objects().GetGlobalObject(kStatReportCenterGlobalId));
    if (!stats) return;
    std::string block;
    // The mark moves past records of other features as well, so they are not looked at again.
    for (; m_clicksTold < stats->Clicks().size(); ++m_clicksTold)
        if (IsTipClick(stats->Clicks()[m_clicksTold])) block += "\n  " + ClickReport(stats->Clicks()[m_clicksTold]);
    for (; m_dataTold < stats->DataReports().size(); ++m_dataTold)
        if (IsTipData(stats->DataReports()[m_dataTold])) block += "\n  " + DataReport(stats->DataReports()[m_dataTold]);
    if (!block.empty())
        Note(what + " reached the hall's statistics:" + block);
    else if (evenNone)
        Note(what + " reached the hall's statistics with no report");
}

void OfflineTipRun::ClickLink(Seen& tip) {
    KIV::IControl* link = tip.view ? tip.view->FindControl(kLinkControl) : nullptr;
    if (!link) {
        CouldNotRun("the offline tip has no link (Download/OfflineMsg21.kiv)");
        return;
    }
    Note("the player clicks the link " + Quoted(link->GetText()));
    bool clicked = false;
    // The click result is kept apart from the reports, which are told in either case: a click that
    // was taken may still send nothing.
    m_hall.Deliver([&] { clicked = kiv::Click(link); });
    if (!clicked) Note("the link took no click");
    TellReports("the click", true);
}

// Finds a tip the manager holds but OnShown has not recorded: loaded, yet not on screen. That is
// the web tip's state until its page asks to be shown.
KIV::IControl* OfflineTipRun::WaitingWebPage() {
    auto* tips = dynamic_cast<kiv::CToolTipManager*>(m_toolTips);
    if (!tips) return nullptr;
    for (const auto& [handle, bubble] : tips->BubbleTips()) {
        if (!bubble.info.rootView || m_seen.count(static_cast<uint32_t>(handle))) continue;
        if (KIV::IControl* page = LoadedWebView(bubble.info.rootView->GetRootControl())) return page;
    }
    return nullptr;
}

void OfflineTipRun::PlayWebTip(uint32_t milliseconds, const tour::Pump& pump) {
    // Waits for the page to load, not for the tip to show, since showing depends on the script
    // call made below.
    pump(milliseconds, [&] { return WaitingWebPage() != nullptr; });
    KIV::IControl* page = WaitingWebPage();
    if (!page) {
        CouldNotRun("no web tip loaded its page (Scenario/OwnPlayer.txt, Download/OfflineMsg23.kiv)");
        return;
    }
    // The page goes through the login-jump host with the login key: printed only hidden.
    const std::u16string address = kiv::BrowserRecordOf(page)->Navigations().back();
    Note("the web tip loads its page, not shown yet: " + Quoted(m_hall.Commands().Printable(address).c_str()));
    TellReports("its load", false);
    bool heard = false;
    // Plays the page's part: the tip stays hidden until its page calls this name. A false answer
    // means the tip offers no such name.
    m_hall.Deliver([&] { heard = kiv::CallScript(page, u"ShowWnd"); });
    Note(std::string("its page calls \"ShowWnd\"") + (heard ? "" : ": the tip has no such name"));
    // Number 1 among the tips that are not bubbles, as the offline tip already holds number 0.
    pump(milliseconds, [&] { return First(false, 1) != nullptr; });
    Seen* web = First(false, 1);
    if (!web) {
        CouldNotRun("the web tip did not show");
        return;
    }
    Tell(*web, "the web tip");
    pump(milliseconds, [&] { return web->ended; });
    Note(web->ended ? "the web tip ends when its time is up" : "the web tip is still up");
}

// Expects at least one line. OnShown puts the place and time in first, without an indent, so it
// can follow the words of this sentence.
void OfflineTipRun::Tell(const Seen& seen, const std::string& what) {
    std::string block = what + " shows " + seen.lines.front();
    for (size_t i = 1; i < seen.lines.size(); ++i) block += "\n" + seen.lines[i];
    Note(block);
    for (const std::string& line : seen.details) Detail(line);
}

// Buttons are held back in two places, the tips and the tool tips of the main view. The set merges
// both, so a button held in each is named once and the names come out sorted.
std::string OfflineTipRun::HeldButtons() {
    auto* main = dynamic_cast<kiv::CRootView*>(m_mainView);
    if (!main) return "none";
    std::set<std::string> names;
    for (KIV::IControl* control : main->Tips().PausedTips().Held()) names.insert(win::Utf16ToUtf8(control->GetName()));
    for (KIV::IControl* control : main->ToolTips().Paused().Held()) names.insert(win::Utf16ToUtf8(control->GetName()));
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "none" : joined;
}

// Calls back whatever waits and hands on the answer. It does not check m_actionManager, so Play
// has to do that first.
int32_t OfflineTipRun::CallBack() {
    int32_t result = 0;
    m_hall.Deliver([&] { result = m_actionManager->CallWaiting(); });
    return result;
}

void OfflineTipRun::Play(uint32_t milliseconds, const tour::Pump& pump) {
    if (!m_toolTips || !m_actionManager) {
        CouldNotRun("the main window has no tool-tip manager, or the hall another action manager");
        return;
    }
    pump(milliseconds, [&] { return First(false) != nullptr; });
    // A missing offline tip is reported but does not end the run: the bubble tip below does not
    // depend on it.
    if (Seen* tip = First(false)) {
        Tell(*tip, "the offline tip");
        Note(AvatarOf(*tip));
        TellReports("its show", true);
        // Once the tip has ended its view is null and there is no link left to click.
        if (!tip->ended) ClickLink(*tip);
        pump(milliseconds, [&] { return tip->ended; });
        Note(tip->ended ? "the offline tip ends when its time is up" : "the offline tip is still up");
        PlayWebTip(milliseconds, pump);
    } else {
        CouldNotRun("no offline tip showed (Scenario/OwnPlayer.txt, Download/OfflineMsg21.kiv)");
    }

    // Looks for this tip's own number, because other features may be waiting at the same action
    // manager.
    auto waits = [&] {
        const auto& waiting = m_actionManager->Waiting();
        return std::find(waiting.begin(), waiting.end(), kBubbleNumber) != waiting.end();
    };
    pump(milliseconds, waits);
    if (!waits()) {
        CouldNotRun("the bubble tip never asked the action manager for its turn (Scenario/OwnPlayer.txt)");
        return;
    }
    Note("the bubble tip has come: it waits for its turn at the hall's action manager (number 5)");
    HWND window = m_mainView->GetHWND();
    // A window of its own stands for another program, so that the first call-back finds the main
    // window not active. The second call-back, with the main window active again, is the one meant
    // to show the tip.
    HWND other = win::CreateWindowExW(0, u"OtherProgram", u"", 0, 0, 0, 100, 100, nullptr);
    // SetActiveWindow answers the window that was active until now; it is kept to be put back at
    // the end.
    const HWND before = win::SetActiveWindow(other);
    Note("the hall calls number 5 back while another program is active: answered " + std::to_string(CallBack()) +
         (First(true) ? "" : ", nothing shows"));
    (void)win::SetActiveWindow(window);
    const int32_t result = CallBack();
    Note("the player brings the main window to the front; the hall calls number 5 back: answered " +
         std::to_string(result));
    (void)win::DestroyWindow(other);
    // Its files come first, on their first use.
    pump(milliseconds, [&] { return First(true) != nullptr; });
    Seen* bubble = First(true);
    if (!bubble) {
        CouldNotRun("the bubble tip did not show (Download/OfflineMsg22.kiv)");
        return;
    }
    Tell(*bubble, "the bubble tip");
    // Unlike the offline tip's show, a bubble without a report is passed over silently here.
    TellReports("its show", false);
    Note("while it shows, these VIP buttons' hover tips hold back: " + HeldButtons());
    // The held buttons are told while the bubble is up and again after it ends, so the two lists
    // show whether the hover tips were let go.
    pump(milliseconds, [&] { return bubble->ended; });
    Note(bubble->ended ? "the bubble tip ends when its time is up; VIP buttons held back now: " + HeldButtons()
                       : "the bubble tip is still up");
    // The window may have been destroyed during the waits, so it is checked before it is made
    // active again.
    if (before && win::IsWindow(before)) (void)win::SetActiveWindow(before);
}

}  // namespace sysmsg_host
