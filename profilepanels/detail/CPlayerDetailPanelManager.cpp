#include "profilepanels/detail/CPlayerDetailPanelManager.h"

#include <utility>
#include <vector>

#include "core/framework/ScopedSink.h"
#include "ownplayer/interfaces/IIdentoManager.h"

CPlayerDetailPanelManager::~CPlayerDetailPanelManager() {
    // The weak sinks expire with this object; the panels' own registrations do not.
    PanelTable panels;
    panels.swap(m_panels);
    for (auto& [uin, panel] : panels)
        if (panel) panel->Uninitialize();
}

bool CPlayerDetailPanelManager::Initialize() {
    return m_visible.Subscribe(HostContext(), kVisibleControllerEventId, 0);
}

void CPlayerDetailPanelManager::Uninitialize() { m_visible.Reset(); }

void CPlayerDetailPanelManager::ShowPlayerDetailPanel(uint32_t uin) {
    auto found = m_panels.find(uin);
    if (found != m_panels.end() && found->second) {
        LogTrace(u"Panel exist, show Top");
        // A copy: the panel may close itself meanwhile.
        boost::shared_ptr<IPlayerDetailPanelUIController> panel = found->second;
        panel->ShowTop();
        return;
    }
    boost::shared_ptr<IPlayerDetailPanelUIController> panel = CreatePanel(uin);
    if (!panel) {
        LogTrace(u"create new panel failed!");
        return;
    }
    if (!panel->Initialize()) return;
    if (AddPanel(uin, panel)) {
        LogTrace(u"Show new Panel, UIN:%d", uin);
        panel->ShowPlayer(uin);
    } else {
        panel->Uninitialize();
    }
}

boost::shared_ptr<IPlayerDetailPanelUIController> CPlayerDetailPanelManager::CreatePanel(uint32_t uin) {
    IIdentoManager* idento = nullptr;
    const uint32_t ownUin = GetGlobalObject(kIdentoManagerGlobalId, idento) && idento ? idento->GetUin() : 0;
    const uint32_t classId =
        uin == ownUin ? kSelfDetailPanelUIControllerClassId : kOthersDetailPanelUIControllerClassId;
    return CreateSharedObject<IPlayerDetailPanelUIController>(kModuleName, classId);
}

bool CPlayerDetailPanelManager::AddPanel(uint32_t uin, const boost::shared_ptr<IPlayerDetailPanelUIController>& panel) {
    if (uin == 0 || !panel || m_panels.count(uin)) return false;
    m_panels.emplace(uin, panel);
    if (IEventProducer* producer = ProducerOf(panel.get())) producer->AddWeakEventSink(m_panelSink.WeakRef(), 0);
    return true;
}

void CPlayerDetailPanelManager::OnPanelClosed(IPlayerDetailPanelUIController* panel) {
    if (!panel) return;
    auto found = m_panels.begin();
    while (found != m_panels.end() && found->second.get() != panel) ++found;
    if (found == m_panels.end()) return;
    const uint32_t uin = found->first;
    // Held here too, so the panel outlives its Uninitialize whoever else lets it go.
    const boost::shared_ptr<IPlayerDetailPanelUIController> closing = found->second;
    if (IEventProducer* producer = ProducerOf(panel)) producer->RemoveWeakEventSink(m_panelSink.WeakRef());
    closing->Uninitialize();
    // Erased by key: Uninitialize may have changed the table meanwhile.
    found = m_panels.find(uin);
    if (found != m_panels.end() && found->second == closing) m_panels.erase(found);
}

void CPlayerDetailPanelManager::ShowAllPanels(bool show) {
    // Walked over a copy in ascending UIN order: a panel may close (and leave the table) while
    // it is shown or hidden; those that left are skipped.
    std::vector<std::pair<uint32_t, boost::shared_ptr<IPlayerDetailPanelUIController>>> panels(m_panels.begin(),
                                                                                               m_panels.end());
    for (auto& [uin, panel] : panels) {
        auto found = m_panels.find(uin);
        if (!panel || found == m_panels.end() || found->second != panel) continue;
        panel->ShowPanel(show);
    }
}
