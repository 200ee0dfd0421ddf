#include "sysmsg/SysMsgClasses.h"

#include "sysmsg/antiindulgence/CAntiIndulgenceMessageControl.h"
#include "sysmsg/antiindulgence/CAntiIndulgenceMessageDisplay.h"
#include "sysmsg/antiindulgence/CAntiIndulgenceUIProvider.h"
#include "sysmsg/builder/CNewSystemMessageBuilder.h"
#include "sysmsg/comusertip/CComUserTipMessageControl.h"
#include "sysmsg/comusertip/CComUserTipMessageDisplay.h"
#include "sysmsg/comusertip/CComUserTipUIProvider.h"
#include "sysmsg/enterhall/CEnterHallMessageControl.h"
#include "sysmsg/enterhall/CEnterHallMessageDisplay.h"
#include "sysmsg/manager/CSystemMessageManager.h"
#include "sysmsg/msgcenter/CMsgCenterController.h"
#include "sysmsg/normaltip/CNormalMessageController.h"
#include "sysmsg/normaltip/CNormalMessageDisplay.h"
#include "sysmsg/roomtip/CRoomTopTipController.h"
#include "sysmsg/roundad/CRoundAdController.h"
#include "sysmsg/tipmessage/CADTip2UIProvider.h"
#include "sysmsg/tipmessage/CTipMessage2Control.h"
#include "sysmsg/tipmessage/CTipMessage2Display.h"
#include "sysmsg/viptip/CVIPTipMessageControl.h"
#include "sysmsg/viptip/CVIPTipMessageDisplay.h"
#include "sysmsg/viptip/CVIPTipUIProvider.h"
#include "sysmsg/webgametip/CSNSWebGameTipMessageControl.h"
#include "sysmsg/webgametip/CSNSWebGameTipMessageDisplay.h"
#include "sysmsg/webgametip/CSNSWebGameUIProvider.h"

// Add a class with one row; module/ sorts the rows.
const std::vector<classes::ClassRow>& SysMsgClassRows() {
    using classes::Row;
    static const std::vector<classes::ClassRow> rows = {
        // The builder the hall makes, and the manager it makes and registers as global 0x70003.
        Row<CNewSystemMessageBuilder>(),
        Row<CSystemMessageManager>(),
        // The message kinds: enter-hall messages (control and display) and room top tips.
        Row<CEnterHallMessageControl>(),
        Row<CEnterHallMessageDisplay>(),
        Row<CRoomTopTipController>(),
        // The message controls the manager keeps for the hall: the rotating ads and the message centre.
        Row<CRoundAdController>(),
        Row<CMsgCenterController>(),
        // Tip messages: control, display and the provider of their window.
        Row<CTipMessage2Control>(),
        Row<CTipMessage2Display>(),
        Row<CADTip2UIProvider>(),
        // VIP tips: control, display and the provider of their window.
        Row<CVIPTipMessageControl>(),
        Row<CVIPTipMessageDisplay>(),
        Row<CVIPTipUIProvider>(),
        // Common user tips: control, display and the provider of their window.
        Row<CComUserTipMessageControl>(),
        Row<CComUserTipMessageDisplay>(),
        Row<CComUserTipUIProvider>(),
        // Web-game notices: control, display and the provider of their window.
        Row<CSNSWebGameTipMessageControl>(),
        Row<CSNSWebGameTipMessageDisplay>(),
        Row<CSNSWebGameUIProvider>(),
        // Offline and bubble tips: control and display.
        Row<CNormalMessageController>(),
        Row<CNormalMessageDisplay>(),
        // Play-time-limit notices: control, display and the provider of their bars.
        Row<CAntiIndulgenceMessageControl>(),
        Row<CAntiIndulgenceMessageDisplay>(),
        Row<CAntiIndulgenceUIProvider>(),
    };
    return rows;
}
