/*
 * Opens a playmate's context menu, tells its items, makes one choice in it and reads the request
 * that results. Run brackets Play between PrepareHall and Stop, so Play can return at any point
 * without cleaning up. The menu's text and item states are read from the skinned control's own
 * state, while the outcome of the choice is read from the latest set-flag handler. Results are
 * passed out of the m_hall.Deliver lambdas through captured locals, which are used as soon as
 * Deliver returns.
 */
#include "host/runs/socialui/MenuHostRun.h"

#include <cstring>
#include <string>

#include "platform/bantry/SkinControls.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/kernel32/CodePage.h"
#include "platform/sdk/ISNSSetFlagProtocolHandler.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/Windows.h"
#include "platform/wendrop/StatusInviteHandlers.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"
#include "socialui/interfaces/ISNSContextMenu.h"

namespace menu_host {

namespace {

// Copies four bytes in the machine's own byte order, with no need for alignment. A word that does
// not fit whole reads as 0: offset 12 needs 16 bytes, so a request of 14 gives 0.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

MenuRun::MenuRun(lumora::Hall& hall) : Step("playmate menu"), m_hall(hall) {}

MenuRun::~MenuRun() { Stop(); }

// Returns the lines for the note and, on the side, logs each item's command id as a detail.
// Separators have no command worth telling and get a dashed line; a menu without a skin state
// gives an empty text.
std::string MenuRun::Items(ISkinMenu* menu) {
    std::string text;
    bantry::SkinState* state = bantry::StateOf(static_cast<ISkinWindow*>(menu));
    if (!state) return text;
    for (const bantry::SkinState::MenuItem& item : state->menuItems) {
        if (item.separator) {
            text += "\n  ----";
            continue;
        }
        text += "\n  " + win::Utf16ToUtf8(item.text) + (item.grayed ? " (grayed)" : "");
        Detail("  item " + std::to_string(item.commandId) + ": " + win::Utf16ToUtf8(item.text));
    }
    return text;
}

// Adds only what the hall lacks and flags each addition, so that Stop removes no piece of the
// hall's own. The menu class stands for the whole Bantry module in the test.
void MenuRun::PrepareHall() {
    if (!m_hall.Context().GetUIObjectFactory()) {
        m_factory.SetHostContext(&m_hall.Context());
        m_hall.Context().SetUIObjectFactory(&m_factory);
        m_factoryInstalled = true;
    }
    if (!kelmar2::HasClass(u"Bantry.dll", kSkinMenuClassId)) {
        bantry::Install();
        m_controlsInstalled = true;
    }
    if (!m_hall.Objects().GetGlobalObject(kUIStyleManagerId)) {
        m_hall.Objects().RegisterGlobalObject(kUIStyleManagerId, &m_styles);
        m_stylesRegistered = true;
    }
}

void MenuRun::Run(ISNSSystem* sns, uint32_t uin, int32_t group) {
    PrepareHall();
    Play(sns, uin, group);
    Stop();
}

// Each stage depends on the one before, and the first that fails tells its reason and returns,
// leaving the objects made so far to Stop.
void MenuRun::Play(ISNSSystem* sns, uint32_t uin, int32_t group) {
    ISNSCrossQuery* query = sns ? sns->GetSNSCrossQuery() : nullptr;
    ISNSRelationshipManager* relationships = query ? query->GetRelationshipManager() : nullptr;
    // The provider is looked up by group number; the same group is later passed to PrepareMenu
    // along with the playmate.
    ISNSPlaymateProvider* provider = sns ? sns->GetPlaymateProvider(static_cast<uint16_t>(group)) : nullptr;
    ISNSPlaymate* playmate = provider ? provider->FindPlaymate(uin) : nullptr;
    if (!playmate) {
        CouldNotRun("no playmate " + std::to_string(uin) + " in group " + std::to_string(group) +
                    " (Scenario/OwnPlayer.txt)");
        return;
    }
    IUIObjectFactory* factory = m_hall.Context().GetUIObjectFactory();
    m_frame = win::CreateWindowExW(0, u"SNSMainPanel", u"", 0x10000000, 620, 80, 300, 560, nullptr);
    m_hall.Deliver([&] {
        m_panelDialog = factory ? factory->CreateUIObject(nullptr, u"Bantry.dll", kSkinDlgClassId) : nullptr;
        m_gameProxy = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSGameProxyClassId);
        m_pane = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kPlaymateInfoPaneDisplayClassId);
        m_menu = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSContextMenuClassId);
    });
    auto* dialog = dynamic_cast<ISkinDlg*>(m_panelDialog);
    auto* proxy = tour::ModuleInterface<ISNSGameProxy>(m_gameProxy, kSNSGameProxyClassId);
    auto* pane = tour::ModuleInterface<IPlaymateInfoPanelDisplay>(m_pane, kPlaymateInfoPaneDisplayClassId);
    auto* menu = tour::ModuleInterface<ISNSContextMenu>(m_menu, kSNSContextMenuClassId);
    if (!dialog || !proxy || !pane || !menu) {
        CouldNotRun("the module made no context menu, game proxy or info pane");
        return;
    }
    // Only the menu's result decides whether to go on. The pane needs the dialog's window and is
    // skipped without it, yet the menu is still tried.
    bool ready = false;
    m_hall.Deliver([&] {
        if (dialog->CreateWindowEx(0, RECT{0, 0, 300, 560}, m_frame, 1)) (void)pane->Initialize(m_frame, dialog, proxy);
        (void)proxy->Initialize(relationships);
        ready = menu->Initialize(m_frame, query, proxy, pane);
    });
    if (!ready) {
        CouldNotRun("the context menu could not be initialised (no cross query, relationships or temporary chat)");
        return;
    }
    // PrepareMenu hands the menu out through this pointer, and it pops up only if the call
    // succeeds. The pointer is used for the rest of the step, so the module's menu object must
    // stay alive until Stop.
    ISkinMenu* shown = nullptr;
    m_hall.Deliver([&] {
        if (menu->PrepareMenu(playmate, &shown, group)) shown->TrackPopup(0, 700, 300);
    });
    if (!shown) {
        CouldNotRun("the context menu filled no menu");
        return;
    }
    Note("you right-click " + tour::Player(uin) + " among your friends; the menu offers:" + Items(shown));

    // The list view hears the choice from the menu and hands it on.
    uint32_t remind = 0;
    // The command id is found by the item's exact text. A grayed or missing item leaves remind at
    // 0; the result of ChooseMenuCommand then decides whether the step goes on.
    for (const bantry::SkinState::MenuItem& item : bantry::StateOf(static_cast<ISkinWindow*>(shown))->menuItems)
        if (item.text == u"Remind me when online" && !item.grayed) remind = item.commandId;
    // The count is taken before the choice so that an older request is not told as the new one. No
    // handler yet counts as 0.
    auto* handler = wendrop::FindLatest<wendrop::CSetFlagHandler>(kSNSSetFlagHandlerClassId);
    const size_t before = handler ? handler->Requests().size() : 0;
    bool chosen = false;
    m_hall.Deliver([&] {
        // The choice is made in the control first and passed to the context menu only if it was
        // accepted.
        chosen = bantry::ChooseMenuCommand(shown, remind);
        if (chosen) menu->ResponseContextMenuEvent(remind, 700);
    });
    if (!chosen) {
        CouldNotRun("the menu offers no online reminder to choose");
        return;
    }
    // Looked up afresh, because the handler may not have existed before the choice. An unchanged
    // count means that nothing was sent.
    handler = wendrop::FindLatest<wendrop::CSetFlagHandler>(kSNSSetFlagHandlerClassId);
    if (!handler || handler->Requests().size() == before) {
        Note("you choose \"Remind me when online\": no set-flag request went out");
        return;
    }
    // Reads the newest request: the player at byte 8, the flag word at byte 12 and the operation
    // in the single byte 16. A request of 16 bytes or fewer has no operation byte and is told as
    // 0.
    const std::vector<uint8_t>& bytes = handler->Requests().back().bytes;
    Note("you choose \"Remind me when online\": the set-flag request goes out for " + tour::Player(WordAt(bytes, 8)) +
         ", flag word " + std::to_string(WordAt(bytes, 12)) + ", operation " +
         std::to_string(bytes.size() > 16 ? bytes[16] : 0) + " (" + std::to_string(bytes.size()) + " bytes)");
}

