#pragma once
// The own player's face picker (class 0x904c): three tabs (system faces, the own photo or
// video-certified picture, VIP faces) over a page host whose pages are built once, a preview and
// the six recent faces, and Apply, OK and Cancel, which save a changed choice through the
// own-player manager. The lists, their grids and pictures are FaceLists; the preview, the history
// strip and the own pictures FacePreview; both are owned here and reach the hall through the
// panel's FacePanelPort, while every event arrives on the panel's sinks and is forwarded.
//
//   auto panel = CreateSharedObject<IChangeFacePanelUIController>(kModuleName, 0x904c);
//   if (panel && panel->Initialize()) panel->ShowPanel();
//   ...                                   // OnPanelClosed: the owner calls
//   panel->Uninitialize();
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IVipMsgBox.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/interfaces/IChangeFacePanelUIController.h"
#include "profilepanels/interfaces/IChangeFacePanelUIControllerEvent.h"
#include "profilepanels/interfaces/IFaceViewUIControllerEvent.h"
#include "profilepanels/setting/FaceLists.h"
#include "profilepanels/setting/FacePanelPort.h"
#include "profilepanels/setting/FacePreview.h"

class IIdentoManager;

class CChangeFacePanelUIController
    : public ILogicObjectImpl<kChangeFacePanelUIControllerClassId, 1, CChangeFacePanelUIController,
                              IEventProducerImpl<CChangeFacePanelUIController, IChangeFacePanelUIControllerEvent,
                                                 IChangeFacePanelUIController>>,
      public TMessageUsage<CChangeFacePanelUIController> {
public:
    static constexpr uint32_t kClassId = kChangeFacePanelUIControllerClassId;
    static constexpr const char16_t* kLayout = u"UI//changefacepanel.kiv";

    // Tab keys of the page map; 3 is the page shown until the face lists arrive.
    static constexpr uint32_t kSystemTab = 0;
    static constexpr uint32_t kOwnFaceTab = 1;
    static constexpr uint32_t kVipTab = 2;
    static constexpr uint32_t kLoadingPage = 3;

    // Texts of the panel.
    static constexpr uint32_t kTextSystemTab = 36911;
    static constexpr uint32_t kTextOwnFaceTab = 36912;
    static constexpr uint32_t kTextVipTab = 36916;
    static constexpr uint32_t kTextNotIdle = 36914;
    static constexpr uint32_t kTextSaveBusy = 36909;
    static constexpr uint32_t kTextSaveFailed = 36927;
    static constexpr uint32_t kTextVipTitle = 37128;
    static constexpr uint32_t kTextVipMessage = 37131;
    static constexpr uint32_t kTextVipFirstButton = 86;
    static constexpr uint32_t kTextVipSecondButton = 510;

    // Refer codes of the VIP pay links: the prompt and the VIP page's advertisement.
    static constexpr int32_t kVipPromptReferCode = 76;
    static constexpr int32_t kVipAdReferCode = 75;

    // [FaceSystem] FaceVipURL: the page the VIP prompt links to.
    static constexpr const char16_t* kFaceSystemSection = u"FaceSystem";
    static constexpr const char16_t* kFaceVipUrlKey = u"FaceVipURL";
    static constexpr const char16_t* kFaceVipPage = u"/portal/v1/freedom/freedom_touxiang.shtml?ADTAG=";
    static constexpr const char16_t* kFaceVipClickTag = u"OXA.HALL.TOUXIANGSET";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"ChangeFacePanel";
    ~CChangeFacePanelUIController() override;

    bool Initialize() override;
    void Uninitialize() override;
    void ShowPanel() override;

    // Sends the choice as a ChangeAvatarInfo when it differs from the current face; nothing
    // before the own avatar profile has arrived.
    void ApplyFace();
    // Ids 0 to 3000 (compared unsigned) are sent tripled, larger ones as they are.
    static uint32_t GetRealFaceId(int32_t faceId);
    // The VIP message box a VIP face chosen by a non-member brings up.
    void ShowVipRequiredBox();

    // For tests: what a user cannot see directly.
    const FaceChoiceState& ChoiceForTesting() const { return m_state; }
    KIV::IRootView* RootViewForTesting() const { return m_rootView.get(); }
    bool IsLoadingPageShownForTesting() const { return m_loadingPageShown; }
    // The page of a tab key, null when not built.
    KIV::IControl* PageForTesting(uint32_t key) const;

private:
    using RootSink = panel_sinks::RootSink<CChangeFacePanelUIController>;
    using LinkSink = panel_sinks::LinkSink<CChangeFacePanelUIController>;
    using ButtonSink = panel_sinks::ButtonSink<CChangeFacePanelUIController>;
    using VisibleSink = panel_sinks::VisibleSink<CChangeFacePanelUIController>;
    PANEL_WINDOW_SINK_FRIENDS(CChangeFacePanelUIController);

    class RadioSink final : public DefaultSink<KIV::IRadioCheckboxButtonEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnRadioClick(control); }
    };
    class ImageSink final : public DefaultSink<KIV::IImageExEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnHistoryClick(control); }
    };
    class TabSink final : public DefaultSink<KIV::IKivTabEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnSelChange(int32_t index, int32_t) override { owner().OnTabChange(index); }
    };
    class ArrowSink final : public DefaultSink<KIV::IKivImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().m_lists.OnArrowClick(control); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override { owner().OnSaveResult(result, flags); }
        void OnHistoryFaceChanged(uint32_t result, const uint32_t*, int32_t) override {
            owner().OnHistoryChanged(result);
        }
    };
    class FaceViewSink final : public Sink<IFaceViewUIControllerEvent> {
    public:
        using Sink::Sink;
        void OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index) override {
            owner().OnFaceClicked(view, failed, index);
        }
    };
    class ProviderSink final : public Sink<IPredefinedImageProviderEvent> {
    public:
        using Sink::Sink;
        void OnImageReady(uint32_t, uint32_t, boost::shared_ptr<KIV::IImage>, uint32_t) override {}
        void OnImageReloaded(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
        void OnFaceListsReady(PredefinedFaceIdArray gameIds, int32_t gameCount, PredefinedFaceIdArray recommendedIds,
                              int32_t recommendedCount, PredefinedFaceIdArray dynamicIds, int32_t dynamicCount,
                              PredefinedFaceIdArray classicIds, int32_t classicCount, int32_t error) override {
            owner().OnFaceListsReady(gameIds, gameCount, recommendedIds, recommendedCount, dynamicIds, dynamicCount,
                                     classicIds, classicCount, error);
        }
        void OnPredefinedFaceDownloaded(boost::shared_ptr<PredefinedFaceInfo> face, int32_t error) override {
            owner().m_preview.OnFaceDownloaded(face, error);
        }
        void OnPredefinedImageReady(int32_t faceId, boost::shared_ptr<KIV::IImage> image, int32_t error) override {
            owner().m_lists.OnImageReady(faceId, image, error);
        }
        void OnLargeFaceImageReady(int32_t faceId, boost::shared_ptr<KIV::IImage>, int32_t error) override {
            owner().m_preview.OnLargeFaceImageReady(faceId, error);
        }
        void OnImageRemoved(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
    };
    class CollectorSink final : public Sink<ICustomImageProviderCollectorEvent> {
    public:
        using Sink::Sink;
        void OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) override {
            owner().m_preview.OnCustomImageReady(uin, kind, ok);
        }
    };
    class VipBoxSink final : public Sink<IVipMsgBoxEvent> {
    public:
        using Sink::Sink;
        void OnVipMsgBoxAction(IVipMsgBox*, const VipBoxAction*) override {}
        void OnVipMsgBoxClosed(IVipMsgBox* box) override { owner().OnVipBoxClosed(box); }
    };

    // What the lists and the preview ask of the panel.
    class Port final : public FacePanelPort {
    public:
        explicit Port(CChangeFacePanelUIController& owner) : m_owner(owner) {}
        IHostContext* HostContext() override { return m_owner.HostContext(); }
        IObject* GlobalObject(uint32_t id) override { return m_owner.GetGlobalObject<IObject>(id); }
        IIdentoManager* IdentoManager() override { return m_owner.m_pIdentoManager; }
        KIV::IRootView* RootView() override { return m_owner.m_rootView.get(); }
        std::u16string Text(uint32_t stringId, uint32_t units) override { return m_owner.Text(stringId, units); }
        boost::shared_ptr<IFaceViewUIController> CreateFaceView() override;
        ICustomImageProviderCollector* CreateCollector() override;
        void LogTraceLine(const std::u16string& line) override { m_owner.LogTrace(u"%s", line); }
        void LogErrorLine(const std::u16string& line) override { m_owner.LogError(u"%s", line); }
        IEvent* ProviderSink() override { return &m_owner.m_providerSink; }
        IEvent* CollectorSink() override { return &m_owner.m_collectorSink; }
        IEvent* HistoryImageSink() override { return &m_owner.m_imageSink; }
        boost::weak_ptr<IEvent> FaceViewSink() override { return m_owner.m_faceViewSink.WeakRef(); }
        boost::weak_ptr<IEvent> ArrowSink() override { return m_owner.m_arrowSink.WeakRef(); }
        boost::weak_ptr<IEvent> HyperLinkSink() override { return m_owner.m_linkSink.WeakRef(); }

    private:
        CChangeFacePanelUIController& m_owner;
    };

    // A tab's page in the page host and the sub-view loaded into it.
    struct Page {
        KIV::IControl* page = nullptr;
        KIV::IControl* view = nullptr;
    };

    // The layout controls the panel keeps (borrowed from the root view it holds).
    struct Controls {
        KIV::IControl* ok = nullptr;
        KIV::IControl* cancel = nullptr;
        KIV::IControl* apply = nullptr;
        KIV::IKivTab* tab = nullptr;
        KIV::IPageHost* pages = nullptr;
        KIV::IControl* havePhoto = nullptr;
        KIV::IControl* haveVideo = nullptr;
        KIV::IControl* changePhoto = nullptr;
        KIV::IControl* photoRadio = nullptr;
        KIV::IControl* videoRadio = nullptr;
    };

    // Building the window.
    bool LoadWindow();
    void BuildButtons();
    void BuildTabs();
    void RequestFaceLists();
    void ShowLoadingPage();
    Page* BuildPage(uint32_t key, const char16_t* subView, bool attach);
    void RemovePage(uint32_t key);
    void BuildTabPage(uint32_t key);
    void BuildOwnFacePage(const Page& page);
    void RefreshRadios(const Page& page);
    std::u16string LayoutPath() const;

    // Events.
    void OnTabChange(int32_t index);
    void OnFaceListsReady(PredefinedFaceIdArray gameIds, int32_t gameCount, PredefinedFaceIdArray recommendedIds,
                          int32_t recommendedCount, PredefinedFaceIdArray dynamicIds, int32_t dynamicCount,
                          PredefinedFaceIdArray classicIds, int32_t classicCount, int32_t error);
    void OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index);
    void OnHistoryClick(KIV::IControl* control);
    void OnRadioClick(KIV::IControl* control);
    void OnButtonClick(KIV::IControl* control);
    void OnLinkClick(KIV::IControl* control);
    void OnSaveResult(uint32_t result, uint32_t flags);
    void OnHistoryChanged(uint32_t result);
    void OnHallHide();
    void OnHallShow();
    void OnVipBoxClosed(IVipMsgBox* box);
    void OnWindowClosed();

    // The choice and the save.
    void ApplyChoice(const FaceChoice& choice);
    void MarkChanged();
    void EnableApply(bool enabled);
    // False (and the VIP prompt shown) for a VIP face chosen by a non-member.
    bool PassesVipCheck();
    bool IsIdle() const;
    int32_t CurrentFaceId() const;
    void ShowMessage(uint32_t stringId, uint32_t kind);
    void CloseWindow();
    void RunCommand(const char16_t* command);
    std::u16string FaceVipAddress() const;

    std::u16string Text(uint32_t stringId, uint32_t units = 128);

    LinkSink m_linkSink{this};
    ButtonSink m_buttonSink{this};
    RadioSink m_radioSink{this};
    RootSink m_rootSink{this};
    ImageSink m_imageSink{this};
    TabSink m_tabSink{this};
    ArrowSink m_arrowSink{this};
    IdentoSink m_identoSink{this};
    VisibleSink m_visibleSink{this};
    FaceViewSink m_faceViewSink{this};
    ProviderSink m_providerSink{this};
    CollectorSink m_collectorSink{this};
    VipBoxSink m_vipBoxSink{this};

    IIdentoManager* m_pIdentoManager = nullptr;  // borrowed global
    FaceChoiceState m_state;
    bool m_loadingPageShown = false;
    Controls m_c;
    std::map<uint32_t, Page> m_pages;

    // Released from the last up: the control sinks, the VIP box, the lists and the preview (their
    // grids and the collector), the avatar shows, the subscriptions; the root view's sink before
    // the root view itself.
    boost::shared_ptr<KIV::IRootView> m_rootView;
    ScopedSink<KIV::IRootView> m_rootEvents{&m_rootSink};
    ScopedSink<> m_identoEvents{&m_identoSink};
    GlobalSubscription m_visible{&m_visibleSink};
    HostObject<IAvatarShowView> m_photoView{[](IAvatarShowView* view) { view->Stop(); }};
    HostObject<IAvatarShowView> m_videoView{[](IAvatarShowView* view) { view->Stop(); }};
    Port m_port{*this};
    FaceLists m_lists{m_port};
    FacePreview m_preview{m_port, m_lists, m_state};
    HostObject<IVipMsgBox> m_vipBox;
    ScopedSink<> m_vipBoxEvents{&m_vipBoxSink};
    ControlSinks m_controlSinks;  // weakly held, on the root view's and the pages' controls
};
