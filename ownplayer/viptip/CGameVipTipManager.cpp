#include "ownplayer/viptip/CGameVipTipManager.h"

void CGameVipTipManager::ShowVipTip(int32_t x, int32_t y, uint32_t cmd) {
    LogTrace(u"[viptip] ShowVipTip Cmd From Game : %d, x:%d, y:%d", cmd, x, y);
    FireEvent(&IGameVipTipManagerEvent::OnShowVipTip, x, y, cmd);
}

void CGameVipTipManager::ShowAnnualFeeTip(int32_t x, int32_t y, uint32_t cmd) {
    LogTrace(u"[viptip] ShowAnnualFeeTip Cmd From Game : %d, x:%d, y:%d", cmd, x, y);
    FireEvent(&IGameVipTipManagerEvent::OnShowAnnualFeeTip, x, y, cmd);
}

void CGameVipTipManager::HideVipTip(uint32_t cmd) {
    LogTrace(u"[viptip] HideVipTip Cmd From Game!");
    FireEvent(&IGameVipTipManagerEvent::OnHideVipTip, cmd);
}

void CGameVipTipManager::HideAnnualFeeTip(uint32_t cmd) {
    FireEvent(&IGameVipTipManagerEvent::OnHideAnnualFeeTip, cmd);
}
