/*
 * Shows the annual-fee tip on one of two roads: hung under a hall control, or placed at a point a
 * game gives. A show loads the content view, fills it from the VIP helper and hands a bubble
 * record to the tip manager; a game tip already up is only moved and activated. Initialize has to
 * succeed first, because it stores the manager, paths and helper the rest works with. Filling must
 * come before a game tip's point is worked out, since it may change the width the point depends
 * on. Clicks come back through the sink and are told apart by the link pointers borrowed from the
 * view.
 */
#include "profilepanels/viptip/CAnnualFeeTipUIController.h"

#include <algorithm>

#include "core/ui/LayoutWords.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/sdk/IRootViewLoader.h"
#include "profilepanels/viptip/BubbleTipParts.h"

using layout::kRightPaddingWord;
using layout::kSpacingWord;
using layout::kWidthWord;
using layout::LayoutWord;
using layout::SetLayoutWord;

namespace {

constexpr size_t kNumberUnits = 10;  // a shown number has fewer characters
constexpr const char16_t* kDayPlaceholder = u"#DAY#";
constexpr const char16_t* kMonthPlaceholder = u"#MONTH#";
constexpr const char16_t* kOpenLinkName = u"Hyperlink_OpenAnnualfee";
constexpr const char16_t* kPrivilegeLinkName = u"Hyperlink_AnnualFeePrivilege";
constexpr const char16_t* kRenewLinkName = u"Hyperlink_RenewAnnualfee";
// A game gives the point its tip hangs from: the tip ends this far right of it, where the frame's
// tail sits, and starts this far below it (the annual-fee frame is not the VIP tip's).
constexpr int32_t kGameTipRightOfPoint = 75;
constexpr int32_t kGameTipBelowPoint = 10;

bool HasText(const char16_t* text) { return text && *text; }

}  // namespace

// Members go in reverse order of declaration: the subscriptions first, then the views, the sink
// last.
CAnnualFeeTipUIController::~CAnnualFeeTipUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

int32_t CAnnualFeeTipUIController::Initialize(KIV::IBubbleTipManager* manager, const char16_t* frameLayoutPath,
                                              const char16_t* tipLayoutPath, int32_t clickSource) {
    // Only -1, the field's initial value, is refused as a click source; 0 is accepted. A refusal
    // here leaves the fields as they were.
    if (!manager || !frameLayoutPath || !tipLayoutPath || clickSource == -1) return 0;
    m_bubbleTips = manager;
    m_frameLayoutPath = frameLayoutPath;
    m_tipLayoutPath = tipLayoutPath;
    m_clickSource = clickSource;
    // The helper is fetched once and kept as a bare pointer, so it has to outlive its use here.
    IIdentoManager* idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    m_vipHelper = idento ? idento->GetSelfVipInfoHelper() : nullptr;
    return m_vipHelper ? 1 : 0;
}

void CAnnualFeeTipUIController::Uninitialize() {
    // The manager is cleared at the end, so a second call stops here.
    if (!m_bubbleTips) return;
    // A tip under a control is known by its anchor, a game tip by the id ShowTip gave.
    if (m_anchor) (void)m_bubbleTips->HideTipFor(m_anchor);
    if (m_gameTipId != -1) (void)m_bubbleTips->CloseTip(m_gameTipId);
    m_gameTipId = -1;
    m_anchor.reset();  // a hidden tip is not moved by a later Reposition
    m_frameView.reset();
    m_bubbleTips = nullptr;
}

int32_t CAnnualFeeTipUIController::ShowUnder(boost::shared_ptr<KIV::IControl> anchor) {
    if (!anchor || !m_bubbleTips) return 0;
    // Stored before the point is worked out, because AnchorPoint reads m_anchor and not the
    // argument.
    m_anchor = anchor;
    // The view is loaded anew on each call, so boxes and links shown for an earlier state start
    // again as the layout has them.
    if (!LoadTipView()) return 0;
    FillTip();
    int32_t x = 0, y = 0;
    (void)AnchorPoint(x, y);
    KIV::BubbleTipInfo info = MakeTipInfo(x, y);
    info.SetText<KIV::BubbleTipInfo::LayoutPath>(m_frameLayoutPath);  // the frame goes by its path here
    info.Set<KIV::BubbleTipInfo::Word584>(0);
    (void)m_bubbleTips->ShowTipFor(anchor, info);
    return 1;
}

