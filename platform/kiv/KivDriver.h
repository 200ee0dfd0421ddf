#pragma once
// What a user (or a test, or the hall program) does to views of the layout-framework stand-in,
// and a text dump of a view tree. Each action answers false when the control cannot take it
// (hidden, disabled, of another kind, or an index outside its items).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"

namespace kiv {

bool Click(KIV::IControl* control);
bool Hover(KIV::IControl* control, bool enter);
bool SelectItem(KIV::IControl* control, int32_t index);              // combo boxes and tabs
bool ChooseMenuItem(KIV::IControl* menu, std::u16string_view itemName);
bool TypeText(KIV::IControl* edit, std::u16string_view text);
bool ClickLink(KIV::IControl* richLabel, int32_t index);
bool MoveSlider(KIV::IControl* slider, int32_t pos);
bool ClickIcon(KIV::IControl* iconBar, int32_t index);
bool ClickCell(KIV::IControl* listView, int32_t row);
bool NavigateByUser(KIV::IControl* browser, std::u16string_view address);

// The view's own close button: asks, then closes. False when a sink kept it open.
bool UserClose(KIV::IRootView* view, int32_t reason = 0);
void HoverView(KIV::IRootView* view, bool enter);
void ActivateView(KIV::IRootView* view, bool active);
void FullScreenApp(KIV::IRootView* view, bool opened);
bool ClickBubble(KIV::IRootView* view, uint32_t tipHandle);

// One line per control, indented by depth: kind, name, "text", then hidden / disabled / checked.
std::u16string Dump(KIV::IRootView* view);
std::u16string Dump(KIV::IControl* control);

size_t LiveRootViewCount();

}  // namespace kiv
