/*
 * Builds and shows a membership tip in a bubble, either under an anchor control or near a point a
 * game supplies. Initialize must come first, as it stores the bubble manager, the layout paths and
 * the membership helper that the rest draws on. A first show loads the frame view and the tip
 * view, and FillAll then writes texts, links and icons from the helper into the tip's controls.
 * The icon bar is built once the missing icon packages have been fetched. Clicks come back through
 * the On... methods, which turn a stored control pointer or icon index into an address and hand it
 * to the helper.
 */
#include "profilepanels/viptip/CVipTipUIController.h"

#include <algorithm>
#include <ctime>

#include "core/files/HostPath.h"
#include "core/ui/LayoutWords.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/interfaces/IVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/IRootViewLoader.h"
#include "profilepanels/viptip/BubbleTipParts.h"

using layout::kHeightWord;
using layout::kLeftPaddingWord;
using layout::kRightPaddingWord;
using layout::kSpacingWord;
using layout::kWidthWord;
using layout::LayoutWord;
using layout::SetLayoutWord;

namespace {

constexpr const char16_t* kVipTipSection = u"VipTipUI";
constexpr size_t kSettingUnits = 1024;
constexpr size_t kPathUnits = 260;
constexpr size_t kTipUnits = 256;
constexpr size_t kDateUnits = 16;  // 15 characters and the terminator
constexpr uint32_t kMembershipColour = 0x808000;
constexpr uint32_t kItemDisplayValue = 255;
// A game gives the point its tip hangs from: the tip ends this far right of it, where the frame's
// tail sits, and starts this far below it.
constexpr int32_t kGameTipRightOfPoint = 74;
constexpr int32_t kGameTipBelowPoint = 8;

// Indexed by ActionLink values, as in kActionLinkNames[kRenew], so the order of the names must
// follow that enum. A name moved here would tie another control to the link's click action.
const char16_t* const kActionLinkNames[] = {
    u"VipTip_Hyperlink_Increase", u"Hyperlink_MyPrivilege",          u"Hyperlink_RenewVip",
    u"Hyperlink_UpgradeVip",      u"Hyperlink_OpenAnnualFee_VipTip", u"Hyperlink_OpenVip"};
// Indexed by AdLabel values in the same way, so the two must be changed together.
const char16_t* const kAdLabelNames[] = {u"RichLabel_LuxuryVipAd", u"RichLabel_AnnualFeeAd", u"RichLabel_SuperVipAd",
                                         u"RichLabel_FrozenInfo", u"RichLabel_FrozenInfo2"};

// Turns a null text into an empty string, because constructing a u16string from a null pointer is
// undefined. Texts from the helpers can therefore be passed through here without a test of their
// own.
std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }
bool HasText(const char16_t* text) { return text && *text; }
std::u16string Decimal(int32_t value) { return crt::Format(u"%d", value); }

// Horizontal extent: width with the paddings and the spacing.
int32_t Extent(KIV::IControl* control) {
    // A missing control, or one without layout parameters, counts as 0, so an absent arrow takes
    // no room in LayOutIconBar. A width of 100 with paddings of 4 and 4 and a spacing of 2 gives
    // 110.
    KIV::LayoutParam p;
    if (!control || !control->GetLayoutParam(&p)) return 0;
    return p.words[kWidthWord] + p.words[kLeftPaddingWord] + p.words[kRightPaddingWord] + p.words[kSpacingWord];
}

// An item id becomes a folder name and a part of an address.
bool IsSafeItemId(const std::u16string& id) {
    // Dots, slashes and backslashes fail the test, so an id such as "..\x" cannot lead out of the
    // icon folder. An empty id passes, since all_of is true for an empty range; the callers test
    // for that case themselves.
    return std::all_of(id.begin(), id.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'-';
    });
}

bool IsWebAddress(const char16_t* text) {
    if (!text) return false;
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower.rfind(u"http://", 0) == 0 || lower.rfind(u"https://", 0) == 0;
}

}  // namespace

CVipTipUIController::CVipTipUIController() {
    // The helper is the hall's: its sink is removed only while the hall still hands it out.
    m_download.RemoveOnlyIf([this](IEventProducer* source) {
        // The helper is looked up again at the moment of removal instead of being remembered. It
        // is cast to IEventProducer before the comparison so that both sides point to the same
        // base subobject.
        auto* helper = GetGlobalObject<IDownloadAndDecompressHelper>(kDownloadAndDecompressHelperId);
        return helper && static_cast<IEventProducer*>(helper) == source;
    });
}

CVipTipUIController::~CVipTipUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

int32_t CVipTipUIController::Initialize(KIV::IBubbleTipManager* manager, const char16_t* frameLayoutPath,
                                        const char16_t* tipLayoutPath, int32_t clickSource) {
    // A clickSource of 0 is refused along with null arguments, and nothing is stored in that case.
    if (!manager || !frameLayoutPath || !tipLayoutPath || clickSource == 0) return 0;
    m_bubbleTips = manager;
    m_frameLayoutPath = frameLayoutPath;
    m_tipLayoutPath = tipLayoutPath;
    m_clickSource = clickSource;
    // The manager and the paths are already stored when the helper is looked up, so a 0 returned
    // for a missing helper leaves them set. FillAll tests m_vipHelper for this reason and then
    // fills nothing.
    IIdentoManager* idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_vipHelper = idento ? idento->GetSelfVipInfoHelper() : nullptr;
    return m_vipHelper ? 1 : 0;
}

// Gives things up in order of dependence: first the download events, then the link subscriptions
// while their controls can still be named, then the tips. The manager pointer goes last because
// closing the tips needs it.
void CVipTipUIController::Uninitialize() {
    m_download.Reset();
    m_vipHelper = nullptr;
    for (KIV::IControl*& link : m_actionLinks) {
        if (link) m_subscriptions.Remove(link, &m_hyperLinkSink);
        link = nullptr;
    }
    if (m_bubbleTips) {
        // The two ways of showing are tracked separately, by control for ShowUnder and by id for
        // ShowAt, so both may have to be closed here.
        if (m_anchor) (void)m_bubbleTips->HideTipFor(m_anchor);
        if (m_gameTipId != -1) (void)m_bubbleTips->CloseTip(m_gameTipId);
        // A closed tip is not moved by a later show.
        m_anchor.reset();
        m_gameTipId = -1;
        m_frameView.reset();
        m_bubbleTips = nullptr;
    }
}

// The window is used when LoadFrameView runs, so it has to be set before a show; a frame that is
// already loaded keeps the owner it was created with.
HWND CVipTipUIController::SetOwnerWindow(HWND owner) {
    m_ownerWindow = owner;
    return owner;
}

