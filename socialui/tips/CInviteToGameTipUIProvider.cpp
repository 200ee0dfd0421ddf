/*
 * Fills an invite tip with child controls and paints the parts no control covers: frame, caption,
 * icon, gradient and face picture. ShowTip runs Build, which copies the item's data into members
 * and puts the controls, tool tip, image collector and event links into m_held; the paint methods
 * later read those members, not the item. Clicks come back through OnClick, which turns them into
 * this object's own events. CloseTip drops the tip, the held objects, the fonts and the icon, and
 * the paint methods draw only for the tip and content window currently held.
 */
#include "socialui/tips/CInviteToGameTipUIProvider.h"

#include "core/files/HostPath.h"
#include "core/ui/ImageHelper.h"
#include "platform/crt/WideFormat.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr uint32_t kChildStyle = 0x50000000;  // a visible child
constexpr uint32_t kCaptionTextId = 37349;
constexpr uint32_t kCloseTipTextId = 62032;
constexpr const char16_t* kCloseImage = u"Common\\viptip\\close.bmp";
constexpr COLORREF kCloseImageKey = 0xFF00FF;
constexpr const char16_t* kIconFile = u"ChannAdi\\AddinMgr\\Social.ico";
constexpr const char16_t* kFaceBackgroundFile = u"Res\\SNS\\FaceBG.png";
// A COLORREF keeps blue in the high byte and red in the low one, so 0xD25E27 is red 0x27, green
// 0x5E, blue 0xD2: a blue, not an orange.
constexpr COLORREF kCaptionColour = 0xD25E27;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr uint32_t kToolTipValue = 20;
constexpr int32_t kShowCommand = 5;

// The hall's label operation 22 and button operation 22, through the controls' numbered settings.
constexpr uint32_t kLabelTextStyle = 8;
constexpr uint32_t kLabelWrap = 17;
constexpr uint32_t kLabelLineSpacing = 40;
constexpr COLORREF kLabelTextColour = 0;
constexpr COLORREF kLabelBackColour = 0xFEF1DE;
constexpr uint32_t kButtonOperation22 = 22;

// Custom face kinds of the collector by face type.
constexpr uint32_t kCustomFaceKind = 2;
constexpr uint32_t kPhotoKind = 4;

// 40 by 40 pixels, in the content window's client coordinates. The custom face rectangle is 32 by
// 32 and sits 4 pixels inside it on each side (18 to 22, 58 to 54); kFaceOrigin is that same inner
// corner, so change the three together.
constexpr RECT kFaceBackgroundRect{18, 17, 58, 57};
constexpr RECT kCustomFaceRect{22, 21, 54, 53};
constexpr POINT kFaceOrigin{22, 21};

// A bitmap at its own size from a point.
void DrawAtOwnSize(HDC dc, HBITMAP bitmap, POINT at) {
    // The size comes from the pixel data, so a bitmap without it can't be placed and is left
    // undrawn.
    const gdi::PixelImage* pixels = gdi::BitmapPixels(bitmap);
    if (!pixels) return;
    (void)ImageHelper::DrawHBitmap(dc, bitmap, RECT{at.x, at.y, at.x + pixels->width, at.y + pixels->height});
}

}  // namespace

// Every control holder gets a release callback that takes the control out of the owner's style
// registration, undoing what MakeControl registered. The event members point at sinks inside the
// owner, so the owner has to outlive this object's contents.
CInviteToGameTipUIProvider::Content::Content(CInviteToGameTipUIProvider& owner)
    : content{[&owner](ISkinWnd* c) { (void)owner.UnregisterUIStyle(c); }},
      contentEvents{&owner.m_wndSink},
      labels{UIObject<ISkinLabel>{[&owner](ISkinLabel* c) { (void)owner.UnregisterUIStyle(c); }},
             UIObject<ISkinLabel>{[&owner](ISkinLabel* c) { (void)owner.UnregisterUIStyle(c); }},
             UIObject<ISkinLabel>{[&owner](ISkinLabel* c) { (void)owner.UnregisterUIStyle(c); }}},
      buttons{UIObject<ISkinButton>{[&owner](ISkinButton* c) { (void)owner.UnregisterUIStyle(c); }},
              UIObject<ISkinButton>{[&owner](ISkinButton* c) { (void)owner.UnregisterUIStyle(c); }}},
      buttonEvents{ScopedSink<>{&owner.m_buttonSink}, ScopedSink<>{&owner.m_buttonSink}},
      close{[&owner](ISkinCloseButton* c) { (void)owner.UnregisterUIStyle(c); }},
      closeEvents{&owner.m_buttonSink},
      collectorEvents{&owner.m_collectorSink},
      colourEvents{&owner.m_colourSink},
      tipEvents{&owner.m_tipSink} {}

