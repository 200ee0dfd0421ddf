#include "core/entry/ClassTable.h"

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

#include <algorithm>
#include <vector>

// Add a class with one row, in class-id order; include its header above.

namespace entry {
namespace {

const std::vector<ClassRow>& Rows() {
    static const std::vector<ClassRow> rows = {
        {0x9001, &Construct<CIdentoManager>},
        {0x9002, &Construct<CIdentoUIManager>},
        {0x9006, &Construct<CWebDialog>},
        {0x9007, &Construct<CPersonalResourceServerInfoManager>},
        {0x9009, &Construct<CFamilyInfoManager>},
        {0x900a, &Construct<CGetFamilyInfoFromServer>},
        {0x9017, &Construct<CRegionFileAdapter>},
        {0x9018, &Construct<CSelfAvatarInfoCenter>},
        {0x9019, &Construct<CModelingWebDialog>},
        {0x901b, &Construct<CGameFriendsEntryUI>},
        {0x901f, &Construct<CGameVipTipManager>},
        {0x9040, &Construct<CRoomGuideStringParser>},
        {0x9041, &Construct<CDirReserveStringParser>},
        {0x9042, &Construct<CStrategyStringParser>},
        {0x9043, &Construct<CUnifyEntranceReserveStringParser>},
        {0x1000011, &Construct<CVipInfoHelper>},
        {0x1000012, &Construct<CSelfVipInfoHelper>},
        {0x1002004, &Construct<CScoreCleaner>},
        {0x1002008, &Construct<CEscapeRateCleaner>},
    };
    return rows;
}

}  // namespace

const ClassRow* ClassRows() { return Rows().data(); }
size_t ClassRowCount() { return Rows().size(); }

IObject* CreateFromTable(const ClassRow* rows, size_t count, uint32_t classId) {
    if (!rows) return nullptr;
    const ClassRow* end = rows + count;
    const ClassRow* row =
        std::lower_bound(rows, end, classId, [](const ClassRow& r, uint32_t id) { return r.classId < id; });
    if (row == end || row->classId != classId || !row->create) return nullptr;
    try {
        return row->create();
    } catch (...) {
        return nullptr;
    }
}

IObject* CreateClassObject(uint32_t classId) { return CreateFromTable(ClassRows(), ClassRowCount(), classId); }

}  // namespace entry