// Shows the tip under a control and returns 1 once the tip view is loaded and handed over; the
// manager's own result is not passed on. A failed frame load does not stop it, but a failed tip
// load does. The advertisement is left to Refresh.
int32_t CVipTipUIController::ShowUnder(boost::shared_ptr<KIV::IControl> anchor) {
    if (!anchor || !m_bubbleTips) return 0;
    (void)LoadFrameView();
    if (!LoadTipView()) return 0;
    FillAll();
    // Must be stored before AnchorPoint, which reads m_anchor. Reposition later needs it to move
    // the same tip.
    m_anchor = anchor;
    int32_t x = 0, y = 0;
    (void)AnchorPoint(x, y);
    KIV::BubbleTipInfo info = MakeTipInfo(x, y);
    info.Set<KIV::BubbleTipInfo::Word584>(0);
    (void)m_bubbleTips->ShowTipFor(anchor, info);
    return 1;
}

// Moves the tip on by one step: the advertisement appears or is folded away, and the next expiring
// item takes the place of the last one. Passing false to ShowExpiringItem clears the item's flag,
// which is what makes the following call choose another.
void CVipTipUIController::Refresh() {
    UpdateAd();
    const int32_t index = FirstExpiringIndex();
    if (index != -1) ShowExpiringItem(index, false);
}

void CVipTipUIController::Reposition() {
    int32_t x = 0, y = 0;
    // Serves the anchored tip alone; a game's tip is moved by calling ShowAt again. If no point
    // can be worked out, the tip stays where it is.
    if (!m_anchor || !m_bubbleTips || !AnchorPoint(x, y)) return;
    (void)m_bubbleTips->MoveTipFor(x, y, m_anchor);
}

// The first call loads, fills and opens the tip, and later calls move the open one, with
// m_gameTipId telling them apart (-1 means none is open). On a later call the texts and links from
// the first fill remain, while the icons, the advertisement and the expiring item are renewed.
int32_t CVipTipUIController::ShowAt(int32_t x, int32_t y, int32_t gameId) {
    if (!m_bubbleTips) return 0;
    if (m_vipHelper && ownvip::GuidesToMembership(*m_vipHelper)) {
        LogError(u"Not Vip, Game Request Error!");
        return 0;
    }
    // Set before the icon records are built, because AddItemIcons and AddMembershipIcons pass it
    // to the helper for each link.
    m_gameId = gameId;
    auto point = [&](int32_t& px, int32_t& py) {
        // Works from the tip's right edge: with x = 500 and a tip 300 wide, px is 274 and the
        // right edge lies at 574. The width is read on each call, so a tip that LayOutIconBar has
        // widened still ends at the same place.
        px = x + kGameTipRightOfPoint - LayoutWord(m_tipView.get(), kWidthWord);
        py = y + kGameTipBelowPoint;
    };
    int32_t px = 0, py = 0;
    if (m_gameTipId != -1) {
        point(px, py);
        // The links in the old records were made with the game id of their time, so they are built
        // again with the new one.
        BuildIconRecords();
        (void)m_bubbleTips->MoveTip(px, py, m_gameTipId);
        Refresh();
        (void)m_bubbleTips->ActivateTip(m_gameTipId);
        if (m_frameView) m_frameView->UpdateLayout();
        return 1;
    }
    (void)LoadFrameView();
    if (!LoadTipView()) return 0;
    FillAll();
    // Comes after FillAll, which may build the icon bar at once and widen the tip. A point taken
    // earlier would use the old width.
    point(px, py);
    KIV::BubbleTipInfo info = MakeTipInfo(px, py);
    info.Set<KIV::BubbleTipInfo::Word568>(1);
    m_gameTipId = m_bubbleTips->ShowTip(info);
    Refresh();
    (void)m_bubbleTips->ActivateTip(m_gameTipId);
    // Refresh changes which boxes are visible and can change the tip's height, so the frame is
    // laid out after it.
    if (m_frameView) m_frameView->UpdateLayout();
    return 1;
}

// Affects the game's tip, not the anchored one, and returns 1 whether or not a manager was there
// to act.
int32_t CVipTipUIController::ShowTipView(int32_t flag) {
    if (m_bubbleTips) (void)m_bubbleTips->SetTipVisible(m_gameTipId, flag);
    return 1;
}

// --- Views -----------------------------------------------------------------------------------------

KIV::IControl* CVipTipUIController::FindControl(const char16_t* name) {
    // Looks below the tip view first and then in the whole root view that holds it. A name not
    // found is logged and gives null, which ShowControl and SetControlText pass over, so a layout
    // may leave out a control without stopping the fill.
    KIV::IControl* found = nullptr;
    if (m_tipView) {
        found = m_tipView->FindChild(name);
        if (!found)
            if (KIV::IRootView* root = m_tipView->GetRootView()) found = root->FindControl(name);
    }
    if (!found) LogTrace(u"Can't find Control ID: %s ", name);
    return found;
}

void CVipTipUIController::ShowControl(const char16_t* name) {
    if (KIV::IControl* control = FindControl(name)) control->Show(1);
}

void CVipTipUIController::SetControlText(const char16_t* name, const std::u16string& text) {
    if (KIV::IControl* control = FindControl(name)) control->SetText(text.c_str());
}

// The controls of an old tip view go with it: nothing borrowed from it may stay.
void CVipTipUIController::DropTipView() {
    // The subscriptions go first, while the controls still exist, and the view goes last because
    // the pointers in between are borrowed from it. The icon records and the pending downloads are
    // not tied to controls and stay.
    m_subscriptions.Reset();
    m_actionLinks.fill(nullptr);
    m_adLabels.fill(nullptr);
    m_iconBox = m_iconPanel = m_iconBarControl = m_leftArrow = m_rightArrow = nullptr;
    m_iconBar = nullptr;
    m_tipView.reset();
}

bool CVipTipUIController::LoadFrameView() {
    // m_frameView is replaced only after a successful load, so a failure leaves the earlier frame
    // in use.
    KIV::IRootViewLoader* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    boost::shared_ptr<KIV::IRootView> view = loader->LoadRootView(m_frameLayoutPath.c_str(), m_ownerWindow, 0, 0);
    if (!view) return false;
    (void)view->CreateViewWindow(m_ownerWindow);
    m_frameView = view;
    return true;
}

