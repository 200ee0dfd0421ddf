/*
 * Fills a skinned tip window with the VIP tip's controls, paints its caption, frame and icons, and
 * turns clicks into commands or a close event. Build works from the outside in: the close button
 * and the pane belong to the content window, while the avatar box, links and picture buttons are
 * children of the pane and need it first. What later clicks and paints use, such as addresses,
 * caption, icons and their position, is stored in members during the build. Finalize drops the
 * controls and resets the state, so that the own-player data is read afresh next time.
 */
#include "sysmsg/viptip/CVIPTipUIProvider.h"

#include "core/files/HostPath.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/user32/Windows.h"
#include "sysmsg/common/TipCommand.h"
#include "sysmsg/common/TipControls.h"

namespace {

constexpr uint32_t kChildStyle = 0x50000000;  // a visible child
// A COLORREF holds blue, green and red from the high byte down: in 0x9D3700 below blue is 157,
// green 55 and red 0. Magenta reads the same both ways.
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kIconKey = 0x808000;      // RGB(0, 128, 128)
constexpr COLORREF kText1Colour = 0x9D3700;  // RGB(0, 55, 157)
constexpr COLORREF kText4Colour = 0xFD8408;  // RGB(8, 132, 253)
constexpr uint32_t kCloseTipTextId = 65073;
constexpr uint32_t kToolTipValue = 20;
constexpr int32_t kFontSize = 90;  // tenths of a point
// Measured from the pane's corner, like the other link and button boxes, because the pane is the
// parent; 136 wide and 88 high.
constexpr RECT kText1Rect{118, 38, 254, 126};
constexpr int32_t kText4Left = 118, kText4Top = 11;
constexpr int32_t kIconsTop = 9, kIconGap = 4;
constexpr const char16_t* kTitleIcon = u"Common\\viptip\\titleicon.bmp";
constexpr const char16_t* kCloseImage = u"Common\\viptip\\close.bmp";
constexpr const char16_t* kArrowIcon = u"Common\\icon\\arrow_up.bmp";
constexpr const char16_t* kLevelIcons[] = {
    u"Common\\icon\\QD-01.bmp", u"Common\\icon\\QD-02.bmp", u"Common\\icon\\QD-03.bmp", u"Common\\icon\\QD-04.bmp",
    u"Common\\icon\\QD-05.bmp", u"Common\\icon\\QD-06.bmp", u"Common\\icon\\QD-07.bmp"};
constexpr const char16_t* kAnyLevelIcon = u"Common\\icon\\QD.bmp";

// The picture buttons, left to right: id, box, picture under the hall's folder.
struct PictureButton {
    uint32_t id;
    RECT rect;
    const char16_t* picture;
};
// Row i belongs to pictures[i] and pictureEvents[i] in Content, so the table needs at least as
// many rows as there are pictures. The ids decide in OnControlClick which address a button runs.
constexpr PictureButton kPictureButtons[] = {
    {CVIPTipUIProvider::kVipFieldId, {14, 139, 86, 156}, u"res\\Common\\viptip\\vipfield.png"},
    {CVIPTipUIProvider::kUpgradeId, {90, 139, 162, 156}, u"res\\Common\\viptip\\upgrade.png"},
    {CVIPTipUIProvider::kPrivilegeId, {166, 139, 238, 156}, u"res\\Common\\viptip\\preprogative.png"},
};

// Gives 0 for a null bitmap or one without pixels, so callers can add the width without a check.
int32_t BitmapWidth(HBITMAP bitmap) {
    const gdi::PixelImage* pixels = bitmap ? gdi::BitmapPixels(bitmap) : nullptr;
    return pixels ? pixels->width : 0;
}

}  // namespace

// Ties each control to a function that unregisters its UI style from the provider, and each event
// holder to one of the provider's sinks. The lambdas keep a reference to the owner, so a Content
// must not outlive its provider. The close button and both links share the click sink; the picture
// buttons have their own.
CVIPTipUIProvider::Content::Content(CVIPTipUIProvider& owner)
    : windowEvents{&owner.m_windowSink},
      identoEvents{&owner.m_identoSink},
      close{[&owner](ISkinCloseButton* c) { (void)owner.UnregisterUIStyle(c); }},
      closeEvents{&owner.m_clickSink},
      toolTip{},
      pane{[&owner](ISkinWnd* c) { (void)owner.UnregisterUIStyle(c); }},
      paneEvents{&owner.m_paneSink},
      avatarBox{[&owner](ISkinWnd* c) { (void)owner.UnregisterUIStyle(c); }},
      text1Link{[&owner](ISkinHyperLink* c) { (void)owner.UnregisterUIStyle(c); }},
      text1Events{&owner.m_clickSink},
      text4Link{[&owner](ISkinHyperLink* c) { (void)owner.UnregisterUIStyle(c); }},
      text4Events{&owner.m_clickSink},
      pictures{{UIObject<ISkinPicButton>{[&owner](ISkinPicButton* c) { (void)owner.UnregisterUIStyle(c); }},
                UIObject<ISkinPicButton>{[&owner](ISkinPicButton* c) { (void)owner.UnregisterUIStyle(c); }},
                UIObject<ISkinPicButton>{[&owner](ISkinPicButton* c) { (void)owner.UnregisterUIStyle(c); }}}},
      pictureEvents{{ScopedSink<>{&owner.m_pictureSink}, ScopedSink<>{&owner.m_pictureSink},
                     ScopedSink<>{&owner.m_pictureSink}}} {}

