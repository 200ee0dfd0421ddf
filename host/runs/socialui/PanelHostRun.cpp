/*
 * Plays a user on the social main panel and writes down what the panel shows at each step. Open
 * comes first: it puts in place the services the hall lacks, has the panel made, and keeps the
 * skin states of its dialog, frame and multi-list, where the later steps find their controls. Work
 * on the panel runs inside m_hall.Deliver, with results captured by reference and read after it
 * returns. A step that lacks its control or friend reports CouldNotRun and returns. Stop forgets
 * the states and takes back just the services placed here, so it belongs after the last step.
 */
#include "host/runs/socialui/PanelHostRun.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/bantry/CUIObjectFactory.h"
#include "platform/bantry/SkinControls.h"
#include "platform/hallsvc/CIconImageListStandIn.h"
#include "platform/hallsvc/CLargeFaceImageListStandIn.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/harrik/CSNSCellControlStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISNSCellControlUI.h"
#include "platform/sdk/ISNSSetFlagProtocolHandler.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ISNSUpdateInitiateProtocolHandler.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/user32/Windows.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "platform/wendrop/StatusInviteHandlers.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"

namespace panel_host {

namespace {

// Rows are 40 pixels high, below the strip and the page header, and their game area is at the right.
constexpr int32_t kRowHeight = 40, kGameAreaFromRight = 30, kRowsTop = 60;
// The tip's title, the ranking label and the picker's OK button all have id 100. The id alone
// therefore finds nothing: lookups also match the class and the parent window, and for the last
// two, both buttons, the parent is what tells them apart.
constexpr uint32_t kTipTitleId = 100;
constexpr uint32_t kSettingButtonId = 1, kTelluFriendButtonId = 2;
constexpr uint32_t kRankLabelId = 100;
constexpr uint32_t kPickerOkButtonId = 100;
// The Win32 WS_POPUP bit. RestOnGameArea needs it to tell the tip from other windows of the same
// class under the panel's dialog.
constexpr uint32_t kPopupStyle = 0x80000000u;
// The name is read as text from this column, while CheckText looks up the check image under 0.
constexpr int32_t kPickerNameColumn = 2;
// A picker row's check image by index: unchecked, checked, checked and locked (already a friend).
constexpr const char* kCheckTexts[] = {"unchecked", "checked", "checked, locked (already a friend)"};

// A null text comes out as an empty pair of quotes, so callers can pass what an interface returned
// without a test.
std::string Quoted(const char16_t* text) { return "\"" + win::Utf16ToUtf8(text ? text : u"") + "\""; }

// Reads a T from raw request bytes. The copy by memcpy makes unaligned offsets fine, and a value
// that doesn't fit whole reads as zero: a uint16_t at 14 needs 16 bytes, so a 15-byte request
// gives 0. A zero in the report can thus mean a short request.
template <class T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// An icon without a text of its own is reported by its number, so a new value shows up in the
// report instead of being hidden under a known one.
std::string Presence(int32_t icon) {
    switch (icon) {
        case -1:
            return "no presence icon";
        case 0:
            return "the watching icon";
        case 1:
            return "the waiting icon";
        case 2:
            return "the in-a-room icon";
        case 3:
            return "the away icon";
        case 16:
            return "the Tellu icon";
        case 17:
            return "the Trelk icon";
        default:
            return "presence icon " + std::to_string(icon);
    }
}

std::string Vip(const SNSCellData& row) {
    if (!row.vip) return "no VIP icon";
    // Icons run four above their level, except that 19 is level 7. Icon 5 gives 5 - 4 = 1 and icon
    // 10 gives 6, while 19 would give 15 without the special case.
    const int32_t level = row.vipIcon == 19 ? 7 : row.vipIcon - 4;
    return "the VIP icon of level " + std::to_string(level) + (row.vipClass == 2 ? ", the high VIP class" : "");
}

// Null goes in and comes out as null, and so does a state that isn't an ISkinWindow.
ISkinWindow* Window(bantry::SkinState* state) { return dynamic_cast<ISkinWindow*>(state); }

// Finds a direct child: the parent test drops whatever ControlsUnder lists from deeper down. The
// first match wins, and a null parent gives null, so a failed lookup can be passed straight on.
bantry::SkinState* ChildOf(bantry::SkinState* parent, uint32_t classId, uint32_t controlId) {
    if (!parent) return nullptr;
    for (bantry::SkinState* state : bantry::ControlsUnder(parent->window))
        if (state->parent == parent->window && state->classId == classId && state->controlId == controlId) return state;
    return nullptr;
}

// A row with no image entry becomes -1 and, like an index above 2, reads as "no check image".
// CheckFriend compares this text to decide what it may click, so the wording in kCheckTexts is
// part of the logic. The list must not be null.
std::string CheckText(bantry::SkinState* list, int32_t row) {
    auto it = list->itemImages.find({row, 0});
    const int32_t image = it == list->itemImages.end() ? -1 : it->second;
    return image >= 0 && image < 3 ? kCheckTexts[image] : "no check image";
}

// The picker's pages (its multi-list) with their rows: name, checked, locked.
std::string PickerPages(bantry::SkinState* dialog) {
    bantry::SkinState* multiList = ChildOf(dialog, kSkinMultiListClassId, 0);
    if (!multiList) return "\n  (no pages)";
    std::string text;
    for (const bantry::SkinState::Page& page : multiList->pages) {
        text += "\n  page \"" + win::Utf16ToUtf8(page.caption) + "\":";
        // One control is used in two ways: the list interface gives the row count and names, the
        // skin state gives the check images. A page that lacks either reads "no rows".
        auto* list = dynamic_cast<ISkinList*>(page.control);
        bantry::SkinState* rows = bantry::StateOf(page.control);
        if (!list || !rows || list->GetItemCount() == 0) text += " no rows";
        for (int32_t row = 0; list && rows && row < list->GetItemCount(); ++row) {
            const char16_t* name = list->GetItemText(row, kPickerNameColumn);
            // OpenPicker searches this text for "(no nick yet)" to know whether it must go on
            // waiting, so the marker has to stay the same in both places.
            text += "\n    " + (name && *name ? win::Utf16ToUtf8(name) : std::string("(no nick yet)")) + ": " +
                    CheckText(rows, row);
        }
    }
    return text;
}

// Clicks the first unchecked row named `name` (else the first unchecked row) and answers what it
// clicked; empty when no page has a row to check.
std::string CheckFriend(bantry::SkinState* dialog, const std::u16string& name) {
    bantry::SkinState* multiList = ChildOf(dialog, kSkinMultiListClassId, 0);
    if (!multiList) return {};
    // The name pass covers all pages before the second pass takes any row. A match on the second
    // page therefore wins over an unchecked stranger on the first.
    for (bool byName : {true, false}) {
        for (const bantry::SkinState::Page& page : multiList->pages) {
            auto* list = dynamic_cast<ISkinList*>(page.control);
            for (int32_t row = 0; list && row < list->GetItemCount(); ++row) {
                const char16_t* text = list->GetItemText(row, kPickerNameColumn);
                if (byName && !(text && name == text)) continue;
                // Checked and locked rows are passed over even when the name fits, so asking for
                // somebody who is already a friend ends with another row being clicked.
                if (CheckText(bantry::StateOf(page.control), row) != kCheckTexts[0]) continue;
                if (!bantry::ClickListItem(list, row, false)) continue;
                // A row without a name still gives a non-empty answer, because an empty string
                // tells the caller that nothing was clicked.
                return text && *text ? win::Utf16ToUtf8(text) : "the first unchecked row";
            }
        }
    }
    return {};
}

// Looked up at each use, since the handler may not exist until a click makes it. Null means there
// is none.
wendrop::StandInHandlerCore* AddHandler() {
    return wendrop::FindLatest<wendrop::StandInHandlerCore>(kSNSUpdateInitiateFromTelluHandlerClassId);
}

// No handler counts as zero requests, so if one first appears during the click, all its requests
// are new to AddRequestSince.
size_t AddRequestCount() {
    wendrop::StandInHandlerCore* handler = AddHandler();
    return handler ? handler->Requests().size() : 0;
}

// Takes a count from AddRequestCount made before the click and describes the requests from that
// index on: with 2 before and 4 now, those at indexes 2 and 3, joined by "; ".
std::string AddRequestSince(size_t before) {
    wendrop::StandInHandlerCore* handler = AddHandler();
    if (!handler || handler->Requests().size() <= before) return "no add request went out";
    std::string text;
    for (size_t i = before; i < handler->Requests().size(); ++i) {
        // The player number is the four bytes at 8, the messenger group the two at 12 and the
        // target group the two at 14. The size is printed too, as fields beyond the end read as 0.
        const std::vector<uint8_t>& bytes = handler->Requests()[i].bytes;
        text += std::string(text.empty() ? "" : "; ") +
                "the add request goes out: " + tour::Player(ValueAt<uint32_t>(bytes, 8)) +
                " from the messenger (group " + std::to_string(ValueAt<uint16_t>(bytes, 12)) + ") to group " +
                std::to_string(ValueAt<uint16_t>(bytes, 14)) + " (" + std::to_string(bytes.size()) + " bytes)";
    }
    return text;
}

// A null state also reads as "stays hidden".
std::string Shown(bantry::SkinState* state) {
    return state && win::IsWindowVisible(state->window) ? "shows" : "stays hidden";
}

}  // namespace

// What the hall had no service of for the panel: put in place on the first show.
struct PanelRun::Services {
    // The hall gets raw pointers to these three, so each must be unregistered before it is
    // destroyed. An empty pointer means the hall had its own object and Stop must leave that
    // alone.
    std::unique_ptr<hallsvc::CLargeFaceImageListStandIn> faces;
    std::unique_ptr<hallsvc::CIconImageListStandIn> icons;
    std::unique_ptr<hallsvc::CPlayerInfoDataManagerStandIn> data;
    // The renderer is installed by a module call rather than held as an object, so a flag records
    // that Stop has to uninstall it.
    bool rendererInstalled = false;
    // Borrowed from the social root and not owned. Since Stop runs after the root went, it may
    // drop this pointer but not call through it.
    ISNSRelationshipManager* relationships = nullptr;
};

PanelRun::PanelRun(lumora::Hall& hall) : Step("social main panel"), m_hall(hall) {}

// Does nothing further after an explicit Stop. Otherwise it takes the services back here, so the
// hall must outlive the run.
PanelRun::~PanelRun() { Stop(); }

// Fills each gap on its own and records what it filled. A hall that already has an icon list but
// no face list keeps the first and gets just the second.
void PanelRun::PrepareHall() {
    // Services already in place stay until Stop, so opening the panel twice does not install or
    // register them again.
    if (m_services) return;
    m_services = std::make_unique<Services>();
    Services& s = *m_services;
    if (!kelmar2::HasClass(kHarrikModuleName, kSNSCellControlUIClassId)) {
        harrik::Install();
        s.rendererInstalled = true;
    }
    if (!m_hall.Objects().GetGlobalObject(kLargeFaceImageListGlobalId)) {
        s.faces = std::make_unique<hallsvc::CLargeFaceImageListStandIn>();
        m_hall.Objects().RegisterGlobalObject(kLargeFaceImageListGlobalId, s.faces.get());
    }
    if (!m_hall.Objects().GetGlobalObject(kIconImageListGlobalId)) {
        s.icons = std::make_unique<hallsvc::CIconImageListStandIn>();
        m_hall.Objects().RegisterGlobalObject(kIconImageListGlobalId, s.icons.get());
    }
    if (!m_hall.Objects().GetGlobalObject(kPlayerInfoDataManagerGlobalId)) {
        s.data = std::make_unique<hallsvc::CPlayerInfoDataManagerStandIn>();
        m_hall.Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, s.data.get());
    }
}

