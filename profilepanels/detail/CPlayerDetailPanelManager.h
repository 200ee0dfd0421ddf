#pragma once
// Opens the profile window of any player by UIN and keeps at most one per UIN: the own editable
// panel (0x9045) for the logged-in player, the read-only one (0x9047) for everybody else. A
// request for an open UIN brings its panel to the front; the panels follow the hall's floating
// windows (0x5010) and are forgotten when they report that they closed. Panels still open when
// the manager goes are uninitialised first: they hold sinks on the own-player manager and on
// their data side that only their Uninitialize removes.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IPlayerDetailPanelManager.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIControllerEvent.h"

class CPlayerDetailPanelManager : public ILogicObjectImpl<kPlayerDetailPanelManagerClassId, 1,
                                                          CPlayerDetailPanelManager, IPlayerDetailPanelManager> {
public:
    static constexpr uint32_t kClassId = kPlayerDetailPanelManagerClassId;
    using PanelTable = std::map<uint32_t, boost::shared_ptr<IPlayerDetailPanelUIController>>;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"PlayerDetailPanel";
    ~CPlayerDetailPanelManager() override;

    bool Initialize() override;
    void Uninitialize() override;
    void ShowPlayerDetailPanel(uint32_t uin) override;

    const PanelTable& PanelsForTesting() const { return m_panels; }

private:
    class PanelSink : public Sink<IPlayerDetailPanelUIControllerEvent> {
    public:
        using Sink::Sink;
        void OnPanelClosed(IPlayerDetailPanelUIController* panel) override { owner().OnPanelClosed(panel); }
    };
    class VisibleSink : public Sink<IVisibleControllerEvent> {
    public:
        using Sink::Sink;
        void OnHide() override { owner().ShowAllPanels(false); }
        void OnShow() override { owner().ShowAllPanels(true); }
        void OnRestore() override {}
    };

    boost::shared_ptr<IPlayerDetailPanelUIController> CreatePanel(uint32_t uin);
    bool AddPanel(uint32_t uin, const boost::shared_ptr<IPlayerDetailPanelUIController>& panel);
    void OnPanelClosed(IPlayerDetailPanelUIController* panel);
    void ShowAllPanels(bool show);

    PanelSink m_panelSink{this};
    VisibleSink m_visibleSink{this};
    PanelTable m_panels;
    GlobalSubscription m_visible{&m_visibleSink};
};
