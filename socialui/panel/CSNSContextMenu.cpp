/*
 * Fills and answers the context menu of a playmate row. PrepareMenu notes the row's uin and group,
 * refills the one skin menu with the items of that group and records the id the menu gave each
 * item. ResponseContextMenuEvent finds the command by that id, looks the playmate up again and
 * hands the work to the cross query, the game proxy, the relationship manager, the temporary chat
 * or the info pane. Deleting a friend and blacklisting first ask in a message box, whose answer
 * returns through OnMessageBoxResult. Initialize has to succeed before a menu can be relied on.
 */
#include "socialui/panel/CSNSContextMenu.h"

#include <cstring>
#include <string>

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ISNSSystem.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSGameProxy.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ITelluTempCommunicateManager.h"
#include "social/interfaces/InviteRequest.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"
#include "socialui/interfaces/IPlaymateInfoPanelDisplay.h"

namespace {

using Menu = CSNSContextMenu;

constexpr const char16_t* kSkinModule = u"Bantry.dll";
constexpr uint32_t kSocialStyleId = 3;
// The menu's three style parts and the parameters they are registered with.
constexpr uint32_t kMenuStyleParameters[] = {0x100, 0x100, 0};

constexpr const char16_t* kSection = u"SNSSystem";
constexpr const char16_t* kTempChatConditionKey = u"TempComCondition";
// Bit 0x1 alone, so without a stored setting temporary chat is offered to friends only.
constexpr int32_t kDefaultTempChatCondition = 0x1;
constexpr const char16_t* kSendOffLineKey = u"SendOffLine";
// Anything but 1 grays temporary chat for a playmate who is offline.
constexpr int32_t kDefaultSendOffLine = 0;

// Item texts by string id.
constexpr uint32_t kInviteText = 37353, kJoinText = 37354, kRemindText = 37356, kCancelRemindText = 37355,
                   kAddFriendText = 37360, kFollowText = 37358, kFollowRecentText = 37362, kDeleteText = 37357,
                   kDeleteFollowedText = 37361, kBlacklistText = 37359, kUnblacklistText = 37352, kDetailText = 37363,
                   kTempChatText = 57825;
constexpr size_t kItemUnits = 260;
// Boxes and notices.
constexpr uint32_t kFriendRequestSentText = 37364;
constexpr uint32_t kFriendRequestNotSentText = 36962;
constexpr uint32_t kConfirmDeleteText = 37350;
constexpr uint32_t kConfirmBlacklistText = 37351;
constexpr size_t kBoxUnits = 1024;
constexpr uint32_t kSentBoxKind = 4;
constexpr uint32_t kConfirmButtons = 1, kConfirmDefaultButton = 1;
constexpr int32_t kBoxOk = 1;

constexpr uint32_t kOnlineRemindFlag = 1;
constexpr size_t kNickUnits = 40;  // 39 characters and the terminator
// Status kinds: 0 and 1 are no game one can join; 2 and 3 sit at a table, the games an
// invitation can name.
constexpr uint8_t kInRoomKind = 1;
constexpr uint8_t kAtTableKind = 2, kAtTableKind2 = 3;

// Used for log lines only; a value outside the list gives an empty name.
constexpr const char16_t* Name(Menu::Command command) {
    switch (command) {
        case Menu::ESM_INVITE:
            return u"ESM_INVITE";
        case Menu::ESM_JOINGAME:
            return u"ESM_JOINGAME";
        case Menu::ESM_ONLINEREMIND:
            return u"ESM_ONLINEREMIND";
        case Menu::ESM_CANCELONLINEREMIND:
            return u"ESM_CANCELONLINEREMIND";
        case Menu::ESM_ADDLUMORAFRIEND:
            return u"ESM_ADDLUMORAFRIEND";
        case Menu::ESM_ADDCONCERNOR:
            return u"ESM_ADDCONCERNOR";
        case Menu::ESM_DELETEPLAYMATE:
            return u"ESM_DELETEPLAYMATE";
        case Menu::ESM_ADDBLACKLIST:
            return u"ESM_ADDBLACKLIST";
        case Menu::ESM_DELETEBLACKLIST:
            return u"ESM_DELETEBLACKLIST";
        case Menu::ESM_DETAILINFO:
            return u"ESM_DETAILINFO";
        case Menu::ESM_TEMPCHAT:
            return u"ESM_TEMPCHAT";
    }
    return u"";
}

// The group's bit of the temporary-chat condition; 0 for a group that never offers it.
int32_t TempChatBit(int32_t group) {
    switch (group) {
        case kFriendsGroupId:
            return 0x1;
        case kSecondGroupId:
            return 0x4;
        case kRecentGroupId:
            return 0x8;
        case kBlacklistGroupId:
            return 0x10;
        default:
            return 0;
    }
}

// Gives the fallback when there is no store. The value is also preset to it, so a read that leaves
// it untouched still yields the fallback.
int32_t ReadSetting(IClientDataFileAdapter* store, const char16_t* key, int32_t fallback) {
    int32_t value = fallback;
    if (store) (void)store->GetInt(kSection, key, &value, fallback);
    return value;
}

// The move record at the head of the block the relationship manager is handed; the own base
// record and the own games follow it for a friend request.
struct UpdateRelationshipBlock {
    // Must stay first: callers pass the address of this member, and the data behind it is reached
    // from there.
    UpdateRelationshipRequest request;
    PlaymateInfo own;
    StatusRecord games;
};
// Guards the layout, because the block is handed over as a bare pointer to its first record and a
// changed size would otherwise go unnoticed.
static_assert(sizeof(UpdateRelationshipBlock) == 312, "the block is 312 bytes");

}  // namespace

