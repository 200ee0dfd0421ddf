/*
 * Drives a pop-up card that shows one player, either the local user or somebody else. Create loads
 * the window, hooks its controls and ends in ShowPlayer, which can be called again to refill the
 * same window. ShowPlayer stores the records it is given, has Gather flatten them into one set of
 * values, and passes that set through a chain of Fill steps that write the areas of the card. The
 * window is then moved, laid out and, if still hidden, brought up by Appear. The card mode steers
 * most steps: 0 is the compact own card, and 2 and 3 add the game information. Destroy takes the
 * parts down in a fixed order.
 */
#include "profilepanels/card/CPlayerBriefPanelUIController.h"

#include <algorithm>
#include <cstring>

#include "core/files/HostPath.h"
#include "core/ui/LayoutWords.h"
#include "ownplayer/interfaces/IEscapeRateCleaner.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/IScoreCleaner.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IBubbleTipManager.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IFaceImageList.h"
#include "platform/sdk/IPlatMissionManager.h"
#include "platform/sdk/IPredefinedImageProvider.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/tessaly2/Clock.h"
#include "platform/user32/Windows.h"
#include "profilepanels/interfaces/IPlayerInfoDataProxy.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"

namespace {

constexpr size_t kPathUnits = 260;
constexpr int32_t kShowCommand = 5;
constexpr const char16_t* kCertifiedIcon = u"Res\\Room\\playerinfopanel\\certify.ico";
constexpr const char16_t* kNotCertifiedIcon = u"Res\\Room\\playerinfopanel\\certify_gray.ico";
// Stands in for the number in the name line, and for the whole region text, when the player hides
// the number.
constexpr const char16_t* kHiddenUin = u"[-]";

// The player's fields in another player's profile.
using ProfileGameFeeling = RecordText<8444, 51>;
using ProfileRegion = RecordText<8806, 64>;
using ProfilePlatLevel = RecordBlock<AvatarProfileInfo::kPlatLevelOffset, PlatLevelInfo::kSize>;
// Bits of the profile's VIP status byte. Super wins over luxury: a status of 0x03 is shown as
// super and not as luxury.
constexpr uint8_t kLuxuryBit = 0x01;
constexpr uint8_t kSuperBit = 0x02;

constexpr size_t kNickNameUnits = 39;  // and the terminator
constexpr size_t kCoinNameUnits = 128;
constexpr size_t kCleanerTipUnits = 128;
constexpr uint32_t kCleanerTipStyleBit = 0x20;

// Status kinds of the room record that the status link does not act on, and the one that acts
// only on other players or in the playmate card.
constexpr uint8_t kStatusNone = 0;
constexpr uint8_t kStatusInRoom = 1;
constexpr uint8_t kStatusUnavailable = 5;

// VIP name looks: levels 1 to 6 glow, 7 and above take the outline.
constexpr int32_t kTopVipLevel = 7;

// Hyperlink text styles and heights of the game feeling: one line on the own card, two lines
// (and clickable, for the whole text) on the others.
constexpr int32_t kOwnFeelingStyle = 4;
constexpr int32_t kOwnFeelingHeight = 22;
constexpr int32_t kOtherFeelingStyle = 0;
constexpr int32_t kOtherFeelingHeight = 44;

// The controls whose clicks the card takes, kind by kind.
constexpr const char16_t* kImageButtons[] = {u"Btn_Close", u"Btn_ScoreCleaner", u"Btn_EscRateCleaner"};
constexpr const char16_t* kCheckButtons[] = {u"Btn_ShowGameScore", u"Btn_ShowGameScore2", u"Btn_Garden",
                                             u"Btn_Zone",          u"Btn_TelluInfo",      u"Btn_AddFriend"};
constexpr const char16_t* kLinks[] = {u"HyperLink_NickName",           u"HyperLink_Glimvigor", u"HyperLink_Family",
                                      u"HyperLink_VideoCertification", u"HyperLink_Region",    u"HyperLink_GameStatus"};

// The VIP button group's kind per card mode.
int32_t VipKindOf(int32_t mode) {
    // CreateVipGroup asks for this once, while the group is being created, so the kind follows the
    // mode stored at that moment. A mode outside 0 to 3 gives -1.
    switch (mode) {
        case 0:
            return 2;
        case 1:
            return 65;
        case 2:
        case 3:
            return 8;
        default:
            return -1;
    }
}

// Strips the ideographic space U+3000 as well as the ASCII blanks. Text made only of blanks
// becomes empty, which lets FillGameFeeling hide its link. For "hi" followed by two spaces, the
// last kept character is at index 1 and the text is cut to 2 units.
std::u16string TrimTrailingBlanks(std::u16string text) {
    const size_t end = text.find_last_not_of(u" \t\r\n\u3000");
    text.resize(end == std::u16string::npos ? 0 : end + 1);
    return text;
}

// These two modes show the game information block, and a family's name with the position in it.
bool IsRoomMode(int32_t mode) { return mode == 2 || mode == 3; }

// Reads the height from the control's layout words and not from its current rectangle.
int32_t LayoutHeight(KIV::IControl* control) { return layout::LayoutWord(control, layout::kHeightWord); }

void SetLinkColour(KIV::ISimpleHyperLink* link, COLORREF colour) { link->SetLinkColours(colour, colour); }

}  // namespace

// Only the members' own destructors run here. The ordered teardown is in Destroy and is not
// started from this place.
CPlayerBriefPanelUIController::~CPlayerBriefPanelUIController() = default;

// --- Create --------------------------------------------------------------------------------------------

