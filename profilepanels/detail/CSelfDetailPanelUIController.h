/*
 * Puts a profile edit window between its controls and a separate data side. Events from controls,
 * the data side, the own-player manager, image sources and the web dialog arrive at small sink
 * objects, which hold no logic and forward to private handlers on the panel. A save is asked for
 * in one call and its outcome comes back as an event, so the modified and close-after-save flags
 * carry the state in between. The three region indices are shared in the same way by the list
 * handlers. Initialize has to succeed before ShowPlayer, and Uninitialize ends the use. Member
 * order is part of the design, because it decides which subscriptions and objects go first.
 */
#pragma once
// The own player's profile window (class 0x9045): nickname, game feeling, gender, age, region,
// constellation, zodiac and blood type to edit, import from the social-space page and save
// through the data side (CSelfDetailPanelMainLogic, which the panel creates and owns); the UIN,
// play-currency and coupon counts, the face image, the avatar show, the VIP button group, the
// platform-level badge, and the links to the setting, purchase and coupon pages. The
// detail-panel manager creates it as a shared object for the own UIN and drops it once it
// reports that its window closed.
//
//   auto panel = CreateSharedObject<IPlayerDetailPanelUIController>(kModuleName, 0x9045);
//   if (panel->Initialize()) panel->ShowPlayer(uin);
//   ...                                   // OnPanelClosed(panel): the manager calls
//   panel->Uninitialize();
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/HolderGroup.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/ControlSinks.h"
#include "core/ui/KIVEventDefaults.h"
#include "core/ui/PanelWindowSinks.h"
#include "core/ui/TLogicObjectGDIHelper.h"
#include "core/ui/TMessageUsage.h"
#include "core/ui/TUIControlManager.h"
#include "ownplayer/interfaces/IIdentoManagerEvent.h"
#include "platform/sdk/IAvatarShowView.h"
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/IEmbedWebDialog.h"
#include "platform/sdk/IEmbedWebDialogEvent.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/KIVControl.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogic.h"
#include "profilepanels/interfaces/IPlayerDetailPanelMainLogicEvent.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIController.h"
#include "profilepanels/interfaces/IPlayerDetailPanelUIControllerEvent.h"
#include "profilepanels/interfaces/IVipInfoUIController.h"

// Forward declarations are enough, since this header uses both types just through pointers. Code
// that reads their members must include the full definitions.
class IIdentoManager;
struct SelfDetailEditInfo;