CSNSContextMenu::~CSNSContextMenu() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CSNSContextMenu::Initialize(HWND parent, ISNSCrossQuery* crossQuery, ISNSGameProxy* gameProxy,
                                 IPlaymateInfoPanelDisplay* infoPane) {
    // All four parts are required, and nothing is stored if one is missing.
    if (!parent || !crossQuery || !gameProxy || !infoPane) {
        LogError(u"SNSContextMenu::Initialize without parent, cross query, game proxy or info pane\n");
        return false;
    }
    m_parent = parent;
    m_pCrossQuery = crossQuery;
    m_pGameProxy = gameProxy;
    m_pInfoPane = infoPane;
    // The manager is not passed in separately but taken from the cross query, so both belong to
    // the same social system.
    m_pRelationships = crossQuery->GetRelationshipManager();
    if (!m_pRelationships) {
        LogError(u"SNSContextMenu::Initialize the cross query has no relationship manager\n");
        return false;
    }
    // Looked up only once; a repeated Initialize keeps the one already found.
    if (!m_pTempChat) {
        auto* root = GetGlobalObject<ISNSSystem>(kSNSSystemGlobalId);
        m_pTempChat = root ? root->GetTelluTempCommunicateManager() : nullptr;
    }
    if (!m_pTempChat) {
        LogError(u"SNSContextMenu::Initialize no temporary chat (0x%x)\n", kSNSSystemGlobalId);
        return false;
    }
    if (!CreateContextMenu()) {
        LogError(u"CreateContextMenu: Create context menu failed.");
        return false;
    }
    // Comes last because the dialog needs the parent stored above. Both builders return at once if
    // their object exists, so calling Initialize again does not build a second one.
    return CreateInviteDialog();
}

bool CSNSContextMenu::PrepareMenu(ISNSPlaymate* playmate, ISkinMenu** menu, int32_t groupId) {
    // A refusal leaves the previous menu and its row as they were.
    if (!playmate || !m_menu) return false;
    // This pointer serves the filling of the menu. Commands find the playmate again by m_uin,
    // which is why the uin is kept beside it.
    m_pPlaymate = playmate;
    m_group = groupId;
    // Set before any item is appended, since IsOwnRow and CollectInvitableGames read it.
    m_uin = playmate->GetUin();
    m_menu->RemoveAllItems();
    // 0 marks a command that is not in the menu. Without the reset, ids from the previous row
    // could still be matched to commands this row does not offer.
    m_commandIds.fill(0);
    // A blacklisted playmate gets at most two items: temporary chat, if the setting allows it, and
    // removal from the blacklist.
    if (groupId == kBlacklistGroupId) {
        AppendTempChatItem();
        Append(ESM_DELETEBLACKLIST, kUnblacklistText);
        LogTrace(u"AppendBlacklistMenu: m_dwCommandID[ESM_DELETEBLACKLIST] is %d", m_commandIds[ESM_DELETEBLACKLIST]);
    } else {
        AppendTempChatItem();
        AppendUserActionItems();
        AppendSocialItems();
        // Runs last because Gray has an effect only on items that have already been appended.
        GrayAfterSocialItems();
    }
    if (menu) *menu = m_menu.get();
    m_prepared = true;
    return true;
}

