#include "host/runs/sysmsg/OfflineTipHostRun.h"

#include <algorithm>
#include <set>

#include "platform/hallsvc/CActionManagerStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/kiv/CRootView.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/user32/Windows.h"

namespace sysmsg_host {

namespace {

constexpr int32_t kBubbleNumber = 5;  // the bubble tip's turn at the action manager

std::string Quoted(const char16_t* text) { return "\"" + win::Utf16ToUtf8(text ? text : u"") + "\""; }

// The visible controls of a tip as the player reads them: texts, links, the box and the buttons.
void Shown(KIV::IControl* control, std::vector<std::string>& lines, std::vector<std::string>& details) {
    if (!control || !control->IsVisible()) return;
    const std::u16string kind = control->GetKind();
    const char16_t* text = control->GetText();
    const bool hasText = text && *text;
    std::string line;
    if (kind == u"imagebtn" || kind == u"textbtn")
        line = "button " + Quoted(hasText ? text : control->GetName());
    else if (kind == u"checkbox")
        line = std::string(control->GetCheck() ? "[x] " : "[ ] ") + win::Utf16ToUtf8(text ? text : u"");
    else if (kind == u"hyperlink")
        line = "link " + Quoted(text);
    else if (hasText && kind != u"view")
        line = Quoted(text);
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

OfflineTipRun::~OfflineTipRun() {
    Stop();
    if (m_actions) m_hall.Objects().UnregisterGlobalObject(kActionManagerGlobalId);
}

void OfflineTipRun::Start(KIV::IRootView* mainView) {
    if (m_toolTips || !mainView) return;
    m_mainView = mainView;
    KIV::IKivTipManager* tips = mainView->GetTipManager();
    m_toolTips = tips ? tips->GetToolTipManager() : nullptr;
    if (m_toolTips) m_toolTips->AddEventSink(&m_watch, 0);
}

void OfflineTipRun::Stop() {
    if (m_toolTips) m_toolTips->RemoveEventSink(&m_watch);
    m_toolTips = nullptr;
}

void OfflineTipRun::OnShown(uint32_t tipHandle) {
    auto* tips = dynamic_cast<kiv::CToolTipManager*>(m_toolTips);
    if (!tips) return;
    const auto it = tips->BubbleTips().find(static_cast<int32_t>(tipHandle));
    if (it == tips->BubbleTips().end() || !it->second.info.rootView) return;
    KIV::IRootView* view = it->second.info.rootView.get();
    Seen& seen = m_seen[tipHandle];
    m_order.push_back(tipHandle);
    seen.bubbleTip = m_mainView && view->GetParentWindow() == m_mainView->GetHWND();
    RECT rect{};
    (void)view->GetViewRect(&rect);
    const uint32_t seconds = it->second.info.Get<KIV::BubbleTipInfo::ShowDuration>() / 1000;
    std::string place = "at (" + std::to_string(it->second.x) + ", " + std::to_string(it->second.y) + "), " +
                        std::to_string(RectWidth(rect)) + " x " + std::to_string(RectHeight(rect));
    place += seen.bubbleTip ? ", over the main window" : win::IsWindowTopMost(view->GetHWND()) ? ", top-most" : "";
    seen.lines.push_back(place + ", for " + std::to_string(seconds) + " s:");
    seen.details.push_back("  bubble " + std::to_string(tipHandle) + ", layout " +
                           win::Utf16ToUtf8(view->GetLayoutPath()));
    Shown(view->GetRootControl(), seen.lines, seen.details);
}

void OfflineTipRun::OnHidden(uint32_t tipHandle) {
    auto it = m_seen.find(tipHandle);
    if (it != m_seen.end()) it->second.ended = true;
}

OfflineTipRun::Seen* OfflineTipRun::First(bool bubbleTip) {
    for (uint32_t handle : m_order) {
        Seen& seen = m_seen[handle];
        if (seen.bubbleTip == bubbleTip) return &seen;
    }
    return nullptr;
}

void OfflineTipRun::Tell(const Seen& seen, const std::string& what) {
    std::string block = what + " shows " + seen.lines.front();
    for (size_t i = 1; i < seen.lines.size(); ++i) block += "\n" + seen.lines[i];
    Note(block);
    for (const std::string& line : seen.details) Detail(line);
}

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
    pump(milliseconds, [&] { return First(false) && First(false)->ended; });
    if (const Seen* tip = First(false)) {
        Tell(*tip, "the offline tip");
        Note(tip->ended ? "the offline tip ends when its time is up" : "the offline tip is still up");
    } else {
        CouldNotRun("no offline tip showed (Scenario/OwnPlayer.txt, Download/OfflineMsg21.kiv)");
    }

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
    HWND other = win::CreateWindowExW(0, u"OtherProgram", u"", 0, 0, 0, 100, 100, nullptr);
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
    Note("while it shows, these VIP buttons' hover tips hold back: " + HeldButtons());
    pump(milliseconds, [&] { return bubble->ended; });
    Note(bubble->ended ? "the bubble tip ends when its time is up; VIP buttons held back now: " + HeldButtons()
                       : "the bubble tip is still up");
    if (before && win::IsWindow(before)) (void)win::SetActiveWindow(before);
}

}  // namespace sysmsg_host
