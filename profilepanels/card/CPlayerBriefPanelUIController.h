#pragma once
// The brief player card (class 0x90b1): a small top-most window beside a player's name or face
// with his nickname and UIN, avatar, game feeling, region, VIP buttons, level badge, family,
// certification, game status and, in the room modes, his results. Its clicks go to
// RunBriefCardClick; it never hides itself on focus or pointer changes, it only reports them.
//
//   auto card = CreateSharedObject<IPlayerBriefPanelUIController>(kModuleName, 0x90b1);
//   card->Create(nullptr, false, &block, profile, 1, 0, 0xFFFF, 0xFFFF, x, y);
//   card->ShowPlayer(false, &other, nullptr, -1, x, y);   // the same window, another player
//   card->Destroy();                                      // before the last release
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/GlobalSubscription.h"
#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/framework/TStringManipulate.h"
#include "core/ui/ControlSinks.h"
#include "core/ui/KIVEventDefaults.h"
#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "ownplayer/records/PlatLevelInfo.h"
#include "platform/sdk/IAvatarShowPanel.h"
#include "platform/sdk/ICustomImageProviderCollector.h"
#include "platform/sdk/IGameScoreView.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IVisibleControllerEvent.h"
#include "platform/sdk/RoomPlayerInfo.h"
#include "profilepanels/card/BriefCardActions.h"
#include "profilepanels/interfaces/IPlatLevelInfoUIController.h"
#include "profilepanels/interfaces/IVipInfoUIController.h"

class IIdentoManager;

