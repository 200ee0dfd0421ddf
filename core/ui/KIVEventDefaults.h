/*
 * Specializes IDefaultEventImpl once per event interface, giving each handler listed here an empty
 * body. An event travels from its source through the interface's virtual call to the sink's
 * override or, where the sink has none, to the empty body, which returns at once. The classes add
 * no data of their own. Where a handler has an output pointer, the empty body leaves the target as
 * the caller set it, so a sink that has to answer must override that handler. A specialization
 * must be seen before the first use of IDefaultEventImpl for its interface, so a sink's header
 * includes this one first.
 */
#pragma once
// Do-nothing defaults of the layout framework's and the skinned controls' event interfaces, so
// that a listener's sink part (IDefaultEventImpl<E>) overrides only the handlers it needs.
#include "core/framework/IEventImpl.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/KIVEvents.h"

namespace PartialTemplateSpecializationForEvent {

template <>
class IDefaultEventImpl<KIV::IRootViewEvent> : public IEventImpl<KIV::IRootViewEvent> {
public:
    // The answer is not written, so the value the caller stored before the call stands. A window
    // that must state its answer overrides this, as panel_sinks::RootSink does by writing 1
    // through a non-null pointer.
    void OnQueryClose(KIV::IRootView*, int32_t*) override {}
    void OnClose(KIV::IRootView*, int32_t) override {}
    void OnShow(KIV::IRootView*, int32_t) override {}
    void OnActivate(KIV::IRootView*) override {}
    void OnDeactivate(KIV::IRootView*) override {}
    void OnMove(KIV::IRootView*, int32_t, int32_t) override {}
    void OnSize(KIV::IRootView*, int32_t, int32_t) override {}
    void OnMouseEnter(KIV::IRootView*) override {}
    void OnMouseLeave(KIV::IRootView*) override {}
    void OnMouseEnterView(KIV::IRootView*) override {}
    void OnMouseLeaveView(KIV::IRootView*) override {}
    // No view is passed, so a sink on several root views can't tell from the arguments which one
    // reported.
    void OnFullScreenApp(int32_t) override {}
};

// One use expands to a complete specialization for E. The three signatures must match virtual
// functions E brings in, since override turns a mismatch into a compile error. An interface with
// further handlers needs a class written out, as IImageExEvent does for OnDoubleClick.
#define IDENTO_CLICK_EVENT_DEFAULTS(E)                  \
    template <>                                         \
    class IDefaultEventImpl<E> : public IEventImpl<E> { \
    public:                                             \
        void OnClick(KIV::IControl*) override {}        \
        void OnMouseEnter(KIV::IControl*) override {}   \
        void OnMouseLeave(KIV::IControl*) override {}   \
    };
// No semicolon follows a use, as the expansion already ends in one. These interfaces share one
// OnClick signature, so a class deriving from two of the defaults would answer both with a single
// override. Separate sink classes, such as LinkSink and ButtonSink in panel_sinks, keep the
// sources apart.
IDENTO_CLICK_EVENT_DEFAULTS(KIV::ITextBtnEvent)
IDENTO_CLICK_EVENT_DEFAULTS(KIV::IKivImageBtnEvent)
IDENTO_CLICK_EVENT_DEFAULTS(KIV::IRadioCheckboxButtonEvent)
IDENTO_CLICK_EVENT_DEFAULTS(KIV::ISimpleHyperLinkEvent)
IDENTO_CLICK_EVENT_DEFAULTS(KIV::IKivBoxBtnEvent)
#undef IDENTO_CLICK_EVENT_DEFAULTS

template <>
class IDefaultEventImpl<KIV::IImageExEvent> : public IEventImpl<KIV::IImageExEvent> {
public:
    void OnClick(KIV::IControl*) override {}
    void OnDoubleClick(KIV::IControl*) override {}
    void OnMouseEnter(KIV::IControl*) override {}
    void OnMouseLeave(KIV::IControl*) override {}
};

template <>
class IDefaultEventImpl<KIV::IImageBtnEvent> : public IEventImpl<KIV::IImageBtnEvent> {
public:
    void OnClick(KIV::IControl*) override {}
    // Takes a number besides the control, unlike the root view's OnActivate. A sink's version
    // without that number would hide this one instead of replacing it; marking it override makes
    // the compiler refuse it.
    void OnActivate(KIV::IControl*, int32_t) override {}
    void OnMouseEnter(KIV::IControl*) override {}
    void OnMouseLeave(KIV::IControl*) override {}
};

template <>
class IDefaultEventImpl<KIV::ICheckImageBtnEvent> : public IEventImpl<KIV::ICheckImageBtnEvent> {
public:
    void OnClick(KIV::IControl*) override {}
    // The two directions arrive through separate handlers, so a sink that mirrors the check state
    // needs both this one and OnUnchecked.
    void OnChecked(KIV::IControl*) override {}
    void OnUnchecked(KIV::IControl*) override {}
    void OnMouseEnter(KIV::IControl*) override {}
    void OnActivate(KIV::IControl*, int32_t) override {}
    void OnMouseLeave(KIV::IControl*) override {}
};

template <>
class IDefaultEventImpl<KIV::IRichLabelEvent> : public IEventImpl<KIV::IRichLabelEvent> {
public:
    void OnLinkClicked(KIV::IControl*, int32_t, const char16_t*) override {}
};

template <>
class IDefaultEventImpl<KIV::INativeEditEvent> : public IEventImpl<KIV::INativeEditEvent> {
public:
    void OnSetFocus(KIV::IControl*) override {}
    void OnKillFocus(KIV::IControl*) override {}
    void OnTextChanged(KIV::IControl*, const char16_t*) override {}
};

template <>
class IDefaultEventImpl<KIV::IGameFeelingEditEvent> : public IEventImpl<KIV::IGameFeelingEditEvent> {
public:
    void OnGameFeelingChanged(KIV::IControl*, const char16_t*) override {}
};

template <>
class IDefaultEventImpl<KIV::INativeComboBoxEvent> : public IEventImpl<KIV::INativeComboBoxEvent> {
public:
    void OnSelChange(KIV::IControl*, int32_t) override {}
};

template <>
class IDefaultEventImpl<KIV::IKivTabEvent> : public IEventImpl<KIV::IKivTabEvent> {
public:
    void OnItemClick(KIV::IControl*, int32_t) override {}
    // The number behind the last pointer stays as the caller set it.
    void OnSelChanging(KIV::IControl*, int32_t, int32_t*) override {}
    // Two numbers and no control, unlike the combo box's OnSelChange, so an override copied from
    // there does not fit.
    void OnSelChange(int32_t, int32_t) override {}
};

template <>
class IDefaultEventImpl<KIV::ISliderEvent> : public IEventImpl<KIV::ISliderEvent> {
public:
    void OnPosChanged(KIV::IControl*, int32_t) override {}
};

template <>
class IDefaultEventImpl<KIV::IIconBarEvent> : public IEventImpl<KIV::IIconBarEvent> {
public:
    void OnIconClick(KIV::IControl*, int32_t) override {}
    void OnScrollPosChanged(KIV::IControl*, int32_t, int32_t) override {}
};

template <>
class IDefaultEventImpl<KIV::IKivMenuEvent> : public IEventImpl<KIV::IKivMenuEvent> {
public:
    void OnMenuItemClick(KIV::IControl*, KIV::IControl*, const char16_t*) override {}
};

template <>
class IDefaultEventImpl<KIV::IOptimizedListViewtEvent> : public IEventImpl<KIV::IOptimizedListViewtEvent> {
public:
    void OnCellClick(KIV::IControl*, int32_t) override {}
    // Carries no control, unlike OnCellClick, so the arguments don't say which list was updated.
    void OnViewUpdated(const int32_t*, int32_t) override {}
};

template <>
class IDefaultEventImpl<KIV::ICustomWebBrowserUIEvent> : public IEventImpl<KIV::ICustomWebBrowserUIEvent> {
public:
    void OnBeforeNavigate(KIV::IControl*, const char16_t*, int32_t*) override {}
    void OnDocumentComplete(KIV::IControl*, const char16_t*) override {}
};

template <>
class IDefaultEventImpl<KIV::IKivToolTipManagerEvent> : public IEventImpl<KIV::IKivToolTipManagerEvent> {
public:
    // The tip handlers pass a number and no control, so a sink that needs the control has to keep
    // its own mapping.
    void OnTipShown(uint32_t) override {}
    void OnTipClicked(uint32_t) override {}
    void OnTipHidden(uint32_t) override {}
};

// --- Skinned controls -----------------------------------------------------------------------------

template <>
class IDefaultEventImpl<ISkinWndEvent> : public IEventImpl<ISkinWndEvent> {
public:
    void OnCreated(ISkinWindow*) override {}
    void OnClose(ISkinWindow*) override {}
    void OnSize(ISkinWindow*) override {}
    // Draws nothing and leaves the device context untouched.
    void OnPaint(ISkinWindow*, HDC) override {}
    void OnMouseMove(ISkinWindow*, int32_t, int32_t) override {}
    void OnMouseLeave(ISkinWindow*) override {}
    void OnTimer(ISkinWindow*, uint32_t) override {}
};

// The first four handlers match those of ISkinWndEvent in name and signature, so a class deriving
// from both defaults would serve both interfaces with one override of each.
template <>
class IDefaultEventImpl<ISkinDlgEvent> : public IEventImpl<ISkinDlgEvent> {
public:
    void OnCreated(ISkinWindow*) override {}
    void OnClose(ISkinWindow*) override {}
    void OnSize(ISkinWindow*) override {}
    void OnPaint(ISkinWindow*, HDC) override {}
    // As with the root view, the answer keeps the caller's value unless a sink overrides this.
    void OnQueryClose(ISkinWindow*, int32_t*) override {}
    void OnDialogNotification(ISkinWindow*, uint32_t) override {}
    // The one dialog handler without a window argument; a sink shared by several dialogs can't
    // tell them apart here.
    void OnKeyDown(uint32_t) override {}
    void OnAppearanceChanged(ISkinWindow*) override {}
    void OnMoved(ISkinWindow*) override {}
    void OnActivated(ISkinWindow*) override {}
};

// The counterpart for skinned controls: the handlers take ISkinWindow* where the earlier macro has
// KIV::IControl*, so that one can't produce them.
#define IDENTO_SKIN_BUTTON_EVENT_DEFAULTS(E)            \
    template <>                                         \
    class IDefaultEventImpl<E> : public IEventImpl<E> { \
    public:                                             \
        void OnClick(ISkinWindow*) override {}          \
        void OnMouseEnter(ISkinWindow*) override {}     \
        void OnMouseLeave(ISkinWindow*) override {}     \
    };
IDENTO_SKIN_BUTTON_EVENT_DEFAULTS(ISkinButtonEvent)
IDENTO_SKIN_BUTTON_EVENT_DEFAULTS(ISkinCheckBoxEvent)
IDENTO_SKIN_BUTTON_EVENT_DEFAULTS(ISkinLabelEvent)
#undef IDENTO_SKIN_BUTTON_EVENT_DEFAULTS

template <>
class IDefaultEventImpl<ISkinHyperLinkEvent> : public IEventImpl<ISkinHyperLinkEvent> {
public:
    void OnClick(ISkinWindow*) override {}
    void OnMouseEnter(ISkinWindow*) override {}
    void OnMouseLeave(ISkinWindow*) override {}
    // This extra handler keeps the hyperlink out of the button macro. It is separate from OnClick,
    // so overriding OnClick alone does not catch it.
    void OnLinkClick(uint32_t) override {}
};

template <>
class IDefaultEventImpl<ISkinMenuEvent> : public IEventImpl<ISkinMenuEvent> {
public:
    void OnMenuCommand(ISkinMenu*, uint32_t) override {}
};

template <>
class IDefaultEventImpl<ISkinListEvent> : public IEventImpl<ISkinListEvent> {
public:
    void OnItemClick(ISkinList*, int32_t) override {}
    void OnItemDoubleClick(ISkinList*, int32_t) override {}
    // Leaves the item record as the caller prepared it; a sink that supplies row data must
    // override this.
    void OnGetItem(ISkinList*, SkinListItem*) override {}
};

template <>
class IDefaultEventImpl<ISkinADTipEvent> : public IEventImpl<ISkinADTipEvent> {
public:
    void OnTipClosed(ISkinADTip*) override {}
    void OnCloseRequest(ISkinADTip*) override {}
    void OnTipWindowEvent(ISkinADTip*) override {}
    void OnTipPaint(ISkinADTip*, HDC) override {}
};

// Two handler names recur from ICustomWebBrowserUIEvent, but the first argument is IWebBrowserUI*
// here, so one override can't serve both interfaces.
template <>
class IDefaultEventImpl<IWebBrowserUIEvent> : public IEventImpl<IWebBrowserUIEvent> {
public:
    void OnBeforeNavigate(IWebBrowserUI*, const char16_t*, int32_t*) override {}
    void OnDocumentComplete(IWebBrowserUI*, const char16_t*) override {}
    void OnTitleChange(IWebBrowserUI*, const char16_t*) override {}
    void OnWindowClosing(IWebBrowserUI*) override {}
    void OnNewWindow(IWebBrowserUI*, const char16_t*, int32_t*) override {}
    void OnBrowserNotification(IWebBrowserUI*, uint32_t, uint32_t) override {}
};

}  // namespace PartialTemplateSpecializationForEvent
