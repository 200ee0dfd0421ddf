#pragma once
// Another player's read-only profile window (class 0x9047): the UIN and the avatar at once, then
// nickname, game feeling, gender, age, region, constellation, zodiac and blood type once the
// hall's player-info data manager answers for that UIN, with the VIP button group (for a VIP)
// and the platform-level badge, built by the first answer that qualifies. The detail-panel
// manager creates it as a shared object for every UIN but the own one and drops it once it
// reports that its window closed.
//
//   auto panel = CreateSharedObject<IPlayerDetailPanelUIController>(kModuleName, 0x9047);
//   if (panel->Initialize()) panel->ShowPlayer(uin);   // the request goes out even without a window
//   ...                                                // OnPanelClosed(panel): the manager calls
//   panel->Uninitialize();
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/PanelWindowSinks.h"
#include "core/ui/TMessageUsage.h"
#include "platform/sdk/IAvatarShowPanel.h"
#include "platform/sdk/IPlayerInfoDataManager.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IVipInfoUIController.h"

class COthersDetailPanelUIController
    : public ILogicObjectImpl<kOthersDetailPanelUIControllerClassId, 1, COthersDetailPanelUIController,
                              IEventProducerImpl<COthersDetailPanelUIController, IPlayerDetailPanelUIControllerEvent,
                                                 IPlayerDetailPanelUIController>>,
      public TMessageUsage<COthersDetailPanelUIController> {
public:
    static constexpr uint32_t kClassId = kOthersDetailPanelUIControllerClassId;
    static constexpr const char16_t* kLayout = u"UI\\othersdetailpanel.kiv";
    static constexpr const char16_t* kMainLayout = u"UI\\LumoraMainUI.kiv";
    static constexpr const char16_t* kItemShopCommand = u"lumora://openitemshop";

    // String ids of the panel's texts.
    static constexpr uint32_t kTextTitle = 130;  // formatted with one text: the UIN, later the nickname
    static constexpr uint32_t kTextMale = 65084;
    static constexpr uint32_t kTextFemale = 65085;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"PlayerDetailPanel";
    // Drops the counted references and nothing else: the teardown is Uninitialize's.
    ~COthersDetailPanelUIController() override;

    bool Initialize() override;
    void Uninitialize() override;
    void ShowPlayer(uint32_t uin) override;
    void ShowTop() override;
    void ShowPanel(bool show) override;

    // For tests: what a user cannot see directly.
    KIV::IRootView* RootViewForTesting() const { return m_rootView.get(); }
    bool HasDataManagerForTesting() const { return m_pDataManager != nullptr; }

private:
    class DataSink final : public Sink<IPlayerInfoDataManagerEvent> {
    public:
        using Sink::Sink;
        void OnGetPlayerInfo(const AvatarProfileInfo* record) override { owner().OnGetPlayerInfo(record); }
    };

    // Building the window.
    bool LoadWindow();
    void BindCloseButton();
    void BindSendImageLink();
    void BuildAvatar();
    void ShowTitle(const std::u16string& text);
    KIV::IControl* Find(const char16_t* name) const;
    void SetLabel(const char16_t* name, const std::u16string& text);

    // The profile answer.
    void OnGetPlayerInfo(const AvatarProfileInfo* record);
    void FillLabels(const AvatarProfileInfo& record);
    void BuildVipGroup(const AvatarProfileInfo& record);
    void BuildPlatLevel(const AvatarProfileInfo& record);

    void OnButtonClick(KIV::IControl* control);
    void OnLinkClick(KIV::IControl* control);
    void OnWindowClosed();

    PANEL_WINDOW_SINK_FRIENDS(COthersDetailPanelUIController);
    panel_sinks::RootSink<COthersDetailPanelUIController> m_rootSink{this};
    panel_sinks::LinkSink<COthersDetailPanelUIController> m_linkSink{this};
    panel_sinks::ButtonSink<COthersDetailPanelUIController> m_buttonSink{this};
    DataSink m_dataSink{this};

    // Counted references, dropped only with the panel (after the sinks below come off).
    boost::shared_ptr<KIV::IRootView> m_rootView;
    boost::shared_ptr<IVipInfoUIController> m_vipGroup;
    boost::shared_ptr<IPlatLevelInfoUIController> m_badge;
    boost::shared_ptr<IAvatarShowPanel> m_avatar;

    KIV::IControl* m_closeButton = nullptr;            // borrowed from the root view, null when not bound
    KIV::IControl* m_sendImage = nullptr;              // borrowed from the root view, null when not bound
    IPlayerInfoDataManager* m_pDataManager = nullptr;  // borrowed global, between Initialize and Uninitialize
    uint32_t m_uin = 0;

    // Each removes its sink at Uninitialize, or at the latest with the panel, so no source keeps
    // a sink of a panel that is gone.
    ScopedSink<KIV::IRootView> m_rootEvents{&m_rootSink};
    ScopedSink<KIV::IControl> m_buttonEvents{&m_buttonSink};
    ScopedSink<KIV::IControl> m_linkEvents{&m_linkSink};
    ScopedSink<> m_dataEvents{&m_dataSink};
};
