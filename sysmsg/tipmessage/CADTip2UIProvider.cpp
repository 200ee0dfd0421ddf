/*
 * Builds the controls of one tip inside a window it borrows, paints the background and caption,
 * and turns a click into a command, an event or both. Initialize copies the texts and addresses
 * and hands over to Build, which works out the rectangles and then calls the Make methods in turn.
 * Each Make method puts its control into m_held, so Finalize can take down a half-built tip as
 * well as a whole one. The sinks bring clicks to OnClick and OnPictureClick and paint requests to
 * Paint.
 */
#include "sysmsg/tipmessage/CADTip2UIProvider.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/sdk/ICommandExecutor.h"
#include "sysmsg/common/TipCommand.h"

namespace {

constexpr uint32_t kChildStyle = 0x50000000;  // a visible child
// The body text: a visible child, vertical scroll bar, read-only, multi-line.
constexpr uint32_t kBodyStyle = 0x50000000 | 0x00200000 | 0x0800 | 0x0004;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kCaptionColour = 0xD35F26;  // RGB(38, 95, 211)
// The box ends at y = 24, above the title, body and picture, which start at y = 31.
constexpr RECT kCaptionRect{6, 7, 210, 24};
constexpr uint32_t kCloseTipTextId = 62032;
constexpr uint32_t kCheckBoxTextId = 37271;
constexpr uint32_t kToolTipValue = 20;
constexpr int32_t kLinkFontSize = 110;  // tenths of a point
constexpr int32_t kShowCommand = 5;
constexpr int32_t kPlayForever = -1;
constexpr const char16_t* kBackground = u"Common\\newadtip\\tipbg.bmp";
constexpr const char16_t* kCloseImage = u"Common\\newadtip\\close_btn.bmp";
constexpr const char16_t* kScrollBarImage = u"Common\\newadtip\\tips-nest.bmp";
constexpr const char16_t* kWatchIcons[3] = {u"Common\\newadtip\\watch_btn_normal.ico",
                                            u"Common\\newadtip\\watch_btn_hover.ico",
                                            u"Common\\newadtip\\watch_btn_press.ico"};
constexpr const char16_t* kSettingsSection = u"tipmessage";

}  // namespace

// Each control's release callback first takes it off the style manager; the tooltip has none
// because it is never registered there. The player also drops its picture, since the decoder is
// held separately and, being declared first, is released after it. Every event holder is declared
// after its control, so the sink is detached before that control goes. The callbacks and sinks
// refer to the owner, which must outlive this group.
CADTip2UIProvider::Content::Content(CADTip2UIProvider& owner)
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
      titleLink{[&owner](ISkinHyperLink* c) { (void)owner.UnregisterUIStyle(c); }},
      titleLinkEvents{&owner.m_buttonSink},
      body{[&owner](ISkinStatic* c) { (void)owner.UnregisterUIStyle(c); }},
      windowEvents{&owner.m_windowSink} {}

// Six units per character plus five characters of room, capped at 128 so that the button ends
// before the check box at x = 130. Six characters give (6 + 5) * 6 = 66; 17 give 132, cut to 128.
// Cutting the length first keeps the multiplication from overflowing for a huge length.
int32_t CADTip2UIProvider::WatchRightEdge(size_t captionLength) {
    const size_t edge = (std::min<size_t>(captionLength, kWatchRightCap) + 5) * 6;
    return static_cast<int32_t>(std::min<size_t>(edge, kWatchRightCap));
}

// A false answer after the first check leaves the elements made so far in place, so the caller
// still has to call Finalize. The window is borrowed and must stay alive until then.
bool CADTip2UIProvider::Initialize(ISkinADTip* window, uint32_t contentFlags, const ADTip2Params* params) {
    if (!window || !params) return false;
    m_flags = contentFlags;
    // A null text becomes an empty one. The addresses and the caption are copied because clicks
    // and painting need them after the caller's params may be gone.
    auto text = [](const char16_t* t) { return std::u16string(t ? t : u""); };
    m_caption = text(params->pszCaption);
    m_textLink = text(params->pszTextLink);
    m_pictureClickUrl = text(params->pszPictureClickUrl);
    m_buttonUrl = text(params->pszButtonUrl);
    m_window = window;
    (void)m_held->windowEvents.Observe(window);
    // Build derives the right edges from the width, so the size is read before it runs.
    m_width = window->GetWidth();
    m_height = window->GetHeight();
    m_parent = window->GetContentWindow();
    return Build(*params);
}