// Levels count from 1 and the table from 0: level 1 gives QD-01 and level 7 gives QD-07. Level 0,
// a negative one or 8 and above gives the general icon.
const char16_t* CVIPTipUIProvider::LevelIconOf(int32_t level) {
    constexpr int32_t kLevels = static_cast<int32_t>(sizeof(kLevelIcons) / sizeof(kLevelIcons[0]));
    return level >= 1 && level <= kLevels ? kLevelIcons[level - 1] : kAnyLevelIcon;
}

bool CVIPTipUIProvider::Initialize(ISkinADTip* window, const char16_t* const* texts) {
    // A null window or text array skips the build and gives false. When a later step fails, the
    // controls already made stay in m_held until Finalize resets it.
    const bool built = window && texts && Build(window, texts);
    // The skin's colours whatever became of the rest.
    m_colours.Apply(GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId));
    return built;
}

bool CVIPTipUIProvider::Build(ISkinADTip* window, const char16_t* const* texts) {
    // Copies a text out of the caller's array, a null entry becoming an empty string. The
    // addresses and the caption have to be owned here, as clicks and paints come after Initialize
    // has returned.
    auto text = [texts](size_t i) { return std::u16string(texts[i] ? texts[i] : u""); };
    m_window = window;
    m_parent = window->GetContentWindow();
    // The size is read before any control is made, since the boxes of the close button, the pane
    // and the fourth text's link are worked out from it.
    m_width = window->GetWidth();
    m_height = window->GetHeight();
    (void)m_held->windowEvents.Observe(window);
    // Has to come before the avatar, which is shown for the UIN read here.
    ReadOwnPlayer();
    if (!MakeCloseButton()) {
        LogError(u"CreateCloseButton failed.\n");
        return false;
    }
    m_caption = text(kVIPTipCaption);
    m_url1 = text(kVIPTipUrl1);
    m_url2 = text(kVIPTipUrl2);
    m_url3 = text(kVIPTipUrl3);
    m_url4 = text(kVIPTipUrl4);
    m_url5 = text(kVIPTipUrl5);
    if (!MakePane()) {
        LogError(u"CreatePane failed.\n");
        return false;
    }
    if (!MakeAvatar()) {
        LogError(u"CreateAvatar failed.\n");
        return false;
    }
    if (!MakeText1Link(text(kVIPTipText1)) || !MakeText4Link(text(kVIPTipText4))) {
        LogError(u"CreateHyperLink failed.\n");
        return false;
    }
    if (!MakePictureButtons()) {
        LogError(u"CreatePicButton failed.\n");
        return false;
    }
    return true;
}

void CVIPTipUIProvider::ReadOwnPlayer() {
    // The flag makes this run once until Finalize clears it, so the manager is not observed again
    // and the icons are not loaded over the ones held.
    if (m_ownPlayerRead) return;
    m_ownPlayerRead = true;
    m_idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
    if (!m_idento) return;
    (void)m_held->identoEvents.Observe(m_idento);
    m_gameVip = m_idento->IsLumoraSuperPlayer();
    ISelfVipInfoHelper* vip = m_idento->GetSelfVipInfoHelper();
    // Without a VIP helper the level counts as 0, for which LevelIconOf gives the general icon.
    m_level = vip ? vip->GetVipLevel() : 0;
    // For anyone else both icons stay null, and PaintPane takes the null level icon as the sign to
    // draw neither.
    if (m_gameVip) {
        m_levelIconPath = LevelIconOf(m_level);
        m_levelIcon = LoadSkinBitmap(m_levelIconPath, kIconKey);
        m_arrowIcon = LoadSkinBitmap(kArrowIcon, kIconKey);
    }
    m_avatar.ReadFlag(m_idento);
    m_uin = m_idento->GetUin();
}

