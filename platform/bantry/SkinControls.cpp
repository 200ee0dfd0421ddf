#include "platform/bantry/SkinControls.h"

#include <atomic>

#include "platform/crt/WideFormat.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/user32/Windows.h"

namespace bantry {
namespace {

std::atomic<size_t> g_live{0};

// The state every stand-in keeps, counted while it lives; its window goes with it.
class LiveSkinState : public SkinState {
public:
    explicit LiveSkinState(uint32_t id) {
        classId = id;
        ++g_live;
    }
    ~LiveSkinState() override {
        if (window) win::DestroyWindow(window);
        --g_live;
    }
};

template <class Interface, class Event>
class SkinControl : public Interface, public LiveSkinState {
public:
    explicit SkinControl(uint32_t id) : LiveSkinState(id) {}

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

    int32_t CreateWindowEx(uint32_t s, const RECT& r, HWND p, uint32_t id) override {
        Note(crt::Format(u"CreateWindowEx 0x%x %d %d %d %d %u", s, r.left, r.top, r.right, r.bottom, id));
        if (window) return 0;
        if (p && !win::IsWindow(p)) return 0;
        window = win::CreateWindowExW(0, u"Bantry", text.c_str(), s, r.left, r.top, RectWidth(r), RectHeight(r), p);
        if (!window) return 0;
        style = s;
        parent = p;
        controlId = id;
        rect = r;
        visible = (s & 0x10000000u) != 0;
        OnCreatedHook();
        return 1;
    }
    int32_t DestroyWindow() override {
        Note(u"DestroyWindow");
        if (!window) return 0;
        win::DestroyWindow(window);
        window = nullptr;
        visible = false;
        return 1;
    }
    HWND GetHWND() override { return window; }
    int32_t ShowWindow(int32_t command) override {
        Note(crt::Format(u"ShowWindow %d", command));
        const bool was = visible;
        visible = command != 0;
        if (window) win::ShowWindow(window, command);
        return was ? 1 : 0;
    }
    int32_t IsWindowVisible() override { return visible ? 1 : 0; }
    int32_t SetWindowText(const char16_t* t) override {
        text = t ? t : u"";
        Note(u"SetWindowText " + text);
        if (window) win::SetWindowTextW(window, text.c_str());
        return 1;
    }
    const char16_t* GetWindowText() override { return text.c_str(); }
    int32_t MoveWindow(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Note(crt::Format(u"MoveWindow %d %d %d %d", x, y, w, h));
        rect = RECT{x, y, x + w, y + h};
        if (window) win::MoveWindow(window, x, y, w, h, 1);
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
    int32_t GetOption(uint32_t option) override {
        auto it = options.find(option);
        return it == options.end() ? 0 : it->second;
    }

protected:
    virtual void OnCreatedHook() {}
    virtual void OnSizeHook() {}
};

// Dialogs and windows report their creation, size, paint and close.
template <class Interface, class Event>
class SkinFrame : public SkinControl<Interface, Event> {
public:
    using SkinControl<Interface, Event>::SkinControl;

protected:
    void OnCreatedHook() override { this->producer.Fire(&ISkinWindowEvent::OnCreated, Self()); }
    void OnSizeHook() override { this->producer.Fire(&ISkinWindowEvent::OnSize, Self()); }
    ISkinWindow* Self() { return static_cast<ISkinWindow*>(this); }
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
};

class SkinHyperLink final : public SkinControl<ISkinHyperLink, ISkinHyperLinkEvent> {
public:
    using SkinControl::SkinControl;
    void SetLinkAddress(const char16_t* address) override { m_address = address ? address : u""; }
    const char16_t* GetLinkAddress() override { return m_address.c_str(); }

private:
    std::u16string m_address;
};

class SkinMenu final : public SkinControl<ISkinMenu, ISkinMenuEvent> {
public:
    using SkinControl::SkinControl;
    int32_t AppendItem(uint32_t commandId, const char16_t* itemText, uint32_t flags) override {
        Note(crt::Format(u"AppendItem %u %s 0x%x", commandId, itemText ? itemText : u"", flags));
        items.push_back(commandId);
        return 1;
    }
    int32_t GetItemCount() override { return static_cast<int32_t>(items.size()); }
    int32_t TrackPopup(int32_t x, int32_t y) override {
        Note(crt::Format(u"TrackPopup %d %d", x, y));
        visible = true;
        return 1;
    }
    std::vector<uint32_t> items;
};

class SkinList final : public SkinControl<ISkinList, ISkinListEvent> {
public:
    using SkinControl::SkinControl;
    int32_t InsertItem(int32_t index, const char16_t* itemText) override {
        std::vector<std::u16string> row{itemText ? itemText : u""};
        if (index < 0 || index > GetItemCount()) index = GetItemCount();
        rows.insert(rows.begin() + index, row);
        return index;
    }
    int32_t SetItemText(int32_t index, int32_t column, const char16_t* itemText) override {
        if (index < 0 || index >= GetItemCount() || column < 0 || column > 64) return 0;
        auto& row = rows[static_cast<size_t>(index)];
        if (row.size() <= static_cast<size_t>(column)) row.resize(static_cast<size_t>(column) + 1);
        row[static_cast<size_t>(column)] = itemText ? itemText : u"";
        return 1;
    }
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
    std::vector<std::vector<std::u16string>> rows;
};

class SkinEdit final : public SkinControl<ISkinEdit, ISkinButtonEvent> {
public:
    using SkinControl::SkinControl;
    void SetLimitText(uint32_t characters) override {
        Note(crt::Format(u"SetLimitText %u", characters));
        limitText = characters;
    }
    uint32_t GetLimitText() override { return limitText; }
    void SetHintText(const char16_t* hint) override {
        hintText = hint ? hint : u"";
        Note(u"SetHintText " + hintText);
    }
    const char16_t* GetHintText() override { return hintText.c_str(); }
};

class SkinCloseButton final : public SkinControl<ISkinCloseButton, ISkinButtonEvent> {
public:
    using SkinControl::SkinControl;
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
        m_closed = false;
        win::ShowWindow(window, win::SW_SHOW);
        StartTimer();
        return 1;
    }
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
        if (g_failTipCreate || window || w <= 0 || h <= 0) return 0;
        window = win::CreateWindowExW(0, u"BantryADTip", u"", 0x80000000u, 0, 0, w, h, nullptr);
        if (!window) return 0;
        rect = RECT{0, 0, w, h};
        return 1;
    }
    void SetUpTip() override { Note(u"SetUpTip"); }
    int32_t DestroyTip() override {
        Note(u"DestroyTip");
        StopTimer();
        if (!window) return 0;
        win::DestroyWindow(window);
        window = nullptr;
        visible = false;
        return 1;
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
        if (visible) StartTimer();
    }
    int32_t GetWidth() override { return RectWidth(rect); }
    int32_t GetHeight() override { return RectHeight(rect); }