bool CVipTipUIController::LoadTipView() {
    // The old view is dropped before the new one is loaded, so after a failure there is no tip
    // view at all, and the methods that test m_tipView then do nothing.
    DropTipView();
    KIV::IRootViewLoader* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    boost::shared_ptr<KIV::IControl> view;
    if (loader->LoadSubView(m_tipLayoutPath.c_str(), nullptr, view, 1, kTipViewName, nullptr) != 1) return false;
    m_tipView = view;
    return m_tipView != nullptr;
}

KIV::ITipHost* CVipTipUIController::FrameTipHost() {
    // A dynamic_cast of a null pointer yields null, so this also covers the case where no frame is
    // loaded.
    auto* provider = dynamic_cast<KIV::ITipHostProvider*>(m_frameView.get());
    return provider ? provider->GetTipHost() : nullptr;
}

KIV::IItemPropertyService* CVipTipUIController::ItemProperties() {
    // Depends on the frame view, which is why the show methods load the frame before they fill the
    // tip: without this service SetUpLinks sets up no links.
    KIV::ITipHost* host = FrameTipHost();
    return host ? host->GetItemPropertyService() : nullptr;
}

bool CVipTipUIController::AnchorPoint(int32_t& x, int32_t& y) { return viptip::PointUnder(m_anchor.get(), x, y); }

KIV::BubbleTipInfo CVipTipUIController::MakeTipInfo(int32_t x, int32_t y) {
    // Dereferences the manager, so callers have to make sure that m_bubbleTips is set.
    KIV::BubbleTipInfo info = viptip::MakeTipInfo(*m_bubbleTips, m_tipView, x, y);
    info.rootView = m_frameView;
    return info;
}

// --- Filling ---------------------------------------------------------------------------------------

void CVipTipUIController::FillAll() {
    // Expects a newly loaded tip view, since most of the steps only show controls and do not hide
    // those of an earlier state. SetUpIconBar has to precede DownloadMissingIcons, which may lay
    // out the bar immediately when no download is needed.
    if (!m_tipView || !m_vipHelper) return;
    FillMembershipInfo();
    FillGrowth();
    FillValidity();
    SetUpIconBar();
    SetUpLinks();
    (void)DownloadMissingIcons();
}

void CVipTipUIController::ShowLevel() {
    ShowControl(u"VipTip_Static_VipLevelHelper");
    if (KIV::IControl* level = FindControl(u"VipTip_LevelInfo")) {
        level->SetText(Decimal(m_vipHelper->GetVipLevel()).c_str());
        level->Show(1);
    }
}

void CVipTipUIController::FillMembershipInfo() {
    ISelfVipInfoHelper* h = m_vipHelper;
    // Picks a single state for the heading. Active memberships come first, from expand through
    // luxury to base, so a user with both expand and base active sees the expand one. The expired
    // states follow in the same order and need a growth value above 0; with a growth of 0 they are
    // passed over and only the level is shown.
    if (!ownvip::ShowsMember(*h)) return;
    const bool grown = h->GetGrowthValue() > 0;
    if (h->IsExpandVipActive()) {
        ShowControl(u"VipTip_SuperVipInfo");
        ShowLevel();
    } else if (h->IsLuxuryVipActive()) {
        ShowControl(u"VipTip_LuxuryVipInfo");
        ShowLevel();
    } else if (h->IsBaseVipActive()) {
        ShowControl(u"VipTip_VipInfo");
        ShowLevel();
    } else if (h->IsExpandVipExpired() && grown) {
        ShowControl(u"VipTip_SuperVipExpired");
    } else if (h->IsLuxuryVipExpired() && grown) {
        ShowControl(u"VipTip_LuxuryVipExpired");
    } else if (h->IsBaseVipExpired() && grown) {
        ShowControl(u"VipTip_VipExpired");
    } else {
        ShowLevel();
    }
}

void CVipTipUIController::FillGrowth() {
    ISelfVipInfoHelper* h = m_vipHelper;
    const int32_t levelValue = h->GetVipExtraValue();
    ShowControl(u"VipTip_Static_VipGrowthValue");
    if (KIV::IControl* value = FindControl(u"VipTip_VipGrowthValue")) {
        value->SetText(Decimal(h->GetGrowthValue()).c_str());
        value->Show(1);
    }
    // A value of -1 means there is no level value to set beside the growth, so the joining text is
    // left out together with the number.
    if (levelValue != -1) {
        ShowControl(u"VipTip_VipGrowthValueAnd");
        if (KIV::IControl* level = FindControl(u"VipTip_VipGrowthLevelValue")) {
            level->SetText(Decimal(levelValue).c_str());
            level->Show(1);
        }
    }
    ShowControl(u"VipTip_BlankSpace");
    const int32_t speed = h->GetGrowthSpeed();
    if (KIV::IControl* control = FindControl(u"VipTip_VipGrowthSpeed")) {
        control->SetText(Decimal(speed).c_str());
        control->Show(1);
    }
    ShowControl(u"VipTip_Static_VipGrowthUnit");
    // The arrows follow the sign of the speed; at 0 neither is shown, and the number stands alone.
    if (speed > 0) ShowControl(u"VipTip_Img_Increace");
    if (speed < 0) ShowControl(u"VipTip_Img_Decreace");
    // This link is set up here and not in SetUpLinks. It needs a user who was never annual and has
    // none of the three memberships expired.
    if (h->IsNeverAnnual() && !h->IsBaseVipExpired() && !h->IsLuxuryVipExpired() && !h->IsExpandVipExpired()) {
        if (KIV::IControl* link = FindControl(kActionLinkNames[kIncrease])) {
            (void)m_subscriptions.Add(link, &m_hyperLinkSink);
            // OnLinkClick recognises the link by this stored pointer, and Uninitialize uses it to
            // remove the sink.
            m_actionLinks[kIncrease] = link;
            link->Show(1);
        }
    }
}

std::vector<ExpandVipItem> CVipTipUIController::ExpandItems(bool& listed) {
    std::vector<ExpandVipItem> items;
    int32_t count = 0;
    const uint8_t* data = m_vipHelper ? m_vipHelper->GetVipItems(&count) : nullptr;
    // Separates "no list" from "an empty list". DownloadMissingIcons gives up on the first but
    // still builds the bar, with the membership icons alone, for the second.
    listed = data != nullptr;
    if (!data || count <= 0) return items;
    // At most 32 items are taken: a count of 40 gives 32. The same limit sizes the reader, so the
    // loop stays inside the range given to it.
    const size_t n = std::min<size_t>(static_cast<size_t>(count), 32);
    const ByteReader reader(data, n * ExpandVipItem::kSize);
    items.resize(n);
    // An item that cannot be read is replaced by a value-initialised one instead of being dropped,
    // so positions and the number of items do not change.
    for (size_t i = 0; i < n; ++i)
        if (!reader.ReadBytes(i * ExpandVipItem::kSize, items[i].bytes.data(), ExpandVipItem::kSize)) items[i] = {};
    return items;
}

