#pragma once
// A root view of the layout framework: a window whose control tree was loaded from a layout
// file. The hall calls its operations by slot number, so they are declared in slot order; the
// sink operations come first.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/KIVControl.h"

namespace KIV {

// A tooltip of the tooltip manager: flags (word 0), show delay and width, the text.
struct ToolTipInfo {
    uint32_t flags = 0;
    uint32_t delay = 0;
    uint32_t width = 0;
    char16_t text[256] = {};
};

struct BubbleTipInfo;  // platform/sdk/IBubbleTipManager.h

// Tooltips attached to controls of one root view, and bubble tips registered by handle (a tip
// window of its own that the manager shows for its duration and hides); fires
// IKivToolTipManagerEvent. Slots count from IEventProducer's five.
class IKivToolTipManager : public IEventProducer {
public:
    virtual void PrepareToolTip(ToolTipInfo* info) = 0;                             // 5: fills the defaults
    virtual int32_t AttachToolTip(IControl* control, const ToolTipInfo& info) = 0;  // 6: answers the id (> 0)
    virtual int32_t UpdateToolTip(int32_t id, const ToolTipInfo& info) = 0;         // 7
    virtual int32_t RemoveToolTip(int32_t id) = 0;                                  // 8
    virtual int32_t ShowBubble(IControl* control, const char16_t* text,
                               uint32_t milliseconds) = 0;  // 9: answers a tip handle
    virtual int32_t HideBubble(uint32_t tipHandle) = 0;     // 10
    virtual void Reserved11() {}
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    virtual void InitBubbleTip(BubbleTipInfo* info) = 0;  // 19: the manager's defaults
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual void Reserved22() {}
    virtual void Reserved23() {}
    // 24: registers a bubble (hidden until shown); answers its tip handle, -1 when refused.
    virtual int32_t AddBubbleTip(const BubbleTipInfo& info) = 0;
    virtual int32_t RemoveBubbleTip(int32_t tipHandle) = 0;  // 25: without OnTipHidden
    virtual void Reserved26() {}
    virtual void Reserved27() {}
    virtual int32_t MoveBubbleTip(int32_t x, int32_t y, int32_t tipHandle) = 0;  // 28: the point it shows at
    virtual void Reserved29() {}
    virtual void Reserved30() {}
    virtual void Reserved31() {}
    virtual void Reserved32() {}
    virtual void Reserved33() {}
    virtual int32_t ShowBubbleTip(int32_t tipHandle) = 0;  // 34: for the record's show duration
    virtual void Reserved35() {}
    virtual void Reserved36() {}
    // 37: hides and forgets the bubble, then OnTipHidden; flag is the hall's (1: hide at once).
    virtual int32_t HideBubbleTip(int32_t tipHandle, int32_t flag) = 0;
    virtual void Reserved38() {}
    virtual void Reserved39() {}
    virtual void Reserved40() {}
    virtual void Reserved41() {}
    // 42 and 44: the control's hover tip holds back until resumed (the other controls' tips go on).
    virtual void PauseToolTip(IControl* control) = 0;  // 42
    virtual void Reserved43() {}
    virtual void ResumeToolTip(IControl* control) = 0;  // 44

protected:
    ~IKivToolTipManager() = default;
};

// The view's tip manager: pauses and resumes its tips, holds the tooltip manager, and shows a
// short tip at a control (a form's complaint about a field: the point is relative to the control,
// style the hall's tip style bits).
class IKivTipManager {
public:
    virtual void Pause() = 0;        // 0
    virtual void Resume() = 0;       // 1
    virtual int32_t IsPaused() = 0;  // 2
    virtual void Reserved3() {}
    // 4: 1 when shown; a later tip at any control replaces it.
    virtual int32_t ShowTip(IControl* control, int32_t x, int32_t y, const char16_t* text, uint32_t style) = 0;
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    virtual void Reserved11() {}
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    virtual void Reserved19() {}
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual void Reserved22() {}
    virtual void Reserved23() {}
    virtual void Reserved24() {}
    virtual void Reserved25() {}
    virtual IKivToolTipManager* GetToolTipManager() = 0;  // 26
    virtual void Reserved27() {}
    // 28 and 30: the tips of one control hold back until resumed (Pause holds back every tip).
    virtual void PauseControlTip(IControl* control) = 0;  // 28
    virtual void Reserved29() {}
    virtual void ResumeControlTip(IControl* control) = 0;  // 30

protected:
    ~IKivTipManager() = default;
};

class IRootView {
public:
    virtual void AddEventSink(IEvent* sink, uint32_t cookie) = 0;                      // 0: IRootViewEvent
    virtual void RemoveEventSink(IEvent* sink) = 0;                                    // 1
    virtual void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) = 0;  // 2
    virtual void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) = 0;                // 3
    virtual const char16_t* GetName() = 0;                                             // 4
    virtual const char16_t* GetLayoutPath() = 0;                                       // 5
    virtual IControl* GetRootControl() = 0;                                            // 6
    virtual int32_t CreateViewWindow(HWND parent) = 0;                                 // 7: non-zero on success
    virtual void ShowView(int32_t command) = 0;                                        // 8: 5 show, 9 restore
    virtual void HideView() = 0;                                                       // 9
    virtual IControl* FindControl(const char16_t* name) = 0;                           // 10: borrowed
    virtual boost::shared_ptr<IControl> FindControlRef(const char16_t* name) = 0;      // 11: counted
    virtual int32_t IsViewVisible() = 0;                                               // 12
    virtual int32_t GetViewRect(RECT* out) = 0;                                        // 13: screen rectangle
    virtual void SetViewSize(int32_t width, int32_t height) = 0;                       // 14
    virtual void SetTitle(const char16_t* title) = 0;                                  // 15
    virtual const char16_t* GetTitle() = 0;                                            // 16
    virtual void SetTopMost(int32_t on) = 0;                                           // 17
    virtual void UpdateLayout() = 0;                                                   // 18: after a show
    virtual void Invalidate() = 0;                                                     // 19
    virtual int32_t IsWindowCreated() = 0;                                             // 20
    virtual HWND GetParentWindow() = 0;                                                // 21
    virtual IKivTipManager* GetTipManager() = 0;                                       // 22
    virtual HWND GetHWND() = 0;                                                        // 23
    virtual IKivToolTipManager* GetToolTipManager() = 0;                               // 24
    virtual void MoveView(int32_t x, int32_t y, int32_t width, int32_t height) = 0;    // 25
    virtual int32_t IsClosed() = 0;                                                    // 26
    virtual int32_t IsActive() = 0;                                                    // 27
    virtual HWND GetNativeWindow() = 0;                                                // 28: the same window
    virtual void SetAlpha(uint32_t alpha) = 0;                                         // 29
    virtual uint32_t GetAlpha() = 0;                                                   // 30
    virtual int32_t WatchFullScreenApps(int32_t on) = 0;                               // 31: OnFullScreenApp
    virtual void SetParentWindow(HWND parent) = 0;                                     // 32
    virtual void CenterInParent() = 0;                                                 // 33
    virtual int32_t GetClientRect(RECT* out) = 0;                                      // 34
    virtual int32_t IsMinimized() = 0;                                                 // 35
    // 36: asks the sinks (OnQueryClose), then closes (OnClose) unless one refused; 1 when closed.
    virtual int32_t CloseView(int32_t reason) = 0;
    virtual void BringToFront() = 0;            // 37: activates the window
    virtual void SetResizable(int32_t on) = 0;  // 38
    virtual void DestroyView() = 0;             // 39: closes without asking
    // 40: the tip's rectangle in screen coordinates (a bubble tip is placed by it)
    virtual int32_t GetTipRect(RECT* out) = 0;
    virtual void Reserved41() {}
    virtual void Reserved42() {}
    virtual void Reserved43() {}
    virtual void Reserved44() {}
    virtual void Reserved45() {}
    virtual void Reserved46() {}
    virtual void Reserved47() {}
    virtual void Reserved48() {}
    virtual void Reserved49() {}
    // 50: readies the view's notices (OnFullScreenApp and the others) before a sink subscribes.
    virtual void PrepareEventSinks() = 0;

protected:
    ~IRootView() = default;
};

}  // namespace KIV