CInviteToGameTipUIProvider::CInviteToGameTipUIProvider() {
    (void)GetFont();
    (void)GetBoldFont();
}

// Resetting in the destructor body matters: the release callbacks call UnregisterUIStyle on this
// object and the event links point at its sinks, so both must go while its members still exist.
CInviteToGameTipUIProvider::~CInviteToGameTipUIProvider() { m_held.Reset(); }

bool CInviteToGameTipUIProvider::ShowTip(ISkinADTip* tip, const InviteTipItem* item) {
    const bool built = Build(tip, item);
    // Either way the colours follow the skin from now on.
    if (!m_colourManager) {
        // Looked up only while no manager is held; if the lookup fails, the next ShowTip tries
        // again.
        m_colourManager = GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId);
        if (m_colourManager) {
            (void)m_held->colourEvents.Observe(m_colourManager);
            // Fills m_colours at once, so painting need not wait for a first colour change.
            AdjustColours();
        }
    }
    return built;
}

// Shared path for the close button, content window, labels and buttons: create the object, hand it
// to the holder, create its window, then register its style and set the font. Returns null after
// logging if either creation fails; the returned pointer is the one the holder keeps, so callers
// must not release it.
template <class T>
T* CInviteToGameTipUIProvider::MakeControl(uint32_t classId, HWND parent, const RECT& rect, uint32_t id,
                                           UIObject<T>& holder) {
    T* control = nullptr;
    if (!CreateUIObject(kBantryModuleName, classId, control)) {
        LogError(u"InviteToGameTipUIProvider::ShowTip control 0x%x could not be made", classId);
        return nullptr;
    }
    // The holder takes the control before its window is created, so the failure return below does
    // not lose it.
    holder.Reset(HostContext(), control);
    if (control->CreateWindowEx(kChildStyle, rect, parent, id) != 1) {
        LogError(u"InviteToGameTipUIProvider::ShowTip control %u could not be created", id);
        return nullptr;
    }
    (void)RegisterUIStyle(control, 0);
    control->SetFont(GetFont());
    return control;
}