void CVipTipUIController::BuildExpiringItems() {
    m_expiringItems.clear();
    bool listed = false;
    for (const ExpandVipItem& item : ExpandItems(listed)) {
        // Only opened items enter the list. Those already past their end are kept as well, since
        // ShowExpiringItem has a box for them.
        if (item.Get<ExpandVipItem::Opened>() != 1) continue;
        VipTipExpiringItem e;
        e.gameName = item.GetText<ExpandVipItem::GameName>();
        e.endTime = item.Get<ExpandVipItem::EndTime>();
        e.remainDays = item.Get<ExpandVipItem::RemainDays>();
        // True for 0 to 30 days, the same limit as the boxes in ShowExpiringItem: 30 counts as
        // expiring, 31 does not.
        e.expiring = e.remainDays >= 0 && e.remainDays < 31;
        m_expiringItems.push_back(std::move(e));
    }
    // The earliest end comes first, and items with equal end times keep the order of the helper's
    // list because the sort is stable.
    std::stable_sort(m_expiringItems.begin(), m_expiringItems.end(),
                     [](const VipTipExpiringItem& a, const VipTipExpiringItem& b) { return a.endTime < b.endTime; });
}

// Gives the first item whose flag is still set, or 0 when all flags are cleared, or -1 for an
// empty list. With remaining days of -3, 5 and 20 the flags are set on the last two, so successive
// calls to Refresh show index 1, then 2, then 0 from there on.
int32_t CVipTipUIController::FirstExpiringIndex() const {
    if (m_expiringItems.empty()) return -1;
    for (size_t i = 0; i < m_expiringItems.size(); ++i)
        if (m_expiringItems[i].expiring) return static_cast<int32_t>(i);
    return 0;
}

void CVipTipUIController::ShowExpiringItem(int32_t index, bool keep) {
    if (index < 0 || static_cast<size_t>(index) >= m_expiringItems.size() || !m_vipHelper || !m_tipView) return;
    VipTipExpiringItem& item = m_expiringItems[static_cast<size_t>(index)];
    // With keep set the item stays next in line, so the first Refresh after a fill shows it again
    // before moving on.
    if (!keep) item.expiring = false;
    // The method runs repeatedly on the same view, so the box of the previous item must be hidden
    // first or two boxes would be visible together.
    for (const char16_t* box : {u"VipTip_Box_SuperVipValid_Today", u"VipTip_Box_SuperVipValid_31Days",
                                u"VipTip_Box_SuperVipValid", u"VipTip_Box_SuperVip_Expired"})
        if (KIV::IControl* control = FindControl(box)) control->Hide(1);
    // Four cases by remaining days: -1 shows the expired box with the record date, 0 the box for
    // today, 12 the box with the number of days, and 31 the box with the formatted end date.
    if (item.remainDays < 0) {
        ShowControl(u"VipTip_Box_SuperVip_Expired");
        SetControlText(u"VipTip_SuperVipGrowthDate", Text(m_vipHelper->GetRecordDateText()));
    } else if (item.remainDays == 0) {
        ShowControl(u"VipTip_Box_SuperVipValid_Today");
        SetControlText(u"VipTip_SuperVip_Valid_Today_GameName", item.gameName);
    } else if (item.remainDays <= 30) {
        ShowControl(u"VipTip_Box_SuperVipValid_31Days");
        SetControlText(u"VipTip_SuperVip_RemainDay_Value", Decimal(item.remainDays));
        SetControlText(u"VipTip_SuperVip_RemainDay_GameName", item.gameName);
    } else {
        ShowControl(u"VipTip_Box_SuperVipValid");
        SetControlText(u"VipTip_SuperExpirationTime_Value", FormatDate(item.endTime));
        SetControlText(u"VipTip_SuperVip_Expired_GameName", item.gameName);
    }
}

void CVipTipUIController::FillValidity() {
    // Opened items take precedence: if there is at least one, the membership dates below are not
    // used at all.
    BuildExpiringItems();
    const int32_t index = FirstExpiringIndex();
    if (index != -1) {
        ShowExpiringItem(index, true);
        return;
    }
    ISelfVipInfoHelper* h = m_vipHelper;
    const bool grown = h->GetGrowthValue() > 0;
    auto box = [&](const char16_t* name, const char16_t* label, const std::u16string& value) {
        ShowControl(name);
        if (label) SetControlText(label, value);
    };
    // The first matching case wins, and the base membership is tested before the luxury one. As in
    // FillMembershipInfo, an expired state counts only with growth above 0. If nothing matches, no
    // box is shown.
    if (h->IsExpandVipExpired() && grown) {
        box(u"VipTip_Box_SuperVip_Expired", u"VipTip_SuperVipGrowthDate", Text(h->GetRecordDateText()));
    } else if (h->IsBaseVipLongValid() && h->GetVipShortValue() == 2) {
        const std::u16string end = Text(h->GetStartDateText());
        // With an empty date the box is still shown, but its label keeps the text from the layout.
        box(u"VipTip_BoxVipValid_Phone", end.empty() ? nullptr : u"VipTip_ValidTime_Phone", end);
    } else if (h->IsBaseVipLongValid()) {
        box(u"VipTip_Box_VipValid", u"VipTip_ExpirationTime_Value", Text(h->GetVipEndDateText()));
    } else if (h->IsBaseVipShortValid()) {
        box(u"VipTip_Box_VipValid_31Days", u"VipTip_Vip_RemainDay_Value", Decimal(h->GetDaysLeft()));
    } else if (h->IsBaseVipLastDay()) {
        box(u"VipTip_Box_VipValid_Today", nullptr, {});
    } else if (h->IsBaseVipExpired() && grown) {
        box(u"VipTip_Box_Vip_Expired", u"VipTip_VipGrowthDate", Text(h->GetRecordDateText()));
    } else if (h->IsLuxuryVipLongValid()) {
        box(u"VipTip_Box_LuxuryVipValid", u"VipTip_LuxuryExpirationTime_Value", Text(h->GetLuxuryVipEndDateText()));
    } else if (h->IsLuxuryVipShortValid()) {
        box(u"VipTip_Box_LuxuryVipValid_31Days", u"VipTip_LuxuryVip_RemainDay_Value", Decimal(h->GetDaysLeft()));
    } else if (h->IsLuxuryVipLastDay()) {
        box(u"VipTip_Box_LuxuryVipValid_Today", nullptr, {});
    } else if (h->IsLuxuryVipExpired() && grown) {
        box(u"VipTip_Box_LuxuryVip_Expired", u"VipTip_LuxuryVipGrowthDate", Text(h->GetRecordDateText()));
    }
}

