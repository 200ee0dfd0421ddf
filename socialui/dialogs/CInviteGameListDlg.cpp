/*
 * Builds one skinned dialog a single time and reuses it: Initialize creates the window, ten radio
 * and label rows and two buttons, and ShowDialog then fills, hides and resizes them for the buffer
 * it is given. A radio click moves the selection, and either button reports the selected record as
 * a pointer into the caller's buffer and hides the dialog. m_closedByUser links the show, the
 * buttons, the close box and the hall's show events, deciding whether the hall may bring the
 * dialog back. Initialize must succeed before ShowDialog has any effect, and Uninitialize makes a
 * later Initialize build everything again.
 */
#include "socialui/dialogs/CInviteGameListDlg.h"

#include <algorithm>
#include <string>

#include "platform/user32/Windows.h"
#include "socialui/interfaces/InviteGameBuffer.h"

namespace {

constexpr const char16_t* kSkinModule = u"Bantry.dll";
constexpr const char16_t* kIconPath = u"MainWin\\Tray\\LMg_256.ico";
constexpr uint32_t kSocialStyleId = 3;
constexpr uint32_t kDialogStyle = 1;
constexpr RECT kDialogRect{0, 0, 250, 230};
constexpr uint32_t kCaptionId = 37314;
// Counts the terminator, so a caption keeps at most 19 characters.
constexpr size_t kCaptionUnits = 20;
constexpr uint32_t kHeaderTextId = 37365;
constexpr size_t kHeaderUnits = 260;
constexpr uint32_t kOkTextId = 37343;
constexpr uint32_t kSecondTextId = 60004;
constexpr uint32_t kRadioStyle = 0x50010004;
constexpr uint32_t kLabelStyle = 0x50000000;
constexpr uint32_t kOkStyle = 0x50000001;
constexpr uint32_t kSecondStyle = 0x50000000;
constexpr int32_t kRowHeight = 40;
constexpr int32_t kFrameHeight = 100;
constexpr int32_t kCharacterWidth = 6;
constexpr int32_t kFrameWidth = 50;
constexpr int32_t kMinWidth = 250;
constexpr int32_t kShow = 5;
constexpr int32_t kHide = 0;
// The radio buttons' states 1 and 2 follow the skin; state 3 (disabled) keeps its grey.
constexpr uint32_t kNormalState = 1, kHoverState = 2, kDisabledState = 3;
constexpr COLORREF kRadioBackground = 0xFFFFFF;
// A COLORREF holds blue in its high byte: here blue is CA and green and red are C4, a light grey.
constexpr COLORREF kDisabledText = 0xCAC4C4;
constexpr COLORREF kLabelBackground = 0xFEF1DE;

// Measures the longer of a record's two texts in UTF-16 units; ShowDialog estimates the dialog's
// width from it.
size_t Longest(const InviteGameRecord& record) {
    return std::max(record.GetText<InviteGameRecord::RoomText>().size(),
                    record.GetText<InviteGameRecord::GameText>().size());
}

}  // namespace

CInviteGameListDlg::CInviteGameListDlg() { m_font = GetFont(); }

CInviteGameListDlg::~CInviteGameListDlg() = default;

// --- Interface -------------------------------------------------------------------------------------

bool CInviteGameListDlg::Initialize(HWND parent) {
    // A second call builds nothing and repeats the first result. If the dialog was made but a
    // later part failed, that result stays false until Uninitialize.
    if (m_held->dialog) return m_initialized;
    // The constructor already fetched the font; this covers an Initialize after Uninitialize,
    // which cleared it.
    if (!m_font) m_font = GetFont();
    bool built = CreateDialog(parent);
    // Rows and buttons are children of the dialog's window, so each step runs only when the one
    // before it succeeded.
    built = built && CreateRows();
    built = built && CreateButtons();
    const bool subscribed = m_held->visibility.Subscribe(HostContext(), kVisibleControllerEventId);
    // Observing is optional: without a colour manager the dialog still works in its base colours.
    if (ISkinColorManager* colours = ColourManager()) (void)m_held->colours.Observe(colours);
    // Has to follow the building, because the controls were created with the colours known before
    // the skin was asked.
    ApplyColours();
    m_initialized = built && subscribed;
    if (!m_initialized) LogError(u"InviteGameListDlg::Initialize the dialog could not be built\n");
    return m_initialized;
}

