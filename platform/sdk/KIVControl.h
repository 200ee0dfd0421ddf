#pragma once
// The controls of the hall's layout framework (namespace KIV) as the module sees them. Every
// control gives an event producer of its own event interface (KIVEvents.h); sinks of another
// event interface are ignored. Typed interfaces derive virtually from IControl, so a control found by
// name is turned into its kind with GetInterface<T>() (null when it is of another kind).
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEventProducer.h"

// The automation object a web page's scripts call (platform/ole32/OleAuto.h).
class IDispatch;
// The script-callable names of the window showing a page (platform/sdk/IIEDispatchHandler.h).
class IIEDispatchHandler;

namespace KIV {

class IRootView;

// An image object of the layout loader, shared by whoever shows it.
class IImage {
public:
    virtual ~IImage() = default;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual const char16_t* GetPath() = 0;
    virtual COLORREF GetColourKey() = 0;
};

// The layout record of a control: 13 words (0 flags, 1 x, 2 y, 3 alignment, 4 width, 5 height,
// 6 left padding, 7 top padding, 8 bottom padding, 9 right padding, 10 spacing, 11 minimum width,
// 12 minimum height).
// A fixed width is flag 0x1 of word 0 with the width in word 4: the control keeps that width
// whatever its content asks for.
struct LayoutParam {
    static constexpr int32_t kFixedWidthFlag = 0x1;
    int32_t words[13] = {};

    void SetFixedWidth(int32_t width) {
        words[0] |= kFixedWidthFlag;
        words[4] = width;
    }
    // -1 when the width is not fixed.
    int32_t GetFixedWidth() const { return (words[0] & kFixedWidthFlag) ? words[4] : -1; }
};

// Ids of the typed interfaces for IControl::GetInterface.
enum InterfaceId : uint32_t {
    kIControl = 1,
    kIView,
    kITextBtn,
    kIImageBtn,
    kIKivImageBtn,
    kICheckImageBtn,
    kIRadioCheckboxButton,
    kISimpleHyperLink,
    kILabel,
    kIRichLabel,
    kINativeEdit,
    kINativeComboBox,
    kIImageEx,
    kIMultiImage,
    kIKivBoxBtn,
    kIContainer,
    kIKivTab,
    kIPageHost,
    kIProgressBar,
    kISlider,
    kIOptimizedListView,
    kIWebBrowser,
    kIKivMenu,
    kIIconBar,
    kITransPanel,
};

// The hall calls a control's operations by slot number, so each one sits at the slot the hall
// gives it (1, 2, 3, 7, 8, 9, 12, 14); the others fill the remaining slots.
class IControl {
public:
    virtual const char16_t* GetName() = 0;                  // 0
    virtual void Show(int32_t redraw) = 0;                  // 1: redraw asks for an immediate repaint
    virtual void Hide(int32_t redraw) = 0;                  // 2
    virtual int32_t IsVisible() = 0;                        // 3
    virtual const char16_t* GetKind() = 0;                  // 4: the layout element name
    virtual IControl* GetParent() = 0;                      // 5
    virtual IControl* FindChild(const char16_t* name) = 0;  // 6: at any depth, borrowed
    virtual void Enable(int32_t enabled) = 0;               // 7
    virtual void* GetInterface(uint32_t interfaceId) = 0;   // 8: null when not of that kind
    virtual IEventProducer* GetEventProducer() = 0;         // 9: of its kind's event interface
    virtual uint32_t GetChildCount() = 0;                   // 10
    virtual IControl* GetChild(uint32_t index) = 0;         // 11
    virtual void SetText(const char16_t* text) = 0;         // 12
    virtual const char16_t* GetText() = 0;                  // 13
    virtual int32_t GetRect(RECT* out) = 0;                 // 14: in the parent's client area
    virtual int32_t IsEnabled() = 0;                        // 15
    // 16: a layout attribute's text into buffer; answers its length, 0 when absent.
    virtual int32_t GetAttribute(const char16_t* name, char16_t* buffer, uint32_t capacity) = 0;
    virtual void SetToolTipText(const char16_t* text) = 0;         // 17
    virtual const char16_t* GetToolTipText() = 0;                  // 18
    virtual void SetCheck(int32_t checked) = 0;                    // 19
    virtual int32_t GetCheck() = 0;                                // 20
    virtual void SetRect(const RECT& rect) = 0;                    // 21
    virtual int32_t GetScreenRect(RECT* out) = 0;                  // 22
    virtual int32_t GetLayoutParam(LayoutParam* out) = 0;          // 23
    virtual int32_t SetLayoutParam(const LayoutParam& param) = 0;  // 24
    virtual int32_t Relayout() = 0;                                // 25: 0 when it could not be laid out
    virtual void Invalidate() = 0;                                 // 26: repaint
    virtual void SetStyle(uint32_t style) = 0;                     // 27
    virtual uint32_t GetStyle() = 0;                               // 28
    virtual void SetHoverNotify(int32_t on) = 0;                   // 29: report pointer enter and leave
    virtual int32_t IsHoverNotify() = 0;                           // 30
    virtual void SetImage(boost::shared_ptr<IImage> image) = 0;    // 31
    virtual boost::shared_ptr<IImage> GetImage() = 0;              // 32
    virtual void StartImageAnimation() = 0;                        // 33
    virtual void StopImageAnimation() = 0;                         // 34
    virtual void SetUserData(uintptr_t data) = 0;                  // 35
    virtual uintptr_t GetUserData() = 0;                           // 36
    virtual HWND GetHWND() = 0;                                    // 37: the window of its root view
    virtual IRootView* GetRootView() = 0;                          // 38: the owner

