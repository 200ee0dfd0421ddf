#pragma once
// The controls of the layout-framework stand-in. Each keeps the state a user would see (text,
// visibility, enabled and checked state, rectangle, layout record, image, tooltip) and fires its
// kind's event interface when driven (KivDriver.h). Controls belong to one tree owned by a root
// view; the view is kept alive while one of its controls fires, so a handler may drop the last
// reference to the view inside the event.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kiv/LayoutParser.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/ole32/OleAuto.h"
#include "platform/sdk/IIEDispatchHandler.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/sdk/KIVExtensions.h"

namespace kiv {

class CRootView;

class ControlBase : public virtual KIV::IControl,
                    public KIV::INamedStyleControl,
                    public KIV::IContentAlignControl,
                    public KIV::IRenderTextControl {
public:
    ControlBase(std::u16string kind, std::shared_ptr<const LayoutNode> node);
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;
    virtual ~ControlBase();

    // IControl
    const char16_t* GetName() override { return m_name.c_str(); }
    void Show(int32_t redraw) override { ShowOrHide(true, redraw); }
    void Hide(int32_t redraw) override { ShowOrHide(false, redraw); }
    // The root control of a view with a window stands for the window: it is visible only while
    // the window is shown, as the hall's is.
    int32_t IsVisible() override;
    const char16_t* GetKind() override { return m_kind.c_str(); }
    KIV::IControl* GetParent() override { return m_parent; }
    KIV::IControl* FindChild(const char16_t* name) override;
    void Enable(int32_t enabled) override { m_enabled = enabled != 0; }
    void* GetInterface(uint32_t interfaceId) override;
    IEventProducer* GetEventProducer() override { return &m_producer; }
    uint32_t GetChildCount() override { return static_cast<uint32_t>(m_children.size()); }
    KIV::IControl* GetChild(uint32_t index) override {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    void SetText(const char16_t* text) override;
    const char16_t* GetText() override { return m_text.c_str(); }
    int32_t GetRect(RECT* out) override;
    int32_t IsEnabled() override { return m_enabled ? 1 : 0; }
    int32_t GetAttribute(const char16_t* name, char16_t* buffer, uint32_t capacity) override;
    void SetToolTipText(const char16_t* text) override { m_tooltip = text ? text : u""; }
    const char16_t* GetToolTipText() override { return m_tooltip.c_str(); }
    void SetCheck(int32_t checked) override { m_check = checked; }
    int32_t GetCheck() override { return m_check; }
    void SetRect(const RECT& rect) override;
    int32_t GetScreenRect(RECT* out) override;
    int32_t GetLayoutParam(KIV::LayoutParam* out) override;
    int32_t SetLayoutParam(const KIV::LayoutParam& param) override;
    int32_t Relayout() override;
    void Invalidate() override { ++m_repaints; }
    void SetStyle(uint32_t style) override { m_style = style; }
    uint32_t GetStyle() override { return m_style; }
    void SetHoverNotify(int32_t on) override { m_hoverNotify = on != 0; }
    int32_t IsHoverNotify() override { return m_hoverNotify ? 1 : 0; }
    void SetImage(boost::shared_ptr<KIV::IImage> image) override { m_image = image; }
    boost::shared_ptr<KIV::IImage> GetImage() override { return m_image; }
    void StartImageAnimation() override { m_animating = true; }
    void StopImageAnimation() override { m_animating = false; }
    void SetUserData(uintptr_t data) override { m_userData = data; }
    uintptr_t GetUserData() override { return m_userData; }
    HWND GetHWND() override;
    KIV::IRootView* GetRootView() override;

    // INamedStyleControl
    void SetStyleName(const char16_t* styleName) override { m_styleName = styleName ? styleName : u""; }
    const std::u16string& StyleName() const { return m_styleName; }

    // IContentAlignControl, IRenderTextControl
    void SetContentAlign(int32_t code) override { m_contentAlign = code; }
    void SetRenderText(const char16_t* text) override { m_renderText = text ? text : u""; }
    int32_t ContentAlign() const { return m_contentAlign; }  // -1: never set
    const std::u16string& RenderText() const { return m_renderText; }

    // --- The tree ---------------------------------------------------------------------------------
    void AddChild(std::unique_ptr<ControlBase> child);
    const std::vector<std::unique_ptr<ControlBase>>& Children() const { return m_children; }
    ControlBase* FindDescendant(std::u16string_view name);
    void AttachTo(CRootView* root);  // this control and its subtree
    void AppendNameSuffix(std::u16string_view suffix);
    // Takes a child out of the tree (its subtree goes with it); null when it is not a child.
    std::unique_ptr<ControlBase> TakeChild(ControlBase* child);
    CRootView* Root() const { return m_root; }
    // Later layouts of this control answer 0, as the hall's do for a control they cannot place.
    void RefuseLayout(bool refuse) { m_layoutRefused = refuse; }
    const LayoutNode& Node() const { return *m_node; }
    std::shared_ptr<const LayoutNode> NodePtr() const { return m_node; }

    // --- What a user does (answer false when the control cannot take it) -------------------------
    virtual bool UserClick() { return false; }
    virtual bool UserHover(bool enter) {
        (void)enter;
        return false;
    }
    bool CanTakeInput() const { return m_visible && m_enabled; }

    bool IsAnimating() const { return m_animating; }
    int32_t RepaintCount() const { return m_repaints; }
    // Shows and hides that asked for an immediate redraw.
    int32_t ImmediateRedraws() const { return m_immediateRedraws; }
    lumora::StandInProducer& Producer() { return m_producer; }

    // Fires on this control's sinks with the view kept alive meanwhile.
    template <class E, class... P, class... A>
    void Fire(void (E::*handler)(P...), A&&... args);

protected:
    void ShowOrHide(bool visible, int32_t redraw) {
        m_visible = visible;
        if (redraw) ++m_immediateRedraws;
    }

    std::u16string m_kind;
    std::u16string m_name;
    std::u16string m_text;
    std::u16string m_tooltip;
    std::u16string m_styleName;
    std::u16string m_renderText;
    int32_t m_contentAlign = -1;
    bool m_visible = true;
    bool m_enabled = true;
    int32_t m_check = 0;
    RECT m_rect;
    KIV::LayoutParam m_layout;
    uint32_t m_style = 0;
    bool m_hoverNotify = false;
    bool m_animating = false;
    bool m_layoutRefused = false;
    uintptr_t m_userData = 0;
    int32_t m_repaints = 0;
    int32_t m_immediateRedraws = 0;
    size_t m_textLimit = 0;
    boost::shared_ptr<KIV::IImage> m_image;
    std::shared_ptr<const LayoutNode> m_node;
    ControlBase* m_parent = nullptr;
    CRootView* m_root = nullptr;
    std::vector<std::unique_ptr<ControlBase>> m_children;
    lumora::StandInProducer m_producer;
};

// Builds a control and its subtree from a layout element; null with a message for an unknown
// kind or a bad value.
std::unique_ptr<ControlBase> BuildControl(const std::shared_ptr<const LayoutNode>& node, std::u16string& error);

// What a user does to controls of particular kinds; false when the control is of another kind.
bool UserSelectItem(ControlBase* control, int32_t index);
bool UserChooseMenuItem(ControlBase* menu, std::u16string_view itemName);
bool UserTypeText(ControlBase* edit, std::u16string_view text);
bool UserClickLink(ControlBase* label, int32_t index);
bool UserSetPos(ControlBase* slider, int32_t pos);
bool UserClickIcon(ControlBase* bar, int32_t index);

// The icons an icon bar holds, in display order, and every first position asked of it; null for
// another kind.
struct IconBarIcon {
    std::u16string name;
    std::u16string imagePath;
    std::u16string tipText;
    uint32_t colour = 0;
    uint32_t displayValue = 0;
};
const std::vector<IconBarIcon>* IconBarIcons(ControlBase* bar);
const std::vector<int32_t>* IconBarPositionRequests(ControlBase* bar);
KIV::ITipHost* IconBarTipHost(ControlBase* bar);
// The transitions a transparency panel was asked for, in order; null for another kind.
struct Transition {
    int32_t milliseconds = 0;
    int32_t mode = 0;
};
const std::vector<Transition>* TransitionsOf(ControlBase* panel);
// How often a transparency panel was prepared and stopped; null for another kind.
struct TransitionCounts {
    int32_t prepares = 0;
    int32_t stops = 0;
};
const TransitionCounts* TransitionCountsOf(ControlBase* panel);
bool UserClickCell(ControlBase* list, int32_t row);
// A link's two text colours as last set; false for another kind.
bool LinkColours(ControlBase* link, COLORREF& normal, COLORREF& hover);
// Everything a link was last given; false for another kind. kNoEffect: no VIP name effect.
constexpr COLORREF kNoEffect = 0xFFFFFFFF;
struct LinkLook {
    COLORREF normal = 0;
    COLORREF hover = 0;
    COLORREF firstEffect = kNoEffect;
    COLORREF secondEffect = kNoEffect;
    int32_t state = 1;
    bool enabled = true;
    int32_t textStyle = 0;
    int32_t width = -1;  // -1: never sized
    int32_t height = -1;
};
bool LinkLookOf(ControlBase* link, LinkLook& out);
// A label's colours as last set (kNoEffect: never set); false for another kind.
struct LabelColours {
    COLORREF text = kNoEffect;
    COLORREF firstEffect = kNoEffect;
    COLORREF secondEffect = kNoEffect;
};
bool LabelColoursOf(ControlBase* label, LabelColours& out);
bool UserNavigate(ControlBase* browser, std::u16string_view address);
// What a web browser was asked, in order: every address handed to Navigate (the user's
// included) and every external object set (null when taken away), each with whether the view's
// window was still open; and the external object it holds now. Null for another kind.
struct BrowserRecord {
    enum Kind { kNavigate, kSetExternalObject };
    struct Call {
        Kind kind;
        std::u16string address;
        IDispatch* object;
        bool windowOpen;
    };
    std::vector<Call> calls;
    IDispatch* externalObject = nullptr;
    IIEDispatchHandler* dispatchHandler = nullptr;  // the names the page's scripts may call

    std::vector<std::u16string> Navigations() const {
        std::vector<std::u16string> out;
        for (const Call& call : calls)
            if (call.kind == kNavigate) out.push_back(call.address);
        return out;
    }
};
const BrowserRecord* BrowserRecordOf(KIV::IControl* browser);
// The page calls name with the arguments (first argument first) on the browser's dispatch
// handler; false when it has none or the handler's table has no such name.
bool CallScript(KIV::IControl* browser, std::u16string_view name, const std::vector<VARIANT>& arguments = {});
// The page moves to address by itself (as a redirect does), telling no sink.
bool MovePage(KIV::IControl* browser, std::u16string_view address);

}  // namespace kiv
