/*
 * Builds a panel of playmate lists out of the hall's and the module's objects, reads back what it
 * draws and then plays one pointer rest on it. Run sets the order: PrepareHall fills the gaps in
 * the hall, Make builds the panel, TellPages and RestOnGameArea report on it, and Stop takes it
 * all down. The two reporting methods use the members Make fills without testing them again, so
 * they run only when Make returns true. Work on the objects goes through m_hall.Deliver with
 * lambdas that capture locals by reference; the code reads those locals right afterwards and so
 * counts on the lambda having run by then.
 */
#include "host/runs/socialui/ListsHostRun.h"

#include <algorithm>
#include <string>

#include "platform/bantry/SkinControls.h"
#include "platform/hallsvc/CIconImageListStandIn.h"
#include "platform/hallsvc/CLargeFaceImageListStandIn.h"
#include "platform/harrik/CSNSCellControlStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISNSCellControlUI.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "socialui/interfaces/IPlaymataListView.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"
#include "socialui/interfaces/ISNSContextMenu.h"
#include "socialui/interfaces/ISNSGameListTips.h"

namespace lists_host {

namespace {

// The panel as the hall lays it out: the frame on the screen, the multi-list inside the dialog;
// rows are 40 pixels high and their game area is at the right.
constexpr RECT kFrame{620, 80, 920, 640};
// In the dialog's own coordinates: 280 x 490 pixels inside a dialog of 300 x 560, so twelve full
// rows of 40 pixels fit on a page.
constexpr RECT kMultiList{10, 60, 290, 550};
constexpr int32_t kRowHeight = 40, kGameAreaFromRight = 30;
constexpr uint32_t kMultiListStyle = 0x50000000u;
// RestOnGameArea finds the title among the tip's static labels by this control id; when no label
// has it, the note simply leaves the title out.
constexpr uint32_t kTipTitleId = 100;

// Null is told like an empty text, as a bare pair of quotes.
std::string Quoted(const char16_t* text) { return "\"" + win::Utf16ToUtf8(text ? text : u"") + "\""; }

// An icon without a name here is still told by its number, so 7 reads "presence icon 7" and a new
// value shows up in the notes.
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

// The vip flag decides first, whatever the icon fields hold. Levels follow the icon number less 4,
// so icon 5 is level 1 and icon 10 is level 6; icon 19 lies outside that row and is mapped to
// level 7 by hand.
std::string Vip(const SNSCellData& row) {
    if (!row.vip) return "no VIP icon";
    const int32_t level = row.vipIcon == 19 ? 7 : row.vipIcon - 4;
    return "the VIP icon of level " + std::to_string(level) + (row.vipClass == 2 ? ", the high VIP class" : "");
}

}  // namespace

ListsRun::ListsRun(lumora::Hall& hall) : Step("playmate lists"), m_hall(hall) {}

// After a completed Run there is nothing left to release. The hall is held by reference and used
// by Stop, so it must outlive this object.
ListsRun::~ListsRun() { Stop(); }

// Each piece is tested for on its own, and what is added is remembered, because Stop may take away
// only what this step put in and must leave the hall's own pieces alone.
void ListsRun::PrepareHall() {
    if (!m_hall.Context().GetUIObjectFactory()) {
        m_factory.SetHostContext(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(&m_factory);
        m_factoryInstalled = true;
    }
    // One class answers for the whole module: if the multi-list is in the catalogue, the other
    // skinned controls are taken to be there too.
    if (!kelmar2::HasClass(kBantryModuleName, kSkinMultiListClassId)) {
        bantry::Install();
        m_controlsInstalled = true;
    }
    if (!kelmar2::HasClass(kHarrikModuleName, kSNSCellControlUIClassId)) {
        harrik::Install();
        m_rendererInstalled = true;
    }
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, &m_styles);
        m_stylesRegistered = true;
    }
    // The face and icon lists need no flag of their own; a filled m_faces or m_icons is what tells
    // Stop that the registration is ours.
    if (!m_hall.Objects().GetGlobalObject(kLargeFaceImageListGlobalId)) {
        m_faces = std::make_unique<hallsvc::CLargeFaceImageListStandIn>();
        m_hall.Objects().RegisterGlobalObject(kLargeFaceImageListGlobalId, m_faces.get());
    }
    if (!m_hall.Objects().GetGlobalObject(kIconImageListGlobalId)) {
        m_icons = std::make_unique<hallsvc::CIconImageListStandIn>();
        m_hall.Objects().RegisterGlobalObject(kIconImageListGlobalId, m_icons.get());
    }
}