void CVipTipUIController::SetUpLink(ActionLink which, const char16_t* name, const char16_t* tooltip, bool show) {
    KIV::IControl* link = FindControl(name);
    if (!link) return;
    (void)m_subscriptions.Add(link, &m_hyperLinkSink);
    // Stored even if the link is not shown or gets no tooltip, since the click handling depends on
    // the pointer alone.
    m_actionLinks[which] = link;
    if (show) link->Show(1);
    KIV::IItemPropertyService* properties = ItemProperties();
    if (!HasText(tooltip) || !properties) return;
    KIV::UIItemProperty property;
    properties->InitItemProperty(&property);
    property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
    property.SetText<KIV::UIItemProperty::Text>(tooltip);  // cut to 255 characters
    (void)properties->SetItemProperty(link, property);
}

void CVipTipUIController::SetUpLinks() {
    ISelfVipInfoHelper* h = m_vipHelper;
    if (!h || !m_tipView || !ItemProperties()) return;
    // The privilege link is registered without being shown from here, so its visibility stays as
    // the layout sets it.
    SetUpLink(kPrivilege, kActionLinkNames[kPrivilege], h->GetTipText7(), false);
    const bool valid = h->IsLuxuryVipActive() || h->IsBaseVipActive() || h->IsExpandVipActive();
    if (ownvip::OffersMembership(*h)) SetUpLink(kOpenVip, kActionLinkNames[kOpenVip], h->GetExpiredVipText(), true);
    // Renewal needs an active membership of one of the three kinds. The annual offer below needs
    // that too, and is left out for users who are already annual.
    if (valid) SetUpLink(kRenew, kActionLinkNames[kRenew], h->GetTipText5(), true);
    if (h->ShouldShowLuxuryPromotion()) SetUpLink(kUpgrade, kActionLinkNames[kUpgrade], h->GetActiveVipText2(), true);
    if (!h->IsAnnualActive() && valid)
        SetUpLink(kOpenAnnualFee, kActionLinkNames[kOpenAnnualFee], h->GetTipText8(), true);
}

void CVipTipUIController::OnLinkClick(KIV::IControl* control) {
    ISelfVipInfoHelper* h = m_vipHelper;
    // A null control has to be refused before the search: slots of links that were not set up hold
    // null, and it would match the first of them.
    if (!control || !h) return;
    const auto at = std::find(m_actionLinks.begin(), m_actionLinks.end(), control);
    if (at == m_actionLinks.end()) return;
    const char16_t* link = nullptr;
    // The position in m_actionLinks is the ActionLink value, because the slots are filled by that
    // index.
    switch (static_cast<ActionLink>(at - m_actionLinks.begin())) {
        case kIncrease:
            link = h->GetRaiseKeyword(m_clickSource, m_gameId);
            break;
        case kPrivilege:
            link = h->GetPrivilegeTipUrl(m_clickSource, m_gameId);
            break;
        case kRenew:
            link = h->GetRenewKeyword(m_clickSource, m_gameId);
            break;
        case kUpgrade:
            link = h->GetUpgradeTipUrl(m_clickSource, m_gameId);
            break;
        case kOpenAnnualFee:
            link = h->GetOpenYearKeyword(m_clickSource, m_gameId);
            break;
        case kOpenVip:
            link = h->GetExpiredKeyword(m_clickSource, m_gameId);
            break;
        case kActionLinks:
            break;
    }
    if (HasText(link)) (void)h->ExecuteCommand(Text(link).c_str());
}

// --- Advertisement ---------------------------------------------------------------------------------

std::u16string CVipTipUIController::ReadVipTipSetting(const char16_t* key) {
    // Empty stands for a missing store, a missing key and an empty value alike, and callers then
    // fall back on their own default. The last unit of the buffer is set to 0 so that the text
    // ends within 1023 characters whatever was written.
    IClientDataFileAdapter* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return {};
    char16_t buffer[kSettingUnits] = {};
    (void)store->GetStringDefault(kVipTipSection, key, buffer, kSettingUnits, u"");
    buffer[kSettingUnits - 1] = 0;
    return buffer;
}

bool CVipTipUIController::ShowAdLabel(AdLabel which, const char16_t* name, const char16_t* textKey) {
    KIV::IControl* label = FindControl(name);
    if (!label) return false;
    (void)m_subscriptions.Add(label, &m_richLabelSink);
    m_adLabels[which] = label;
    // The label keeps its layout text when there is no key or the setting is empty. False is
    // returned only if the control itself is missing.
    if (textKey) {
        const std::u16string text = ReadVipTipSetting(textKey);
        if (!text.empty()) label->SetText(text.c_str());
    }
    label->Show(1);
    return true;
}

// Works in two phases, kept apart by m_adShown. Until a panel has been shown, each call checks
// what applies to the user, and if nothing does, the next call checks again. Once it has been
// shown, later calls fold the panel away.
void CVipTipUIController::UpdateAd() {
    ISelfVipInfoHelper* h = m_vipHelper;
    if (!m_tipView || !h) return;
    if (m_adShown == 0) {
        bool panelShown = false;
        KIV::IControl* panel = nullptr;
        auto showPanel = [&] {
            panel = FindControl(u"Panel_Ad");
            if (!panel) return;
            panel->Show(1);
            panelShown = true;
        };
        // The two frozen notices exclude the advertisements. In the other branch the three offers
        // are tested independently, so several labels can share the one panel.
        if (h->IsPairFlagSet()) {
            (void)ShowAdLabel(kFrozenInfo, kAdLabelNames[kFrozenInfo], nullptr);
            (void)ShowAdLabel(kFrozenInfo2, kAdLabelNames[kFrozenInfo2], nullptr);
            showPanel();
        } else {
            if (h->ShouldShowLuxury()) {
                (void)ShowAdLabel(kSuperVipAd, kAdLabelNames[kSuperVipAd], u"ExpandVIPAdText");
                showPanel();
            }
            if (h->ShouldShowLuxuryForBase()) {
                (void)ShowAdLabel(kLuxuryAd, kAdLabelNames[kLuxuryAd], u"LuxuryVIPAdText");
                showPanel();
            }
            if (h->ShouldShowLuxuryEntry()) {
                if (!ShowAdLabel(kAnnualFeeAd, kAdLabelNames[kAnnualFeeAd], u"AnnualFeeAdText")) return;
                showPanel();
            }
        }
        // The panel's height is added once, however many labels it holds: a tip 300 high with a
        // panel of 60 becomes 360. panelShown is set only where the panel was found, so the
        // pointer can be used here.
        if (panelShown) {
            m_adShown = 1;
            SetLayoutWord(m_tipView.get(), kHeightWord,
                          LayoutWord(m_tipView.get(), kHeightWord) + LayoutWord(panel, kHeightWord));
        }
        LogTrace(u"第一次展示广告！");
        return;
    }
    KIV::IControl* panel = FindControl(u"Panel_Ad");
    // The visibility test keeps the height from being taken off twice. In the example the tip
    // returns from 360 to 300, and the panel's own height becomes 0 after it has been read.
    if (panel && panel->IsVisible()) {
        panel->Hide(1);
        const int32_t height = LayoutWord(panel, kHeightWord);
        SetLayoutWord(m_tipView.get(), kHeightWord, LayoutWord(m_tipView.get(), kHeightWord) - height);
        if (height != 0) SetLayoutWord(panel, kHeightWord, 0);
    }
    LogTrace(u"隐藏广告");
}

