#include "socialui/panel/CSNSGameListTips.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiPlus.h"
#include "platform/kernel32/ModuleRegistry.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IUIObjectFactory.h"
#include "platform/user32/WindowTimers.h"
#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSCrossQuery.h"
#include "social/interfaces/ISNSPlaymate.h"
#include "social/interfaces/ISNSRelationshipManager.h"

namespace {

constexpr uint32_t kSocialStyleId = 3;
constexpr uint32_t kPopupStyle = 0x80000000u;
constexpr uint32_t kChildStyle = 0x50000000u;
constexpr uint32_t kToolLayeredStyle = 0x80080u;
constexpr COLORREF kBackground = 0xF9E0BE;
constexpr COLORREF kColourKey = 0xFF00FF;
constexpr uint8_t kAlpha = 229;
constexpr COLORREF kLinkColour = 0xCE4B00;
constexpr uint32_t kTitleTextId = 503;
constexpr uint32_t kTitleId = 100;
// The rows: 18 pixels apart from y 30, at x 12; the height adds 35 for the title and the border.
constexpr int32_t kRowLeft = 12, kRowTop = 30, kRowStep = 18, kHeightExtra = 35;
constexpr int32_t kWidthExtra = 10, kMinimumWidth = 108;
constexpr int32_t kCursorOffsetX = 15, kCursorOffsetY = 10;
constexpr size_t kTextUnits = 1024;

// The nine border parts: top row (kind 0x11), middle (0x13), bottom (0x12).
struct BorderRow {
    uint32_t row;
    const char16_t* left;
    const char16_t* middle;
    const char16_t* right;
};
constexpr BorderRow kBorder[] = {
    {0x11, u"SNS\\tip\\TipTL.bmp", u"SNS\\tip\\TipTM.bmp", u"SNS\\tip\\TipTR.bmp"},
    {0x13, u"SNS\\tip\\TipML.bmp", u"SNS\\tip\\TipMM.bmp", u"SNS\\tip\\TipMR.bmp"},
    {0x12, u"SNS\\tip\\TipBL.bmp", u"SNS\\tip\\TipBM.bmp", u"SNS\\tip\\TipBR.bmp"},
};

GameStatusDetail EntryAt(const GameStatusDetailList& list, int32_t i) {
    GameStatusDetail entry;
    std::memcpy(entry.data(),
                list.data() + GameStatusDetailList::Details::kOffset + size_t(i) * GameStatusDetail::kSize,
                GameStatusDetail::kSize);
    return entry;
}

bool Inside(const RECT& rect, const POINT& point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

CSNSGameListTips::CSNSGameListTips() = default;
CSNSGameListTips::~CSNSGameListTips() = default;

bool CSNSGameListTips::Initialize(ISkinDlg* parent, ISNSCrossQuery* crossQuery) {
    if (!parent || !crossQuery) {
        LogError(u"SNSGameListTips::Initialize without parent or cross query\n");
        return false;
    }
    m_parent = parent;
    m_crossQuery = crossQuery;
    (void)m_crossEvents.Observe(crossQuery);
    (void)GetFont();
    (void)GetUnderlineFont();
    m_created = CreateTipWindow() && CreateControls();
    if (auto* directory = GetGlobalObject<IDirTreeModel>(IDirTreeModel::kGlobalId))
        (void)m_dirEvents.Observe(directory);
    // The panel works on without its tip.
    return true;
}

bool CSNSGameListTips::CreateTipWindow() {
    IHostContext* context = HostContext();
    IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
    IObject* made = factory ? factory->CreateUIObject(ObjectPart(), kBantryModuleName, kSkinWndClassId) : nullptr;
    auto* window = dynamic_cast<ISkinWnd*>(made);
    if (!window) {
        if (made) factory->ReleaseUIObject(made, 0);
        LogError(u"SNSGameListTips::Initialize the tip window could not be made\n");
        return false;
    }
    m_window.Hold(context, window);
    if (window->CreateWindowEx(kPopupStyle, RECT{0, 0, 200, 150}, m_parent->GetHWND(), 0) != 1) {
        LogError(u"SNSGameListTips::Initialize the tip window could not be created\n");
        return false;
    }
    (void)m_window.RegisterStyle(0, kSocialStyleId, 0);
    window->AddExtendedStyle(kToolLayeredStyle);
    (void)m_window.Listen();
    window->SetBackgroundColour(kBackground);
    for (const BorderRow& row : kBorder)
        window->SetSkinRow(row.row, LoadSkinBitmap(row.left, kColourKey), LoadSkinBitmap(row.middle, kColourKey),
                           LoadSkinBitmap(row.right, kColourKey), 0, kColourKey, 0);
    // Looked up by name, as on systems without the export.
    using Function = win::SetLayeredWindowAttributesFunction;
    if (auto function = reinterpret_cast<Function>(
            win::GetProcAddress(win::GetModuleHandleW(u"USER32.dll"), "SetLayeredWindowAttributes")))
        (void)function(window->GetHWND(), 0, kAlpha, win::LWA_ALPHA);
    return true;
}

bool CSNSGameListTips::CreateControls() {
    IHostContext* context = HostContext();
    IUIObjectFactory* factory = context ? context->GetUIObjectFactory() : nullptr;
    if (!factory) return false;
    const HWND window = m_window->GetHWND();
    auto makeLabel = [&](StyledSkinControl<ISkinStatic>& holder, const RECT& rect, uint32_t id, const char16_t* text) {
        IObject* made = factory->CreateUIObject(ObjectPart(), kBantryModuleName, kSkinStaticClassId);
        auto* label = dynamic_cast<ISkinStatic*>(made);
        if (!label) {
            if (made) factory->ReleaseUIObject(made, 0);
            return false;
        }
        holder.Hold(context, label);
        if (label->CreateWindowEx(kChildStyle, rect, window, id) != 1) return false;
        (void)holder.RegisterStyle(0, kSocialStyleId, 0);
        label->SetWindowText(text);
        label->SetLabelValues22(9, 2);
        label->SetTextColours(0, 0xFEF1DE, 1);
        label->SetFont(GetFont());
        (void)label->ShowWindow(win::SW_SHOW);
        return true;
    };
    if (!makeLabel(m_title, RECT{12, 12, 100, 30}, kTitleId, framework_detail::ResourceText(kTitleTextId).c_str()))
        return false;
    RECT rect{12, 12, 100, 30};
    for (size_t i = 0; i < kRows; ++i) {
        rect.top += kRowStep, rect.bottom += kRowStep;
        IObject* made = factory->CreateUIObject(ObjectPart(), kBantryModuleName, kSkinHyperLinkClassId);
        auto* link = dynamic_cast<ISkinHyperLink*>(made);
        if (!link) {
            if (made) factory->ReleaseUIObject(made, 0);
            return false;
        }
        m_links[i].Hold(context, link);
        if (link->CreateWindowEx(kChildStyle, rect, window, static_cast<uint32_t>(i)) != 1) return false;
        link->SetLinkValues23(1, 0);
        (void)m_links[i].Listen();
        link->SetLinkColours(kLinkColour, kLinkColour, kLinkColour);
        link->SetFont(GetUnderlineFont());
        link->SetWindowText(u"");
        (void)link->ShowWindow(win::SW_SHOW);
        if (!makeLabel(m_labels[i], rect, static_cast<uint32_t>(i), u"")) return false;
    }
    return true;
}

int32_t CSNSGameListTips::FetchList() {
    ISNSRelationshipManager* relationships = m_crossQuery ? m_crossQuery->GetRelationshipManager() : nullptr;
    ISNSPlaymate* playmate = relationships ? relationships->FindPlaymate(m_uin) : nullptr;
    m_list = GameStatusDetailList();
    m_count = 0;
    if (!playmate || !playmate->GetGameStatusDetailList(&m_list)) return 0;
    // The record holds ten entries; a larger count reads no further.
    m_count = std::clamp<int32_t>(static_cast<int16_t>(m_list.Get<GameStatusDetailList::Count>()), 0, kRows);
    return m_count;
}

void CSNSGameListTips::LayOutRows() {
    if (!m_created) return;
    for (size_t i = 0; i < kRows; ++i) {
        m_links[i]->SetWindowText(u"");
        m_labels[i]->SetWindowText(u"");
    }
    int32_t top = kRowTop;
    int32_t shown = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(kRows); ++i) {
        ISkinHyperLink* link = m_links[size_t(i)].get();
        // Links past the count would still join their old game: they go too.
        if (i >= m_count) {
            (void)link->ShowWindow(0);
            continue;
        }
        const GameStatusDetail entry = EntryAt(m_list, i);
        std::u16string text = entry.GetText<GameStatusDetail::PlaceText>();
        if (text.empty()) text = entry.GetText<GameStatusDetail::GameName>();
        if (text.empty()) {
            (void)link->ShowWindow(0);
            continue;
        }
        const std::u16string status = entry.GetText<GameStatusDetail::StateText>();
        char16_t line[kTextUnits] = {};
        if (!status.empty())
            (void)SmartStringFormat(line, kTextUnits, 1, u"%s(%s)", text.c_str(), status.c_str());
        else
            (void)SmartStringFormat(line, kTextUnits, 1, u"%s", text.c_str());
        link->SetWindowText(line);
        (void)link->ShowWindow(win::SW_SHOW);
        RECT rect{};
        (void)link->GetWindowRect(&rect);
        (void)link->MoveWindow(kRowLeft, top, RectWidth(rect), RectHeight(rect));
        top += kRowStep;
        ++shown;
    }
    m_contentHeight = shown ? kRowStep * shown + kHeightExtra : 0;
}

int32_t CSNSGameListTips::ContentWidth() {
    int32_t widest = 0;
    HFONT font = GetFont();
    for (int32_t i = 0; i < m_count; ++i) {
        const GameStatusDetail entry = EntryAt(m_list, i);
        const std::u16string status = entry.GetText<GameStatusDetail::StateText>();
        for (const std::u16string& text :
             {entry.GetText<GameStatusDetail::GameName>(), entry.GetText<GameStatusDetail::PlaceText>()}) {
            char16_t line[kTextUnits] = {};
            (void)SmartStringFormat(line, kTextUnits, 1, u"%s(%s)", text.c_str(), status.c_str());
            widest = std::max(widest, gdiplus::MeasureStringWidth(line, font));
        }
    }
    return widest ? std::max(widest + kWidthExtra, kMinimumWidth) : 0;
}

void CSNSGameListTips::FetchAndLayOut(bool resize) {
    (void)FetchList();
    LayOutRows();
    if (!resize || !m_window || !m_window->IsWindowVisible()) return;
    RECT rect{};
    (void)m_window->GetWindowRect(&rect);
    (void)m_window->MoveWindow(rect.left, rect.top, ContentWidth(), m_contentHeight);
}

HWND CSNSGameListTips::TipWindow() const { return m_window ? m_window->GetHWND() : nullptr; }

void CSNSGameListTips::HideNow() {
    m_state = kHidden;
    if (m_window) (void)m_window->ShowWindow(0);
}

void CSNSGameListTips::ShowTips(ISNSPlaymate* playmate, int32_t x, int32_t y) {
    if (!playmate) return;
    if (m_state == kHidePending) (void)win::KillTimer(TipWindow(), kHideTimer);
    const uint32_t uin = playmate->GetUin();
    if (uin == m_uin && (m_state == kShowPending || m_state == kShown)) return;
    if (!m_window) return;
    m_x = x, m_y = y;
    HideNow();
    // Always fresh: the answer lays the rows out again.
    if (m_crossQuery) m_crossQuery->GetGameStatusList(uin);
    m_state = kShowPending;
    (void)win::SetTimer(TipWindow(), kShowTimer, kTimerPeriod);
    m_uin = uin;
}

void CSNSGameListTips::HideTips() {
    if (m_state != kShowPending && m_state != kShown) return;
    if (m_state == kShowPending) (void)win::KillTimer(TipWindow(), kShowTimer);
    m_state = kHidePending;
    (void)win::SetTimer(TipWindow(), kHideTimer, kTimerPeriod);
}

void CSNSGameListTips::Show() {
    m_state = kShown;
    POINT cursor{};
    RECT dialog{};
    (void)win::GetCursorPos(&cursor);
    if (!m_parent || !win::GetWindowRect(m_parent->GetHWND(), &dialog) || !Inside(dialog, cursor)) return;
    FetchAndLayOut(false);
    (void)m_window->MoveWindow(cursor.x + kCursorOffsetX, cursor.y + kCursorOffsetY, ContentWidth(), m_contentHeight);
    (void)m_window->ShowWindow(win::SW_SHOW);
}

void CSNSGameListTips::OnMouseMove() {
    if (m_state == kHidePending) (void)win::KillTimer(TipWindow(), kHideTimer);
    m_state = kShown;
}

void CSNSGameListTips::OnMouseLeave() {
    POINT cursor{};
    RECT client{};
    (void)win::GetCursorPos(&cursor);
    if (m_window && win::GetWindowRect(TipWindow(), &client) && Inside(client, cursor)) return;
    HideTips();
}

void CSNSGameListTips::OnTimer(uint32_t id) {
    if (id == kHideTimer && m_state == kHidePending) HideNow();
    if (id == kShowTimer && m_state == kShowPending) Show();
}

void CSNSGameListTips::OnLinkClick(uint32_t id) {
    if (!m_crossQuery || id >= kRows || static_cast<int32_t>(id) >= m_count) return;
    const GameStatusDetail entry = EntryAt(m_list, static_cast<int32_t>(id));
    FireEvent(&ISNSGameListTipsEvent::OnGameLinkClicked, &entry);
}