// Stop also follows a failed Make, which can give up with the frame and some of the objects
// already made.
void ListsRun::Run(ISNSSystem* sns, uint32_t uin, uint32_t milliseconds, const tour::Pump& pump) {
    PrepareHall();
    if (Make(sns)) {
        TellPages();
        RestOnGameArea(uin, milliseconds, pump);
    }
    Stop();
}

// Returns true only when every group has an initialised view. On failure it has told the reason
// and cleans up nothing itself; that is left to Stop.
bool ListsRun::Make(ISNSSystem* sns) {
    ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
    ISNSRelationshipManager* relationships = query ? query->GetRelationshipManager() : nullptr;
    m_relationships = relationships;
    // A missing root, cross query or relationship manager all end as zero groups, so a single test
    // and message cover them.
    const uint16_t groups = relationships ? relationships->GetGroupCount() : 0;
    if (!groups) {
        CouldNotRun("no playmate groups (Scenario/OwnPlayer.txt)");
        return false;
    }
    IUIObjectFactory* factory = m_hall.Context().GetUIObjectFactory();
    m_frame = win::CreateWindowExW(0, u"SNSMainPanel", u"", 0x10000000, kFrame.left, kFrame.top, RectWidth(kFrame),
                                   RectHeight(kFrame), nullptr);
    // Creation comes first for all objects and initialisation later, since they are handed to one
    // another. The views are made in group order, which ties m_views[i] to group i and to page i.
    m_hall.Deliver([&] {
        m_panelDialog = factory ? factory->CreateUIObject(nullptr, kBantryModuleName, kSkinDlgClassId) : nullptr;
        m_multiListObject =
            factory ? factory->CreateUIObject(nullptr, kBantryModuleName, kSkinMultiListClassId) : nullptr;
        m_gameProxy = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSGameProxyClassId);
        m_pane = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kPlaymateInfoPaneDisplayClassId);
        m_menu = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSContextMenuClassId);
        m_tips = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSGameListTipsClassId);
        for (uint16_t i = 0; i < groups; ++i)
            m_views.push_back(m_hall.Context().CreateObject(nullptr, u"Idento.dll", kPlaymataListViewClassId));
    });
    // A dynamic_cast of a null pointer gives null, so a missing factory needs no branch of its own
    // and is caught by the common test below.
    auto* dialog = dynamic_cast<ISkinDlg*>(m_panelDialog);
    m_multiList = dynamic_cast<ISkinMultiList*>(m_multiListObject);
    auto* proxy = tour::ModuleInterface<ISNSGameProxy>(m_gameProxy, kSNSGameProxyClassId);
    auto* pane = tour::ModuleInterface<IPlaymateInfoPanelDisplay>(m_pane, kPlaymateInfoPaneDisplayClassId);
    auto* menu = tour::ModuleInterface<ISNSContextMenu>(m_menu, kSNSContextMenuClassId);
    auto* tips = tour::ModuleInterface<ISNSGameListTips>(m_tips, kSNSGameListTipsClassId);
    const bool viewsMade = std::all_of(m_views.begin(), m_views.end(), [](IObject* view) {
        return tour::ModuleInterface<IPlaymataListView>(view, kPlaymataListViewClassId) != nullptr;
    });
    if (!dialog || !m_multiList || !proxy || !pane || !menu || !tips || !viewsMade) {
        CouldNotRun("the module made no list view, game-list tip, context menu, info pane or game proxy");
        return false;
    }
    int32_t made = 0;
    // The order matters: the dialog's window is the parent of the multi-list, and the tip, menu,
    // pane and proxy are set up before the views that receive them. If either window fails, the
    // return leaves only the lambda, made stays 0 and the test below reports it.
    m_hall.Deliver([&] {
        if (dialog->CreateWindowEx(0, RECT{0, 0, RectWidth(kFrame), RectHeight(kFrame)}, m_frame, 1) != 1) return;
        if (m_multiList->CreateWindowEx(kMultiListStyle, kMultiList, dialog->GetHWND(), 2) != 1) return;
        (void)pane->Initialize(m_frame, dialog, proxy);
        (void)proxy->Initialize(relationships);
        (void)menu->Initialize(m_frame, query, proxy, pane);
        (void)tips->Initialize(dialog, query);
        // The page is added before its view is initialised, because the view is bound to it by the
        // index i. A view that fails is not counted, but the loop goes on, so the message can give
        // the true total.
        for (uint16_t i = 0; i < groups; ++i) {
            (void)m_multiList->AddPage(u"");
            auto* view = tour::ModuleInterface<IPlaymataListView>(m_views[i], kPlaymataListViewClassId);
            if (view->Initialize(m_multiList, i, query, menu, tips, pane, proxy)) ++made;
        }
    });
    // A partly filled panel counts as a failure: with three groups and one refusal it tells "only
    // 2 of 3".
    if (made != groups) {
        CouldNotRun("only " + std::to_string(made) + " of " + std::to_string(groups) +
                    " list views could be initialised (the skinned list or the cell renderer is missing)");
        return false;
    }
    return true;
}

