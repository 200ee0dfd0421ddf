/*
 * Filters a system message by type, switch and link texts, then fires one event built from it.
 */
#include "sysmsg/comusertip/CComUserTipMessageControl.h"

#include "platform/sdk/IClientDataFileAdapter.h"
#include "sysmsg/interfaces/SystemMessageInfo.h"

void CComUserTipMessageControl::OnSystemMessage(const SystemMessageInfo* message) {
    if (!message || message->nType != kType) return;
    // Preset, so that a hall without a config store acts on the default of 1 and drops the tip.
    int32_t enable = kSwitchDefault;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSwitchSection, kSwitchKey, &enable, kSwitchDefault);
    if (enable == kSwitchDropsTips) return;
    // The first item is read whatever the count says: the record always has room for it.
    const SystemMessageItem& link = message->items[0];
    if (link.strText1.empty() || link.strText2.empty()) return;
    // The info borrows its texts from the message and lives on this stack frame, so a sink must
    // copy what it keeps.
    ComUserTipEventInfo info;
    info.nSeconds = message->nParam;
    info.pszTitle = message->szTitle[0] ? message->szTitle : nullptr;
    info.pszLinkText = link.strText1.c_str();
    info.pszLinkUrl = link.strText2.c_str();
    FireEvent(&IComUserTipMessageControlEvent::OnComUserTipMessage, &info);
}
