#include "social/SocialClasses.h"

#include "social/avatar/CGetOthersAvartarFromSvr.h"
#include "social/championship/CChampionShipInfoAdapterProxy.h"
#include "social/crossquery/CSNSCrossQuery.h"
#include "social/crossquery/CSNSCrossQueryProxy.h"
#include "social/invite/CSNSInviteToPlayGame.h"
#include "social/link/CFrontSvrConnectHelper.h"
#include "social/link/CQuilletCommonProtocolManager.h"
#include "social/link/CQuilletConnIPSelector.h"
#include "social/link/CQuilletConnectHelper.h"
#include "social/link/CQuilletProtocolHandlerHost.h"
#include "social/link/CQuilletSession.h"
#include "social/mission/CMissionSystemProxy.h"
#include "social/notice/CCommonNotifyDispatcher.h"
#include "social/notice/CSNSWebGameNoticeHandler.h"
#include "social/opensns/COpenSNSSystem.h"
#include "social/opensns/COpenSNSSystemProxy.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"
#include "social/playmates/CSNSUpdateRecentPlaymate.h"
#include "social/quickgame/CQuickGameQuery.h"
#include "social/relationship/CSNSRelationshipManager.h"
#include "social/status/CSNSStatusProxy.h"
#include "social/system/CSNSBuilder.h"
#include "social/system/CSNSSystem.h"
#include "social/tellufriend/CSNSTelluFriendProvider.h"
#include "social/tempchat/CTelluTempCommunicateManager.h"
#include "social/unlockbean/CUnLockBeanProxy.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SocialClassRows() {
    using classes::Row;
    using classes::RowAs;
    static const std::vector<classes::ClassRow> rows = {
        // The root the hall starts, and the builder that makes and owns every object below.
        Row<CSNSSystem>(),
        Row<CSNSBuilder>(),
        // The link: the handler host, its connect helpers, address choice, session, shared handlers.
        Row<CQuilletProtocolHandlerHost>(),
        Row<CQuilletConnectHelper>(),
        Row<CFrontSvrConnectHelper>(),
        Row<CQuilletConnIPSelector>(),
        Row<CQuilletSession>(),
        Row<CQuilletCommonProtocolManager>(),
        // Playmates.
        Row<CSNSPlaymate>(),
        Row<CSNSPlaymateCollection>(),
        Row<CSNSPlaymateProvider>(),
        // Made by the relationship manager under the creation id; it answers its own class id.
        RowAs<CSNSUpdateRecentPlaymate>(kSNSUpdateRecentPlaymateCreationId),
        // Relationships: the groups and their moves, the messenger friends.
        Row<CSNSRelationshipManager>(),
        Row<CSNSTelluFriendProvider>(),
        // Common notices and the web-game notices among them.
        Row<CCommonNotifyDispatcher>(),
        Row<CSNSWebGameNoticeHandler>(),
        // What the server says beyond the groups: presence, ranks, invitations, relation flags.
        Row<CSNSCrossQuery>(),
        Row<CSNSCrossQueryProxy>(),
        Row<CSNSInviteToPlayGame>(),
        Row<CSNSStatusProxy>(),
        // Temporary chat through the messenger, quick games, other players' avatars.
        Row<CTelluTempCommunicateManager>(),
        Row<CQuickGameQuery>(),
        Row<CGetOthersAvartarFromSvr>(),
        // The proxies other subsystems reach their servers through: missions, feed confirmations
        // (and the hall's relay of them), locked currency, championships.
        Row<CMissionSystemProxy>(),
        Row<COpenSNSSystemProxy>(),
        Row<COpenSNSSystem>(),
        Row<CUnLockBeanProxy>(),
        Row<CChampionShipInfoAdapterProxy>(),
    };
    return rows;
}