bool CPlayerBriefPanelUIController::Create(HWND parentWindow, bool isSelf, const PlaymateCardBlock* player,
                                           const AvatarProfileInfo* profile, int32_t mode, int32_t evaluation,
                                           uint16_t roomKeyA, uint16_t roomKeyB, int32_t x, int32_t y) {
    // The user's own card can be built without a record, because Gather takes that data from the
    // identity manager. Anybody else's card needs one.
    if (!isSelf && !player) return false;
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    // The window is built once; a second Create only shows the player.
    if (m_rootView) return ShowPlayer(isSelf, player, profile, mode, x, y);
    // The mode has to be stored before the parts are built, since CreateVipGroup derives the
    // button kind from it. A repeated Create returns above, so it leaves the evaluation flag and
    // the room keys as they are.
    m_mode = mode;
    m_evaluation = evaluation;
    m_roomKeyA = roomKeyA;
    m_roomKeyB = roomKeyB;

    char16_t path[kPathUnits] = {};
    if (!files::MakeHostPath(kLayout, path, kPathUnits)) return false;
    m_rootView = loader->LoadRootView(path, parentWindow, 0, 1);
    if (!m_rootView) return false;

    // From here on a failure is only noted in ok: the badge, the VIP group and ShowPlayer still
    // run. What ShowPlayer returns is not part of the result, so true means that the window was
    // built, not that the card is on the screen.
    bool ok = m_rootView->CreateViewWindow(parentWindow) != 0;
    (void)m_rootEvents.Observe(m_rootView.get());
    if (!m_visible.Subscribe(HostContext(), kVisibleControllerEventId, 0)) ok = false;
    if (ok) ok = SubscribeClicks();
    ok = CreateAvatar(ok);
    // Prepared ahead of ShowPlayer, which starts the transition through Appear in mode 0.
    if (KIV::ITransPanel* panel = TransPanel()) panel->PrepareTransition();
    CreateBadge(isSelf);
    CreateVipGroup();
    (void)ShowPlayer(isSelf, player, profile, mode, x, y);
    return ok;
}

// Each kind of control has its own sink. Hooking stops at the first control that cannot be hooked;
// those already hooked stay so until Destroy resets m_clickSinks.
bool CPlayerBriefPanelUIController::SubscribeClicks() {
    const auto subscribe = [this](const char16_t* name, IEvent* sink) { return m_clickSinks.Add(Find(name), sink); };
    for (const char16_t* name : kImageButtons)
        if (!subscribe(name, &m_imageButtonSink)) return false;
    for (const char16_t* name : kCheckButtons)
        if (!subscribe(name, &m_checkButtonSink)) return false;
    for (const char16_t* name : kLinks)
        if (!subscribe(name, &m_linkSink)) return false;
    return true;
}