bool CADTip2UIProvider::Build(const ADTip2Params& params) {
    auto text = [](const char16_t* t) { return std::u16string(t ? t : u""); };
    const std::u16string buttonText = text(params.pszButtonText);
    // Beside a picture the text column starts at 98, which leaves 90 pixels for the picture placed
    // at x = 8. The body moves up from y = 51 to y = 31 when there is no title link above it.
    const int32_t left = (m_flags & kADTip2Picture) ? 98 : 8;
    m_watchRect = RECT{10, 143, WatchRightEdge(buttonText.size()), 163};
    m_titleRect = RECT{left, 31, m_width - 9, 51};
    m_bodyRect = RECT{left, (m_flags & kADTip2TitleLink) ? 51 : 31, m_width - 9, 131};
    // The close and watch buttons are made for any flags; the elements below depend on their flag.
    // The first failure ends the build.
    if (!MakeCloseButton()) {
        LogError(u"CreateCloseButton failed.\n");
        return false;
    }
    if (!MakeWatchButton(buttonText)) {
        LogError(u"CreateWatchButton failed.\n");
        return false;
    }
    if ((m_flags & kADTip2CheckBox) && !MakeCheckBox()) {
        LogError(u"CreateCheckBox failed.\n");
        return false;
    }
    // MakePicture logs its own failures, so nothing is logged here.
    if ((m_flags & kADTip2Picture) && !MakePicture(text(params.pszPicturePath))) return false;
    if ((m_flags & kADTip2TitleLink) && !MakeTitleLink(text(params.pszTextTitle))) {
        LogError(u"CreateHyperLinkTitle failed.\n");
        return false;
    }
    if ((m_flags & kADTip2BodyText) && !MakeBody(text(params.pszText))) {
        LogError(u"CreateStaticText failed.\n");
        return false;
    }
    return true;
}

// The button hangs on the right edge: a window 256 wide puts it at x = 205 to 246. A tooltip that
// cannot be made fails the whole step, even though the button already exists.
bool CADTip2UIProvider::MakeCloseButton() {
    Content& held = *m_held;
    ISkinCloseButton* close = MakeTipControl(*this, kSkinCloseButtonClassId, RECT{m_width - 51, 1, m_width - 10, 22},
                                             m_parent, kCloseId, kChildStyle, held.close);
    if (!close) return false;
    close->SetStateImages(LoadSkinBitmap(kCloseImage, kMagenta), nullptr, nullptr, nullptr);
    (void)held.closeEvents.Observe(close);
    ISkinToolTip* toolTip = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinToolTip, toolTip)) return false;
    // Held before Create is tried, so that a failure below still leaves the tooltip to Finalize.
    held.toolTip.Reset(HostContext(), toolTip);
    if (toolTip->Create(m_parent) != 1) return false;
    toolTip->SetFont(GetFont());
    (void)toolTip->AddTool(close, framework_detail::ResourceText(kCloseTipTextId).c_str(), kToolTipValue, 0);
    close->SetToolTip(toolTip);
    return true;
}

bool CADTip2UIProvider::MakeWatchButton(const std::u16string& caption) {
    Content& held = *m_held;
    ISkinButton* watch =
        MakeTipControl(*this, kSkinButtonClassId, m_watchRect, m_parent, kWatchId, kChildStyle, held.watch);
    if (!watch) return false;
    HICON icons[3] = {};
    // The results are ignored: an icon that does not load does not fail the button.
    for (size_t i = 0; i < 3; ++i) (void)LoadIcon(kWatchIcons[i], 0, icons[i], 0, 0);
    watch->SetStateIcons(icons[0], icons[1], icons[2]);
    (void)watch->SetWindowText(caption.c_str());
    (void)held.watchEvents.Observe(watch);
    return true;
}

