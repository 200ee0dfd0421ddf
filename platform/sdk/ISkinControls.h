#pragma once
// The hall's skinned controls ("Bantry.dll", and the browser control of "Vantor.dll"), made by
// the user-interface object factory. Each is an object, an event producer of its own event
// interface, and a window once created. Operations in slot order after the object operations.
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"

// Class ids of Bantry.dll.
constexpr const char16_t* kBantryModuleName = u"Bantry.dll";
constexpr uint32_t kSkinButtonClassId = 0x1fff001;
constexpr uint32_t kSkinCheckBoxClassId = 0x1fff002;
constexpr uint32_t kSkinListClassId = 0x1fff003;
constexpr uint32_t kSkinEditClassId = 0x1fff004;
constexpr uint32_t kSkinStaticClassId = 0x1fff008;  // static text (also read-only, multi-line)
constexpr uint32_t kSkinWndClassId = 0x1fff00a;
constexpr uint32_t kSkinDlgClassId = 0x1fff00b;
constexpr uint32_t kSkinMultiListClassId = 0x1fff00d;
constexpr uint32_t kSkinHyperLinkClassId = 0x1fff00e;
constexpr uint32_t kSkinToolTipClassId = 0x1fff011;
constexpr uint32_t kSkinGifPlayerClassId = 0x1fff012;  // picture player (animated pictures play)
constexpr uint32_t kSkinLabelClassId = 0x1fff013;
constexpr uint32_t kSkinMenuClassId = 0x1fff014;
constexpr uint32_t kSkinADTipClassId = 0x1fff017;
constexpr uint32_t kSkinCloseButtonClassId = 0x1fff026;
constexpr uint32_t kSkinVideoWndClassId = 0x1fff027;      // video preview window
constexpr uint32_t kSkinPictureClassId = 0x1fff100;       // still picture from an image file
constexpr uint32_t kSuperTextDisplayClassId = 0x1fff103;  // rich text in the hall's mark-up
// A button showing a picture file; the hall's class id is not known here, so the stand-in has one
// of its own.
constexpr uint32_t kSkinPicButtonClassId = 0x1fff1f0;
// The browser control of Vantor.dll.
constexpr uint32_t kWebBrowserClassId = 0x1000004;

