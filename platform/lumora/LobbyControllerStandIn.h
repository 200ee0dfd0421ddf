#pragma once
// Stand-in of the hall's lobby controller (global 0x3001): the main window's root view, the
// running hall version, the configuration folder, the pointer position and account switches, all
// set and read by tests.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/ILobbyController.h"

namespace lumora {

class LobbyControllerStandIn final : public TGlobalService<ILobbyController> {
public:
    LobbyControllerStandIn() : TGlobalService(kLobbyControllerGlobalId) {}

    void Reserved4() override {}
    void Reserved6() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved11() override {}
    void Reserved13() override {}
    // Fills the 524-byte record when its size word says 524; 0 otherwise.
    int32_t GetRunningLobbyVersion(void* record) override {
        if (!record) return 0;
        uint16_t size = 0;
        std::memcpy(&size, record, sizeof(size));
        if (size != kRunningLobbyVersionSize) return 0;
        std::memcpy(static_cast<uint8_t*>(record) + 4, &m_version, sizeof(m_version));
        return 1;
    }
    KIV::IRootView* GetMainRootView() override { return m_rootView; }
    // The folder SetConfigFolder gave (empty at first), cut to fit the hall's buffer.
    void GetConfigFolder(char16_t* folder) override {
        if (!folder) return;
        const size_t n =
            m_configFolder.size() < kConfigFolderUnits - 1 ? m_configFolder.size() : kConfigFolderUnits - 1;
        std::memcpy(folder, m_configFolder.data(), n * sizeof(char16_t));
        folder[n] = 0;
    }
    int32_t SwitchAccount(int32_t reason) override {
        m_switches.push_back(reason);
        return 1;
    }
    int32_t GetCursorPos(POINT* out) override {
        if (!out) return 0;
        *out = m_cursor;
        return 1;
    }

    void SetVersion(uint32_t version) { m_version = version; }
    void SetMainRootView(KIV::IRootView* view) { m_rootView = view; }
    void SetConfigFolder(std::u16string folder) { m_configFolder = std::move(folder); }
    void SetCursor(int32_t x, int32_t y) { m_cursor.x = x, m_cursor.y = y; }
    const std::vector<int32_t>& Switches() const { return m_switches; }

private:
    uint32_t m_version = 0;
    KIV::IRootView* m_rootView = nullptr;
    std::u16string m_configFolder;
    POINT m_cursor;
    std::vector<int32_t> m_switches;
};

}  // namespace lumora
