#pragma once
// Event interfaces of the layout framework's views and controls. Handlers receive the control
// (or view) that fired, borrowed for the call.
#include <cstdint>

#include "platform/sdk/IEvent.h"

namespace KIV {

class IControl;
class IRootView;

class IRootViewEvent : public IEvent {
public:
    virtual void OnQueryClose(IRootView* view, int32_t* answer) = 0;          // 1: write 0 to keep the view
    virtual void OnClose(IRootView* view, int32_t reason) = 0;                // 2
    virtual void OnShow(IRootView* view, int32_t shown) = 0;                  // 3
    virtual void OnActivate(IRootView* view) = 0;                             // 4
    virtual void OnDeactivate(IRootView* view) = 0;                           // 5
    virtual void OnMove(IRootView* view, int32_t x, int32_t y) = 0;           // 6
    virtual void OnSize(IRootView* view, int32_t width, int32_t height) = 0;  // 7
    virtual void OnMouseEnter(IRootView* view) = 0;                           // 8: the window
    virtual void OnMouseLeave(IRootView* view) = 0;                           // 9
    virtual void OnMouseEnterView(IRootView* view) = 0;                       // 10: the view's area
    virtual void OnMouseLeaveView(IRootView* view) = 0;                       // 11
    virtual void OnFullScreenApp(int32_t opened) = 0;  // 12: a full-screen program opened or closed

protected:
    ~IRootViewEvent() = default;
};

// Buttons and other clickables share the shape: click, then pointer enter and leave.
#define KIV_CLICK_EVENT(Name)                             \
    class Name : public IEvent {                          \
    public:                                               \
        virtual void OnClick(IControl* control) = 0;      \
        virtual void OnMouseEnter(IControl* control) = 0; \
        virtual void OnMouseLeave(IControl* control) = 0; \
                                                          \
    protected:                                            \
        ~Name() = default;                                \
    };

KIV_CLICK_EVENT(ITextBtnEvent)
KIV_CLICK_EVENT(IKivImageBtnEvent)
KIV_CLICK_EVENT(IRadioCheckboxButtonEvent)
KIV_CLICK_EVENT(ISimpleHyperLinkEvent)
KIV_CLICK_EVENT(IKivBoxBtnEvent)
#undef KIV_CLICK_EVENT

// Image controls report a double click second.
class IImageExEvent : public IEvent {
public:
    virtual void OnClick(IControl* control) = 0;        // 1
    virtual void OnDoubleClick(IControl* control) = 0;  // 2
    virtual void OnMouseEnter(IControl* control) = 0;   // 3
    virtual void OnMouseLeave(IControl* control) = 0;   // 4

protected:
    ~IImageExEvent() = default;
};

class IImageBtnEvent : public IEvent {
public:
    virtual void OnClick(IControl* control) = 0;
    virtual void OnActivate(IControl* control, int32_t active) = 0;
    virtual void OnMouseEnter(IControl* control) = 0;
    virtual void OnMouseLeave(IControl* control) = 0;

protected:
    ~IImageBtnEvent() = default;
};

// The pointer's arrival comes before the activation it brings (enter, then OnActivate with 1;
// leave, then OnActivate with 0); the hall numbers OnActivate fifth.
class ICheckImageBtnEvent : public IEvent {
public:
    virtual void OnClick(IControl* control) = 0;                     // 1
    virtual void OnChecked(IControl* control) = 0;                   // 2
    virtual void OnUnchecked(IControl* control) = 0;                 // 3
    virtual void OnMouseEnter(IControl* control) = 0;                // 4
    virtual void OnActivate(IControl* control, int32_t active) = 0;  // 5
    virtual void OnMouseLeave(IControl* control) = 0;                // 6

protected:
    ~ICheckImageBtnEvent() = default;
};

class IRichLabelEvent : public IEvent {
public:
    virtual void OnLinkClicked(IControl* label, int32_t linkIndex, const char16_t* linkText) = 0;

protected:
    ~IRichLabelEvent() = default;
};

class INativeEditEvent : public IEvent {
public:
    virtual void OnSetFocus(IControl* edit) = 0;                           // 1
    virtual void OnKillFocus(IControl* edit) = 0;                          // 2
    virtual void OnTextChanged(IControl* edit, const char16_t* text) = 0;  // 3

protected:
    ~INativeEditEvent() = default;
};

class IGameFeelingEditEvent : public IEvent {
public:
    virtual void OnGameFeelingChanged(IControl* edit, const char16_t* text) = 0;

protected:
    ~IGameFeelingEditEvent() = default;
};

// Selection changes of combo boxes, tabs and page hosts.
#define KIV_SELECTION_EVENT(Name)                                       \
    class Name : public IEvent {                                        \
    public:                                                             \
        virtual void OnSelChange(IControl* control, int32_t index) = 0; \
                                                                        \
    protected:                                                          \
        ~Name() = default;                                              \
    };
KIV_SELECTION_EVENT(INativeComboBoxEvent)
#undef KIV_SELECTION_EVENT

// A tab bar: the user picked a tab (byUser 1; 0 when the module selected it).
class IKivTabEvent : public IEvent {
public:
    virtual void OnItemClick(IControl* tab, int32_t index) = 0;                     // 1
    virtual void OnSelChanging(IControl* tab, int32_t index, int32_t* cancel) = 0;  // 2: write 1 to keep the tab
    virtual void OnSelChange(int32_t index, int32_t byUser) = 0;                    // 3

protected:
    ~IKivTabEvent() = default;
};

class ISliderEvent : public IEvent {
public:
    virtual void OnPosChanged(IControl* slider, int32_t pos) = 0;

protected:
    ~ISliderEvent() = default;
};

class IIconBarEvent : public IEvent {
public:
    virtual void OnIconClick(IControl* bar, int32_t index) = 0;
    // word: a second word of the hall's that carries nothing for the module.
    virtual void OnScrollPosChanged(IControl* bar, int32_t word, int32_t pos) = 0;

protected:
    ~IIconBarEvent() = default;
};

class IKivMenuEvent : public IEvent {
public:
    // The item is borrowed for the call.
    virtual void OnMenuItemClick(IControl* menu, IControl* item, const char16_t* itemName) = 0;

protected:
    ~IKivMenuEvent() = default;
};

// indices: the cells the list (re)built, count of them, borrowed for the call.
class IOptimizedListViewtEvent : public IEvent {
public:
    virtual void OnCellClick(IControl* list, int32_t row) = 0;              // 1
    virtual void OnViewUpdated(const int32_t* indices, int32_t count) = 0;  // 2

protected:
    ~IOptimizedListViewtEvent() = default;
};

class ICustomWebBrowserUIEvent : public IEvent {
public:
    // 1: write 1 to *cancel to stop the navigation.
    virtual void OnBeforeNavigate(IControl* browser, const char16_t* address, int32_t* cancel) = 0;
    virtual void OnDocumentComplete(IControl* browser, const char16_t* address) = 0;  // 2

protected:
    ~ICustomWebBrowserUIEvent() = default;
};

class IKivToolTipManagerEvent : public IEvent {
public:
    virtual void OnTipShown(uint32_t tipHandle) = 0;    // 1
    virtual void OnTipClicked(uint32_t tipHandle) = 0;  // 2
    virtual void OnTipHidden(uint32_t tipHandle) = 0;   // 3

protected:
    ~IKivToolTipManagerEvent() = default;
};

}  // namespace KIV
