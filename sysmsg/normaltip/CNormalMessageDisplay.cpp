/*
 * Passes each tip from the control to one of two tip windows and carries the windows' reports
 * back. An offline tip is loaded straight away, and its end becomes ShowTaskEnd, which may send
 * the next one. A bubble is saved first and loaded only from OnCallNumber, when the action manager
 * calls back and the main window can show it. SetMainRootView must have supplied a view before
 * that, and Finalize cuts the subscriptions before it closes the windows.
 */
#include "sysmsg/normaltip/CNormalMessageDisplay.h"

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/user32/Windows.h"

CNormalMessageDisplay::~CNormalMessageDisplay() = default;

// Looked up on each use and not kept, so every caller checks for null.
IActionManager* CNormalMessageDisplay::ActionManager() const {
    return GetGlobalObject<IActionManager>(kActionManagerGlobalId);
}

bool CNormalMessageDisplay::Initialize(HWND window, INormalMessageController* control, void* value) {
    bool result = false;
    // The window and the value are only tested for null here; of the three, the control alone is
    // kept.
    if (window && control && value) {
        m_controller = control;
        (void)m_controllerEvents.Observe(control);
        (void)m_offlineTip.Init(HostContext());
        (void)m_offlineTip.Initialize();
        (void)m_offlineTipEvents.Observe(&m_offlineTip);
        (void)m_bubble.Init(HostContext());
        (void)m_bubble.Initialize();
        (void)m_bubbleEvents.Observe(&m_bubble);
        result = true;
    }
    // Even a display that will not show anything hears the action manager until Finalize.
    if (IActionManager* actions = ActionManager()) (void)m_actionEvents.Observe(actions);
    LogTrace(u"[OfflineMsg] Initialize");
    return result;
}

// The view is also what OnCallNumber and ProcessTipMutex work on; while it is null both return
// early.
void CNormalMessageDisplay::SetMainRootView(KIV::IRootView* rootView) {
    m_mainRootView = rootView;
    m_offlineTip.AttachRootView(rootView, false);
    m_bubble.AttachRootView(rootView, true);
}

void CNormalMessageDisplay::Finalize() {
    LogTrace(u"[OfflineMsg] Finalize");
    // Subscriptions go before the windows are finalized, so nothing a window reports while closing
    // comes back into OnTipEnded.
    m_controllerEvents.Reset();
    m_controller = nullptr;
    m_actionEvents.Reset();
    m_offlineTipEvents.Reset();
    m_bubbleEvents.Reset();
    m_offlineTip.Finalize();
    m_bubble.Finalize();
}

void CNormalMessageDisplay::OnShowTask(const OfflineMessage* record, int32_t replay) {
    if (!record) return;
    const uint32_t kind = record->Get<OfflineMessage::MsgKind>();
    if (kind == OfflineMessage::kOfflineTip) {
        // There is no queue here: the control decides when the next tip comes. The replay flag is
        // passed through unchanged.
        m_offlineTip.LoadOfflineMessage(record->data(), OfflineMessage::kSize, replay);
    } else if (kind == OfflineMessage::kBubbleTip) {
        // Kept until the action manager gives the bubble its turn over the main window.
        m_savedBubble = *record;
        // The record must be saved before the number is added, because OnCallNumber reads it and
        // does nothing while its MsgKind is 0. Without an action manager the bubble stays saved
        // and is not shown.
        if (IActionManager* actions = ActionManager()) {
            actions->AddCallNumber(kBubbleCallNumber);
            actions->RunCalls();
        }
    }
}

