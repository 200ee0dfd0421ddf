/*
 * Keeps a control's state in its own fields and backs it with a window made through win. Creating,
 * showing, moving and destroying reach that window, while text changes, enabling, fonts, icons and
 * options stay in the object. The getters answer from the fields and not from win, so most state
 * can be set and read before CreateWindowEx or after DestroyWindow. A concrete control derives
 * from the template and adds the methods of its own interface.
 */
#pragma once
// The recording window part of the Vantor.dll controls: every ISkinWindow operation is kept as
// state a test can read (created window, text, place and size, visibility, font, icon, options,
// repaints), the window itself lives in the stand-in window system, and tests fire the control's
// events through its producer.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/user32/Windows.h"

namespace vantor {

// The arguments of the last creation that was tried; they stay readable after the window is
// destroyed.
struct CreatedWindow {
    uint32_t style = 0;
    RECT rect;
    HWND parent = nullptr;
    uint32_t controlId = 0;
};

template <class Interface>
class RecordingSkinWindow : public lumora::TProducerPart<Interface> {
protected:
    using lumora::TProducerPart<Interface>::m_producer;

public:
    RecordingSkinWindow() = default;
    // A copy would hold the same HWND, and both destructors would destroy it.
    RecordingSkinWindow(const RecordingSkinWindow&) = delete;
    RecordingSkinWindow& operator=(const RecordingSkinWindow&) = delete;
    // Virtual so that the delete in Release also runs the derived control's destructor.
    virtual ~RecordingSkinWindow() {
        // The win:: prefix is needed: the plain name would find this class's own DestroyWindow.
        if (m_hwnd) win::DestroyWindow(m_hwnd);
    }

    // --- IObject ---------------------------------------------------------------------------------
    int32_t IsValid() override { return 1; }
    // The object must come from new, and the caller must not use it after this call.
    void Release() override { delete this; }
    // Only a weak reference is kept; a shared one to itself would keep the object alive for good.
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    // --- IEventProducer --------------------------------------------------------------------------

    // --- ISkinWindow -----------------------------------------------------------------------------
    int32_t CreateWindowEx(uint32_t style, const RECT& rect, HWND parent, uint32_t controlId) override {
        // One window at a time: a second creation is refused and leaves the recorded arguments as
        // they were until DestroyWindow clears the handle.
        if (m_failCreate || m_hwnd) return 0;
        // Recorded before the window is made, so a test can read the arguments even when win
        // refuses them, say for a parent that does not exist.
        m_created = CreatedWindow{style, rect, parent, controlId};
        m_hwnd = MakeWindow(style, rect, parent, controlId);
        if (!m_hwnd) return 0;
        m_rect = rect;
        // A style of 0x50000000 contains the 0x10000000 bit and starts visible; 0x40000000 starts
        // hidden.
        m_visible = (style & kVisibleStyle) != 0;
        return 1;
    }
    int32_t DestroyWindow() override {
        if (!m_hwnd) return 0;
        DropWindow(m_hwnd);
        // Clearing the handle lets CreateWindowEx run again and keeps the destructor from
        // destroying the window twice. Text, rectangle and visibility stay as they were.
        m_hwnd = nullptr;
        return 1;
    }
    HWND GetHWND() override { return m_hwnd; }
    int32_t ShowWindow(int32_t command) override {
        // Recorded even without a window, so commands given before the creation can be checked.
        m_showCommands.push_back(command);
        if (m_hwnd) win::ShowWindow(m_hwnd, command);
        const bool was = m_visible;
        // Any command but 0 counts as visible, including SW_MINIMIZE (6). The answer is the
        // visibility before this call.
        m_visible = command != 0;
        return was ? 1 : 0;
    }
    int32_t IsWindowVisible() override { return m_visible ? 1 : 0; }
    int32_t SetWindowText(const char16_t* text) override {
        // Null is stored as empty text. MakeWindow hands the text over as the title at creation; a
        // later change stays in this field.
        m_text = text ? text : u"";
        return 1;
    }
    const char16_t* GetWindowText() override { return m_text.c_str(); }
    int32_t MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) override {
        // Turns a size into edges: 10, 20, 30, 40 becomes left 10, top 20, right 40, bottom 60.
        m_rect = RECT{x, y, x + width, y + height};
        m_moves.push_back(m_rect);
        if (m_hwnd) win::MoveWindow(m_hwnd, x, y, width, height, 1);
        return 1;
    }
    int32_t GetWindowRect(RECT* out) override {
        if (!out) return 0;
        *out = m_rect;
        return 1;
    }
    // The client area has no borders: a rectangle of 10, 20, 40, 60 answers 0, 0, 30, 40.
    int32_t GetClientRect(RECT* out) override {
        if (!out) return 0;
        *out = RECT{0, 0, RectWidth(m_rect), RectHeight(m_rect)};
        return 1;
    }
    int32_t EnableWindow(int32_t enabled) override {
        const bool was = m_enabled;
        m_enabled = enabled != 0;
        // As with win::EnableWindow, the answer is 1 when the control was disabled before. The
        // state is kept here and not passed to win.
        return was ? 0 : 1;
    }
    int32_t IsWindowEnabled() override { return m_enabled ? 1 : 0; }
    void SetFont(HFONT font) override { m_font = font; }
    HFONT GetFont() override { return m_font; }
    void SetIcon(HICON icon) override {
        m_icon = icon;
        // Appends repeated and null icons as well, so the list shows the calls in order.
        m_iconsSet.push_back(icon);
    }
    HICON GetIcon() override { return m_icon; }
    void SetStateImages(HBITMAP, HBITMAP, HBITMAP, HBITMAP) override {}
    void SetStateIcons(HICON, HICON, HICON) override {}
    void SetBackgroundImage(HBITMAP, int32_t, int32_t) override {}
    void SetSkinRow(uint32_t, HBITMAP, HBITMAP, HBITMAP, uint32_t, COLORREF, uint32_t) override {}
    void BringToTop() override { ++m_bringToTopCount; }
    // The two parts have distinct addresses that stay the same for the object's life; an index of
    // 2 or more answers null.
    void* GetStylePart(uint32_t index) override { return index < 2 ? &m_styleParts[index] : nullptr; }
    void SetToolTipText(const char16_t* text) override { m_toolTip = text ? text : u""; }
    const char16_t* GetToolTipText() override { return m_toolTip.c_str(); }
    void SetCheck(int32_t checked) override { m_check = checked; }
    int32_t GetCheck() override { return m_check; }
    void Invalidate() override { ++m_invalidateCount; }
    // Adds an entry even when the option was set before, so Options() keeps the full history.
    void SetOption(uint32_t option, int32_t value) override { m_options.emplace_back(option, value); }
    int32_t GetOption(uint32_t option) override {
        // Searches from the newest entry, so after setting option 5 to 1 and then to 2 the answer
        // is 2.
        for (auto it = m_options.rbegin(); it != m_options.rend(); ++it)
            if (it->first == option) return it->second;
        // An option that was never set cannot be told from one set to 0.
        return 0;
    }
    void SetAnchors(int32_t, int32_t, int32_t, int32_t) override {}
    void SetLayoutValue14(int32_t) override {}