// The same match as ChildOf, but starting from a window handle; the first direct child with this
// class and id is taken.
bantry::SkinState* PanelRun::Control(uint32_t classId, HWND parent, uint32_t controlId) const {
    for (bantry::SkinState* state : bantry::ControlsUnder(parent))
        if (state->parent == parent && state->classId == classId && state->controlId == controlId) return state;
    return nullptr;
}

// Answers true only when the panel's three parts were found and it has at least one page. A
// failure leaves the services in place until Stop.
bool PanelRun::Open(ISNSSystem* sns) {
    // The services must be there before ShowSNSMainPanel runs, as the panel is made during that
    // call.
    PrepareHall();
    ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
    m_services->relationships = query ? query->GetRelationshipManager() : nullptr;
    // The concrete factory is needed, not just the interface, because its Outstanding list is how
    // the panel's objects are found.
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(m_hall.Context().GetUIObjectFactory());
    if (!m_services->relationships || !factory) {
        CouldNotRun("no relationship manager or skinned controls (Scenario/OwnPlayer.txt)");
        return false;
    }
    // The panel's dialog, frame and multi-list are the first of their classes the show makes.
    std::set<IObject*> before;
    // Objects that existed before the show are remembered, so that a dialog or list of another
    // window isn't taken for the panel's.
    for (const auto& made : factory->Outstanding()) before.insert(made.object);
    bool answer = false;
    m_hall.Deliver([&] { answer = sns->ShowSNSMainPanel(); });
    auto first = [&](uint32_t classId) -> bantry::SkinState* {
        for (const auto& made : factory->Outstanding())
            if (made.classId == classId && !before.count(made.object)) return bantry::StateOf(made.object);
        return nullptr;
    };
    m_dialog = first(kSkinDlgClassId);
    m_frame = first(kSkinWndClassId);
    m_multiList = first(kSkinMultiListClassId);
    // The three states decide whether a panel showed. The call's own answer is only reported, so a
    // false answer with a complete panel still goes on.
    if (!m_dialog || !m_frame || !m_multiList) {
        CouldNotRun(std::string("ShowSNSMainPanel answered ") + (answer ? "true" : "false") +
                    " but no panel showed (the social user interface, its skinned controls or the cell renderer is "
                    "missing)");
        return false;
    }
    Note(std::string("the hall calls ShowSNSMainPanel through 0x301C: it answers ") + (answer ? "true" : "false") +
         "; the panel " + Quoted(m_dialog->text.c_str()) + " " + Shown(m_dialog) + ", with " + Pages());
    return !m_multiList->pages.empty();
}

