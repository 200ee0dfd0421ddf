#pragma once
// The system-message builder (0x9020), made by the hall: Initialize makes the manager and registers
// it as global 0x70003, hands it the configured postponement, makes the ten message controls and
// the seven displays, wires each display to its control and registers the controls with the
// manager. A control or display that cannot be made, or whose Initialize answers false, stays
// absent and the rest is built regardless. Finalize unregisters and finalises everything; the
// objects are released only with the builder. It registers nothing of its own and fires nothing.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/framework/FixedObjects.h"
#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "platform/sdk/Types.h"
#include "sysmsg/interfaces/IMessageDisplay.h"
#include "sysmsg/interfaces/INewSystemMessageBuilder.h"
#include "sysmsg/interfaces/INormalMessageDisplay.h"
#include "sysmsg/interfaces/ISystemMessageController.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"
#include "sysmsg/interfaces/MessageControls.h"

class CNewSystemMessageBuilder final
    : public ILogicObjectImpl<kNewSystemMessageBuilderClassId, 1, CNewSystemMessageBuilder, INewSystemMessageBuilder> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"newsystemmessage CNewSystemMessageBuilder";
    static constexpr const char16_t* kConfigSection = u"SystemMessage";
    static constexpr const char16_t* kMaxDelayKey = u"MaxDelayPeriod";             // seconds
    static constexpr const char16_t* kCheckIntervalKey = u"MessageCheckInterval";  // seconds

    // The six displays of one shape, in creation order, each with the control it takes events from;
    // the offline-tip display, of its own shape, comes after them.
    struct DisplayRow {
        FixedObject display;
        MessageControl control;
    };
    static constexpr std::array<DisplayRow, 6> kDisplays = {{
        {FixedObject::EnterHallMessageDisplay, kEnterHall},
        {FixedObject::TipMessage2Display, kTipMessage2},
        {FixedObject::VIPTipMessageDisplay, kVIPTip},
        {FixedObject::AntiIndulgenceMessageDisplay, kAntiIndulgence},
        {FixedObject::ComUserTipMessageDisplay, kComUserTip},
        {FixedObject::SNSWebGameTipMessageDisplay, kSNSWebGameTip},
    }};

    CNewSystemMessageBuilder() = default;
    ~CNewSystemMessageBuilder() override;

    bool Initialize(KIV::IRootView* hallObject, void* value) override;
    void Finalize() override;

private:
    bool CreateManager();
    void ConfigureManager();
    void CreateControls();
    void CreateDisplays();
    void RegisterControls();

    KIV::IRootView* m_hallObject = nullptr;  // borrowed
    HWND m_window = nullptr;                 // the hall object's operation 28
    void* m_value = nullptr;                 // for the offline-tip display
    std::array<HostObject<ISystemMessageController>, kMessageControlCount> m_controls;
    std::array<HostObject<IMessageDisplay>, kDisplays.size()> m_displays;
    HostObject<INormalMessageDisplay> m_normalDisplay;
    HostObject<ISystemMessageManager> m_manager;
};
