#include "profilepanels/strip/CVipInfoUIController.h"

#include <algorithm>

#include "core/ui/LayoutWords.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/sdk/IRootViewLoader.h"
#include "sysmsg/interfaces/ISystemMessageManager.h"

namespace {

constexpr int32_t kToolTipUnits = 256;  // the own VIP object's tooltip buffers
constexpr int32_t kLinkUnits = 1024;    // the room VIP object's link buffers
constexpr int32_t kNoGame = -1;

bool HasText(const char16_t* text) { return text && *text; }
std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

}  // namespace

CVipInfoUIController::CVipInfoUIController() {
    for (auto& events : m_buttonEvents) events = std::make_unique<ScopedSink<>>(&m_buttonSink);
}

CVipInfoUIController::~CVipInfoUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CVipInfoUIController::Create(KIV::IControl* parent, int32_t kind, const char16_t* suffix) {
    if (!parent) return false;
    KIV::IRootView* root = parent->GetRootView();
    if (!root) return false;
    if (suffix) m_suffix = suffix;
    m_kind = kind;
    m_rootView = root;
    // The group box may be the parent itself when the host hands over the loaded group.
    const std::u16string boxName = Named(kGroupBoxName);
    m_groupBox = parent->GetName() && boxName == parent->GetName() ? parent : parent->FindChild(boxName.c_str());
    for (size_t i = 0; i < kButtonCount; ++i) m_buttons[i] = parent->FindChild(Named(kButtonNames[i]).c_str());
    m_notVipRef = m_buttons[kNotVip] ? root->FindControlRef(Named(kButtonNames[kNotVip]).c_str())
                                     : boost::shared_ptr<KIV::IControl>();
    m_guideLink = parent->FindChild(Named(kGuideLinkName).c_str());
    return true;
}

void CVipInfoUIController::SetPlayer(uint32_t uin, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    // A hidden group shows nothing, so nothing is fetched for it either.
    if (m_groupBox && !m_groupBox->IsVisible()) return;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_own = uin == (manager ? manager->GetUin() : 0u);
    if (m_own)
        ApplyOwnState();
    else
        ApplyOtherState(value1, value2, value3, value4);
    AttachIconTip(kVip);
    AttachIconTip(kAnnualFee);
    if (auto* messages = GetGlobalObject<ISystemMessageManager>(kSystemMessageManagerGlobalId))
        (void)messages->FetchBubbleTipMsg();
}

void CVipInfoUIController::RepositionVipTip() {
    if (m_own && m_tipController) m_tipController->RepositionTips();
}

void CVipInfoUIController::RefreshButtons() {
    AttachIconTip(kVip);
    AttachIconTip(kAnnualFee);
    AttachOfferTooltip(kOpenVip);
    AttachOfferTooltip(kOpenAnnualFee);
    AttachOfferTooltip(kRenew);
    AttachOfferTooltip(kUpgrade);
}

int32_t CVipInfoUIController::LayoutButtons() {
    if (!m_groupBox) return 0;
    const int32_t spacing = layout::LayoutWord(m_groupBox, layout::kSpacingWord);
    int32_t width = 0;
    for (size_t i = 0; i < kButtonCount; ++i) {
        const auto which = static_cast<Button>(i);
        if (!IsShown(which)) continue;
        // The offers that may open the row get a gap only after something; the others always.
        const bool gapOnlyAfterSomething = which == kNotVip || which == kOpenVip;
        if (which != kVip && (!gapOnlyAfterSomething || width != 0)) width += spacing;
        width += layout::ControlWidth(m_buttons[which]);
    }
    layout::SetFixedWidth(m_groupBox, width);
    return width;
}

void CVipInfoUIController::Destroy() {
    for (auto& events : m_buttonEvents) events->Reset();
    m_guideEvents.Reset();
    m_buttons.fill(nullptr);
    m_notVipRef.reset();
    m_guideLink = nullptr;
    m_groupBox = nullptr;
    m_rootView = nullptr;
    m_ownVip = nullptr;
    m_roomVip.Reset();
    m_tipController.Reset();
}

// --- Buttons ---------------------------------------------------------------------------------------

bool CVipInfoUIController::IsGuideKind() const {
    return m_kind == 2 || m_kind == 7 || m_kind == 8 || m_kind == 9 || m_kind == 65;
}

bool CVipInfoUIController::IsShown(Button which) const { return m_buttons[which] && m_buttons[which]->IsVisible(); }

size_t CVipInfoUIController::IndexOf(KIV::IControl* control) const {
    if (!control) return kButtonCount;
    const auto at = std::find(m_buttons.begin(), m_buttons.end(), control);
    return static_cast<size_t>(at - m_buttons.begin());
}

void CVipInfoUIController::ShowButton(Button which) {
    KIV::IControl* button = m_buttons[which];
    if (!button) return;
    button->Show(0);
    ScopedSink<>& events = *m_buttonEvents[which];
    if (!events.IsObserving(button->GetEventProducer())) (void)events.Observe(button->GetEventProducer());
}

