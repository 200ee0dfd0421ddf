/*
 * Implements the controls that the Kelmar2 catalogue hands out, and lets a caller act on them as a
 * user would. Install registers a creator for each row of kClasses; an object made there joins an
 * interface with a SkinState that records calls, settings and window state. The free functions
 * after the classes reach that state through StateOf, apply their own checks and fire the matching
 * event through its producer. Handlers run inside these calls and may release the control, so the
 * order of steps around a Fire matters. The live count and the set of states are process-wide.
 */
#include "platform/bantry/SkinControls.h"

#include <atomic>
#include <mutex>
#include <set>

#include "platform/crt/WideFormat.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/user32/WindowTimers.h"
#include "platform/user32/Windows.h"

namespace bantry {
namespace {

// Atomic, so that LiveControlCount can read it without the lock that guards g_states.
std::atomic<size_t> g_live{0};
std::mutex g_statesLock;
// Raw pointers, not owners: the constructor and destructor of LiveSkinState keep the set in step
// with the living objects. It is ordered by address, so ControlsUnder gives no creation order.
std::set<SkinState*> g_states;

// The state every stand-in keeps, counted while it lives; its window goes with it.
class LiveSkinState : public SkinState {
public:
    explicit LiveSkinState(uint32_t id) {
        classId = id;
        ++g_live;
        std::lock_guard<std::mutex> guard(g_statesLock);
        g_states.insert(this);
    }
    // The order counts. The alive flag is cleared first for code that kept a copy of it, as Click
    // does, and can then tell that the control is gone. The window is destroyed before the lock is
    // taken, because std::mutex is not recursive and anything that DestroyWindow sets off may
    // still want to call ControlsUnder.
    ~LiveSkinState() override {
        *alive = false;
        if (window) win::DestroyWindow(window);
        --g_live;
        std::lock_guard<std::mutex> guard(g_statesLock);
        g_states.erase(this);
    }
};

// Joins one control interface with the recorded state, so that calls through the interface can be
// read back from SkinState. Text, visibility and position are stored whether or not there is a
// window. Of these the text survives CreateWindowEx, while rectangle and visibility are replaced
// by its arguments. Derived classes add their events through the two hooks at the end.
template <class Interface, class Event>
class SkinControl : public Interface, public LiveSkinState {
public:
    explicit SkinControl(uint32_t id) : LiveSkinState(id) {}

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return classId; }
    // The object is made with new and ends itself here, so neither the interface nor a SkinState
    // pointer to it may be used afterwards.
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    void AddEventSink(IEvent* sink, uint32_t cookie) override { producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { producer.RemoveWeakEventSink(sink); }

    int32_t CreateWindowEx(uint32_t s, const RECT& r, HWND p, uint32_t id) override {
        // Noted before the checks, so that refused calls are on record too.
        Note(crt::Format(u"CreateWindowEx 0x%x %d %d %d %d %u", s, r.left, r.top, r.right, r.bottom, id));
        // One window at a time: a second call returns 0 until DestroyWindow has cleared the
        // handle.
        if (window) return 0;
        // A null parent is accepted, but a handle that is given must name a living window.
        if (p && !win::IsWindow(p)) return 0;
        window = win::CreateWindowExW(0, u"Bantry", text.c_str(), s, r.left, r.top, RectWidth(r), RectHeight(r), p);
        if (!window) return 0;
        // The fields are filled before the hook runs, because a sink told of the creation may ask
        // for the handle or the rectangle at once. A failed creation leaves them as they were, and
        // the call can be repeated.
        style = s;
        parent = p;
        controlId = id;
        rect = r;
        // One style bit decides: 0x50000000 contains 0x10000000, so the control starts visible,
        // while 0x40000000 does not contain it and the control starts hidden. An earlier
        // ShowWindow has no effect on this.
        visible = (s & 0x10000000u) != 0;
        OnCreatedHook();
        return 1;
    }
    int32_t DestroyWindow() override {
        Note(u"DestroyWindow");
        if (!window) return 0;
        // The win:: prefix is needed, as the plain name would call this method again. The handle
        // is cleared afterwards so that the destructor does not destroy the window a second time.
        // Text and options stay, and CreateWindowEx may be called again.
        win::DestroyWindow(window);
        window = nullptr;
        visible = false;
        return 1;
    }
    HWND GetHWND() override { return window; }
    // Returns the visibility from before the call, not success: hiding a shown control gives 1,
    // hiding it again gives 0. Any command but 0 counts as visible.
    int32_t ShowWindow(int32_t command) override {
        Note(crt::Format(u"ShowWindow %d", command));
        const bool was = visible;
        visible = command != 0;
        if (window) win::ShowWindow(window, command);
        return was ? 1 : 0;
    }
    int32_t IsWindowVisible() override { return visible ? 1 : 0; }
    // Null is stored as empty text. Text set before there is a window is handed over by
    // CreateWindowEx.
    int32_t SetWindowText(const char16_t* t) override {
        text = t ? t : u"";
        Note(u"SetWindowText " + text);
        if (window) win::SetWindowTextW(window, text.c_str());
        return 1;
    }
    // Points into the stored string, so it is good until the text is next changed by SetWindowText
    // or TypeText.
    const char16_t* GetWindowText() override { return text.c_str(); }
    int32_t MoveWindow(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Note(crt::Format(u"MoveWindow %d %d %d %d", x, y, w, h));
        // Position and size become edges: MoveWindow(10, 20, 100, 50) stores {10, 20, 110, 70},
        // from which GetClientRect answers {0, 0, 100, 50}.
        rect = RECT{x, y, x + w, y + h};
        if (window) win::MoveWindow(window, x, y, w, h, 1);
        // Runs on each call, even without a window or with an unchanged size, so frames report
        // OnSize then too.
        OnSizeHook();
        return 1;
    }
    int32_t GetWindowRect(RECT* out) override {
        if (!out) return 0;
        *out = rect;
        return 1;
    }
    int32_t GetClientRect(RECT* out) override {
        if (!out) return 0;
        *out = RECT{0, 0, RectWidth(rect), RectHeight(rect)};
        return 1;
    }
    int32_t EnableWindow(int32_t e) override {
        Note(crt::Format(u"EnableWindow %d", e));
        enabled = e != 0;
        return 1;
    }
    int32_t IsWindowEnabled() override { return enabled ? 1 : 0; }
    void SetFont(HFONT f) override {
        Note(u"SetFont");
        font = f;
    }
    HFONT GetFont() override { return font; }
    void SetIcon(HICON i) override {
        Note(u"SetIcon");
        icon = i;
    }
    HICON GetIcon() override { return icon; }
    void SetStateImages(HBITMAP a, HBITMAP b, HBITMAP c, HBITMAP d) override {
        Note(u"SetStateImages");
        images[0] = a, images[1] = b, images[2] = c, images[3] = d;
    }
    void SetStateIcons(HICON a, HICON b, HICON c) override {
        Note(u"SetStateIcons");
        stateIcons[0] = a, stateIcons[1] = b, stateIcons[2] = c;
    }
    void SetBackgroundImage(HBITMAP image, int32_t s, int32_t) override {
        Note(crt::Format(u"SetBackgroundImage %d", s));
        background = image;
    }
    void SetSkinRow(uint32_t row, HBITMAP l, HBITMAP m, HBITMAP r, uint32_t, COLORREF key, uint32_t flag) override {
        Note(crt::Format(u"SetSkinRow %u 0x%x %u", row, key, flag));
        skinRows[row] = {l, m, r};
    }
    void BringToTop() override {
        Note(u"BringToTop");
        if (window) win::SetActiveWindow(window);
    }
    // There are two parts, 0 and 1; a higher index gives null. SkinMenu adds a third.
    void* GetStylePart(uint32_t index) override { return index < 2 ? &styleParts[index] : nullptr; }
    void SetToolTipText(const char16_t* t) override { toolTip = t ? t : u""; }
    const char16_t* GetToolTipText() override { return toolTip.c_str(); }
    void SetCheck(int32_t c) override { checked = c; }
    int32_t GetCheck() override { return checked; }
    void Invalidate() override { ++repaints; }
    void SetOption(uint32_t option, int32_t value) override {
        Note(crt::Format(u"SetOption %u %d", option, value));
        options[option] = value;
    }
    // An option that was never set reads as 0, like one that was set to 0. Code that must tell the
    // two apart looks in the map itself, as Click and StartTimer do.
    int32_t GetOption(uint32_t option) override {
        auto it = options.find(option);
        return it == options.end() ? 0 : it->second;
    }
    void SetAnchors(int32_t l, int32_t t, int32_t r, int32_t b) override {
        Note(crt::Format(u"SetAnchors %d %d %d %d", l, t, r, b));
        anchors = {l, t, r, b};
    }
    void SetLayoutValue14(int32_t value) override { layoutValue14 = value; }

protected:
    // Logs and keeps an operation known by its number. Numbered(28, {3, 4}) notes "Op28 3 4" and
    // stores {3, 4} under 28, replacing the values of an earlier call with that number. The vector
    // is moved only after the loop has read it.
    void Numbered(uint32_t operation, std::vector<int32_t> values) {
        std::u16string line = crt::Format(u"Op%u", operation);
        for (int32_t v : values) line += crt::Format(u" %d", v);
        Note(line);
        numbered[operation] = std::move(values);
    }

    // Called at the end of CreateWindowEx and MoveWindow, when the new state is in place. Plain
    // controls do nothing here.
    virtual void OnCreatedHook() {}
    virtual void OnSizeHook() {}
};

// Dialogs and windows report their creation, size, paint and close.
template <class Interface, class Event>
class SkinFrame : public SkinControl<Interface, Event> {
public:
    using SkinControl<Interface, Event>::SkinControl;

protected:
    // The base class depends on the template arguments, so producer is found only through this->.
    void OnCreatedHook() override { this->producer.Fire(&ISkinWindowEvent::OnCreated, Self()); }
    // CreateWindowEx fills the rectangle directly, so a new frame reports OnCreated but no OnSize
    // until it is moved.
    void OnSizeHook() override { this->producer.Fire(&ISkinWindowEvent::OnSize, Self()); }
    // Sinks receive the object as ISkinWindow*, a type that StateOf and the functions built on it
    // accept.
    ISkinWindow* Self() { return static_cast<ISkinWindow*>(this); }
};

// A window's timers come back as OnTimer for as long as its window lives.
class SkinWnd final : public SkinFrame<ISkinWnd, ISkinWndEvent> {
public:
    using SkinFrame::SkinFrame;
    void AddExtendedStyle(uint32_t bits) override {
        Note(crt::Format(u"AddExtendedStyle 0x%x", bits));
        // Bits are added and none is taken away: 0x1 followed by 0x4 gives 0x5.
        extendedStyle |= bits;
    }
    uint32_t GetExtendedStyle() override { return extendedStyle; }
    void SetBackgroundColour(COLORREF colour) override {
        Note(crt::Format(u"SetBackgroundColour 0x%x", colour));
        backgroundColour = colour;
    }
    void SetAnchorFlags(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override {
        anchorFlags = {a, b, c, d, e};
    }
    void SetThreePartBackground(HBITMAP l, HBITMAP m, HBITMAP r, uint32_t kind, COLORREF key) override {
        Note(crt::Format(u"SetThreePartBackground %u 0x%x", kind, key));
        // Uses the same map as SetSkinRow, with kind in place of the row number, so a later call
        // with an equal number replaces the images.
        skinRows[kind] = {l, m, r};
    }

protected:
    void OnCreatedHook() override {
        // Set before OnCreated is fired, so that a sink which starts a timer there already has a
        // receiver for it. The handler holds a bare this; it stays valid because the destructor of
        // LiveSkinState takes the window down with the object.
        win::SetTimerHandler(window, [this](uint32_t id) {
            producer.Fire(&ISkinWndEvent::OnTimer, static_cast<ISkinWindow*>(this), id);
        });
        // The base hook fires OnCreated; without this call the override would silence that event.
        SkinFrame::OnCreatedHook();
    }
};

class SkinDlg final : public SkinFrame<ISkinDlg, ISkinDlgEvent> {
public:
    using SkinFrame::SkinFrame;
    void SetExtendedSetting(int32_t on) override { Note(crt::Format(u"SetExtendedSetting %d", on)); }
    int32_t GetFrameSetting() override { return 4; }
    void SetFrameSettings(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override {
        Note(crt::Format(u"SetFrameSettings %d %d %d %d %d", a, b, c, d, e));
    }
    void FinishLayout() override { Note(u"FinishLayout"); }
    void SetDialogValues26(int32_t a, int32_t b) override { Numbered(26, {a, b}); }
    void RefreshDialog32() override { Numbered(32, {}); }
    void ShowDialog37() override {
        // The operation is recorded even when there is no window to activate.
        Numbered(37, {});
        if (window) win::SetActiveWindow(window);
    }
    void SetMinTrackSize(int32_t width, int32_t height) override { minTrack = {width, height}; }
    void SetMaxTrackSize(int32_t width, int32_t height) override { maxTrack = {width, height}; }
};

// Buttons (the close button too) record the hall's numbered operations and their state colours.
template <class Interface, class Event>
class SkinButtonControl : public SkinControl<Interface, Event> {
public:
    using SkinControl<Interface, Event>::SkinControl;
    void SetImagePart9(int32_t a, int32_t b, int32_t c, int32_t d) override { this->Numbered(9, {a, b, c, d}); }
    void SetButtonValue14(int32_t value) override { this->Numbered(14, {value}); }
    void SetButtonValue22(int32_t value) override { this->Numbered(22, {value}); }
    void SetButtonValue24(int32_t value) override { this->Numbered(24, {value}); }
    void SetButtonValue27(int32_t value) override { this->Numbered(27, {value}); }
    void SetButtonValues28(int32_t a, int32_t b) override { this->Numbered(28, {a, b}); }
    void SetButtonValue26(int32_t value) override { this->Numbered(26, {value}); }
    void SetButtonCursor(HCURSOR c) override {
        this->Note(u"SetButtonCursor");
        this->cursor = c;
    }
    // The image is the normal state's; kind and value are kept in imageKinds.
    void SetButtonImage(HBITMAP image, uint32_t kind, int32_t value) override {
        this->Note(crt::Format(u"SetButtonImage 0x%x %d", kind, value));
        // Slot 0 is also the first image of SetStateImages, so the later of the two calls decides
        // it.
        this->images[0] = image;
        this->imageKind = {kind, value};
    }
    void SetStateColours(uint32_t state, COLORREF text, COLORREF background, int32_t flag) override {
        this->Note(crt::Format(u"SetStateColours %u 0x%x 0x%x %d", state, text, background, flag));
        // One entry per state number, the last call winning. The flag is kept unsigned beside the
        // colours, so -1 reads back as 0xffffffff.
        this->stateColours[state] = {text, background, static_cast<uint32_t>(flag)};
    }
};

// Static texts and labels.
template <class Interface>
class SkinStatic final : public SkinControl<Interface, ISkinLabelEvent> {
public:
    using SkinControl<Interface, ISkinLabelEvent>::SkinControl;
    void SetLabelValues22(int32_t a, int32_t b) override {
        // Each pair is a setting of its own: the label keeps one per first value.
        this->Note(crt::Format(u"Op22 %d %d", a, b));
        // Appended by hand because Numbered would drop the earlier pairs. After (1, 5) and (2, 6)
        // the entry for 22 holds 1, 5, 2, 6, to be read two at a time.
        this->numbered[22].push_back(a);
        this->numbered[22].push_back(b);
    }
    void SetTextColours(COLORREF text, COLORREF background, int32_t flag) override {
        this->Note(crt::Format(u"SetTextColours 0x%x 0x%x %d", text, background, flag));
        // A label has a single set of colours, kept under state 0.
        this->stateColours[0] = {text, background, static_cast<uint32_t>(flag)};
    }
};

class SkinHyperLink final : public SkinControl<ISkinHyperLink, ISkinHyperLinkEvent> {
public:
    using SkinControl::SkinControl;
    // Click passes the control id with OnLinkClick, not this address, so a handler that wants the
    // address has to ask for it with GetLinkAddress.
    void SetLinkAddress(const char16_t* address) override { m_address = address ? address : u""; }
    const char16_t* GetLinkAddress() override { return m_address.c_str(); }
    void SetLinkValues23(int32_t a, int32_t b) override { Numbered(23, {a, b}); }
    void SetLinkColours(COLORREF normal, COLORREF hover, COLORREF visited) override {
        Note(crt::Format(u"SetLinkColours 0x%x 0x%x 0x%x", normal, hover, visited));
        linkColours = {normal, hover, visited};
    }

private:
    std::u16string m_address;
};

class SkinMenu final : public SkinControl<ISkinMenu, ISkinMenuEvent> {
public:
    using SkinControl::SkinControl;
    // The caller picks the id, and items may share one. GrayItem then changes each of them, and
    // ChooseMenuCommand accepts the id as long as one of them is not grayed.
    int32_t AppendItem(uint32_t commandId, const char16_t* itemText, uint32_t flags) override {
        Note(crt::Format(u"AppendItem %u %s 0x%x", commandId, itemText ? itemText : u"", flags));
        menuItems.push_back(MenuItem{commandId, itemText ? itemText : u"", flags, false, false});
        return 1;
    }
    int32_t GetItemCount() override { return static_cast<int32_t>(menuItems.size()); }
    int32_t TrackPopup(uint32_t flags, int32_t x, int32_t y) override {
        Note(crt::Format(u"TrackPopup %u %d %d", flags, x, y));
        // Returns at once instead of waiting for a choice. The flag marks the menu as open, which
        // ChooseMenuCommand requires.
        visible = true;
        return 1;
    }
    void RemoveAllItems() override {
        Note(u"RemoveAllItems");
        menuItems.clear();
    }
    // Ids are never given twice in the menu's life, so a command of an earlier fill matches nothing.
    uint32_t AppendTextItem(const char16_t* itemText, uint32_t flags) override {
        // RemoveAllItems leaves the counter alone: after items 1001 and 1002 are cleared, the next
        // fill starts at 1003.
        const uint32_t id = m_nextId++;
        Note(crt::Format(u"AppendTextItem %u %s 0x%x", id, itemText ? itemText : u"", flags));
        menuItems.push_back(MenuItem{id, itemText ? itemText : u"", flags, false, false});
        return id;
    }
    void AppendSeparator() override {
        Note(u"AppendSeparator");
        // A separator carries id 0 and is known by its flag. Lookups test the flag as well, so an
        // item whose own id is 0 is not mistaken for one.
        menuItems.push_back(MenuItem{0, u"", 0, true, false});
    }
    void GrayItem(uint32_t commandId, int32_t gray) override {
        Note(crt::Format(u"GrayItem %u %d", commandId, gray));
        for (MenuItem& item : menuItems)
            if (!item.separator && item.commandId == commandId) item.grayed = gray != 0;
    }
    void SetMenuValues44(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override {
        Numbered(44, {a, b, c, d, e});
    }
    // The hall's menu has a third style part, for its items.
    void* GetStylePart(uint32_t index) override { return index == 2 ? &m_itemPart : SkinControl::GetStylePart(index); }

private:
    uint32_t m_nextId = 1001;
    // Just its address is used, as the answer for style part 2.
    int m_itemPart = 0;
};

class SkinList final : public SkinControl<ISkinList, ISkinListEvent> {
public:
    using SkinControl::SkinControl;
    int32_t InsertItem(int32_t index, const char16_t* itemText) override {
        std::vector<std::u16string> row{itemText ? itemText : u""};
        // An index outside the list means append. With three rows, -1 and 9 both become 3, and the
        // caller gets 3 back as the place where the row really went.
        if (index < 0 || index > GetItemCount()) index = GetItemCount();
        rows.insert(rows.begin() + index, row);
        return index;
    }
    int32_t SetItemText(int32_t index, int32_t column, const char16_t* itemText) override {
        // Columns 0 to 64 are accepted; the upper limit keeps a stray number from growing the row
        // without bound.
        if (index < 0 || index >= GetItemCount() || column < 0 || column > 64) return 0;
        auto& row = rows[static_cast<size_t>(index)];
        // The row grows just far enough. If it has one column and column 3 is written, it gets
        // four, and columns 1 and 2 hold empty text.
        if (row.size() <= static_cast<size_t>(column)) row.resize(static_cast<size_t>(column) + 1);
        row[static_cast<size_t>(column)] = itemText ? itemText : u"";
        return 1;
    }
    // Null means that the cell does not exist, while a column skipped by SetItemText gives empty
    // text. The pointer lasts until the row is changed or removed.
    const char16_t* GetItemText(int32_t index, int32_t column) override {
        if (index < 0 || index >= GetItemCount() || column < 0) return nullptr;
        const auto& row = rows[static_cast<size_t>(index)];
        return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)].c_str() : nullptr;
    }
    int32_t GetItemCount() override { return static_cast<int32_t>(rows.size()); }
    int32_t DeleteAllItems() override {
        rows.clear();
        return 1;
    }
    void SetListValues(uint32_t operation, int32_t a, int32_t b, int32_t c) override {
        Note(crt::Format(u"SetListValues %u %d %d %d", operation, a, b, c));
        listValues[operation] = {a, b, c};
    }
    void SetListColours(COLORREF a, COLORREF b, COLORREF c) override {
        Note(crt::Format(u"SetListColours 0x%x 0x%x 0x%x", a, b, c));
        listColours = {a, b, c};
    }
    void SetColumns(const char16_t* columnText) override {
        columns = columnText ? columnText : u"";
        Note(u"SetColumns " + columns);
    }
    // Owner-drawn rows carry no text; the rows past the count lose their settings.
    void SetItemCount(int32_t count) override {
        Note(crt::Format(u"SetItemCount %d", count));
        // Rows added here have no columns, so GetItemText gives null for them until SetItemText
        // writes one. A negative count is taken as 0.
        rows.resize(count > 0 ? static_cast<size_t>(count) : 0);
        // The maps are ordered by row number, so lower_bound(count) finds the first entry that no
        // longer has a row. With a count of 3 the entries for rows 3 and up go, and those for 0 to
        // 2 stay.
        renderers.erase(renderers.lower_bound(count), renderers.end());
        itemColours.erase(itemColours.lower_bound(count), itemColours.end());
        itemData.erase(itemData.lower_bound(count), itemData.end());
    }
    void SetRedraw(int32_t value) override {
        Note(crt::Format(u"SetRedraw %d", value));
        redraw = value;
    }
    void InvalidateRect(const RECT* r) override {
        Note(u"InvalidateRect");
        // A null rectangle leaves an entry of zeros, so that the request still counts.
        invalidated.push_back(r ? *r : RECT{});
    }
    void SetAnchors(int32_t l, int32_t t, int32_t r, int32_t b) override {
        Note(crt::Format(u"SetAnchors %d %d %d %d", l, t, r, b));
        anchors = {l, t, r, b};
    }
    void SetImageList(HIMAGELIST images) override { imageList = images; }
    void SetItemImage(int32_t row, int32_t column, int32_t imageIndex) override {
        Note(crt::Format(u"SetItemImage %d %d %d", row, column, imageIndex));
        // Kept per cell and only for a row that exists, so InsertItem or SetItemCount has to come
        // first.
        if (row >= 0 && row < GetItemCount()) itemImages[{row, column}] = imageIndex;
    }
    void SetItemRenderer(int32_t row, int32_t column, IObject* renderer) override {
        Note(crt::Format(u"Op55 %d %d", row, column));
        renderers[row] = renderer;
    }
    void SetItemColours(int32_t row, COLORREF normal, COLORREF selected) override {
        itemColours[row] = {normal, selected};
    }
    void SetItemData(int32_t row, const void* data) override { itemData[row] = data; }
    void SetContextMenuSupport(IContextMenuSupport* support) override {
        Note(u"SetContextMenuSupport");
        // RightClickListRow and ChooseContextCommand call this object directly; setting null makes
        // both of them fail.
        contextMenuSupport = support;
    }
    std::vector<std::vector<std::u16string>> rows;
};

class SkinMultiList final : public SkinControl<ISkinMultiList, ISkinListEvent> {
public:
    using SkinControl::SkinControl;
    int32_t AddPage(const char16_t* caption) override {
        pages.push_back(Page{caption ? caption : u""});
        // The index of the new page, counted from 0, is the number that the other page methods
        // expect.
        return static_cast<int32_t>(pages.size()) - 1;
    }
    bool AttachControl(int32_t page, uint32_t id, ISkinWindow* control, int32_t flag) override {
        Note(crt::Format(u"AttachControl %d %u %d", page, id, flag));
        if (!Has(page)) return false;
        // A page holds one control. Attaching another replaces the control and its id, while the
        // flag goes to the log alone.
        pages[static_cast<size_t>(page)].control = control;
        pages[static_cast<size_t>(page)].id = id;
        return true;
    }
    void SetPageCaption(int32_t page, const char16_t* caption) override {
        if (Has(page)) pages[static_cast<size_t>(page)].caption = caption ? caption : u"";
    }
    const char16_t* GetPageCaption(int32_t page) override {
        return Has(page) ? pages[static_cast<size_t>(page)].caption.c_str() : nullptr;
    }
    void RefreshPage(int32_t page) override {
        // kAllPages refreshes each page. Another negative number turns into a huge size_t that
        // equals no index, so it does nothing, like a number past the end.
        for (size_t i = 0; i < pages.size(); ++i)
            if (page == kAllPages || static_cast<size_t>(page) == i) ++pages[i].refreshes;
    }
    int32_t GetPageCount() override { return static_cast<int32_t>(pages.size()); }
    void SetListValue23(int32_t value) override { Numbered(23, {value}); }
    void SetListValue27(int32_t value) override { Numbered(27, {value}); }
    void GetHeaderRect(RECT* out) override {
        if (out) *out = headerRect;
    }

private:
    // Guards the indexing in the page methods: with two pages, 0 and 1 pass. Callers turn a
    // refusal into false, null or no action.
    bool Has(int32_t page) const { return page >= 0 && static_cast<size_t>(page) < pages.size(); }
};

class SkinEdit final : public SkinControl<ISkinEdit, ISkinButtonEvent> {
public:
    using SkinControl::SkinControl;
    void SetLimitText(uint32_t characters) override {
        Note(crt::Format(u"SetLimitText %u", characters));
        // Applied by TypeText, where 0 means no limit. SetWindowText does not look at it and may
        // store a longer text.
        limitText = characters;
    }
    uint32_t GetLimitText() override { return limitText; }
    void SetHintText(const char16_t* hint) override {
        hintText = hint ? hint : u"";
        Note(u"SetHintText " + hintText);
    }
    const char16_t* GetHintText() override { return hintText.c_str(); }
};

class SkinCloseButton final : public SkinButtonControl<ISkinCloseButton, ISkinButtonEvent> {
public:
    using SkinButtonControl::SkinButtonControl;
    void SetToolTip(ISkinToolTip* tip) override {
        Note(u"SetToolTip");
        toolTipObject = tip;
    }
    ISkinToolTip* GetToolTip() override { return toolTipObject; }
};

class SkinGifPlayer final : public SkinControl<ISkinGifPlayer, IGifPlayerEvent> {
public:
    using SkinControl::SkinControl;
    void SetCursor(HCURSOR c) override {
        Note(u"SetCursor");
        cursor = c;
    }
    int32_t SetPicture(IObject* p) override {
        Note(p ? u"SetPicture" : u"SetPicture none");
        picture = p;
        // There is nothing to play without a picture, so clearing it stops playback, and Play
        // returns 0 until another is set. Exchanging one picture for another leaves playing as it
        // was.
        if (!p) playing = false;
        return 1;
    }
    int32_t Play(int32_t loops) override {
        Note(crt::Format(u"Play %d", loops));
        if (!picture) return 0;
        playLoops = loops;
        playing = true;
        return 1;
    }
    void OnWindowEvent() override { ++windowEvents; }
};

class SkinPicButton final : public SkinButtonControl<ISkinPicButton, ISkinButtonEvent> {
public:
    using SkinButtonControl::SkinButtonControl;
    int32_t SetPictureFile(const char16_t* path) override {
        imagePath = path ? path : u"";
        Note(u"SetPictureFile " + imagePath);
        // The result says only whether a path was given. No file is opened here, so 1 does not
        // mean that the picture exists; null and empty text both give 0.
        return imagePath.empty() ? 0 : 1;
    }
};

class SkinPicture final : public SkinControl<ISkinPicture, ISkinButtonEvent> {
public:
    using SkinControl::SkinControl;
    int32_t SetImage(const char16_t* path, int32_t flag) override {
        imagePath = path ? path : u"";
        Note(crt::Format(u"SetImage %s %d", imagePath.c_str(), flag));
        return imagePath.empty() ? 0 : 1;
    }
};

class SkinVideoWnd final : public SkinControl<ISkinVideoWnd, ISkinWndEvent> {
public:
    using SkinControl::SkinControl;
    void Setup(int32_t a, int32_t b) override { Note(crt::Format(u"Setup %d %d", a, b)); }
    void SetFrame(void* f) override { frame = f; }
    int32_t SetDefaultImage(const char16_t* path) override {
        imagePath = path ? path : u"";
        Note(u"SetDefaultImage " + imagePath);
        return imagePath.empty() ? 0 : 1;
    }
    void StartShow() override {
        Note(u"StartShow");
        // The picture button, the picture and the video window keep their path in the same field,
        // but showing does not depend on it: StartShow sets the flag without a frame or an image.
        playing = true;
    }
    void StopShow() override {
        Note(u"StopShow");
        playing = false;
    }
};

// Not a child control: its own window over a parent, carrying the tips of other controls.
class SkinToolTip final : public ISkinToolTip, public LiveSkinState {
public:
    explicit SkinToolTip(uint32_t id) : LiveSkinState(id) {}

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return classId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    void SetFont(HFONT f) override {
        Note(u"SetFont");
        font = f;
    }
    int32_t ShowTipAt(const char16_t* t, int32_t x, int32_t y) override {
        // The text is stored even if there is no window to show it in; position and visibility
        // change only when the call succeeds.
        text = t ? t : u"";
        Note(crt::Format(u"ShowTipAt %s %d %d", text.c_str(), x, y));
        if (!window) return 0;
        shownAt = POINT{x, y};
        visible = true;
        return 1;
    }
    int32_t HideTip() override {
        Note(u"HideTip");
        visible = false;
        return 1;
    }
    int32_t Create(HWND p) override {
        Note(u"Create");
        // Unlike the CreateWindowEx of the controls, a tip does not accept a null parent. A second
        // call is refused while the first window is there.
        if (window || !p || !win::IsWindow(p)) return 0;
        window = win::CreateWindowExW(0, u"BantryTip", u"", 0x80000000u, 0, 0, 0, 0, p);
        if (!window) return 0;
        parent = p;
        return 1;
    }
    void SetOption(uint32_t option, int32_t value) override {
        Note(crt::Format(u"SetOption %u %d", option, value));
        options[option] = value;
    }
    int32_t AddTool(ISkinWindow* control, const char16_t* t, uint32_t value, uint32_t flags) override {
        const std::u16string tip = t ? t : u"";
        Note(crt::Format(u"AddTool %s %u %u", tip.c_str(), value, flags));
        if (!window || !control) return 0;
        // One tool per control: a second call for the same control replaces its text, value and
        // flags in place, so the list gains no duplicate.
        for (Tool& tool : tools) {
            if (tool.control == control) {
                tool = Tool{control, tip, value, flags};
                return 1;
            }
        }
        tools.push_back(Tool{control, tip, value, flags});
        return 1;
    }
};

// Not a child control either: a window of its own in a screen corner, its content built in it.
// A shown tip with a display time closes itself when the time is over, on the process's timer
// queue (the manual clock in tests); every close reports OnTipClosed once.
bool g_failTipCreate = false;

class SkinADTip final : public ISkinADTip, public LiveSkinState {
public:
    explicit SkinADTip(uint32_t id) : LiveSkinState(id) {}
    // A pending task has captured a bare this, so it must be cancelled before the object goes. The
    // base destructor destroys the window afterwards.
    ~SkinADTip() override { StopTimer(); }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return classId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    void AddEventSink(IEvent* sink, uint32_t cookie) override { producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { producer.RemoveWeakEventSink(sink); }

    int32_t ShowWindow() override {
        Note(u"ShowWindow");
        if (!window) return 0;
        visible = true;
        // Makes the tip reportable again, so that a tip closed and shown a second time fires
        // OnTipClosed a second time.
        m_closed = false;
        win::ShowWindow(window, win::SW_SHOW);
        StartTimer();
        return 1;
    }
    // Also works on a tip that was created but not shown. Repeating it without a ShowWindow in
    // between gives 0 and fires nothing.
    int32_t CloseTip() override {
        Note(u"CloseTip");
        return Close() ? 1 : 0;
    }
    int32_t MoveWindow(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Note(crt::Format(u"MoveWindow %d %d %d %d", x, y, w, h));
        rect = RECT{x, y, x + w, y + h};
        if (window) win::MoveWindow(window, x, y, w, h, 1);
        return 1;
    }
    int32_t CreateTip(int32_t w, int32_t h) override {
        Note(crt::Format(u"CreateTip %d %d", w, h));
        // Refused while a window exists, for a width or height that is not positive, or when
        // SetTipCreateFails has asked for failure. The rectangle stays as it was in each case.
        if (g_failTipCreate || window || w <= 0 || h <= 0) return 0;
        window = win::CreateWindowExW(0, u"BantryADTip", u"", 0x80000000u, 0, 0, w, h, nullptr);
        if (!window) return 0;
        rect = RECT{0, 0, w, h};
        return 1;
    }
    void SetUpTip() override { Note(u"SetUpTip"); }
    int32_t DestroyTip() override {
        Note(u"DestroyTip");
        // Destroying is not closing: the timer is stopped and the window goes, but OnTipClosed is
        // not fired. CreateTip may be called again afterwards.
        StopTimer();
        if (!window) return 0;
        win::DestroyWindow(window);
        window = nullptr;
        visible = false;
        return 1;
    }
    void SetSkinRow(uint32_t row, HBITMAP l, HBITMAP m, HBITMAP r, uint32_t, COLORREF key, uint32_t flag) override {
        Note(crt::Format(u"SetSkinRow %u 0x%x %u", row, key, flag));
        skinRows[row] = {l, m, r};
    }
    void SetTipValue(int32_t value) override {
        Note(crt::Format(u"SetTipValue %d", value));
        options[kTipValueOption] = value;
    }
    void* GetStylePart(uint32_t index) override { return index < 2 ? &styleParts[index] : nullptr; }
    HWND GetContentWindow() override { return window; }
    void SetDisplayTime(uint32_t milliseconds) override {
        Note(crt::Format(u"SetDisplayTime %u", milliseconds));
        options[kDisplayTimeOption] = static_cast<int32_t>(milliseconds);
        // A tip on screen starts counting afresh with the full new time. Setting 0 cancels the
        // countdown and leaves the tip open.
        if (visible) StartTimer();
    }
    int32_t GetWidth() override { return RectWidth(rect); }
    int32_t GetHeight() override { return RectHeight(rect); }

    // Hides the tip and reports it closed, once per showing (or once for a tip never shown).
    bool Close() {
        // The flag starts false and ShowWindow clears it, which allows one report per showing. It
        // is set before the event, so a CloseTip called from inside the handler returns 0 and does
        // not report again.
        if (!window || m_closed) return false;
        m_closed = true;
        visible = false;
        StopTimer();
        // Last: a handler may release this tip.
        producer.Fire(&ISkinADTipEvent::OnTipClosed, static_cast<ISkinADTip*>(this));
        return true;
    }
    bool TimerRunning() const { return m_timer != 0; }

private:
    void StartTimer() {
        // Stopping first leaves one pending task at most, and showing a visible tip again restarts
        // its time.
        StopTimer();
        const auto given = options.find(kDisplayTimeOption);
        const int32_t time = given == options.end() ? 0 : given->second;
        // Without a stored time, or with 0 or less, the tip stays until somebody closes it. With
        // 5000 stored, the task is posted for 5000 milliseconds.
        if (time <= 0) return;
        m_timer = tessaly2::TimerQueue::Instance().Post(static_cast<uint32_t>(time), [this] {
            // The task is already running, so its id is dropped first and StopTimer inside Close
            // finds nothing to cancel. A handler may release the tip during Close, so no member is
            // touched after it.
            m_timer = 0;
            (void)Close();
        });
    }
    void StopTimer() {
        if (m_timer) (void)tessaly2::TimerQueue::Instance().Cancel(m_timer);
        m_timer = 0;
    }

    bool m_closed = false;
    tessaly2::TaskId m_timer = 0;
};

template <class T>
void Register(const char16_t* module, uint32_t classId) {
    // The captured id is what GetClassID later reports. It has to be passed in, since a template
    // such as SkinControl serves several classes and knows no id of its own. The owner argument is
    // not used, and the object lives until Release.
    kelmar2::RegisterClass(module, classId,
                           [classId](IObject*) -> IObject* { return static_cast<IObject*>(new T(classId)); });
}

// Ties a catalogue key to the Register instantiation that builds its class. Register is a plain
// function template, so a function pointer is enough.
struct ClassRow {
    const char16_t* module;
    uint32_t classId;
    void (*registerIt)(const char16_t*, uint32_t);
};

// Install and Uninstall both walk this table, so a class added here is registered and removed
// without further code.
const ClassRow kClasses[] = {
    {u"Bantry.dll", kSkinButtonClassId, &Register<SkinButtonControl<ISkinButton, ISkinButtonEvent>>},
    {u"Bantry.dll", kSkinCheckBoxClassId, &Register<SkinControl<ISkinCheckBox, ISkinCheckBoxEvent>>},
    {u"Bantry.dll", kSkinListClassId, &Register<SkinList>},
    {u"Bantry.dll", kSkinEditClassId, &Register<SkinEdit>},
    {u"Bantry.dll", kSkinStaticClassId, &Register<SkinStatic<ISkinStatic>>},
    {u"Bantry.dll", kSkinWndClassId, &Register<SkinWnd>},
    {u"Bantry.dll", kSkinDlgClassId, &Register<SkinDlg>},
    {u"Bantry.dll", kSkinMultiListClassId, &Register<SkinMultiList>},
    {u"Bantry.dll", kSkinHyperLinkClassId, &Register<SkinHyperLink>},
    {u"Bantry.dll", kSkinToolTipClassId, &Register<SkinToolTip>},
    {u"Bantry.dll", kSkinGifPlayerClassId, &Register<SkinGifPlayer>},
    {u"Bantry.dll", kSkinLabelClassId, &Register<SkinStatic<ISkinLabel>>},
    {u"Bantry.dll", kSkinMenuClassId, &Register<SkinMenu>},
    {u"Bantry.dll", kSkinADTipClassId, &Register<SkinADTip>},
    {u"Bantry.dll", kSkinCloseButtonClassId, &Register<SkinCloseButton>},
    {u"Bantry.dll", kSkinVideoWndClassId, &Register<SkinVideoWnd>},
    {u"Bantry.dll", kSkinPictureClassId, &Register<SkinPicture>},
    {u"Bantry.dll", kSkinPicButtonClassId, &Register<SkinPicButton>},
    {u"Bantry.dll", kSuperTextDisplayClassId, &Register<SkinControl<ISuperTextDisplay, ISuperTextDisplayEvent>>},
};

// Asks for neither a window nor visibility; false means that control is null or carries no
// SkinState, not that no sink was listening. The types in A are deduced from the handler and from
// the arguments, and both must agree exactly, which is why callers cast a dialog to ISkinWindow*
// before passing it.
template <class Event, class... A>
bool FireOn(ISkinWindow* control, void (Event::*handler)(A...), A... args) {
    SkinState* state = StateOf(control);
    if (!state) return false;
    state->producer.Fire(handler, args...);
    return true;
}

}  // namespace

// A cast across the object, from its interface side to its state side, decided at run time. It
// gives null for null and for an object that was not built on SkinState, so callers test the
// result once for both cases.
SkinState* StateOf(IObject* object) { return dynamic_cast<SkinState*>(object); }
SkinState* StateOf(ISkinWindow* window) { return dynamic_cast<SkinState*>(window); }

bool Click(ISkinWindow* control) {
    SkinState* state = StateOf(control);
    // Only what a user could hit is clicked: a control that is hidden, disabled or without a
    // window fires nothing.
    if (!state || !state->window || !state->visible || !state->enabled) return false;
    // A player has a click event of its own and skips both the check mark and the button event.
    if (auto* player = dynamic_cast<ISkinGifPlayer*>(control)) {
        state->producer.Fire(&IGifPlayerEvent::OnClick, player);
        return true;
    }
    // A button acts as a check box when its kind option says so. The mark changes before OnClick,
    // so a handler calling GetCheck reads the new value: 0 becomes 1, anything else becomes 0.
    const auto kind = state->options.find(kSkinButtonKindOption);
    if (dynamic_cast<ISkinCheckBox*>(control) ||
        (kind != state->options.end() && kind->second == kSkinButtonCheckBoxKind))
        state->checked = state->checked ? 0 : 1;
    // Both types are asked for now, because control may no longer exist after the first event.
    const bool link = dynamic_cast<ISkinHyperLink*>(control) != nullptr;
    const bool picButton = dynamic_cast<ISkinPicButton*>(control) != nullptr;
    // A handler may release the control during OnClick, and state would then dangle. The copied
    // pointer keeps the flag itself alive, and the destructor has written false there, so the
    // second event is skipped without touching state.
    const std::shared_ptr<bool> alive = state->alive;
    state->producer.Fire(&ISkinButtonEvent::OnClick, control);
    if (link && *alive) state->producer.Fire(&ISkinHyperLinkEvent::OnLinkClick, state->controlId);
    if (picButton && *alive) state->producer.Fire(&ISkinPicButtonEvent::OnClick, state->controlId);
    return true;
}

// A disabled control still reports the pointer, unlike Click, which needs it enabled.
bool Hover(ISkinWindow* control, bool enter) {
    SkinState* state = StateOf(control);
    if (!state || !state->window || !state->visible) return false;
    state->producer.Fire(enter ? &ISkinButtonEvent::OnMouseEnter : &ISkinButtonEvent::OnMouseLeave, control);
    return true;
}

// True means that the request was delivered, not that the window agreed. The window is not
// destroyed here; that is up to the handlers of OnClose.
bool CloseByUser(ISkinWindow* window) {
    SkinState* state = StateOf(window);
    if (!state || !state->window) return false;
    if (dynamic_cast<ISkinDlg*>(window)) {
        // A dialog asks first; a sink that writes 1 keeps it, hidden, instead of closing it.
        int32_t keep = 0;
        state->producer.Fire(&ISkinDlgEvent::OnQueryClose, window, &keep);
        // The sinks write into one integer, so what the last writer left decides, and any value
        // but 0 keeps the dialog. The answer is stored for callers, since the return value does
        // not show it.
        state->closeAnswer = keep;
        if (keep) {
            // A kept dialog is hidden through its own ShowWindow, so the call is noted and the
            // state agrees. It gets the notification but no OnClose.
            window->ShowWindow(0);
            state->producer.Fire(&ISkinDlgEvent::OnDialogNotification, window, 0u);
            return true;
        }
        state->producer.Fire(&ISkinDlgEvent::OnDialogNotification, window, 0u);
    }
    state->producer.Fire(&ISkinWindowEvent::OnClose, window);
    return true;
}

bool PressKey(ISkinDlg* dialog, uint32_t key) {
    SkinState* state = StateOf(static_cast<ISkinWindow*>(dialog));
    // A window is enough: a hidden dialog still receives the key.
    if (!state || !state->window) return false;
    state->producer.Fire(&ISkinDlgEvent::OnKeyDown, key);
    return true;
}

bool ChangeAppearance(ISkinDlg* dialog) {
    return dialog &&
           FireOn<ISkinDlgEvent>(dialog, &ISkinDlgEvent::OnAppearanceChanged, static_cast<ISkinWindow*>(dialog));
}

bool MoveByUser(ISkinDlg* dialog) {
    return dialog && FireOn<ISkinDlgEvent>(dialog, &ISkinDlgEvent::OnMoved, static_cast<ISkinWindow*>(dialog));
}

bool Activate(ISkinDlg* dialog, ISkinWindow* activated) {
    // The event goes to the sinks of dialog; activated is only its argument and is passed on
    // unchecked.
    return dialog && FireOn<ISkinDlgEvent>(dialog, &ISkinDlgEvent::OnActivated, activated);
}

bool LayOutHeader(ISkinMultiList* list, int32_t a, int32_t b, int32_t c, int32_t d, int32_t offset) {
    return list && FireOn<ISkinMultiListEvent>(list, &ISkinMultiListEvent::OnHeaderLayout, a, b, c, d, offset);
}

bool FireHeaderEvent(ISkinMultiList* list, HeaderEvent event, int32_t value, int32_t flag) {
    if (!list) return false;
    switch (event) {
        case HeaderEvent::kHover:
            return FireOn<ISkinMultiListEvent>(list, &ISkinMultiListEvent::OnHeaderHover, value, flag);
        case HeaderEvent::kLeave:
            return FireOn<ISkinMultiListEvent>(list, &ISkinMultiListEvent::OnHeaderLeave, value, flag);
        case HeaderEvent::kSelect:
            return FireOn<ISkinMultiListEvent>(list, &ISkinMultiListEvent::OnHeaderSelect, value, flag);
        case HeaderEvent::kExpand:
            return FireOn<ISkinMultiListEvent>(list, &ISkinMultiListEvent::OnHeaderExpand, value, flag);
    }
    // Reached only for a value that has no case above.
    return false;
}

bool Paint(ISkinWindow* window, HDC dc) {
    // The sinks draw into the dc given by the caller. The count kept by Invalidate is neither
    // needed nor reset.
    return FireOn<ISkinWindowEvent>(window, &ISkinWindowEvent::OnPaint, window, dc);
}

bool ChooseMenuCommand(ISkinMenu* menu, uint32_t commandId) {
    auto* state = StateOf(static_cast<ISkinWindow*>(menu));
    auto* typed = dynamic_cast<SkinMenu*>(menu);
    if (!state || !typed || !state->visible) return false;
    bool found = false;
    for (const SkinState::MenuItem& item : state->menuItems)
        found = found || (!item.separator && !item.grayed && item.commandId == commandId);
    // A separator, a grayed item or an unknown id is refused, and the menu stays open for another
    // choice.
    if (!found) return false;
    // Closed before the event, so that a handler may open the menu again with TrackPopup and find
    // it still open afterwards.
    state->visible = false;
    state->producer.Fire(&ISkinMenuEvent::OnMenuCommand, menu, commandId);
    return true;
}

bool ClickListItem(ISkinList* list, int32_t index, bool doubleClick) {
    SkinState* state = StateOf(static_cast<ISkinWindow*>(list));
    // Handlers are given only an index that exists at this moment: with three rows, 0 to 2. The
    // list needs no window for it.
    if (!state || !list || index < 0 || index >= list->GetItemCount()) return false;
    state->producer.Fire(doubleClick ? &ISkinListEvent::OnItemDoubleClick : &ISkinListEvent::OnItemClick, list, index);
    return true;
}

bool DrawListRow(ISkinList* list, int32_t row) {
    SkinState* state = StateOf(static_cast<ISkinWindow*>(list));
    if (!state || !list || row < 0 || row >= list->GetItemCount()) return false;
    // Lives for this call alone, so a sink fills it in but must not keep its address. The result
    // is thrown away: true says that the row was asked for, not that a sink answered.
    SkinListItem item;
    item.row = row;
    state->producer.Fire(&ISkinListEvent::OnGetItem, list, &item);
    return true;
}

ISkinMenu* RightClickListRow(ISkinList* list, int32_t row) {
    SkinState* state = StateOf(static_cast<ISkinWindow*>(list));
    if (!state || !state->contextMenuSupport) return nullptr;
    // The support object answers by writing into info, and its return value is ignored. The menu
    // found there goes back to the caller unopened, so TrackPopup is still needed before
    // ChooseMenuCommand works on it.
    ContextMenuInfo info;
    info.row = row;
    (void)state->contextMenuSupport->OnPrepareContextMenu(nullptr, &info);
    return info.menu;
}

bool ChooseContextCommand(ISkinList* list, uint32_t commandId, int32_t x) {
    SkinState* state = StateOf(static_cast<ISkinWindow*>(list));
    if (!state || !state->contextMenuSupport) return false;
    // Goes straight to the support object; neither a menu nor the grayed state of its items is
    // consulted.
    state->contextMenuSupport->OnContextMenuCommand(commandId, x);
    return true;
}

bool MoveMouse(ISkinWindow* window, int32_t x, int32_t y) {
    SkinState* state = StateOf(window);
    if (!state || !state->window || !state->visible) return false;
    state->producer.Fire(&ISkinWndEvent::OnMouseMove, window, x, y);
    return true;
}

bool LeaveMouse(ISkinWindow* window) {
    SkinState* state = StateOf(window);
    // Visibility is not required here, unlike in MoveMouse, so a window hidden while the pointer
    // was over it can still report the leave.
    if (!state || !state->window) return false;
    state->producer.Fire(&ISkinWndEvent::OnMouseLeave, window);
    return true;
}

bool AskToCloseTip(ISkinADTip* tip) {
    SkinState* state = StateOf(tip);
    if (!state || !state->visible) return false;
    // This only asks. The tip stays visible, with its timer running, unless a handler closes it.
    state->producer.Fire(&ISkinADTipEvent::OnCloseRequest, tip);
    return true;
}

bool ExpireTip(ISkinADTip* tip) {
    auto* typed = dynamic_cast<SkinADTip*>(tip);
    // Does at once what the timer would do later, through the same Close, which also cancels the
    // pending task. The test for visibility is stricter than CloseTip, which accepts a tip not yet
    // shown.
    if (!typed || !typed->visible) return false;
    return typed->Close();
}

bool StepTip(ISkinADTip* tip) {
    SkinState* state = StateOf(tip);
    if (!state || !state->window) return false;
    state->producer.Fire(&ISkinADTipEvent::OnTipWindowEvent, tip);
    return true;
}

bool TipTimerRunning(ISkinADTip* tip) {
    auto* typed = dynamic_cast<SkinADTip*>(tip);
    // False for null, and also once the time has run out, the tip was closed or no display time
    // was set.
    return typed && typed->TimerRunning();
}

// Holds for each later CreateTip until it is switched back or Uninstall clears it.
void SetTipCreateFails(bool fails) { g_failTipCreate = fails; }

bool PaintTip(ISkinADTip* tip, HDC dc) {
    SkinState* state = StateOf(tip);
    if (!state || !state->window) return false;
    state->producer.Fire(&ISkinADTipEvent::OnTipPaint, tip, dc);
    return true;
}

bool TypeText(ISkinEdit* edit, const std::u16string& typed) {
    SkinState* state = StateOf(edit);
    if (!state || !state->window || !state->visible || !state->enabled) return false;
    for (char16_t c : typed) {
        // Checked for each unit, so what fits is kept: with a limit of 5 and the text "abc",
        // typing "def" leaves "abcde" and returns false. Lengths are UTF-16 units, and a character
        // outside the basic plane takes two.
        if (state->limitText && state->text.size() >= state->limitText) return false;
        state->text.push_back(c);
        // The window follows after each unit, so it agrees with the stored text even when the
        // limit ends the typing early.
        win::SetWindowTextW(state->window, state->text.c_str());
    }
    return true;
}

// Finds the link numbered index, counted from 0 over the well-formed elements, by scanning the
// text from the start. False means that there are fewer links than that, or that the display is
// hidden or has no window.
bool ClickRichTextLink(ISuperTextDisplay* display, size_t index) {
    SkinState* state = StateOf(display);
    if (!state || !state->window || !state->visible) return false;
    // Elements are "<e" four digits, the target up to ">": "<e0001http://a>text</e>".
    const std::u16string& markup = state->text;
    size_t at = 0;
    for (;;) {
        at = markup.find(u"<e", at);
        // An element needs "<e" and four digits, six units in all. With fewer left there can be no
        // further link, and the digit loop below would run past the end.
        if (at == std::u16string::npos || markup.size() - at < 6) return false;
        uint32_t kind = 0;
        bool digits = true;
        for (size_t i = at + 2; i < at + 6; ++i) {
            const char16_t c = markup[i];
            digits = digits && c >= u'0' && c <= u'9';
            // Builds the number digit by digit: "0012" gives 0, 0, 1, 12. After a unit that is not
            // a digit the value is meaningless, but digits is false by then and it is not used.
            kind = kind * 10 + static_cast<uint32_t>(c - u'0');
        }
        const size_t close = markup.find(u'>', at + 6);
        if (!digits || close == std::u16string::npos) {
            // A broken element does not count as a link. The scan steps over its "<e" alone, so
            // that a proper element starting soon after is still found.
            at += 2;
            continue;
        }
        if (index-- == 0) {
            // For "<e0001abc>" at position 0, close is 9 and the target is the three units from 6
            // on. It is a copy, so it stays good for the handler even if that replaces the
            // display's text.
            const std::u16string target = markup.substr(at + 6, close - at - 6);
            state->producer.Fire(&ISuperTextDisplayEvent::OnLinkClicked, display, kind, target.c_str());
            return true;
        }
        // Continues behind the ">", so a "<e" inside the target just passed is not taken for
        // another link.
        at = close + 1;
    }
}

// Includes tool tips and corner tips, and controls whose window was destroyed or not yet created:
// it counts objects, not windows.
size_t LiveControlCount() { return g_live.load(); }

std::vector<SkinState*> ControlsUnder(HWND parent) {
    // The lock covers the walk only. The pointers returned are borrowed and last no longer than
    // their controls.
    std::lock_guard<std::mutex> guard(g_statesLock);
    std::vector<SkinState*> found;
    for (SkinState* state : g_states)
        if (state->parent == parent) found.push_back(state);
    return found;
}

// Has to run before a control can be made from the catalogue under these class ids.
void Install() {
    for (const ClassRow& row : kClasses) row.registerIt(row.module, row.classId);
    // Layered windows are made through the system's export, looked up by name.
    win::InstallUser32Module();
}

// Takes back what Install set up and also resets the forced failure of CreateTip, so that it does
// not carry over to the next Install. Controls already made are not released here.
void Uninstall() {
    win::RemoveUser32Module();
    g_failTipCreate = false;
    for (const ClassRow& row : kClasses) kelmar2::UnregisterClass(row.module, row.classId);
}

}  // namespace bantry