// Carries Create's running result through. With ok false the avatar object is still created and
// kept, but its panel is not made and the result stays false.
bool CPlayerBriefPanelUIController::CreateAvatar(bool ok) {
    KIV::IControl* box = Find(u"WndContainer_Avatar");
    if (!box || !box->GetInterface<KIV::IContainer>()) ok = false;
    m_avatar = CreateSharedObject<IAvatarShowPanel>(kAvatarShowPanelModule, kAvatarShowPanelClassId);
    // A missing box has already set ok to false, so box can be used without a test below this
    // line.
    if (!m_avatar || !ok) return false;
    (void)m_avatarEvents.Observe(m_avatar.get());
    const HWND window = box->GetHWND();
    if (!window) return false;
    RECT rect;
    (void)box->GetRect(&rect);
    // The panel is placed relative to its container, so the rectangle is shifted to the origin and
    // only the size is kept. A box from (20, 30) to (140, 190) gives 0, 0, 120, 160.
    const RECT atOrigin{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    return m_avatar->CreatePanel(window, &atOrigin) != 0;
}

// The badge is optional. Without its box, or with platform levels switched off, m_badge stays
// empty, and for that reason ShowPlayer and Destroy test it before use.
void CPlayerBriefPanelUIController::CreateBadge(bool isSelf) {
    boost::shared_ptr<KIV::IControl> box = m_rootView->FindControlRef(u"Box_PlatLevel");
    if (!box) return;
    auto* missions = GetGlobalObject<IPlatMissionManager>(kPlatMissionManagerGlobalId);
    if (!missions || !missions->IsPlatLevelEnabled()) {
        box->Hide(1);
        return;
    }
    m_badge = CreateSharedObject<IPlatLevelInfoUIController>(kModuleName, kPlatLevelInfoUIControllerClassId);
    if (m_badge) (void)m_badge->Initialize(m_rootView->GetRootControl(), nullptr, 1, isSelf, isSelf, nullptr, -1);
}

// The group object is created even when its sub view could not be added, because FillVip fails the
// whole show without one. Only the group's own Create depends on the view.
void CPlayerBriefPanelUIController::CreateVipGroup() {
    KIV::IControl* container = Find(u"Box_VipBtn_Ctrl");
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    boost::shared_ptr<KIV::IControl> view;
    bool added = false;
    char16_t path[kPathUnits] = {};
    if (container && loader && files::MakeHostPath(kMainLayout, path, kPathUnits))
        added = loader->LoadSubView(path, container, view, 1, kVipGroupView, nullptr) == 1 && view;
    m_vipGroup = CreateSharedObject<IVipInfoUIController>(kModuleName, kVipInfoUIControllerClassId);
    if (added && m_vipGroup) (void)m_vipGroup->Create(view.get(), VipKindOf(m_mode), nullptr);
}

// --- ShowPlayer ----------------------------------------------------------------------------------------

bool CPlayerBriefPanelUIController::ShowPlayer(bool isSelf, const PlaymateCardBlock* player,
                                               const AvatarProfileInfo* profile, int32_t mode, int32_t x, int32_t y) {
    if (!m_rootView) return false;
    // A mode of -1 keeps the mode of the previous show.
    if (mode != -1) m_mode = mode;
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!manager) return false;
    // Another player needs a record: this call's or the one kept (a profile-only call refreshes
    // the player shown). Without one nothing changes.
    if (!isSelf && !player && m_player.Get<RoomPlayerInfo::Uin>() == 0) return false;
    // The size is read before anything is filled in, because the height change collected by the
    // Fill steps is added to this old height.
    RECT windowRect;
    (void)m_rootView->GetViewRect(&windowRect);
    const int32_t width = windowRect.right - windowRect.left;
    const int32_t height = windowRect.bottom - windowRect.top;

    Values v;
    // Has to be worked out before m_player is overwritten below; afterwards the two numbers would
    // be equal and no change would be seen.
    v.changed = player && player->RoomRecord().Get<RoomPlayerInfo::Uin>() != m_player.Get<RoomPlayerInfo::Uin>();
    // Says whether the areas fed by the profile are rewritten. A call that brings only a new room
    // record for the same player has no profile values to offer, so refresh is false and the
    // feeling, region, level and VIP areas keep what they show.
    v.refresh = isSelf || v.changed || profile;
    if (player) {
        m_player = player->RoomRecord();
        // Kept beside the room record because Gather reads the face, family and status text from
        // here on later calls that pass only a profile.
        m_extension = {player->Get<PlaymateCardBlock::FaceId>(), player->FamilyNameText(), player->FamilyPositionText(),
                       player->GameStatus()};
    }
    // The user's own number arriving as an ordinary player record also counts as self, so the
    // values then come from the identity manager.
    v.isSelf = isSelf || m_player.Get<RoomPlayerInfo::Uin>() == manager->GetUin();
    v.hasProfile = profile != nullptr;
    Gather(*manager, profile, v);

    int32_t heightChange = 0;
    // ok links the steps: after the first failure the later Fill steps are skipped, and the card
    // is neither laid out nor brought up.
    bool ok = FillCloseButton();
    if (ok && m_avatar) (void)m_avatar->ShowAvatar(v.uin, v.male ? 1 : 0, v.vip ? 1 : 0);
    ok = ok && FillNickName(v);
    ok = ok && FillVideoCertification(v);
    ok = ok && FillCoins(v);
    ok = ok && FillFamily(v);
    ok = ok && FillBottomRow(v, heightChange);
    ok = ok && FillGameInformation(v, heightChange);
    if (v.refresh) {
        // Trimmed before FillGameFeeling, which decides by emptiness whether to show its link.
        v.gameFeeling = TrimTrailingBlanks(v.gameFeeling);
        const bool texts = ok && FillGameFeeling(v) && FillRegion(v);
        // The badge gets its level even when a text step failed; the two steps after it depend on
        // texts.
        if (m_badge) (void)m_badge->SetPlatLevel(&v.level, 1, v.isSelf, v.isSelf, nullptr);
        ok = texts && FillGlimvigor(v) && FillVip(v);
    }

    // The window is moved even when a step failed, so the next show starts from the right place.
    if (x >= 0 && y >= 0) {
        // The height used for placing the card already includes the boxes that were shown or
        // hidden in this call, so the lower edge is checked against the new size. A negative x or
        // y skips the move.
        const int32_t cardHeight = height + heightChange;
        const int32_t screenWidth = win::GetSystemMetrics(win::SM_CXSCREEN);
        const int32_t screenHeight = win::GetSystemMetrics(win::SM_CYSCREEN);
        // Pushes the card back from the right edge. With a width of 300 on a screen of 1920, an x
        // of 1800 would end at 2100 and becomes 1620.
        if (x + width > screenWidth) x = screenWidth - width;
        if (y + cardHeight > screenHeight) y = screenHeight - cardHeight;
        m_rootView->MoveView(x, y, width, cardHeight);
    }

    bool laidOut = false;
    KIV::IControl* panel = Find(u"TransPanel_PlayerBriefPanel");
    if (ok && panel) {
        laidOut = panel->Relayout() != 0;
        panel->Invalidate();
    }
    // No card without a layout: a card that did not lay out stays as it was, unshown.
    if (!laidOut || !m_rootView->GetRootControl()) return false;
    // A card already on the screen is only refilled. Going through Appear again would restart the
    // focus grace period and, in mode 0, the fade.
    if (IsPanelVisible()) return true;
    Appear(m_rootView->GetHWND());
    return true;
}

