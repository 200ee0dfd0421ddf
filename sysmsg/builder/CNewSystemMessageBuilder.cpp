/*
 * Builds the message pipeline in dependent steps and takes it apart again. Initialize needs a hall
 * object, then a registered manager, and only then goes on to controls, displays and registration,
 * because a display is handed its control's pointer and the manager is handed only controls that
 * got through their own Initialize. An empty slot in m_controls or m_displays marks a part that
 * failed, and later steps test for it or pass null on. Finalize detaches and finalises the parts
 * but keeps holding them; the destructor lets them go.
 */
#include "sysmsg/builder/CNewSystemMessageBuilder.h"

#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IRootView.h"
#include "sysmsg/interfaces/IMsgCenterController.h"
#include "sysmsg/interfaces/INormalMessageController.h"
#include "sysmsg/interfaces/IRoundAdController.h"

CNewSystemMessageBuilder::~CNewSystemMessageBuilder() {
    // The manager first, then the displays and last the controls they listen to, each in table order.
    m_manager.Reset();
    for (auto& display : m_displays) display.Reset();
    m_normalDisplay.Reset();
    for (auto& control : m_controls) control.Reset();
}

// Only a null hall object gives false. When the manager cannot be made or registered the answer is
// still true, but no control or display is built.
bool CNewSystemMessageBuilder::Initialize(KIV::IRootView* hallObject, void* value) {
    if (!hallObject) return false;
    m_hallObject = hallObject;
    m_window = hallObject->GetNativeWindow();
    m_value = value;
    if (!m_manager) {
        if (!CreateManager()) {
            LogError(u"create SystemMessageManager and register it as global object failed!");
            return true;
        }
        ConfigureManager();
    }
    CreateControls();
    CreateDisplays();
    RegisterControls();
    return true;
}

bool CNewSystemMessageBuilder::CreateManager() {
    ISystemMessageManager* manager = nullptr;
    if (!CreateFixedObject(FixedObject::SystemMessageManager, manager)) return false;
    // m_manager takes the object before the registration is tried, so the failure path only has to
    // reset it and the builder is left without a manager.
    m_manager.Reset(HostContext(), manager);
    if (!RegisterGlobalObject(kSystemMessageManagerGlobalId, m_manager.get())) {
        m_manager.Reset();
        return false;
    }
    return true;
}

void CNewSystemMessageBuilder::ConfigureManager() {
    (void)m_manager->Initialize();
    // Both keys read without default: the manager keeps its own unless both are there and sound.
    int32_t maxDelay = 0;
    int32_t checkInterval = 0;
    bool read = false;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) {
        const bool delayRead = store->GetInt(kConfigSection, kMaxDelayKey, &maxDelay, 0) == 1;
        const bool intervalRead = store->GetInt(kConfigSection, kCheckIntervalKey, &checkInterval, 0) == 1;
        read = delayRead && intervalRead;
    }
    // 600 and 10 are passed on; 600 and 0 are not, and neither is a lone MaxDelayPeriod, because
    // one missing key leaves read false.
    if (read && maxDelay >= 1 && checkInterval >= 1) m_manager->SetParams(maxDelay, checkInterval);
    LogTrace(u"create SystemMessageManager object and register it as global object successful!");
}

void CNewSystemMessageBuilder::CreateControls() {
    for (size_t row = 0; row < kMessageControlCount; ++row) {
        // A filled slot is left alone, so only rows still empty are tried.
        if (m_controls[row]) continue;
        ISystemMessageController* control = nullptr;
        if (!CreateObjectFromDll(kModuleName, kMessageControls[row].classId, control)) continue;
        m_controls[row].Reset(HostContext(), control);
        // A control that refuses is finalised before its slot is emptied; the empty slot later
        // gives its display a null control and keeps it out of the registration.
        if (!control->Initialize()) {
            control->Finalize();
            m_controls[row].Reset();
        }
    }
}

void CNewSystemMessageBuilder::CreateDisplays() {
    for (size_t row = 0; row < kDisplays.size(); ++row) {
        if (m_displays[row]) continue;
        IMessageDisplay* display = nullptr;
        if (!CreateFixedObject(kDisplays[row].display, display)) continue;
        m_displays[row].Reset(HostContext(), display);
        if (!display->Initialize(m_window, m_controls[kDisplays[row].control].get())) {
            display->Finalize();
            m_displays[row].Reset();
        }
    }
    if (m_normalDisplay) return;
    INormalMessageDisplay* display = nullptr;
    if (!CreateFixedObject(FixedObject::NormalMessageDisplay, display)) return;
    m_normalDisplay.Reset(HostContext(), display);
    // A missing control arrives as null, since dynamic_cast of a null pointer is null, and the
    // display's answer decides whether it stays.
    auto* control = dynamic_cast<INormalMessageController*>(m_controls[kNormalMessage].get());
    if (!display->Initialize(m_window, control, m_value)) {
        display->Finalize();
        m_normalDisplay.Reset();
        return;
    }
    display->SetMainRootView(m_hallObject);
}

void CNewSystemMessageBuilder::RegisterControls() {
    if (!m_manager) return;
    // This list, not the creation order of the table, sets the order in which the manager gets the
    // controls.
    for (MessageControl row : kMessageControlRegistration) {
        ISystemMessageController* control = m_controls[row].get();
        if (!control) continue;
        m_manager->AddController(control);
        if (row == kNormalMessage)
            m_manager->SetNormalMessageController(dynamic_cast<INormalMessageController*>(control));
        else if (row == kRoundAd)
            m_manager->SetRoundAdController(dynamic_cast<IRoundAdController*>(control));
        else if (row == kMsgCenter)
            m_manager->SetMsgCenterController(dynamic_cast<IMsgCenterController*>(control));
    }
}

void CNewSystemMessageBuilder::Finalize() {
    if (m_manager) {
        // The controls leave the manager before it is finalised, and the displays are finalised
        // before the controls they take events from.
        for (MessageControl row : kMessageControlRegistration)
            if (m_controls[row]) m_manager->RemoveController(m_controls[row].get());
        m_manager->Finalize();
        (void)UnregisterGlobalObject(kSystemMessageManagerGlobalId);
    }
    for (auto& display : m_displays)
        if (display) display->Finalize();
    if (m_normalDisplay) m_normalDisplay->Finalize();
    for (auto& control : m_controls)
        if (control) control->Finalize();
}
