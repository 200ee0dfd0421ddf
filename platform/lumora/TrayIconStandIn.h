#pragma once
// Stand-in of the hall's tray icon (global 0x70011): nothing is drawn. It records the icons and
// the flashing it was asked for, and tests (or the hall program) fire the player's actions.
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/ITrayIcon.h"

namespace lumora {

class TrayIconStandIn final : public TProducerPart<TGlobalService<ITrayIcon>> {
public:
    TrayIconStandIn() : TProducerPart(kTrayIconGlobalId) {}

    void SetFlashIcons(const HICON* icons, int32_t count) override {
        m_icons.clear();
        for (int32_t i = 0; icons && i < count; ++i) m_icons.push_back(icons[i]);
    }
    void StartFlash(uint32_t intervalMilliseconds) override {
        m_interval = intervalMilliseconds;
        m_flashing = true;
        ++m_flashStarts;
    }
    void StopFlash() override { m_flashing = false; }

    // The player clicks (1) or double-clicks (2) the icon.
    void FireTrayAction(int action) {
        if (action == 1)
            m_producer.Fire(&ITrayIconEvent::OnTrayAction1);
        else
            m_producer.Fire(&ITrayIconEvent::OnTrayAction2);
    }

    bool Flashing() const { return m_flashing; }
    uint32_t Interval() const { return m_interval; }
    int FlashStarts() const { return m_flashStarts; }
    const std::vector<HICON>& Icons() const { return m_icons; }

private:
    std::vector<HICON> m_icons;
    uint32_t m_interval = 0;
    bool m_flashing = false;
    int m_flashStarts = 0;
};

}  // namespace lumora
