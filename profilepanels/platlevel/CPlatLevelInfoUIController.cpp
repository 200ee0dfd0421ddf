/*
 * Draws a player's level into named controls of the host's layout and attaches either a tooltip or
 * a bubble tip to the level button. SetPlatLevel does the drawing: it stores the record, turns the
 * level into digit and icon indexes, sizes the button and box around them, and attaches or updates
 * the tip last. Initialize must come first, since controls are looked up through the host view it
 * stores. The tip code and the click handler work from the record, modes and button kept by the
 * last draw. Two attached flags make later draws update a tip instead of adding another.
 */
#include "profilepanels/platlevel/CPlatLevelInfoUIController.h"

#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "profilepanels/platlevel/PlatLevelLinks.h"

namespace {

// As the record's next-level value this means there is no further level, so the tooltip leaves out
// its second part.
constexpr uint32_t kTopLevel = 0xFFFFFFFF;
constexpr size_t kToolTipUnits = 256;  // 255 and the terminating zero
constexpr int32_t kProvisionalButtonWidth = 200;
constexpr uint32_t kStyleBit = 0x20;
constexpr int32_t kLevelTipKind = 29;

// Layout words: 4 width, 6 and 9 the horizontal paddings, 10 the spacing between children.
int32_t Word(KIV::IControl* control, int index) {
    KIV::LayoutParam param;
    return control && control->GetLayoutParam(&param) ? param.words[index] : 0;
}

int32_t Width(KIV::IControl* control) {
    RECT r;
    return control && control->GetRect(&r) ? RectWidth(r) : 0;
}

// Reads the current parameters first so that paddings and spacing survive the write; does nothing
// when they can't be read.
void SetFixedWidth(KIV::IControl* control, int32_t width) {
    KIV::LayoutParam param;
    if (!control || !control->GetLayoutParam(&param)) return;
    param.SetFixedWidth(width);
    (void)control->SetLayoutParam(param);
}

}  // namespace

CPlatLevelInfoUIController::~CPlatLevelInfoUIController() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CPlatLevelInfoUIController::Initialize(KIV::IControl* hostView, const PlatLevelInfo* record, int32_t tooltipMode,
                                            int32_t detailedText, int32_t clickable, const char16_t* suffix,
                                            int32_t tracking) {
    if (!hostView) return false;
    m_hostView = hostView;
    m_tooltipMode = tooltipMode;
    m_detailedText = detailedText;
    m_clickable = clickable;
    m_tracking = tracking;
    // Null leaves the stored suffix alone, so a later SetPlatLevel may pass null and still find
    // the same controls.
    if (suffix) m_suffix = suffix;
    KIV::IRootView* root = hostView->GetRootView();
    if (!root) return false;
    m_rootViewSubscription.Observe(root);
    return record ? SetPlatLevel(record, tooltipMode, detailedText, clickable, suffix) : true;
}

void CPlatLevelInfoUIController::Uninitialize() {
    m_rootViewSubscription.Reset();
    if (m_levelTip) m_levelTip->Destroy();
    m_buttonSubscription.Reset();
    m_levelButton.reset();
}