void CSNSContextMenu::ResponseContextMenuEvent(uint32_t commandId, int32_t) {
    LogTrace(u"ResponseContextMenuEvent: The command ID is %d", commandId);
    // Id 0 must be turned away here: empty slots hold 0, so the search below would take the first
    // of them for a command.
    if (commandId == 0 || !m_prepared) return;
    // The slot number is the command itself. If no slot matches, the search ends at kCommandSlots,
    // which the next check rejects.
    size_t slot = 0;
    while (slot < kCommandSlots && m_commandIds[slot] != commandId) ++slot;
    if (slot > ESM_TEMPCHAT) return;
    m_pending = static_cast<Command>(slot);
    // May be null if the record has gone since the menu was filled; the branches that need the
    // playmate test for it.
    ISNSPlaymate* playmate = CurrentPlaymate();
    switch (m_pending) {
        case ESM_INVITE: {
            // Collected afresh, as the own games may have changed while the menu was open. No game
            // does nothing, one is offered at once, and several open the dialog for a choice.
            const size_t count = CollectInvitableGames();
            if (count == 1) {
                Invite(m_uin, m_buffer.games[0]);
            } else if (count > 1 && m_dialog) {
                // The dialog works on its own copy, with the uin beside it, because the next right
                // click rewrites m_buffer and m_uin. OnGameChosen then still invites the playmate
                // the dialog was opened for.
                m_shownBuffer = m_buffer;
                m_shownUin = m_uin;
                m_dialog->ShowDialog(&m_shownBuffer);
            }
            break;
        }
        case ESM_JOINGAME: {
            GameStatusEntry status;
            // The status is read again at the click, so the join goes to where the playmate is
            // now; without a status nothing happens.
            if (playmate && m_pGameProxy && playmate->GetGameStatus(&status)) (void)m_pGameProxy->JoinGame(&status);
            break;
        }
        case ESM_ONLINEREMIND:
        case ESM_CANCELONLINEREMIND:
            // Both items set the same flag; the comparison gives true for the reminder and false
            // for its cancellation.
            if (m_pCrossQuery) m_pCrossQuery->SetStatusFlag(m_uin, kOnlineRemindFlag, m_pending == ESM_ONLINEREMIND);
            break;
        case ESM_ADDLUMORAFRIEND:
            AddFriend();
            break;
        case ESM_ADDCONCERNOR:
            Move(m_uin, m_group, kSecondGroupId);
            break;
        case ESM_DELETEPLAYMATE:
            if (m_group == kFriendsGroupId && playmate)
                Confirm(ESM_DELETEPLAYMATE, kConfirmDeleteText);
            else
                Move(m_uin, m_group, kNoGroupId);
            break;
        case ESM_ADDBLACKLIST:
            if (playmate) Confirm(ESM_ADDBLACKLIST, kConfirmBlacklistText);
            break;
        case ESM_DELETEBLACKLIST:
            Move(m_uin, m_group, kNoGroupId);
            break;
        case ESM_DETAILINFO:
            ShowDetail();
            break;
        case ESM_TEMPCHAT:
            if (m_pTempChat) (void)m_pTempChat->StartTempCommunicate(m_uin, m_parent);
            break;
    }
}

// Every box's entry goes when it closes, whatever the answer; only OK acts, on what the box asked.
void CSNSContextMenu::OnMessageBoxResult(int32_t result, uint32_t userValue) {
    auto it = m_confirmations.find(userValue);
    if (it == m_confirmations.end()) return;
    // Copied before the erase, which would leave a reference to the entry dangling.
    const Confirmation asked = it->second;
    m_confirmations.erase(it);
    if (result != kBoxOk) return;
    // Acts on the uin and group stored with the question, not on m_uin and m_group, which another
    // right click may have changed while the box was open.
    if (asked.command == ESM_ADDBLACKLIST) Move(asked.uin, asked.group, kBlacklistGroupId);
    if (asked.command == ESM_DELETEPLAYMATE) Move(asked.uin, asked.group, kNoGroupId);
}