class ISkinWindow : public IObject, public IEventProducer {
public:
    // Makes the window; answers 1 on success. A control is usable only once created.
    virtual int32_t CreateWindowEx(uint32_t style, const RECT& rect, HWND parent, uint32_t controlId) = 0;
    virtual int32_t DestroyWindow() = 0;
    virtual HWND GetHWND() = 0;
    virtual int32_t ShowWindow(int32_t command) = 0;  // 0 hide, 5 show
    virtual int32_t IsWindowVisible() = 0;
    virtual int32_t SetWindowText(const char16_t* text) = 0;
    virtual const char16_t* GetWindowText() = 0;
    virtual int32_t MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual int32_t GetWindowRect(RECT* out) = 0;  // in the parent
    virtual int32_t GetClientRect(RECT* out) = 0;  // origin 0, 0
    virtual int32_t EnableWindow(int32_t enabled) = 0;
    virtual int32_t IsWindowEnabled() = 0;
    virtual void SetFont(HFONT font) = 0;  // borrowed
    virtual HFONT GetFont() = 0;
    virtual void SetIcon(HICON icon) = 0;  // borrowed
    virtual HICON GetIcon() = 0;
    // Images of the states normal, hover, pressed and disabled (borrowed; null keeps none).
    virtual void SetStateImages(HBITMAP normal, HBITMAP hover, HBITMAP pressed, HBITMAP disabled) = 0;
    virtual void SetStateIcons(HICON normal, HICON hover, HICON pressed) = 0;
    virtual void SetBackgroundImage(HBITMAP image, int32_t stretch, int32_t reserved) = 0;
    // One row (17 top, 19 middle, 18 bottom) of a nine-part skin: left, middle and right image.
    virtual void SetSkinRow(uint32_t row, HBITMAP left, HBITMAP middle, HBITMAP right, uint32_t reserved,
                            COLORREF colourKey, uint32_t flag) = 0;
    virtual void BringToTop() = 0;
    // The two parts through which the style manager skins the control (index 0 and 1).
    virtual void* GetStylePart(uint32_t index) = 0;
    virtual void SetToolTipText(const char16_t* text) = 0;
    virtual const char16_t* GetToolTipText() = 0;
    virtual void SetCheck(int32_t checked) = 0;
    virtual int32_t GetCheck() = 0;
    virtual void Invalidate() = 0;
    // A numbered setting of the control (sizes, margins, delays; the control's own meaning).
    virtual void SetOption(uint32_t option, int32_t value) = 0;
    virtual int32_t GetOption(uint32_t option) = 0;
    // Where the control stays when its parent is sized (Bantry's anchor values).
    virtual void SetAnchors(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // The hall's window operation 14 (one value, Bantry's meaning: how the control is laid out).
    virtual void SetLayoutValue14(int32_t value) = 0;

protected:
    ~ISkinWindow() = default;
};

class ISkinDlg : public ISkinWindow {
public:
    virtual void SetExtendedSetting(int32_t on) = 0;
    virtual int32_t GetFrameSetting() = 0;  // the value the dialog reports for its frame
    virtual void SetFrameSettings(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;
    virtual void FinishLayout() = 0;
    // The hall's dialog operations 26 (two values) and 32 (after the layout changed); what they
    // do is Bantry's.
    virtual void SetDialogValues26(int32_t a, int32_t b) = 0;
    virtual void RefreshDialog32() = 0;
    // The hall's dialog operation 37 on show (brings the dialog forward).
    virtual void ShowDialog37() = 0;
    // The smallest and largest sizes the user can drag the dialog to.
    virtual void SetMinTrackSize(int32_t width, int32_t height) = 0;
    virtual void SetMaxTrackSize(int32_t width, int32_t height) = 0;

protected:
    ~ISkinDlg() = default;
};

// A window also takes extended style bits (added to those it has: 0x80 tool window, 0x80000
// layered) and a background colour; its nine-part border is SetSkinRow's. Its window timers come
// back on ISkinWndEvent::OnTimer.
class ISkinWnd : public ISkinWindow {
public:
    virtual void AddExtendedStyle(uint32_t bits) = 0;
    virtual uint32_t GetExtendedStyle() = 0;
    virtual void SetBackgroundColour(COLORREF colour) = 0;
    // Which of the anchor values hold (five flags, Bantry's meaning).
    virtual void SetAnchorFlags(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;
    // A background of three images (left, middle stretched, right) under a kind, with a colour key.
    virtual void SetThreePartBackground(HBITMAP left, HBITMAP middle, HBITMAP right, uint32_t kind,
                                        COLORREF colourKey) = 0;

protected:
    ~ISkinWnd() = default;
};
// Buttons also take the hall's numbered button operations, whose meaning is Bantry's: 9 (an
// image part of four values), 14, 22, 24, 26, 27 (one value each), 28 (two values), and the text
// and background colours of a state (1 normal, 2 hover, 3 disabled) with a flag; a cursor shown
// over the button and an image under a kind and a value (both Bantry's), all borrowed.
class ISkinButton : public ISkinWindow {
public:
    virtual void SetImagePart9(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual void SetButtonValue14(int32_t value) = 0;
    virtual void SetButtonValue22(int32_t value) = 0;
    virtual void SetButtonValue24(int32_t value) = 0;
    virtual void SetButtonValue27(int32_t value) = 0;
    virtual void SetButtonValues28(int32_t a, int32_t b) = 0;
    virtual void SetStateColours(uint32_t state, COLORREF text, COLORREF background, int32_t flag) = 0;
    virtual void SetButtonValue26(int32_t value) = 0;
    virtual void SetButtonCursor(HCURSOR cursor) = 0;
    virtual void SetButtonImage(HBITMAP image, uint32_t kind, int32_t value) = 0;

protected:
    ~ISkinButton() = default;
};
class ISkinCheckBox : public ISkinWindow {
protected:
    ~ISkinCheckBox() = default;
};
// A static text also takes the hall's label operation 22 (two values, Bantry's meaning) and its
// text and background colours with a flag.
class ISkinStatic : public ISkinWindow {
public:
    virtual void SetLabelValues22(int32_t a, int32_t b) = 0;
    virtual void SetTextColours(COLORREF text, COLORREF background, int32_t flag) = 0;

protected:
    ~ISkinStatic() = default;
};
// The label (0x1fff013) takes the static text's operations too.
class ISkinLabel : public ISkinStatic {
protected:
    ~ISkinLabel() = default;
};
// Settings of a label (ISkinWindow::SetOption): its text style bits and its text colour.
constexpr uint32_t kSkinLabelStyleOption = 1;
constexpr uint32_t kSkinLabelTextColourOption = 2;
constexpr uint32_t kSkinLabelBackColourOption = 3;

// A button of the check-box kind (ISkinWindow::SetOption before creation): a click toggles its check.
constexpr uint32_t kSkinButtonKindOption = 23;
constexpr int32_t kSkinButtonCheckBoxKind = 1;

class ISkinEdit : public ISkinWindow {
public:
    // The most characters the user may type (0: no limit); text set by the program is not cut.
    virtual void SetLimitText(uint32_t characters) = 0;
    virtual uint32_t GetLimitText() = 0;
    // The grey text shown while the edit is empty.
    virtual void SetHintText(const char16_t* text) = 0;
    virtual const char16_t* GetHintText() = 0;

protected:
    ~ISkinEdit() = default;
};

// A tooltip window of its own, not a child control: operations by the hall's slot numbers (the
// first four slots are the object operations); slots the module never calls are reserved.
class ISkinToolTip : public IObject {
public:
    virtual void SetFont(HFONT font) = 0;  // 4, borrowed
    // 5: shows text on its own at a screen point, as a balloon over a control.
    virtual int32_t ShowTipAt(const char16_t* text, int32_t x, int32_t y) = 0;
    virtual int32_t HideTip() = 0;  // 6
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
    // 19: makes the tooltip on a parent window; answers 1 on success, 0 when the parent is no window.
    virtual int32_t Create(HWND parent) = 0;
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual void Reserved22() {}
    virtual void Reserved23() {}
    // 24: a numbered setting of the tooltip (the module sets 5 to 0).
    virtual void SetOption(uint32_t option, int32_t value) = 0;
    virtual void Reserved25() {}
    virtual void Reserved26() {}
    virtual void Reserved27() {}
    virtual void Reserved28() {}
    virtual void Reserved29() {}
    virtual void Reserved30() {}
    virtual void Reserved31() {}
    // 32: shows text while the pointer rests on a control (the value and flags are the hall's;
    // the module hands 20 and 0). A second call for the same control replaces its text.
    virtual int32_t AddTool(ISkinWindow* control, const char16_t* text, uint32_t value, uint32_t flags) = 0;

protected:
    ~ISkinToolTip() = default;
};

class ISkinCloseButton : public ISkinButton {
public:
    // The hall's button operation 31: the tooltip that carries the button's tip (borrowed).
    virtual void SetToolTip(ISkinToolTip* toolTip) = 0;
    virtual ISkinToolTip* GetToolTip() = 0;

protected:
    ~ISkinCloseButton() = default;
};

// Plays a picture object of the hall's picture decoder (Tessaly2.dll 0x4009007); a click comes
// back on IGifPlayerEvent. The hall numbers the last three 19, 20 and 21.
class ISkinGifPlayer : public ISkinWindow {
public:
    virtual void SetCursor(HCURSOR cursor) = 0;        // shown over the picture; borrowed
    virtual int32_t SetPicture(IObject* picture) = 0;  // borrowed; null takes it away
    // Starts playing: loops is how many times, -1 for ever; answers 0 without a picture.
    virtual int32_t Play(int32_t loops) = 0;
    // The tip window's fifth event, handed on so that the player steps its frames.
    virtual void OnWindowEvent() = 0;

protected:
    ~ISkinGifPlayer() = default;
};

// A button that shows a picture file (a path from the hall's folder); a click comes back on
// ISkinButtonEvent and then on ISkinPicButtonEvent with its control id.
class ISkinPicButton : public ISkinButton {
public:
    virtual int32_t SetPictureFile(const char16_t* path) = 0;  // 0 for no path

protected:
    ~ISkinPicButton() = default;
};

// A still picture from an image file (the hall numbers the image operation 20).
class ISkinPicture : public ISkinWindow {
public:
    virtual int32_t SetImage(const char16_t* path, int32_t flag) = 0;

protected:
    ~ISkinPicture() = default;
};

// Rich text: its window text is the hall's mark-up; a click on a link element
// "<eNNNN" target ">" text "</e>" comes back on ISuperTextDisplayEvent.
class ISuperTextDisplay : public ISkinWindow {
protected:
    ~ISuperTextDisplay() = default;
};

// The picture of a video device; operations in the hall's order 19, 20, 22, 23.
class ISkinVideoWnd : public ISkinWindow {
public:
    virtual void Setup(int32_t a, int32_t b) = 0;               // the set-up call, before creation
    virtual void SetFrame(void* picture) = 0;                   // a frame of the device (borrowed)
    virtual int32_t SetDefaultImage(const char16_t* path) = 0;  // shown while there is no frame
    virtual void StartShow() = 0;
    virtual void StopShow() = 0;

protected:
    ~ISkinVideoWnd() = default;
};

class ISkinHyperLink : public ISkinWindow {
public:
    virtual void SetLinkAddress(const char16_t* address) = 0;
    virtual const char16_t* GetLinkAddress() = 0;
    // The hall's link operation 23 (two values, Bantry's meaning) and the link's text colour in
    // its normal, hover and visited states.
    virtual void SetLinkValues23(int32_t a, int32_t b) = 0;
    virtual void SetLinkColours(COLORREF normal, COLORREF hover, COLORREF visited) = 0;

protected:
    ~ISkinHyperLink() = default;
};

class ISkinMenu : public ISkinWindow {
public:
    virtual int32_t AppendItem(uint32_t commandId, const char16_t* text, uint32_t flags) = 0;
    virtual int32_t GetItemCount() = 0;
    // Shows the menu at a screen point (flags: Bantry's placement word, 0 by default); the chosen
    // item comes back on ISkinMenuEvent.
    virtual int32_t TrackPopup(uint32_t flags, int32_t x, int32_t y) = 0;
    // Items whose command id the menu gives: clear them all, append a text item answering its
    // id (0 when it was not appended), append a separator, gray an item (1) or enable it (0).
    virtual void RemoveAllItems() = 0;
    virtual uint32_t AppendTextItem(const char16_t* text, uint32_t flags) = 0;
    virtual void AppendSeparator() = 0;
    virtual void GrayItem(uint32_t commandId, int32_t gray) = 0;
    // The hall's menu operation 44 (five values, Bantry's meaning: margins and item height).
    virtual void SetMenuValues44(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;

protected:
    ~ISkinMenu() = default;
};

class IContextMenuSupport;

// A list also runs owner-drawn: it holds only a number of rows and asks its sinks for each row it
// draws (ISkinListEvent::OnGetItem), with a renderer, colours and a data word per row. Its numbered
// settings are SetOption (one value) and SetListValues (the hall's operations of two or three
// values, 38 and 39); what they mean is Bantry's.
class ISkinList : public ISkinWindow {
public:
    virtual int32_t InsertItem(int32_t index, const char16_t* text) = 0;  // -1 appends; answers the index
    virtual int32_t SetItemText(int32_t index, int32_t column, const char16_t* text) = 0;
    virtual const char16_t* GetItemText(int32_t index, int32_t column) = 0;
    virtual int32_t GetItemCount() = 0;
    virtual int32_t DeleteAllItems() = 0;
    virtual void SetListValues(uint32_t operation, int32_t a, int32_t b, int32_t c) = 0;
    virtual void SetListColours(COLORREF a, COLORREF b, COLORREF c) = 0;
    // The columns as "title,width" pairs separated by ";" ("A,1000": one column).
    virtual void SetColumns(const char16_t* columnText) = 0;
    virtual void SetItemCount(int32_t count) = 0;  // owner-drawn rows
    virtual void SetRedraw(int32_t redraw) = 0;
    virtual void InvalidateRect(const RECT* rect) = 0;
    virtual void SetAnchors(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // 55: the object that draws a row's cell (borrowed; null: the list's own drawing).
    virtual void SetItemRenderer(int32_t row, int32_t column, IObject* renderer) = 0;
    virtual void SetItemColours(int32_t row, COLORREF normal, COLORREF selected) = 0;
    virtual void SetItemData(int32_t row, const void* data) = 0;
    // Asked to fill the menu of a right-clicked row and told the command chosen (borrowed).
    virtual void SetContextMenuSupport(IContextMenuSupport* support) = 0;
    // The images rows show (borrowed), and the image of a row's cell by its index in them (-1: none).
    virtual void SetImageList(HIMAGELIST images) = 0;
    virtual void SetItemImage(int32_t row, int32_t column, int32_t imageIndex) = 0;

protected:
    ~ISkinList() = default;
};

// A tip window of its own that shows for a while in a screen corner (the AD tip); its content is
// built in the window it hands out. Operations by the hall's slot numbers (show and place sit where
// a skinned window has them); slots the module never calls are reserved.
class ISkinADTip : public IObject, public IEventProducer {
public:
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual int32_t ShowWindow() = 0;  // 7: shows the tip and starts its display time
    // 8: closes the tip; OnTipClosed follows (a handler may release the tip while it runs).
    virtual int32_t CloseTip() = 0;
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    virtual int32_t MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) = 0;  // 11, screen
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    // 19: makes the tip window of that size; non-zero on success, 0 when no window can be made.
    virtual int32_t CreateTip(int32_t width, int32_t height) = 0;
    virtual void SetUpTip() = 0;       // 20, right after creation (the hall's own meaning)
    virtual int32_t DestroyTip() = 0;  // 21
    virtual void Reserved22() {}
    // 23: one row (17 top, 19 middle, 18 bottom) of the tip's nine-part frame, where a skinned
    // window has it: left, middle and right image (borrowed).
    virtual void SetSkinRow(uint32_t row, HBITMAP left, HBITMAP middle, HBITMAP right, uint32_t reserved,
                            COLORREF colourKey, uint32_t flag) = 0;
    virtual void SetTipValue(int32_t value) = 0;  // 24, right after creation (the hall's own meaning)
    // 25: the two parts through which the style manager skins the tip, as for a skinned window.
    virtual void* GetStylePart(uint32_t index) = 0;
    virtual HWND GetContentWindow() = 0;  // 26: the window the content is built in
    // 27: how long a shown tip stays; once it is over the tip closes itself (OnTipClosed follows).
    virtual void SetDisplayTime(uint32_t milliseconds) = 0;
    virtual int32_t GetWidth() = 0;   // 28
    virtual int32_t GetHeight() = 0;  // 29

protected:
    ~ISkinADTip() = default;
};

// The hall's multi-list: pages, each a caption over one control; a page index of 0xFFFF refreshes
// every page. Its page headers report on ISkinMultiListEvent.
class ISkinMultiList : public ISkinWindow {
public:
    virtual int32_t AddPage(const char16_t* caption) = 0;  // answers the new page's index
    // Puts the control (borrowed) on the page under an id; false for a page it lacks.
    virtual bool AttachControl(int32_t page, uint32_t id, ISkinWindow* control, int32_t flag) = 0;
    virtual void SetPageCaption(int32_t page, const char16_t* caption) = 0;
    virtual const char16_t* GetPageCaption(int32_t page) = 0;
    virtual void RefreshPage(int32_t page) = 0;
    virtual int32_t GetPageCount() = 0;  // the hall's operation 28
    // The hall's operations 23 and 27 (one value each, Bantry's meaning).
    virtual void SetListValue23(int32_t value) = 0;
    virtual void SetListValue27(int32_t value) = 0;
    // 29: the rectangle of the header of the page the pointer is over, in the list's client area.
    virtual void GetHeaderRect(RECT* out) = 0;

protected:
    ~ISkinMultiList() = default;
};
constexpr int32_t kAllPages = 0xFFFF;

class IWebBrowserUI : public ISkinWindow {
public:
    virtual int32_t Navigate(const char16_t* address) = 0;
    virtual const char16_t* GetLocation() = 0;

protected:
    ~IWebBrowserUI() = default;
};

// --- Events ---------------------------------------------------------------------------------------

class ISkinWindowEvent : public IEvent {
public:
    virtual void OnCreated(ISkinWindow* window) = 0;
    virtual void OnClose(ISkinWindow* window) = 0;
    virtual void OnSize(ISkinWindow* window) = 0;
    virtual void OnPaint(ISkinWindow* window, HDC dc) = 0;

protected:
    ~ISkinWindowEvent() = default;
};
class ISkinDlgEvent : public ISkinWindowEvent {
public:
    // The user asks to close the dialog; write 1 to *answer to keep it (hide instead of destroy).
    virtual void OnQueryClose(ISkinWindow* dialog, int32_t* answer) = 0;
    // The dialog's own notification, fired after OnQueryClose, with the dialog's value.
    virtual void OnDialogNotification(ISkinWindow* dialog, uint32_t value) = 0;
    // A key went down while the dialog had the focus (virtual-key code).
    virtual void OnKeyDown(uint32_t key) = 0;
    // The hall's skin changed; the dialog was moved; a dialog was activated.
    virtual void OnAppearanceChanged(ISkinWindow* dialog) = 0;
    virtual void OnMoved(ISkinWindow* dialog) = 0;
    virtual void OnActivated(ISkinWindow* dialog) = 0;

protected:
    ~ISkinDlgEvent() = default;
};
// The multi-list's page headers: each event carries two values, the second a flag; the layout
// carries four values and the list's scroll offset.
class ISkinMultiListEvent : public IEvent {
public:
    virtual void OnHeaderLayout(int32_t a, int32_t b, int32_t c, int32_t d, int32_t offset) = 0;
    virtual void OnHeaderHover(int32_t value, int32_t flag) = 0;
    virtual void OnHeaderLeave(int32_t value, int32_t flag) = 0;
    virtual void OnHeaderSelect(int32_t value, int32_t flag) = 0;
    virtual void OnHeaderExpand(int32_t value, int32_t flag) = 0;

protected:
    ~ISkinMultiListEvent() = default;
};
class ISkinWndEvent : public ISkinWindowEvent {
public:
    virtual void OnMouseMove(ISkinWindow* window, int32_t x, int32_t y) = 0;  // client coordinates
    virtual void OnMouseLeave(ISkinWindow* window) = 0;
    virtual void OnTimer(ISkinWindow* window, uint32_t timerId) = 0;  // a window timer of SetTimer

protected:
    ~ISkinWndEvent() = default;
};

class ISkinButtonEvent : public IEvent {
public:
    virtual void OnClick(ISkinWindow* button) = 0;
    virtual void OnMouseEnter(ISkinWindow* button) = 0;
    virtual void OnMouseLeave(ISkinWindow* button) = 0;

protected:
    ~ISkinButtonEvent() = default;
};
class ISkinCheckBoxEvent : public ISkinButtonEvent {
protected:
    ~ISkinCheckBoxEvent() = default;
};
class ISkinHyperLinkEvent : public ISkinButtonEvent {
public:
    virtual void OnLinkClick(uint32_t controlId) = 0;  // after OnClick, with the link's control id

protected:
    ~ISkinHyperLinkEvent() = default;
};
class ISkinPicButtonEvent : public IEvent {
public:
    virtual void OnClick(uint32_t controlId) = 0;

protected:
    ~ISkinPicButtonEvent() = default;
};
class ISkinLabelEvent : public ISkinButtonEvent {
protected:
    ~ISkinLabelEvent() = default;
};

class ISkinMenuEvent : public IEvent {
public:
    virtual void OnMenuCommand(ISkinMenu* menu, uint32_t commandId) = 0;

protected:
    ~ISkinMenuEvent() = default;
};

// The row an owner-drawn list is about to draw: mask and column, the row at byte 8.
struct SkinListItem {
    uint32_t mask = 0;
    uint32_t column = 0;
    int32_t row = 0;
};

class ISkinListEvent : public IEvent {
public:
    virtual void OnItemClick(ISkinList* list, int32_t index) = 0;
    virtual void OnItemDoubleClick(ISkinList* list, int32_t index) = 0;
    // Fill the row: its renderer, colours and data word, set on the list.
    virtual void OnGetItem(ISkinList* list, SkinListItem* item) = 0;

protected:
    ~ISkinListEvent() = default;
};

// What a right-click on a list row asks: the menu to show (written by the support) and the row.
struct ContextMenuInfo {
    ISkinMenu* menu = nullptr;
    int32_t row = -1;
};
class IContextMenuSupport {
public:
    virtual int32_t OnPrepareContextMenu(ISkinMenu* menu, ContextMenuInfo* info) = 0;
    virtual void OnContextMenuCommand(uint32_t commandId, int32_t x) = 0;

protected:
    ~IContextMenuSupport() = default;
};

class IGifPlayerEvent : public IEvent {
public:
    virtual void OnClick(ISkinGifPlayer* player) = 0;

protected:
    ~IGifPlayerEvent() = default;
};

class ISuperTextDisplayEvent : public IEvent {
public:
    // kind is the element's four digits (1 for a link), target what stands before its ">".
    virtual void OnLinkClicked(ISuperTextDisplay* display, uint32_t kind, const char16_t* target) = 0;

protected:
    ~ISuperTextDisplayEvent() = default;
};

// The AD tip's events by the hall's numbers; the tip touches nothing of itself after OnTipClosed.
class ISkinADTipEvent : public IEvent {
public:
    virtual void Reserved1() {}
    virtual void OnTipClosed(ISkinADTip* tip) = 0;  // 2: closed by CloseTip or when its time ran out
    virtual void Reserved3() {}
    virtual void OnCloseRequest(ISkinADTip* tip) = 0;  // 4: the user asks to close it
    // 5: the tip's own window event, which pictures in the content step their frames by.
    virtual void OnTipWindowEvent(ISkinADTip* tip) = 0;
    virtual void OnTipPaint(ISkinADTip* tip, HDC dc) = 0;  // 6

protected:
    ~ISkinADTipEvent() = default;
};

class IWebBrowserUIEvent : public IEvent {
public:
    // Write 1 to *cancel to stop the navigation.
    virtual void OnBeforeNavigate(IWebBrowserUI* browser, const char16_t* address, int32_t* cancel) = 0;
    virtual void OnDocumentComplete(IWebBrowserUI* browser, const char16_t* address) = 0;
    virtual void OnTitleChange(IWebBrowserUI* browser, const char16_t* title) = 0;
    virtual void OnWindowClosing(IWebBrowserUI* browser) = 0;
    // The page asks to open an address in a new window; write non-zero to *handled when it was
    // taken care of, else the browser opens nothing.
    virtual void OnNewWindow(IWebBrowserUI* browser, const char16_t* address, int32_t* handled) = 0;
    // The browser's own notification with its two values (its last event).
    virtual void OnBrowserNotification(IWebBrowserUI* browser, uint32_t a, uint32_t b) = 0;

protected:
    ~IWebBrowserUIEvent() = default;
};
