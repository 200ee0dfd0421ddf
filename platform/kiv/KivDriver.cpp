#include "platform/kiv/KivDriver.h"

#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivControls.h"

namespace kiv {
namespace {

ControlBase* Base(KIV::IControl* control) { return dynamic_cast<ControlBase*>(control); }
CRootView* View(KIV::IRootView* view) { return dynamic_cast<CRootView*>(view); }

void DumpInto(KIV::IControl* control, int depth, std::u16string& out) {
    out.append(static_cast<size_t>(depth) * 2, u' ');
    out += control->GetKind();
    if (*control->GetName()) {
        out += u' ';
        out += control->GetName();
    }
    if (*control->GetText()) {
        out += u" \"";
        out += control->GetText();
        out += u'"';
    }
    if (!control->IsVisible()) out += u" hidden";
    if (!control->IsEnabled()) out += u" disabled";
    if (control->GetCheck()) out += u" checked";
    out += u'\n';
    for (uint32_t i = 0; i < control->GetChildCount(); ++i) DumpInto(control->GetChild(i), depth + 1, out);
}

}  // namespace

bool Click(KIV::IControl* control) {
    ControlBase* c = Base(control);
    return c && c->UserClick();
}
bool Hover(KIV::IControl* control, bool enter) {
    ControlBase* c = Base(control);
    return c && c->UserHover(enter);
}
bool SelectItem(KIV::IControl* control, int32_t index) { return UserSelectItem(Base(control), index); }
bool ChooseMenuItem(KIV::IControl* menu, std::u16string_view itemName) { return UserChooseMenuItem(Base(menu), itemName); }
bool TypeText(KIV::IControl* edit, std::u16string_view text) { return UserTypeText(Base(edit), text); }
bool ClickLink(KIV::IControl* richLabel, int32_t index) { return UserClickLink(Base(richLabel), index); }
bool MoveSlider(KIV::IControl* slider, int32_t pos) { return UserSetPos(Base(slider), pos); }
bool ClickIcon(KIV::IControl* iconBar, int32_t index) { return UserClickIcon(Base(iconBar), index); }
bool ClickCell(KIV::IControl* listView, int32_t row) { return UserClickCell(Base(listView), row); }
bool NavigateByUser(KIV::IControl* browser, std::u16string_view address) { return UserNavigate(Base(browser), address); }

bool UserClose(KIV::IRootView* view, int32_t reason) { return view && view->CloseView(reason) == 1; }
void HoverView(KIV::IRootView* view, bool enter) {
    if (CRootView* v = View(view)) v->UserHover(enter);
}
void ActivateView(KIV::IRootView* view, bool active) {
    if (CRootView* v = View(view)) v->UserActivate(active);
}
void FullScreenApp(KIV::IRootView* view, bool opened) {
    if (CRootView* v = View(view)) v->FullScreenApp(opened);
}
bool ClickBubble(KIV::IRootView* view, uint32_t tipHandle) {
    CRootView* v = View(view);
    return v && v->ToolTips().ClickBubble(tipHandle);
}

std::u16string Dump(KIV::IRootView* view) {
    if (!view) return std::u16string();
    std::u16string out = u"rootview ";
    out += view->GetName();
    if (!view->IsViewVisible()) out += u" hidden";
    if (view->IsClosed()) out += u" closed";
    out += u'\n';
    DumpInto(view->GetRootControl(), 1, out);
    return out;
}

std::u16string Dump(KIV::IControl* control) {
    std::u16string out;
    if (control) DumpInto(control, 0, out);
    return out;
}

size_t LiveRootViewCount() { return CRootView::LiveCount(); }

}  // namespace kiv