// Fills the values from one of two sources: the identity manager for the user, or the kept record,
// its extension and the optional profile for others. ShowPlayer must have stored the records and
// set isSelf before the call. Fields that a source does not supply, such as the coins of another
// player or the status text of the user, keep their initial values.
void CPlayerBriefPanelUIController::Gather(IIdentoManager& manager, const AvatarProfileInfo* profile, Values& v) {
    if (v.isSelf) {
        IdentoBriefInfo brief;
        manager.GetBaseBlock128(brief.bytes.data());
        v.uin = brief.Get<IdentoBriefInfo::Uin>();
        v.nickName = brief.GetText<IdentoBriefInfo::NickName>();
        // The name is cut to 39 units before it is stored, which leaves room for the terminator in
        // the record's text field.
        if (v.nickName.size() > kNickNameUnits) v.nickName.resize(kNickNameUnits);
        // The user's number and name are written back to the kept record, since the click handling
        // works on m_player and the next show compares against its number.
        m_player.Set<RoomPlayerInfo::Uin>(v.uin);
        m_player.SetText<RoomPlayerInfo::NickName>(v.nickName);
        v.male = brief.Get<IdentoBriefInfo::SexOneFlag>() != 0;
        v.certified = manager.IsCertified();
        v.faceType = manager.GetFaceType();
        // Only the low 16 bits of the id count, and they are widened without a sign: 0xFFFF
        // becomes 65535 and not a huge 32-bit value.
        const uint32_t faceId = static_cast<uint16_t>(brief.Get<IdentoBriefInfo::FaceId>());
        auto* faces = GetGlobalObject<IFaceImageList>(kFaceImageListGlobalId);
        // Without the face list the raw id is used, so a face can still be looked up later.
        v.faceId = faces ? faces->GetFaceImage(faceId) : faceId;
        v.familyValue = brief.Get<IdentoBriefInfo::SummaryCount>();
        v.coins = manager.GetCoinCount();
        // Made signed because FillGlimvigor tells three cases apart by sign: negative is unknown,
        // 0 is none, and above 0 is an amount.
        v.glimvigor = static_cast<int64_t>(manager.GetValue64());
        const AvatarProfileInfo* own = nullptr;
        // Both the result and the pointer are checked. If either fails, the feeling and region
        // stay empty, but the rest of the card is still filled.
        if (manager.GetAvatarProfile(&own) == 1 && own) {
            v.gameFeeling = own->GetText<ProfileGameFeeling>();
            v.region = own->GetText<ProfileRegion>();
        }
        (void)manager.GetNoticeBlock(v.level.bytes.data());
        if (ISelfVipInfoHelper* helper = manager.GetSelfVipInfoHelper()) {
            v.vip = ownvip::ShowsMember(*helper);
            v.annualFee = ownvip::ShowsAnnualFee(*helper);
            v.vipLevel = helper->GetVipLevel();
            v.luxury = helper->IsLuxuryVipActive();
            v.super = helper->IsExpandVipActive();
        }
        return;
    }
    v.uin = m_player.Get<RoomPlayerInfo::Uin>();
    v.nickName = m_player.GetText<RoomPlayerInfo::NickName>();
    v.male = m_player.IsMale();
    v.hideUin = m_player.HidesUin();
    v.certified = m_player.IsVideoCertified();
    v.faceType = m_player.FaceType(manager.IsFaceSystemEnabled());
    v.faceId = m_extension.faceId;
    v.familyName = m_extension.familyName;
    v.familyPosition = m_extension.familyPosition;
    v.statusText = m_extension.statusText;
    // When the player changed and no profile came along, ShowPlayer still refreshes the profile
    // areas, with the initial values. That way the previous player's feeling and region do not
    // stay on the card.
    if (profile) {
        v.glimvigor = profile->Get<AvatarProfileInfo::GlimvigorAmount>();
        v.gameFeeling = profile->GetText<ProfileGameFeeling>();
        v.region = profile->GetText<ProfileRegion>();
        v.level = profile->GetRecord<ProfilePlatLevel, PlatLevelInfo>();
        v.vip = profile->Get<AvatarProfileInfo::VipFlag>() != 0;
        v.annualFee = profile->Get<AvatarProfileInfo::AnnualFlag>() != 0;
        v.vipLevel = profile->Get<AvatarProfileInfo::VipLevel>();
        const uint8_t status = profile->Get<AvatarProfileInfo::VipStatusBits>();
        // Super is read first because luxury is only reported when super is off.
        v.super = (status & kSuperBit) != 0;
        v.luxury = !v.super && (status & kLuxuryBit) != 0;
    }
}

// Like the other Fill steps that return a result, this gives false when a control it needs is
// missing, which ends the chain in ShowPlayer.
bool CPlayerBriefPanelUIController::FillCloseButton() {
    KIV::IControl* close = Find(u"Btn_Close");
    if (!close) return false;
    close->SetVisible(m_mode != 0);
    return true;
}

bool CPlayerBriefPanelUIController::FillNickName(const Values& v) {
    // For the same player without a profile the VIP state is unknown here, so rewriting the link
    // would wipe a name effect set by an earlier call.
    if (!v.isSelf && !v.changed && !v.hasProfile) return true;
    KIV::ISimpleHyperLink* link = FindLink(u"HyperLink_NickName");
    if (!link) return false;
    bool clickable = !v.hideUin;
    // The number is printed unsigned after the name: "Ann" with 12345 gives "Ann(12345)", and with
    // a hidden number "Ann([-])".
    const std::u16string text =
        v.nickName + u"(" + (v.hideUin ? std::u16string(kHiddenUin) : crt::Format(u"%u", v.uin)) + u")";
    // Every player starts from the plain look, so a VIP's name effect never stays on the next one.
    link->SetPlainStyle();
    // A member whose level is 0 or less matches neither VIP branch and gets the ordinary link
    // colours.
    if (v.vip && v.vipLevel >= 1 && v.vipLevel < kTopVipLevel) {
        SetLinkColour(link, kVipNameColour);
        link->SetFirstEffectColour(kVipEffectColour);
    } else if (v.vip && v.vipLevel >= kTopVipLevel) {
        link->SetSecondEffectColour(kVipEffectColour);
    } else {
        SetLinkColour(link, v.hideUin ? kGreyColour : kLinkColour);
    }
    // A new player whose profile has not arrived yet is shown grey and cannot be clicked. A later
    // call with the profile passes the test at the top of this method, finds changed false and
    // sets the final look.
    if (v.changed && !v.hasProfile) {
        SetLinkColour(link, kGreyColour);
        clickable = false;
    }
    link->SetLinkState(clickable ? 1 : 0);
    link->SetText(text.c_str());
    link->SetLinkEnabled(clickable ? 1 : 0);
    return true;
}

bool CPlayerBriefPanelUIController::FillVideoCertification(const Values& v) {
    KIV::IControl* box = Find(u"Box_VideoCertification");
    KIV::IControl* image = Find(u"Image_VideoCertification");
    KIV::ISimpleHyperLink* link = FindLink(u"HyperLink_VideoCertification");
    if (!box || !image || !link) return false;
    // The own card of mode 0 has no certification row, so nothing below needs to be filled for it.
    if (m_mode == 0) {
        box->Hide(0);
        return true;
    }
    box->Show(0);
    char16_t path[kPathUnits] = {};
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (loader && files::MakeHostPath(v.certified ? kCertifiedIcon : kNotCertifiedIcon, path, kPathUnits))
        image->SetImage(loader->LoadImage(path));
    // The link is live in a single case: the user looking at their own, uncertified entry.
    // Certified players and uncertified others get plain grey text.
    const bool offer = !v.certified && v.isSelf;
    const uint32_t text = v.certified ? kTextCertified : v.isSelf ? kTextNotCertifiedOwn : kTextNotCertifiedOther;
    link->SetText(Text(text).c_str());
    link->SetLinkState(offer ? 1 : 0);
    SetLinkColour(link, offer ? kLinkColour : kGreyColour);
    return true;
}

