#pragma once
// The playmate context menu (class 0x9076): PrepareMenu fills the hall's menu with the commands of
// the row's group (temporary chat, invite, join, online reminder, add as friend, follow, delete,
// blacklist, details), grayed as the playmate's presence and game, the "SNSSystem" settings and
// the own row require; ResponseContextMenuEvent carries out the command chosen through the cross
// query, the relationship manager, the game proxy, the info pane, the temporary chat or the invite
// game list dialog. Deleting a playmate and blacklisting ask first: each open box keeps the UIN,
// command and group it asks about, so a right-click elsewhere meanwhile changes nothing it does.
//
//   menu->Initialize(frame, crossQuery, gameProxy, infoPane);
//   ISkinMenu* shown = nullptr;
//   menu->PrepareMenu(playmate, &shown, 1);   // then shown->TrackPopup(0, x, y)
//   menu->ResponseContextMenuEvent(id, x);    // the id the menu answered for the item chosen
#include <array>
#include <cstdint>
#include <map>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/StyledSkinControl.h"
#include "core/ui/TMessageUsage.h"
#include "platform/sdk/ISkinControls.h"
#include "socialui/interfaces/IInviteGameListDlg.h"
#include "socialui/interfaces/IInviteGameListDlgEvent.h"
#include "socialui/interfaces/ISNSContextMenu.h"
#include "socialui/interfaces/ISNSContextMenuEvent.h"
#include "socialui/interfaces/InviteGameBuffer.h"

class ISNSRelationshipManager;
class ITelluTempCommunicateManager;

class CSNSContextMenu final
    : public ILogicObjectImpl<kSNSContextMenuClassId, 1, CSNSContextMenu,
                              IEventProducerImpl<CSNSContextMenu, ISNSContextMenuEvent, ISNSContextMenu>>,
      public TMessageUsage<CSNSContextMenu> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSContextMenu";
    using ILogicObjectImpl::IsValid;

    // Slots of the command-id table: each keeps the id the menu answered for its item, 0 while
    // the item is not in the menu.
    enum Command : size_t {
        ESM_INVITE = 0,
        ESM_JOINGAME = 1,
        ESM_ONLINEREMIND = 2,
        ESM_CANCELONLINEREMIND = 3,
        ESM_ADDLUMORAFRIEND = 4,
        ESM_ADDCONCERNOR = 5,
        ESM_DELETEPLAYMATE = 6,
        ESM_ADDBLACKLIST = 7,
        ESM_DELETEBLACKLIST = 8,
        ESM_DETAILINFO = 9,
        ESM_TEMPCHAT = 10,
    };
    static constexpr size_t kCommandSlots = 20;
    // The detail card opens left of the panel's frame, a little below its top.
    static constexpr int32_t kCardLeftOfFrame = 359;
    static constexpr int32_t kCardBelowFrameTop = 26;

    ~CSNSContextMenu() override;

    bool Initialize(HWND parent, ISNSCrossQuery* crossQuery, ISNSGameProxy* gameProxy,
                    IPlaymateInfoPanelDisplay* infoPane) override;
    bool PrepareMenu(ISNSPlaymate* playmate, ISkinMenu** menu, int32_t groupId) override;
    void ResponseContextMenuEvent(uint32_t commandId, int32_t x) override;

    void OnMessageBoxResult(int32_t result, uint32_t userValue) override;

    // What tests read: the id of a command's item (0 when absent), the confirmations still open.
    uint32_t CommandIdForTesting(Command command) const { return m_commandIds[command]; }
    size_t PendingConfirmationsForTesting() const { return m_confirmations.size(); }

private:
    class DialogSink final : public Sink<IInviteGameListDlgEvent> {
    public:
        using Sink::Sink;
        void OnGameChosen(const InviteGameRecord* record) override { owner().OnGameChosen(record); }
    };

    // What a confirmation box asks about, kept until it closes.
    struct Confirmation {
        uint32_t uin;
        Command command;
        int32_t group;
    };

    bool CreateContextMenu();
    bool CreateInviteDialog();
    bool IsOwnRow() const;
    void Append(Command command, uint32_t textId);
    void Gray(Command command);
    void AppendTempChatItem();
    void AppendUserActionItems();
    void AppendSocialItems();
    void GrayAfterSocialItems();
    size_t CollectInvitableGames();
    ISNSPlaymate* CurrentPlaymate() const;
    void Invite(uint32_t uin, const InviteGameRecord& record);
    void Move(uint32_t uin, int32_t fromGroup, uint16_t toGroup);
    void AddFriend();
    void Confirm(Command command, uint32_t textId);
    void ShowDetail();
    void OnGameChosen(const InviteGameRecord* record);

    DialogSink m_dialogSink{this};

    ISNSPlaymate* m_pPlaymate = nullptr;  // the last prepared row's, for PrepareMenu only
    HWND m_parent = nullptr;              // the panel's frame window
    ISNSRelationshipManager* m_pRelationships = nullptr;
    ISNSCrossQuery* m_pCrossQuery = nullptr;
    ISNSGameProxy* m_pGameProxy = nullptr;
    IPlaymateInfoPanelDisplay* m_pInfoPane = nullptr;
    ITelluTempCommunicateManager* m_pTempChat = nullptr;
    uint32_t m_uin = 0;
    int32_t m_group = 0;
    bool m_prepared = false;
    Command m_pending = ESM_INVITE;
    InviteGameBuffer m_buffer;
    // What the dialog shows and whom it invites: kept apart from the buffer every right-click
    // refills, so a choice made later names the game and the playmate the dialog showed.
    InviteGameBuffer m_shownBuffer;
    uint32_t m_shownUin = 0;
    std::array<uint32_t, kCommandSlots> m_commandIds{};
    std::map<uint32_t, Confirmation> m_confirmations;  // by the box's user value
    uint32_t m_nextSequence = 1;

    // Released in reverse: the dialog's sink comes off and it is uninitialised before it goes,
    // then the menu.
    StyledSkinControl<ISkinMenu> m_menu;
    HostObject<IInviteGameListDlg> m_dialog{[](IInviteGameListDlg* dialog) { dialog->Uninitialize(); }};
    ScopedSink<> m_dialogEvents{&m_dialogSink};
};