bool CADTip2UIProvider::MakeCheckBox() {
    Content& held = *m_held;
    ISkinButton* box = nullptr;
    if (!CreateUIObject(kBantryModuleName, kSkinButtonClassId, box)) return false;
    // Held before the window is made, so a failed CreateWindowEx leaves nothing without an owner.
    held.checkBox.Reset(HostContext(), box);
    // The kind is set while the object has no window yet; the window is created on the next line.
    box->SetOption(kSkinButtonKindOption, kSkinButtonCheckBoxKind);
    if (box->CreateWindowEx(kChildStyle, RECT{130, 146, 248, 161}, m_parent, kCheckBoxId) != 1) return false;
    (void)RegisterUIStyle(box, 0);
    box->SetFont(GetFont());
    (void)box->SetWindowText(framework_detail::ResourceText(kCheckBoxTextId).c_str());
    (void)box->ShowWindow(kShowCommand);
    (void)held.checkBoxEvents.Observe(box);
    return true;
}

// Needs a path that the decoder can load. An empty path, a missing decoder, a failed load and a
// failed player all log the same message.
bool CADTip2UIProvider::MakePicture(const std::u16string& path) {
    if (path.empty()) {
        LogError(u"CreateGifPlayer failed.\n");
        return false;
    }
    Content& held = *m_held;
    IPictureDecoder* decoder = nullptr;
    if (!CreateObjectByFactory(u"Tessaly2.dll", kPictureDecoderClassId, decoder) || !decoder) {
        LogError(u"CreateGifPlayer failed.\n");
        return false;
    }
    held.decoder.Reset(decoder);
    if (decoder->LoadFile(path.c_str()) != 1) {
        LogError(u"CreateGifPlayer failed.\n");
        return false;
    }
    // The player takes the picture's own size: 80 by 60 gives the rectangle 8, 31, 88, 91.
    const RECT rect{8, 31, 8 + decoder->GetWidth(), 31 + decoder->GetHeight()};
    ISkinGifPlayer* player =
        MakeTipControl(*this, kSkinGifPlayerClassId, rect, m_parent, kPictureId, kChildStyle, held.picture);
    if (!player) {
        LogError(u"CreateGifPlayer failed.\n");
        return false;
    }
    // Clicking is allowed by default, also when there is no configuration store.
    int32_t canClick = 1;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSettingsSection, u"picturecanclick", &canClick, 1);
    // Both the setting and an address are needed. OnPictureClick relies on this flag, and the
    // cursor below follows it.
    m_pictureClickable = canClick != 0 && !m_pictureClickUrl.empty();
    // The arrow is the player's own cursor.
    player->SetCursor(m_pictureClickable ? LoadCursor() : nullptr);
    (void)player->SetPicture(decoder);
    (void)player->Play(kPlayForever);
    (void)held.pictureEvents.Observe(player);
    return true;
}

// An empty title counts as a failure, because the flag asked for a link.
bool CADTip2UIProvider::MakeTitleLink(const std::u16string& title) {
    if (title.empty()) return false;
    Content& held = *m_held;
    ISkinHyperLink* link =
        MakeTipControl(*this, kSkinHyperLinkClassId, m_titleRect, m_parent, kTitleLinkId, kChildStyle, held.titleLink);
    if (!link) return false;
    // Made on first use and kept in the member, since the link goes on using it; Finalize deletes
    // it.
    if (!m_linkFont) m_linkFont = CreateFont(kLinkFontSize, GetFaceName(), false, false, false, false);
    link->SetFont(m_linkFont);
    (void)link->SetWindowText(title.substr(0, kTitleCharacters).c_str());
    (void)held.titleLinkEvents.Observe(link);
    return true;
}