bool CPlayerBriefPanelUIController::FillCoins(const Values& v) {
    KIV::IControl* box = Find(u"Box_Money");
    KIV::IControl* name = Find(u"Label_Money_Name");
    KIV::IControl* amount = Find(u"Label_Money");
    if (!box || !name || !amount) return false;
    // Coins appear in mode 0 only, because Gather fetches the count for the user alone.
    if (m_mode != 0) {
        box->Hide(0);
        return true;
    }
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId)) {
        // The buffer starts zeroed and its last unit is forced to zero after the read, so it can
        // be used as a string whatever the store wrote. An empty name leaves the label's present
        // text alone.
        char16_t coinName[kCoinNameUnits] = {};
        (void)store->GetStringDefault(u"PlatSociety", u"CoinName", coinName, kCoinNameUnits, u"");
        coinName[kCoinNameUnits - 1] = 0;
        if (coinName[0]) name->SetText(coinName);
    }
    amount->SetText(crt::Format(u"%u", v.coins).c_str());
    box->Show(0);
    return true;
}

// Mode 0 puts the number from the user's brief record into a text and hides the position label.
// Room modes need both the name and the position: with one of them empty the box is hidden, as it
// is in mode 1.
bool CPlayerBriefPanelUIController::FillFamily(const Values& v) {
    KIV::IControl* box = Find(u"Box_Family");
    KIV::IControl* link = Find(u"HyperLink_Family");
    KIV::IControl* position = Find(u"Label_FamilyPosition");
    if (!box || !link || !position) return false;
    if (m_mode == 0) {
        link->SetText(FormatText(kTextFamily, v.familyValue).c_str());
        position->Hide(0);
        box->Show(0);
    } else if (IsRoomMode(m_mode) && !v.familyName.empty() && !v.familyPosition.empty()) {
        link->SetText(v.familyName.c_str());
        position->SetText(v.familyPosition.c_str());
        position->Show(0);
        box->Show(0);
    } else {
        box->Hide(0);
    }
    return true;
}

// Only the status box and the button row count towards heightChange here. The single buttons
// switched in mode 0 leave the window height alone.
bool CPlayerBriefPanelUIController::FillBottomRow(const Values& v, int32_t& heightChange) {
    KIV::IControl* row = Find(u"Box_Bottom_Btns");
    KIV::IControl* garden = Find(u"Btn_Garden");
    KIV::IControl* zone = Find(u"Btn_Zone");
    KIV::IControl* tellu = Find(u"Btn_TelluInfo");
    KIV::IControl* addFriend = Find(u"Btn_AddFriend");
    KIV::IControl* gameScore = Find(u"Btn_ShowGameScore2");
    KIV::IControl* statusBox = Find(u"Box_GameStatus");
    KIV::ISimpleHyperLink* status = FindLink(u"HyperLink_GameStatus");
    if (!row || !garden || !zone || !tellu || !addFriend || !gameScore || !statusBox || !status) return false;

    if (m_mode == 0 || v.statusText.empty()) {
        heightChange -= ShowBox(statusBox, false);
    } else {
        heightChange += ShowBox(statusBox, true);
        status->SetText(v.statusText.c_str());
        const uint8_t kind = m_player.Get<RoomPlayerInfo::StatusKind>();
        // Kind 1 is clickable for another player, because the first part of the test is already
        // true. Kinds 0 and 5 turn the link off whoever is shown.
        const bool clickable =
            (!v.isSelf || m_mode == 1 || kind != kStatusInRoom) && kind != kStatusUnavailable && kind != kStatusNone;
        SetLinkColour(status, clickable ? kLinkColour : kGreyColour);
        status->SetLinkState(clickable ? 1 : 0);
    }
    if (m_mode != 0) {
        addFriend->SetVisible(!v.isSelf);
        // Both directions are handled because the card is reused: a row removed for a player with
        // a hidden number must come back for the next one, together with its height.
        if (v.hideUin)
            heightChange -= ShowBox(row, false);
        else
            heightChange += ShowBox(row, true);
    } else {
        garden->Hide(0);
        zone->Hide(0);
        tellu->Hide(0);
        addFriend->Hide(0);
        gameScore->Show(0);
    }
    return true;
}