std::string PanelRun::Pages() const {
    std::string text = std::to_string(m_multiList->pages.size()) + " pages:";
    for (size_t index = 0; index < m_multiList->pages.size(); ++index) text += Page(index);
    return text;
}

// Needs a shown panel and an index below its page count; neither is tested here.
std::string PanelRun::Page(size_t index) const {
    const bantry::SkinState::Page& page = m_multiList->pages[index];
    std::string text = "\n  " + Quoted(page.caption.c_str());
    auto* list = dynamic_cast<ISkinList*>(page.control);
    if (!list) return text;  // the extra page, filled by the hall
    const int32_t rows = list->GetItemCount();
    if (!rows) text += ": nobody";
    for (int32_t row = 0; row < rows; ++row) {
        // The one row the view fills is read at once: the next draw fills it again.
        const SNSCellData* cell = nullptr;
        m_hall.Deliver([&] { cell = harrik::DrawnRow(list, row); });
        if (!cell) {
            // Rows are numbered from 1 in the report: row index 0 reads "(row 1 draws nothing)".
            text += "\n    (row " + std::to_string(row + 1) + " draws nothing)";
            continue;
        }
        // A null status and an empty one are reported alike.
        const std::string status = cell->status && *cell->status ? Quoted(cell->status) : "no status line";
        text += "\n    " + Quoted(cell->nick) + ": " + status + ", " + Presence(cell->presenceIcon) + ", " +
                Vip(*cell) + (cell->onlineRemind ? ", reminded when online" : "");
    }
    return text;
}