// --- Building ----------------------------------------------------------------------------------------

bool CSNSContextMenu::CreateContextMenu() {
    // The menu is built once and refilled by each PrepareMenu.
    if (m_menu) return true;
    IHostContext* context = HostContext();
    IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
    IObject* made = factory ? factory->CreateUIObject(ObjectPart(), kSkinModule, kSkinMenuClassId) : nullptr;
    auto* menu = dynamic_cast<ISkinMenu*>(made);
    if (!menu) {
        // An object of the wrong type still has to go back to the factory that made it, or it
        // would leak.
        if (made) factory->ReleaseUIObject(made, 0);
        return false;
    }
    // Held before its window is created, so that Reset can release it if that step fails.
    m_menu.Hold(context, menu);
    if (!menu->CreateWindowEx(0, RECT{}, m_parent, 0)) {
        m_menu.Reset();
        return false;
    }
    // A style that cannot be registered is logged, but the menu is kept and used without it.
    for (uint32_t part = 0; part < 3; ++part)
        if (!m_menu.RegisterStyle(part, kSocialStyleId, kMenuStyleParameters[part]))
            LogError(u"The object to register uistyle is null.");
    return true;
}

bool CSNSContextMenu::CreateInviteDialog() {
    if (m_dialog) return true;
    IInviteGameListDlg* dialog = nullptr;
    if (!CreateModuleObject(kModuleName, kInviteGameListDlgClassId, dialog)) {
        LogError(u"SNSContextMenu::Initialize the invite game list dialog (0x%x) is not there\n",
                 kInviteGameListDlgClassId);
        return false;
    }
    // Ownership and the event sink are in place before the dialog is initialised; on failure the
    // sink comes off first, while the dialog still exists.
    m_dialog.Reset(HostContext(), dialog);
    (void)m_dialogEvents.Observe(dialog);
    if (dialog->Initialize(m_parent)) return true;
    LogError(u"SNSContextMenu::Initialize the invite game list dialog could not be built\n");
    m_dialogEvents.Reset();
    m_dialog.Reset();
    return false;
}

// --- Filling the menu --------------------------------------------------------------------------------

bool CSNSContextMenu::IsOwnRow() const {
    auto* own = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    const uint32_t ownUin = own ? own->GetUin() : 0;
    // An own uin of 0 means that it is unknown. The test keeps such a state from matching a row
    // whose uin is also 0.
    return ownUin != 0 && ownUin == m_uin;
}

// Records the id the menu assigns, which is what ResponseContextMenuEvent later searches for. The
// buffer starts out empty, so it is a valid text from the outset.
void CSNSContextMenu::Append(Command command, uint32_t textId) {
    char16_t text[kItemUnits] = {};
    (void)LoadResString(text, textId, kItemUnits);
    m_commandIds[command] = m_menu->AppendTextItem(text, 0);
}

void CSNSContextMenu::Gray(Command command) {
    // A command that was not appended has id 0 and is skipped, so callers may gray commands
    // without checking whether this group has them.
    if (m_commandIds[command]) m_menu->GrayItem(m_commandIds[command], 1);
}

void CSNSContextMenu::AppendTempChatItem() {
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    // The setting is a set of group bits. The default 0x1 offers the item to friends, but for the
    // recent group 0x1 & 0x8 is 0 and the item is left out; a stored 0x9 would offer it to both.
    if ((ReadSetting(store, kTempChatConditionKey, kDefaultTempChatCondition) & TempChatBit(m_group)) == 0) return;
    Append(ESM_TEMPCHAT, kTempChatText);
    const bool offline = !m_pPlaymate->IsOnline() && !m_pPlaymate->HasStatus10();
    // The own row is grayed in any case. An offline playmate is grayed unless the setting is
    // exactly 1.
    if (IsOwnRow() || (ReadSetting(store, kSendOffLineKey, kDefaultSendOffLine) != 1 && offline)) Gray(ESM_TEMPCHAT);
}