bool CPlayerBriefPanelUIController::FillGameInformation(const Values& v, int32_t& heightChange) {
    // Checked as a whole before anything is changed, because the code below uses what Find returns
    // without a null test. A control newly written to by this method belongs in this list too. The
    // cleaner buttons are left out, since FillCleanerButtons tests them itself.
    static constexpr const char16_t* kRequired[] = {u"Box_PlayerBriefPanel_GameInfo",
                                                    u"Label_GameName",
                                                    u"Btn_Face",
                                                    u"Box_Score",
                                                    u"Label_Score",
                                                    u"Label_Rank",
                                                    u"Box_Rate",
                                                    u"Label_WinRate",
                                                    u"Label_EscRate",
                                                    u"Box_GameResult",
                                                    u"Label_GameResult",
                                                    u"Box_EvaluationRank",
                                                    u"Label_EvaluationRank",
                                                    u"Box_EvaluationTotalResult",
                                                    u"Label_EvaluationTotalResult",
                                                    u"Box_EvaluationCurrentResult",
                                                    u"Label_EvaluationCurrentResult"};
    for (const char16_t* name : kRequired)
        if (!Find(name)) return false;
    KIV::IControl* box = Find(u"Box_PlayerBriefPanel_GameInfo");
    if (!IsRoomMode(m_mode)) {
        heightChange -= ShowBox(box, false);
        return true;
    }
    // The game name and the rank texts come from the proxy. Without one the block is left as it is
    // and the step still succeeds.
    if (!m_proxy) return true;
    heightChange += ShowBox(box, true);
    const auto set = [this](const char16_t* name, const std::u16string& text) { Find(name)->SetText(text.c_str()); };
    const char16_t* game = m_proxy->GetGameName();
    set(u"Label_GameName", game ? game : u"");
    FillFace(v, Find(u"Btn_Face"));

    // The flag picks one of two sets of three boxes, and both sets are switched on each pass so
    // that they never show together. Their heights are not added to heightChange; only the
    // surrounding box is.
    const bool evaluation = m_evaluation != 0;
    for (const char16_t* name : {u"Box_Score", u"Box_Rate", u"Box_GameResult"}) Find(name)->SetVisible(!evaluation);
    for (const char16_t* name : {u"Box_EvaluationRank", u"Box_EvaluationTotalResult", u"Box_EvaluationCurrentResult"})
        Find(name)->SetVisible(evaluation);
    if (!evaluation) {
        const int32_t score = m_player.Get<RoomPlayerInfo::Score>();
        set(u"Label_Score", crt::Format(u"%d", score));
        // Called in this branch only, because the cleaners concern the score and the escape rate,
        // which the evaluation layout does not show.
        FillCleanerButtons(v);
        const char16_t* rank = m_proxy->GetRankText(score);
        set(u"Label_Rank", rank ? rank : u"");
        set(u"Label_WinRate", crt::Format(u"%u%%", m_player.Get<RoomPlayerInfo::WinRate>()));
        set(u"Label_EscRate", crt::Format(u"%u%%", m_player.Get<RoomPlayerInfo::EscapeRate>()));
        set(u"Label_GameResult",
            FormatText(kTextResults, m_player.GetAt<RoomPlayerInfo::GameResults>(0),
                       m_player.GetAt<RoomPlayerInfo::GameResults>(1), m_player.GetAt<RoomPlayerInfo::GameResults>(2)));
    } else {
        const char16_t* rank = m_proxy->GetEvaluationRankText(m_player.Get<RoomPlayerInfo::EvaluationLevel>());
        set(u"Label_EvaluationRank", rank ? rank : u"");
        using Total = RoomPlayerInfo::TotalEvaluationResults;
        using Current = RoomPlayerInfo::CurrentEvaluationResults;
        set(u"Label_EvaluationTotalResult",
            FormatText(kTextResults, m_player.GetAt<Total>(0), m_player.GetAt<Total>(1), m_player.GetAt<Total>(2)));
        set(u"Label_EvaluationCurrentResult", FormatText(kTextResults, m_player.GetAt<Current>(0),
                                                         m_player.GetAt<Current>(1), m_player.GetAt<Current>(2)));
    }
    return true;
}

// Tries the player's custom picture first and falls back to a predefined one chosen by faceId. The
// fallback also covers a custom picture that is not available or could not be loaded.
void CPlayerBriefPanelUIController::FillFace(const Values& v, KIV::IControl* button) {
    boost::shared_ptr<KIV::IImage> image;
    if (v.faceType != 0) {
        // The collector is created at the first custom face and then reused; players with face
        // type 0 do not need it. If creation fails, m_collector stays empty and the next custom
        // face tries again.
        if (!m_collector) {
            ICustomImageProviderCollector* collector = nullptr;
            if (CreateModuleObject(kCustomImageCollectorModule, kCustomImageCollectorClassId, collector)) {
                m_collector.Reset(HostContext(), collector);
                (void)m_collectorEvents.Observe(collector);
            }
        }
        const void* data = nullptr;
        uint32_t size = 0;
        auto* memory =
            dynamic_cast<KIV::IMemoryImageLoader*>(GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId));
        // Face type 1 asks for kind 2 and any other non-zero type for kind 4. Data is loaded only
        // if the call succeeded with a non-null pointer and a size above 0; otherwise image stays
        // empty and the fallback below takes over.
        if (m_collector && memory && m_collector->GetImageData(v.uin, v.uin, v.faceType == 1 ? 2 : 4, &data, &size) &&
            data && size > 0)
            image = memory->LoadImageFromMemory(data, size);
    }
    if (!image) {
        auto* images = GetGlobalObject<IPredefinedImageProvider>(kPredefinedImageProviderGlobalId);
        IPredefinedImageSource* source = images ? images->GetImageSource(0) : nullptr;
        if (source) (void)source->LoadImage(v.faceId, image);
    }
    // With no picture from either source the button keeps the one it has.
    if (!image) return;
    button->SetImage(image);
    // The button is reused between players, so a still picture has to stop the animation that an
    // earlier face may have started.
    auto* animated = dynamic_cast<KIV::IAnimatedImage*>(image.get());
    if (animated && animated->IsAnimated())
        button->StartImageAnimation();
    else
        button->StopImageAnimation();
}

// Both buttons are for the user only, but under different conditions. The score button appears
// even without a cleaner, which merely supplies its tip, while the escape rate button needs a
// cleaner that reports itself enabled.
void CPlayerBriefPanelUIController::FillCleanerButtons(const Values& v) {
    KIV::IControl* score = Find(u"Btn_ScoreCleaner");
    KIV::IControl* escape = Find(u"Btn_EscRateCleaner");
    auto* manager = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (score) {
        score->SetVisible(v.isSelf);
        if (v.isSelf) {
            score->Enable(1);
            IScoreCleaner* cleaner = manager ? manager->GetScoreCleaner() : nullptr;
            auto* provider = dynamic_cast<KIV::ITipHostProvider*>(m_rootView.get());
            KIV::ITipHost* host = provider ? provider->GetTipHost() : nullptr;
            KIV::IItemPropertyService* properties = host ? host->GetItemPropertyService() : nullptr;
            if (cleaner && properties) {
                // Zeroed first and terminated by hand below, so an unsuccessful call gives an
                // empty or cut tip and not an unterminated one.
                char16_t tip[kCleanerTipUnits] = {};
                (void)cleaner->GetScoreCleanerButtonTips(tip, kCleanerTipUnits);
                tip[kCleanerTipUnits - 1] = 0;
                KIV::UIItemProperty property;
                properties->InitItemProperty(&property);
                property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
                property.SetText<KIV::UIItemProperty::Text>(std::u16string(tip));
                // The bit is flipped relative to the style the property holds after
                // InitItemProperty, so the initialisation has to come first.
                property.Set<KIV::UIItemProperty::Style>(property.Get<KIV::UIItemProperty::Style>() ^
                                                         kCleanerTipStyleBit);
                (void)properties->SetItemProperty(score, property);
            }
        }
    }
    if (escape) {
        // For another player the cleaner stays null, so the same test that covers a disabled
        // cleaner also hides the button.
        IEscapeRateCleaner* cleaner = manager && v.isSelf ? manager->GetEscapeRateCleaner() : nullptr;
        const bool enabled = cleaner && cleaner->IsEnabled();
        escape->SetVisible(enabled);
        if (enabled) escape->Enable(1);
    }
}

