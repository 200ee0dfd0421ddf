#pragma once
// The social user interface's main manager (class 0x9070): keeps the cross query and the
// messenger-friend provider the social root gives it and owns the social main panel, made on the
// first show and kept whatever its Initialize answered.
//
//   manager->Initialize(crossQuery, friendProvider);
//   manager->ShowMainPanel();       // true in every case
//   manager->CloseMainPanel();
//   manager->Uninitialize();        // the panel is uninitialised and released
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "social/interfaces/ISNSUIManager.h"
#include "socialui/interfaces/ISNSMainUI.h"

class CSNSUIManager final : public ILogicObjectImpl<kSNSUIManagerClassId, 1, CSNSUIManager, ISNSUIManager> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CSNSUIManager";

    ~CSNSUIManager() override;

    bool Initialize(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) override;
    void Uninitialize() override;
    bool ShowMainPanel() override;
    void CloseMainPanel() override;

    ISNSMainUI* PanelForTesting() const { return m_panel.get(); }

private:
    ISNSCrossQuery* m_crossQuery = nullptr;               // borrowed
    ISNSTelluFriendProvider* m_friendProvider = nullptr;  // borrowed
    HostObject<ISNSMainUI> m_panel{[](ISNSMainUI* panel) { panel->Uninitialize(); }};
};
