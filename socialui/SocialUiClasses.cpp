#include "socialui/SocialUiClasses.h"

#include "socialui/dialogs/CInviteGameListDlg.h"
#include "socialui/dialogs/CPlaymateInfoPaneDisplay.h"
#include "socialui/dialogs/CSNSTelluFriendsDlg.h"
#include "socialui/dialogs/CTelluFriendsListView.h"
#include "socialui/game/CSNSGameProxy.h"
#include "socialui/panel/CPlaymataListView.h"
#include "socialui/panel/CSNSContextMenu.h"
#include "socialui/panel/CSNSGameListTips.h"
#include "socialui/panel/CSNSMainUI.h"
#include "socialui/panel/CSNSRankMenu.h"
#include "socialui/panel/CSNSUIManager.h"
#include "socialui/tips/CChangeRelationshipMsgControl.h"
#include "socialui/tips/CChangeRelationshipMsgDisplay.h"
#include "socialui/tips/CInviteToGameTipMsgControl.h"
#include "socialui/tips/CInviteToGameTipMsgDisplay.h"
#include "socialui/tips/CInviteToGameTipUIProvider.h"
#include "socialui/tips/CSNSSysMsgManager.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialUiClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        // The game proxy: games, rooms, entering them, and the own game list in the own playmate.
        Row<CSNSGameProxy>(),
        // The playmate info pane: a playmate's brief card beside the social panel.
        Row<CPlaymateInfoPaneDisplay>(),
        // The invite-to-game tips: the filter, the display with its queue, one tip's content.
        Row<CInviteToGameTipMsgControl>(),
        Row<CInviteToGameTipMsgDisplay>(),
        Row<CInviteToGameTipUIProvider>(),
        // The playmate context menu: a row's commands, carried out.
        Row<CSNSContextMenu>(),
        // The invite game list dialog: the game an invitation names.
        Row<CInviteGameListDlg>(),
        // The social tip manager: the social logic's events as tips for both pipelines.
        Row<CSNSSysMsgManager>(),
        // The relationship-change tips: the filter, the display with its queue and boxes.
        Row<CChangeRelationshipMsgControl>(),
        Row<CChangeRelationshipMsgDisplay>(),
        // A playmate group as a multi-list page, and the tip that lists a playmate's games.
        Row<CPlaymataListView>(),
        Row<CSNSGameListTips>(),
        // The ranking chooser of the friends group.
        Row<CSNSRankMenu>(),
        // The messenger-friends picker and its page per messenger group.
        Row<CSNSTelluFriendsDlg>(),
        Row<CTelluFriendsListView>(),
        // The social UI manager and the social main panel it owns.
        Row<CSNSUIManager>(),
        Row<CSNSMainUI>(),
    };
    return rows;
}