bool CPlayerBriefPanelUIController::FillGameFeeling(const Values& v) {
    KIV::ISimpleHyperLink* link = FindLink(u"HyperLink_GameFeeling");
    if (!link) return false;
    if (v.gameFeeling.empty()) {
        link->Hide(0);
        return true;
    }
    link->Show(0);
    link->SetText(v.gameFeeling.c_str());
    // The mode decides here and not whether the player is the user: someone looking at themselves
    // in a room gets the two-line, clickable form.
    const bool own = m_mode == 0;
    link->SetTextStyle(own ? kOwnFeelingStyle : kOtherFeelingStyle);
    link->SetLinkState(own ? 0 : 1);
    link->SetLinkSize(0, own ? kOwnFeelingHeight : kOtherFeelingHeight);
    return true;
}

bool CPlayerBriefPanelUIController::FillRegion(const Values& v) {
    KIV::ISimpleHyperLink* link = FindLink(u"HyperLink_Region");
    if (!link) return false;
    // A player who hides the number has the region hidden as well. This does not affect the user's
    // own card, since Gather sets hideUin only for others.
    link->SetText(v.hideUin ? kHiddenUin : v.region.c_str());
    link->SetLinkEnabled(v.isSelf ? 1 : 0);
    SetLinkColour(link, v.isSelf ? kLinkColour : kGreyColour);
    return true;
}

bool CPlayerBriefPanelUIController::FillGlimvigor(const Values& v) {
    KIV::IControl* box = Find(u"Box_Glimvigor");
    KIV::ISimpleHyperLink* link = FindLink(u"HyperLink_Glimvigor");
    if (!box || !link) return false;
    // Like the coins, this box belongs to mode 0 alone.
    if (m_mode != 0) {
        box->Hide(0);
        return true;
    }
    // Only "none yet" leads to the shop; an amount or an unknown one is plain text.
    const bool offer = v.glimvigor == 0;
    // For example, -1 gives the unknown text, 0 gives the none text with a live link, and 1500 is
    // printed as 1500 without a link.
    if (v.glimvigor < 0)
        link->SetText(Text(kTextGlimvigorUnknown).c_str());
    else if (v.glimvigor == 0)
        link->SetText(Text(kTextGlimvigorNone).c_str());
    else
        link->SetText(crt::Format(u"%I64d", v.glimvigor).c_str());
    link->SetLinkState(offer ? 1 : 0);
    SetLinkColour(link, offer ? kLinkColour : kGreyColour);
    box->Show(0);
    return true;
}

// There are three outcomes: a member gets the label and the buttons, the user without membership
// gets the buttons alone, and another player without membership gets nothing. A missing group
// fails the step in all three.
bool CPlayerBriefPanelUIController::FillVip(const Values& v) {
    KIV::IControl* box = Find(u"Box_Vip");
    KIV::IControl* label = Find(u"Label_Vip");
    KIV::IControl* buttons = Find(u"Box_VipBtn_Ctrl");
    if (!box || !label || !buttons || !m_vipGroup) return false;
    if (v.vip) {
        box->Show(0);
        label->Show(0);
        buttons->Show(0);
        m_vipGroup->SetPlayer(v.uin, v.annualFee ? 1 : 0, v.vipLevel, v.luxury ? 1 : 0, v.super ? 1 : 0);
    } else if (v.isSelf) {
        box->Show(0);
        buttons->Show(0);
        label->Hide(0);
        // A user without membership is passed on with level -1 and all flags off, so nothing from
        // a player shown before stays in the group.
        m_vipGroup->SetPlayer(v.uin, 0, -1, 0, 0);
    } else {
        box->Hide(0);
    }
    return true;
}

// Runs only after a successful layout and only for a hidden card, as ShowPlayer checks both before
// the call.
void CPlayerBriefPanelUIController::Appear(HWND window) {
    if (m_mode == 0) {
        if (KIV::ITransPanel* panel = TransPanel()) panel->StartTransition(kFadeMs, 0);
    }
    // Stamped before the window is shown, because showing it can already cause a loss of
    // activation, and OnDeactivate measures the grace period from this moment.
    m_showTime = tessaly2::GetTickCount();
    if (m_mode == 3) {
        // The hall may not hand the foreground to a window of ours unless our input is attached
        // to the thread that has it; detached again right after.
        const uint32_t own = win::GetCurrentThreadId();
        const uint32_t foreground = win::GetWindowThreadProcessId(win::GetForegroundWindow(), nullptr);
        (void)win::AttachThreadInput(own, foreground, 1);
        (void)win::SetWindowPos(window, win::HWND_TOPMOST, 0, 0, 0, 0,
                                win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_SHOWWINDOW);
        (void)win::SetForegroundWindow(window);
        (void)win::SetActiveWindow(window);
        (void)win::ShowWindow(window, win::SW_SHOW);
        m_rootView->ShowView(kShowCommand);
        (void)win::AttachThreadInput(own, foreground, 0);
    } else {
        // The zeros passed to SetWindowPos after this are ignored because of SWP_NOSIZE and
        // SWP_NOMOVE; the call only changes the stacking order.
        m_rootView->ShowView(kShowCommand);
        (void)win::SetWindowPos(window, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOSIZE | win::SWP_NOMOVE);
    }
    m_rootView->ShowView(kShowCommand);
    m_rootView->UpdateLayout();
    m_rootView->SetTopMost(1);
}