void CAnnualFeeTipUIController::Reposition() {
    int32_t x = 0, y = 0;
    // Serves the road under a control; a game tip is moved by another ShowAt. An anchor without a
    // rectangle leaves the tip where it is.
    if (!m_anchor || !m_bubbleTips || !AnchorPoint(x, y)) return;
    (void)m_bubbleTips->MoveTipFor(x, y, m_anchor);
}

int32_t CAnnualFeeTipUIController::ShowAt(int32_t x, int32_t y, int32_t gameId) {
    if (!m_bubbleTips) return 0;
    if (m_vipHelper && m_vipHelper->IsNeverAnnual()) {
        LogError(u"Not AnnualFee, Game Request Error!");
        return 0;
    }
    // Stored before the branch for a tip already up, so its links carry the new game's id from the
    // next click on.
    m_gameId = gameId;
    // The width is read when px is called, not here, because FillTip may change it. With x 500 and
    // a filled width of 228 the tip starts at 500 + 75 - 228 = 347; the width before filling would
    // put it elsewhere.
    const auto px = [&] { return x + kGameTipRightOfPoint - LayoutWord(m_tipView.get(), kWidthWord); };
    const int32_t py = y + kGameTipBelowPoint;
    // An id other than -1 means a game tip was shown and not yet closed by Uninitialize. Nothing
    // is reloaded or refilled, so its text stays as first filled.
    if (m_gameTipId != -1) {
        (void)m_bubbleTips->MoveTip(px(), py, m_gameTipId);
        (void)m_bubbleTips->ActivateTip(m_gameTipId);
        if (m_frameView) m_frameView->UpdateLayout();
        return 1;
    }
    (void)LoadFrameView();
    // A frame that does not load does not stop the tip, but missing content does. The id is then
    // still -1, so the next call tries the whole road again.
    if (!LoadTipView()) return 0;
    FillTip();
    KIV::BubbleTipInfo info = MakeTipInfo(px(), py);
    info.rootView = m_frameView;
    info.Set<KIV::BubbleTipInfo::Word568>(1);
    m_gameTipId = m_bubbleTips->ShowTip(info);
    (void)m_bubbleTips->ActivateTip(m_gameTipId);
    if (m_frameView) m_frameView->UpdateLayout();
    return 1;
}

int32_t CAnnualFeeTipUIController::ShowTipView(int32_t flag) {
    // Reaches only the game tip, since the one under a control has no id here.
    if (m_bubbleTips) (void)m_bubbleTips->SetTipVisible(m_gameTipId, flag);
    return 1;
}

// --- Views -----------------------------------------------------------------------------------------

KIV::IControl* CAnnualFeeTipUIController::FindControl(const char16_t* name) {
    if (!m_tipView) return nullptr;
    // The view itself is asked first, its root second. The pointer is borrowed and lasts only as
    // long as the view; null means the layout lacks the part.
    if (KIV::IControl* found = m_tipView->FindChild(name)) return found;
    KIV::IRootView* root = m_tipView->GetRootView();
    return root ? root->FindControl(name) : nullptr;
}

// The links of an old tip view go with it: nothing borrowed from it may stay.
void CAnnualFeeTipUIController::DropTipView() {
    // Reset works on controls the view still keeps alive, so the view is released last.
    m_subscribed.Reset();
    m_openLink = m_privilegeLink = m_renewLink = nullptr;
    m_tipView.reset();
}