void CSNSContextMenu::AppendUserActionItems() {
    LogTrace(u"AppendUserActionMenu start.");
    const bool online = m_pPlaymate->IsOnline();
    if (m_group == kFriendsGroupId) {
        Append(ESM_INVITE, kInviteText);
        // Called for the count here; the buffer it fills is collected again when the item is
        // chosen. No own game at a table, or an offline playmate, grays the invitation.
        if (CollectInvitableGames() == 0 || !online) Gray(ESM_INVITE);
    }
    Append(ESM_JOINGAME, kJoinText);
    GameStatusEntry status;
    const bool inGame =
        online && m_pPlaymate->GetGameStatus(&status) && status.Get<GameStatusEntry::StateKind>() > kInRoomKind;
    // The status is read only for an online playmate, and its kind must be above 1: kind 2 leaves
    // the item active, kind 1 grays it.
    if (!inGame) Gray(ESM_JOINGAME);
}

void CSNSContextMenu::AppendSocialItems() {
    LogTrace(u"AppendSocialInfoMenu start.");
    auto log = [this](Command command) {
        LogTrace(u"AppendSNSInfoMenu: m_dwCommandID[%s] is %d", Name(command), m_commandIds[command]);
    };
    // Logs after appending, so the line shows the new id and not the cleared 0.
    auto add = [&](Command command, uint32_t textId) {
        Append(command, textId);
        log(command);
    };
    m_menu->AppendSeparator();
    if (m_group == kFriendsGroupId) {
        // The reminder state comes from the manager's current record; if there is none, the item
        // offers to set a reminder. Only one of the two items is added, so the other's slot stays
        // 0.
        ISNSPlaymate* found = m_pRelationships ? m_pRelationships->FindPlaymate(m_uin) : nullptr;
        if (found && found->TestRelationFlag())
            add(ESM_CANCELONLINEREMIND, kCancelRemindText);
        else
            add(ESM_ONLINEREMIND, kRemindText);
    } else if (m_group == kSecondGroupId) {
        add(ESM_ADDLUMORAFRIEND, kAddFriendText);
    } else if (m_group == kRecentGroupId) {
        add(ESM_ADDLUMORAFRIEND, kAddFriendText);
        add(ESM_ADDCONCERNOR, kFollowRecentText);
    }
    m_menu->AppendSeparator();
    if (m_group == kFriendsGroupId) {
        add(ESM_DELETEPLAYMATE, kDeleteText);
        add(ESM_ADDCONCERNOR, kFollowText);
        add(ESM_ADDBLACKLIST, kBlacklistText);
    } else if (m_group == kSecondGroupId) {
        add(ESM_DELETEPLAYMATE, kDeleteFollowedText);
        add(ESM_ADDBLACKLIST, kBlacklistText);
    } else if (m_group == kRecentGroupId) {
        add(ESM_ADDBLACKLIST, kBlacklistText);
    }
    // Closes the delete, follow and blacklist part, which exists for these three groups only.
    if (m_group == kFriendsGroupId || m_group == kSecondGroupId || m_group == kRecentGroupId) m_menu->AppendSeparator();
    add(ESM_DETAILINFO, kDetailText);
}

void CSNSContextMenu::GrayAfterSocialItems() {
    const bool online = m_pPlaymate->IsOnline();
    // Without a relationship manager the answer is false, which leaves the item active.
    auto in = [this](uint16_t group) { return m_pRelationships && m_pRelationships->IsInGroup(group, m_uin); };
    if (m_group == kRecentGroupId) {
        // A friend request needs the playmate online and not yet a friend.
        if (!online || in(kFriendsGroupId)) Gray(ESM_ADDLUMORAFRIEND);
        // Following is pointless for someone already followed and is also withheld for a friend.
        if (in(kSecondGroupId) || in(kFriendsGroupId)) Gray(ESM_ADDCONCERNOR);
        if (in(kBlacklistGroupId)) Gray(ESM_ADDBLACKLIST);
        // The rules below concern the friends and the followed group, so the recent group is
        // finished here.
        return;
    }
    if (m_group == kSecondGroupId && !online) Gray(ESM_ADDLUMORAFRIEND);
    if ((m_group == kFriendsGroupId || m_group == kSecondGroupId) && IsOwnRow()) {
        // One list serves both groups: the followed group has no invitation or reminder item, and
        // Gray passes over what is absent.
        for (Command command :
             {ESM_INVITE, ESM_JOINGAME, ESM_ADDCONCERNOR, ESM_ADDBLACKLIST, ESM_ONLINEREMIND, ESM_DELETEPLAYMATE})
            Gray(command);
    }
}

