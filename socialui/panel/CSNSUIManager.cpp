#include "socialui/panel/CSNSUIManager.h"

CSNSUIManager::~CSNSUIManager() { Uninitialize(); }

bool CSNSUIManager::Initialize(ISNSCrossQuery* crossQuery, ISNSTelluFriendProvider* friendProvider) {
    m_crossQuery = crossQuery;
    m_friendProvider = friendProvider;
    return true;
}

void CSNSUIManager::Uninitialize() {
    m_panel.Reset();
    m_crossQuery = nullptr;
    m_friendProvider = nullptr;
}

bool CSNSUIManager::ShowMainPanel() {
    if (!m_panel) {
        ISNSMainUI* panel = nullptr;
        if (CreateModuleObject(kModuleName, kSNSMainUIClassId, panel)) {
            m_panel.Reset(HostContext(), panel);
            if (!panel->Initialize(GetMainWindowHandle(), m_crossQuery, m_friendProvider))
                LogError(u"SNSUIManager::ShowMainPanel the panel could not be initialised");
        }
    }
    if (m_panel) m_panel->ShowPanel(true);
    return true;
}

void CSNSUIManager::CloseMainPanel() {
    if (m_panel) m_panel->ClosePanel();
}
