/*
 * Keeps just the latest boss key and enable flags in plain members: each call overwrites the one
 * before, and the getters read the values back.
 */
#pragma once
// Stand-in of the hall's hot-key manager (global 0x3009): keeps what it was told.
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IHotKeyManager.h"

namespace lumora {

class HotKeyManagerStandIn final : public TGlobalService<IHotKeyManager> {
public:
    HotKeyManagerStandIn() : TGlobalService(kHotKeyManagerGlobalId) {}
    int32_t SetBossKey(int32_t enable, uint32_t key) override {
        m_bossKeyEnabled = enable;
        m_bossKey = key;
        return 1;
    }
    void EnableHotKeys(int32_t enable) override { m_hotKeysEnabled = enable; }

    int32_t BossKeyEnabled() const { return m_bossKeyEnabled; }
    uint32_t BossKey() const { return m_bossKey; }
    int32_t HotKeysEnabled() const { return m_hotKeysEnabled; }

private:
    // Until told otherwise, the boss key counts as disabled and the hot keys as enabled.
    int32_t m_bossKeyEnabled = 0;
    uint32_t m_bossKey = 0;
    int32_t m_hotKeysEnabled = 1;
};

}  // namespace lumora