// Collects everything into one text and tells it as a single note at the end. The rows are read
// from what the list draws, not from the playmate data behind it.
void ListsRun::TellPages() {
    std::string text = "the panel shows " + std::to_string(m_views.size()) + " group pages:";
    for (size_t i = 0; i < m_views.size(); ++i) {
        auto* view = tour::ModuleInterface<IPlaymataListView>(m_views[i], kPlaymataListViewClassId);
        ISkinList* list = view->GetListControl();
        text += "\n  " + Quoted(m_multiList->GetPageCaption(static_cast<int32_t>(i)));
        const int32_t rows = list->GetItemCount();
        if (!rows) text += ": nobody";
        for (int32_t row = 0; row < rows; ++row) {
            // The one row the view fills is read at once: the next draw fills it again.
            const SNSCellData* cell = nullptr;
            m_hall.Deliver([&] { cell = harrik::DrawnRow(list, row); });
            // A row without a cell is told and skipped. Rows count from 0 in the list but from 1
            // in the note, so index 0 reads "row 1".
            if (!cell) {
                text += "\n    (row " + std::to_string(row + 1) + " draws nothing)";
                continue;
            }
            // Null and empty status texts are told alike.
            const std::string status = cell->status && *cell->status ? Quoted(cell->status) : "no status line";
            text += "\n    " + Quoted(cell->nick) + ": " + status + ", " + Presence(cell->presenceIcon) + ", " +
                    Vip(*cell) + (cell->onlineRemind ? ", reminded when online" : "");
        }
    }
    Note(text);
}

