#include "profilepanels/setting/CSelfSettingPanelManager.h"

#include "core/framework/ScopedSink.h"

CSelfSettingPanelManager::~CSelfSettingPanelManager() {
    m_changeFace.Drop();
    m_videoCertify.Drop();
    m_uploadPhoto.Drop();
    m_changeAvatar.Drop();
}

void CSelfSettingPanelManager::ShowSettingPanel(int32_t page) {
    switch (page) {
        case kUploadPhotoPage:
            LogTrace(u"Show UploadPhoto Panel!");
            return m_uploadPhoto.Show(kUploadPhotoPanelUIControllerClassId);
        case kVideoCertifyPage:
            LogTrace(u"Show VideoCertify Panel!");
            return m_videoCertify.Show(kVideoCertifyPanelUIControllerClassId);
        case kChangeAvatarPage:
            LogTrace(u"Show ChangeAvatar Panel!");
            return m_changeAvatar.Show(kChangeAvatarPanelUIControllerClassId);
        case kChangeFacePage:
            LogTrace(u"Show ChangeFace Panel!");
            return m_changeFace.Show(kChangeFacePanelUIControllerClassId);
        default:
            return;
    }
}

void CSelfSettingPanelManager::CloseAllPanels() {
    // The face picker is left open: it is not one of the picture pages.
    m_changeAvatar.Close();
    m_uploadPhoto.Close();
    m_videoCertify.Close();
}

IObject* CSelfSettingPanelManager::PanelForTesting(int32_t page) const {
    switch (page) {
        case kUploadPhotoPage:
            return m_uploadPhoto.Object();
        case kVideoCertifyPage:
            return m_videoCertify.Object();
        case kChangeAvatarPage:
            return m_changeAvatar.Object();
        case kChangeFacePage:
            return m_changeFace.Object();
        default:
            return nullptr;
    }
}

template <class Panel, class Event>
void CSelfSettingPanelManager::Slot<Panel, Event>::Show(uint32_t classId) {
    if (!m_panel) {
        m_panel = this->owner().template CreateSharedObject<Panel>(kModuleName, classId);
        if (!m_panel) return;  // a later request tries again
        // A panel whose Initialize fails is shown all the same: it shows what it can.
        (void)m_panel->Initialize();
        if (IEventProducer* producer = ProducerOf(m_panel.get())) producer->AddWeakEventSink(this->WeakRef(), 0);
    }
    // A copy: the panel may close itself while it shows.
    const boost::shared_ptr<Panel> panel = m_panel;
    panel->ShowPanel();
}

template <class Panel, class Event>
void CSelfSettingPanelManager::Slot<Panel, Event>::Close() {
    // Taken out first, so that a close event fired from inside Uninitialize finds the slot empty;
    // the panel is released once this call and the firing panel let it go.
    boost::shared_ptr<Panel> panel;
    panel.swap(m_panel);
    if (!panel) return;
    panel->Uninitialize();
    if (IEventProducer* producer = ProducerOf(panel.get())) producer->RemoveWeakEventSink(this->WeakRef());
}

template <class Panel, class Event>
void CSelfSettingPanelManager::Slot<Panel, Event>::Drop() {
    boost::shared_ptr<Panel> panel;
    panel.swap(m_panel);
    if (panel) panel->Uninitialize();
}

// Made here once for every page kind: the slots' inline event handlers call into them from any
// translation unit that sees the class (its tests too), so they must not be left to inlining.
template class CSelfSettingPanelManager::Slot<IChangeAvatarPanelUIController, IChangeAvatarPanelUIControllerEvent>;
template class CSelfSettingPanelManager::Slot<IUploadPhotoPanelUIController, IUploadPhotoPanelUIControllerEvent>;
template class CSelfSettingPanelManager::Slot<IVideoCertifyPanelUIController, IVideoCertifyPanelUIControllerEvent>;
template class CSelfSettingPanelManager::Slot<IChangeFacePanelUIController, IChangeFacePanelUIControllerEvent>;