void CInviteGameListDlg::Uninitialize() {
    // The controls go first, since they were given the icon and the font that are released below.
    m_held.Reset();
    if (m_icon) (void)ReleaseIcon(m_icon);
    m_icon = nullptr;
    ReleaseFonts();
    m_font = nullptr;
    m_initialized = false;
    m_buffer = nullptr;
}

void CInviteGameListDlg::ShowDialog(const InviteGameBuffer* buffer) {
    // m_initialized also guarantees that all ten rows and the header exist, so the loop below
    // indexes them without checks.
    if (!m_initialized || !buffer) return;
    Held& held = *m_held;
    m_buffer = buffer;
    char16_t header[kHeaderUnits] = {};
    const std::u16string nick = buffer->head.GetText<InviteGameHead::Nick>();
    (void)FormatResourceString(header, kHeaderTextId, kHeaderUnits, nick.c_str());
    held.header->SetWindowText(header);
    held.header->ShowWindow(kShow);

    // The buffer holds no more records than kMaxInviteGames, whatever its count says.
    const size_t count = buffer->GameCount();
    size_t longest = 0;
    // Runs over all built rows, not just the filled ones, so rows left visible by a longer earlier
    // list are hidden again.
    for (size_t row = 0; row < kRowCount; ++row) {
        ISkinButton* radio = held.radios[row]->get();
        ISkinStatic* label = held.labels[row]->get();
        if (row < count) {
            const InviteGameRecord& record = buffer->games[row];
            radio->SetWindowText(record.GetText<InviteGameRecord::RoomText>().c_str());
            label->SetWindowText(record.GetText<InviteGameRecord::GameText>().c_str());
            radio->ShowWindow(kShow);
            label->ShowWindow(kShow);
            longest = std::max(longest, Longest(record));
        } else {
            radio->ShowWindow(kHide);
            label->ShowWindow(kHide);
        }
    }
    // Every show starts on the first row; a selection kept from an earlier list could lie past the
    // new count.
    Select(0);

    // Three records give 3 * 40 + 100 = 220; an empty list gives a height of 0.
    const int32_t height = count < 1 ? 0 : static_cast<int32_t>(count) * kRowHeight + kFrameHeight;
    // The width is an estimate of 6 per character: 40 characters give 40 * 6 + 50 = 290, while 20
    // give 170 and are raised to the minimum of 250.
    const int32_t width = std::max(kMinWidth, static_cast<int32_t>(longest) * kCharacterWidth + kFrameWidth);
    (void)win::SetWindowPos(held.dialog->GetHWND(), nullptr, 0, 0, width, height, win::SWP_NOMOVE | win::SWP_NOZORDER);
    held.dialog->RefreshDialog32();
    held.dialog->ShowWindow(kShow);
    // From here on the hall's hide and show events take the dialog away and bring it back.
    m_closedByUser = false;
}

void CInviteGameListDlg::HideDialog() { HideWindow(); }

ISkinButton* CInviteGameListDlg::ButtonForTesting(uint32_t id) const {
    return id == kOkButtonId ? m_held->ok.get() : id == kSecondButtonId ? m_held->second.get() : nullptr;
}
// Returns null for a row that was not built, so it can be asked even after a failed Initialize.
ISkinButton* CInviteGameListDlg::RadioForTesting(size_t row) const {
    return row < m_held->radios.size() ? m_held->radios[row]->get() : nullptr;
}
ISkinStatic* CInviteGameListDlg::LabelForTesting(size_t row) const {
    return row < m_held->labels.size() ? m_held->labels[row]->get() : nullptr;
}

// --- Building ----------------------------------------------------------------------------------------