// Finds the playmate's row, its cell renderer and the tip's window before touching the pointer,
// then rests, waits, reads the tip and moves away. Taking the front view needs at least one group,
// which Make has ensured.
void ListsRun::RestOnGameArea(uint32_t uin, uint32_t milliseconds, const tour::Pump& pump) {
    auto* view = tour::ModuleInterface<IPlaymataListView>(m_views.front(), kPlaymataListViewClassId);
    ISkinList* list = view->GetListControl();
    // Provider 0 goes with the front view. The playmate's index in the provider is used as the row
    // number, so both must keep the same order.
    ISNSPlaymateProvider* provider = m_relationships->GetProviderByIndex(0);
    int32_t row = -1;
    std::string name = tour::Player(uin);
    // The search ends at the first match, because row is then no longer negative. A uin that is
    // not found leaves row at -1.
    for (int32_t i = 0; provider && row < 0 && i < provider->GetCount(); ++i) {
        ISNSPlaymate* playmate = provider->GetPlaymateAt(static_cast<int16_t>(i));
        if (!playmate || playmate->GetUin() != uin) continue;
        row = i;
        if (const char16_t* nick = playmate->GetShowNick(nullptr); nick && *nick)
            name = win::Utf16ToUtf8(nick) + " (" + name + ")";
    }
    // The renderer is looked up by row; none for that row, or one of another class, leaves cells
    // null and ends the rest with a message.
    bantry::SkinState* listState = bantry::StateOf(static_cast<ISkinWindow*>(list));
    auto renderer = listState->renderers.find(row);
    auto* cells = renderer == listState->renderers.end()
                      ? nullptr
                      : dynamic_cast<harrik::CSNSCellControlStandIn*>(renderer->second);
    if (!cells) {
        CouldNotRun("no drawn row of " + std::to_string(uin) + " in the first group (Scenario/OwnPlayer.txt)");
        return;
    }
    // Outstanding is called on the concrete factory class. If the hall has another kind of
    // factory, the cast gives null, made finds nothing and the run stops at the missing tip
    // window.
    auto* factory = dynamic_cast<bantry::CUIObjectFactory*>(m_hall.Context().GetUIObjectFactory());
    const HWND dialog = dynamic_cast<ISkinDlg*>(m_panelDialog)->GetHWND();
    // Finds live controls by class id and direct parent, in the order the factory lists them. This
    // reaches the tip's window, labels and links without asking the tip for them.
    auto made = [&](uint32_t classId, HWND parent) {
        std::vector<bantry::SkinState*> found;
        if (!factory) return found;
        for (const auto& object : factory->Outstanding())
            if (bantry::SkinState* state = bantry::StateOf(object.object);
                state && object.classId == classId && state->parent == parent)
                found.push_back(state);
        return found;
    };
    // The first plain window directly under the dialog is taken as the tip's.
    const std::vector<bantry::SkinState*> windows = made(kSkinWndClassId, dialog);
    bantry::SkinState* tipState = windows.empty() ? nullptr : windows.front();
    const HWND tip = tipState ? tipState->window : nullptr;
    if (!tip) {
        CouldNotRun("the game-list tip made no window");
        return;
    }

    // Saved after the last early return, so no return lies between moving the pointer and putting
    // it back at the end.
    POINT before{};
    (void)win::GetCursorPos(&before);
    // The pointer goes 30 pixels in from the list's right edge and to the middle of the row: row 2
    // gives 2 * 40 + 20, that is 100 pixels below the top.
    RECT area{};
    (void)win::GetWindowRect(m_multiList->GetHWND(), &area);
    (void)win::SetCursorPos(area.right - kGameAreaFromRight, area.top + row * kRowHeight + kRowHeight / 2);
    // The renderer is told of the rest directly, besides the pointer being moved. What the wait
    // returns is not used, so visibility is tested again below.
    m_hall.Deliver([&] { cells->RestOnGameArea(row); });
    pump(milliseconds, [&] { return win::IsWindowVisible(tip) != 0; });
    if (!win::IsWindowVisible(tip)) {
        Note("you rest the pointer on the game area of " + name + ": no tip shows");
    } else {
        // A pop-up's rectangle is in screen coordinates, as the tip placed it.
        const RECT rect = tipState->rect;
        // The tip can hold links whose windows are hidden; they are dropped so that the count and
        // the list cover only what shows.
        std::vector<bantry::SkinState*> links = made(kSkinHyperLinkClassId, tip);
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [](bantry::SkinState* link) { return !win::IsWindowVisible(link->window); }),
                    links.end());
        // The factory's order need not be the order on the screen, so the links are sorted by
        // their top edge and told from top to bottom.
        std::sort(links.begin(), links.end(), [](bantry::SkinState* a, bantry::SkinState* b) {
            RECT ra{}, rb{};
            (void)win::GetWindowRect(a->window, &ra);
            (void)win::GetWindowRect(b->window, &rb);
            return ra.top < rb.top;
        });
        std::string title;
        for (bantry::SkinState* label : made(kSkinStaticClassId, tip))
            if (label->controlId == kTipTitleId) title = " titled " + Quoted(label->text.c_str());
        std::string text = "you rest the pointer on the game area of " + name +
                           ": the game list is asked for, and a tip shows at (" + std::to_string(rect.left) + ", " +
                           std::to_string(rect.top) + "), " + std::to_string(RectWidth(rect)) + " x " +
                           std::to_string(RectHeight(rect)) + title + ", with " + std::to_string(links.size()) +
                           (links.size() == 1 ? " link:" : " links:");
        for (bantry::SkinState* link : links) text += "\n  " + Quoted(link->text.c_str());
        Note(text);
    }
    // Row -1 stands for no row. This wait has the opposite condition, which already holds if the
    // tip never showed.
    m_hall.Deliver([&] { cells->RestOnGameArea(-1); });
    pump(milliseconds, [&] { return win::IsWindowVisible(tip) == 0; });
    Note(std::string("you move the pointer away: ") + (win::IsWindowVisible(tip) ? "the tip stays" : "the tip hides"));
    (void)win::SetCursorPos(before.x, before.y);
}