bool CPlatLevelInfoUIController::SetPlatLevel(const PlatLevelInfo* record, int32_t tooltipMode, int32_t detailedText,
                                              int32_t clickable, const char16_t* suffix) {
    if (!m_hostView || !record) return false;
    // Returns before anything is stored, so a record passed while the host is hidden has to be
    // passed again once it is visible.
    if (!m_hostView->IsVisible()) return true;
    m_tooltipMode = tooltipMode;
    m_detailedText = detailedText;
    m_clickable = clickable;
    if (suffix) m_suffix = suffix;
    m_record = *record;

    KIV::IControl* box = FindView(u"Box_PlatLevel");
    if (!box) return false;
    const uint32_t level = m_record.Get<PlatLevelInfo::Level>();
    // Level 0 hides the whole box, and the relayout lets the host rearrange without it.
    if (level == 0) {
        box->Hide(0);
        m_hostView->Relayout();
        m_hostView->Invalidate();
        return true;
    }
    box->Show(0);

    KIV::IControl* button = FindView(u"Btn_PlatLevel");
    auto* check = button ? button->GetInterface<KIV::ICheckImageBtn>() : nullptr;
    if (!check) return false;
    if (clickable) {
        // Redraws are frequent, so the button is observed again only if it isn't the one already
        // observed.
        if (!m_buttonSubscription.IsObserving(button)) m_buttonSubscription.Observe(button);
    } else {
        m_buttonSubscription.Reset();
    }
    check->SetClickable(clickable);
    // The bubble and the tooltip hold the button by counted reference, as the hall hands it out.
    KIV::IRootView* root = m_hostView->GetRootView();
    m_levelButton = root ? root->FindControlRef(button->GetName()) : nullptr;
    // The search by name runs over the whole root view and may hit a control of the same name
    // outside this host. The reference is then dropped, and both attach methods do nothing without
    // it.
    if (m_levelButton.get() != button) m_levelButton.reset();

    // Room for any content first, then the button fits what it shows.
    SetFixedWidth(button, kProvisionalButtonWidth);
    m_hostView->Relayout();
    int32_t width = 0;
    // ShowImages adds to width. With digits 30 wide, icons 50, spacing 4 and button paddings of 5
    // each, the button becomes 30 + 54 + 10 = 94; box paddings of 2 each make the box 98.
    ShowImages(u"MultiImg_PlatLevel", DigitIndexes(level), 0, width);
    ShowImages(u"MultiImg_DecomposedIcon", IconIndexes(level), Word(button, 10), width);
    width += Word(button, 6) + Word(button, 9);
    SetFixedWidth(button, width);
    SetFixedWidth(box, Word(box, 6) + Word(box, 9) + width);
    m_hostView->Relayout();
    m_hostView->Invalidate();

    // Comes after the final relayout because the level tip is placed from the button's rectangle.
    // Modes other than 0 and 1 attach nothing.
    if (m_tooltipMode == 1)
        AttachOrUpdateToolTip();
    else if (m_tooltipMode == 0)
        AttachOrMoveLevelTip();
    return true;
}

// --- Digits and icons ------------------------------------------------------------------------------

std::vector<int32_t> CPlatLevelInfoUIController::DigitIndexes(uint32_t level, size_t room) {
    std::vector<int32_t> digits;
    do {
        digits.insert(digits.begin(), static_cast<int32_t>(level % 10));
        level /= 10;
    } while (level);
    if (digits.size() > room) digits.clear();
    return digits;
}

// Splits the level greedily into weights 64, 16, 4 and 1 for icons 3 to 0. Level 86 is 64 + 16 + 4
// + 1 + 1, giving 3, 2, 1, 0, 0. Icon 3 has no larger weight above it and can repeat more than
// three times.
std::vector<int32_t> CPlatLevelInfoUIController::IconIndexes(uint32_t level) {
    std::vector<int32_t> icons;
    uint32_t rest = level;
    for (int32_t icon = 3; icon >= 0; --icon) {
        const uint32_t weight = 1u << (2 * icon);
        for (uint32_t n = rest / weight; n > 0; --n) {
            // Reached only when another icon is still due, so a level needing exactly kMaxIcons
            // icons gets no closing icon.
            if (icons.size() == kMaxIcons) {
                icons.push_back(kClosingIcon);
                return icons;
            }
            icons.push_back(icon);
        }
        rest %= weight;
    }
    return icons;
}

void CPlatLevelInfoUIController::ShowImages(const char16_t* name, const std::vector<int32_t>& indexes, int32_t spacing,
                                            int32_t& width) {
    KIV::IControl* control = FindView(name);
    if (!control) return;  // left out of the width
    if (auto* images = control->GetInterface<KIV::IMultiImage>(); images && !indexes.empty())
        (void)images->SetImageIndexes(indexes.data(), static_cast<int32_t>(indexes.size()));
    width += spacing + Width(control);
}

// --- Tooltip and level tip -------------------------------------------------------------------------

std::u16string CPlatLevelInfoUIController::ToolTipText(const PlatLevelInfo& record, bool detailed) {
    const uint32_t experience = record.Get<PlatLevelInfo::Experience>();
    const uint32_t level = record.Get<PlatLevelInfo::Level>();
    const uint32_t next = record.Get<PlatLevelInfo::NextLevel>();
    char16_t text[kToolTipUnits] = {};
    if (!detailed) {
        (void)FormatResourceString(text, kLevelTextId, kToolTipUnits, level);
        return text;
    }
    const int32_t length = FormatResourceString(text, kExperienceTextId, kToolTipUnits, experience);
    // The second text is appended at length, so a failed first format (negative) or a full buffer
    // skips it.
    if (next != kTopLevel && length >= 0 && static_cast<size_t>(length) + 1 < kToolTipUnits) {
        // Both values are unsigned; without the comparison, experience beyond the threshold would
        // wrap to a huge number.
        const uint32_t left = next > experience ? next - experience : 0;
        (void)FormatResourceString(text + length, kToNextTextId, kToolTipUnits - static_cast<size_t>(length), left,
                                   level + 1);
    }
    return text;
}

