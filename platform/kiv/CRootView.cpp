/*
 * Implements a root view and its tooltip manager. The view owns the control tree and an optional
 * window, and reports moves, visibility, activation and closing to its event sinks. The manager
 * keeps tooltips, plain bubbles and timed bubble tips by number and fires its events on behalf of
 * the view. State changes come before the event that reports them, so a sink sees the new state.
 * Methods that fire first take a shared pointer to the view, because a sink may drop the last
 * outside reference; the view must therefore already be owned by a shared pointer.
 */
#include "platform/kiv/CRootView.h"

#include <algorithm>
#include <atomic>

#include "platform/tessaly2/TimerQueue.h"
#include "platform/user32/Windows.h"

namespace kiv {
namespace {
// Raised by the constructor and lowered by the destructor; atomic, so views on different threads
// can change it.
std::atomic<size_t> g_liveViews{0};
}

// --- Tooltips -------------------------------------------------------------------------------------

void CToolTipManager::PrepareToolTip(KIV::ToolTipInfo* info) {
    if (!info) return;
    *info = KIV::ToolTipInfo();
    info->delay = 500;
    info->width = 200;
}

int32_t CToolTipManager::AttachToolTip(KIV::IControl* control, const KIV::ToolTipInfo& info) {
    if (!control) return 0;
    const int32_t id = m_nextId++;
    KIV::ToolTipInfo copy = info;
    // Forces an end within the fixed buffer, so a caller that filled all of it still yields a text
    // of at most 255 characters.
    copy.text[255] = 0;
    // The control is held by raw pointer and written to on update and removal, so it must still
    // exist then.
    m_tips[id] = Tip{control, copy};
    control->SetToolTipText(copy.text);
    return id;
}

int32_t CToolTipManager::UpdateToolTip(int32_t id, const KIV::ToolTipInfo& info) {
    auto it = m_tips.find(id);
    if (it == m_tips.end()) return 0;
    it->second.info = info;
    it->second.info.text[255] = 0;
    it->second.control->SetToolTipText(it->second.info.text);
    return 1;
}

int32_t CToolTipManager::RemoveToolTip(int32_t id) {
    auto it = m_tips.find(id);
    if (it == m_tips.end()) return 0;
    it->second.control->SetToolTipText(u"");
    m_tips.erase(it);
    // Drops the shown position too, so a later HideToolTip on this id answers 0.
    m_shownAt.erase(id);
    return 1;
}

int32_t CToolTipManager::ShowToolTipAt(int32_t id, int32_t x, int32_t y) {
    if (!m_tips.count(id)) return 0;
    m_shownAt[id] = POINT{x, y};
    return 1;
}

int32_t CToolTipManager::HideToolTip(int32_t id) { return m_shownAt.erase(id) ? 1 : 0; }

int32_t CToolTipManager::ShowBubble(KIV::IControl*, const char16_t* text, uint32_t) {
    // Plain bubbles and bubble tips draw from the same counter, so a handle in an event names only
    // one of them.
    const uint32_t handle = m_nextBubble++;
    m_bubbles[handle] = text ? text : u"";
    boost::shared_ptr<CRootView> keep = m_view->shared_from_this();
    // Sinks hear the handle before the caller receives it as the return value.
    m_producer.Fire(&KIV::IKivToolTipManagerEvent::OnTipShown, handle);
    return static_cast<int32_t>(handle);
}

int32_t CToolTipManager::HideBubble(uint32_t tipHandle) {
    // Erased before the event fires, so a sink that hides the same bubble again gets 0 and causes
    // no second event.
    if (!m_bubbles.erase(tipHandle)) return 0;
    boost::shared_ptr<CRootView> keep = m_view->shared_from_this();
    m_producer.Fire(&KIV::IKivToolTipManagerEvent::OnTipHidden, tipHandle);
    return 1;
}

bool CToolTipManager::ClickBubble(uint32_t tipHandle) {
    if (!m_bubbles.count(tipHandle)) return false;
    boost::shared_ptr<CRootView> keep = m_view->shared_from_this();
    // A click leaves the bubble registered; it goes only through HideBubble.
    m_producer.Fire(&KIV::IKivToolTipManagerEvent::OnTipClicked, tipHandle);
    return true;
}

// --- Bubble tips ----------------------------------------------------------------------------------

CToolTipManager::~CToolTipManager() {
    // Pending tasks hold a raw pointer to this manager, so they must not run after it is gone.
    for (auto& [handle, task] : m_expiries) tessaly2::TimerQueue::Instance().Cancel(task);
}

CToolTipManager::BubbleCall& CToolTipManager::Record(std::u16string operation, int32_t tipHandle) {
    m_bubbleCalls.push_back(BubbleCall{});
    m_bubbleCalls.back().operation = std::move(operation);
    m_bubbleCalls.back().tipHandle = tipHandle;
    // Valid only until the next Record, which may move the journal's elements.
    return m_bubbleCalls.back();
}

void CToolTipManager::CancelExpiry(int32_t tipHandle) {
    auto it = m_expiries.find(tipHandle);
    if (it == m_expiries.end()) return;
    tessaly2::TimerQueue::Instance().Cancel(it->second);
    m_expiries.erase(it);
}

void CToolTipManager::InitBubbleTip(KIV::BubbleTipInfo* info) {
    Record(u"InitBubbleTip", 0);
    if (info) *info = KIV::BubbleTipInfo();
}

int32_t CToolTipManager::AddBubbleTip(const KIV::BubbleTipInfo& info) {
    BubbleCall& call = Record(u"AddBubbleTip", 0);
    // The journal keeps the bytes and which view, not the view itself.
    call.info = info;
    call.info.rootView.reset();
    call.info.contentView.reset();
    call.view = info.rootView.get();
    // The refusal stays in the journal with handle 0, and no number is used up.
    if (!info.rootView) return -1;
    const auto handle = static_cast<int32_t>(m_nextBubble++);
    call.tipHandle = handle;
    // The tip starts hidden. Unlike the journal, it keeps the reference to its root view and so
    // holds that view alive until the tip is erased.
    m_bubbleTips[handle] =
        BubbleTip{info, false, info.Get<KIV::BubbleTipInfo::PointX>(), info.Get<KIV::BubbleTipInfo::PointY>()};
    return handle;
}

int32_t CToolTipManager::RemoveBubbleTip(int32_t tipHandle) {
    Record(u"RemoveBubbleTip", tipHandle);
    // Without this the timer would still run for a removed tip. Removal itself neither hides the
    // view nor fires an event, in contrast to HideBubbleTip.
    CancelExpiry(tipHandle);
    return m_bubbleTips.erase(tipHandle) ? 1 : 0;
}

int32_t CToolTipManager::MoveBubbleTip(int32_t x, int32_t y, int32_t tipHandle) {
    BubbleCall& call = Record(u"MoveBubbleTip", tipHandle);
    call.x = x;
    call.y = y;
    auto it = m_bubbleTips.find(tipHandle);
    if (it == m_bubbleTips.end()) return 0;
    it->second.x = x;
    it->second.y = y;
    return 1;
}

int32_t CToolTipManager::ShowBubbleTip(int32_t tipHandle) {
    Record(u"ShowBubbleTip", tipHandle);
    auto it = m_bubbleTips.find(tipHandle);
    if (it == m_bubbleTips.end()) return 0;
    BubbleTip& tip = it->second;
    // Showing a shown tip again fires nothing and does not restart its timer.
    if (tip.shown) return 1;
    tip.shown = true;
    // Copied out, because showing the view can run sinks that remove this tip, which would leave
    // the tip reference dangling.
    boost::shared_ptr<KIV::IRootView> view = tip.info.rootView;
    // A duration of 0 starts no timer, and the tip stays until it is hidden or removed.
    if (const uint32_t duration = tip.info.Get<KIV::BubbleTipInfo::ShowDuration>())
        m_expiries[tipHandle] = tessaly2::TimerQueue::Instance().Post(duration, [this, tipHandle] {
            // The running task forgets itself first, so the CancelExpiry inside HideBubbleTip does
            // not try to cancel it.
            m_expiries.erase(tipHandle);
            (void)HideBubbleTip(tipHandle, 0);
        });
    boost::shared_ptr<CRootView> keep = m_view->shared_from_this();
    if (view && !view->IsClosed()) view->ShowView(win::SW_SHOW);
    m_producer.Fire(&KIV::IKivToolTipManagerEvent::OnTipShown, static_cast<uint32_t>(tipHandle));
    return 1;
}

int32_t CToolTipManager::HideBubbleTip(int32_t tipHandle, int32_t flag) {
    Record(u"HideBubbleTip", tipHandle).flag = flag;
    auto it = m_bubbleTips.find(tipHandle);
    if (it == m_bubbleTips.end()) return 0;
    CancelExpiry(tipHandle);
    // The record goes first: a sink may register the next bubble while it hears this one end.
    boost::shared_ptr<KIV::IRootView> view = it->second.info.rootView;
    // Hiding ends the tip for good: its handle cannot be shown again. The local copy keeps the
    // view alive for the call below.
    m_bubbleTips.erase(it);
    if (view && !view->IsClosed()) view->HideView();
    boost::shared_ptr<CRootView> keep = m_view->shared_from_this();
    m_producer.Fire(&KIV::IKivToolTipManagerEvent::OnTipHidden, static_cast<uint32_t>(tipHandle));
    return 1;
}

// --- Root view ------------------------------------------------------------------------------------

CRootView::CRootView(std::u16string layoutPath, std::unique_ptr<ControlBase> root)
    : m_path(std::move(layoutPath)), m_root(std::move(root)), m_toolTips(this), m_tipManager(&m_toolTips) {
    // The root must not be null. No event may fire from here, because no shared pointer owns the
    // view yet.
    m_root->AttachTo(this);
    m_root->GetRect(&m_rect);
    m_title = m_root->Node().AttributeOr(u"title", u"");
    ++g_liveViews;
}

CRootView::~CRootView() {
    // Goes straight to the window without events, since shared_from_this no longer works during
    // destruction.
    if (m_window) win::DestroyWindow(m_window);
    --g_liveViews;
}

size_t CRootView::LiveCount() { return g_liveViews.load(); }

int32_t CRootView::CreateViewWindow(HWND parent) {
    if (m_closed) return 0;
    // A repeated call answers 1 and ignores the new parent.
    if (m_window) return 1;
    m_parentWindow = parent;
    // A top-level window, owned by the parent (not a child of it).
    m_window = win::CreateWindowExW(0, u"KivRootView", m_title.c_str(), 0, m_rect.left, m_rect.top, RectWidth(m_rect),
                                    RectHeight(m_rect), nullptr);
    return m_window ? 1 : 0;
}

void CRootView::ShowView(int32_t command) {
    if (m_closed) return;
    const bool was = m_visible;
    m_visible = command != 0;
    if (m_window) win::ShowWindow(m_window, command);
    // Sinks hear only a real change between hidden and visible, while the window gets every
    // command; two different nonzero commands in a row fire one event at most.
    if (was != m_visible) {
        boost::shared_ptr<CRootView> keep = shared_from_this();
        m_producer.Fire(&KIV::IRootViewEvent::OnShow, static_cast<KIV::IRootView*>(this), m_visible ? 1 : 0);
    }
}

void CRootView::HideView() { ShowView(0); }

KIV::IControl* CRootView::FindControl(const char16_t* name) {
    if (!name) return nullptr;
    if (m_root->GetName() == std::u16string_view(name)) return m_root.get();
    return m_root->FindDescendant(name);
}

boost::shared_ptr<KIV::IControl> CRootView::FindControlRef(const char16_t* name) {
    KIV::IControl* control = FindControl(name);
    if (!control) return boost::shared_ptr<KIV::IControl>();
    // Holds the view (and so the control) for as long as the reference lives.
    return boost::shared_ptr<KIV::IControl>(shared_from_this(), control);
}

int32_t CRootView::GetViewRect(RECT* out) {
    if (!out) return 0;
    *out = m_rect;
    return 1;
}

// The origin is moved to zero: a view at (10, 20) to (310, 120) answers (0, 0, 300, 100).
int32_t CRootView::GetClientRect(RECT* out) {
    if (!out) return 0;
    *out = RECT{0, 0, RectWidth(m_rect), RectHeight(m_rect)};
    return 1;
}

void CRootView::SetViewSize(int32_t width, int32_t height) { MoveView(m_rect.left, m_rect.top, width, height); }

void CRootView::MoveView(int32_t x, int32_t y, int32_t width, int32_t height) {
    // A negative size becomes an empty rectangle: x 10 with width -5 gives a right edge of 10.
    m_rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (m_window) win::MoveWindow(m_window, x, y, width, height, 1);
    boost::shared_ptr<CRootView> keep = shared_from_this();
    m_producer.Fire(&KIV::IRootViewEvent::OnMove, static_cast<KIV::IRootView*>(this), x, y);
    // Reads the rectangle afresh, so if a sink resized the view during OnMove, the newest size is
    // reported.
    m_producer.Fire(&KIV::IRootViewEvent::OnSize, static_cast<KIV::IRootView*>(this), RectWidth(m_rect),
                    RectHeight(m_rect));
}

void CRootView::UpdateLayout() {
    ++m_layoutUpdates;
    m_root->Relayout();
}

void CRootView::BringToFront() {
    if (m_window) win::SetActiveWindow(m_window);
    UserActivate(true);
}

void CRootView::CenterInParent() {
    RECT outer;
    // Without a parent the desktop is used; if the rectangle cannot be read, the view stays where
    // it is.
    if (!win::GetWindowRect(m_parentWindow ? m_parentWindow : win::GetDesktopWindow(), &outer)) return;
    const int32_t w = RectWidth(m_rect), h = RectHeight(m_rect);
    // A parent from 100 with width 1000 puts a view 300 wide at 100 + 350 = 450. A view wider than
    // the parent sticks out on both sides.
    MoveView(outer.left + (RectWidth(outer) - w) / 2, outer.top + (RectHeight(outer) - h) / 2, w, h);
}

int32_t CRootView::CloseView(int32_t reason) {
    if (m_closed) return 0;
    boost::shared_ptr<CRootView> keep = shared_from_this();
    KIV::IRootView* self = this;
    // One refusal keeps the view; a later sink's consent does not undo it.
    bool refused = false;
    m_producer.Each<KIV::IRootViewEvent>([&](KIV::IRootViewEvent* sink) {
        // Preset to consent, so a sink that leaves the answer alone does not block closing. The
        // remaining sinks are asked even after a refusal.
        int32_t answer = 1;
        sink->OnQueryClose(self, &answer);
        if (answer == 0) refused = true;
    });
    if (refused) return 0;
    // Set before OnClose fires, so a sink that calls CloseView again gets 0 instead of a second
    // round.
    m_closed = true;
    m_visible = false;
    if (m_window) {
        win::DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_producer.Fire(&KIV::IRootViewEvent::OnClose, self, reason);
    return 1;
}

// Closes without asking the sinks and without OnClose, and a later CloseView answers 0. Clearing
// the window pointer lets the call be repeated and keeps the destructor from destroying the window
// twice.
void CRootView::DestroyView() {
    m_closed = true;
    m_visible = false;
    if (m_window) {
        win::DestroyWindow(m_window);
        m_window = nullptr;
    }
}

void CRootView::UserActivate(bool active) {
    // Only a change fires, so BringToFront on an active view reports nothing.
    if (m_active == active) return;
    m_active = active;
    boost::shared_ptr<CRootView> keep = shared_from_this();
    m_producer.Fire(active ? &KIV::IRootViewEvent::OnActivate : &KIV::IRootViewEvent::OnDeactivate,
                    static_cast<KIV::IRootView*>(this));
}

void CRootView::UserHover(bool enter) {
    boost::shared_ptr<CRootView> keep = shared_from_this();
    KIV::IRootView* self = this;
    if (enter) {
        m_producer.Fire(&KIV::IRootViewEvent::OnMouseEnter, self);
        m_producer.Fire(&KIV::IRootViewEvent::OnMouseEnterView, self);
    } else {
        // Leaving fires in the reverse order of entering, so the two pairs nest.
        m_producer.Fire(&KIV::IRootViewEvent::OnMouseLeaveView, self);
        m_producer.Fire(&KIV::IRootViewEvent::OnMouseLeave, self);
    }
}

void CRootView::FullScreenApp(bool opened) {
    if (!m_watchFullScreen) return;
    boost::shared_ptr<CRootView> keep = shared_from_this();
    m_producer.Fire(&KIV::IRootViewEvent::OnFullScreenApp, opened ? 1 : 0);
}

}  // namespace kiv
