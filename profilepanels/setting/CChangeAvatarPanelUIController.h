#pragma once
// The own player's picture-choice panel (class 0x9048, setting page 11): which of the avatar, the
// uploaded photo and the video-certified photo other players see. The three pictures stand side
// by side in avatar-show views, a radio under each; a choice whose picture does not exist cannot
// be made. Apply and OK save a changed choice through the own-player manager as a
// ChangeAvatarInfo (mask 0x100, the type in bits 27-28 of the photo word); the links open the
// item shop and the photo-upload and video-certification pages.
//
//   auto panel = CreateSharedObject<IChangeAvatarPanelUIController>(kModuleName, 0x9048);
//   if (panel) { (void)panel->Initialize(); panel->ShowPanel(); }
//   ...                                   // OnPanelClosed: the owner calls
//   panel->Uninitialize();
//
// A panel destroyed without Uninitialize still leaves nothing registered elsewhere: its
// subscriptions, views and control sinks are members that undo themselves.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/ControlSinks.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/PanelWindowSinks.h"
#include "core/ui/TMessageUsage.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IAvatarShowView.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/interfaces/IChangeAvatarPanelUIController.h"
#include "profilepanels/interfaces/IChangeAvatarPanelUIControllerEvent.h"

class IIdentoManager;

class CChangeAvatarPanelUIController
    : public ILogicObjectImpl<kChangeAvatarPanelUIControllerClassId, 1, CChangeAvatarPanelUIController,
                              IEventProducerImpl<CChangeAvatarPanelUIController, IChangeAvatarPanelUIControllerEvent,
                                                 IChangeAvatarPanelUIController>>,
      public TMessageUsage<CChangeAvatarPanelUIController> {
public:
    static constexpr uint32_t kClassId = kChangeAvatarPanelUIControllerClassId;
    static constexpr const char16_t* kLayout = u"UI//changeavatarpanel.kiv";

    // Photo types: which picture other players see.
    static constexpr int32_t kShowAvatar = 0;
    static constexpr int32_t kShowPhoto = 1;
    static constexpr int32_t kShowCertifiedPhoto = 2;

    // Texts of the panel's message boxes.
    static constexpr uint32_t kTextNotIdle = 36914;
    static constexpr uint32_t kTextSaveBusy = 36909;
    static constexpr uint32_t kTextSaveFailed = 36927;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"ChangeAvatarPanel";
    ~CChangeAvatarPanelUIController() override;

    bool Initialize() override;
    void Uninitialize() override;
    void ShowPanel() override;

    // For tests: what a user cannot see directly.
    KIV::IRootView* RootViewForTesting() const { return m_rootView.get(); }
    int32_t PhotoTypeForTesting() const { return m_photoType; }
    bool ChangedForTesting() const { return m_changed; }

private:
    using RootSink = panel_sinks::RootSink<CChangeAvatarPanelUIController>;
    using LinkSink = panel_sinks::LinkSink<CChangeAvatarPanelUIController>;
    using ButtonSink = panel_sinks::ButtonSink<CChangeAvatarPanelUIController>;
    using VisibleSink = panel_sinks::VisibleSink<CChangeAvatarPanelUIController>;
    PANEL_WINDOW_SINK_FRIENDS(CChangeAvatarPanelUIController);

    class RadioSink final : public DefaultSink<KIV::IRadioCheckboxButtonEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnRadioClick(control); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override { owner().OnSaveResult(result, flags); }
        void OnPhotoSettingChanged(uint32_t code, int32_t photoVisible, int32_t) override {
            owner().OnPhotoSettingChanged(code, photoVisible);
        }
    };

    // The ten controls the panel keeps, counted, in the layout's order of roles.
    struct Controls {
        boost::shared_ptr<KIV::IControl> haveVideo;
        boost::shared_ptr<KIV::IControl> havePhoto;
        boost::shared_ptr<KIV::IControl> changePhoto;
        boost::shared_ptr<KIV::IControl> changeAvatar;
        boost::shared_ptr<KIV::IControl> ok;
        boost::shared_ptr<KIV::IControl> cancel;
        boost::shared_ptr<KIV::IControl> apply;
        boost::shared_ptr<KIV::IControl> avatarRadio;
        boost::shared_ptr<KIV::IControl> photoRadio;
        boost::shared_ptr<KIV::IControl> videoRadio;
    };

    // Building the window.
    bool BuildPanel();
    void BuildPictures(bool hasPhoto, bool certified);
    void BuildRadios(bool hasPhoto, bool certified);
    void BuildLinks(bool hasPhoto, bool certified);
    void BuildPlaceholders(bool hasPhoto, bool certified);
    void BuildButtons();
    // A kept control with the panel's weak sink on it; empty when the layout lacks it.
    boost::shared_ptr<KIV::IControl> Keep(const char16_t* name, boost::weak_ptr<IEvent> sink);

    // Events.
    void OnRadioClick(KIV::IControl* control);
    void OnButtonClick(KIV::IControl* control);
    void OnLinkClick(KIV::IControl* control);
    void OnSaveResult(uint32_t result, uint32_t flags);
    void OnPhotoSettingChanged(uint32_t code, int32_t photoType);
    void OnHallHide();
    void OnHallShow();
    void OnWindowClosed();

    // The choice and the save.
    void Choose(int32_t photoType);
    void SetChecks(int32_t photoType);
    void EnableApply(bool enabled);
    bool IsIdle() const;
    void SavePhotoType();
    void ShowMessage(uint32_t stringId, uint32_t kind);
    void CloseWindow();
    void RunCommand(const char16_t* command);

    LinkSink m_linkSink{this};
    ButtonSink m_buttonSink{this};
    RootSink m_rootSink{this};
    RadioSink m_radioSink{this};
    IdentoSink m_identoSink{this};
    VisibleSink m_visibleSink{this};

    IIdentoManager* m_pIdentoManager = nullptr;  // borrowed global
    int32_t m_photoType = kShowAvatar;
    bool m_changed = false;

    // Released from the last up: the manager's sink, the three views (stopped first), the root
    // view's sink before the root view, the hall's hide/show event, and the controls last, their
    // sinks first.
    Controls m_c;
    ControlSinks m_controlSinks;
    GlobalSubscription m_visible{&m_visibleSink};
    boost::shared_ptr<KIV::IRootView> m_rootView;
    ScopedSink<KIV::IRootView> m_rootEvents{&m_rootSink};
    HostObject<IAvatarShowView> m_avatarView{[](IAvatarShowView* view) { view->Stop(); }};
    HostObject<IAvatarShowView> m_photoView{[](IAvatarShowView* view) { view->Stop(); }};
    HostObject<IAvatarShowView> m_videoView{[](IAvatarShowView* view) { view->Stop(); }};
    ScopedSink<> m_identoEvents{&m_identoSink};
};