    // Hides the tip and reports it closed, once per showing (or once for a tip never shown).
    bool Close() {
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
        StopTimer();
        const auto given = options.find(kDisplayTimeOption);
        const int32_t time = given == options.end() ? 0 : given->second;
        if (time <= 0) return;
        m_timer = tessaly2::TimerQueue::Instance().Post(static_cast<uint32_t>(time), [this] {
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
    kelmar2::RegisterClass(module, classId,
                           [classId](IObject*) -> IObject* { return static_cast<IObject*>(new T(classId)); });
}

struct ClassRow {
    const char16_t* module;
    uint32_t classId;
    void (*registerIt)(const char16_t*, uint32_t);
};

const ClassRow kClasses[] = {
    {u"Bantry.dll", kSkinButtonClassId, &Register<SkinControl<ISkinButton, ISkinButtonEvent>>},
    {u"Bantry.dll", kSkinCheckBoxClassId, &Register<SkinControl<ISkinCheckBox, ISkinCheckBoxEvent>>},
    {u"Bantry.dll", kSkinListClassId, &Register<SkinList>},
    {u"Bantry.dll", kSkinEditClassId, &Register<SkinEdit>},
    {u"Bantry.dll", kSkinStaticClassId, &Register<SkinControl<ISkinStatic, ISkinLabelEvent>>},
    {u"Bantry.dll", kSkinWndClassId, &Register<SkinFrame<ISkinWnd, ISkinWndEvent>>},
    {u"Bantry.dll", kSkinDlgClassId, &Register<SkinDlg>},
    {u"Bantry.dll", kSkinMultiListClassId, &Register<SkinList>},
    {u"Bantry.dll", kSkinHyperLinkClassId, &Register<SkinHyperLink>},
    {u"Bantry.dll", kSkinToolTipClassId, &Register<SkinToolTip>},
    {u"Bantry.dll", kSkinGifPlayerClassId, &Register<SkinGifPlayer>},
    {u"Bantry.dll", kSkinLabelClassId, &Register<SkinControl<ISkinLabel, ISkinLabelEvent>>},
    {u"Bantry.dll", kSkinMenuClassId, &Register<SkinMenu>},
    {u"Bantry.dll", kSkinADTipClassId, &Register<SkinADTip>},
    {u"Bantry.dll", kSkinCloseButtonClassId, &Register<SkinCloseButton>},
    {u"Bantry.dll", kSkinVideoWndClassId, &Register<SkinVideoWnd>},
    {u"Bantry.dll", kSkinPictureClassId, &Register<SkinPicture>},
    {u"Bantry.dll", kSuperTextDisplayClassId, &Register<SkinControl<ISuperTextDisplay, ISuperTextDisplayEvent>>},
};

template <class Event, class... A>
bool FireOn(ISkinWindow* control, void (Event::*handler)(A...), A... args) {
    SkinState* state = StateOf(control);
    if (!state) return false;
    state->producer.Fire(handler, args...);
    return true;
}

}  // namespace

SkinState* StateOf(IObject* object) { return dynamic_cast<SkinState*>(object); }
SkinState* StateOf(ISkinWindow* window) { return dynamic_cast<SkinState*>(window); }

bool Click(ISkinWindow* control) {
    SkinState* state = StateOf(control);
    if (!state || !state->window || !state->visible || !state->enabled) return false;
    if (auto* player = dynamic_cast<ISkinGifPlayer*>(control)) {
        state->producer.Fire(&IGifPlayerEvent::OnClick, player);
        return true;
    }
    const auto kind = state->options.find(kSkinButtonKindOption);
    if (dynamic_cast<ISkinCheckBox*>(control) ||
        (kind != state->options.end() && kind->second == kSkinButtonCheckBoxKind))
        state->checked = state->checked ? 0 : 1;
    state->producer.Fire(&ISkinButtonEvent::OnClick, control);
    return true;
}

bool Hover(ISkinWindow* control, bool enter) {
    SkinState* state = StateOf(control);
    if (!state || !state->window || !state->visible) return false;
    state->producer.Fire(enter ? &ISkinButtonEvent::OnMouseEnter : &ISkinButtonEvent::OnMouseLeave, control);
    return true;
}

bool CloseByUser(ISkinWindow* window) {
    SkinState* state = StateOf(window);
    if (!state || !state->window) return false;
    if (dynamic_cast<ISkinDlg*>(window)) {
        // A dialog asks first; a sink that writes 1 keeps it, hidden, instead of closing it.
        int32_t keep = 0;
        state->producer.Fire(&ISkinDlgEvent::OnQueryClose, window, &keep);
        if (keep) {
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
    if (!state || !state->window) return false;
    state->producer.Fire(&ISkinDlgEvent::OnKeyDown, key);
    return true;
}

bool Paint(ISkinWindow* window, HDC dc) {
    return FireOn<ISkinWindowEvent>(window, &ISkinWindowEvent::OnPaint, window, dc);
}

bool ChooseMenuCommand(ISkinMenu* menu, uint32_t commandId) {
    auto* state = StateOf(static_cast<ISkinWindow*>(menu));
    auto* typed = dynamic_cast<SkinMenu*>(menu);
    if (!state || !typed || !state->visible) return false;
    bool found = false;
    for (uint32_t id : typed->items) found = found || id == commandId;
    if (!found) return false;
    state->visible = false;
    state->producer.Fire(&ISkinMenuEvent::OnMenuCommand, menu, commandId);
    return true;
}

bool ClickListItem(ISkinList* list, int32_t index, bool doubleClick) {
    SkinState* state = StateOf(static_cast<ISkinWindow*>(list));
    if (!state || !list || index < 0 || index >= list->GetItemCount()) return false;
    state->producer.Fire(doubleClick ? &ISkinListEvent::OnItemDoubleClick : &ISkinListEvent::OnItemClick, list, index);
    return true;
}

bool AskToCloseTip(ISkinADTip* tip) {
    SkinState* state = StateOf(tip);
    if (!state || !state->visible) return false;
    state->producer.Fire(&ISkinADTipEvent::OnCloseRequest, tip);
    return true;
}

bool ExpireTip(ISkinADTip* tip) {
    auto* typed = dynamic_cast<SkinADTip*>(tip);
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
    return typed && typed->TimerRunning();
}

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
        if (state->limitText && state->text.size() >= state->limitText) return false;
        state->text.push_back(c);
        win::SetWindowTextW(state->window, state->text.c_str());
    }
    return true;
}

bool ClickRichTextLink(ISuperTextDisplay* display, size_t index) {
    SkinState* state = StateOf(display);
    if (!state || !state->window || !state->visible) return false;
    // Elements are "<e" four digits, the target up to ">": "<e0001http://a>text</e>".
    const std::u16string& markup = state->text;
    size_t at = 0;
    for (;;) {
        at = markup.find(u"<e", at);
        if (at == std::u16string::npos || markup.size() - at < 6) return false;
        uint32_t kind = 0;
        bool digits = true;
        for (size_t i = at + 2; i < at + 6; ++i) {
            const char16_t c = markup[i];
            digits = digits && c >= u'0' && c <= u'9';
            kind = kind * 10 + static_cast<uint32_t>(c - u'0');
        }
        const size_t close = markup.find(u'>', at + 6);
        if (!digits || close == std::u16string::npos) {
            at += 2;
            continue;
        }
        if (index-- == 0) {
            const std::u16string target = markup.substr(at + 6, close - at - 6);
            state->producer.Fire(&ISuperTextDisplayEvent::OnLinkClicked, display, kind, target.c_str());
            return true;
        }
        at = close + 1;
    }
}

size_t LiveControlCount() { return g_live.load(); }

void Install() {
    for (const ClassRow& row : kClasses) row.registerIt(row.module, row.classId);
}

void Uninstall() {
    g_failTipCreate = false;
    for (const ClassRow& row : kClasses) kelmar2::UnregisterClass(row.module, row.classId);
}

}  // namespace bantry
