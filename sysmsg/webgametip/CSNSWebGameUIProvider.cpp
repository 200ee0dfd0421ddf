#include "sysmsg/webgametip/CSNSWebGameUIProvider.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "sysmsg/common/TipCommand.h"

namespace {

constexpr uint32_t kChildStyle = 0x50000000;  // a visible child
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kCaptionColour = 0x643100;
constexpr COLORREF kDefaultLinkColour = 0xDA410A;
constexpr RECT kCaptionRect{32, 8, 210, 26};
constexpr RECT kCheckBoxRect{12, 158, 82, 173};
constexpr uint32_t kCloseTipTextId = 62032;
constexpr size_t kToolTipUnits = 128;  // at most 127 characters
constexpr uint32_t kToolTipValue = 20;
constexpr int32_t kShowCommand = 5;
constexpr int32_t kPlayForever = -1;
constexpr int32_t kWatchMinLeft = 170;
constexpr const char16_t* kBackground = u"Common\\snstip\\snstipbg.bmp";
constexpr const char16_t* kLogo = u"Lumora.bmp";
constexpr const char16_t* kCloseImage = u"Common\\snstip\\close.bmp";
constexpr const char16_t* kWatchIcons[3] = {u"Common\\newadtip\\watch_btn_normal.ico",
                                            u"Common\\newadtip\\watch_btn_hover.ico",
                                            u"Common\\newadtip\\watch_btn_press.ico"};
constexpr const char16_t* kSettingsSection = u"tipmessage";

}  // namespace

CSNSWebGameUIProvider::Content::Content(CSNSWebGameUIProvider& owner)
    : toolTip{},
      close{[&owner](ISkinCloseButton* c) { (void)owner.UnregisterUIStyle(c); }},
      closeEvents{&owner.m_buttonSink},
      watch{[&owner](ISkinButton* c) { (void)owner.UnregisterUIStyle(c); }},
      watchEvents{&owner.m_buttonSink},
      checkBox{[&owner](ISkinButton* c) { (void)owner.UnregisterUIStyle(c); }},
      checkBoxEvents{&owner.m_buttonSink},
      picture{[&owner](ISkinGifPlayer* c) {
          (void)owner.UnregisterUIStyle(c);
          (void)c->SetPicture(nullptr);
      }},
      pictureEvents{&owner.m_pictureSink},
      textLink{[&owner](ISkinHyperLink* c) { (void)owner.UnregisterUIStyle(c); }},
      textLinkEvents{&owner.m_buttonSink},
      windowEvents{&owner.m_windowSink} {}

int32_t CSNSWebGameUIProvider::WatchLeftEdge(int32_t width, size_t captionLength) {
    const int64_t left =
        static_cast<int64_t>(width) - 12 - 6 * static_cast<int64_t>(std::min<size_t>(captionLength, 0x10000)) - 20;
    return static_cast<int32_t>(std::max<int64_t>(kWatchMinLeft, left));
}

bool CSNSWebGameUIProvider::ShowTip(ISkinADTip* window, uint32_t contentFlags, const char16_t* const* texts) {
    if (!window || !texts) return false;
    auto text = [texts](size_t i) { return std::u16string(texts[i] ? texts[i] : u""); };
    m_flags = contentFlags;
    m_caption = text(kSNSGameTipCaption);
    m_linkUrl = text(kSNSGameTipTextLink);
    m_pictureUrl = text(kSNSGameTipPictureUrl);
    m_buttonUrl = text(kSNSGameTipButtonUrl);
    m_window = window;
    (void)m_held->windowEvents.Observe(window);
    m_width = window->GetWidth();
    m_height = window->GetHeight();
    m_parent = window->GetContentWindow();

    const std::u16string caption = text(kSNSGameTipButtonText);
    m_watchBox = RECT{WatchLeftEdge(m_width, caption.size()), 155, m_width - 12, 175};
    const bool withText = (m_flags & kSNSGameTipTextLinkShown) != 0;
    m_pictureBox = withText ? RECT{18, 58, 50, 90} : RECT{18, 58, 255, 148};
    m_textBox = RECT{(m_flags & kSNSGameTipPicture) ? 60 : 18, 58, m_width - 2, 158};

    if (!MakeCloseButton()) {
        LogError(u"CreateCloseButton failed.\n");
        return false;
    }
    if (!MakeToolTip()) return false;
    if (!MakeWatchButton(caption)) {
        LogError(u"CreateWatchButton failed.\n");
        return false;
    }
    if ((m_flags & kSNSGameTipCheckBox) && !MakeCheckBox()) {
        LogError(u"CreateCheckBox failed.\n");
        return false;
    }
    if ((m_flags & kSNSGameTipPicture) && !MakePicture(text(kSNSGameTipPicturePath))) return false;
    if (withText && !MakeTextLink(text(kSNSGameTipText))) return false;
    return true;
}

