#pragma once
// A root view of the layout-framework stand-in: the control tree of one layout, a window record
// of the stand-in window manager once created, the view's tooltip and tip managers, and the
// producer of IRootViewEvent. Closing asks every sink first (OnQueryClose, each with its own
// answer word set to 1) and closes only when none wrote 0, then tells them (OnClose). A view stays alive while it fires, so a sink may drop
// the last reference to it inside its own event.
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kiv/CBubbleTipHost.h"
#include "platform/kiv/KivControls.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVExtensions.h"

namespace kiv {

// The controls whose tips a tip manager holds back: a control is held from its pause until its
// resume (pausing twice needs one resume); every call is recorded with its operation's name.
class PausedControls {
public:
    struct Call {
        std::u16string operation;
        KIV::IControl* control;
    };
    void Pause(const char16_t* operation, KIV::IControl* control) {
        m_calls.push_back({operation, control});
        if (control) m_held.insert(control);
    }
    void Resume(const char16_t* operation, KIV::IControl* control) {
        m_calls.push_back({operation, control});
        m_held.erase(control);
    }
    bool IsHeld(KIV::IControl* control) const { return m_held.count(control) != 0; }
    const std::set<KIV::IControl*>& Held() const { return m_held; }
    const std::vector<Call>& Calls() const { return m_calls; }

private:
    std::set<KIV::IControl*> m_held;
    std::vector<Call> m_calls;
};

class CToolTipManager : public lumora::TProducerPart<KIV::IKivToolTipManager>, public KIV::IToolTipPlacement {
public:
    struct Tip {
        KIV::IControl* control;
        KIV::ToolTipInfo info;
    };
    // A bubble registered by AddBubbleTip: the record as handed over, shown or not, its point.
    struct BubbleTip {
        KIV::BubbleTipInfo info;
        bool shown = false;
        int32_t x = 0, y = 0;
    };
    // One call of the bubble operations ("InitBubbleTip", "AddBubbleTip", "RemoveBubbleTip",
    // "MoveBubbleTip", "ShowBubbleTip", "HideBubbleTip") with what it was given.
    struct BubbleCall {
        std::u16string operation;
        KIV::BubbleTipInfo info;         // of AddBubbleTip, without its references
        KIV::IRootView* view = nullptr;  // the record's root view
        int32_t tipHandle = 0, x = 0, y = 0, flag = 0;
    };
    explicit CToolTipManager(CRootView* view) : m_view(view) {}
    virtual ~CToolTipManager();

    void PrepareToolTip(KIV::ToolTipInfo* info) override;
    int32_t AttachToolTip(KIV::IControl* control, const KIV::ToolTipInfo& info) override;
    int32_t UpdateToolTip(int32_t id, const KIV::ToolTipInfo& info) override;
    int32_t RemoveToolTip(int32_t id) override;
    int32_t ShowBubble(KIV::IControl* control, const char16_t* text, uint32_t milliseconds) override;
    int32_t HideBubble(uint32_t tipHandle) override;
    // A shown bubble shows its root view and hides by itself once its show duration has passed on
    // the hall's clock (never with duration 0); hiding hides the view unless it was closed.
    void InitBubbleTip(KIV::BubbleTipInfo* info) override;
    int32_t AddBubbleTip(const KIV::BubbleTipInfo& info) override;
    int32_t RemoveBubbleTip(int32_t tipHandle) override;
    int32_t MoveBubbleTip(int32_t x, int32_t y, int32_t tipHandle) override;
    int32_t ShowBubbleTip(int32_t tipHandle) override;
    int32_t HideBubbleTip(int32_t tipHandle, int32_t flag) override;
    void PauseToolTip(KIV::IControl* control) override { m_paused.Pause(u"PauseToolTip", control); }
    void ResumeToolTip(KIV::IControl* control) override { m_paused.Resume(u"ResumeToolTip", control); }