// --- Hide, state, Destroy ---------------------------------------------------------------------------------

void CPlayerBriefPanelUIController::HidePanel(int32_t fade) {
    // This also covers a card without a window, so m_rootView can be used below without a test.
    if (!IsPanelVisible()) return;
    if (KIV::ITransPanel* panel = TransPanel()) {
        // A hide without fade stops the transition, as one started by Appear may still be running.
        if (fade)
            panel->StartTransition(kFadeMs, 0);
        else
            panel->StopTransition();
    }
    m_rootView->HideView();
}

// False also before the window is built and after Destroy. Callers rely on this: a true result
// means that m_rootView is set.
bool CPlayerBriefPanelUIController::IsPanelVisible() {
    KIV::IControl* root = m_rootView ? m_rootView->GetRootControl() : nullptr;
    return root && root->IsVisible();
}

// Compares the cursor with the client area in the window's own coordinates. Any system call that
// fails counts as the mouse being elsewhere.
bool CPlayerBriefPanelUIController::IsMouseOver() {
    if (!IsPanelVisible()) return false;
    const HWND window = m_rootView->GetHWND();
    POINT point;
    RECT client;
    if (!window || !win::GetCursorPos(&point) || !win::ScreenToClient(window, &point) ||
        !win::GetClientRect(window, &client))
        return false;
    // The right and bottom edges are outside: in a client area 300 wide, x runs from 0 to 299.
    return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

void CPlayerBriefPanelUIController::Destroy() {
    // Hidden first, while the view still exists; this also stops a running transition.
    HidePanel(0);
    // Listeners are let go before the objects they listen to are taken down, so the teardown
    // itself does not call back into the card. The null tests below cover a Create that stopped
    // partway.
    m_clickSinks.Reset();
    m_avatarEvents.Reset();
    if (m_vipGroup) m_vipGroup->Destroy();
    // The badge's level tip would otherwise outlive the card.
    if (m_badge) m_badge->Uninitialize();
    if (m_avatar) m_avatar->DestroyPanel();
    m_rootEvents.Reset();
    if (m_rootView) m_rootView->DestroyView();
    // The window is gone before the hall's hide and show stop reaching the card, and the collector
    // loses the card's sink before it goes, so that no late picture reaches it.
    m_rootView.reset();
    m_visible.Reset();
    m_collectorEvents.Reset();
    m_collector.Reset();
    m_gameScoreView.Reset();
}

// --- Events -------------------------------------------------------------------------------------------------

void CPlayerBriefPanelUIController::OnDeactivate() {
    if (!IsPanelVisible()) return;
    // Right after being shown the card takes the activation back, and a loss exactly at the limit
    // still counts as early. Later losses are reported through the event, and the card does not
    // hide itself here.
    if (tessaly2::GetTickCount() - m_showTime <= kFocusGraceMs)
        (void)win::SetActiveWindow(m_rootView->GetHWND());
    else
        FireEvent(&IPlayerBriefPanelUIControllerEvent::OnPanelLostFocus);
}

// Built anew for each use, so the mode and the room keys are those of that moment. It holds
// pointers to members and functions that capture this object, so it must not be kept longer than
// the card lives.
BriefCardContext CPlayerBriefPanelUIController::Context() {
    BriefCardContext context;
    context.host = HostContext();
    context.self = ObjectPart();
    context.mode = m_mode;
    context.roomKeyA = m_roomKeyA;
    context.roomKeyB = m_roomKeyB;
    context.player = &m_player;
    context.proxy = m_proxy;
    context.gameScoreView = &m_gameScoreView;
    context.hidePanel = [this] { HidePanel(0); };
    // The line goes in as an argument and not as the format, so a percent sign in it is logged as
    // it stands.
    context.log = [this](const std::u16string& line) { (void)LogError(u"%s", line.c_str()); };
    return context;
}

// Clicks are told apart by control name, so a control without a name has nothing to act on and is
// ignored.
void CPlayerBriefPanelUIController::OnClick(BriefCardControlKind kind, KIV::IControl* control) {
    if (!control || !control->GetName()) return;
    RunBriefCardClick(Context(), kind, control->GetName());
}

// Runs with the same context as a click, so code outside the card can open the detail view without
// one.
void CPlayerBriefPanelUIController::ShowDetail() { ShowBriefCardPlayerDetail(Context()); }

// --- Helpers ------------------------------------------------------------------------------------------------

KIV::IControl* CPlayerBriefPanelUIController::Find(const char16_t* name) const {
    // Looked up by name at every call and null without a window, so callers have to test the
    // result.
    return m_rootView ? m_rootView->FindControl(name) : nullptr;
}

// Null means either that the control is missing or that it is not a hyperlink; the Fill steps
// treat both as a failure.
KIV::ISimpleHyperLink* CPlayerBriefPanelUIController::FindLink(const char16_t* name) const {
    KIV::IControl* control = Find(name);
    return control ? control->GetInterface<KIV::ISimpleHyperLink>() : nullptr;
}

KIV::ITransPanel* CPlayerBriefPanelUIController::TransPanel() const {
    KIV::IControl* control = Find(u"TransPanel_PlayerBriefPanel");
    return control ? control->GetInterface<KIV::ITransPanel>() : nullptr;
}

// The buffer starts zeroed, so a load that writes nothing gives an empty text.
std::u16string CPlayerBriefPanelUIController::Text(uint32_t stringId) {
    char16_t buffer[kTextUnits] = {};
    (void)LoadString(stringId, buffer, kTextUnits);
    return buffer;
}

// Returns the height gained or lost, always as the box's plain height; the caller adds it when
// showing and subtracts it when hiding. A box already in the wanted state returns 0, so repeated
// shows do not count it twice: hiding a box 30 high gives 30 the first time and 0 the next. The
// box must not be null.
int32_t CPlayerBriefPanelUIController::ShowBox(KIV::IControl* box, bool show) {
    if ((box->IsVisible() != 0) == show) return 0;
    box->SetVisible(show);
    return LayoutHeight(box);
}