// Stops at the first failure and returns false, leaving whatever was already made in m_held and
// m_tip set; CloseTip clears both. The content window must come before the labels and buttons,
// because it is their parent.
bool CInviteToGameTipUIProvider::Build(ISkinADTip* tip, const InviteTipItem* item) {
    if (!tip || !item) {
        LogError(u"InviteToGameTipUIProvider::ShowTip without tip or item");
        return false;
    }
    m_caption = framework_detail::ResourceText(kCaptionTextId);
    m_tip = tip;
    m_tipWindow = tip->GetContentWindow();
    // The size is read once here, and both the control layout and PaintFrame use it. A tip resized
    // later keeps the old layout.
    m_width = tip->GetWidth();
    m_height = tip->GetHeight();
    Content& held = *m_held;
    (void)held.tipEvents.Observe(tip);

    ICustomImageProviderCollector* collector = nullptr;
    if (!CreateModuleObject(kCustomImageCollectorModule, kCustomImageCollectorClassId, collector)) {
        LogError(u"Create CustomImageProviderCollector Failed!");
        return false;
    }
    held.collector.Reset(HostContext(), collector);
    (void)held.collectorEvents.Observe(collector);

    // Placed from the right edge: with a width of 260 the button spans x 209 to 250, 41 pixels
    // wide and 10 short of the edge.
    ISkinCloseButton* close = MakeControl<ISkinCloseButton>(
        kSkinCloseButtonClassId, m_tipWindow, RECT{m_width - 51, 1, m_width - 10, 22}, kCloseId, held.close);
    if (!close) return false;
    close->SetStateImages(LoadSkinBitmap(kCloseImage, kCloseImageKey), nullptr, nullptr, nullptr);
    (void)held.closeEvents.Observe(close);
    ISkinToolTip* toolTip = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinToolTip, toolTip)) {
        LogError(u"InviteToGameTipUIProvider::ShowTip the tool tip could not be made");
        return false;
    }
    held.toolTip.Reset(HostContext(), toolTip);
    if (toolTip->Create(m_tipWindow) != 1) {
        LogError(u"InviteToGameTipUIProvider::ShowTip the tool tip could not be created");
        return false;
    }
    toolTip->SetFont(GetFont());
    (void)toolTip->AddTool(close, framework_detail::ResourceText(kCloseTipTextId).c_str(), kToolTipValue, 0);
    close->SetToolTip(toolTip);

    // Copied because painting needs the face fields long after this call, when the item may be
    // gone.
    m_title = item->title;
    m_mainText = item->mainText;
    m_room = item->roomDescription;
    m_firstButton = item->firstButtonText;
    m_secondButton = item->secondButtonText;
    m_uin = item->uin;
    m_faceId = item->faceId;
    m_faceType = item->faceType;

    // Starts below the caption band and stays one pixel inside the other three edges, so the
    // outline drawn by PaintFrame is not covered. With a width of 260 the content fills x 1 to 258
    // and the outline runs at 0 and 259.
    ISkinWnd* content = MakeControl<ISkinWnd>(kSkinWndClassId, m_tipWindow, RECT{1, 24, m_width - 1, m_height - 1},
                                              kContentId, held.content);
    if (!content) return false;
    (void)held.contentEvents.Observe(content);
    const HWND inside = content->GetHWND();

    struct LabelSpec {
        uint32_t id;
        RECT rect;
        const std::u16string* text;
    };
    // Coordinates are relative to the content window, which itself starts at y 24 in the tip: a
    // label at y 26 shows at y 50 of the tip.
    const LabelSpec labels[3] = {{kTitleId, RECT{65, 26, 250, 66}, &m_title},
                                 {kMainTextId, RECT{65, 40, 250, 80}, &m_mainText},
                                 {kRoomId, RECT{20, 74, 240, 113}, &m_room}};
    for (size_t i = 0; i < 3; ++i) {
        ISkinLabel* label =
            MakeControl<ISkinLabel>(kSkinLabelClassId, inside, labels[i].rect, labels[i].id, held.labels[i]);
        if (!label) return false;
        // The room label alone gets wrapping and line spacing; the two above it get fixed text and
        // background colours.
        if (labels[i].id == kRoomId) {
            label->SetOption(kLabelWrap, 1);
            label->SetOption(kLabelLineSpacing, 0);
        } else {
            label->SetOption(kLabelTextStyle, 0);
            label->SetOption(kSkinLabelTextColourOption, static_cast<int32_t>(kLabelTextColour));
            label->SetOption(kSkinLabelBackColourOption, static_cast<int32_t>(kLabelBackColour));
        }
        (void)label->SetWindowText(labels[i].text->c_str());
        (void)label->ShowWindow(kShowCommand);
    }

    // Two buttons of 60 by 20 pixels with a 5 pixel gap, 175 to 180.
    const LabelSpec buttons[2] = {{kAcceptId, RECT{115, 120, 175, 140}, &m_firstButton},
                                  {kIgnoreId, RECT{180, 120, 240, 140}, &m_secondButton}};
    for (size_t i = 0; i < 2; ++i) {
        ISkinButton* button =
            MakeControl<ISkinButton>(kSkinButtonClassId, inside, buttons[i].rect, buttons[i].id, held.buttons[i]);
        if (!button) return false;
        button->SetOption(kButtonOperation22, 1);
        (void)button->SetWindowText(buttons[i].text->c_str());
        (void)held.buttonEvents[i].Observe(button);
    }
    return true;
}

// The controls were given the font from GetFont, so they are let go before ReleaseFonts. With
// m_tip null, PaintFrame ignores further calls.
void CInviteToGameTipUIProvider::CloseTip() {
    m_tip = nullptr;
    m_tipWindow = nullptr;
    m_held.Reset();
    ReleaseFonts();
    if (m_icon) (void)ReleaseIcon(m_icon);
    m_icon = nullptr;
}

void CInviteToGameTipUIProvider::AdjustColours() {
    if (!m_colourManager) return;
    // Always starts from the base colours, not from the previous result, so repeated skin changes
    // don't add up.
    for (size_t i = 0; i < 5; ++i) m_colours[i] = m_colourManager->AdjustColor(kBaseColours[i], 0);
}

void CInviteToGameTipUIProvider::Redraw() {
    // The tip frame repaints with the tip; the content window is ours to invalidate.
    if (m_held->content) m_held->content->Invalidate();
}

// One sink serves both buttons and the close button, so the sender is told apart by comparing
// pointers with the held controls. A sender that matches none fires nothing.
void CInviteToGameTipUIProvider::OnClick(ISkinWindow* button) {
    Content& held = *m_held;
    // Nothing of this object is touched after firing: a listener may release it.
    if (button == held.buttons[0].get())
        FireEvent(&IInviteToGameTipUIProviderEvent::OnAcceptClicked);
    else if (button == held.buttons[1].get())
        FireEvent(&IInviteToGameTipUIProviderEvent::OnIgnoreClicked);
    else if (button == held.close.get())
        FireEvent(&IInviteToGameTipUIProviderEvent::OnCloseClicked);
}