// The own games at a table, at most kMaxInviteGames, with the invited playmate's nickname.
size_t CSNSContextMenu::CollectInvitableGames() {
    // Starts from an empty buffer, so records of an earlier call cannot survive behind a smaller
    // count.
    m_buffer = InviteGameBuffer();
    const GameStatusDetailList* own = m_pGameProxy ? m_pGameProxy->GetSelfStatusRecord() : nullptr;
    ISNSPlaymate* playmate = CurrentPlaymate();
    const char16_t* nick = playmate ? playmate->GetShowNick(nullptr) : nullptr;
    std::u16string shown = nick ? std::u16string(nick) : std::u16string();
    // Cut to 39 units to leave room for the terminator; a nickname of 50 units keeps its first 39.
    if (shown.size() > kNickUnits - 1) shown.resize(kNickUnits - 1);
    m_buffer.head.SetText<InviteGameHead::Nick>(shown);
    // The nickname is already in place, but with no own status there are no games and the head
    // keeps its initial count.
    if (!own) return 0;
    const uint16_t listed = own->Get<GameStatusDetailList::Count>();
    // The count comes from the record itself, so it is limited to what the record can hold before
    // it is used to step through the bytes.
    const size_t count = listed < kMaxGameStatusEntries ? listed : kMaxGameStatusEntries;
    size_t taken = 0;
    // Two limits apply: the entries listed and the room in the buffer. Entries after the last free
    // place are not looked at.
    for (size_t i = 0; i < count && taken < kMaxInviteGames; ++i) {
        GameStatusDetail detail;
        // The details lie one after another as raw bytes, so entry i starts at i times the entry
        // size. It is copied out before its fields are read.
        std::memcpy(detail.data(), own->BlockData<GameStatusDetailList::Details>() + i * GameStatusDetail::kSize,
                    GameStatusDetail::kSize);
        const auto status = detail.GetRecord<GameStatusDetail::Entry, GameStatusEntry>();
        const uint8_t kind = status.Get<GameStatusEntry::StateKind>();
        if (kind != kAtTableKind && kind != kAtTableKind2) continue;
        // Chosen games are packed from the front: with kinds 1, 2, 0 and 3 listed, the second and
        // fourth entries become records 0 and 1 and the count is 2.
        InviteGameRecord& record = m_buffer.games[taken++];
        record.SetRecord<InviteGameRecord::Status>(status);
        record.SetText<InviteGameRecord::RoomText>(detail.GetText<GameStatusDetail::PlaceText>());
        record.SetText<InviteGameRecord::GameText>(detail.GetText<GameStatusDetail::GameName>());
    }
    m_buffer.head.Set<InviteGameHead::Count>(static_cast<uint32_t>(taken));
    return taken;
}

// --- Commands ------------------------------------------------------------------------------------------

// Looked up again for each command: the row's record may have gone since the menu was filled.
ISNSPlaymate* CSNSContextMenu::CurrentPlaymate() const {
    return m_pRelationships ? m_pRelationships->FindPlaymate(m_uin) : nullptr;
}

// The uin is a parameter because there are two callers: a direct invitation uses the menu's
// current row, the dialog's answer the row it was shown for.
void CSNSContextMenu::Invite(uint32_t uin, const InviteGameRecord& record) {
    if (!m_pCrossQuery) return;
    const auto status = record.GetRecord<InviteGameRecord::Status, GameStatusEntry>();
    InviteRequest request;
    request.Set<InviteRequest::Uin>(uin);
    // The status's bytes 0-3 and 6-9: server and game, room and table.
    (void)request.SetAt<InviteRequest::Place>(0, status.Get<GameStatusEntry::DirKey1>());
    (void)request.SetAt<InviteRequest::Place>(1, static_cast<uint16_t>(status.Get<GameStatusEntry::GameId>()));
    (void)request.SetAt<InviteRequest::Place>(2, status.Get<GameStatusEntry::DirKey2>());
    (void)request.SetAt<InviteRequest::Place>(3, static_cast<uint16_t>(status.Get<GameStatusEntry::TableNumber>()));
    (void)m_pCrossQuery->InviteToPlay(&request);
}