KIV::ITipHost* CPlatLevelInfoUIController::TipHost() {
    KIV::IRootView* root = m_hostView ? m_hostView->GetRootView() : nullptr;
    auto* provider = root ? dynamic_cast<KIV::ITipHostProvider*>(root) : nullptr;
    return provider ? provider->GetTipHost() : nullptr;
}

void CPlatLevelInfoUIController::AttachOrUpdateToolTip() {
    KIV::ITipHost* host = TipHost();
    KIV::IItemPropertyService* properties = host ? host->GetItemPropertyService() : nullptr;
    if (!m_hostView || !properties || !m_levelButton) return;
    const std::u16string text = ToolTipText(m_record, m_detailedText != 0);
    if (m_toolTipAttached) {
        (void)properties->SetItemText(m_levelButton.get(), text.c_str());
        return;
    }
    KIV::UIItemProperty property;
    properties->InitItemProperty(&property);
    // The XOR flips one bit of the style that InitItemProperty filled in, so it must follow that
    // call.
    property.Set<KIV::UIItemProperty::Style>(property.Get<KIV::UIItemProperty::Style>() ^ kStyleBit);
    property.Set<KIV::UIItemProperty::Kind>(KIV::UIItemProperty::kToolTipKind);
    property.SetText<KIV::UIItemProperty::Text>(text);
    (void)properties->SetItemProperty(m_levelButton.get(), property);
    m_toolTipAttached = true;
}

void CPlatLevelInfoUIController::AttachOrMoveLevelTip() {
    KIV::IRootView* root = m_hostView ? m_hostView->GetRootView() : nullptr;
    if (!root || !m_levelButton) return;
    if (!m_levelTip) {
        m_levelTip = CreateSharedObject<IPlatLevelTipUIController>(kModuleName, kPlatLevelTipUIControllerClassId);
        // Create also writes the root view to m_tipView, which the bubble needs below, and fills
        // the tip from the record.
        if (m_levelTip) (void)m_levelTip->Create(m_tipView, root->GetHWND(), &m_record, m_tracking);
    }
    if (!m_levelTip) return;
    KIV::ITipHost* host = TipHost();
    KIV::IBubbleTipManager* bubbles = host ? host->GetBubbleTipManager() : nullptr;
    if (!bubbles) return;
    RECT r;
    if (!m_levelButton->GetRect(&r)) r = RECT{};
    // A button at left 100, top 50 puts the tip at 97, 71.
    const int32_t x = r.left - 3, y = r.top + 21;
    if (m_bubbleAttached) {
        (void)bubbles->MoveTipFor(x, y, m_levelButton);
        (void)m_levelTip->SetLevelInfo(&m_record);
        return;
    }
    KIV::BubbleTipInfo info;
    bubbles->InitTipInfo(&info);
    info.Set<KIV::BubbleTipInfo::Version>(kLevelTipKind);
    info.Set<KIV::BubbleTipInfo::Word544>(1);
    info.Set<KIV::BubbleTipInfo::Word548>(20);
    info.Set<KIV::BubbleTipInfo::Word584>(0);
    info.Set<KIV::BubbleTipInfo::PointX>(x);
    info.Set<KIV::BubbleTipInfo::PointY>(y);
    info.rootView = m_tipView;
    info.Set<KIV::BubbleTipInfo::BubbleId>(platlevel::kLevelTipBubbleId);
    (void)bubbles->ShowTipFor(m_levelButton, info);
    m_bubbleAttached = true;
}

// --- Events ----------------------------------------------------------------------------------------

KIV::IControl* CPlatLevelInfoUIController::FindView(const char16_t* name) {
    if (!m_hostView) return nullptr;
    const std::u16string full = name + m_suffix;
    return m_hostView->FindChild(full.c_str());
}

void CPlatLevelInfoUIController::OnHostWindowLeave() {
    // Moving from the host into the tip also leaves the host window; the tip stays then, so its
    // links can be reached.
    if (m_levelTip && !m_levelTip->IsMouseOver()) m_levelTip->Hide();
}

void CPlatLevelInfoUIController::OnButtonClick(KIV::IControl* control) {
    // The button is looked up afresh by name, so clicks from other controls are ignored.
    if (!control || control != FindView(u"Btn_PlatLevel") || !m_clickable) return;
    auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId);
    if (!store) return;
    const std::u16string command = platlevel::MyLevelCommand(store, m_tracking == 1 ? kButtonTag : platlevel::kHallTag);
    if (auto* executor = GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId))
        (void)executor->Execute(command.c_str(), 1, 0, 0);
}