void CVipInfoUIController::HideButton(Button which) {
    if (m_buttons[which]) m_buttons[which]->Hide(0);
}

// An icon that does not load leaves the button as it was; no icon hides it.
void CVipInfoUIController::SetIcon(KIV::IRootViewLoader* loader, Button which, const char16_t* path) {
    if (!HasText(path)) {
        HideButton(which);
        return;
    }
    boost::shared_ptr<KIV::IImage> image = loader->LoadImageEx(path, 0, 0, kIconColourKey);
    if (!image || !m_buttons[which]) return;
    m_buttons[which]->SetImage(image);
    ShowButton(which);
}

bool CVipInfoUIController::GrayNotVipOption() {
    int32_t value = 1;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kOptionSection, kGrayOptionKey, &value, 1);
    return value == 1;
}

void CVipInfoUIController::ApplyOwnState() {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!loader || !manager) return;
    ISelfVipInfoHelper* vip = manager->GetSelfVipInfoHelper();
    m_ownVip = vip;
    if (!vip) return;

    SetIcon(loader, kVip, vip->GetVipIconPath());
    SetIcon(loader, kAnnualFee, vip->GetAnnualIconPath());

    if (m_guideLink) {
        if (IsGuideKind() && ownvip::GuidesToMembership(*vip)) {
            m_guideLink->Show(0);
            if (!m_guideEvents.IsObserving(m_guideLink->GetEventProducer()))
                (void)m_guideEvents.Observe(m_guideLink->GetEventProducer());
        } else {
            m_guideLink->Hide(0);
        }
    }

    if (vip->IsVipInactive() && m_buttons[kOpenVip]) {
        // In the hall a player who never was a member may get the gray not-VIP icon instead.
        if (IsHallKind() && ownvip::GuidesToMembership(*vip) && GrayNotVipOption()) {
            if (m_notVipRef) ShowButton(kNotVip);
        } else {
            ShowButton(kOpenVip);
        }
        AttachOfferTooltip(kOpenVip);
    } else {
        HideButton(kOpenVip);
        HideButton(kNotVip);
    }

    const struct {
        Button button;
        bool show;
    } offers[] = {{kRenew, vip->IsVipAboutToExpire()},
                  {kOpenAnnualFee, vip->IsExpandVipWithoutAnnual()},
                  {kUpgrade, vip->ShouldShowLuxuryPromotion()}};
    for (const auto& offer : offers) {
        if (offer.show && m_buttons[offer.button]) {
            ShowButton(offer.button);
            AttachOfferTooltip(offer.button);
        } else {
            HideButton(offer.button);
        }
    }
}

void CVipInfoUIController::ApplyOtherState(int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    IRoomVipInfo* vip = RoomVip();
    if (!vip) return;
    vip->SetPlayerValues(value1, value2, value3, value4);
    if (auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId)) {
        SetIcon(loader, kVip, vip->GetVipIconPath());
        SetIcon(loader, kAnnualFee, vip->GetAnnualIconPath());
    }
    // Another player is offered nothing; the not-VIP button is left as it is.
    if (m_guideLink) m_guideLink->Hide(0);
    for (Button offer : {kOpenVip, kRenew, kUpgrade, kOpenAnnualFee}) HideButton(offer);
    if (m_rootView) m_rootView->UpdateLayout();
}

IRoomVipInfo* CVipInfoUIController::RoomVip() {
    if (m_roomVip) return m_roomVip.get();
    IRoomVipInfo* made = nullptr;
    if (!CreateModuleObject(kRoomVipInfoModule, kRoomVipInfoClassId, made) || !made) return nullptr;
    m_roomVip.Reset(HostContext(), made);
    if (!made->Initialize()) {
        m_roomVip.Reset();
        return nullptr;
    }
    return made;
}

// --- Tips and tooltips -----------------------------------------------------------------------------

IVipTipController* CVipInfoUIController::TipController() {
    if (m_tipController) return m_tipController.get();
    IVipTipController* made = nullptr;
    if (!CreateModuleObject(kModuleName, kVipTipControllerClassId, made) || !made) return nullptr;
    m_tipController.Reset(HostContext(), made);
    const int32_t clickSource = m_kind == 4 ? 5 : 3;
    if (!made->Initialize(m_rootView, clickSource, nullptr)) {
        // Released unfinished: it never started.
        (void)ReleaseObject(m_tipController.Detach());
        return nullptr;
    }
    return made;
}

void CVipInfoUIController::AttachTooltip(Button which, const std::u16string& text) {
    KIV::IControl* button = m_buttons[which];
    if (!button || !button->IsVisible()) return;
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(m_rootView);
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    KIV::IItemPropertyService* properties = host ? host->GetItemPropertyService() : nullptr;
    if (!properties) return;
    KIV::UIItemProperty property;
    properties->InitItemProperty(&property);
    property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
    property.SetText<KIV::UIItemProperty::Text>(text);  // cut to 255 characters
    (void)properties->SetItemProperty(button, property);
}