void CVipTipUIController::OnRichLinkClicked(KIV::IControl* label, int32_t, const char16_t* text) {
    ISelfVipInfoHelper* h = m_vipHelper;
    if (!label || !h) return;
    // For the advertisement labels the clicked text is only an input to GetTipUrl, which supplies
    // the address. For the frozen notices further down the text is itself the address.
    if (label == m_adLabels[kLuxuryAd] || label == m_adLabels[kAnnualFeeAd] || label == m_adLabels[kSuperVipAd]) {
        const char16_t* address = h->GetTipUrl(text, m_clickSource, m_gameId);
        if (HasText(address)) (void)h->ExecuteCommand(Text(address).c_str());
        return;
    }
    if (label != m_adLabels[kFrozenInfo] && label != m_adLabels[kFrozenInfo2]) return;
    // The label's text may come from a downloaded layout: only a web page is opened from it,
    // never a hall command.
    if (!IsWebAddress(text)) {
        LogWarning(u"VipTipUIController::OnRichLinkClicked skipped a link that is no web address");
        return;
    }
    (void)h->ExecuteCommand(text);
}

// --- Dates -----------------------------------------------------------------------------------------

std::u16string CVipTipUIController::FormatDate(uint64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    // Gives the date in the local time zone, or an empty string if the conversion fails.
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char16_t text[kDateUnits] = {};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Single digits are not
    // padded, so the first month appears as 1 and not as 01.
    crt::FormatTo(text, kDateUnits, u"%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    text[kDateUnits - 1] = 0;
    return text;
}

// --- Icon bar --------------------------------------------------------------------------------------

std::u16string CVipTipUIController::IconFolder() {
    char16_t buffer[kPathUnits] = {};
    // If the path cannot be expanded, the folder is returned as it was written.
    if (files::ExpandEnvironmentPath(kIconFolder, buffer, kPathUnits) == 1) return buffer;
    return kIconFolder;
}

std::u16string CVipTipUIController::GetExpandVipIconPath(const std::u16string& itemId, bool gray) {
    const std::u16string folder = IconFolder();
    // Has three outcomes: an empty id gives the folder itself, a refused id gives an empty string,
    // and an id such as "abc" gives the folder followed by abc\ExpandVip.png, or
    // abc\ExpandVip_gray.png for the gray image.
    if (itemId.empty()) return folder;
    if (!IsSafeItemId(itemId)) {
        LogWarning(u"VipTipUIController::GetExpandVipIconPath refused item id \"%s\"", itemId);
        return {};
    }
    return folder + itemId + u"\\" + (gray ? u"ExpandVip_gray" : u"ExpandVip") + u".png";
}

std::u16string CVipTipUIController::GetIconPackageUrl(const std::u16string& itemId) {
    // The id is joined on without a check here; DownloadMissingIcons has tested it with
    // IsSafeItemId before. No separator is inserted either, so a configured base must bring its
    // own ending.
    std::u16string base = ReadVipTipSetting(u"ExpandVipIconURL");
    if (base.empty()) base = kDefaultIconUrl;
    return base + itemId + u".7z";
}

std::u16string CVipTipUIController::Tip(uint32_t stringId) {
    // The buffer starts zeroed and the formatting result is not used, so if nothing is written the
    // tip text is simply empty.
    char16_t buffer[kTipUnits] = {};
    (void)FormatResourceString(buffer, stringId, kTipUnits);
    return buffer;
}

// As a template defined in a source file, it can be implicitly instantiated only by code in this
// file.
template <class... A>
std::u16string CVipTipUIController::Tip(uint32_t stringId, const A&... args) {
    char16_t buffer[kTipUnits] = {};
    (void)FormatResourceString(buffer, stringId, kTipUnits, args...);
    return buffer;
}

void CVipTipUIController::SetUpIconBar() {
    m_iconBox = FindControl(u"Box_VipIconBar");
    m_iconPanel = FindControl(u"VipTip_IconBar_Panel");
    m_iconBarControl = FindControl(u"VipTip_IconBar");
    // Without the IIconBar interface the bar is given up before any subscription is made, and the
    // code that uses m_iconBar tests it for null.
    m_iconBar = m_iconBarControl ? m_iconBarControl->GetInterface<KIV::IIconBar>() : nullptr;
    if (!m_iconBar) return;
    (void)m_subscriptions.Add(m_iconBarControl, &m_iconBarSink);
    if (m_frameView) m_iconBar->SetTipHost(FrameTipHost());
    KIV::IControl* left = FindControl(u"VipTip_IconBarLeftBtn");
    // A control of this name counts as an arrow only if it is an image button; otherwise the
    // pointer stays null and the arrow is left out of layout and clicks.
    m_leftArrow = left && left->GetInterface<KIV::IImageBtn>() ? left : nullptr;
    if (m_leftArrow) {
        (void)m_subscriptions.Add(m_leftArrow, &m_imageBtnSink);
        // At position 0 there is nothing further to the left, so the left arrow starts disabled.
        // OnScrollPosChanged keeps both arrows up to date afterwards.
        if (m_iconBar->GetFirstPos() <= 0) m_leftArrow->Enable(0);
    }
    KIV::IControl* right = FindControl(u"VipTip_IconBarRightBtn");
    m_rightArrow = right && right->GetInterface<KIV::IImageBtn>() ? right : nullptr;
    if (m_rightArrow) {
        (void)m_subscriptions.Add(m_rightArrow, &m_imageBtnSink);
        if (m_iconBar->GetFirstPos() > 0) m_rightArrow->Enable(1);
    }
    m_iconBarControl->Show(1);
}

bool CVipTipUIController::DownloadMissingIcons() {
    if (!m_vipHelper) return false;
    bool listed = false;
    const std::vector<ExpandVipItem> items = ExpandItems(listed);
    if (!listed) return false;
    if (items.empty()) {
        RefreshIconBar();
        return true;
    }
    IDownloadAndDecompressHelper* helper =
        GetGlobalObject<IDownloadAndDecompressHelper>(kDownloadAndDecompressHelperId);
    if (!helper) return false;
    // The sink is attached before the tasks are added, so the end of a task added below can be
    // heard.
    if (helper->IsReady()) (void)m_download.Observe(helper);
    for (const ExpandVipItem& item : items) {
        const std::u16string id = item.GetText<ExpandVipItem::ItemId>();
        if (id.empty()) continue;
        if (!IsSafeItemId(id)) {
            LogWarning(u"VipTipUIController::DownloadMissingIcons no package for item id \"%s\"", id);
            continue;
        }
        const std::u16string normal = GetExpandVipIconPath(id, false), gray = GetExpandVipIconPath(id, true);
        // Both images must be present. If either is missing, the item's whole package is
        // requested, so an item needs no more than one task.
        if (files::IsHostFileExist(normal.c_str()) && files::IsHostFileExist(gray.c_str())) continue;
        const int32_t task = helper->AddTask(GetIconPackageUrl(id).c_str(), kIconFolder);
        // Stops at the first task that cannot be added. Tasks added before it stay in the set, and
        // their end still leads to the bar being built.
        if (task == 0) return false;
        m_pendingIconTasks.insert(task);
    }
    // With nothing to wait for, the bar is built now; otherwise OnTaskEnded builds it after the
    // last task.
    if (m_pendingIconTasks.empty()) RefreshIconBar();
    return true;
}

void CVipTipUIController::OnTaskEnded(int32_t id, bool succeeded) {
    if (succeeded && (!m_tipView || !m_frameView)) return;
    // Tasks started by others are ignored, because erase returns 0 for an id that is not in the
    // set. A failed task is removed like a successful one, so one lost package does not hold back
    // the bar: with 7 and 9 pending, the end of 7 leaves 9, and the end of 9 builds the bar.
    if (!m_pendingIconTasks.erase(id)) return;
    if (m_pendingIconTasks.empty()) RefreshIconBar();
}

void CVipTipUIController::RefreshIconBar() {
    // The records fill the bar first, because the layout asks it for the width its icons need.
    // After that no more download events are wanted, and DownloadMissingIcons observes the helper
    // anew for the next fill.
    BuildIconRecords();
    LayOutIconBar();
    m_download.Reset();
}

void CVipTipUIController::BuildIconRecords() {
    if (!m_vipHelper) return;
    // The records and the bar are emptied and refilled together, in the same order, because
    // OnIconClick uses the bar's index to find the record. Sorting therefore has to happen before
    // FillIconBar.
    m_iconRecords.clear();
    if (m_iconBar) m_iconBar->RemoveAllIcons();
    AddItemIcons();
    AddMembershipIcons();
    SortIcons(m_iconRecords);
    FillIconBar();
}

void CVipTipUIController::AddItemIcons() {
    bool listed = false;
    for (const ExpandVipItem& item : ExpandItems(listed)) {
        VipTipIconRecord r;
        // The value 8 marks a per-game icon, and SortIcons separates these from the membership
        // icons by it.
        r.kind = 8;
        r.name = item.GetText<ExpandVipItem::GameName>();
        r.gray = item.Get<ExpandVipItem::Opened>() == 0;
        const std::u16string id = item.GetText<ExpandVipItem::ItemId>();
        r.imagePath = GetExpandVipIconPath(id, r.gray);
        r.orderValue = item.Get<ExpandVipItem::OrderValue>();
        r.link = Text(m_vipHelper->GetAppTipUrl(m_clickSource, id.c_str(), nullptr, m_gameId));
        r.colour = 0;
        r.displayValue = kItemDisplayValue;
        const int32_t days = item.Get<ExpandVipItem::RemainDays>();
        // The tip text depends on the remaining days: from 31 on it carries the end date, from 1
        // to 30 the number of days, and 0 and negative values each have a text of their own.
        if (days >= 31)
            r.tipText = Tip(10804, r.name, FormatDate(item.Get<ExpandVipItem::EndTime>()));
        else if (days >= 1)
            r.tipText = Tip(10805, r.name, days);
        else if (days == 0)
            r.tipText = Tip(10806, r.name);
        else
            r.tipText = Tip(10807, r.name);
        m_iconRecords.push_back(std::move(r));
    }
}

void CVipTipUIController::AddMembershipIcons() {
    ISelfVipInfoHelper* h = m_vipHelper;
    IVipInfoHelper* vip = h->GetVipInfoHelper();
    // Without this helper there are no membership icons, but the per-game icons already added
    // remain.
    if (!vip) return;
    auto record = [&](int32_t kind, bool active) {
        VipTipIconRecord r;
        r.kind = kind;
        r.gray = !active;
        r.colour = kMembershipColour;
        r.displayValue = 0;
        return r;
    };
    const bool super = h->IsExpandVipActive(), luxury = h->IsLuxuryVipActive(), base = h->IsBaseVipActive();

    // A higher membership also lights the lower icons: expand lights this one and the base icon
    // below, luxury does the same, and base alone leaves this one gray.
    VipTipIconRecord lux = record(4, super || luxury);
    lux.imagePath = Text(vip->GetVipIconPath(0, lux.gray ? 0x14 : 0x104));
    lux.link = Text(h->GetLuxuryTipUrl(m_clickSource, nullptr, m_gameId));
    if (h->IsLuxuryVipLongValid())
        lux.tipText = Tip(10808, Text(h->GetLuxuryVipEndDateText()));
    else if (h->IsLuxuryVipShortValid())
        lux.tipText = Tip(10809, h->GetDaysLeft());
    else if (h->IsLuxuryVipLastDay())
        lux.tipText = Tip(10810);
    else
        lux.tipText = Tip(10811);
    m_iconRecords.push_back(std::move(lux));

    VipTipIconRecord plain = record(1, super || luxury || base);
    plain.imagePath = Text(vip->GetVipIconPath(0, plain.gray ? 0x11 : 0x101));
    plain.link = Text(h->GetVipTipUrl(m_clickSource, nullptr, m_gameId));
    if (h->IsBaseVipLongValid())
        plain.tipText = Tip(10812, Text(h->GetVipEndDateText()));
    else if (h->IsBaseVipShortValid())
        plain.tipText = Tip(10813, h->GetDaysLeft());
    else if (h->IsBaseVipLastDay())
        plain.tipText = Tip(10814);
    else
        plain.tipText = Tip(10815);
    m_iconRecords.push_back(std::move(plain));

    // The annual icon does not follow the three memberships; it depends on the annual state alone.
    VipTipIconRecord annual = record(2, h->IsAnnualActive());
    annual.imagePath = Text(vip->GetAnnualIconPath(annual.gray ? 0x42 : 0x102));
    annual.link = Text(h->GetAnnualFeeTipUrl(m_clickSource, m_gameId));
    const int32_t days = h->GetAnnualDaysLeft();
    if (days >= 31)
        annual.tipText = Tip(10816, Text(h->GetYearEndDateText()));
    else if (days >= 1)
        annual.tipText = Tip(10817, days);
    else if (days == 0)
        annual.tipText = Tip(10818);
    else
        annual.tipText = Tip(10819);
    m_iconRecords.push_back(std::move(annual));
}

// The hall's own comparator treats a membership icon as neither smaller nor larger than any other,
// which is no strict weak ordering; sorting only the per-game icons (they come first) and then
// moving the active icons ahead gives the order that comparator means.
void CVipTipUIController::SortIcons(std::vector<VipTipIconRecord>& records) {
    // For example, take games A (order 5, active), B (order 2, gray) and C (order 1, active), then
    // a gray luxury icon and an active base icon. Sorting the games gives C, B, A, and moving the
    // active ones ahead gives C, A, base, B, luxury. Both partitions are stable, so the order
    // within each group is kept.
    const auto items =
        std::stable_partition(records.begin(), records.end(), [](const VipTipIconRecord& r) { return r.kind == 8; });
    std::stable_sort(records.begin(), items,
                     [](const VipTipIconRecord& a, const VipTipIconRecord& b) { return a.orderValue < b.orderValue; });
    std::stable_partition(records.begin(), records.end(), [](const VipTipIconRecord& r) { return !r.gray; });
}

void CVipTipUIController::FillIconBar() {
    if (!m_iconBar) return;
    for (const VipTipIconRecord& r : m_iconRecords)
        (void)m_iconBar->AddIcon(r.name.c_str(), r.imagePath.c_str(), r.tipText.c_str(), r.colour, r.displayValue);
}

void CVipTipUIController::LayOutIconBar() {
    // The frame view is required too, since its window has to grow along with the tip.
    if (!m_iconBox || !m_iconPanel || !m_tipView || !m_frameView) return;
    m_iconBox->Show(1);
    m_tipView->Relayout();
    // The bar's width is set before the panel's, which is the sum of the bar and the two arrows.
    if (m_iconBar) SetLayoutWord(m_iconBarControl, kWidthWord, m_iconBar->GetNeededWidth(kIconBarWidthLimit));
    SetLayoutWord(m_iconPanel, kWidthWord, Extent(m_iconBarControl) + Extent(m_leftArrow) + Extent(m_rightArrow));
    // The tip is only ever widened here: with a tip of 300, a panel of 340 gives a growth of 40,
    // and a panel of 280 gives 0.
    const int32_t growth = std::max(0, Extent(m_iconPanel) - LayoutWord(m_tipView.get(), kWidthWord));
    SetLayoutWord(m_tipView.get(), kWidthWord, LayoutWord(m_tipView.get(), kWidthWord) + growth);
    m_tipView->Relayout();
    RECT rect;
    // The window takes the same growth while its left and top stay, so it extends to the right. If
    // its rectangle cannot be read, it is not resized.
    if (m_frameView->GetViewRect(&rect))
        m_frameView->MoveView(rect.left, rect.top, rect.right - rect.left + growth, rect.bottom - rect.top);
    UpdateArrowButtons();
}

void CVipTipUIController::UpdateArrowButtons() {
    if (!m_iconBar) return;
    // A highest first position of 0 means the icons fit without scrolling, so both arrows are
    // hidden. Whether a visible arrow is enabled is decided in OnScrollPosChanged.
    const bool scrolls = m_iconBar->GetMaxFirstPos() > 0;
    for (KIV::IControl* arrow : {m_leftArrow, m_rightArrow}) {
        if (!arrow) continue;
        if (scrolls)
            arrow->Show(1);
        else
            arrow->Hide(1);
    }
}

void CVipTipUIController::OnArrowClick(KIV::IControl* control) {
    // Both arrows must exist, even though a click concerns just one of them.
    if (!m_iconBar || !m_leftArrow || !m_rightArrow || !control) return;
    // The bar keeps its position within its range; the step is not compared with it here.
    if (control == m_leftArrow) m_iconBar->SetFirstPos(m_iconBar->GetFirstPos() - m_iconBar->GetScrollStep());
    if (control == m_rightArrow) m_iconBar->SetFirstPos(m_iconBar->GetFirstPos() + m_iconBar->GetScrollStep());
}

void CVipTipUIController::OnScrollPosChanged(KIV::IControl* bar, int32_t pos) {
    if (!bar || bar != m_iconBarControl || !m_iconBar) return;
    KIV::IControl* left = FindControl(u"VipTip_IconBarLeftBtn");
    KIV::IControl* right = FindControl(u"VipTip_IconBarRightBtn");
    if (!left || !right) return;
    // With a highest position of 4, position 0 enables the right arrow alone, 2 enables both and 4
    // the left one alone.
    right->Enable(pos < m_iconBar->GetMaxFirstPos() ? 1 : 0);
    left->Enable(pos > 0 ? 1 : 0);
}

void CVipTipUIController::OnIconClick(KIV::IControl* bar, int32_t index) {
    if (!bar || bar != m_iconBarControl || index < 0 || static_cast<size_t>(index) >= m_iconRecords.size()) return;
    const VipTipIconRecord& r = m_iconRecords[static_cast<size_t>(index)];
    // An icon without a tip text or without a link does not react to clicks.
    if (r.tipText.empty() || r.link.empty() || !m_vipHelper) return;
    const std::u16string link = r.link;  // the command may rebuild the records
    (void)m_vipHelper->ExecuteCommand(link.c_str());
}