// The box is placed from the right edge: at a width of 258 it runs from 215 to 268, so it is 53
// wide and ends 10 beyond the width. The tool tip belongs to this step, and its failure fails the
// whole button.
bool CVIPTipUIProvider::MakeCloseButton() {
    Content& held = *m_held;
    ISkinCloseButton* close = MakeTipControl(*this, kSkinCloseButtonClassId, RECT{m_width - 43, 1, m_width + 10, 21},
                                             m_parent, kCloseId, kChildStyle, held.close);
    if (!close) return false;
    close->SetStateImages(LoadSkinBitmap(kCloseImage, kMagenta), nullptr, nullptr, nullptr);
    (void)held.closeEvents.Observe(close);
    ISkinToolTip* toolTip = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinToolTip, toolTip)) return false;
    // The tool tip is handed to its holder before Create is tried, so a failing Create does not
    // leave it without an owner.
    held.toolTip.Reset(HostContext(), toolTip);
    if (toolTip->Create(m_parent) != 1) return false;
    toolTip->SetFont(GetFont());
    (void)toolTip->AddTool(close, framework_detail::ResourceText(kCloseTipTextId).c_str(), kToolTipValue, 0);
    close->SetToolTip(toolTip);
    return true;
}

// Covers the window below the caption strip, inside a one-pixel border: for 258 x 187 the box is
// {1, 24, 257, 186}.
bool CVIPTipUIProvider::MakePane() {
    Content& held = *m_held;
    ISkinWnd* pane = MakeTipControl(*this, kSkinWndClassId, RECT{1, 24, m_width - 1, m_height - 1}, m_parent, kPaneId,
                                    kChildStyle, held.pane);
    if (!pane) return false;
    (void)held.paneEvents.Observe(pane);
    return true;
}

// The box is only a holder for the avatar, so it has the id 0 and no events are observed. The
// result is false if either the box or the avatar in it fails.
bool CVIPTipUIProvider::MakeAvatar() {
    Content& held = *m_held;
    ISkinWnd* box =
        MakeTipControl(*this, kSkinWndClassId, kTipAvatarBox, held.pane->GetHWND(), 0, kChildStyle, held.avatarBox);
    return box && m_avatar.Show(*this, box->GetHWND(), m_uin);
}

bool CVIPTipUIProvider::MakeText1Link(const std::u16string& text) {
    Content& held = *m_held;
    ISkinHyperLink* link = MakeTipControl(*this, kSkinHyperLinkClassId, kText1Rect, held.pane->GetHWND(), kText1LinkId,
                                          kChildStyle, held.text1Link);
    if (!link) return false;
    // Made once and kept for later calls until Finalize deletes it. Unlike the fonts that
    // ReleaseFonts covers, this one is deleted by hand there.
    if (!m_italicFont) m_italicFont = CreateFont(kFontSize, GetFaceName(), false, false, false, true);
    // The control font at rest, the italic one under the pointer.
    link->SetFont(m_italicFont);
    // The same colour three times, so the link does not change colour with its state.
    link->SetLinkColours(kText1Colour, kText1Colour, kText1Colour);
    (void)link->SetWindowText(text.c_str());
    (void)held.text1Events.Observe(link);
    return true;
}

// Cuts the text to kText4Characters first and sizes the link to what is left, so the measured and
// the shown text are the same. The measuring also fixes where PaintPane puts the icons.
bool CVIPTipUIProvider::MakeText4Link(const std::u16string& text) {
    const std::u16string shown = text.substr(0, kText4Characters);
    const gdiplus::MeasuredBox measured =
        gdiplus::MeasureString(shown.c_str(), GetFont(), RECT{kText4Left, kText4Top, m_width, m_height});
    // 123 is the link's left edge 118 plus its 5 spare pixels, so the icons start where the link
    // ends: a text 60 wide puts both at 183.
    m_iconsAt = POINT{measured.width + 123, kIconsTop};
    Content& held = *m_held;
    // The bottom is counted from the pane's top, so with the top at 11 the box is 3 higher than
    // the text: a height of 12 gives 11 to 26.
    const RECT rect{kText4Left, kText4Top, kText4Left + measured.width + 5, measured.height + 14};
    ISkinHyperLink* link = MakeTipControl(*this, kSkinHyperLinkClassId, rect, held.pane->GetHWND(), kText4LinkId,
                                          kChildStyle, held.text4Link);
    if (!link) return false;
    link->SetLinkColours(kText4Colour, kText4Colour, kText4Colour);
    (void)link->SetWindowText(shown.c_str());
    (void)held.text4Events.Observe(link);
    return true;
}