bool CInviteGameListDlg::CreateDialog(HWND parent) {
    ISkinDlg* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinDlgClassId, made)) return false;
    StyledSkinControl<ISkinDlg>& dialog = m_held->dialog;
    dialog.Hold(HostContext(), made);
    // A missing style is only logged; the dialog is still built without it.
    if (!dialog.RegisterStyle(1, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    if (!dialog->CreateWindowEx(kDialogStyle, kDialogRect, parent, 0)) {
        // Leaves the holder empty, so that Initialize's early return does not mistake the failed
        // dialog for a built one and a later call can try again.
        dialog.Reset();
        return false;
    }
    (void)dialog.Listen();
    HICON icon = nullptr;
    // Loaded once and kept until Uninitialize. A failed load is logged and the dialog goes on with
    // a null icon.
    if (!m_icon && LoadIcon(kIconPath, 0, icon, 16, 16)) m_icon = icon;
    if (!m_icon) LogError(u"Load Icon error, path:%s", kIconPath);
    dialog->SetIcon(m_icon);
    dialog->SetFont(m_font);
    char16_t caption[kCaptionUnits] = {};
    (void)FormatResourceString(caption, kCaptionId, kCaptionUnits);
    dialog->SetWindowText(caption);
    dialog->SetDialogValues26(0, 0);
    dialog->RefreshDialog32();
    return true;
}

// The header, then each row's radio button and label, each only when the part before it was made.
bool CInviteGameListDlg::CreateRows() {
    Held& held = *m_held;
    if (!MakeLabel(held.header, kHeaderId, RECT{10, 40, 150, 55})) return false;
    for (uint32_t row = 0; row < kRowCount; ++row) {
        // Rows are 40 apart: row 2 has its radio button at 60 + 80 = 140 and its label at 160.
        const int32_t top = 40 * static_cast<int32_t>(row);
        auto radio = std::make_unique<Button>(&m_buttonSink);
        if (!MakeRadio(*radio, row, RECT{10, 60 + top, 150, 75 + top})) return false;
        // Stored only once its window exists, so the code that walks these vectors can use each
        // entry unchecked.
        held.radios.push_back(std::move(radio));
        auto label = std::make_unique<Label>();
        if (!MakeLabel(*label, row, RECT{30, 80 + top, 170, 95 + top})) return false;
        held.labels.push_back(std::move(label));
    }
    return true;
}

bool CInviteGameListDlg::CreateButtons() {
    Held& held = *m_held;
    return MakeButton(held.ok, kOkButtonId, kOkStyle, kOkTextId, RECT{80, 200, 151, 220}, 107) &&
           MakeButton(held.second, kSecondButtonId, kSecondStyle, kSecondTextId, RECT{163, 200, 234, 220}, 25);
}

// Unlike the buttons, a label registers no style and listens to no events; its colours come from
// SetLabelColours alone. On failure the holder is emptied, which ApplyColours relies on for the
// header.
bool CInviteGameListDlg::MakeLabel(Label& label, uint32_t id, const RECT& rect) {
    ISkinStatic* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinStaticClassId, made)) return false;
    label.Hold(HostContext(), made);
    if (!made->CreateWindowEx(kLabelStyle, rect, m_held->dialog->GetHWND(), id)) {
        label.Reset();
        return false;
    }
    made->SetLabelValues22(9, 0);
    made->SetLabelValues22(2, 0);
    SetLabelColours(made);
    made->SetFont(m_font);
    made->ShowWindow(kShow);
    return true;
}

// The id is the row number, shared with the row's label; clicks are matched by pointer, not by id.
bool CInviteGameListDlg::MakeRadio(Button& radio, uint32_t id, const RECT& rect) {
    ISkinButton* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinButtonClassId, made)) return false;
    radio.Hold(HostContext(), made);
    if (!made->CreateWindowEx(kRadioStyle, rect, m_held->dialog->GetHWND(), id)) {
        radio.Reset();
        return false;
    }
    if (!radio.RegisterStyle(1, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    made->SetButtonValue24(0);
    made->SetButtonValue27(0);
    made->SetFont(m_font);
    SetRadioColours(made);
    // Set once here, because ApplyColours renews only the normal and hover states.
    made->SetStateColours(kDisabledState, kDisabledText, kRadioBackground, 0);
    made->SetButtonValues28(20, 36);
    made->SetWindowText(u"");
    (void)radio.Listen();
    return true;
}

// Shared by both closing buttons, which differ only in id, style, text, place and image width.
// Their clicks reach the same sink as the radio buttons' clicks.
bool CInviteGameListDlg::MakeButton(Button& button, uint32_t id, uint32_t style, uint32_t textId, const RECT& rect,
                                    int32_t imageWidth) {
    ISkinButton* made = nullptr;
    if (!CreateUIObject(kSkinModule, kSkinButtonClassId, made)) return false;
    button.Hold(HostContext(), made);
    if (!made->CreateWindowEx(style, rect, m_held->dialog->GetHWND(), id)) {
        button.Reset();
        return false;
    }
    if (!button.RegisterStyle(1, kSocialStyleId, 0)) LogError(u"The object to register uistyle is null.");
    char16_t text[64] = {};
    (void)FormatResourceString(text, textId, 64);
    made->SetWindowText(text);
    made->SetButtonValue22(1);
    made->SetFont(m_font);
    (void)button.Listen();
    made->SetImagePart9(0, 0, imageWidth, 8);
    made->SetButtonValue14(11);
    return true;
}

// --- Colours -----------------------------------------------------------------------------------------

ISkinColorManager* CInviteGameListDlg::ColourManager() const {
    return GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId);
}