// Each change of group apart from a friend request goes through here; deleting is a move to
// kNoGroupId.
void CSNSContextMenu::Move(uint32_t uin, int32_t fromGroup, uint16_t toGroup) {
    if (!m_pRelationships) return;
    // Zeroed as a whole, so the own record and games behind the request are blank for a plain
    // move.
    UpdateRelationshipBlock block{};
    block.request.Set<UpdateRelationshipRequest::Uin>(uin);
    block.request.Set<UpdateRelationshipRequest::FromGroup>(static_cast<uint16_t>(fromGroup));
    block.request.Set<UpdateRelationshipRequest::ToGroup>(toGroup);
    int32_t result = -1;  // not looked at
    (void)m_pRelationships->UpdateRelationship(&block.request, &result);
}

// A move to the friends' group that also carries the own details, which is why it does not use
// Move. Without a game proxy those parts stay zero and the request is still made.
void CSNSContextMenu::AddFriend() {
    if (!m_pRelationships) return;
    UpdateRelationshipBlock block{};
    block.request.Set<UpdateRelationshipRequest::Uin>(m_uin);
    block.request.Set<UpdateRelationshipRequest::FromGroup>(static_cast<uint16_t>(m_group));
    block.request.Set<UpdateRelationshipRequest::ToGroup>(kFriendsGroupId);
    if (m_pGameProxy) {
        (void)m_pGameProxy->FillSelfGameInfo(&block.own);
        (void)m_pGameProxy->UpdateGameEntries(&block.games);
    }
    // Unlike in Move, the result matters here: it tells a request that was not sent from other
    // failures.
    int32_t result = -1;
    char16_t text[kBoxUnits] = {};
    if (m_pRelationships->UpdateRelationship(&block.request, &result)) {
        (void)LoadResString(text, kFriendRequestSentText, kBoxUnits);
        (void)ShowWindowMessageBox(text, m_parent, 0, kSentBoxKind, 0, nullptr, 0);
    } else if (result == kUpdateNotSent) {
        (void)LoadResString(text, kFriendRequestNotSentText, kBoxUnits);
        (void)ShowWindowMessageBox(text, m_parent, MB_ICONINFORMATION, MB_OK, 0, nullptr, 0);
    }
}

// The nickname is an argument of the text, never its format.
void CSNSContextMenu::Confirm(Command command, uint32_t textId) {
    ISNSPlaymate* playmate = CurrentPlaymate();
    const char16_t* nick = playmate ? playmate->GetShowNick(nullptr) : nullptr;
    char16_t text[kBoxUnits] = {};
    (void)FormatResourceString(text, textId, kBoxUnits, nick ? nick : u"");
    char16_t caption[kItemUnits] = {};
    (void)LoadResString(caption, kConfirmBoxCaptionId, kItemUnits);
    // The number is the box's user value and the key of its entry, so several open boxes can be
    // told apart. After the highest 32-bit value the counter continues at 1.
    const uint32_t sequence = m_nextSequence;
    // The box reports back only a user value other than 0.
    if (++m_nextSequence == 0) m_nextSequence = 1;
    // Stored before the box is shown, so the answer finds its entry even if it arrives during the
    // call. If no box appears, no answer will come, and the entry is removed again.
    m_confirmations[sequence] = Confirmation{m_uin, command, m_group};
    if (!ShowWindowMessageBox(text, m_parent, 0, kConfirmButtons, kConfirmDefaultButton, caption, sequence))
        m_confirmations.erase(sequence);
}

void CSNSContextMenu::ShowDetail() {
    ISNSPlaymate* playmate = CurrentPlaymate();
    if (!m_pInfoPane || !m_parent || !playmate) return;
    RECT client;
    // Without a client area there is no position to work from, so no card is shown.
    if (!win::GetClientRect(m_parent, &client)) return;
    POINT point{client.left, 0};
    (void)win::ClientToScreen(m_parent, &point);
    // The offsets are applied in screen coordinates. If the parent's client corner is at 300, 200
    // on the screen, the card opens at 300 less kCardLeftOfFrame and 200 plus kCardBelowFrameTop.
    m_pInfoPane->ShowPlaymateInfo(playmate, point.x - kCardLeftOfFrame, point.y + kCardBelowFrameTop, 0);
}

void CSNSContextMenu::OnGameChosen(const InviteGameRecord* record) {
    // A null record invites nobody. The uin is the one saved when the dialog opened, since m_uin
    // may belong to another row by now.
    if (record) Invite(m_shownUin, *record);
}