    // Shorthands that take no slot.
    void SetVisible(int32_t visible) { visible ? Show(0) : Hide(0); }
    void SetEnabled(int32_t enabled) { Enable(enabled); }
    void AddEventSink(IEvent* sink, uint32_t cookie) {
        if (IEventProducer* p = GetEventProducer()) p->AddEventSink(sink, cookie);
    }
    void RemoveEventSink(IEvent* sink) {
        if (IEventProducer* p = GetEventProducer()) p->RemoveEventSink(sink);
    }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) {
        if (IEventProducer* p = GetEventProducer()) p->AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) {
        if (IEventProducer* p = GetEventProducer()) p->RemoveWeakEventSink(sink);
    }

    template <class T>
    T* GetInterface() {
        return static_cast<T*>(GetInterface(T::kInterfaceId));
    }

protected:
    ~IControl() = default;
};

#define KIV_TYPED_INTERFACE(Name) static constexpr uint32_t kInterfaceId = k##Name;

class IView : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IView) protected : ~IView() = default;
};
class ITextBtn : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(ITextBtn) protected : ~ITextBtn() = default;
};
class IImageBtn : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IImageBtn) protected : ~IImageBtn() = default;
};
class IKivImageBtn : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IKivImageBtn) protected : ~IKivImageBtn() = default;
};
// A button with a checked and an unchecked image. One that is not clickable shows no hand cursor
// and takes no click (hover events still come).
class ICheckImageBtn : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(ICheckImageBtn)
    virtual void SetClickable(int32_t clickable) = 0;
    virtual int32_t IsClickable() = 0;

protected:
    ~ICheckImageBtn() = default;
};
class IRadioCheckboxButton : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IRadioCheckboxButton) protected : ~IRadioCheckboxButton() = default;
};
// A link's text colours (normal and under the pointer) and its state: 1 looks and acts as a link,
// 0 shows plain text that takes no click.
class ISimpleHyperLink : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(ISimpleHyperLink)
    virtual void SetLinkColours(COLORREF normal, COLORREF hover) = 0;
    virtual void SetLinkState(int32_t state) = 0;
    virtual int32_t GetLinkState() = 0;
    // A disabled link is drawn greyed and takes no click, whatever its state.
    virtual void SetLinkEnabled(int32_t enabled) = 0;
    virtual int32_t IsLinkEnabled() = 0;
    // The link's extent: a width of 0 follows the text; the height is fixed.
    virtual void SetLinkSize(int32_t width, int32_t height) = 0;
    // The two name effects of VIP players (a glow and an outline) in their colours; the plain
    // style drops both.
    virtual void SetFirstEffectColour(COLORREF colour) = 0;
    virtual void SetSecondEffectColour(COLORREF colour) = 0;
    virtual void SetPlainStyle() = 0;
    // The text style of the hall's style table (0 the default link style).
    virtual void SetTextStyle(int32_t style) = 0;

protected:
    ~ISimpleHyperLink() = default;
};
class ILabel : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(ILabel) protected : ~ILabel() = default;
};
class IImageEx : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IImageEx) protected : ~IImageEx() = default;
};
class IKivBoxBtn : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IKivBoxBtn) protected : ~IKivBoxBtn() = default;
};
class IContainer : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IContainer) protected : ~IContainer() = default;
};
// A panel that fades its content in or out.
class ITransPanel : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(ITransPanel)
    // Runs a transition of the given length; mode 0 fades from transparent to opaque.
    virtual void StartTransition(int32_t milliseconds, int32_t mode) = 0;
    // Takes a picture of the content to fade; called once after the panel is made.
    virtual void PrepareTransition() = 0;
    // Ends a running transition at once, the content fully shown.
    virtual void StopTransition() = 0;

protected:
    ~ITransPanel() = default;
};