// The friends page is the one at index 0. Null covers no panel, no pages and a page whose control
// isn't a list.
ISkinList* PanelRun::FriendsList() const {
    return m_multiList && !m_multiList->pages.empty() ? dynamic_cast<ISkinList*>(m_multiList->pages[0].control)
                                                      : nullptr;
}

// The index in the first provider serves as the row on the friends page, which holds as long as
// the page lists its friends in the provider's order. Answers -1 when the player isn't there or
// Open found no relationship manager.
int32_t PanelRun::RowOf(uint32_t uin) const {
    ISNSPlaymateProvider* provider =
        m_services && m_services->relationships ? m_services->relationships->GetProviderByIndex(0) : nullptr;
    for (int32_t i = 0; provider && i < provider->GetCount(); ++i)
        if (ISNSPlaymate* playmate = provider->GetPlaymateAt(static_cast<int16_t>(i));
            playmate && playmate->GetUin() == uin)
            return i;
    return -1;
}

void PanelRun::RestOnGameArea(uint32_t uin, uint32_t milliseconds, const tour::Pump& pump) {
    ISkinList* list = FriendsList();
    const int32_t row = RowOf(uin);
    bantry::SkinState* listState = list ? bantry::StateOf(static_cast<ISkinWindow*>(list)) : nullptr;
    // Without a list the iterator is only a placeholder. It must not be compared with any end(),
    // so the next statement tests listState first.
    auto renderer = listState ? listState->renderers.find(row) : decltype(listState->renderers.end()){};
    auto* cells = listState && renderer != listState->renderers.end()
                      ? dynamic_cast<harrik::CSNSCellControlStandIn*>(renderer->second)
                      : nullptr;
    if (!cells) {
        CouldNotRun("no drawn row of " + std::to_string(uin) + " on the friends page (Scenario/OwnPlayer.txt)");
        return;
    }
    // The player number stands alone unless the friend has a nick, which is then put in front with
    // the number in brackets.
    std::string name = tour::Player(uin);
    if (ISNSPlaymate* playmate =
            m_services->relationships->GetProviderByIndex(0)->GetPlaymateAt(static_cast<int16_t>(row))) {
        if (const char16_t* nick = playmate->GetShowNick(nullptr); nick && *nick)
            name = win::Utf16ToUtf8(nick) + " (" + name + ")";
    }
    // The tip is the pop-up window under the panel's dialog.
    bantry::SkinState* tipState = nullptr;
    for (bantry::SkinState* state : bantry::ControlsUnder(m_dialog->window))
        if (state->parent == m_dialog->window && state->classId == kSkinWndClassId && (state->style & kPopupStyle))
            tipState = state;
    const HWND tip = tipState ? tipState->window : nullptr;
    if (!tip) {
        CouldNotRun("the game-list tip made no window");
        return;
    }
    // Collects the direct children of one class, used below for the tip's links and for its title.
    auto under = [](HWND parent, uint32_t classId) {
        std::vector<bantry::SkinState*> found;
        for (bantry::SkinState* state : bantry::ControlsUnder(parent))
            if (state->classId == classId && state->parent == parent) found.push_back(state);
        return found;
    };

    // The rows start below the strip and the page header, inside the panel's dialog.
    POINT before{};
    (void)win::GetCursorPos(&before);
    // The pointer goes to the middle of the row's height. With the dialog's top at 80 and its
    // right edge at 900, row 2 gives y = 80 + 60 + 2 * 40 + 20 = 240 and x = 900 - 30 = 870. The
    // old position is kept in `before` and put back at the end.
    RECT area{};
    (void)win::GetWindowRect(m_dialog->window, &area);
    (void)win::SetCursorPos(area.right - kGameAreaFromRight, area.top + kRowsTop + row * kRowHeight + kRowHeight / 2);
    m_hall.Deliver([&] { cells->RestOnGameArea(row); });
    pump(milliseconds, [&] { return win::IsWindowVisible(tip) != 0; });
    // The wait can end with the tip still hidden, so its visibility is tested again before
    // anything is read from it.
    if (!win::IsWindowVisible(tip)) {
        Note("you rest the pointer on the game area of " + name + ": no tip shows");
    } else {
        // A pop-up's rectangle is in screen coordinates, as the tip placed it.
        const RECT rect = tipState->rect;
        // Hidden links are dropped first, so the count and the list cover just what the player
        // sees.
        std::vector<bantry::SkinState*> links = under(tip, kSkinHyperLinkClassId);
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [](bantry::SkinState* link) { return !win::IsWindowVisible(link->window); }),
                    links.end());
        // Sorted by their top edge on the screen, so the report reads from top to bottom whatever
        // order the controls come in.
        std::sort(links.begin(), links.end(), [](bantry::SkinState* a, bantry::SkinState* b) {
            RECT ra{}, rb{};
            (void)win::GetWindowRect(a->window, &ra);
            (void)win::GetWindowRect(b->window, &rb);
            return ra.top < rb.top;
        });
        std::string title;
        // The title stays empty if no label has the id, and the report then leaves out "titled".
        for (bantry::SkinState* label : under(tip, kSkinStaticClassId))
            if (label->controlId == kTipTitleId) title = " titled " + Quoted(label->text.c_str());
        std::string text = "you rest the pointer on the game area of " + name +
                           ": the game list is asked for, and a tip shows at (" + std::to_string(rect.left) + ", " +
                           std::to_string(rect.top) + "), " + std::to_string(RectWidth(rect)) + " x " +
                           std::to_string(RectHeight(rect)) + title + ", with " + std::to_string(links.size()) +
                           (links.size() == 1 ? " link:" : " links:");
        for (bantry::SkinState* link : links) text += "\n  " + Quoted(link->text.c_str());
        Note(text);
    }
    // Row -1 stands for no row, which ends the rest. This also runs when no tip showed, and then
    // the wait's condition already holds.
    m_hall.Deliver([&] { cells->RestOnGameArea(-1); });
    pump(milliseconds, [&] { return win::IsWindowVisible(tip) == 0; });
    Note(std::string("you move the pointer away: ") + (win::IsWindowVisible(tip) ? "the tip stays" : "the tip hides"));
    (void)win::SetCursorPos(before.x, before.y);
}