class CSelfDetailPanelUIController
    : public ILogicObjectImpl<kSelfDetailPanelUIControllerClassId, 1, CSelfDetailPanelUIController,
                              IEventProducerImpl<CSelfDetailPanelUIController, IPlayerDetailPanelUIControllerEvent,
                                                 IPlayerDetailPanelUIController>>,
      public TMessageUsage<CSelfDetailPanelUIController>,
      public TLogicObjectGDIHelper<CSelfDetailPanelUIController>,
      public TUIControlManager<CSelfDetailPanelUIController> {
public:
    // Taken from the same constant that the ILogicObjectImpl base receives, so the id used to
    // create the panel and the id in its base cannot drift apart.
    static constexpr uint32_t kClassId = kSelfDetailPanelUIControllerClassId;
    static constexpr const char16_t* kLayout = u"UI//selfdetailpanel.kiv";
    static constexpr const char16_t* kMainLayout = u"UI//LumoraMainUI.kiv";

    // The save results the panel tells apart.
    static constexpr uint32_t kResultSaveBusy = 0x10010;
    // Results are passed as uint32_t and must be compared at that width. The busy code 0x10010 is
    // 65552, and cut to 16 bits it would turn into 16.
    static constexpr uint32_t kResultNameRefused = 108;

    // String ids of the panel's texts.
    static constexpr uint32_t kTextSaving = 36913;
    static constexpr uint32_t kTextNotSet = 65317;
    static constexpr uint32_t kTextNickEmpty = 36922;
    static constexpr uint32_t kTextAgeBefore = 65174;
    static constexpr uint32_t kTextAgeAfter = 65175;
    static constexpr uint32_t kTextNoCountry = 36923;
    static constexpr uint32_t kTextNoProvince = 36924;
    static constexpr uint32_t kTextNoCity = 36925;
    static constexpr uint32_t kTextImported = 36920;
    static constexpr uint32_t kTextImportFailed = 36919;
    static constexpr uint32_t kTextTicketsGet = 65165;
    static constexpr uint32_t kTextTicketsUse = 65;

    // The login-jump defaults of the embedded pages: the host is the configured one; "$UIN$" and
    // "$SIG$" stay for the hall's page command to fill.
    static constexpr const char16_t* kMaterialFillingPage = u"http%3A%2F%2Fzea.lumora.example%2Fregister.html";
    // The page constants are percent-escaped because LoginJumpAddress takes its page already
    // escaped. Here %3Fgamehall%3D1 stands for ?gamehall=1. Escaping the text a second time would
    // turn each % into %25 and the page would no longer decode to its address in one pass.
    static constexpr const char16_t* kGlimbitPurchasePage =
        u"http%3A%2F%2Fpay.lumora.example%2Fglimbit%2Fbuy.html%3Fgamehall%3D1";
    // Unlike the two pages above, this text is not percent-escaped, so it does not fit the escaped
    // parameter of LoginJumpAddress. It begins with a URLBuy= key, so it is not a bare address,
    // and it stops right after ADTAG=, which leaves that value to be appended.
    static constexpr const char16_t* kTicketsDefaultUrl = u"URLBuy=http://tickets.lumora.example/buy.html?ADTAG=";
    static constexpr const char16_t* kTicketsDefaultClickTag = u"LUMORA.IDENTOPANEL.TICKETS";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"PlayerDetailPanel";
    ~CSelfDetailPanelUIController() override;

    bool Initialize() override;
    void Uninitialize() override;
    void ShowPlayer(uint32_t uin) override;
    void ShowTop() override;
    void ShowPanel(bool show) override;

    // For tests: what a user cannot see directly.
    bool IsModifiedForTesting() const { return m_bModified; }
    bool IsCloseAfterSaveForTesting() const { return m_bCloseAfterSave; }
    uint64_t CouponCountForTesting() const { return m_couponCount; }
    // The raw pointer is borrowed: m_rootView keeps the ownership, so a test must not delete it or
    // hold it beyond the life of the view.
    KIV::IRootView* RootViewForTesting() const { return m_rootView.get(); }
    ISkinWindow* SavingTipForTesting() const { return m_held->savingTip.get(); }
    ISkinWindow* SavingLabelForTesting() const { return m_held->savingLabel.get(); }

private:
    using RootSink = panel_sinks::RootSink<CSelfDetailPanelUIController>;
    using LinkSink = panel_sinks::LinkSink<CSelfDetailPanelUIController>;
    using ButtonSink = panel_sinks::ButtonSink<CSelfDetailPanelUIController>;
    // The three sinks above come from templates outside this class, so they need friendship to
    // reach private handlers such as OnLinkClick. The sinks nested below have that access by the
    // language rules.
    PANEL_WINDOW_SINK_FRIENDS(CSelfDetailPanelUIController);

    // The control and the new text are both ignored, so nothing is compared with the stored
    // profile. Typing a letter and deleting it again reports two modifications, not a return to
    // the unmodified state.
    class EditSink final : public DefaultSink<KIV::INativeEditEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnTextChanged(KIV::IControl*, const char16_t*) override { owner().MarkModified(); }
    };
    // The control is passed along with the index because one sink object serves the panel's lists,
    // and an index alone would not tell which list changed.
    class ComboSink final : public DefaultSink<KIV::INativeComboBoxEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnSelChange(KIV::IControl* control, int32_t index) override { owner().OnSelChange(control, index); }
    };
    // Brings back the data side's answers. The saving tip goes up on the start event instead of on
    // the click, and the final result and its flags go unchanged to OnSaveResult, which has to
    // tell the outcomes apart.
    class LogicSink final : public Sink<IPlayerDetailPanelMainLogicEvent> {
    public:
        using Sink::Sink;
        void OnLoadSocialSpaceDataSucc(const SelfDetailEditInfo* record) override { owner().OnImported(record); }
        void OnLoadSocialSpaceDataFailed() override { owner().OnImportFailed(); }
        void OnSaveStarted() override { owner().ShowSavingTip(true); }
        void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override { owner().OnSaveResult(result, flags); }
    };
    class IdentoSink final : public Sink<IIdentoManagerEvent> {
    public:
        using Sink::Sink;
        void OnPhotoSettingChanged(uint32_t code, int32_t gameShowType, int32_t faceType) override {
            owner().OnPhotoSettingChanged(code, gameShowType, faceType);
        }
        // The two halves are handed on separately. Code that joins them must widen high to 64 bits
        // before shifting it by 32, since that shift is undefined on a 32-bit value. With high 1
        // and low 5 the joined number is 4294967301.
        void OnGameRepositoryResult(uint32_t code, uint32_t low, uint32_t high) override {
            owner().OnGameRepositoryResult(code, low, high);
        }
    };
    class CollectorSink final : public Sink<ICustomImageProviderCollectorEvent> {
    public:
        using Sink::Sink;
        // Nothing is filtered here: the UIN, the kind and the success value all go through, so the
        // handler has to check whose image arrived and whether it succeeded before using it.
        void OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok) override {
            owner().OnCustomImageReady(uin, kind, ok);
        }
    };
    // Passes on just the image id and the code and drops the delivered image. The handler
    // therefore has to get the picture another way, and PredefinedFace, which takes no argument,
    // returns one.
    class ImageSourceSink final : public Sink<IPredefinedImageProviderEvent> {
    public:
        using Sink::Sink;
        void OnImageReady(uint32_t imageId, uint32_t, boost::shared_ptr<KIV::IImage>, uint32_t code) override {
            owner().OnPredefinedImageReady(imageId, code);
        }
        // This and the overrides below are deliberately empty. An image that is reloaded or
        // removed after its first delivery causes no face refresh through this sink.
        void OnImageReloaded(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
        void OnFaceListsReady(PredefinedFaceIdArray, int32_t, PredefinedFaceIdArray, int32_t, PredefinedFaceIdArray,
                              int32_t, PredefinedFaceIdArray, int32_t, int32_t) override {}
        void OnPredefinedFaceDownloaded(boost::shared_ptr<PredefinedFaceInfo>, int32_t) override {}
        // Not the source of the panel's own OnPredefinedImageReady, despite the shared name. That
        // handler is fed by OnImageReady above, and this event is ignored.
        void OnPredefinedImageReady(int32_t, boost::shared_ptr<KIV::IImage>, int32_t) override {}
        void OnLargeFaceImageReady(int32_t, boost::shared_ptr<KIV::IImage>, int32_t) override {}
        void OnImageRemoved(uint32_t, boost::shared_ptr<KIV::IImage>) override {}
    };
    class WebDialogSink final : public Sink<IEmbedWebDialogEvent> {
    public:
        using Sink::Sink;
        // The dialog pointer can be dropped because the panel holds a single web dialog at a time,
        // in m_held.
        void OnDialogClosed(IEmbedWebDialog*) override { owner().OnWebDialogClosed(); }
    };

    // The controls the panel keeps, found by name.
    struct Controls {
        // These pointers are raw and own nothing. They start null and are usable just while the
        // loaded window exists, so code that can run before loading or after closing must not
        // dereference them.
        KIV::IControl* detailBox = nullptr;
        KIV::IControl* nick = nullptr;
        KIV::IControl* gameFeeling = nullptr;
        KIV::IControl* age = nullptr;
        // The lists are kept as INativeComboBox, the type FindCombo returns, because FillCombo and
        // SelectText need the list interface and not a plain control.
        KIV::INativeComboBox* gender = nullptr;
        KIV::INativeComboBox* country = nullptr;
        KIV::INativeComboBox* province = nullptr;
        KIV::INativeComboBox* city = nullptr;
        KIV::INativeComboBox* constellation = nullptr;
        KIV::INativeComboBox* zodiac = nullptr;
        KIV::INativeComboBox* bloodType = nullptr;
        KIV::IControl* face = nullptr;
        KIV::IControl* changeFace = nullptr;
        KIV::IControl* changeAvatar = nullptr;
        KIV::IControl* videoCertify = nullptr;
        KIV::IControl* setting = nullptr;
        KIV::IControl* pebblo = nullptr;
        KIV::IControl* playerFill = nullptr;
        KIV::IControl* fetchGlimbit = nullptr;
        KIV::IControl* useTickets = nullptr;
        KIV::IControl* uin = nullptr;
        KIV::IControl* glimbit = nullptr;
        KIV::IControl* tickets = nullptr;
        KIV::IControl* certifyImage = nullptr;
        KIV::IControl* ok = nullptr;
        KIV::IControl* cancel = nullptr;
        KIV::IControl* apply = nullptr;
    };

    // Building the window.
    bool LoadWindow();
    // LoadWindow above is the one building step that returns a success flag. The steps from here
    // on return nothing, so a failure inside them cannot be passed to Initialize through a return
    // value.
    void BuildButtons();
    void BuildAvatar();
    void BuildDetailBox();
    void BuildSavingTip();
    void BuildVipGroup();
    void BuildPlatLevel();
    void FillFromProfile();
    void BuildCoupons();
    KIV::IControl* Find(const char16_t* name) const;
    KIV::IControl* FindInDetail(const char16_t* name) const;
    KIV::INativeComboBox* FindCombo(const char16_t* name) const;

    // Lists and region cascade.
    void FillCombo(KIV::INativeComboBox* combo, const DetailChoiceList& list);
    void SelectText(KIV::INativeComboBox* combo, const char16_t* text, bool orFirst);
    void OnSelChange(KIV::IControl* control, int32_t index);
    // Country and province have handlers of their own because a new choice changes the lists below
    // them. The city is the end of the cascade, so no further list depends on it.
    void OnCountryChosen(int32_t index);
    void OnProvinceChosen(int32_t index);
    bool HasRegionRecord() const;
    void MarkModified();
    void EnableApply(bool enabled);

    // Commit, validation, result.
    void OnButtonClick(KIV::IControl* control);
    // The return value cannot carry the data side's verdict, because that arrives separately
    // through LogicSink in OnSaveResult. Do not treat true as proof that the profile was stored.
    bool Save();
    bool Validate();
    void Complain(KIV::IControl* control, const std::u16string& text);
    void OnSaveResult(uint32_t result, uint32_t flags);
    void ShowSavingTip(bool show);
    void ShowMessage(uint32_t stringId, uint32_t kind);
    void CloseWindow();
    void OnWindowClosed();

    // Import.
    void OnImported(const SelfDetailEditInfo* record);
    void OnImportFailed();

    // Links and pages.
    void OnLinkClick(KIV::IControl* control);
    void RunCommand(const char16_t* command);
    void OpenMaterialFilling();
    void OpenGlimbitPurchase();
    void OpenTickets();
    void OnWebDialogClosed();
    std::u16string LoginJumpAddress(const char16_t* escapedPage) const;
    // The size is counted in char16_t units, not bytes, and the caller supplies the text to fall
    // back on.
    std::u16string ConfigText(const char16_t* section, const char16_t* key, size_t units,
                              const std::u16string& fallback) const;
    int32_t ConfigInt(const char16_t* section, const char16_t* key, int32_t fallback) const;

    // Counts and face.
    void OnGameRepositoryResult(uint32_t code, uint32_t low, uint32_t high);
    void OnPhotoSettingChanged(uint32_t code, int32_t gameShowType, int32_t faceType);
    void OnCustomImageReady(uint32_t uin, uint32_t kind, int32_t ok);
    void OnPredefinedImageReady(uint32_t imageId, uint32_t code);
    void RefreshFace(int32_t faceKind);
    // The image is returned as a shared_ptr by value, so a caller's picture stays alive even if
    // the slot in m_customFace is replaced meanwhile.
    boost::shared_ptr<KIV::IImage> CustomFace(int32_t faceKind);
    boost::shared_ptr<KIV::IImage> PredefinedFace();
    uint32_t OwnFaceImageId() const;

    // The default of 260 char16_t units takes 520 bytes, so a buffer sized from this number must
    // multiply by the unit size.
    std::u16string Text(uint32_t stringId, uint32_t units = 260);
    uint32_t OwnUin() const;

    // The sinks are declared before m_rootEvents and m_held. Members are destroyed in reverse
    // order, so the subscriptions go while the sinks they point to still exist. Moving a sink
    // below them would leave a subscription with a dangling pointer during destruction.
    RootSink m_rootSink{this};
    LinkSink m_linkSink{this};
    ButtonSink m_buttonSink{this};
    EditSink m_editSink{this};
    ComboSink m_comboSink{this};
    LogicSink m_logicSink{this};
    IdentoSink m_identoSink{this};
    CollectorSink m_collectorSink{this};
    ImageSourceSink m_imageSourceSink{this};
    WebDialogSink m_webDialogSink{this};

    IIdentoManager* m_pIdentoManager = nullptr;  // borrowed global
    Controls m_c;
    int32_t m_faceType = 0;
    int32_t m_gameShowType = 0;
    // Starts at -1, which no age can be, so a limit that has not been set can be told from 0.
    int32_t m_maxAge = -1;
    bool m_bModified = false;
    // Has to be remembered across the save, because the result event brings only a result and
    // flags and does not say whether the window should close afterwards.
    bool m_bCloseAfterSave = false;
    // -1 means no choice, since 0 is a valid first entry. The lower indices have meaning just
    // together with the upper ones: province index 3 under country 0 is another place than index 3
    // under country 1. A new country therefore makes the old province and city indices stale.
    int32_t m_countryIndex = -1;
    int32_t m_provinceIndex = -1;
    int32_t m_cityIndex = -1;
    uint64_t m_couponCount = 0;
    // There are two slots and a plain array has no bounds check, so an index derived from a face
    // kind must be 0 or 1 before it is used here.
    boost::shared_ptr<KIV::IImage> m_customFace[2];
    // The saving tip's background, given back to the resource manager when it goes.
    class SavingTipImage {
    public:
        explicit SavingTipImage(CSelfDetailPanelUIController& owner) : m_owner(owner) {}
        // Copying is forbidden because two copies would hold the same bitmap and both destructors
        // would release it.
        SavingTipImage(const SavingTipImage&) = delete;
        SavingTipImage& operator=(const SavingTipImage&) = delete;
        // An object that was given no bitmap releases nothing. Otherwise the call goes through the
        // panel, to a function inherited from one of its bases. That works even while the panel is
        // being destroyed, because members go before base classes.
        ~SavingTipImage() {
            if (m_image) (void)m_owner.ReleaseBitmap(m_image);
        }
        // Takes the bitmap over without releasing one kept earlier, so call it once per object.
        void Keep(HBITMAP image) { m_image = image; }

    private:
        CSelfDetailPanelUIController& m_owner;
        HBITMAP m_image = nullptr;
    };

    boost::shared_ptr<KIV::IRootView> m_rootView;
    // Declared after m_rootView so that it is destroyed first and can unsubscribe while the view
    // is still there.
    ScopedSink<KIV::IRootView> m_rootEvents{&m_rootSink};
    // What Uninitialize takes down, released from the last up in its order: the own-player
    // subscription, the collector, the badge, the avatar show, the predefined images, the page
    // dialog, the VIP group, the data side, the saving tip's bitmap, label and window, the
    // control sinks (the root view's own sink goes only with the view).
    struct Held {
        explicit Held(CSelfDetailPanelUIController& owner);
        // First in the struct and so released last, after the objects below it.
        ControlSinks controlSinks;
        UIObject<ISkinWindow> savingTip;
        UIObject<ISkinWindow> savingLabel;
        SavingTipImage savingTipImage;
        SharedHostObject<IPlayerDetailPanelMainLogic> logic;
        // The function given here is the teardown the holder runs on release. It differs by type:
        // Destroy for this group, Close for the dialog, Stop for the avatar show and Uninitialize
        // for the badge.
        SharedHostObject<IVipInfoUIController> vipGroup{[](IVipInfoUIController* group) { group->Destroy(); }};
        HostObject<IEmbedWebDialog> webDialog{[](IEmbedWebDialog* dialog) { dialog->Close(); }};
        // Must stay below webDialog. The subscription is then dropped before the dialog's Close
        // runs, so tearing down does not call back into OnWebDialogClosed.
        ScopedSink<> webDialogEvents;
        ScopedSink<IPredefinedImageSource> imageSourceEvents;
        HostObject<IAvatarShowView> avatarShow{[](IAvatarShowView* view) { view->Stop(); }};
        SharedHostObject<IPlatLevelInfoUIController> badge{[](IPlatLevelInfoUIController* b) { b->Uninitialize(); }};
        HostObject<ICustomImageProviderCollector> collector;
        // Follows the collector for the same reason: events stop before their source is let go.
        ScopedSink<> collectorEvents;
        ScopedSink<> identoEvents;
    };
    // Declared last, so on destruction it goes before the root view, the sinks and the other
    // members its contents may refer to. It receives the panel while that is still under
    // construction, so the constructor of Held should store the reference and not call through it.
    HolderGroup<Held, CSelfDetailPanelUIController> m_held{*this};
};