void CNormalMessageDisplay::OnCallNumber(int32_t number, int32_t* result) {
    // These returns leave the result untouched, unlike the "not now" answer below.
    if (number != kBubbleCallNumber || m_savedBubble.Get<OfflineMessage::MsgKind>() == 0 || !m_mainRootView) return;
    HWND main = m_mainRootView->GetHWND();
    // GetActiveWindow sees only windows of the calling thread's message queue, so it yields null
    // when another program is in front.
    if (!win::IsIconic(main) && win::IsWindowVisible(main) && win::GetActiveWindow() == main) {
        // The saved record is not cleared after showing, so withdrawing the number is what marks
        // this bubble as done. In the other branch the number stays, leaving the request open.
        if (IActionManager* actions = ActionManager()) actions->RemoveCallNumber(kBubbleCallNumber);
        LogTrace(u"[OfflineMsg] OnCallNumber ShowBubbleMsg");
        if (result) *result = kCallTaken;
        // As a replay: at once, without its pictures' downloads.
        m_bubble.LoadOfflineMessage(m_savedBubble.data(), OfflineMessage::kSize, 1);
    } else {
        // The text speaks of a minimized window, but a hidden or merely inactive one ends up here
        // too.
        LogTrace(u"[OfflineMsg] 窗口最小化，不显示");
        if (result) *result = kCallNotNow;
    }
}

// Both windows report through the same sink, so the kind tells them apart.
void CNormalMessageDisplay::OnTipShown(int32_t kind) {
    if (kind == static_cast<int32_t>(OfflineMessage::kBubbleTip)) ProcessTipMutex(true);
}

void CNormalMessageDisplay::OnTipEnded(int32_t kind) {
    if (kind == static_cast<int32_t>(OfflineMessage::kOfflineTip)) {
        // Can re-enter this object: ShowTaskEnd fires OnShowTask for a waiting tip, which loads
        // the offline-tip window again before this call returns.
        if (m_controller) m_controller->ShowTaskEnd();
    } else if (kind == static_cast<int32_t>(OfflineMessage::kBubbleTip)) {
        ProcessTipMutex(false);
    }
}

// Needs a non-null main view, which ProcessTipMutex checks first. A new view triggers a fresh
// lookup; buttons not found stay null and are skipped by the loops.
const CNormalMessageDisplay::Buttons& CNormalMessageDisplay::LookUpButtons() {
    if (m_buttons.view == m_mainRootView) return m_buttons;
    m_buttons.view = m_mainRootView;
    for (size_t i = 0; i < kTipButtons.size(); ++i) m_buttons.tips[i] = m_mainRootView->FindControl(kTipButtons[i]);
    for (size_t i = 0; i < kToolTipButtons.size(); ++i)
        m_buttons.toolTips[i] = m_mainRootView->FindControl(kToolTipButtons[i]);
    return m_buttons;
}

// Called with true when the bubble appears and false when it ends; each pause must be matched by
// its resume.
void CNormalMessageDisplay::ProcessTipMutex(bool showing) {
    LogTrace(u"[OfflineMsg] ProcessTipMutex bShowing:%s", showing ? u"true" : u"false");
    auto* idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    // Without either of them nothing is paused, the buttons' tips included.
    if (!m_mainRootView || !idento) return;
    if (showing) {
        LogTrace(u"[OfflineMsg] ProcessTipMutex PauseShowSelfBreifPanel");  // text as the hall logs it
        idento->BeginUIOperation();
    } else {
        LogTrace(u"[OfflineMsg] ProcessTipMutex ResumeShowSelfBreifPanel");  // text as the hall logs it
        idento->EndUIOperation();
    }
    const Buttons& buttons = LookUpButtons();
    KIV::IKivToolTipManager* toolTips = nullptr;
    if (KIV::IKivTipManager* tips = m_mainRootView->GetTipManager()) {
        LogTrace(showing ? u"[OfflineMsg] ProcessTipMutex TipManager Pause"
                         : u"[OfflineMsg] ProcessTipMutex TipManager Resume");
        for (KIV::IControl* button : buttons.tips) {
            if (!button) continue;
            if (showing)
                tips->PauseControlTip(button);
            else
                tips->ResumeControlTip(button);
        }
        // The tool-tip manager is reached only through the tip manager, so without the latter both
        // button groups are left alone.
        toolTips = tips->GetToolTipManager();
    }
    if (!toolTips) return;
    LogTrace(showing ? u"[OfflineMsg] ProcessTipMutex KivToolTipManager Pause"
                     : u"[OfflineMsg] ProcessTipMutex KivToolTipManager Resume");
    for (KIV::IControl* button : buttons.toolTips) {
        if (!button) continue;
        if (showing)
            toolTips->PauseToolTip(button);
        else
            toolTips->ResumeToolTip(button);
    }
}