// Two things are reported apart: what the menu offers, and whether choosing the reminder sent a
// set-flag request.
void PanelRun::RightClickAndRemind(uint32_t uin) {
    ISkinList* list = FriendsList();
    const int32_t row = RowOf(uin);
    if (!list || row < 0) {
        CouldNotRun("no row of " + std::to_string(uin) + " on the friends page (Scenario/OwnPlayer.txt)");
        return;
    }
    ISkinMenu* shown = nullptr;
    m_hall.Deliver([&] {
        // The menu is opened in the same delivery as the right-click that fills it, and only if
        // the click gave one.
        shown = bantry::RightClickListRow(list, row);
        if (shown) (void)shown->TrackPopup(0, 700, 300);
    });
    bantry::SkinState* menu = shown ? bantry::StateOf(static_cast<ISkinWindow*>(shown)) : nullptr;
    if (!menu) {
        CouldNotRun("the right-click filled no context menu");
        return;
    }
    std::string items;
    // Zero means the reminder isn't offered, and it stops the choice below before any command is
    // sent.
    uint32_t remind = 0;
    for (const bantry::SkinState::MenuItem& item : menu->menuItems) {
        if (item.separator) {
            items += "\n  ----";
            continue;
        }
        items += "\n  " + win::Utf16ToUtf8(item.text) + (item.grayed ? " (grayed)" : "");
        Detail("  item " + std::to_string(item.commandId) + ": " + win::Utf16ToUtf8(item.text));
        // Found by its exact caption, so a changed text or a grayed item leaves `remind` at 0 and
        // the step ends in CouldNotRun.
        if (item.text == u"Remind me when online" && !item.grayed) remind = item.commandId;
    }
    Note("you right-click " + tour::Player(uin) + " on the friends page; the menu offers:" + items);

    // Counted before the choice, so that older requests aren't taken for this one.
    auto* handler = wendrop::FindLatest<wendrop::CSetFlagHandler>(kSNSSetFlagHandlerClassId);
    const size_t before = handler ? handler->Requests().size() : 0;
    bool chosen = false;
    m_hall.Deliver([&] {
        // The order matters: the menu takes the command first, and only if that succeeds is it
        // given to the list. Both must succeed for the choice to count.
        chosen = remind && bantry::ChooseMenuCommand(shown, remind) && bantry::ChooseContextCommand(list, remind, 700);
    });
    if (!chosen) {
        CouldNotRun("the menu offers no online reminder to choose");
        return;
    }
    // Looked up again, because the handler may have been made by the choice itself.
    handler = wendrop::FindLatest<wendrop::CSetFlagHandler>(kSNSSetFlagHandlerClassId);
    if (!handler || handler->Requests().size() == before) {
        Note("you choose \"Remind me when online\": no set-flag request went out");
        return;
    }
    // Only the newest request is described: the player at 8, the flag word at 12 and the operation
    // in the single byte at 16. A request of 16 bytes or fewer shows operation 0.
    const std::vector<uint8_t>& bytes = handler->Requests().back().bytes;
    Note("you choose \"Remind me when online\": the set-flag request goes out for " +
         tour::Player(ValueAt<uint32_t>(bytes, 8)) + ", flag word " + std::to_string(ValueAt<uint32_t>(bytes, 12)) +
         ", operation " + std::to_string(bytes.size() > 16 ? bytes[16] : 0) + " (" + std::to_string(bytes.size()) +
         " bytes)");
}