    // Tooltips shown at a screen point until hidden.
    int32_t ShowToolTipAt(int32_t id, int32_t x, int32_t y) override;
    int32_t HideToolTip(int32_t id) override;

    const std::map<int32_t, Tip>& Tips() const { return m_tips; }
    // Ids of the tooltips shown at a point, with the point.
    const std::map<int32_t, POINT>& ShownAt() const { return m_shownAt; }
    const std::map<uint32_t, std::u16string>& Bubbles() const { return m_bubbles; }
    // The user clicks a bubble (OnTipClicked).
    bool ClickBubble(uint32_t tipHandle);
    const std::map<int32_t, BubbleTip>& BubbleTips() const { return m_bubbleTips; }
    const std::vector<BubbleCall>& BubbleCalls() const { return m_bubbleCalls; }
    // The controls whose hover tips are held back, and the pause and resume calls.
    const PausedControls& Paused() const { return m_paused; }

private:
    BubbleCall& Record(std::u16string operation, int32_t tipHandle);
    void CancelExpiry(int32_t tipHandle);

    CRootView* m_view;
    std::map<int32_t, Tip> m_tips;
    std::map<uint32_t, std::u16string> m_bubbles;
    std::map<int32_t, BubbleTip> m_bubbleTips;
    std::vector<BubbleCall> m_bubbleCalls;
    std::map<int32_t, uint64_t> m_expiries;  // timer-queue tasks of the shown bubbles
    std::map<int32_t, POINT> m_shownAt;
    PausedControls m_paused;
    int32_t m_nextId = 1;
    uint32_t m_nextBubble = 1;
};

class CTipManager : public KIV::IKivTipManager {
public:
    // One tip shown at a control, as asked.
    struct ControlTip {
        KIV::IControl* control = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        std::u16string text;
        uint32_t style = 0;
    };
    explicit CTipManager(CToolTipManager* tips) : m_tips(tips) {}
    virtual ~CTipManager() = default;
    void Pause() override { m_pausedAll = true; }
    void Resume() override { m_pausedAll = false; }
    int32_t IsPaused() override { return m_pausedAll ? 1 : 0; }
    KIV::IKivToolTipManager* GetToolTipManager() override { return m_tips; }
    void PauseControlTip(KIV::IControl* control) override { m_paused.Pause(u"PauseControlTip", control); }
    void ResumeControlTip(KIV::IControl* control) override { m_paused.Resume(u"ResumeControlTip", control); }
    int32_t ShowTip(KIV::IControl* control, int32_t x, int32_t y, const char16_t* text, uint32_t style) override {
        if (!control) return 0;
        m_controlTips.push_back({control, x, y, text ? text : u"", style});
        return 1;
    }

