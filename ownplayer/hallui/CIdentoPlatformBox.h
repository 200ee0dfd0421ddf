#pragma once
// The platform box under the own face: mission, my-items, exchange-shop and sign-in buttons, the
// mission label with its tooltip, and the red dot on the mission button. Part of the hall UI
// manager; it reaches the hall through its owner.
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/ScopedSink.h"
#include "ownplayer/hallui/ToolTipRecords.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"

class CIdentoUIManager;

class CIdentoPlatformBox {
public:
    static constexpr uint32_t kLabelStringId = 151;
    static constexpr uint32_t kCanAwardStringId = 152;
    static constexpr uint32_t kInProcessStringId = 153;
    static constexpr const char16_t* kPageSource = u"inhall.hall";

    explicit CIdentoPlatformBox(CIdentoUIManager& owner);
    CIdentoPlatformBox(const CIdentoPlatformBox&) = delete;
    CIdentoPlatformBox& operator=(const CIdentoPlatformBox&) = delete;

    // Wires the box once the hall's base data is ready; later calls do nothing.
    void Build();
    // Takes the sinks off the buttons and the mission service and forgets the buttons.
    void Uninitialize();

    int32_t ToolTipId() const { return m_toolTipId; }
    const hallui::MissionToolTipRecord& LastToolTip() const { return m_lastToolTip; }

private:
    class BoxButtonSink : public TSinkPart<IEventImpl<KIV::IKivBoxBtnEvent>, CIdentoPlatformBox> {
    public:
        using TSinkPart::TSinkPart;
        void OnClick(KIV::IControl* control) override { owner().OnClick(control); }
        void OnMouseEnter(KIV::IControl* control) override { owner().OnMouseEnter(control); }
        void OnMouseLeave(KIV::IControl* control) override { owner().OnMouseLeave(control); }
    };
    class MissionSink : public TSinkPart<IEventImpl<IPlatMissionManagerEvent>, CIdentoPlatformBox> {
    public:
        using TSinkPart::TSinkPart;
        void OnMissionStateChanged(int32_t value) override { owner().OnMissionStateChanged(value); }
        void OnMissionValueChanged(int32_t value) override { owner().OnMissionValueChanged(value); }
    };

    void OnClick(KIV::IControl* control);
    void OnMouseEnter(KIV::IControl* control);
    void OnMouseLeave(KIV::IControl* control);
    void OnMissionStateChanged(int32_t value);
    void OnMissionValueChanged(int32_t value);

    void SetMissionLabelText();
    void FitMissionButtonWidth();
    void UpdateMissionToolTip();
    void ShowRedDot(bool show);
    bool WasMissionBoxShownToday();
    void ReportClick(uint32_t reportId);
    IPlatMissionManager* MissionManager();
    KIV::IKivToolTipManager* ToolTipManager();

    CIdentoUIManager& m_owner;
    BoxButtonSink m_buttonSink{this};
    MissionSink m_missionSink{this};
    bool m_built = false;
    KIV::IControl* m_missionLabel = nullptr;
    KIV::IControl* m_redDot = nullptr;
    // A button is held only while the box listens to it.
    ScopedSink<KIV::IControl> m_missionButton{&m_buttonSink};
    ScopedSink<KIV::IControl> m_itemsButton{&m_buttonSink};
    ScopedSink<KIV::IControl> m_shopButton{&m_buttonSink};
    ScopedSink<KIV::IControl> m_signInButton{&m_buttonSink};
    ScopedSink<IPlatMissionManager> m_missions{&m_missionSink};
    int32_t m_toolTipId = -1;
    int32_t m_lastMissionValue = 0;
    int32_t m_firstNotification = 1;
    hallui::MissionToolTipRecord m_lastToolTip;
};
