#pragma once
// The VIP button group beside a player's name. For the own player it shows the VIP and
// annual-fee icons of the own VIP object and the offers its state calls for; for another player
// only the two icons of a room VIP object made for him. In the hall (kinds 1 and 4) the two icons
// anchor the VIP tips and a pointer on a button closes the hall's popups; elsewhere every visible
// button gets a tooltip. Clicks open the pages the VIP objects link to.
//
//   group->Create(view, 1, u"");          // controls named in the layout, each + suffix
//   group->SetPlayer(uin, 0, -1, 0, 0);
//   const int32_t width = group->LayoutButtons();
#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/HostObject.h"
#include "core/framework/IEventImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "core/ui/KIVEventDefaults.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipTipController.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IRoomVipInfo.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IRootViewLoader.h"
#include "profilepanels/interfaces/IVipInfoUIController.h"

class CVipInfoUIController
    : public ILogicObjectImpl<kVipInfoUIControllerClassId, 1, CVipInfoUIController, IVipInfoUIController> {
public:
    static constexpr uint32_t kClassId = kVipInfoUIControllerClassId;
    static constexpr COLORREF kIconColourKey = 0x808000;
    static constexpr int32_t kLevelTipBubbleId = 1001;  // the platform-level tip
    static constexpr const char16_t* kOptionSection = u"QuellisVipOption";
    static constexpr const char16_t* kGrayOptionKey = u"NotVipIconGray";

    // The buttons in the order the group lays them out.
    enum Button : size_t { kVip, kAnnualFee, kNotVip, kOpenVip, kOpenAnnualFee, kRenew, kUpgrade, kButtonCount };
    static constexpr std::array<const char16_t*, kButtonCount> kButtonNames = {
        u"Btn_VipInfo_Vip",           u"Btn_VipInfo_AnnualFee", u"Btn_VipInfo_NotVip",    u"Btn_VipInfo_OpenVip",
        u"Btn_VipInfo_OpenAnnualFee", u"Btn_VipInfo_RenewVip",  u"Btn_VipInfo_UpgradeVip"};
    static constexpr const char16_t* kGuideLinkName = u"HyperLink_NotVipGuide";
    static constexpr const char16_t* kGroupBoxName = u"Box_VipBtn_Group";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CVipInfoUIController";
    CVipInfoUIController();
    ~CVipInfoUIController() override;

    bool Create(KIV::IControl* parent, int32_t kind, const char16_t* suffix) override;
    void SetPlayer(uint32_t uin, int32_t value1, int32_t value2, int32_t value3, int32_t value4) override;
    void RepositionVipTip() override;
    void RefreshButtons() override;
    int32_t LayoutButtons() override;
    void Destroy() override;

    bool IsOwnPlayerForTesting() const { return m_own; }
    IVipTipController* TipControllerForTesting() const { return m_tipController.get(); }

private:
    class ButtonSink : public DefaultSink<KIV::IImageBtnEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnButtonClick(control); }
        void OnActivate(KIV::IControl* control, int32_t) override { owner().OnButtonActivate(control); }
    };
    class GuideSink : public DefaultSink<KIV::ISimpleHyperLinkEvent> {
    public:
        using DefaultSink::DefaultSink;
        void OnClick(KIV::IControl* control) override { owner().OnGuideClick(control); }
    };

    bool IsHallKind() const { return m_kind == 1 || m_kind == 4; }
    bool IsGuideKind() const;
    std::u16string Named(const char16_t* name) const { return name + m_suffix; }
    KIV::IControl* Find(const char16_t* name) const;
    KIV::IControl* ButtonControl(Button which) const { return m_buttons[which]; }
    bool IsShown(Button which) const;
    size_t IndexOf(KIV::IControl* control) const;
    void ShowButton(Button which);
    void HideButton(Button which);
    void SetIcon(KIV::IRootViewLoader* loader, Button which, const char16_t* path);
    bool GrayNotVipOption();

    void ApplyOwnState();
    void ApplyOtherState(int32_t value1, int32_t value2, int32_t value3, int32_t value4);
    IRoomVipInfo* RoomVip();
    IVipTipController* TipController();
    void AttachTooltip(Button which, const std::u16string& text);
    void AttachIconTip(Button which);
    void AttachOfferTooltip(Button which);
    KIV::IBubbleTipManager* BubbleTips() const;

    void OnButtonClick(KIV::IControl* control);
    void OnButtonActivate(KIV::IControl* control);
    void OnGuideClick(KIV::IControl* control);

    ButtonSink m_buttonSink{this};
    GuideSink m_guideSink{this};

    std::array<KIV::IControl*, kButtonCount> m_buttons{};
    boost::shared_ptr<KIV::IControl> m_notVipRef;  // the not-VIP button is held by reference
    KIV::IControl* m_guideLink = nullptr;
    KIV::IRootView* m_rootView = nullptr;
    KIV::IControl* m_groupBox = nullptr;
    ISelfVipInfoHelper* m_ownVip = nullptr;  // borrowed from the own-player manager
    int32_t m_kind = -1;
    bool m_own = false;
    std::u16string m_suffix;

    // Released before the sinks above; the buttons' subscriptions go first.
    HostObject<IVipTipController> m_tipController{[](IVipTipController* tips) { tips->Uninitialize(); }};
    HostObject<IRoomVipInfo> m_roomVip;
    std::array<std::unique_ptr<ScopedSink<>>, kButtonCount> m_buttonEvents;
    ScopedSink<> m_guideEvents{&m_guideSink};
};