// Can be called at any stage and more than once. The members are moved to locals and cleared
// first, so a second call finds nothing to release again.
void ListsRun::Stop() {
    std::vector<IObject*> views;
    views.swap(m_views);
    IObject* tips = m_tips;
    IObject* menu = m_menu;
    IObject* pane = m_pane;
    IObject* proxy = m_gameProxy;
    IObject* multiList = m_multiListObject;
    IObject* dialog = m_panelDialog;
    m_tips = m_menu = m_pane = m_gameProxy = m_multiListObject = m_panelDialog = nullptr;
    m_multiList = nullptr;
    // The views go first because they were given all the others; the dialog goes last, after the
    // multi-list whose window lies in it. The pane and the proxy are uninitialised before their
    // release.
    m_hall.Deliver([&] {
        for (IObject* view : views)
            if (view) m_hall.Context().ReleaseObject(view, 0);
        if (tips) m_hall.Context().ReleaseObject(tips, 0);
        if (menu) m_hall.Context().ReleaseObject(menu, 0);
        if (auto* typed = tour::ModuleInterface<IPlaymateInfoPanelDisplay>(pane, kPlaymateInfoPaneDisplayClassId))
            typed->Uninitialize();
        if (pane) m_hall.Context().ReleaseObject(pane, 0);
        if (auto* typed = tour::ModuleInterface<ISNSGameProxy>(proxy, kSNSGameProxyClassId)) typed->Uninitialize();
        if (proxy) m_hall.Context().ReleaseObject(proxy, 0);
        // Skinned objects go back to the factory that made them, so it must still be the hall's
        // here; it is taken out further down.
        if (IUIObjectFactory* factory = m_hall.Context().GetUIObjectFactory()) {
            if (multiList) factory->ReleaseUIObject(multiList, 0);
            if (dialog) factory->ReleaseUIObject(dialog, 0);
        }
    });
    if (m_frame) win::DestroyWindow(m_frame);
    m_frame = nullptr;
    // Deferred releases are flushed while the factory is still in place and before the modules are
    // uninstalled.
    if (m_factoryInstalled) {
        m_factory.FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        m_factoryInstalled = false;
    }
    // Unregistered before the reset, so the hall is not left with a pointer to a destroyed list.
    // The pointers serve as the flags, so these tests must come before the resets too.
    if (m_icons) m_hall.Objects().UnregisterGlobalObject(kIconImageListGlobalId);
    if (m_faces) m_hall.Objects().UnregisterGlobalObject(kLargeFaceImageListGlobalId);
    m_icons.reset();
    m_faces.reset();
    if (m_stylesRegistered) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    m_stylesRegistered = false;
    // Uninstalled last, once the objects made from these classes have been released.
    if (m_rendererInstalled) harrik::Uninstall();
    m_rendererInstalled = false;
    if (m_controlsInstalled) bantry::Uninstall();
    m_controlsInstalled = false;
}

}  // namespace lists_host
