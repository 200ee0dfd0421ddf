#include "ownplayer/OwnPlayerClasses.h"

#include "ownplayer/avatarcentre/CRegionFileAdapter.h"
#include "ownplayer/avatarcentre/CSelfAvatarInfoCenter.h"
#include "ownplayer/cleaner/CEscapeRateCleaner.h"
#include "ownplayer/cleaner/CScoreCleaner.h"
#include "ownplayer/directory/CDirReserveStringParser.h"
#include "ownplayer/directory/CRoomGuideStringParser.h"
#include "ownplayer/directory/CStrategyStringParser.h"
#include "ownplayer/directory/CUnifyEntranceReserveStringParser.h"
#include "ownplayer/familycache/CFamilyInfoManager.h"
#include "ownplayer/familycache/CGetFamilyInfoFromServer.h"
#include "ownplayer/hallui/CGameFriendsEntryUI.h"
#include "ownplayer/hallui/CIdentoUIManager.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/resclient/CPersonalResourceServerInfoManager.h"
#include "ownplayer/vip/CSelfVipInfoHelper.h"
#include "ownplayer/vip/CVipInfoHelper.h"
#include "ownplayer/viptip/CGameVipTipManager.h"
#include "ownplayer/webdialog/CModelingWebDialog.h"
#include "ownplayer/webdialog/CWebDialog.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& OwnPlayerClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        Row<CIdentoManager>(),
        Row<CIdentoUIManager>(),
        Row<CWebDialog>(),
        Row<CPersonalResourceServerInfoManager>(),
        Row<CFamilyInfoManager>(),
        Row<CGetFamilyInfoFromServer>(),
        Row<CRegionFileAdapter>(),
        Row<CSelfAvatarInfoCenter>(),
        Row<CModelingWebDialog>(),
        Row<CGameFriendsEntryUI>(),
        Row<CGameVipTipManager>(),
        Row<CRoomGuideStringParser>(),
        Row<CDirReserveStringParser>(),
        Row<CStrategyStringParser>(),
        Row<CUnifyEntranceReserveStringParser>(),
        Row<CVipInfoHelper>(),
        Row<CSelfVipInfoHelper>(),
        Row<CScoreCleaner>(),
        Row<CEscapeRateCleaner>(),
    };
    return rows;
}