// Like the title, an empty text is a failure. The body has the id 0 and no click sink, because
// nothing reacts to clicks on it.
bool CADTip2UIProvider::MakeBody(const std::u16string& text) {
    if (text.empty()) return false;
    Content& held = *m_held;
    ISkinStatic* body = MakeTipControl(*this, kSkinStaticClassId, m_bodyRect, m_parent, 0, kBodyStyle, held.body);
    if (!body) return false;
    // Black unless the configuration names another colour.
    int32_t colour = 0;
    if (auto* store = GetGlobalObject<IClientDataFileAdapter>(kConfigStoreGlobalId))
        (void)store->GetInt(kSettingsSection, u"textcolor", &colour, 0);
    body->SetOption(kSkinLabelTextColourOption, colour);
    // The scroll bar's image.
    body->SetBackgroundImage(LoadSkinBitmap(kScrollBarImage, kMagenta), 0, 0);
    (void)body->SetWindowText(text.c_str());
    return true;
}

// The controls go first, because the link uses m_linkFont and the others use the fonts of
// GDIHelper. The pointers and the link font are cleared, so a second call finds nothing left to
// delete and Initialize may follow.
void CADTip2UIProvider::Finalize() {
    m_held.Reset();
    m_window = nullptr;
    m_parent = nullptr;
    ReleaseFonts();
    if (m_linkFont) win::DeleteObject(m_linkFont);
    m_linkFont = nullptr;
}

// Passes the window's event on to the player; without a picture it does nothing.
void CADTip2UIProvider::OnWindowEvent() {
    if (ISkinGifPlayer* player = m_held->picture.get()) player->OnWindowEvent();
}

// --- Clicks: the address first, then the display hears of it (and may release this provider) ------

void CADTip2UIProvider::Run(const std::u16string& url) {
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), url.c_str(), GetLogHelper());
}

// Tells the buttons apart by comparing the sender with the held controls, not by control id. Every
// branch ends with its event, so no member is touched once the display has been told.
void CADTip2UIProvider::OnClick(ISkinWindow* button) {
    Content& held = *m_held;
    // An element that was not asked for is held as null, so a null sender would otherwise match
    // it.
    if (!button) return;
    if (button == held.close.get()) {
        FireEvent(&IADTip2UIProviderEvent::OnCloseClicked);
    } else if (button == held.watch.get()) {
        Run(m_buttonUrl);
        FireEvent(&IADTip2UIProviderEvent::OnWatchButtonClicked);
    } else if (button == held.checkBox.get()) {
        // The box runs no address; its new state goes along with the event.
        FireEvent(&IADTip2UIProviderEvent::OnCheckBoxClicked, button->GetCheck() != 0);
    } else if (button == held.titleLink.get()) {
        Run(m_textLink);
        FireEvent(&IADTip2UIProviderEvent::OnTitleLinkClicked);
    }
}

// The player reports clicks even when they are switched off, so the flag is tested here.
void CADTip2UIProvider::OnPictureClick() {
    if (!m_pictureClickable) return;
    Run(m_pictureClickUrl);
    FireEvent(&IADTip2UIProviderEvent::OnPictureClicked);
}

// Ignores paint requests for a window other than the one given to Initialize; after Finalize
// m_window is null and nothing matches.
void CADTip2UIProvider::Paint(ISkinADTip* tip, HDC dc) {
    if (!tip || tip != m_window || !dc) return;
    // The flag is set before loading, so a bitmap that fails to load is not tried again at every
    // paint.
    if (!m_backgroundLoaded) {
        m_backgroundLoaded = true;
        m_background = LoadSkinBitmap(kBackground, kMagenta);
    }
    DrawTipBitmap(dc, m_background, 0, 0);
    // Drawn after the background, which would otherwise cover it. Cutting is harmless for a
    // caption that is empty or shorter than 34 characters.
    DrawTipCaption(dc, GetBoldFont(), kCaptionColour, kCaptionRect, m_caption.substr(0, kCaptionCharacters));
}
