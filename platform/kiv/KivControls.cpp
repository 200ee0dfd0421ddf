/*
 * Turns a parsed layout tree into live controls and then drives them, from the module's side
 * through the KIV interfaces and from the user's side through free functions such as
 * UserSelectItem. BuildControl looks up the node's element in a table of factories, builds its
 * children recursively and hands them to their parent, which owns them. The shared state sits in
 * ControlBase: name, text, flags, a rectangle relative to the parent, and layout words that
 * Relayout reads to place children. User actions check that the control can take input, change its
 * state and then send an event through ControlBase::Fire. Module calls mostly change state
 * silently. The root pointer has to be passed down by AttachTo before a control can reach its
 * window.
 */
#include "platform/kiv/KivControls.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/crt/WideFormat.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivListControls.h"
#include "platform/user32/Windows.h"

namespace kiv {

// Handler parameters and passed arguments are deduced as separate packs, so an argument may
// convert to the parameter type instead of having to match it exactly.
template <class E, class... P, class... A>
void ControlBase::Fire(void (E::*handler)(P...), A&&... args) {
    // A handler may drop the last outside reference to the root view, which would destroy this
    // control and its producer in the middle of the call. The local reference holds the view until
    // Fire returns. A control without a root view fires without it.
    boost::shared_ptr<CRootView> keep;
    if (m_root) keep = m_root->shared_from_this();
    m_producer.Fire(handler, std::forward<A>(args)...);
}

namespace {

// A whole decimal number, or fallback for an absent or bad value; ok turns false for a bad one.
int32_t Number(const LayoutNode& node, std::u16string_view name, int32_t fallback, bool& ok) {
    // An absent attribute gives the fallback and leaves ok alone, so one ok can be passed through
    // many reads and still tell whether a value that was present was malformed.
    const std::u16string* value = node.Attribute(name);
    if (!value) return fallback;
    std::u16string_view v(*value);
    bool negative = false;
    // The sign is cut off before the emptiness test, so a lone "-" counts as a bad value. "-12"
    // becomes negative with digits "12", and the result is -12.
    if (!v.empty() && (v[0] == u'-' || v[0] == u'+')) {
        negative = v[0] == u'-';
        v.remove_prefix(1);
    }
    // At most nine digits are taken, which keeps n at or below 999999999 and the multiplication
    // below from overflowing 32 bits. Leading zeros count towards the nine.
    if (v.empty() || v.size() > 9) {
        ok = false;
        return fallback;
    }
    int32_t n = 0;
    for (char16_t c : v) {
        if (c < u'0' || c > u'9') {
            ok = false;
            return fallback;
        }
        n = n * 10 + (c - u'0');
    }
    return negative ? -n : n;
}

// "a,b,c,d" into up to four numbers.
bool NumberList(const std::u16string& text, int32_t* out, size_t count) {
    size_t index = 0, start = 0;
    for (;;) {
        size_t comma = text.find(u',', start);
        std::u16string piece = text.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        // One piece more than count fails here, before anything is written past the end of out.
        if (index >= count) return false;
        LayoutNode holder;
        // The piece is wrapped in a throwaway node so that it follows the same rules as a single
        // attribute. An empty piece, as in "1,,3,4", or one with a blank in it therefore fails the
        // whole list.
        holder.attributes.push_back({u"v", piece});
        bool ok = true;
        out[index++] = Number(holder, u"v", 0, ok);
        if (!ok) return false;
        if (comma == std::u16string::npos) break;
        start = comma + 1;
    }
    // Exactly count numbers are needed; too few fail as well. On failure the leading entries of
    // out may already have been overwritten, so callers pass a scratch array.
    return index == count;
}

// Going through ControlBase gives a control the same IControl address each time.
// PageHostControl::IndexOf and the ancestor test in LoadViewIntoPage compare such addresses.
KIV::IControl* Self(ControlBase* c) { return static_cast<KIV::IControl*>(c); }

}  // namespace

// --- ControlBase ----------------------------------------------------------------------------------

ControlBase::ControlBase(std::u16string kind, std::shared_ptr<const LayoutNode> node)
    : m_kind(std::move(kind)), m_node(std::move(node)) {
    // The node stays referenced for the control's whole life, because GetAttribute, Relayout and
    // several kinds read attributes from it after construction.
    const LayoutNode& n = *m_node;
    m_name = n.AttributeOr(u"name", u"");
    m_text = n.AttributeOr(u"text", u"");
    m_tooltip = n.AttributeOr(u"tooltip", u"");
    // The flag is passed to each read below but not consulted, so a malformed number leaves its
    // fallback in place and does not stop the control from being built.
    bool ok = true;
    m_visible = Number(n, u"visible", 1, ok) != 0;
    m_enabled = Number(n, u"enabled", 1, ok) != 0;
    m_check = Number(n, u"checked", 0, ok);
    m_style = static_cast<uint32_t>(Number(n, u"style", 0, ok));
    m_hoverNotify = Number(n, u"hover", 0, ok) != 0;
    // A negative limit becomes 0, which SetText takes to mean no limit.
    m_textLimit = static_cast<size_t>(std::max(0, Number(n, u"limit", 0, ok)));
    const int32_t x = Number(n, u"x", 0, ok), y = Number(n, u"y", 0, ok);
    const int32_t w = Number(n, u"width", 0, ok), h = Number(n, u"height", 0, ok);
    // The position is relative to the parent. The same numbers go into the layout words: 1 and 2
    // hold the position, 4 and 5 the width and height.
    m_rect = RECT{x, y, x + w, y + h};
    m_layout.words[1] = x;
    m_layout.words[2] = y;
    m_layout.words[4] = w;
    m_layout.words[5] = h;
    if (const std::u16string* padding = n.Attribute(u"padding")) {
        // The numbers are parsed into a local array first, so a padding that does not parse leaves
        // the layout words untouched.
        int32_t p[4] = {};
        if (NumberList(*padding, p, 4)) {
            m_layout.words[6] = p[0];  // left, top, right, bottom as written
            m_layout.words[7] = p[1];
            // The layout words hold the bottom padding before the right one, unlike the attribute.
            // padding="1,2,3,4" leaves words 6 to 9 as 1, 2, 4, 3.
            m_layout.words[9] = p[2];
            m_layout.words[8] = p[3];
        }
    }
    m_layout.words[10] = Number(n, u"spacing", 0, ok);
}

ControlBase::~ControlBase() = default;

// End of the lookup chain: a kind answers for its own interface first and comes here for the
// common one. An unknown id gives null.
void* ControlBase::GetInterface(uint32_t interfaceId) {
    return interfaceId == KIV::kIControl ? static_cast<KIV::IControl*>(this) : nullptr;
}

KIV::IControl* ControlBase::FindChild(const char16_t* name) { return name ? FindDescendant(name) : nullptr; }

// Searches depth first in child order and returns the first match, so a grandchild under the first
// child wins over a later direct child of the same name. The control itself is not compared.
ControlBase* ControlBase::FindDescendant(std::u16string_view name) {
    for (auto& child : m_children) {
        if (child->m_name == name) return child.get();
        if (ControlBase* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void ControlBase::SetText(const char16_t* text) {
    // Null text is stored as empty. The limit counts UTF-16 units, and longer text is cut, not
    // refused.
    m_text = text ? text : u"";
    if (m_textLimit && m_text.size() > m_textLimit) m_text.resize(m_textLimit);
}

int32_t ControlBase::GetAttribute(const char16_t* name, char16_t* buffer, uint32_t capacity) {
    const std::u16string* value = name ? m_node->Attribute(name) : nullptr;
    // A return of 0 can mean a missing attribute, a null name or an attribute that is present but
    // empty.
    if (!value) return 0;
    if (buffer && capacity > 0) {
        // The test for a capacity above 0 comes first because capacity is unsigned and 0 - 1 would
        // wrap. "hello" with a capacity of 4 writes "hel" and a terminator.
        const size_t n = std::min<size_t>(value->size(), capacity - 1);
        std::copy_n(value->data(), n, buffer);
        buffer[n] = 0;
    }
    // The full length is returned even when the copy was cut or no buffer was given, so a caller
    // can ask for the size first. It does not include the terminator.
    return static_cast<int32_t>(value->size());
}

int32_t ControlBase::GetRect(RECT* out) {
    if (!out) return 0;
    *out = m_rect;
    return 1;
}

void ControlBase::SetRect(const RECT& rect) {
    m_rect = rect;
    // The layout words follow the rectangle, because a parent's Relayout takes the child's size
    // from words 4 and 5 and would otherwise bring back the old one.
    m_layout.words[1] = rect.left;
    m_layout.words[2] = rect.top;
    m_layout.words[4] = RectWidth(rect);
    m_layout.words[5] = RectHeight(rect);
}

int32_t ControlBase::GetScreenRect(RECT* out) {
    if (!out) return 0;
    RECT r = m_rect;
    // Each rectangle is relative to its parent, so the left and top of each ancestor are added on
    // the way up. A control at left 5 in a parent at left 10, in a view whose left is 100, ends up
    // at 115.
    for (ControlBase* p = m_parent; p; p = p->m_parent) {
        r.left += p->m_rect.left;
        r.right += p->m_rect.left;
        r.top += p->m_rect.top;
        r.bottom += p->m_rect.top;
    }
    RECT view;
    // Without a root view, or when it can give no view rectangle, the result stays relative to the
    // top of the control tree.
    if (m_root && m_root->GetViewRect(&view)) {
        r.left += view.left;
        r.right += view.left;
        r.top += view.top;
        r.bottom += view.top;
    }
    *out = r;
    return 1;
}

int32_t ControlBase::GetLayoutParam(KIV::LayoutParam* out) {
    if (!out) return 0;
    *out = m_layout;
    return 1;
}

int32_t ControlBase::SetLayoutParam(const KIV::LayoutParam& param) {
    m_layout = param;
    // Only the size reaches the rectangle; the position words are stored without moving the
    // control. With left 10 and word 4 at 30, right becomes 40. A negative size counts as 0, so
    // the rectangle never turns inside out.
    m_rect.right = m_rect.left + std::max(0, param.words[4]);
    m_rect.bottom = m_rect.top + std::max(0, param.words[5]);
    return 1;
}

// A box with layout "horizontal" or "vertical" places its visible children one after the other
// inside its paddings, with its spacing between them; other controls keep their positions.
int32_t ControlBase::Relayout() {
    const std::u16string flow = m_node->AttributeOr(u"layout", u"");
    const bool horizontal = flow == u"horizontal";
    if (horizontal || flow == u"vertical") {
        // The running position starts at the left or top padding. The right and bottom paddings
        // play no part in placing children.
        int32_t at = horizontal ? m_layout.words[6] : m_layout.words[7];
        for (auto& child : m_children) {
            // A hidden child takes up neither room nor spacing, so the ones after it close the
            // gap.
            if (!child->m_visible) continue;
            const int32_t w = std::max(0, child->m_layout.words[4]);
            const int32_t h = std::max(0, child->m_layout.words[5]);
            const int32_t x = horizontal ? at : m_layout.words[6];
            const int32_t y = horizontal ? m_layout.words[7] : at;
            // Just the rectangle is written. The child's layout words keep the position it was
            // given, and its size words are the input for the next pass.
            child->m_rect = RECT{x, y, x + w, y + h};
            // With left padding 5, spacing 2 and children 10 and 20 wide, the first spans 5 to 15
            // and the second 17 to 37.
            at += (horizontal ? w : h) + m_layout.words[10];
        }
    }
    // A control marked as refusing layout reports 0 although its children have been placed. The
    // loop below does not stop at a failing child, so the whole subtree is laid out and the result
    // is 0 if any part of it refused.
    int32_t laidOut = m_layoutRefused ? 0 : 1;
    for (auto& child : m_children)
        if (!child->Relayout()) laidOut = 0;
    ++m_repaints;
    return laidOut;
}

HWND ControlBase::GetHWND() { return m_root ? m_root->GetHWND() : nullptr; }

int32_t ControlBase::IsVisible() {
    if (!m_visible) return 0;
    // Only the root control of a created window also asks the view whether it is showing. Any
    // other control answers from its own flag, without looking at hidden ancestors.
    const bool windowRoot = !m_parent && m_root && m_root->RootControl() == this && m_root->IsWindowCreated();
    return !windowRoot || m_root->IsViewVisible() ? 1 : 0;
}

KIV::IRootView* ControlBase::GetRootView() { return m_root; }

void ControlBase::AddChild(std::unique_ptr<ControlBase> child) {
    // Parent and root are set before the child joins the list. During a build the root may still
    // be null; attaching the top of the tree later passes the real one down.
    child->m_parent = this;
    child->AttachTo(m_root);
    m_children.push_back(std::move(child));
}

void ControlBase::AttachTo(CRootView* root) {
    // The whole subtree is updated, since each control keeps its own root pointer and uses it for
    // events, screen positions and the window handle.
    m_root = root;
    for (auto& child : m_children) child->AttachTo(root);
}

void ControlBase::AppendNameSuffix(std::u16string_view suffix) {
    if (suffix.empty()) return;
    // A control without a name stays nameless, but its children still get the suffix. With "_2", a
    // child named "ok" becomes "ok_2".
    if (!m_name.empty()) m_name += suffix;
    for (auto& child : m_children) child->AppendNameSuffix(suffix);
}

// Looks at direct children only and passes ownership to the caller. The taken control keeps its
// root pointer until it is attached somewhere else.
std::unique_ptr<ControlBase> ControlBase::TakeChild(ControlBase* child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() != child) continue;
        // The pointer is moved out before the erase, which would otherwise destroy the control.
        std::unique_ptr<ControlBase> taken = std::move(*it);
        m_children.erase(it);
        taken->m_parent = nullptr;
        return taken;
    }
    return nullptr;
}

// --- Kinds ----------------------------------------------------------------------------------------

namespace {

// Joins the common control state with one typed interface. Kinds that need no behaviour of their
// own, such as view and box, are this template and nothing more.
template <class Typed>
class Kind : public ControlBase, public Typed {
public:
    using ControlBase::ControlBase;
    void* GetInterface(uint32_t interfaceId) override {
        // The cast to the exact interface matters: the caller gets a void pointer and turns it
        // back into that type, and with several bases each one can lie at a different address.
        if (interfaceId == Typed::kInterfaceId) return static_cast<Typed*>(this);
        return ControlBase::GetInterface(interfaceId);
    }
};

// Click, then pointer enter and leave; hover is reported only when hoverOnlyOnNotify is false
// or the control's hover-notify switch is on.
template <class Typed, class Event, bool hoverOnlyOnNotify = false>
class Clickable : public Kind<Typed> {
public:
    using Kind<Typed>::Kind;
    bool UserClick() override {
        // The result tells whether the click was delivered as an event, not what a handler made of
        // it.
        if (!this->CanTakeInput()) return false;
        this->Fire(&Event::OnClick, Self(this));
        return true;
    }
    bool UserHover(bool enter) override {
        // Hover tests visibility but not the enabled flag, so a visible disabled control still
        // reports the pointer.
        if (!this->m_visible || (hoverOnlyOnNotify && !this->m_hoverNotify)) return false;
        this->Fire(enter ? &Event::OnMouseEnter : &Event::OnMouseLeave, Self(this));
        return true;
    }
};

// A link takes clicks while its link state is 1 (layout attribute linkstate, 1 by default).
class HyperLinkControl final : public Clickable<KIV::ISimpleHyperLink, KIV::ISimpleHyperLinkEvent> {
public:
    using Clickable::Clickable;
    void SetLinkColours(COLORREF normal, COLORREF hover) override {
        m_normal = normal;
        m_hover = hover;
    }
    void SetLinkState(int32_t state) override { m_state = state; }
    int32_t GetLinkState() override { return m_state; }
    void SetLinkEnabled(int32_t enabled) override { m_look.enabled = enabled != 0; }
    int32_t IsLinkEnabled() override { return m_look.enabled ? 1 : 0; }
    void SetLinkSize(int32_t width, int32_t height) override {
        m_look.width = width;
        m_look.height = height;
    }
    void SetFirstEffectColour(COLORREF colour) override { m_look.firstEffect = colour; }
    void SetSecondEffectColour(COLORREF colour) override { m_look.secondEffect = colour; }
    void SetPlainStyle() override {
        // Drops just the two effect colours. The link's normal and hover colours, its size and its
        // text style stay as they are.
        m_look.firstEffect = kNoEffect;
        m_look.secondEffect = kNoEffect;
    }
    void SetTextStyle(int32_t style) override { m_look.textStyle = style; }
    // The link's own enabled flag is separate from the control's enabled flag. Both must be on,
    // and the state must be 1, for a click to be reported.
    bool UserClick() override { return m_state == 1 && m_look.enabled && Clickable::UserClick(); }
    COLORREF NormalColour() const { return m_normal; }
    COLORREF HoverColour() const { return m_hover; }
    LinkLook Look() const {
        // The two colours and the state are kept outside m_look, so a complete picture needs this
        // merged copy; m_look alone lacks what the setters stored.
        LinkLook look = m_look;
        look.normal = m_normal;
        look.hover = m_hover;
        look.state = m_state;
        return look;
    }

private:
    COLORREF m_normal = 0;
    COLORREF m_hover = 0;
    LinkLook m_look;
    // Reading the node in a member initialiser works because the ControlBase part, which holds it,
    // is constructed first. Any value other than "0" gives state 1.
    int32_t m_state = Node().AttributeOr(u"linkstate", u"1") == u"0" ? 0 : 1;
};

// An image control also takes a frame size, a drawing flag and a colour key with its image, and
// records what it was asked to draw (ImageExRecorder).
class ImageExControl final : public Clickable<KIV::IImageEx, KIV::IImageExEvent, true>,
                             public KIV::IImageExControl,
                             public ImageExRecorder {
public:
    using Clickable::Clickable;
    void SetImageEx(boost::shared_ptr<KIV::IImage> image, int32_t width, int32_t height, int32_t flag,
                    COLORREF colourKey) override {
        m_image = image;
        m_frame = SIZE{width, height};
        m_flag = flag;
        m_key = colourKey;
    }
    // The arguments are ignored and no timer is started; the call only leaves a mark that an
    // animation was asked for.
    void StartAnimation(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { m_animating = true; }

private:
    // A drawn picture replaces the control's current image, in the same field that SetImageEx
    // fills.
    void OnDrawn(const boost::shared_ptr<KIV::IImage>& picture) override { m_image = picture; }

    SIZE m_frame;
    int32_t m_flag = 0;
    COLORREF m_key = 0;
};

// Replaces the plain hover so that each pointer change brings two events: enter or leave first,
// then OnActivate with 1 or 0.
class ImageBtnControl : public Clickable<KIV::IImageBtn, KIV::IImageBtnEvent> {
public:
    using Clickable::Clickable;
    bool UserHover(bool enter) override {
        if (!m_visible) return false;
        Fire(enter ? &KIV::IImageBtnEvent::OnMouseEnter : &KIV::IImageBtnEvent::OnMouseLeave, Self(this));
        Fire(&KIV::IImageBtnEvent::OnActivate, Self(this), enter ? 1 : 0);
        return true;
    }
};

// Clickable unless the layout says clickable="0" or the module turns it off; hovering reports the
// pointer first, then the activation it brings.
class CheckImageBtnControl : public Kind<KIV::ICheckImageBtn> {
public:
    using Kind::Kind;
    void SetClickable(int32_t clickable) override { m_clickable = clickable != 0; }
    int32_t IsClickable() override { return m_clickable ? 1 : 0; }
    bool UserClick() override {
        // The module's clickable switch blocks clicks only; UserHover does not look at it.
        if (!CanTakeInput() || !m_clickable) return false;
        // The check flips before any event goes out, so handlers already read the new state.
        m_check = m_check ? 0 : 1;
        // A click that ends the view must not take the button away before its second event.
        boost::shared_ptr<CRootView> keep;
        if (Root()) keep = Root()->shared_from_this();
        Fire(&KIV::ICheckImageBtnEvent::OnClick, Self(this));
        // The second event is chosen from the check as it stands after OnClick, so a handler that
        // changed it there decides which of the two is sent.
        Fire(m_check ? &KIV::ICheckImageBtnEvent::OnChecked : &KIV::ICheckImageBtnEvent::OnUnchecked, Self(this));
        return true;
    }
    bool UserHover(bool enter) override {
        if (!m_visible) return false;
        Fire(enter ? &KIV::ICheckImageBtnEvent::OnMouseEnter : &KIV::ICheckImageBtnEvent::OnMouseLeave, Self(this));
        Fire(&KIV::ICheckImageBtnEvent::OnActivate, Self(this), enter ? 1 : 0);
        return true;
    }

private:
    bool m_clickable = Node().AttributeOr(u"clickable", u"1") != u"0";
};

// A panel that records every transition asked of it.
class TransPanelControl final : public Kind<KIV::ITransPanel> {
public:
    using Kind::Kind;
    void StartTransition(int32_t milliseconds, int32_t mode) override { m_transitions.push_back({milliseconds, mode}); }
    void PrepareTransition() override { ++m_counts.prepares; }
    void StopTransition() override { ++m_counts.stops; }
    const std::vector<Transition>& Transitions() const { return m_transitions; }
    const TransitionCounts& Counts() const { return m_counts; }

private:
    std::vector<Transition> m_transitions;
    TransitionCounts m_counts;
};

// A check box toggles; a radio button (radio="1") checks itself and unchecks the radio buttons
// of its group under the same parent.
class RadioCheckboxControl : public Clickable<KIV::IRadioCheckboxButton, KIV::IRadioCheckboxButtonEvent> {
public:
    // The radio kind passes true, and a checkbox whose layout says radio="1" becomes a radio
    // button as well.
    RadioCheckboxControl(std::u16string kind, std::shared_ptr<const LayoutNode> node, bool radio)
        : Clickable(std::move(kind), std::move(node)), m_radio(radio || Node().AttributeOr(u"radio", u"0") == u"1") {}
    bool UserClick() override {
        if (!CanTakeInput()) return false;
        if (m_radio) {
            const std::u16string group = Node().AttributeOr(u"group", u"");
            if (m_parent)
                for (auto& sibling : m_parent->Children()) {
                    // Siblings of other kinds fail the cast and are skipped. Only direct children
                    // of the same parent are looked at, so equal group names under different
                    // parents do not affect each other.
                    auto* other = dynamic_cast<RadioCheckboxControl*>(sibling.get());
                    if (other && other != this && other->m_radio && other->Node().AttributeOr(u"group", u"") == group)
                        other->m_check = 0;
                }
            // The siblings are already cleared and this button is set before the event, so a
            // handler sees a consistent group. Clicking a checked radio button keeps it checked
            // and fires again; the cleared siblings fire nothing.
            m_check = 1;
        } else {
            m_check = m_check ? 0 : 1;
        }
        Fire(&KIV::IRadioCheckboxButtonEvent::OnClick, Self(this));
        return true;
    }

private:
    bool m_radio;
};

// Holds the item texts and the selection for the list kinds. The selection is -1 for none, and a
// derived class can count something other than the texts through ItemCountForSelection.
template <class Typed>
class ItemList : public Kind<Typed> {
public:
    using Kind<Typed>::Kind;
    int32_t AddItem(const char16_t* text) override {
        m_items.push_back(text ? text : u"");
        return static_cast<int32_t>(m_items.size() - 1);
    }
    int32_t GetItemCount() override { return static_cast<int32_t>(m_items.size()); }
    // An index out of range gives null. The pointer refers to the stored string, so it holds only
    // until the items change.
    const char16_t* GetItemText(int32_t index) override {
        return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].c_str() : nullptr;
    }
    void ClearItems() override {
        m_items.clear();
        // The selection is reset together with the items, as the old index would point at nothing.
        // OnSelected is not called.
        m_sel = -1;
    }
    int32_t GetCurSel() override { return m_sel; }
    int32_t SetCurSel(int32_t index) override {
        // -1 is a valid request and clears the selection. A refused index leaves the old selection
        // as it was.
        if (index < -1 || index >= ItemCountForSelection()) return 0;
        m_sel = index;
        // The hook runs on each accepted call, even when the index has not changed. No event is
        // fired here, so selections made by the module stay silent.
        OnSelected();
        return 1;
    }
    virtual int32_t ItemCountForSelection() { return GetItemCount(); }
    virtual void OnSelected() {}
    // Lists refuse a user's pick unless they override this.
    virtual bool UserSelect(int32_t index) {
        (void)index;
        return false;
    }

protected:
    std::vector<std::u16string> m_items;
    int32_t m_sel = -1;
};

template <class Typed, class Event>
class SelectingList : public ItemList<Typed> {
public:
    using ItemList<Typed>::ItemList;
    bool UserSelect(int32_t index) override {
        // SetCurSel comes last because it is the step that changes something; the tests before it
        // can refuse without side effects. Picking the current item again still fires the event.
        if (!this->CanTakeInput() || !CanChoose() || !this->SetCurSel(index)) return false;
        this->Fire(&Event::OnSelChange, Self(this), index);
        return true;
    }
    virtual bool CanChoose() { return true; }
};

// A combo box takes no choice while its edit part is off (layout attribute edit="0").
class ComboBoxControl final : public SelectingList<KIV::INativeComboBox, KIV::INativeComboBoxEvent> {
public:
    using SelectingList::SelectingList;
    void EnableEdit(int32_t enabled) override { m_editEnabled = enabled != 0; }
    int32_t IsEditEnabled() override { return m_editEnabled ? 1 : 0; }
    bool CanChoose() override { return m_editEnabled; }

private:
    bool m_editEnabled = Node().AttributeOr(u"edit", u"1") != u"0";
};

// The images to choose from are its items; what it shows sets its width (see IMultiImage).
class MultiImageControl final : public ItemList<KIV::IMultiImage> {
public:
    MultiImageControl(std::u16string kind, std::shared_ptr<const LayoutNode> node)
        : ItemList(std::move(kind), std::move(node)) {
        bool ok = true;
        // A negative image width counts as 0, which keeps the width computed in SetImageIndexes
        // from going below zero.
        m_imageWidth = std::max(0, Number(Node(), u"imagewidth", 10, ok));
    }
    int32_t SetImageIndexes(const int32_t* indexes, int32_t count) override {
        if (count < 0 || (count > 0 && !indexes)) return 0;
        // The indexes are checked in a copy, so a single bad one refuses the call and leaves the
        // images shown before in place. The same index may appear more than once.
        std::vector<int32_t> shown(indexes, indexes + count);
        for (int32_t index : shown)
            if (index < 0 || index >= GetItemCount()) return 0;
        m_shown = std::move(shown);
        const int32_t spacing = std::max(0, m_layout.words[10]);
        // Spacing goes only between images: three images 10 wide with spacing 2 need 3 * 10 + 2 *
        // 2 = 34. Zero images are a case of their own, since the formula would subtract one
        // spacing.
        const int32_t width = count == 0 ? 0 : count * m_imageWidth + (count - 1) * spacing;
        // Word 4 and the rectangle change together, so the parent's next Relayout places the
        // following controls by the new width.
        m_layout.words[4] = width;
        m_rect.right = m_rect.left + width;
        return 1;
    }
    int32_t GetShownCount() override { return static_cast<int32_t>(m_shown.size()); }
    int32_t GetShownIndex(int32_t position) override {
        return position >= 0 && position < GetShownCount() ? m_shown[static_cast<size_t>(position)] : -1;
    }

private:
    std::vector<int32_t> m_shown;
    int32_t m_imageWidth = 10;
};

// Its pages are its children; the selected one is shown, the others hidden. A page the module
// creates is an empty box that takes a view loaded elsewhere in the same root view.
class PageHostControl final : public ItemList<KIV::IPageHost> {
public:
    using ItemList::ItemList;
    // The selection counts child controls here, not item texts, which a page host does not use for
    // its pages.
    int32_t ItemCountForSelection() override { return static_cast<int32_t>(m_children.size()); }
    void OnSelected() override {
        // Exactly the selected child is shown. With a selection of -1 no index matches, so all
        // pages are hidden.
        for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->SetVisible(static_cast<int32_t>(i) == m_sel);
    }
    KIV::IControl* CreatePage() override {
        // The page gets a node of its own, because a control reads its attributes and layout from
        // its node for as long as it lives.
        auto node = std::make_shared<LayoutNode>();
        node->element = u"box";
        std::u16string error;
        std::unique_ptr<ControlBase> page = BuildControl(node, error);
        if (!page) return nullptr;
        page->Hide(0);
        // The raw pointer is taken before the move, which leaves page empty. The host owns the
        // page from then on.
        ControlBase* placed = page.get();
        AddChild(std::move(page));
        return Self(placed);
    }
    int32_t LoadViewIntoPage(KIV::IControl* page, boost::shared_ptr<KIV::IControl> view) override {
        const int32_t index = IndexOf(page);
        auto* moved = dynamic_cast<ControlBase*>(view.get());
        if (index < 0 || !moved) return 0;
        ControlBase* target = m_children[static_cast<size_t>(index)].get();
        // A view is owned by its parent's child list, so one without a parent cannot be taken
        // over. It also has to belong to the same root view as the host.
        auto* from = dynamic_cast<ControlBase*>(moved->GetParent());
        if (!from || from->Root() != Root()) return 0;
        // Climbs from the target page to the top of the tree. If the view were the page itself or
        // one of its ancestors, moving it would make the subtree own itself and cut it off from
        // the root.
        for (KIV::IControl* a = Self(target); a; a = a->GetParent())
            if (a == Self(moved)) return 0;  // a view cannot go inside itself
        // All the checks come before this step, so a refused call leaves the tree unchanged. The
        // moved view is not laid out here; AttachPage with a non-zero value does that for its
        // page.
        std::unique_ptr<ControlBase> taken = from->TakeChild(moved);
        if (!taken) return 0;
        target->AddChild(std::move(taken));
        return 1;
    }
    int32_t AttachPage(KIV::IControl* page, int32_t attach) override {
        const int32_t index = IndexOf(page);
        if (index < 0) return 0;
        // The last value given for the page is kept, 0 included, and AttachOf reads it back.
        m_attached[m_children[static_cast<size_t>(index)].get()] = attach;
        if (attach) m_children[static_cast<size_t>(index)]->Relayout();
        return 1;
    }
    int32_t SelectPage(KIV::IControl* page) override {
        const int32_t index = IndexOf(page);
        return index < 0 ? 0 : SetCurSel(index);
    }
    KIV::IControl* GetSelectedPage() override {
        return m_sel >= 0 && m_sel < GetPageCount() ? Self(m_children[static_cast<size_t>(m_sel)].get()) : nullptr;
    }
    int32_t RemovePage(KIV::IControl* page) override {
        const int32_t index = IndexOf(page);
        if (index < 0) return 0;
        ControlBase* child = m_children[static_cast<size_t>(index)].get();
        // The record is keyed by the control's address, so it is removed along with the page.
        m_attached.erase(child);
        m_removed.push_back(TakeChild(child));
        // The selection keeps pointing at the same page: with page 2 selected, removing page 0
        // makes it 1. Removing the selected page leaves none selected, and no other page is shown
        // in its place.
        if (m_sel == index)
            m_sel = -1;
        else if (m_sel > index)
            --m_sel;
        return 1;
    }
    int32_t GetPageCount() override { return static_cast<int32_t>(m_children.size()); }
    int32_t AttachOf(KIV::IControl* page) {
        const int32_t index = IndexOf(page);
        if (index < 0) return -1;
        auto it = m_attached.find(m_children[static_cast<size_t>(index)].get());
        // -1 stands both for a control that is not a page here and for a page AttachPage was never
        // called on.
        return it == m_attached.end() ? -1 : it->second;
    }

private:
    int32_t IndexOf(KIV::IControl* page) const {
        for (size_t i = 0; i < m_children.size(); ++i)
            if (page && Self(m_children[i].get()) == page) return static_cast<int32_t>(i);
        return -1;
    }
    // Maps a page to its last attach value; a page appears here only after its first AttachPage.
    std::map<const ControlBase*, int32_t> m_attached;
    // Pages removed stay here until the host goes, so references to their views stay valid.
    std::vector<std::unique_ptr<ControlBase>> m_removed;
};

// Tabs carry the caller's id, image index and item flags beside their caption; the user's pick
// fires OnSelChange(index, 1), the module's SelectItem fires nothing.
class TabControl final : public ItemList<KIV::IKivTab> {
public:
    using ItemList::ItemList;
    int32_t AddItem(const char16_t* text) override {
        // m_tabs and m_items run in parallel, one entry per tab. Adding, inserting and clearing
        // each change both, and the range checks and texts depend on equal lengths.
        m_tabs.push_back(TabItem{});
        m_tabs.back().caption = text ? text : u"";
        return ItemList::AddItem(text);
    }
    void ClearItems() override {
        m_tabs.clear();
        ItemList::ClearItems();
    }
    void SetImageList(boost::shared_ptr<KIV::IImageList> images) override { m_images = images; }
    boost::shared_ptr<KIV::IImageList> GetImageList() override { return m_images; }
    int32_t InsertItem(int32_t at, int32_t itemId, const char16_t* caption, int32_t imageIndex, int32_t flagA,
                       int32_t flagB, int32_t flagC) override {
        const int32_t count = GetItemCount();
        // -1 asks for the end of the list and a position equal to the count does the same.
        // Anything outside that range returns -1 and inserts nothing.
        if (at < -1 || at > count) return -1;
        const int32_t pos = at == -1 ? count : at;
        TabItem tab;
        tab.id = itemId;
        tab.image = imageIndex;
        tab.flags[0] = flagA;
        tab.flags[1] = flagB;
        tab.flags[2] = flagC;
        tab.caption = caption ? caption : u"";
        m_items.insert(m_items.begin() + pos, tab.caption);
        m_tabs.insert(m_tabs.begin() + pos, tab);
        // A tab inserted at or before the selected one pushes it right, so the selection moves
        // along and no event is fired: with tab 1 selected, inserting at 0 makes it 2. No
        // selection, -1, is below any position and stays.
        if (m_sel >= pos) ++m_sel;
        return pos;
    }
    // Unlike SetCurSel, this refuses -1, so the module cannot clear the selection through it.
    int32_t SelectItem(int32_t index) override { return index >= 0 ? SetCurSel(index) : 0; }
    int32_t GetItemId(int32_t index) override { return InRange(index) ? m_tabs[static_cast<size_t>(index)].id : -1; }
    int32_t GetItemImage(int32_t index) override {
        return InRange(index) ? m_tabs[static_cast<size_t>(index)].image : -1;
    }
    bool UserSelect(int32_t index) override {
        // A negative index is ruled out here because SetCurSel would accept -1 as clearing the
        // selection.
        if (!CanTakeInput() || index < 0 || !SetCurSel(index)) return false;
        Fire(&KIV::IKivTabEvent::OnSelChange, index, 1);
        return true;
    }
    bool Tab(int32_t index, TabItem& out) const {
        // On failure out is left as the caller passed it.
        if (!InRange(index)) return false;
        out = m_tabs[static_cast<size_t>(index)];
        return true;
    }

private:
    bool InRange(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(m_tabs.size()); }
    std::vector<TabItem> m_tabs;
    boost::shared_ptr<KIV::IImageList> m_images;
};

// Width rule: every icon is "iconwidth" wide (24 by default) with the layout's spacing (word 10)
// between icons; the icons shown are the whole ones that fit the bar's width, so the largest
// first position is the icon count less that number. A scroll moves by "step" icons (1).
class IconBarControl final : public ItemList<KIV::IIconBar> {
public:
    IconBarControl(std::u16string kind, std::shared_ptr<const LayoutNode> node)
        : ItemList(std::move(kind), std::move(node)) {
        bool ok = true;
        // At least 1, so the division in GetMaxFirstPos never has a zero divisor, even without
        // spacing.
        m_iconWidth = std::max(1, Number(Node(), u"iconwidth", 24, ok));
        m_step = Number(Node(), u"step", 1, ok);
    }
    void RemoveAllIcons() override {
        m_icons.clear();
        // The scroll position returns to 0 without an event, and the recorded position requests
        // are kept.
        m_first = 0;
    }
    int32_t AddIcon(const char16_t* name, const char16_t* imagePath, const char16_t* tipText, uint32_t colour,
                    uint32_t displayValue) override {
        m_icons.push_back(
            IconBarIcon{name ? name : u"", imagePath ? imagePath : u"", tipText ? tipText : u"", colour, displayValue});
        return static_cast<int32_t>(m_icons.size() - 1);
    }
    int32_t GetFirstPos() override { return m_first; }
    void SetFirstPos(int32_t pos) override {
        // The request is recorded as it came in, before clamping and even if nothing moves, so the
        // record shows what was asked and not where the bar ended up.
        m_requests.push_back(pos);
        const int32_t now = std::clamp(pos, 0, GetMaxFirstPos());
        // An event goes out only when the clamped position differs, so asking again for a position
        // past the end stays quiet once the end is reached.
        if (now == m_first) return;
        m_first = now;
        Fire(&KIV::IIconBarEvent::OnScrollPosChanged, Self(this), 0, m_first);
    }
    int32_t GetMaxFirstPos() override {
        const int32_t count = static_cast<int32_t>(m_icons.size());
        const int32_t spacing = std::max(0, m_layout.words[10]);
        // One spacing is added to the width because the last icon needs none after it. A width of
        // 76 with icons of 24 and spacing 2 gives 78 / 26 = 3 icons, so ten icons can scroll to
        // position 7.
        const int32_t shown = std::max(0, m_layout.words[4] + spacing) / (m_iconWidth + spacing);
        return std::max(0, count - shown);
    }
    int32_t GetScrollStep() override { return m_step; }
    int32_t GetNeededWidth(int32_t limit) override {
        const int32_t count = static_cast<int32_t>(m_icons.size());
        // Handled early because count - 1 would be negative and yield a negative width.
        if (count == 0) return 0;
        // Computed in 64 bits so that many or wide icons cannot overflow before the result is cut
        // to the limit. Ten icons of 24 with spacing 2 need 258; a limit of 200 returns 200, and a
        // negative limit returns 0.
        const int64_t need = int64_t{count} * m_iconWidth + int64_t{count - 1} * std::max(0, m_layout.words[10]);
        return static_cast<int32_t>(std::min<int64_t>(need, std::max(0, limit)));
    }
    // Only the pointer is stored, and the bar neither calls nor releases the host.
    void SetTipHost(KIV::ITipHost* host) override { m_tipHost = host; }

    bool ClickIcon(int32_t index) {
        // The index counts all icons from the start of the list, whatever the scroll position.
        if (!CanTakeInput() || index < 0 || index >= static_cast<int32_t>(m_icons.size())) return false;
        Fire(&KIV::IIconBarEvent::OnIconClick, Self(this), index);
        return true;
    }
    const std::vector<IconBarIcon>& Icons() const { return m_icons; }
    const std::vector<int32_t>& Requests() const { return m_requests; }
    KIV::ITipHost* TipHost() const { return m_tipHost; }

private:
    std::vector<IconBarIcon> m_icons;
    std::vector<int32_t> m_requests;
    int32_t m_iconWidth = 24;
    int32_t m_step = 1;
    int32_t m_first = 0;
    KIV::ITipHost* m_tipHost = nullptr;
};

// A bounded position shared by the progress bar and the slider. The upper bound is never below the
// lower one, which std::clamp requires.
template <class Typed>
class Range : public Kind<Typed> {
public:
    Range(std::u16string kind, std::shared_ptr<const LayoutNode> node) : Kind<Typed>(std::move(kind), std::move(node)) {
        bool ok = true;
        m_low = Number(this->Node(), u"min", 0, ok);
        // A maximum below the minimum is raised to it: min 10 with max 5 gives the range 10 to 10.
        m_high = std::max(m_low, Number(this->Node(), u"max", 100, ok));
        m_pos = std::clamp(Number(this->Node(), u"pos", m_low, ok), m_low, m_high);
    }
    void SetRange(int32_t low, int32_t high) override {
        m_low = low;
        m_high = std::max(low, high);
        // The position is pulled into the new range without an event.
        m_pos = std::clamp(m_pos, m_low, m_high);
    }
    void SetPos(int32_t pos) override { m_pos = std::clamp(pos, m_low, m_high); }
    int32_t GetPos() override { return m_pos; }

protected:
    int32_t m_low = 0, m_high = 100, m_pos = 0;
};

class SliderControl final : public Range<KIV::ISlider> {
public:
    using Range::Range;
    bool Move(int32_t pos) {
        if (!CanTakeInput()) return false;
        SetPos(pos);
        // The event carries the clamped position, not the requested one, and is sent even if the
        // slider did not move. A SetPos by the module sends nothing.
        Fire(&KIV::ISliderEvent::OnPosChanged, Self(this), m_pos);
        return true;
    }
};

// A menu is hidden until it pops up.
class MenuControlImpl final : public Kind<KIV::IKivMenu> {
public:
    MenuControlImpl(std::u16string kind, std::shared_ptr<const LayoutNode> node)
        : Kind(std::move(kind), std::move(node)) {
        // Overrides the base constructor, which shows a control by default; only visible="1" makes
        // a menu start out shown.
        m_visible = Node().AttributeOr(u"visible", u"0") == u"1";
    }
    int32_t Popup(int32_t x, int32_t y) override {
        // The menu moves to the point and keeps its size. The rectangle on the right is worked out
        // from the old one before the assignment.
        m_rect = RECT{x, y, x + RectWidth(m_rect), y + RectHeight(m_rect)};
        m_visible = true;
        return 1;
    }
    bool Choose(std::u16string_view itemName) {
        // The search covers the whole subtree, so items nested in submenus can be chosen by name
        // too.
        ControlBase* item = FindDescendant(itemName);
        if (!m_visible || !item || !item->CanTakeInput()) return false;
        // Closing before the event lets a handler see a closed menu, and pop it up again without
        // that being undone afterwards.
        m_visible = false;  // a chosen item closes the menu
        // The handler needs a zero-terminated string, which a view does not promise, so the name
        // is copied.
        const std::u16string name(itemName);
        Fire(&KIV::IKivMenuEvent::OnMenuItemClick, Self(this), Self(item), name.c_str());
        return true;
    }
};

class EditControlImpl final : public Kind<KIV::INativeEdit> {
public:
    using Kind::Kind;
    void SetLimitText(uint32_t limit) override {
        m_textLimit = limit;
        // Setting the present text again cuts it to the new limit. A limit of 0 lets text of any
        // length through.
        SetText(m_text.c_str());
    }
    void SetReadOnly(int32_t readOnly) override { m_readOnly = readOnly != 0; }
    int32_t IsReadOnly() override { return m_readOnly ? 1 : 0; }
    void SetHintText(const char16_t* text) override { m_hint = text ? text : u""; }
    const char16_t* GetHintText() override { return m_hint.c_str(); }
    bool Type(std::u16string_view text) {
        // Read-only stops the user's typing only; SetText from the module still works.
        if (!CanTakeInput() || m_readOnly) return false;
        const std::u16string typed(text);
        // The typed text replaces the whole content, and SetText cuts it to the limit.
        SetText(typed.c_str());
        // The event gets a copy of the text as stored, after cutting. A handler that sets the text
        // again would otherwise change the string it is reading.
        const std::u16string now = m_text;
        Fire(&KIV::INativeEditEvent::OnTextChanged, Self(this), now.c_str());
        return true;
    }

private:
    bool m_readOnly = Node().AttributeOr(u"readonly", u"0") == u"1";
    std::u16string m_hint = Node().AttributeOr(u"hint", u"");
};

// Links are written <a>text</a> inside the text.
class LabelControl final : public Kind<KIV::ILabel>, public KIV::ILabelColourControl {
public:
    using Kind::Kind;
    void SetTextColour(COLORREF colour) override { m_colours.text = colour; }
    void SetFirstEffectColour(COLORREF colour) override { m_colours.firstEffect = colour; }
    void SetSecondEffectColour(COLORREF colour) override { m_colours.secondEffect = colour; }
    const LabelColours& Colours() const { return m_colours; }

private:
    // The setters only store the colours; LabelColoursOf reads them back.
    LabelColours m_colours;
};

class RichLabelControlImpl final : public Kind<KIV::IRichLabel> {
public:
    using Kind::Kind;
    // Links are parsed from the current text on each call, so they cannot fall behind a SetText.
    int32_t GetLinkCount() override { return static_cast<int32_t>(Links().size()); }
    const char16_t* GetLinkText(int32_t index) override {
        // The result points into m_links, so it stays valid only until the next GetLinkText or
        // ClickLink on this label.
        m_links = Links();
        return index >= 0 && index < static_cast<int32_t>(m_links.size()) ? m_links[static_cast<size_t>(index)].c_str()
                                                                          : nullptr;
    }
    bool ClickLink(int32_t index) {
        m_links = Links();
        if (!CanTakeInput() || index < 0 || index >= static_cast<int32_t>(m_links.size())) return false;
        // Copied because a handler that calls GetLinkText replaces m_links while the event is
        // still using the text.
        const std::u16string text = m_links[static_cast<size_t>(index)];
        Fire(&KIV::IRichLabelEvent::OnLinkClicked, Self(this), index, text.c_str());
        return true;
    }

private:
    std::vector<std::u16string> Links() const {
        std::vector<std::u16string> links;
        size_t at = 0;
        for (;;) {
            const size_t open = m_text.find(u"<a>", at);
            if (open == std::u16string::npos) break;
            // The closing tag is searched for after the opening one, and 3 and 4 are the lengths
            // of the two tags. An unclosed link ends the scan: "<a>one</a> <a>two" gives just
            // "one".
            const size_t close = m_text.find(u"</a>", open + 3);
            if (close == std::u16string::npos) break;
            links.push_back(m_text.substr(open + 3, close - open - 3));
            at = close + 4;
        }
        return links;
    }
    std::vector<std::u16string> m_links;
};

class BrowserControlImpl final : public Kind<KIV::IWebBrowser> {
public:
    using Kind::Kind;
    int32_t Navigate(const char16_t* address) override {
        const std::u16string target = address ? address : u"";
        // Recorded before the first event, so a cancelled navigation appears in the record too,
        // with whether the window was open at that moment.
        m_record.calls.push_back({BrowserRecord::kNavigate, target, nullptr, WindowOpen()});
        int32_t cancel = 0;
        Fire(&KIV::ICustomWebBrowserUIEvent::OnBeforeNavigate, Self(this), target.c_str(), &cancel);
        // A handler cancels by setting the flag to a non-zero value. The location then stays as it
        // was and no completion event follows.
        if (cancel) return 0;
        // Set before OnDocumentComplete, so a handler that asks for the location gets the new one.
        // Nothing is loaded; the navigation completes within this call.
        m_location = target;
        Fire(&KIV::ICustomWebBrowserUIEvent::OnDocumentComplete, Self(this), target.c_str());
        return 1;
    }
    const char16_t* GetLocation() override { return m_location.c_str(); }
    void SetExternalObject(IDispatch* object) override {
        m_record.externalObject = object;
        // Added to the same list as the navigations, which keeps the order of the two kinds of
        // call visible. Each later object replaces externalObject but not the earlier entries.
        m_record.calls.push_back({BrowserRecord::kSetExternalObject, u"", object, WindowOpen()});
    }
    void SetDispatchHandler(IIEDispatchHandler* handler) override { m_record.dispatchHandler = handler; }
    const BrowserRecord& Record() const { return m_record; }
    void MoveTo(std::u16string address) { m_location = std::move(address); }

private:
    bool WindowOpen() const { return Root() && Root()->IsWindowCreated(); }

    std::u16string m_location = Node().AttributeOr(u"url", u"");
    BrowserRecord m_record;
};

using Factory = std::function<std::unique_ptr<ControlBase>(const std::u16string&, std::shared_ptr<const LayoutNode>)>;

// Wraps the construction of one kind as a table entry, for kinds whose constructor takes just the
// element name and the node.
template <class T>
Factory Make() {
    return [](const std::u16string& kind, std::shared_ptr<const LayoutNode> node) -> std::unique_ptr<ControlBase> {
        return std::make_unique<T>(kind, std::move(node));
    };
}

const std::map<std::u16string, Factory>& Kinds() {
    // Filled once, on first use, and not changed afterwards. Element names must match exactly.
    // checkbox and radio share a class and differ in the third constructor argument, hence their
    // own functions.
    static const std::map<std::u16string, Factory> kinds = {
        {u"view", Make<Kind<KIV::IView>>()},
        {u"box", Make<Kind<KIV::IContainer>>()},
        {u"container", Make<Kind<KIV::IContainer>>()},
        {u"boxbtn", Make<Clickable<KIV::IKivBoxBtn, KIV::IKivBoxBtnEvent>>()},
        {u"textbtn", Make<Clickable<KIV::ITextBtn, KIV::ITextBtnEvent>>()},
        {u"imagebtn", Make<ImageBtnControl>()},
        {u"kivimagebtn", Make<Clickable<KIV::IKivImageBtn, KIV::IKivImageBtnEvent>>()},
        {u"checkimagebtn", Make<CheckImageBtnControl>()},
        {u"checkbox",
         [](const std::u16string& k, std::shared_ptr<const LayoutNode> n) -> std::unique_ptr<ControlBase> {
             return std::make_unique<RadioCheckboxControl>(k, std::move(n), false);
         }},
        {u"radio",
         [](const std::u16string& k, std::shared_ptr<const LayoutNode> n) -> std::unique_ptr<ControlBase> {
             return std::make_unique<RadioCheckboxControl>(k, std::move(n), true);
         }},
        {u"hyperlink", Make<HyperLinkControl>()},
        {u"label", Make<LabelControl>()},
        {u"richlabel", Make<RichLabelControlImpl>()},
        {u"edit", Make<EditControlImpl>()},
        {u"combobox", Make<ComboBoxControl>()},
        {u"image", Make<ImageExControl>()},
        {u"multiimage", Make<MultiImageControl>()},
        {u"transpanel", Make<TransPanelControl>()},
        {u"tab", Make<TabControl>()},
        {u"pagehost", Make<PageHostControl>()},
        {u"progress", Make<Range<KIV::IProgressBar>>()},
        {u"slider", Make<SliderControl>()},
        {u"listview", MakeListViewControl},
        {u"animate", MakeAnimationControl},
        {u"browser", Make<BrowserControlImpl>()},
        {u"menu", Make<MenuControlImpl>()},
        {u"menuitem", Make<Kind<KIV::IView>>()},
        {u"iconbar", Make<IconBarControl>()},
    };
    return kinds;
}

// Names the kinds whose "item" children are data and not controls. The page host is left out
// although it is a list, because its children are real controls.
bool TakesItems(ControlBase* control) {
    return control->GetInterface(KIV::kINativeComboBox) || control->GetInterface(KIV::kIKivTab) ||
           control->GetInterface(KIV::kIMultiImage) || control->GetInterface(KIV::kIIconBar);
}

// Builds one node and, recursively, its children. On failure it returns null with the line in
// error, and what was built so far is destroyed with its owners.
std::unique_ptr<ControlBase> Build(const std::shared_ptr<const LayoutNode>& node, std::u16string& error,
                                   size_t& budget) {
    // The budget is shared by reference through the recursion, so it limits the whole tree and
    // with it the depth of the recursion.
    if (budget == 0) {
        error = crt::Format(u"line %u: too many controls", node->line);
        return nullptr;
    }
    --budget;
    auto kind = Kinds().find(node->element);
    if (kind == Kinds().end()) {
        error = crt::Format(u"line %u: unknown control kind \"%s\"", node->line, node->element);
        return nullptr;
    }
    std::unique_ptr<ControlBase> control = kind->second(node->element, node);
    const bool items = TakesItems(control.get());
    const bool list = control->GetInterface(KIV::kIOptimizedListView) != nullptr;
    for (const auto& child : node->children) {
        if (items && child->element == u"item") {
            // The cast starts from the IControl pointer and looks up the list interface in the
            // complete object, so no concrete kind has to be named here.
            if (auto* typed = static_cast<KIV::IItemList*>(
                    dynamic_cast<KIV::IItemList*>(static_cast<KIV::IControl*>(control.get()))))
                typed->AddItem(child->AttributeOr(u"text", u"").c_str());
            continue;
        }
        if (list) {
            // The template is checked once here, built for each row later.
            std::u16string templateError;
            // The trial build spends a copy of the budget, so the template does not use up
            // controls meant for the rest of the layout. Its result is dropped straight away.
            size_t templateBudget = budget;
            if (!Build(child, templateError, templateBudget)) {
                error = templateError;
                return nullptr;
            }
            // Only the first child serves as the template; any further ones are neither built nor
            // checked.
            break;
        }
        std::unique_ptr<ControlBase> built = Build(child, error, budget);
        if (!built) return nullptr;
        control->AddChild(std::move(built));
    }
    // The selection waits until the children exist, because SetCurSel checks the index against the
    // items or pages and ignores one that is out of range. Without a "sel" attribute, pages keep
    // the visibility from their own nodes.
    if (auto* list2 = dynamic_cast<KIV::IItemList*>(static_cast<KIV::IControl*>(control.get()))) {
        bool ok = true;
        const int32_t sel = Number(*node, u"sel", -1, ok);
        if (sel >= 0) list2->SetCurSel(sel);
    }
    return control;
}

}  // namespace

std::unique_ptr<ControlBase> BuildControl(const std::shared_ptr<const LayoutNode>& node, std::u16string& error) {
    // The limit applies to one call. A page made by CreatePage starts with a fresh budget.
    size_t budget = 20000;
    return Build(node, error, budget);
}

// --- Driving --------------------------------------------------------------------------------------

bool UserSelectItem(ControlBase* control, int32_t index) {
    // As in the functions below, a failed cast covers both a null control and one of another kind,
    // and the answer is then simply false or null.
    if (auto* combo = dynamic_cast<ComboBoxControl*>(control)) return combo->UserSelect(index);
    if (auto* tab = dynamic_cast<TabControl*>(control)) return tab->UserSelect(index);
    return false;
}

bool UserChooseMenuItem(ControlBase* menu, std::u16string_view itemName) {
    auto* m = dynamic_cast<MenuControlImpl*>(menu);
    return m && m->Choose(itemName);
}

bool UserTypeText(ControlBase* edit, std::u16string_view text) {
    auto* e = dynamic_cast<EditControlImpl*>(edit);
    return e && e->Type(text);
}

bool UserClickLink(ControlBase* label, int32_t index) {
    auto* l = dynamic_cast<RichLabelControlImpl*>(label);
    return l && l->ClickLink(index);
}

bool UserSetPos(ControlBase* slider, int32_t pos) {
    auto* s = dynamic_cast<SliderControl*>(slider);
    return s && s->Move(pos);
}

bool UserClickIcon(ControlBase* bar, int32_t index) {
    auto* b = dynamic_cast<IconBarControl*>(bar);
    return b && b->ClickIcon(index);
}

const std::vector<IconBarIcon>* IconBarIcons(ControlBase* bar) {
    auto* b = dynamic_cast<IconBarControl*>(bar);
    // The pointer leads into the control itself: it follows later changes and ends with the
    // control. The other accessors here that return pointers to records work the same way.
    return b ? &b->Icons() : nullptr;
}

const std::vector<int32_t>* IconBarPositionRequests(ControlBase* bar) {
    auto* b = dynamic_cast<IconBarControl*>(bar);
    return b ? &b->Requests() : nullptr;
}

KIV::ITipHost* IconBarTipHost(ControlBase* bar) {
    auto* b = dynamic_cast<IconBarControl*>(bar);
    return b ? b->TipHost() : nullptr;
}

const std::vector<Transition>* TransitionsOf(ControlBase* panel) {
    auto* p = dynamic_cast<TransPanelControl*>(panel);
    return p ? &p->Transitions() : nullptr;
}

const TransitionCounts* TransitionCountsOf(ControlBase* panel) {
    auto* p = dynamic_cast<TransPanelControl*>(panel);
    return p ? &p->Counts() : nullptr;
}

bool LinkLookOf(ControlBase* link, LinkLook& out) {
    auto* l = dynamic_cast<HyperLinkControl*>(link);
    // The outputs are written only on success, so a caller's values survive a false result.
    if (!l) return false;
    out = l->Look();
    return true;
}

bool LabelColoursOf(ControlBase* label, LabelColours& out) {
    auto* l = dynamic_cast<LabelControl*>(label);
    if (!l) return false;
    out = l->Colours();
    return true;
}

bool LinkColours(ControlBase* link, COLORREF& normal, COLORREF& hover) {
    auto* l = dynamic_cast<HyperLinkControl*>(link);
    if (!l) return false;
    normal = l->NormalColour();
    hover = l->HoverColour();
    return true;
}

bool UserClickCell(ControlBase* list, int32_t row) {
    ListViewControl* l = AsListView(list);
    return l && l->ClickCell(row);
}

bool TabItemOf(KIV::IControl* tab, int32_t index, TabItem& out) {
    auto* t = dynamic_cast<TabControl*>(tab);
    return t && t->Tab(index, out);
}

int32_t PageAttachOf(KIV::IControl* host, KIV::IControl* page) {
    // -1 also comes back when host is not a page host, the same answer as for a page without an
    // attach value.
    auto* h = dynamic_cast<PageHostControl*>(host);
    return h ? h->AttachOf(page) : -1;
}

const BrowserRecord* BrowserRecordOf(KIV::IControl* browser) {
    auto* b = dynamic_cast<BrowserControlImpl*>(browser);
    return b ? &b->Record() : nullptr;
}

bool CallScript(KIV::IControl* browser, std::u16string_view name, const std::vector<VARIANT>& arguments) {
    auto* b = dynamic_cast<BrowserControlImpl*>(browser);
    IIEDispatchHandler* handler = b ? b->Record().dispatchHandler : nullptr;
    if (!handler) return false;
    // The table as a page's view reads it: name by name, in a buffer a little longer than any
    // name the window may give.
    constexpr int32_t kNameUnits = 64;
    // The count is read once, before the names are asked for. The first entry with a matching name
    // is invoked and ends the search.
    for (int32_t index = 0, count = handler->GetCount(); index < count; ++index) {
        char16_t buffer[kNameUnits] = {};
        int32_t id = 0;
        // An entry whose name cannot be read is skipped. The buffer is compared up to its first
        // zero, and it starts out zeroed on each round, so nothing from the previous name remains.
        if (!handler->GetName(index, buffer, kNameUnits, &id) || name != std::u16string_view(buffer)) continue;
        // Scripts hand their arguments last first.
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        // Arguments (a, b) are passed as b, a. Without arguments the pointer is null and the count
        // 0.
        handler->Invoke(id, reversed.empty() ? nullptr : reversed.data(), static_cast<int32_t>(reversed.size()));
        // True means that the name was found and called, whatever the handler made of the call.
        return true;
    }
    return false;
}

bool MovePage(KIV::IControl* browser, std::u16string_view address) {
    auto* b = dynamic_cast<BrowserControlImpl*>(browser);
    if (!b) return false;
    // Changes the location only: nothing is recorded, no events are fired and no handler can
    // cancel, unlike UserNavigate.
    b->MoveTo(std::u16string(address));
    return true;
}

bool UserNavigate(ControlBase* browser, std::u16string_view address) {
    auto* b = dynamic_cast<BrowserControlImpl*>(browser);
    // The input check is made here because Navigate also serves the module, which may navigate a
    // control the user cannot use.
    if (!b || !b->CanTakeInput()) return false;
    const std::u16string target(address);
    // False also when a handler cancelled the navigation.
    return b->Navigate(target.c_str()) == 1;
}

}  // namespace kiv