// Controls with a list of items (combo boxes, tabs, page hosts, multi-images, icon bars, menus).
class IItemList : public virtual IControl {
public:
    virtual int32_t AddItem(const char16_t* text) = 0;  // answers the new index
    virtual int32_t GetItemCount() = 0;
    virtual const char16_t* GetItemText(int32_t index) = 0;  // null outside the list
    virtual void ClearItems() = 0;
    virtual int32_t GetCurSel() = 0;               // -1 for none
    virtual int32_t SetCurSel(int32_t index) = 0;  // 0 outside the list

protected:
    ~IItemList() = default;
};
// A combo box whose edit part can be switched off: the box then shows its text but the user can
// neither type in it nor choose an item.
class INativeComboBox : public virtual IItemList {
public:
    KIV_TYPED_INTERFACE(INativeComboBox)
    virtual void EnableEdit(int32_t enabled) = 0;
    virtual int32_t IsEditEnabled() = 0;

protected:
    ~INativeComboBox() = default;
};
// The tab bar (IKivTab) and the page host (IPageHost): KIVListControls.h.
// A row of images chosen from the ones its layout carries (its items), by index. Its width
// follows what it shows: each image is "imagewidth" wide (the layout attribute, 10 by default)
// with the layout's spacing (word 10) between two images, so no image shows in width 0.
class IMultiImage : public virtual IItemList {
public:
    KIV_TYPED_INTERFACE(IMultiImage)
    // Shows the images of the indexes, in order; 0 and nothing changed for a negative count, a
    // null array with a count, or an index outside the items.
    virtual int32_t SetImageIndexes(const int32_t* indexes, int32_t count) = 0;
    virtual int32_t GetShownCount() = 0;
    virtual int32_t GetShownIndex(int32_t position) = 0;  // -1 outside what is shown

protected:
    ~IMultiImage() = default;
};
class ITipHost;
// A horizontal bar of icons, scrolled by whole icons: its first shown position runs from 0 to the
// largest first position (0 when every icon fits its width).
class IIconBar : public virtual IItemList {
public:
    KIV_TYPED_INTERFACE(IIconBar)
    virtual void RemoveAllIcons() = 0;
    // Appends an icon in display order; answers its index.
    virtual int32_t AddIcon(const char16_t* name, const char16_t* imagePath, const char16_t* tipText, uint32_t colour,
                            uint32_t displayValue) = 0;
    virtual int32_t GetFirstPos() = 0;
    virtual void SetFirstPos(int32_t pos) = 0;  // fires IIconBarEvent::OnScrollPosChanged when it moved
    virtual int32_t GetMaxFirstPos() = 0;
    virtual int32_t GetScrollStep() = 0;
    // The width its icons need, at most limit.
    virtual int32_t GetNeededWidth(int32_t limit) = 0;
    virtual void SetTipHost(ITipHost* host) = 0;  // for the icons' tooltips; borrowed

protected:
    ~IIconBar() = default;
};
// A menu's items are its child controls (named in the layout); Popup shows it at a screen point.
class IKivMenu : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IKivMenu)
    virtual int32_t Popup(int32_t x, int32_t y) = 0;

protected:
    ~IKivMenu() = default;
};

// Controls with a position in a range (progress bars, sliders).
class IRangeValue : public virtual IControl {
public:
    virtual void SetRange(int32_t low, int32_t high) = 0;
    virtual void SetPos(int32_t pos) = 0;  // kept inside the range
    virtual int32_t GetPos() = 0;

protected:
    ~IRangeValue() = default;
};
class IProgressBar : public virtual IRangeValue {
public:
    KIV_TYPED_INTERFACE(IProgressBar) protected : ~IProgressBar() = default;
};
class ISlider : public virtual IRangeValue {
public:
    KIV_TYPED_INTERFACE(ISlider) protected : ~ISlider() = default;
};

class INativeEdit : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(INativeEdit)
    virtual void SetLimitText(uint32_t limit) = 0;  // 0: no limit; longer texts are cut
    virtual void SetReadOnly(int32_t readOnly) = 0;
    virtual int32_t IsReadOnly() = 0;
    // The grey text shown while the edit is empty; it is not the edit's text.
    virtual void SetHintText(const char16_t* text) = 0;
    virtual const char16_t* GetHintText() = 0;

protected:
    ~INativeEdit() = default;
};

// A label whose text holds links written <a>text</a>; OnLinkClicked reports their index.
class IRichLabel : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IRichLabel)
    virtual int32_t GetLinkCount() = 0;
    virtual const char16_t* GetLinkText(int32_t index) = 0;  // null outside the list

protected:
    ~IRichLabel() = default;
};

// The optimized list view (IOptimizedListView): KIVListControls.h.

class IWebBrowser : public virtual IControl {
public:
    KIV_TYPED_INTERFACE(IWebBrowser)
    virtual int32_t Navigate(const char16_t* address) = 0;  // 0 when the sink cancelled
    virtual const char16_t* GetLocation() = 0;
    // The object the page's scripts reach as their external object (the hall's operation 14);
    // null takes it away. The browser only borrows it: its owner clears it before it goes.
    virtual void SetExternalObject(IDispatch* object) = 0;
    // The names the page's scripts may call on the window showing it (the hall's operation 18);
    // null takes them away. Borrowed, like the external object.
    virtual void SetDispatchHandler(IIEDispatchHandler* handler) = 0;

protected:
    ~IWebBrowser() = default;
};

#undef KIV_TYPED_INTERFACE

}  // namespace KIV

// Kinds that need more than this file (list view, tab bar, page host, animation).
#include "platform/sdk/KIVListControls.h"