// Runs at the end of building and on each skin change. The colours are derived from the fixed
// bases, not from the current values, so repeated changes do not add up. Without a manager the
// last colours stay.
void CInviteGameListDlg::ApplyColours() {
    if (ISkinColorManager* colours = ColourManager()) {
        m_radioText = colours->AdjustColor(kRadioTextBase, 0);
        m_labelText = colours->AdjustColor(kLabelTextBase, 0);
    }
    Held& held = *m_held;
    for (auto& radio : held.radios) {
        SetRadioColours(radio->get());
        (*radio)->Invalidate();
    }
    for (auto& label : held.labels) {
        SetLabelColours(label->get());
        (*label)->Invalidate();
    }
    // Initialize calls this even after a failed build, when the header may not exist.
    if (held.header) {
        SetLabelColours(held.header.get());
        held.header->Invalidate();
    }
}

void CInviteGameListDlg::SetRadioColours(ISkinButton* radio) {
    radio->SetStateColours(kNormalState, m_radioText, kRadioBackground, 0);
    radio->SetStateColours(kHoverState, m_radioText, kRadioBackground, 0);
}

void CInviteGameListDlg::SetLabelColours(ISkinStatic* label) {
    label->SetTextColours(m_labelText, kLabelBackground, 1);
}

// --- Events --------------------------------------------------------------------------------------------

void CInviteGameListDlg::Select(uint32_t row) {
    // Sets every button explicitly, so one row is checked and any earlier check is cleared, hidden
    // rows included.
    for (size_t i = 0; i < m_held->radios.size(); ++i) (*m_held->radios[i])->SetCheck(i == row ? 1 : 0);
    m_selected = row;
}

// One sink serves the radio buttons and both closing buttons, so the sender's pointer decides: a
// radio button only moves the selection, while a closing button reports and hides.
void CInviteGameListDlg::OnClick(ISkinWindow* button) {
    Held& held = *m_held;
    for (uint32_t row = 0; row < held.radios.size(); ++row) {
        if (static_cast<ISkinWindow*>(held.radios[row]->get()) != button) continue;
        Select(row);
        return;
    }
    if (button != held.ok.get() && button != held.second.get()) return;
    // Only a record the buffer holds can be chosen: the rows past its count are hidden.
    if (m_buffer && m_selected < m_buffer->GameCount())
        FireEvent(&IInviteGameListDlgEvent::OnGameChosen, &m_buffer->games[m_selected]);
    // Finished, as after the close box: the hall's next show must not bring it back to be chosen again.
    m_closedByUser = true;
    HideDialog();
}

// Answering 0 keeps the window alive for the next ShowDialog; the dialog is hidden instead of
// destroyed.
void CInviteGameListDlg::OnQueryClose(int32_t* answer) {
    if (answer) *answer = 0;
    m_closedByUser = true;
    HideWindow();
}

// Serves both the hall's show and its restore event.
void CInviteGameListDlg::OnHallShow() {
    if (m_closedByUser || !m_held->dialog) return;
    m_held->dialog->ShowWindow(kShow);
}

// Leaves m_closedByUser alone, so a dialog taken away by the hall's hide event can return with
// OnHallShow.
void CInviteGameListDlg::HideWindow() {
    if (m_held->dialog) m_held->dialog->ShowWindow(kHide);
}