    // --- What tests read and steer ---------------------------------------------------------------
    static constexpr uint32_t kVisibleStyle = 0x10000000;  // WS_VISIBLE

    const CreatedWindow& Created() const { return m_created; }
    bool IsCreated() const { return m_hwnd != nullptr; }
    bool Visible() const { return m_visible; }
    const std::vector<int32_t>& ShowCommands() const { return m_showCommands; }
    const std::u16string& Text() const { return m_text; }
    const RECT& Rect() const { return m_rect; }
    const std::vector<RECT>& Moves() const { return m_moves; }
    const std::vector<HICON>& IconsSet() const { return m_iconsSet; }
    const std::vector<std::pair<uint32_t, int32_t>>& Options() const { return m_options; }
    int BringToTopCount() const { return m_bringToTopCount; }
    int InvalidateCount() const { return m_invalidateCount; }
    void* StylePart(uint32_t index) { return GetStylePart(index); }
    // The next CreateWindowEx fails.
    void SetFailCreate(bool fail) { m_failCreate = fail; }

protected:
    // The control's window in the stand-in window system, so that parents and children are real.
    HWND MakeWindow(uint32_t style, const RECT& rect, HWND parent, uint32_t) {
        // win takes a position and a size, so the rectangle's edges are converted. The control id
        // has no place in this call and is kept only in m_created.
        return win::CreateWindowExW(0, u"SkinWindow", m_text.c_str(), style, rect.left, rect.top, RectWidth(rect),
                                    RectHeight(rect), parent);
    }
    void DropWindow(HWND window) { win::DestroyWindow(window); }

private:
    boost::weak_ptr<IObject> m_self;
    CreatedWindow m_created;
    HWND m_hwnd = nullptr;
    bool m_failCreate = false;
    bool m_visible = false;
    // Enabled from the start, like the windows of win.
    bool m_enabled = true;
    std::vector<int32_t> m_showCommands;
    std::u16string m_text;
    std::u16string m_toolTip;
    RECT m_rect;
    std::vector<RECT> m_moves;
    HFONT m_font = nullptr;
    HICON m_icon = nullptr;
    std::vector<HICON> m_iconsSet;
    int32_t m_check = 0;
    int m_bringToTopCount = 0;
    int m_invalidateCount = 0;
    std::vector<std::pair<uint32_t, int32_t>> m_options;
    char m_styleParts[2] = {};
};

}  // namespace vantor