// --- Painting ----------------------------------------------------------------------------------------

void CInviteToGameTipUIProvider::PaintFrame(ISkinADTip* tip, HDC dc) {
    if (!tip || tip != m_tip || !dc) return;
    HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, m_colours[kFrame]);
    HGDIOBJ brush = win::CreateSolidBrush(kWhite);
    HGDIOBJ oldPen = win::SelectObject(dc, pen);
    HGDIOBJ oldBrush = win::SelectObject(dc, brush);
    (void)win::Rectangle(dc, 0, 0, m_width, m_height);
    // The old pen and brush go back first, as GDI objects must not be deleted while selected into
    // a device context.
    win::SelectObject(dc, oldPen);
    win::SelectObject(dc, oldBrush);
    win::DeleteObject(pen);
    win::DeleteObject(brush);

    if (!m_iconLoaded) {
        // Set before loading, so a missing icon file is tried once and not on every paint.
        m_iconLoaded = true;
        (void)LoadIcon(files::MakeHostPath(kIconFile).c_str(), 0, m_icon, 0, 0);
    }
    if (m_icon) (void)win::DrawIconEx(dc, 5, 5, m_icon, 0, 0);

    HGDIOBJ oldFont = win::SelectObject(dc, GetBoldFont());
    const COLORREF oldColour = win::SetTextColor(dc, kCaptionColour);
    // Starts right of the icon drawn at x 5. Vertical centring in DrawTextW works only together
    // with the single-line flag, here within the 18 pixels from y 8 to 26.
    RECT caption{25, 8, m_width - 2, 26};
    (void)win::DrawTextW(dc, m_caption.c_str(), -1, &caption, win::DT_SINGLELINE | win::DT_LEFT | win::DT_VCENTER);
    win::SetTextColor(dc, oldColour);
    if (oldFont) win::SelectObject(dc, oldFont);
}

// Paints back to front: the gradient fills the whole client area, so the line, face background and
// face must follow it.
void CInviteToGameTipUIProvider::PaintContent(ISkinWindow* window, HDC dc) {
    if (!window || window != m_held->content.get() || !dc) return;
    RECT client;
    if (!window->GetClientRect(&client)) return;
    const float ends[2] = {0.0f, 1.0f};
    const COLORREF back[2] = {m_colours[kBackTop], m_colours[kBackBottom]};
    (void)ImageHelper::FillGradientRect(dc, client, back, ends, 2, 90.0f);
    // A strip 140 pixels wide and one high along the top, shaded from left to right.
    const COLORREF line[2] = {m_colours[kLineStart], m_colours[kLineEnd]};
    (void)ImageHelper::FillGradientRect(dc, RECT{3, 0, 143, 1}, line, ends, 2, 0.0f);
    if (!m_backgroundLoaded) {
        m_backgroundLoaded = true;
        m_faceBackground = LoadBitmapLogged(files::MakeHostPath(kFaceBackgroundFile).c_str());
    }
    if (m_faceBackground) (void)ImageHelper::DrawHBitmap(dc, m_faceBackground, kFaceBackgroundRect);
    DrawFace(dc);
}

// Type 0 draws a numbered picture from the Face folder; type 1 asks the collector for the custom
// face, any other type for the photo. Without a collector, non-zero types fall back to the
// numbered picture too.
void CInviteToGameTipUIProvider::DrawFace(HDC dc) {
    ICustomImageProviderCollector* collector = m_held->collector.get();
    if (m_faceType != 0 && collector) {
        // Until the collector has the picture there is no face; its ready event repaints.
        const void* data = nullptr;
        uint32_t size = 0;
        if (collector->GetImageData(m_uin, m_uin, m_faceType == 1 ? kCustomFaceKind : kPhotoKind, &data, &size) &&
            data && size > 0)
            (void)ImageHelper::DrawImageFromBuffer(dc, kCustomFaceRect, static_cast<const uint8_t*>(data),
                                                   static_cast<int32_t>(size), false);
        return;
    }
    if (!m_faceLoaded) {
        m_faceLoaded = true;
        // File numbers start one above the face id: id 0 gives 1-1.png, id 41 gives 42-1.png.
        const std::u16string path =
            crt::Format(u"%s\\%d-1.png", files::MakeHostPath(u"Face").c_str(), static_cast<int32_t>(m_faceId + 1));
        m_faceImage = LoadBitmapLogged(path.c_str());
    }
    if (m_faceImage) DrawAtOwnSize(dc, m_faceImage, kFaceOrigin);
}