bool CAnnualFeeTipUIController::LoadTipView() {
    // Dropping first means a failed load leaves no view at all, not the old one with outdated
    // text.
    DropTipView();
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    boost::shared_ptr<KIV::IControl> view;
    if (loader->LoadSubView(m_tipLayoutPath.c_str(), nullptr, view, 1, kTipViewName, nullptr) != 1) return false;
    m_tipView = view;
    return m_tipView != nullptr;
}

bool CAnnualFeeTipUIController::LoadFrameView() {
    auto* loader = GetGlobalObject<KIV::IRootViewLoader>(KIV::kRootViewLoaderId);
    if (!loader) return false;
    boost::shared_ptr<KIV::IRootView> view = loader->LoadRootView(m_frameLayoutPath.c_str(), nullptr, 0, 0);
    if (!view) return false;
    (void)view->CreateViewWindow(nullptr);
    // Set only after success: a failed load keeps any earlier frame.
    m_frameView = view;
    return true;
}

bool CAnnualFeeTipUIController::AnchorPoint(int32_t& x, int32_t& y) { return viptip::PointUnder(m_anchor.get(), x, y); }

KIV::BubbleTipInfo CAnnualFeeTipUIController::MakeTipInfo(int32_t x, int32_t y) {
    // Dereferences the manager, so callers check m_bubbleTips first, as both show methods do.
    return viptip::MakeTipInfo(*m_bubbleTips, m_tipView, x, y);
}

// --- Filling ---------------------------------------------------------------------------------------

void CAnnualFeeTipUIController::FillTip() {
    // The steps below use the helper unchecked and rely on this test.
    if (!m_tipView || !m_vipHelper) return;
    FillValidity();
    SetUpLinks();
}

std::u16string CAnnualFeeTipUIController::NumberToText(int32_t number) {
    std::u16string text = crt::Format(u"%d", number);
    // The sign counts too: the shown range runs from -99999999 to 999999999.
    return text.size() < kNumberUnits ? text : std::u16string();
}

std::u16string CAnnualFeeTipUIController::ReplaceFirst(const std::u16string& text, const std::u16string& placeholder,
                                                       const std::u16string& replacement, size_t capacity) {
    // An empty placeholder would be found at position 0 and put the replacement in front of the
    // text.
    if (placeholder.empty() || capacity == 0) return {};
    // Signed, because a placeholder longer than the text gives a negative sum: 3 - 7 + 1 = -3,
    // which unsigned arithmetic would turn into a huge length. The sum is taken whether or not the
    // placeholder occurs.
    const int64_t length = static_cast<int64_t>(text.size()) - static_cast<int64_t>(placeholder.size()) +
                           static_cast<int64_t>(replacement.size());
    if (length >= static_cast<int64_t>(capacity)) return {};
    const size_t at = text.find(placeholder);
    if (at != std::u16string::npos) return text.substr(0, at) + replacement + text.substr(at + placeholder.size());
    // Without the placeholder the template itself must fit; the copy logs when it does not.
    std::vector<char16_t> buffer(capacity, u'\0');
    if (!SafeCopy(buffer.data(), capacity, text.c_str())) return {};
    return buffer.data();
}

void CAnnualFeeTipUIController::FillTemplate(const char16_t* labelName, bool withDays, size_t capacity) {
    KIV::IControl* label = FindControl(labelName);
    if (!label || !HasText(label->GetText())) return;
    std::u16string text = label->GetText();
    // An empty result here stays empty through the month step. A number too long to show arrives
    // as empty text, so its placeholder vanishes and the words around it stay.
    if (withDays) text = ReplaceFirst(text, kDayPlaceholder, NumberToText(m_vipHelper->GetAnnualDaysLeft()), capacity);
    text = ReplaceFirst(text, kMonthPlaceholder, NumberToText(m_vipHelper->GetAnnualMonths()), capacity);
    label->SetText(text.c_str());  // a result that did not fit leaves the label empty, never cut
}

