#pragma once
// Opens the own player's setting pages by the number of the hall command
// "lumora://selfsetting:%d" and keeps at most one panel of each kind: page 2 the photo upload,
// 3 the video certification, 11 the picture choice, 12 the face picker. A page already open is
// only raised; a panel that reports its window closed is uninitialised and dropped, so the next
// request makes a new one. Panels still open when the manager goes are uninitialised first: they
// hold sinks on the own-player manager and the hall's hide/show event that only their
// Uninitialize removes.
//
//   boost::shared_ptr<ISelfSettingPanelManager> pages;
//   idento->GetSelfSettingPanelManager(pages);  // made and initialised on the first call
//   if (pages) pages->ShowSettingPanel(11);
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/ISelfSettingPanelManager.h"
#include "profilepanels/interfaces/IChangeAvatarPanelUIController.h"
#include "profilepanels/interfaces/IChangeAvatarPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IChangeFacePanelUIController.h"
#include "profilepanels/interfaces/IChangeFacePanelUIControllerEvent.h"
#include "profilepanels/interfaces/IUploadPhotoPanelUIController.h"
#include "profilepanels/interfaces/IUploadPhotoPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IVideoCertifyPanelUIController.h"
#include "profilepanels/interfaces/IVideoCertifyPanelUIControllerEvent.h"

class CSelfSettingPanelManager
    : public ILogicObjectImpl<kSelfSettingPanelManagerClassId, 1, CSelfSettingPanelManager, ISelfSettingPanelManager> {
public:
    static constexpr uint32_t kClassId = kSelfSettingPanelManagerClassId;

    // The pages the manager opens; every other number is ignored.
    static constexpr int32_t kUploadPhotoPage = 2;
    static constexpr int32_t kVideoCertifyPage = 3;
    static constexpr int32_t kChangeAvatarPage = 11;
    static constexpr int32_t kChangeFacePage = 12;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSelfSettingPanelManager";
    ~CSelfSettingPanelManager() override;

    bool Initialize() override { return true; }
    void CloseAllPanels() override;
    void ShowSettingPanel(int32_t page) override;

    // The panel open for a page, null when none (or for a page the manager does not know).
    IObject* PanelForTesting(int32_t page) const;

private:
    // One kind of panel: the slot holding it while it is open, and the manager's sink for its
    // closed event, registered on the panel as a weakly held sink.
    template <class Panel, class Event>
    class Slot final : public Sink<Event> {
    public:
        using Base = Sink<Event>;
        using Base::Base;

        void OnPanelClosed() override { Close(); }
        // Raises the open panel, or makes, initialises, registers and shows a new one.
        void Show(uint32_t classId);
        void Close();
        // Uninitialises an open panel and drops it, without touching its producer: the sink
        // expires with the manager.
        void Drop();
        IObject* Object() const { return dynamic_cast<IObject*>(m_panel.get()); }

    private:
        boost::shared_ptr<Panel> m_panel;
    };

    Slot<IChangeAvatarPanelUIController, IChangeAvatarPanelUIControllerEvent> m_changeAvatar{this};
    Slot<IUploadPhotoPanelUIController, IUploadPhotoPanelUIControllerEvent> m_uploadPhoto{this};
    Slot<IVideoCertifyPanelUIController, IVideoCertifyPanelUIControllerEvent> m_videoCertify{this};
    Slot<IChangeFacePanelUIController, IChangeFacePanelUIControllerEvent> m_changeFace{this};
};
