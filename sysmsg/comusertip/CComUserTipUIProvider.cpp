#include "sysmsg/comusertip/CComUserTipUIProvider.h"

#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/sdk/ICommandExecutor.h"
#include "platform/user32/Windows.h"
#include "sysmsg/common/TipCommand.h"
#include "sysmsg/common/TipControls.h"

namespace {

constexpr uint32_t kChildStyle = 0x50000000;  // a visible child
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kLinkColour = 0x9D3700;
constexpr uint32_t kCloseTipTextId = 65073;
constexpr size_t kToolTipUnits = 128;  // at most 127 characters
constexpr uint32_t kToolTipValue = 20;
constexpr uint32_t kToolTipOption = 5;
constexpr int32_t kFontSize = 90;  // tenths of a point
constexpr RECT kLinkRect{118, 11, 244, 126};
constexpr const char16_t* kLogo = u"Lumora.bmp";
constexpr const char16_t* kCloseImage = u"Common\\viptip\\close.bmp";
constexpr const char16_t* kFace = u"\u5b8b\u4f53";  // the hall's default face

}  // namespace

CComUserTipUIProvider::Content::Content(CComUserTipUIProvider& owner)
    : windowEvents{&owner.m_windowSink},
      identoEvents{&owner.m_identoSink},
      close{[&owner](ISkinCloseButton* c) { (void)owner.UnregisterUIStyle(c); }},
      closeEvents{&owner.m_clickSink},
      frameEvents{&owner.m_frameSink},
      linkEvents{&owner.m_clickSink} {}

CComUserTipUIProvider::CComUserTipUIProvider()
    : m_regular(CreateFont(kFontSize, kFace, false, false, false, false)),
      m_bold(CreateFont(kFontSize, kFace, true, false, false, false)),
      m_underlined(CreateFont(kFontSize, kFace, false, true, false, false)) {
    SetUIStyleId(kCloseStyleId);
}

CComUserTipUIProvider::~CComUserTipUIProvider() {
    for (HFONT* font : {&m_regular, &m_bold, &m_underlined}) {
        if (*font) win::DeleteObject(*font);
        *font = nullptr;
    }
}

bool CComUserTipUIProvider::ShowTip(ISkinADTip* window, const char16_t* const* texts) {
    const bool built = Build(window, texts);
    // The box's pen follows the skin whatever became of the rest.
    m_colours.Apply(GetGlobalObject<ISkinColorManager>(kSkinColorManagerGlobalId));
    return built;
}

bool CComUserTipUIProvider::Build(ISkinADTip* window, const char16_t* const* texts) {
    if (!window) return false;
    m_window = window;
    m_parent = window->GetContentWindow();
    m_width = window->GetWidth();
    m_height = window->GetHeight();
    (void)m_held->windowEvents.Observe(window);
    if (!m_idento) {
        m_idento = GetGlobalObject<IIdentoManager>(kIdentoManagerGlobalId);
        if (!m_idento) return false;
        (void)m_held->identoEvents.Observe(m_idento);
        m_avatar.ReadFlag(m_idento);
        m_uin = m_idento->GetUin();
    }
    if (!MakeCloseButton()) {
        LogError(u"CreateCloseButton failed.\n");
        return false;
    }
    if (!texts) return false;
    m_title = texts[kComUserTipTitle] ? texts[kComUserTipTitle] : u"";
    m_linkUrl = texts[kComUserTipLinkUrl] ? texts[kComUserTipLinkUrl] : u"";
    if (!MakeFrame() || !MakeAvatar()) return false;
    return MakeLink(texts[kComUserTipLinkText]);
}

bool CComUserTipUIProvider::MakeCloseButton() {
    if (!m_parent) return false;
    Content& held = *m_held;
    ISkinCloseButton* close = held.close.get();
    if (!close) {
        close = MakeTipControl(*this, kSkinCloseButtonClassId, RECT{m_width - 43, 1, m_width + 10, 21}, m_parent,
                               kCloseId, kChildStyle, held.close);
        if (!close) return false;
        close->SetButtonValue22(1);
        close->SetButtonValue24(1);
        (void)held.closeEvents.Observe(close);
        close->SetStateImages(LoadSkinBitmap(kCloseImage, kMagenta), nullptr, nullptr, nullptr);
    }
    ISkinToolTip* toolTip = nullptr;
    if (!CreateFixedUIObject(FixedUIObject::SkinToolTip, toolTip)) return false;
    held.toolTip.Reset(HostContext(), toolTip);
    if (toolTip->Create(m_parent) != 1) {
        held.toolTip.Reset();
        return false;
    }
    toolTip->SetOption(kToolTipOption, 0);
    toolTip->SetFont(m_regular);
    const std::u16string text = framework_detail::ResourceText(kCloseTipTextId).substr(0, kToolTipUnits - 1);
    close->SetToolTip(toolTip);
    (void)toolTip->AddTool(close, text.c_str(), kToolTipValue, 0);
    return true;
}