bool CSNSWebGameUIProvider::MakeCloseButton() {
    Content& held = *m_held;
    ISkinCloseButton* close = MakeTipControl(*this, kSkinCloseButtonClassId, RECT{m_width - 42, 1, m_width - 1, 21},
                                             m_parent, kCloseId, kChildStyle, held.close);
    if (!close) return false;
    close->SetStateImages(LoadSkinBitmap(kCloseImage, kMagenta), nullptr, nullptr, nullptr);
    (void)held.closeEvents.Observe(close);
    return true;
}

bool CSNSWebGameUIProvider::MakeToolTip() {
    if (!m_parent) return false;
    Content& held = *m_held;
    ISkinToolTip* toolTip = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinToolTip, toolTip)) return false;
    held.toolTip.Reset(HostContext(), toolTip);
    if (toolTip->Create(m_parent) != 1) return false;
    toolTip->SetFont(GetFont());
    if (ISkinCloseButton* close = held.close.get()) {
        const std::u16string tip = framework_detail::ResourceText(kCloseTipTextId).substr(0, kToolTipUnits - 1);
        (void)toolTip->AddTool(close, tip.c_str(), kToolTipValue, 0);
        close->SetToolTip(toolTip);
    }
    return true;
}

bool CSNSWebGameUIProvider::MakeWatchButton(const std::u16string& caption) {
    if (!m_parent || caption.empty()) return false;
    Content& held = *m_held;
    ISkinButton* watch =
        MakeTipControl(*this, kSkinButtonClassId, m_watchBox, m_parent, kWatchId, kChildStyle, held.watch);
    if (!watch) return false;
    HICON icons[3] = {};
    for (size_t i = 0; i < 3; ++i)
        if (!LoadIcon(kWatchIcons[i], 0, icons[i], 0, 0)) LogError(u"Load Icon error, path:%s", kWatchIcons[i]);
    watch->SetStateIcons(icons[0], icons[1], icons[2]);
    watch->SetButtonValue27(1);
    watch->SetButtonValues28(20, 36);
    (void)watch->SetWindowText(caption.c_str());
    (void)held.watchEvents.Observe(watch);
    return true;
}

bool CSNSWebGameUIProvider::MakeCheckBox() {
    Content& held = *m_held;
    ISkinButton* box = nullptr;
    if (!CreateUIObject(kBantryModuleName, kSkinButtonClassId, box)) return false;
    held.checkBox.Reset(HostContext(), box);
    box->SetOption(kSkinButtonKindOption, kSkinButtonCheckBoxKind);
    if (box->CreateWindowEx(kChildStyle, kCheckBoxRect, m_parent, kCheckBoxId) != 1) return false;
    (void)RegisterUIStyle(box, 0);
    box->SetButtonValue24(1);
    box->SetButtonValue27(1);
    box->SetButtonValues28(16, 36);
    (void)box->SetWindowText(framework_detail::ResourceText(kCheckBoxStringId).c_str());
    box->SetFont(GetFont());
    (void)box->ShowWindow(kShowCommand);
    (void)held.checkBoxEvents.Observe(box);
    return true;
}

bool CSNSWebGameUIProvider::PictureCanClick() {
    int32_t canClick = 1;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSettingsSection, u"picturecanclick", &canClick, 1);
    return canClick != 0;
}