void PanelRun::PickRanking(size_t item) {
    // The chooser's label and menu are the controls under the multi-list's window.
    bantry::SkinState* menu = nullptr;
    bantry::SkinState* label = m_multiList ? Control(kSkinButtonClassId, m_multiList->window, kRankLabelId) : nullptr;
    for (bantry::SkinState* state :
         m_multiList ? bantry::ControlsUnder(m_multiList->window) : std::vector<bantry::SkinState*>{})
        if (state->parent == m_multiList->window && state->classId == kSkinMenuClassId) menu = state;
    ISNSPlaymateProvider* friends =
        m_services && m_services->relationships ? m_services->relationships->GetProviderByIndex(0) : nullptr;
    // `item` counts from 1, so with three entries 1 to 3 are accepted and 3 picks menuItems[2].
    // Zero is refused here, before the subtraction below could wrap around.
    if (!menu || !label || !friends || item < 1 || item > menu->menuItems.size()) {
        CouldNotRun("the panel's header has no ranking chooser with a menu");
        return;
    }
    // Reads the provider anew on each call, so the same lambda gives the order before the choice
    // and after it. A place without a playmate is shown as player 0.
    const auto order = [friends] {
        std::string members;
        for (int32_t i = 0; i < friends->GetCount(); ++i) {
            ISNSPlaymate* playmate = friends->GetPlaymateAt(static_cast<int16_t>(i));
            members += (i ? ", " : " ") + tour::Player(playmate ? playmate->GetUin() : 0);
        }
        return members;
    };
    std::string text =
        "the chooser in the page header reads \"" + win::Utf16ToUtf8(label->text) + "\"; its menu offers";
    for (const auto& entry : menu->menuItems) text += " \"" + win::Utf16ToUtf8(entry.text) + "\"";
    Note(text + "; the friends group is" + order());
    const uint32_t chosen = menu->menuItems[item - 1].commandId;
    // The menu is opened before the command is chosen, as a player would do it.
    m_hall.Deliver([&] {
        auto* skinMenu = dynamic_cast<ISkinMenu*>(menu);
        if (skinMenu) (void)skinMenu->TrackPopup(2, 0, 0);
        if (skinMenu) (void)bantry::ChooseMenuCommand(skinMenu, chosen);
    });
    // The label, the friends' order and the page are read after the delivery, so they show what
    // the choice changed.
    Note("you choose \"" + win::Utf16ToUtf8(menu->menuItems[item - 1].text) + "\": the chooser reads \"" +
         win::Utf16ToUtf8(label->text) + "\", the friends group is now" + order() +
         "; the friends page reads:" + Page(0));
}

