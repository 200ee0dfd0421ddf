/*
 * Builds the friend-ranking chooser: a label button, a drop button beside it and a popup menu, all
 * on the parent's window. A click on the drop button opens the menu under the label; a chosen item
 * renames the label, sets the sort mode of the first playmate provider and is announced through
 * OnRankChanged. The owner places the chooser with SetRect and changes its look with SetLookState,
 * both of which need the buttons Initialize makes. The two images in use are kept as members and
 * replaced as the look changes.
 */
#include "socialui/panel/CSNSRankMenu.h"

#include <iterator>
#include <utility>

#include "platform/user32/Windows.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"

namespace {

constexpr const char16_t* kSkinModule = u"Bantry.dll";
constexpr uint32_t kSocialStyleId = 3;
constexpr uint32_t kButtonStyle = 0x50000000;
constexpr uint32_t kMenuId = 1;
// Indexed by style part in CreateMenu, whose loop runs over exactly three parts, so the two must
// be changed together.
constexpr uint32_t kMenuStyleParameters[] = {0x100, 0x100, 0};
constexpr size_t kTextUnits = 20;
constexpr COLORREF kTransparent = 0xFF00FF;
constexpr uint32_t kImageKind = 0x11;
constexpr int32_t kLabelImageValue = 1;
constexpr int32_t kDropImageValue = 23;
constexpr uint32_t kPopupFlags = 2;
constexpr int32_t kShow = 5;
constexpr int32_t kHide = 0;

// Per menu item: its text, the label's text once chosen (item 1 names itself differently in the
// label) and the sort mode it sets.
struct RankItem {
    uint32_t menuText;
    uint32_t labelText;
    uint32_t rankType;
};
// The position ties everything together: it is the menu order and the index into m_itemIds. The
// first entry's label text also serves as the label before anything is chosen.
constexpr RankItem kItems[CSNSRankMenu::kItemCount] = {{37378, 37377, 1}, {37379, 37379, 2}, {37380, 37380, 3}};

// Label and drop-button images per look state.
constexpr const char16_t* kLookImages[][2] = {
    {u"SNS\\RankNormalbg.bmp", u"SNS\\DropBtnNormal.bmp"},
    {u"SNS\\RankHoverbg.bmp", u"SNS\\DropBtnHover.bmp"},
    {u"SNS\\RankSelbg.bmp", u"SNS\\DropBtnSel.bmp"},
    {u"SNS\\RankSelListbg.bmp", u"SNS\\DropBtnSelList.bmp"},
};

}  // namespace

CSNSRankMenu::CSNSRankMenu() { m_font = GetFont(); }

CSNSRankMenu::~CSNSRankMenu() = default;

// The menu doubles as the mark of completion: once it exists, further calls return true and ignore
// their arguments. Failed buttons are only logged, and the answer depends on the menu alone. After
// a menu failure a later call runs both steps again.
bool CSNSRankMenu::Initialize(ISkinWindow* parent, ISNSRelationshipManager* relationships) {
    if (m_menu) return true;
    m_parent = parent;
    m_relationships = relationships;
    if (!parent || !relationships) {
        LogError(u"SNSRankMenu::Initialize without parent or relationship manager\n");
        return false;
    }
    if (!CreateButtons()) LogError(u"SNSRankMenu::Initialize the buttons could not be made\n");
    const bool made = CreateMenu();
    if (!made) LogError(u"SNSRankMenu::Initialize the menu could not be made\n");
    return made;
}

// The label has a fixed width and the drop button takes what remains, so the rectangle should be
// wider than kLabelWidth. For top 35 and bottom 60 the label is 25 high, while the drop button
// starts at 36 and is 24 high.
void CSNSRankMenu::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (ISkinButton* label = m_label.get()) {
        label->ShowWindow(kHide);
        label->MoveWindow(left, top, kLabelWidth, bottom - top);
        label->ShowWindow(kShow);
        label->Invalidate();
    }
    if (ISkinButton* drop = m_drop.get()) {
        drop->ShowWindow(kHide);
        drop->MoveWindow(left + kLabelWidth, top + 1, right - left - kLabelWidth, bottom - top - 1);
        drop->ShowWindow(kShow);
        drop->Invalidate();
    }
}

// States 0 to 3 pick a row of kLookImages. Any other value loads nothing and sets the current
// images again.
void CSNSRankMenu::SetLookState(int32_t state) {
    if (!m_label || !m_drop) return;
    if (state >= 0 && state < static_cast<int32_t>(std::size(kLookImages))) {
        ApplyImages(kLookImages[state][0], kLookImages[state][1]);
        return;
    }
    m_label->SetButtonImage(m_labelImage, kImageKind, kLabelImageValue);
    m_drop->SetButtonImage(m_dropImage, kImageKind, kDropImageValue);
}

// --- Building ----------------------------------------------------------------------------------------