bool CSNSWebGameUIProvider::MakePicture(const std::u16string& path) {
    if (path.empty()) return false;
    Content& held = *m_held;
    m_pictureClickable = PictureCanClick() && !m_pictureUrl.empty();
    ISkinGifPlayer* player = held.picture.get();
    if (!player) {
        player =
            MakeTipControl(*this, kSkinGifPlayerClassId, m_pictureBox, m_parent, kPictureId, kChildStyle, held.picture);
        if (!player) {
            LogError(u"CreateGifPlayer failed.\n");
            return false;
        }
        (void)held.pictureEvents.Observe(player);
        // The arrow is the player's own cursor.
        player->SetCursor(m_pictureClickable ? LoadCursor() : nullptr);
    }
    IPictureDecoder* decoder = held.decoder.get();
    if (!decoder) {
        if (!CreateObjectByFactory(u"Tessaly2.dll", kPictureDecoderClassId, decoder) || !decoder) return false;
        held.decoder.Reset(decoder);
    }
    if (decoder->LoadFile(path.c_str()) != 1) return false;
    (void)player->SetPicture(decoder);
    const int32_t width = decoder->GetWidth(), height = decoder->GetHeight();
    const int32_t left = (m_pictureBox.left + m_pictureBox.right - width) / 2;
    const int32_t top = (m_pictureBox.top + m_pictureBox.bottom - height) / 2;
    (void)player->MoveWindow(left, top, width, height);
    (void)player->Play(kPlayForever);
    return true;
}

bool CSNSWebGameUIProvider::MakeTextLink(const std::u16string& text) {
    if (text.empty()) return false;
    const gdiplus::MeasuredBox measured = gdiplus::MeasureString(text.c_str(), GetFont(), m_textBox);
    m_textBox = RECT{measured.x, measured.y, measured.x + measured.width, measured.y + measured.height + 3};
    Content& held = *m_held;
    ISkinHyperLink* link =
        MakeTipControl(*this, kSkinHyperLinkClassId, m_textBox, m_parent, kTextLinkId, kChildStyle, held.textLink);
    if (!link) {
        LogError(u"CreateHyperLinkTitle failed.\n");
        return false;
    }
    link->SetLinkValues23(13, 1);
    int32_t colour = static_cast<int32_t>(kDefaultLinkColour);
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSettingsSection, u"texttitlecolor", &colour, static_cast<int32_t>(kDefaultLinkColour));
    link->SetLinkColours(static_cast<COLORREF>(colour), static_cast<COLORREF>(colour), 0);
    (void)GetUnderlineFont();
    (void)link->SetWindowText(text.c_str());
    (void)held.textLinkEvents.Observe(link);
    return true;
}

void CSNSWebGameUIProvider::CloseTip() {
    m_held.Reset();
    m_window = nullptr;
    m_parent = nullptr;
    ReleaseFonts();
    m_logo = nullptr;
}

void CSNSWebGameUIProvider::OnWindowEvent() {
    if (!(m_flags & kSNSGameTipPicture)) return;
    if (ISkinGifPlayer* player = m_held->picture.get()) player->OnWindowEvent();
}

// --- Clicks: the address first, then the display hears of it (and may release this provider) ------

void CSNSWebGameUIProvider::Run(const std::u16string& url) {
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), url.c_str(), GetLogHelper());
}

void CSNSWebGameUIProvider::OnClick(ISkinWindow* button) {
    Content& held = *m_held;
    if (!button) return;
    if (button == held.close.get()) {
        FireEvent(&ISNSGameUIProviderEvent::OnCloseClicked);
    } else if (button == held.watch.get()) {
        Run(m_buttonUrl);
        FireEvent(&ISNSGameUIProviderEvent::OnWatchClicked);
    } else if (button == held.checkBox.get()) {
        FireEvent(&ISNSGameUIProviderEvent::OnCheckBoxClicked, button->GetCheck() != 0);
    } else if (button == held.textLink.get()) {
        Run(m_linkUrl);
        FireEvent(&ISNSGameUIProviderEvent::OnTextLinkClicked);
    }
}

void CSNSWebGameUIProvider::OnPictureClick() {
    if (!PictureCanClick()) return;
    Run(m_pictureUrl);
    FireEvent(&ISNSGameUIProviderEvent::OnPictureClicked);
}

void CSNSWebGameUIProvider::Paint(ISkinADTip* tip, HDC dc) {
    if (!tip || tip != m_window || !dc) return;
    if (!m_bitmapsLoaded) {
        m_bitmapsLoaded = true;
        m_background = LoadSkinBitmap(kBackground, kMagenta);
        m_logo = LoadSkinBitmap(kLogo, kMagenta);
    }
    DrawTipBitmap(dc, m_background, 0, 0);
    DrawTipCaption(dc, GetBoldFont(), kCaptionColour, kCaptionRect, m_caption.substr(0, kCaptionCharacters));
    DrawTipBitmap(dc, m_logo, 10, 6);
}