void PanelRun::OpenPicker(const std::u16string& name, uint32_t waitMilliseconds, const tour::Pump& pump) {
    // The button is looked for under the frame, but the picker under the dialog, and both must
    // exist before the click.
    bantry::SkinState* button = m_frame ? Control(kSkinButtonClassId, m_frame->window, kTelluFriendButtonId) : nullptr;
    // The picker is the dialog under the panel's.
    bantry::SkinState* dialog = nullptr;
    if (m_dialog)
        for (bantry::SkinState* state : bantry::ControlsUnder(m_dialog->window))
            if (state->parent == m_dialog->window && state->classId == kSkinDlgClassId) dialog = state;
    if (!button || !dialog) {
        CouldNotRun("the panel has no messenger-friends button or picker");
        return;
    }
    m_hall.Deliver([&] { (void)bantry::Click(Window(button)); });
    // The groups come with the server's answer; the nicks come in a push of their own.
    pump(waitMilliseconds,
         [&] { return dialog->visible && PickerPages(dialog).find("(no nick yet)") == std::string::npos; });
    // Only visibility decides here. If the groups came but some nicks did not, the step goes on,
    // and CheckFriend can still take a row without a name.
    if (!dialog->visible) {
        Note("you click the messenger-friends button: no messenger groups came (Scenario/OwnPlayer.txt)");
        return;
    }
    Note("you click the messenger-friends button: the picker \"" + win::Utf16ToUtf8(dialog->text) + "\" shows" +
         PickerPages(dialog));
    std::string checked;
    m_hall.Deliver([&] { checked = CheckFriend(dialog, name); });
    if (checked.empty()) {
        Note("the picker lists no friend to check");
        return;
    }
    // The pages are written out again so that the changed check image can be compared with the
    // first listing.
    Detail("after the click:" + PickerPages(dialog));
    // Counted after the row is checked and just before OK, so the report covers what OK sends and
    // nothing earlier.
    const size_t before = AddRequestCount();
    bantry::SkinState* ok = ChildOf(dialog, kSkinButtonClassId, kPickerOkButtonId);
    m_hall.Deliver([&] {
        if (ok) (void)bantry::Click(Window(ok));
    });
    Note("you check " + checked + " and press \"" + (ok ? win::Utf16ToUtf8(ok->text) : "OK") +
         "\": " + AddRequestSince(before) + "; the picker " + (dialog->visible ? "stays open" : "closes"));
}