// Clears the members before releasing anything, which makes a repeated call harmless, as when the
// destructor follows Run.
void MenuRun::Stop() {
    IObject* menu = m_menu;
    IObject* pane = m_pane;
    IObject* proxy = m_gameProxy;
    IObject* dialog = m_panelDialog;
    m_menu = m_pane = m_gameProxy = m_panelDialog = nullptr;
    // The menu goes before the pane and proxy it was initialised with, and the dialog goes last,
    // through the factory, which must therefore still be installed.
    m_hall.Deliver([&] {
        if (menu) m_hall.Context().ReleaseObject(menu, 0);
        if (auto* typed = tour::ModuleInterface<IPlaymateInfoPanelDisplay>(pane, kPlaymateInfoPaneDisplayClassId))
            typed->Uninitialize();
        if (pane) m_hall.Context().ReleaseObject(pane, 0);
        if (auto* typed = tour::ModuleInterface<ISNSGameProxy>(proxy, kSNSGameProxyClassId)) typed->Uninitialize();
        if (proxy) m_hall.Context().ReleaseObject(proxy, 0);
        if (IUIObjectFactory* factory = m_hall.Context().GetUIObjectFactory(); factory && dialog)
            factory->ReleaseUIObject(dialog, 0);
    });
    if (m_frame) win::DestroyWindow(m_frame);
    m_frame = nullptr;
    // The factory leaves the hall only after its deferred releases are flushed, and the controls
    // module is uninstalled after that.
    if (m_factoryInstalled) {
        m_factory.FlushDeferredReleases();
        m_hall.Context().SetUIObjectFactory(nullptr);
        m_factoryInstalled = false;
    }
    if (m_stylesRegistered) m_hall.Objects().UnregisterGlobalObject(kUIStyleManagerId);
    m_stylesRegistered = false;
    if (m_controlsInstalled) bantry::Uninstall();
    m_controlsInstalled = false;
}

}  // namespace menu_host