class CPlayerBriefPanelUIController
    : public ILogicObjectImpl<kPlayerBriefPanelUIControllerClassId, 1, CPlayerBriefPanelUIController,
                              IEventProducerImpl<CPlayerBriefPanelUIController, IPlayerBriefPanelUIControllerEvent,
                                                 IPlayerBriefPanelUIController>>,
      public TStringManipulate<CPlayerBriefPanelUIController> {
public:
    static constexpr uint32_t kClassId = kPlayerBriefPanelUIControllerClassId;
    static constexpr const char16_t* kLayout = u"ui/PlayerBriefPanel.kiv";
    static constexpr const char16_t* kMainLayout = u"UI\\LumoraMainUI.kiv";
    static constexpr const char16_t* kVipGroupView = u"Control_VipBtn_Group";
    // A deactivation this soon after the card appeared is the hall taking the focus back while
    // the card comes up: the card takes it again instead of reporting it.
    static constexpr uint32_t kFocusGraceMs = 100;
    static constexpr int32_t kFadeMs = 500;

    // String ids of the card's texts.
    static constexpr uint32_t kTextFamily = 36877;
    static constexpr uint32_t kTextCertified = 59001;
    static constexpr uint32_t kTextNotCertifiedOther = 59002;
    static constexpr uint32_t kTextResults = 60220;
    static constexpr uint32_t kTextGlimvigorUnknown = 65291;
    static constexpr uint32_t kTextGlimvigorNone = 65511;
    static constexpr uint32_t kTextNotCertifiedOwn = 65516;

    // Text colours (0x00BBGGRR).
    static constexpr COLORREF kLinkColour = 0xB3851E;
    static constexpr COLORREF kGreyColour = 0x333333;
    static constexpr COLORREF kVipNameColour = 0xFCFF18;
    static constexpr COLORREF kVipEffectColour = 0x4B1700;

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    ~CPlayerBriefPanelUIController() override;

    bool Create(HWND parentWindow, bool isSelf, const PlaymateCardBlock* player, const AvatarProfileInfo* profile,
                int32_t mode, int32_t evaluation, uint16_t roomKeyA, uint16_t roomKeyB, int32_t x, int32_t y) override;
    void SetPlayerInfoDataProxy(IPlayerInfoDataProxy* proxy) override { m_proxy = proxy; }
    void Destroy() override;
    void HidePanel(int32_t fade) override;
    bool IsPanelVisible() override;
    bool ShowPlayer(bool isSelf, const PlaymateCardBlock* player, const AvatarProfileInfo* profile, int32_t mode,
                    int32_t x, int32_t y) override;
    bool IsMouseOver() override;

    KIV::IRootView* RootViewForTesting() const { return m_rootView.get(); }
    const RoomPlayerInfo& PlayerForTesting() const { return m_player; }
    int32_t ModeForTesting() const { return m_mode; }

private:
    class RootSink final : public DefaultSink<KIV::IRootViewEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnDeactivate(KIV::IRootView*) override { owner().OnDeactivate(); }
        void OnMouseEnterView(KIV::IRootView*) override {
            owner().FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelMouseEnter);
        }
        void OnMouseLeaveView(KIV::IRootView*) override {
            owner().FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelMouseLeave);
        }
    };
    class CollectorSink final : public Sink<ICustomImageProviderCollectorEvent> {
    public:
        using Sink::Sink;
        void OnCustomImageReady(uint32_t, uint32_t, int32_t) override {}
    };
    class ImageButtonSink final : public DefaultSink<KIV::IImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnClick(BriefCardControlKind::ImageButton, control); }
    };
    class CheckButtonSink final : public DefaultSink<KIV::ICheckImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override {
            owner().OnClick(BriefCardControlKind::CheckImageButton, control);
        }
    };
    class LinkSink final : public DefaultSink<KIV::ISimpleHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnClick(BriefCardControlKind::HyperLink, control); }
    };
    class AvatarSink final : public Sink<IAvatarShowPanelEvent> {
    public:
        using Sink::Sink;
        void OnAvatarClicked(uint32_t, int32_t, int32_t, uint32_t, uint32_t) override { owner().ShowDetail(); }
        void OnAvatarLoaded(uint32_t, int32_t) override {}
        void OnAvatarDoubleClicked(uint32_t) override { owner().ShowDetail(); }
    };
    class VisibleSink final : public Sink<IVisibleControllerEvent> {
    public:
        using Sink::Sink;
        void OnHide() override { owner().HidePanel(0); }
        // The card stays hidden when the hall comes back: it is shown again on the next hover.
        void OnShow() override {}
        void OnRestore() override {}
    };

    // What one ShowPlayer shows, gathered before anything is filled.
    struct Values {
        bool isSelf = false;
        bool changed = false;
        bool refresh = false;
        bool hasProfile = false;
        uint32_t uin = 0;
        std::u16string nickName;
        bool male = false;
        bool hideUin = false;
        bool certified = false;
        int32_t faceType = 0;
        uint32_t faceId = 0;
        uint32_t familyValue = 0;
        std::u16string familyName;
        std::u16string familyPosition;
        std::u16string statusText;
        uint32_t coins = 0;
        int64_t glimvigor = 0;
        std::u16string gameFeeling;
        std::u16string region;
        PlatLevelInfo level;
        bool vip = false;
        bool annualFee = false;
        int32_t vipLevel = 0;
        bool luxury = false;
        bool super = false;
    };

    // Building the window.
    bool SubscribeClicks();
    bool CreateAvatar(bool ok);
    void CreateBadge(bool isSelf);
    void CreateVipGroup();

    // Filling, one step each; false when a required control is missing.
    void Gather(IIdentoManager& manager, const AvatarProfileInfo* profile, Values& v);
    bool FillCloseButton();
    bool FillNickName(const Values& v);
    bool FillVideoCertification(const Values& v);
    bool FillCoins(const Values& v);
    bool FillFamily(const Values& v);
    bool FillBottomRow(const Values& v, int32_t& heightChange);
    bool FillGameInformation(const Values& v, int32_t& heightChange);
    void FillFace(const Values& v, KIV::IControl* button);
    void FillCleanerButtons(const Values& v);
    bool FillGameFeeling(const Values& v);
    bool FillRegion(const Values& v);
    bool FillGlimvigor(const Values& v);
    bool FillVip(const Values& v);
    void Appear(HWND window);

    // Events.
    void OnDeactivate();
    void OnClick(BriefCardControlKind kind, KIV::IControl* control);
    void ShowDetail();
    BriefCardContext Context();

    // Helpers.
    KIV::IControl* Find(const char16_t* name) const;
    KIV::ISimpleHyperLink* FindLink(const char16_t* name) const;
    KIV::ITransPanel* TransPanel() const;
    std::u16string Text(uint32_t stringId);
    template <class... A>
    std::u16string FormatText(uint32_t stringId, const A&... args) {
        char16_t buffer[kTextUnits] = {};
        (void)FormatResourceString(buffer, stringId, kTextUnits, args...);
        return buffer;
    }
    // Shows or hides a box and answers its layout height when that changed its visibility (0
    // otherwise), so a box already as asked never changes the card's height again.
    static int32_t ShowBox(KIV::IControl* box, bool show);

    static constexpr size_t kTextUnits = 260;

    RootSink m_rootSink{this};
    CollectorSink m_collectorSink{this};
    ImageButtonSink m_imageButtonSink{this};
    CheckButtonSink m_checkButtonSink{this};
    LinkSink m_linkSink{this};
    AvatarSink m_avatarSink{this};
    VisibleSink m_visibleSink{this};

    int32_t m_mode = 0;
    int32_t m_evaluation = 0;
    IPlayerInfoDataProxy* m_proxy = nullptr;  // borrowed
    RoomPlayerInfo m_player;
    // The extension of the last block shown, for a later call that brings only a profile.
    struct Extension {
        uint32_t faceId = 0;
        std::u16string familyName;
        std::u16string familyPosition;
        std::u16string statusText;
    } m_extension;
    uint16_t m_roomKeyA = kBriefCardNoRoomKey;
    uint16_t m_roomKeyB = kBriefCardNoRoomKey;
    uint32_t m_showTime = 0;

    // Destroy takes these apart in its own order; the destructor only drops the references.
    boost::shared_ptr<KIV::IRootView> m_rootView;
    ScopedSink<KIV::IRootView> m_rootEvents{&m_rootSink};
    ControlSinks m_clickSinks;  // on the root view's controls
    GlobalSubscription m_visible{&m_visibleSink};
    boost::shared_ptr<IPlatLevelInfoUIController> m_badge;
    boost::shared_ptr<IVipInfoUIController> m_vipGroup;
    boost::shared_ptr<IAvatarShowPanel> m_avatar;
    ScopedSink<> m_avatarEvents{&m_avatarSink};
    HostObject<ICustomImageProviderCollector> m_collector;
    ScopedSink<> m_collectorEvents{&m_collectorSink};
    HostObject<IGameScoreView> m_gameScoreView;
};