// The VIP and annual-fee icons: in the hall the VIP tips, elsewhere a tooltip of the VIP object.
void CVipInfoUIController::AttachIconTip(Button which) {
    if (!IsShown(which)) return;
    const bool vip = which == kVip;
    char16_t buffer[kToolTipUnits] = {};
    if (!m_own) {
        if (m_roomVip)
            (void)(vip ? m_roomVip->GetVipTooltip(buffer, kToolTipUnits)
                       : m_roomVip->GetAnnualTooltip(buffer, kToolTipUnits));
        AttachTooltip(which, buffer);
    } else if (IsHallKind()) {
        IVipTipController* tips = TipController();
        if (!tips) return;
        boost::shared_ptr<KIV::IControl> anchor = m_rootView->FindControlRef(Named(kButtonNames[which]).c_str());
        (void)(vip ? tips->ShowVipTip(anchor) : tips->ShowAnnualFeeTip(anchor));
    } else if (m_ownVip) {
        (void)(vip ? m_ownVip->GetTipText1(buffer, kToolTipUnits) : m_ownVip->GetTipText3(buffer, kToolTipUnits));
        buffer[kToolTipUnits - 1] = 0;
        AttachTooltip(which, buffer);
    }
}

// The offers are the own player's only; the open-VIP tooltip goes on whichever of the not-VIP and
// open-VIP buttons shows.
void CVipInfoUIController::AttachOfferTooltip(Button which) {
    if (!m_own || !m_ownVip) return;
    ISelfVipInfoHelper* vip = m_ownVip;
    switch (which) {
        case kOpenVip: {
            const std::u16string text = Text(vip->GetStatusValue());
            if (IsShown(kNotVip))
                AttachTooltip(kNotVip, text);
            else if (IsShown(kOpenVip))
                AttachTooltip(kOpenVip, text);
            break;
        }
        case kOpenAnnualFee:
            AttachTooltip(kOpenAnnualFee, Text(vip->GetTipText6()));
            break;
        case kRenew:
            AttachTooltip(kRenew, Text(vip->GetTipText4()));
            break;
        case kUpgrade:
            AttachTooltip(kUpgrade, Text(vip->GetActiveVipText()));
            break;
        default:
            break;
    }
}

KIV::IBubbleTipManager* CVipInfoUIController::BubbleTips() const {
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(m_rootView);
    KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
    return host ? host->GetBubbleTipManager() : nullptr;
}

// --- Events ----------------------------------------------------------------------------------------

void CVipInfoUIController::OnButtonClick(KIV::IControl* control) {
    const size_t which = IndexOf(control);
    if (which >= kButtonCount || !GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId)) return;
    if (!m_own) {
        // Another player's page is his VIP or annual-fee page; the offers are not his.
        IRoomVipInfo* vip = m_roomVip.get();
        if (!vip || (which != kVip && which != kAnnualFee)) return;
        char16_t link[kLinkUnits] = {};
        if (which == kVip)
            (void)vip->GetVipUrl(link, kLinkUnits, m_kind);
        else
            (void)vip->GetAnnualUrl(link, kLinkUnits, m_kind);
        link[kLinkUnits - 1] = 0;
        if (link[0]) (void)vip->ExecuteUrl(link);
        return;
    }
    ISelfVipInfoHelper* vip = m_ownVip;
    if (!vip) return;
    const char16_t* link = nullptr;
    switch (which) {
        case kVip:
            link = vip->GetOwnVipPageURL(m_kind);
            break;
        case kAnnualFee:
            link = vip->GetAnnualFeeURL(m_kind, nullptr);
            break;
        case kOpenVip:
        case kNotVip:
            link = vip->GetExpiredKeyword(m_kind, kNoGame);
            break;
        case kOpenAnnualFee:
            link = vip->GetOpenYearKeyword(m_kind, kNoGame);
            break;
        case kRenew:
            link = vip->GetRenewKeyword(m_kind, kNoGame);
            break;
        case kUpgrade:
            link = vip->GetUpgradeKeyword(m_kind);
            break;
        default:
            break;
    }
    if (HasText(link)) (void)vip->ExecuteCommand(link);
}

void CVipInfoUIController::OnButtonActivate(KIV::IControl* control) {
    const size_t which = IndexOf(control);
    if (which >= kButtonCount || !IsHallKind()) return;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!manager) return;
    if (which == kVip || which == kAnnualFee) {
        if (which == kVip && m_tipController) m_tipController->RefreshVipTip();
        manager->HideIdentoUI();
        return;
    }
    // An offer: the level tip would stand over the page it opens.
    if (KIV::IBubbleTipManager* bubbles = BubbleTips()) (void)bubbles->HideTipsByBubbleId(kLevelTipBubbleId, 0);
    manager->HideIdentoUI();
}

void CVipInfoUIController::OnGuideClick(KIV::IControl* control) {
    if (!control || control != m_guideLink || !m_own || !m_ownVip) return;
    if (!GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId)) return;
    const char16_t* link = m_ownVip->GetNotVipGuideURL(m_kind);
    if (HasText(link)) (void)m_ownVip->ExecuteCommand(link);
}