void PanelRun::CloseShowAgainAndSettings(ISNSSystem* sns) {
    if (!m_dialog || !m_frame) {
        CouldNotRun("no panel shown");
        return;
    }
    m_hall.Deliver([&] { (void)bantry::CloseByUser(Window(m_dialog)); });
    // Visibility is asked of the window because the close box is expected to hide the panel: the
    // same dialog state is used again in the steps below.
    Note("you close the panel with its close box: it " +
         std::string(m_dialog->closeAnswer == 0 ? "answers 0 and " : "") +
         (win::IsWindowVisible(m_dialog->window) ? "stays" : "hides"));
    // Fires OnShow at the listeners of the visible-controller event, and the next note tells
    // whether the panel came back by that alone.
    m_hall.Deliver([&] { m_hall.Producer(kVisibleControllerEventId).Fire(&IVisibleControllerEvent::OnShow); });
    Note("the hall shows its windows again: the panel " + Shown(m_dialog));
    bool answer = false;
    // With no system the call is left out and the answer stays false.
    m_hall.Deliver([&] { answer = sns && sns->ShowSNSMainPanel(); });
    Note(std::string("the hall calls ShowSNSMainPanel again: it answers ") + (answer ? "true" : "false") +
         ", the panel " + Shown(m_dialog));
    bantry::SkinState* settings = Control(kSkinButtonClassId, m_frame->window, kSettingButtonId);
    if (!settings) {
        CouldNotRun("the panel's strip has no settings button");
        return;
    }
    // The hall tells the command it is asked to run.
    Note("you click the settings button");
    // The count before and after the click tells whether a command reached the hall. Only its
    // absence is noted here.
    const size_t before = m_hall.Commands().Commands().size();
    m_hall.Deliver([&] { (void)bantry::Click(Window(settings)); });
    if (m_hall.Commands().Commands().size() == before) Note("no command goes to the hall");
}

// The states are cleared even when no services were prepared. A second call then finds m_services
// empty and returns.
void PanelRun::Stop() {
    m_dialog = m_frame = m_multiList = nullptr;
    if (!m_services) return;
    Services& s = *m_services;
    // Taken back in the reverse order of PrepareHall, and all before the reset, which destroys the
    // objects: the hall must not be left with a pointer to one of them.
    if (s.data) m_hall.Objects().UnregisterGlobalObject(kPlayerInfoDataManagerGlobalId);
    if (s.icons) m_hall.Objects().UnregisterGlobalObject(kIconImageListGlobalId);
    if (s.faces) m_hall.Objects().UnregisterGlobalObject(kLargeFaceImageListGlobalId);
    if (s.rendererInstalled) harrik::Uninstall();
    m_services.reset();
}

}  // namespace panel_host