bool CSNSRankMenu::MakeButton(StyledSkinControl<ISkinButton>& button, uint32_t id) {
    ISkinButton* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinButtonClassId, made)) return false;
    // Held before the window is created, so that the failure path can give the control back with
    // Reset. A failed style registration is only logged and the button stays.
    button.Hold(HostContext(), made);
    if (!made->CreateWindowEx(kButtonStyle, RECT{}, m_parent->GetHWND(), id)) {
        button.Reset();
        return false;
    }
    if (!button.RegisterStyle(1, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    return true;
}

bool CSNSRankMenu::CreateButtons() {
    // The buttons are made in order, and a failure at the second leaves the label in place without
    // a drop button. SetLookState then does nothing.
    if (!MakeButton(m_label, kLabelId)) return false;
    m_label->SetFont(m_font);
    char16_t text[kTextUnits] = {};
    (void)FormatResourceString(text, kItems[0].labelText, kTextUnits);
    m_label->SetWindowText(text);
    m_label->SetButtonValue26(0);
    m_label->SetButtonValue22(0);
    m_label->SetButtonCursor(win::LoadCursorW(nullptr, win::IDC_ARROW));
    if (!MakeButton(m_drop, kDropButtonId)) return false;
    // Only the drop button is listened to, so clicks on the label open no menu.
    if (!m_drop.Listen()) LogError(u"SNSRankMenu: the drop button takes no sink\n");
    ApplyImages(kLookImages[0][0], kLookImages[0][1]);
    return true;
}

bool CSNSRankMenu::CreateMenu() {
    ISkinMenu* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinMenuClassId, made)) return false;
    m_menu.Hold(HostContext(), made);
    if (!made->CreateWindowEx(0, RECT{}, m_parent->GetHWND(), kMenuId)) {
        // Emptying the holder matters beyond cleanup: Initialize would take a menu left here for a
        // finished one.
        m_menu.Reset();
        return false;
    }
    for (uint32_t part = 0; part < 3; ++part)
        if (!m_menu.RegisterStyle(part, kSocialStyleId, kMenuStyleParameters[part]))
            LogError(u"The object to register uistyle is null.");
    if (!m_menu.Listen()) LogError(u"SNSRankMenu: the menu takes no sink\n");
    made->SetMenuValues44(5, 4, 10, 5, 0);
    for (size_t item = 0; item < kItemCount; ++item) {
        char16_t text[kTextUnits] = {};
        (void)FormatResourceString(text, kItems[item].menuText, kTextUnits);
        // The menu assigns the ids, so they are kept per item for OnMenuCommand to search.
        m_itemIds[item] = made->AppendTextItem(text, 0);
    }
    return true;
}

// Loads the pair and sets it on both buttons; an image that does not load keeps the one before,
// and one replaced is given back so that hovering to and fro keeps two images, not hundreds.
void CSNSRankMenu::ApplyImages(const char16_t* labelPath, const char16_t* dropPath) {
    for (auto [path, kept] : {std::pair{labelPath, &m_labelImage}, std::pair{dropPath, &m_dropImage}}) {
        HBITMAP image = LoadSkinBitmap(path, kTransparent);
        // A failed load skips only its own image; the other of the pair is still replaced.
        if (!image) continue;
        if (*kept) (void)ReleaseSkinBitmap(*kept);
        *kept = image;
    }
    if (m_label) m_label->SetButtonImage(m_labelImage, kImageKind, kLabelImageValue);
    if (m_drop) m_drop->SetButtonImage(m_dropImage, kImageKind, kDropImageValue);
}

// --- Events --------------------------------------------------------------------------------------------

void CSNSRankMenu::OnClick(ISkinWindow* button) {
    // The sender is compared by identity, and the label is required because the menu is placed by
    // it.
    if (!button || button != m_drop.get() || !m_menu || !m_label || !m_parent) return;
    RECT client{};
    m_label->GetClientRect(&client);
    // The label's lower left corner: a client area 25 high gives (0, 25), which is then turned
    // into screen coordinates for the popup.
    POINT point{client.left, client.bottom};
    (void)win::ClientToScreen(m_label->GetHWND(), &point);
    m_menu->TrackPopup(kPopupFlags, point.x, point.y);
}

void CSNSRankMenu::OnMenuCommand(uint32_t commandId) {
    // An item whose stored id is 0 is passed over, so command 0 never matches. An unknown command
    // ends here with label, sorting and listeners untouched.
    size_t item = 0;
    while (item < kItemCount && (m_itemIds[item] == 0 || m_itemIds[item] != commandId)) ++item;
    if (item == kItemCount) return;
    const RankItem& chosen = kItems[item];
    if (m_label) {
        char16_t text[kTextUnits] = {};
        (void)FormatResourceString(text, chosen.labelText, kTextUnits);
        m_label->SetWindowText(text);
        m_label->Invalidate();
    }
    if (m_relationships)
        if (ISNSPlaymateProvider* first = m_relationships->GetProviderByIndex(0)) first->SetSortMode(chosen.rankType);
    // Fired even when there was no provider to sort. Choosing the second item, for example, sets
    // label text 37379 and sort mode 2, then announces group 1 with rank type 2.
    FireEvent(&ISNSRankMenuEvent::OnRankChanged, 1, chosen.rankType);
}