void CAnnualFeeTipUIController::FillValidity() {
    ISelfVipInfoHelper* h = m_vipHelper;
    KIV::IControl* box = nullptr;
    auto showBox = [&](const char16_t* name) {
        box = FindControl(name);
        if (box) box->Show(1);
        return box != nullptr;
    };
    // The first true state wins, so the order decides when several are true. Only the chosen box
    // is shown and none is hidden, which relies on a freshly loaded view.
    if (h->IsAnnualLongValid()) {
        if (!showBox(u"Box_AnnualFeeValid")) return;
        const char16_t* end = h->GetYearEndDateText();
        if (HasText(end))
            if (KIV::IControl* value = FindControl(u"Staice_AnnualFee_ExpirationTime_Num")) value->SetText(end);
    } else if (h->IsAnnualShortValid()) {
        if (!showBox(u"Box_AnnualFeeValid_62Days")) return;
        FillTemplate(u"RichLabel_AnnualFee_Valid", true, kDayTemplateUnits);
    } else if (h->IsAnnualLastDay()) {
        if (!showBox(u"Box_AnnualFeeValid_Today")) return;
        FillTemplate(u"RichLabel_AnnualFeeExpire_Today", false, kMonthTemplateUnits);
    } else if (h->IsAnnualRecentlyExpired()) {
        if (!showBox(u"Box_AnnualFeeExpired_31Days")) return;
        FillTemplate(u"RichLabel_AnnualFee_Expired_31Day", false, kMonthTemplateUnits);
    } else {
        return;
    }
    KIV::IControl* mainInfo = FindControl(u"Box_AnnualFee_MainInfo");
    if (!mainInfo) return;
    // For a box 196 wide with right padding 8 and spacing 4 this gives 208. The view gets the same
    // width as the main box, and ShowAt subtracts it to find the tip's left edge.
    const int32_t width =
        LayoutWord(box, kWidthWord) + LayoutWord(box, kRightPaddingWord) + LayoutWord(box, kSpacingWord);
    SetLayoutWord(mainInfo, kWidthWord, width);
    SetLayoutWord(m_tipView.get(), kWidthWord, width);
}

void CAnnualFeeTipUIController::SetUpLinks() {
    ISelfVipInfoHelper* h = m_vipHelper;
    if (KIV::IControl* privilege = FindControl(kPrivilegeLinkName)) {
        (void)m_subscribed.Add(privilege, &m_hyperLinkSink);
        m_privilegeLink = privilege;
    }
    // An active fee without a renew link in the layout ends the method, so the open link stays
    // untouched even if the fee also counts as recently expired.
    if (h->IsAnnualActive()) {
        KIV::IControl* renew = FindControl(kRenewLinkName);
        if (!renew) return;
        renew->Show(1);
        (void)m_subscribed.Add(renew, &m_hyperLinkSink);
        m_renewLink = renew;
    }
    if (h->IsAnnualRecentlyExpired()) {
        if (KIV::IControl* open = FindControl(kOpenLinkName)) {
            open->Show(1);
            (void)m_subscribed.Add(open, &m_hyperLinkSink);
            m_openLink = open;
        }
    }
}

void CAnnualFeeTipUIController::OnLinkClick(KIV::IControl* control) {
    ISelfVipInfoHelper* h = m_vipHelper;
    if (!control || !h) return;
    const char16_t* link = nullptr;
    // A link that was not set up is null and cannot match, as control was checked above. The
    // address is asked for at the click, with the game id of that moment.
    if (control == m_openLink)
        link = h->GetOpenYearTipUrl(m_clickSource, m_gameId);
    else if (control == m_privilegeLink)
        link = h->GetAnnualFeeTipUrl(m_clickSource, m_gameId);
    else if (control == m_renewLink)
        link = h->GetRenewYearTipUrl(m_clickSource, m_gameId);
    if (!HasText(link)) return;
    const std::u16string command = link;  // the helper's text lives only until its next answer
    (void)h->ExecuteCommand(command.c_str());
}
