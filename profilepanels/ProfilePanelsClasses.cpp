#include "profilepanels/ProfilePanelsClasses.h"

#include "profilepanels/card/CPlayerBriefPanelUIController.h"
#include "profilepanels/detail/COthersDetailPanelUIController.h"
#include "profilepanels/detail/CPlayerDetailPanelManager.h"
#include "profilepanels/detail/CSelfDetailPanelMainLogic.h"
#include "profilepanels/detail/CSelfDetailPanelUIController.h"
#include "profilepanels/platlevel/CPlatLevelInfoUIController.h"
#include "profilepanels/platlevel/CPlatLevelTipUIController.h"
#include "profilepanels/setting/CChangeAvatarPanelUIController.h"
#include "profilepanels/setting/CChangeFacePanelUIController.h"
#include "profilepanels/setting/CFaceViewUIController.h"
#include "profilepanels/setting/CSelfSettingPanelManager.h"
#include "profilepanels/setting/CUploadPhotoPanelUIController.h"
#include "profilepanels/setting/CVideoCertifyPanelUIController.h"
#include "profilepanels/strip/CIdentoUIController.h"
#include "profilepanels/strip/CVipInfoUIController.h"
#include "profilepanels/viptip/CAnnualFeeTipUIController.h"
#include "profilepanels/viptip/CVipTipController.h"
#include "profilepanels/viptip/CVipTipUIController.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& ProfilePanelsClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        // The detail panels by UIN, the own detail panel and its data side, and other players'
        // read-only panel.
        Row<CPlayerDetailPanelManager>(),
        Row<CSelfDetailPanelUIController>(),
        Row<CSelfDetailPanelMainLogic>(),
        Row<COthersDetailPanelUIController>(),
        // The brief player card.
        Row<CPlayerBriefPanelUIController>(),
        // The setting pages by number: the picture choice, the photo-upload and certification
        // web pages, the face picker and its paged face grids.
        Row<CSelfSettingPanelManager>(),
        Row<CChangeAvatarPanelUIController>(),
        Row<CUploadPhotoPanelUIController>(),
        Row<CVideoCertifyPanelUIController>(),
        Row<CChangeFacePanelUIController>(),
        Row<CFaceViewUIController>(),
        // The VIP and annual-fee tip windows, and the controller that shows them for the hall and
        // the games.
        Row<CVipTipUIController>(),
        Row<CAnnualFeeTipUIController>(),
        Row<CVipTipController>(),
        // The hall's own-player strip, its VIP button group, the platform-level badge and its tip.
        Row<CIdentoUIController>(),
        Row<CVipInfoUIController>(),
        Row<CPlatLevelInfoUIController>(),
        Row<CPlatLevelTipUIController>(),
    };
    return rows;
}