bool CComUserTipUIProvider::MakeFrame() {
    Content& held = *m_held;
    if (held.frame) return true;
    if (!m_parent) return false;
    ISkinWnd* frame = MakeTipControl(*this, kSkinWndClassId, RECT{1, 24, m_width - 1, m_height - 1}, m_parent, kFrameId,
                                     kChildStyle, held.frame, TipControlStyle::kOwn);
    if (!frame) return false;
    (void)held.frameEvents.Observe(frame);
    return true;
}

bool CComUserTipUIProvider::MakeAvatar() {
    Content& held = *m_held;
    m_avatar.Reset();
    ISkinWnd* box = held.avatarBox.get();
    if (!box) {
        box = MakeTipControl(*this, kSkinWndClassId, kTipAvatarBox, held.frame->GetHWND(), 0, kChildStyle,
                             held.avatarBox, TipControlStyle::kOwn);
        if (!box) return false;
    }
    return m_avatar.Show(*this, box->GetHWND(), m_uin);
}

bool CComUserTipUIProvider::MakeLink(const char16_t* text) {
    if (!text) return false;
    Content& held = *m_held;
    held.linkEvents.Reset();
    held.link.Reset();
    ISkinHyperLink* link = MakeTipControl(*this, kSkinHyperLinkClassId, kLinkRect, held.frame->GetHWND(), kLinkId,
                                          kChildStyle, held.link, TipControlStyle::kOwn);
    if (!link) return false;
    link->SetLinkValues23(13, 1);
    link->SetLinkValues23(4, 0);
    link->SetLinkColours(kLinkColour, kLinkColour, kLinkColour);
    // The regular font at rest; the hall's link takes the underlined one under the pointer.
    link->SetFont(m_regular);
    (void)link->SetWindowText(text);
    (void)held.linkEvents.Observe(link);
    return true;
}

void CComUserTipUIProvider::CloseTip() {
    m_colours.Reset();
    m_avatar.Reset();
    m_held.Reset();
    m_idento = nullptr;
    m_window = nullptr;
    m_parent = nullptr;
    m_logo = nullptr;
    m_logoLoaded = false;
    for (HFONT* font : {&m_regular, &m_underlined}) {
        if (*font) win::DeleteObject(*font);
        *font = nullptr;
    }
}

// --- Clicks: the address first, then the display hears of the close -------------------------------

void CComUserTipUIProvider::OnButtonClick(ISkinWindow* button) {
    if (button && button == m_held->close.get()) FireEvent(&IComUserTipUIProviderEvent::OnTipClosed);
}

void CComUserTipUIProvider::OnLinkClick(uint32_t id) {
    if (id != kLinkId) return;
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), m_linkUrl.c_str(), GetLogHelper());
}

// --- Paint ---------------------------------------------------------------------------------------

void CComUserTipUIProvider::PaintWindow(ISkinADTip* tip, HDC dc) {
    if (!tip || tip != m_window || !dc) return;
    if (!m_logoLoaded) {
        m_logoLoaded = true;
        m_logo = LoadSkinBitmap(kLogo, kMagenta);
    }
    DrawTipBitmap(dc, m_logo, 10, 4);
    DrawTipCaption(dc, m_bold, 0, RECT{32, 6, m_width - 2, 24}, m_title);
}

void CComUserTipUIProvider::PaintFrame(ISkinWindow* frame, HDC dc) {
    if (!frame || frame != m_held->frame.get() || !dc) return;
    DrawTipAvatarFrame(dc, 0, m_colours[0]);
}

void CComUserTipUIProvider::Repaint() {
    if (m_parent) (void)win::InvalidateRect(m_parent, nullptr, 0);
    if (ISkinWnd* frame = m_held->frame.get()) frame->Invalidate();
}