bool CVIPTipUIProvider::MakePictureButtons() {
    Content& held = *m_held;
    for (size_t i = 0; i < held.pictures.size(); ++i) {
        const PictureButton& b = kPictureButtons[i];
        ISkinPicButton* button = MakeTipControl(*this, kSkinPicButtonClassId, b.rect, held.pane->GetHWND(), b.id,
                                                kChildStyle, held.pictures[i]);
        // Stops at the first button that cannot be made; the earlier ones stay held.
        if (!button) return false;
        (void)button->SetPictureFile(files::MakeHostPath(b.picture).c_str());
        (void)held.pictureEvents[i].Observe(button);
    }
    return true;
}

// Undoes the build from the inside out. The avatar goes before the box it is shown in, and the
// controls go before the fonts they were given. Clearing m_window and the icons also makes a late
// paint return without drawing.
void CVIPTipUIProvider::Finalize() {
    m_colours.Reset();
    m_avatar.Reset();
    m_held.Reset();
    m_idento = nullptr;
    // Lets the next Initialize read the player's data again, which may have changed.
    m_ownPlayerRead = false;
    m_window = nullptr;
    m_parent = nullptr;
    // Each icon is released only if it was loaded and then set to null, so calling Finalize twice
    // does not release it twice.
    for (HBITMAP* icon : {&m_levelIcon, &m_arrowIcon}) {
        if (*icon) (void)ReleaseSkinBitmap(*icon);
        *icon = nullptr;
    }
    ReleaseFonts();
    if (m_italicFont) win::DeleteObject(m_italicFont);
    m_italicFont = nullptr;
}

// --- Clicks: the address first; only the close button tells the display ----------------------------

void CVIPTipUIProvider::Run(const std::u16string& url) {
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), url.c_str(), GetLogHelper());
}

// The button is recognised by its pointer, not by an id, and then takes the same path as the other
// clicks with kCloseId.
void CVIPTipUIProvider::OnButtonClick(ISkinWindow* button) {
    if (button && button == m_held->close.get()) OnControlClick(kCloseId);
}

void CVIPTipUIProvider::OnLinkClick(uint32_t id) {
    if (id == kText1LinkId)
        Run(m_url1);
    else if (id == kText4LinkId)
        Run(m_url4);
}

// The addresses do not follow the buttons' order on screen: from left to right they run addresses
// 5, 3 and 2. An unknown id does nothing.
void CVIPTipUIProvider::OnControlClick(uint32_t id) {
    switch (id) {
        case kPrivilegeId:
            Run(m_url2);
            break;
        case kUpgradeId:
            Run(m_url3);
            break;
        case kVipFieldId:
            Run(m_url5);
            break;
        case kCloseId:
            // The provider does not close the window itself; the display's sink answers this event
            // with CloseTip.
            FireEvent(&IVIPTipUIProviderEvent::OnCloseClicked);
            break;
        default:
            break;
    }
}

// --- Paint ---------------------------------------------------------------------------------------

void CVIPTipUIProvider::PaintWindow(ISkinADTip* tip, HDC dc) {
    if (!tip || tip != m_window || !dc) return;
    // Loaded at the first paint. The flag is set before the load, so a picture that fails to load
    // is not tried again at every paint.
    if (!m_titleIconLoaded) {
        m_titleIconLoaded = true;
        m_titleIcon = LoadSkinBitmap(kTitleIcon, kMagenta);
    }
    DrawTipBitmap(dc, m_titleIcon, 4, 2);
    DrawTipCaption(dc, GetBoldFont(), m_colours[kCaptionColour], RECT{32, 6, m_width - 2, 24}, m_caption);
}

void CVIPTipUIProvider::PaintPane(ISkinWindow* pane, HDC dc) {
    // Only the provider's own pane is painted; once Finalize has dropped it, nothing matches.
    if (!pane || pane != m_held->pane.get() || !dc) return;
    DrawTipAvatarFrame(dc, 1, m_colours[kFrameColour]);
    if (!m_levelIcon) return;
    DrawTipBitmap(dc, m_levelIcon, m_iconsAt.x, m_iconsAt.y);
    // The arrow follows the level icon: with the icon at 183 and 20 wide, it is drawn at 183 + 20
    // + 4 = 207.
    DrawTipBitmap(dc, m_arrowIcon, m_iconsAt.x + BitmapWidth(m_levelIcon) + kIconGap, m_iconsAt.y);
}

// The pane gets its new background before it is invalidated, so the next paint already uses it.
// Both windows are checked, as neither exists before the build or after Finalize.
void CVIPTipUIProvider::Repaint() {
    if (ISkinWnd* pane = m_held->pane.get()) {
        pane->SetBackgroundColour(m_colours[kPaneColour]);
        pane->Invalidate();
    }
    // The content window is invalidated as well, because the caption is painted outside the pane;
    // the last argument asks for its background to be erased.
    if (m_parent) (void)win::InvalidateRect(m_parent, nullptr, 1);
}