    // Every tip shown at a control, in order (the last is the one on screen).
    const std::vector<ControlTip>& ControlTips() const { return m_controlTips; }
    // The controls whose tips are held back one by one, and the pause and resume calls.
    const PausedControls& PausedTips() const { return m_paused; }

private:
    CToolTipManager* m_tips;
    bool m_pausedAll = false;
    PausedControls m_paused;
    std::vector<ControlTip> m_controlTips;
};

class CRootView : public KIV::IRootView,
                  public KIV::ITipHostProvider,
                  public boost::enable_shared_from_this<CRootView> {
public:
    CRootView(std::u16string layoutPath, std::unique_ptr<ControlBase> root);
    CRootView(const CRootView&) = delete;
    CRootView& operator=(const CRootView&) = delete;
    virtual ~CRootView();

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }
    const char16_t* GetName() override { return m_root->GetName(); }
    const char16_t* GetLayoutPath() override { return m_path.c_str(); }
    KIV::IControl* GetRootControl() override { return m_root.get(); }
    int32_t CreateViewWindow(HWND parent) override;
    void ShowView(int32_t command) override;
    void HideView() override;
    KIV::IControl* FindControl(const char16_t* name) override;
    boost::shared_ptr<KIV::IControl> FindControlRef(const char16_t* name) override;
    int32_t IsViewVisible() override { return m_visible ? 1 : 0; }
    int32_t GetViewRect(RECT* out) override;
    void SetViewSize(int32_t width, int32_t height) override;
    void SetTitle(const char16_t* title) override { m_title = title ? title : u""; }
    const char16_t* GetTitle() override { return m_title.c_str(); }
    void SetTopMost(int32_t on) override { m_topMost = on != 0; }
    void UpdateLayout() override;
    void Invalidate() override { ++m_repaints; }
    int32_t IsWindowCreated() override { return m_window ? 1 : 0; }
    HWND GetParentWindow() override { return m_parentWindow; }
    KIV::IKivTipManager* GetTipManager() override { return &m_tipManager; }
    HWND GetHWND() override { return m_window; }
    KIV::IKivToolTipManager* GetToolTipManager() override { return &m_toolTips; }
    void MoveView(int32_t x, int32_t y, int32_t width, int32_t height) override;
    int32_t IsClosed() override { return m_closed ? 1 : 0; }
    int32_t IsActive() override { return m_active ? 1 : 0; }
    HWND GetNativeWindow() override { return m_window; }
    void SetAlpha(uint32_t alpha) override { m_alpha = alpha; }
    uint32_t GetAlpha() override { return m_alpha; }
    int32_t WatchFullScreenApps(int32_t on) override {
        m_watchFullScreen = on != 0;
        return 1;
    }
    void SetParentWindow(HWND parent) override { m_parentWindow = parent; }
    void CenterInParent() override;
    int32_t GetClientRect(RECT* out) override;
    int32_t IsMinimized() override { return 0; }
    int32_t CloseView(int32_t reason) override;
    void BringToFront() override;
    void SetResizable(int32_t on) override { m_resizable = on != 0; }
    void DestroyView() override;
    int32_t GetTipRect(RECT* out) override { return GetViewRect(out); }
    // Readies the notices: from now on the view hears full-screen applications.
    void PrepareEventSinks() override {
        ++m_eventPreparations;
        m_watchFullScreen = true;
    }
    int32_t EventPreparations() const { return m_eventPreparations; }

    // ITipHostProvider: the view's bubble tips and item properties.
    KIV::ITipHost* GetTipHost() override { return &m_tipHost; }
    CTipHost& TipHost() { return m_tipHost; }

    // --- What the user or the system does ----------------------------------------------------------
    void UserActivate(bool active);
    void UserHover(bool enter);
    void FullScreenApp(bool opened);  // only views that watch hear it

    ControlBase* RootControl() { return m_root.get(); }
    bool IsTopMost() const { return m_topMost; }
    int32_t RepaintCount() const { return m_repaints; }
    int32_t LayoutUpdates() const { return m_layoutUpdates; }
    CToolTipManager& ToolTips() { return m_toolTips; }
    CTipManager& Tips() { return m_tipManager; }
    lumora::StandInProducer& Producer() { return m_producer; }

    // How many root views exist in the process (for leak checks).
    static size_t LiveCount();

private:
    std::u16string m_path;
    std::unique_ptr<ControlBase> m_root;
    std::u16string m_title;
    HWND m_window = nullptr;
    HWND m_parentWindow = nullptr;
    RECT m_rect;
    bool m_visible = false;
    bool m_closed = false;
    bool m_topMost = false;
    bool m_active = false;
    bool m_resizable = false;
    bool m_watchFullScreen = false;
    uint32_t m_alpha = 255;
    int32_t m_repaints = 0;
    int32_t m_layoutUpdates = 0;
    int32_t m_eventPreparations = 0;
    CToolTipManager m_toolTips;
    CTipManager m_tipManager;
    CTipHost m_tipHost;
    lumora::StandInProducer m_producer;
};

}  // namespace kiv
